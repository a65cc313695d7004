// "Sync Table" of the tables pages: uploads the tables the second back end lacks behind a busy
// dialog and says how it went.
#pragma once

#include "foundation/async_task.h"

#include <QString>

class QWidget;

namespace kv {

class TablesSyncAction {
public:
    enum class Outcome { Offline, AllSynced, SomeLeft };
    // Offline: the failure toast "Check Internet Connection" and nothing else. Online: an
    // undismissable busy dialog over the page for the whole upload, then the toast of the result.
    static QCoro::Task<Outcome> run(QWidget* page);
    // "3 tables are not synced yet"; one table in the singular.
    static QString tablesLeftMessage(int count);
};

} // namespace kv
