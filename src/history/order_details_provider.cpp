#include "history/order_details_provider.h"

#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The member as stored; an absent one reads as the empty text.
Json member(const Json& map, const char* key) {
    if (!map.is_object()) return "";
    const auto found = map.find(key);
    return found == map.end() ? Json("") : *found;
}

Json guestWhenEmpty(Json name) {
    return name.is_string() && name.get_ref<const std::string&>().empty() ? Json("Guest") : name;
}

// A KOT's lines are kept as JSON text; one that cannot be read lists no lines rather than
// hiding the whole order from the history.
Json decodedLines(const Json& text) {
    if (!text.is_string()) return Json::array();
    Json lines = Json::parse(text.get_ref<const std::string&>(), nullptr, false);
    return lines.is_array() ? lines : Json::array();
}

QString orderNumberText(const BoxValue& number) {
    if (number.isText()) return number.toText();
    if (number.isInteger()) return QString::number(number.toInteger());
    return {};
}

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

void OrderDetailsProvider::setSelectedOrderListOrderType(qint64 orderType) {
    m_selectedOrderListOrderType = orderType;
    emit changed();
}

void OrderDetailsProvider::initActiveOrdersList() {
    m_activeOrdersList = Json::array();
    m_searchedActiveOrdersList.reset();
    // Records of another shop stay out; with no shop signed in only records saying "null" match.
    const QString shopId = AppPref::textOrNull(AppPref::getShopId());
    const qint64 type = m_selectedOrderListOrderType;
    if (type == 1 || type == 2) appendOpenOrderKots(QStringLiteral("Take Away"), shopId);
    if (type == 1 || type == 4) appendTableKots(shopId);
    if (type == 1 || type == 3) appendOpenOrderKots(QStringLiteral("Home Delivery"), shopId);
    emit changed();
}

void OrderDetailsProvider::appendOpenOrderKots(const QString& deliveryMethod,
                                               const QString& shopId) {
    const std::string method = deliveryMethod.toStdString();
    const bool isTakeAway = deliveryMethod == QStringLiteral("Take Away");
    for (const BoxKey& key : m_orderBox.keys()) {
        const auto order = m_orderBox.get(key);
        if (!order || !order->orderDetails.is_object()) continue;
        const Json& header = order->orderDetails;
        const auto storedMethod = header.find("delivery_method");
        if (storedMethod == header.end() || *storedMethod != Json(method)) continue;
        if (order->orderShopId != shopId || !order->kotList.is_array()) continue;
        const Json& customer = order->customerDetails;
        for (const Json& kot : order->kotList) {
            Json entry = Json::object();
            entry["kot_no"] = member(kot, "kot_id");
            entry["delivery_method"] = *storedMethod;
            entry["user_name"] = guestWhenEmpty(member(customer, "user_name"));
            entry["user_mobile"] = member(customer, "user_mobile");
            entry["user_email"] = member(customer, "user_email");
            entry["captain_name"] = order->orderUserName.toStdString();
            entry["kot_items"] = decodedLines(member(kot, "item_list"));
            entry["date_time"] = member(header, "delivery_datetime");
            entry["order_id"] = key.toString().toStdString();
            entry["order_status"] = member(kot, "status");
            // A delivery entry has no table key at all; screens tell the kinds apart by it.
            if (isTakeAway) entry["table_no"] = "";
            entry["isSettled"] = order->isSettled;
            m_activeOrdersList.push_back(std::move(entry));
        }
    }
}

void OrderDetailsProvider::appendTableKots(const QString& shopId) {
    for (const BoxKey& key : m_tableBox.keys()) {
        const auto table = m_tableBox.get(key);
        if (!table || !table->kotList.is_array() || table->kotList.empty()) continue;
        if (table->tableShopId != shopId) continue;
        for (const Json& kot : table->kotList) {
            Json entry = Json::object();
            entry["kot_no"] = member(kot, "kot");
            entry["delivery_method"] = "Dine In";
            entry["user_name"] =
                table->guestName.isEmpty() ? std::string("Guest") : table->guestName.toStdString();
            entry["user_mobile"] = table->guestMobile.toStdString();
            entry["user_email"] = table->guestEmail.toStdString();
            entry["captain_name"] = table->tableUserName.toStdString();
            entry["kot_items"] = decodedLines(member(kot, "orderDetail"));
            entry["date_time"] = member(kot, "dateTime");
            entry["order_id"] = orderNumberText(table->orderNumber).toStdString();
            entry["order_status"] = member(kot, "status");
            entry["table_no"] = table->tableNumber.toStdString();
            entry["isSettled"] = table->settledMark == QStringLiteral("true");
            m_activeOrdersList.push_back(std::move(entry));
        }
    }
}

QCoro::Task<void> OrderDetailsProvider::initPastOrdersKeysList() {
    m_isPastOrdersLoading = false;
    emit changed();
    co_return;
}

const Json& OrderDetailsProvider::displayedActiveOrdersList() const {
    return m_searchedActiveOrdersList ? *m_searchedActiveOrdersList : m_activeOrdersList;
}

void OrderDetailsProvider::setDisplayedActiveOrdersList(Json list) {
    m_searchedActiveOrdersList = std::move(list);
    emit changed();
}

void OrderDetailsProvider::setDisplayedPastOrdersList(Json list) {
    m_displayedPastOrdersList = std::move(list);
    emit changed();
}

// TODO(history): the rest of the history's state is being built.
Json OrderDetailsProvider::removeDuplicateOrders(const Json& list) {
    return list;
}

void OrderDetailsProvider::updateSelectedOrderListTimeline(qint64 timeline) {
    m_selectedOrderListTimeline = timeline;
    emit changed();
}

void OrderDetailsProvider::updateSelectedOrderListOrderType(qint64 orderType) {
    m_selectedOrderListOrderType = orderType;
    emit changed();
}

void OrderDetailsProvider::setSelectedDateText(const QString& text) {
    m_selectedDateText = text;
    emit changed();
}

QCoro::Task<void> OrderDetailsProvider::selectDate(QWidget*) {
    co_return;
}

QCoro::Task<Status> OrderDetailsProvider::updatePastOrderPaymentMethod(int, QString) {
    co_return Error{QStringLiteral("not built yet")};
}

QCoro::Task<Status> OrderDetailsProvider::updateTakeAwayKotStatus(QString, QString, QString) {
    co_return Error{QStringLiteral("not built yet")};
}

QCoro::Task<Status> OrderDetailsProvider::updateDeliveryKotStatus(QString, QString, QString) {
    co_return Error{QStringLiteral("not built yet")};
}

QCoro::Task<Status> OrderDetailsProvider::updateDineInKotStatus(QString, QString, QString) {
    co_return Error{QStringLiteral("not built yet")};
}

} // namespace kv
