// The shop's extra categories with their options: switches, deletes, a rename, and the forms that
// add an option to a category or edit one.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

#include <nlohmann/json.hpp>

class QScrollArea;
class QStackedLayout;

namespace kv {

class ExtrasPageState;

class AllExtras : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AllExtras(QWidget* parent = nullptr);

    ExtrasPageState& state() { return *m_state; }

private:
    QCoro::Task<void> fetchExtrasData();
    // Redraws once the events queued now have run, however many changes were announced.
    void scheduleRedraw();
    void redraw();
    QWidget* categoryCard(const Json& category, int position);
    // Loads the option into the edit state, then opens its form.
    void editOption(const Json& category, const Json& option);

    ExtrasPageState* m_state;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_notFound = nullptr;
    QScrollArea* m_scroll = nullptr;
    bool m_redrawQueued = false;
};

} // namespace kv
