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

void OrderDetailsProvider::setPastOrdersLoading(bool loading) {
    m_isPastOrdersLoading = loading;
    emit changed();
}

// The lists themselves come with the order history screens; the order core relies only on the
// rebuild being announced and on the loading flag.
void OrderDetailsProvider::initActiveOrdersList() {
    emit changed();
}

QCoro::Task<void> OrderDetailsProvider::initPastOrdersKeysList() {
    m_isPastOrdersLoading = false;
    emit changed();
    co_return;
}

} // namespace kv
