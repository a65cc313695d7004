#include "tables/tables_provider.h"

#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QDateTime>
#include <QDebug>

namespace kv {
namespace {

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> openBoxHandle(const QString& name) {
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "TablesProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

TablesProvider::TablesProvider(QObject* parent)
    : QObject(parent),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {
    const QDateTime now = QDateTime::currentDateTime();
    m_date = now.date();
    m_time = now.time();
}

} // namespace kv
