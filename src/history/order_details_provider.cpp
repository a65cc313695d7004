#include "history/order_details_provider.h"

#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QDebug>

namespace kv {
namespace {

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> openBoxHandle(const QString& name) {
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "OrderDetailsProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

OrderDetailsProvider::OrderDetailsProvider(QObject* parent)
    : QObject(parent), m_selectedDate(QDate::currentDate()),
      m_orderBox(openBoxHandle<OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {}

} // namespace kv
