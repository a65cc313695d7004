/*
 * Builds the lists of open and past orders from three stored boxes and writes status and payment
 * changes back to them. Open orders and tables are flattened into one JSON entry for each KOT,
 * while a past order stays one entry. Status and payment changes share one path: copy the stored
 * record, change the copy, put it back, then rebuild the list from the box. selectDate() drops
 * uploaded past orders and asks MenuScreenProvider for the chosen day, handing it hooks that call
 * back here. Listeners read the lists again on changed().
 */
#include "history/order_details_provider.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/json_decode.h"
#include "menu/menu_records.h"
#include "menu/order_object.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The order-type filter admits its own type, and All admits every type.
bool providerAdmits(qint64 filter, OrderDetailsProvider::OrderTypeFilter type) {
    return filter == OrderDetailsProvider::AllOrders || filter == type;
}

// The member as stored; an absent one reads as the empty text.
Json providerMember(const Json& map, const char* key) {
    if (!map.is_object()) return "";
    const auto found = map.find(key);
    // A key that is present with null comes back as null; absence alone turns into the empty text.
    return found == map.end() ? Json("") : *found;
}

Json providerGuestWhenEmpty(Json name) {
    // Together with providerMember() this covers a missing name too, as that arrives here as the
    // empty text. A stored null is passed through.
    return name.is_string() && name.get_ref<const std::string&>().empty() ? Json("Guest") : name;
}

// A KOT's lines are kept as JSON text; one that cannot be read lists no lines rather than
// hiding the whole order from the history.
Json providerDecodedLines(const Json& text) {
    if (!text.is_string()) return Json::array();
    Json lines = decodeJsonOrDiscarded(text.get_ref<const std::string&>());
    // Text that decodes to something other than an array, such as an object, also lists no lines.
    return lines.is_array() ? lines : Json::array();
}

// What the duplicate filter compares: the number a decimal whole-number text spells ("7" and
// "07" fall together), anything else as written.
QString providerNumberIdentity(const Json& id) {
    const QString text = jsonTextForm(id);
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    // "07" becomes "#7" and "A7" becomes "=A7"; the two prefixes keep a number from ever matching
    // a plain text.
    if (wholeNumber.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // A number too long for 64 bits fails the conversion and is compared as written instead.
        if (ok) return QStringLiteral("#") + QString::number(number);
    }
    return QStringLiteral("=") + text;
}

// A missing or non-text method gives an empty text, which matches none of the three order types,
// so rebuildPastOrders() leaves such an order out.
QString providerOrderMethod(const Json& order) {
    const auto found = order.find("delivery_method");
    return found != order.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

// Sets the status on every KOT of that number; the list is the record's own copy.
void providerSetKotStatus(Json& kots, const char* numberKey, const QString& kotNumber,
                          const QString& status) {
    if (!kots.is_array()) return;
    // Numbers are compared as text, so a KOT number stored as a JSON number can still match. A
    // number that is not in the list changes nothing and is not reported.
    for (Json& kot : kots)
        if (kot.is_object() && jsonTextForm(providerMember(kot, numberKey)) == kotNumber)
            kot["status"] = status.toStdString();
}

OrderDetailsProvider::DatePicker& providerDatePicker() {
    // One picker for all providers, made on first use. It starts empty, which selectDate() checks
    // before calling it.
    static OrderDetailsProvider::DatePicker picker;
    return picker;
}

OrderDetailsProvider::FailedToastMaker& providerToastMaker() {
    static OrderDetailsProvider::FailedToastMaker maker;
    return maker;
}

// Texts are made outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QDate providerFirstDay() {
    return QDate(2000, 1, 1);
}
QString providerShownDayPattern() {
    return QStringLiteral("dd/MM/yyyy");
}
QString providerSentDayPattern() {
    return QStringLiteral("yyyy-MM-dd");
}

// Tables may hold the order number as text or as an integer; a value of another kind gives an
// empty text.
QString providerOrderNumberText(const BoxValue& number) {
    if (number.isText()) return number.toText();
    if (number.isInteger()) return QString::number(number.toInteger());
    return {};
}

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> providerOpenBox(const QString& name) {
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "OrderDetailsProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

// The box handles are looked up once, here. A box opened after this object is made is not picked
// up.
OrderDetailsProvider::OrderDetailsProvider(QObject* parent)
    : QObject(parent), m_selectedDate(QDate::currentDate()),
      m_orderBox(providerOpenBox<OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())),
      m_tableBox(providerOpenBox<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          providerOpenBox<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {}

void OrderDetailsProvider::setPastOrdersLoading(bool loading) {
    m_isPastOrdersLoading = loading;
    emit changed();
}

void OrderDetailsProvider::setSelectedOrderListOrderType(qint64 orderType) {
    // Sets the filter without rebuilding a list; updateSelectedOrderListOrderType() is the one
    // that also rebuilds.
    m_selectedOrderListOrderType = orderType;
    emit changed();
}

void OrderDetailsProvider::initActiveOrdersList() {
    m_activeOrdersList = Json::array();
    // Drops the search result, so displayedActiveOrdersList() falls back to the list being built
    // here.
    m_searchedActiveOrdersList.reset();
    // Records of another shop stay out; with no shop signed in only records saying "null" match.
    const QString shopId = AppPref::textOrNull(AppPref::getShopId());
    // With All selected, the entries come out grouped in the order of the calls below: take-away,
    // dine-in, delivery.
    const qint64 type = m_selectedOrderListOrderType;
    if (providerAdmits(type, TakeAwayOrders))
        appendOpenOrderKots(QStringLiteral("Take Away"), shopId);
    if (providerAdmits(type, DineInOrders)) appendTableKots(shopId);
    if (providerAdmits(type, DeliveryOrders))
        appendOpenOrderKots(QStringLiteral("Home Delivery"), shopId);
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
        // Compared as JSON values, so a method stored as anything but this exact text is skipped.
        if (storedMethod == header.end() || *storedMethod != Json(method)) continue;
        if (order->orderShopId != shopId || !order->kotList.is_array()) continue;
        const Json& customer = order->customerDetails;
        for (const Json& kot : order->kotList) {
            Json entry = Json::object();
            entry["kot_no"] = providerMember(kot, "kot_id");
            entry["delivery_method"] = *storedMethod;
            entry["user_name"] = providerGuestWhenEmpty(providerMember(customer, "user_name"));
            entry["user_mobile"] = providerMember(customer, "user_mobile");
            entry["user_email"] = providerMember(customer, "user_email");
            entry["captain_name"] = order->orderUserName.toStdString();
            entry["kot_items"] = providerDecodedLines(providerMember(kot, "item_list"));
            // Taken from the order and not from the KOT, so all KOTs of one order show the same
            // time. Table KOTs each carry their own.
            entry["date_time"] = providerMember(header, "delivery_datetime");
            // The order number is the box key itself, the same text by which
            // writeOpenOrderKotStatus() finds the record.
            entry["order_id"] = key.toString().toStdString();
            entry["order_status"] = providerMember(kot, "status");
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
        // A table without KOTs has nothing to list, even if guest details are stored on it.
        if (!table || !table->kotList.is_array() || table->kotList.empty()) continue;
        if (table->tableShopId != shopId) continue;
        for (const Json& kot : table->kotList) {
            Json entry = Json::object();
            entry["kot_no"] = providerMember(kot, "kot");
            entry["delivery_method"] = "Dine In";
            entry["user_name"] =
                table->guestName.isEmpty() ? std::string("Guest") : table->guestName.toStdString();
            entry["user_mobile"] = table->guestMobile.toStdString();
            entry["user_email"] = table->guestEmail.toStdString();
            entry["captain_name"] = table->tableUserName.toStdString();
            entry["kot_items"] = providerDecodedLines(providerMember(kot, "orderDetail"));
            entry["date_time"] = providerMember(kot, "dateTime");
            entry["order_id"] = providerOrderNumberText(table->orderNumber).toStdString();
            entry["order_status"] = providerMember(kot, "status");
            entry["table_no"] = table->tableNumber.toStdString();
            // The table keeps its mark as text. It is turned into a boolean here because
            // CardKotLogic::isSettled() accepts nothing else, and any text other than "true" reads
            // as not settled.
            entry["isSettled"] = table->settledMark == QStringLiteral("true");
            m_activeOrdersList.push_back(std::move(entry));
        }
    }
}

QCoro::Task<void> OrderDetailsProvider::initPastOrdersKeysList() {
    // The rebuild runs to its end without suspending, so the list is ready when the task
    // completes.
    rebuildPastOrders();
    co_return;
}

void OrderDetailsProvider::rebuildPastOrders() {
    m_pastOrdersKeysList.clear();
    m_pastOrdersList = Json::array();
    m_collectedPastOrdersList = Json::array();
    const QString shopId = AppPref::textOrNull(AppPref::getShopId());
    const qint64 type = m_selectedOrderListOrderType;
    for (const BoxKey& key : m_pastOrderBox.keys()) {
        const auto record = m_pastOrderBox.get(key);
        // A record whose order is not an object is skipped, since the keys set further down need
        // one.
        if (!record || !record->orderObject.is_object()) continue;
        Json& order = record->orderObject;
        const QString method = providerOrderMethod(order);
        const bool admitted =
            (providerAdmits(type, TakeAwayOrders) && method == QStringLiteral("Take Away")) ||
            (providerAdmits(type, DineInOrders) && method == QStringLiteral("Dine In")) ||
            (providerAdmits(type, DeliveryOrders) && method == QStringLiteral("Home Delivery"));
        if (!admitted || record->orderShopId != shopId) continue;
        const QString keyText = key.toString();
        m_pastOrdersKeysList.push_back(keyText);
        // Set on the record's own map as held in memory: the keys reach the file with the
        // record's next write (a payment change, the upload), never from listing it.
        order["pos_user_name"] = record->closedByUserName.toStdString();
        order["pos_order_id"] = keyText.toStdString();
        // This list keeps duplicates, so pastOrderEntry() can still find a key the duplicate
        // filter hides. With keys "7" and "07" both are here and the first one read is displayed.
        m_pastOrdersList.push_back(order);
        m_collectedPastOrdersList.push_back(order);
    }
    m_displayedPastOrdersList = removeDuplicateOrders(m_collectedPastOrdersList);
    // Every rebuild ends the loading state, which is how the failed fetch in selectDate() stops
    // it.
    m_isPastOrdersLoading = false;
    emit changed();
}

const Json& OrderDetailsProvider::displayedActiveOrdersList() const {
    // A search that found nothing is an empty array, not an unset value, so it shows an empty list
    // and not the full one.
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

// Keeps the first entry of each number, in the list's order. Entries without pos_order_id share
// one identity, so a single one of them survives.
Json OrderDetailsProvider::removeDuplicateOrders(const Json& list) {
    Json unique = Json::array();
    if (!list.is_array()) return unique;
    QSet<QString> seen;
    for (const Json& entry : list) {
        const QString number = providerNumberIdentity(providerMember(entry, "pos_order_id"));
        if (seen.contains(number)) continue;
        seen.insert(number);
        unique.push_back(entry);
    }
    return unique;
}

// The pointer leads into m_pastOrdersList and holds until the next rebuild, which replaces that
// list. Null means no entry has the key.
const Json* OrderDetailsProvider::pastOrderEntry(const QString& key) const {
    for (const Json& entry : m_pastOrdersList)
        if (jsonTextForm(providerMember(entry, "pos_order_id")) == key) return &entry;
    return nullptr;
}

// Keys are compared as exact text here, unlike in the duplicate filter: "07" is not found when "7"
// is the entry displayed.
std::optional<int> OrderDetailsProvider::displayedPastOrderPosition(const QString& key) const {
    if (!m_displayedPastOrdersList.is_array()) return std::nullopt;
    for (std::size_t at = 0; at < m_displayedPastOrdersList.size(); ++at)
        if (jsonTextForm(providerMember(m_displayedPastOrdersList[at], "pos_order_id")) == key)
            return int(at);
    return std::nullopt;
}

void OrderDetailsProvider::updateSelectedOrderListTimeline(qint64 timeline) {
    m_selectedOrderListTimeline = timeline;
    // The active list is rebuilt by the callers that show it; only the past list is read here.
    if (timeline == 3) rebuildPastOrders();
    // For timeline 3 the rebuild has already emitted changed(); for the other values this is the
    // one signal.
    emit changed();
}

void OrderDetailsProvider::updateSelectedOrderListOrderType(qint64 orderType) {
    // Stored before the rebuilds, which read it as their filter. Timeline 2 stands for the active
    // list and 3 for the past one; with another value neither list is rebuilt.
    m_selectedOrderListOrderType = orderType;
    if (m_selectedOrderListTimeline == 2) initActiveOrdersList();
    if (m_selectedOrderListTimeline == 3) rebuildPastOrders();
    emit changed();
}

void OrderDetailsProvider::setSelectedDateText(const QString& text) {
    m_selectedDateText = text;
    emit changed();
}

void OrderDetailsProvider::setDatePicker(DatePicker picker) {
    providerDatePicker() = std::move(picker);
}

void OrderDetailsProvider::setFailedToastMaker(FailedToastMaker maker) {
    providerToastMaker() = std::move(maker);
}

MenuScreenProvider::PastOrdersHooks OrderDetailsProvider::pastOrdersHooks(QWidget* context) {
    const FailedToastMaker& maker = providerToastMaker();
    // The toast function is made once, up front, so the hooks capture that function and not the
    // widget.
    std::function<void(const QString&)> toast = maker ? maker(context) : nullptr;
    // The hooks are handed to a fetch that may outlast this object; QPointer turns null when it is
    // destroyed, and the hooks that use it check for that.
    QPointer<OrderDetailsProvider> self(this);
    MenuScreenProvider::PastOrdersHooks hooks;
    // The flag is checked first, so a list that is not loading causes no needless changed().
    hooks.clearPastOrdersLoading = [self] {
        if (self && self->m_isPastOrdersLoading) self->setPastOrdersLoading(false);
    };
    // The capture lives in the lambda object, not in the coroutine frame. A suspension added
    // before self is used would need the lambda kept alive across it.
    hooks.rebuildPastOrders = [self]() -> QCoro::Task<void> {
        if (self) self->rebuildPastOrders();
        co_return;
    };
    hooks.showFailedToast = [toast](const QString& message) {
        qDebug().noquote() << "OrderDetailsProvider:" << message;
        if (toast) toast(message);
    };
    return hooks;
}

void OrderDetailsProvider::removeUploadedPastOrders() {
    // Orders not uploaded yet stay, so that a later upload still sends them.
    for (const BoxKey& key : m_pastOrderBox.keys()) {
        const auto record = m_pastOrderBox.get(key);
        if (!record || !record->isSynced) continue;
        // A failed removal is logged and the loop goes on, so one bad record does not hold back
        // the others.
        if (auto removed = m_pastOrderBox.deleteKey(key); !removed)
            qDebug() << "OrderDetailsProvider: an uploaded order was not removed:"
                     << removed.errorMessage();
    }
}

QCoro::Task<void> OrderDetailsProvider::selectDate(QWidget* context) {
    // A copy, so a picker installed while the dialog is open does not destroy the one in use.
    DatePicker picker = providerDatePicker();
    if (!picker) {
        qDebug() << "OrderDetailsProvider: no day picker is installed";
        co_return;
    }
    MenuScreenProvider::PastOrdersHooks hooks = pastOrdersHooks(context);
    // This object may be destroyed during either wait below, so self is checked after each one
    // before a member is touched.
    QPointer<OrderDetailsProvider> self(this);
    const QDate earliest = providerFirstDay();
    const QDate latest = QDate::currentDate();
    const QDate initial = m_selectedDate;
    auto pick = picker(context, earliest, latest, initial);
    const std::optional<QDate> picked = co_await std::move(pick);
    // A cancelled or invalid pick leaves the date, the list and the stored orders as they were.
    if (!self || !picked || !picked->isValid()) co_return;

    m_selectedDate = *picked;
    m_selectedDateText = picked->toString(providerShownDayPattern());
    m_dateController.setText(m_selectedDateText);
    // Set before the fetch; a rebuild or the clearPastOrdersLoading hook turns it off again.
    m_isPastOrdersLoading = true;
    emit changed();

    // Done before the fetch, so the removed orders are already out of the box when a hook rebuilds
    // the list.
    removeUploadedPastOrders();
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    QString day = picked->toString(providerSentDayPattern());
    auto fetch = hub.getAllPastOnlineOrders(std::move(hooks), std::move(day));
    const Status fetched = co_await std::move(fetch);
    // A successful fetch needs no rebuild here, as the hooks passed to it can do that.
    if (!self || fetched) co_return;
    // The uploaded orders have just left the box: without the day's answer the list is read
    // again, so it neither keeps showing them nor stays loading.
    qDebug() << "OrderDetailsProvider: the day's settled orders were not fetched:"
             << fetched.errorMessage();
    self->rebuildPastOrders();
}

bool OrderDetailsProvider::isRecordGone(const Status& status) {
    // The case is recognised by its message, so the write functions must keep returning
    // noOrderFoundText() unchanged when a record is missing.
    return !status.ok() && status.errorMessage() == noOrderFoundText();
}

// The key is taken by value, so the coroutine frame holds its own copy.
QCoro::Task<Status> OrderDetailsProvider::updatePastOrderPaymentMethod(int code, QString key) {
    co_return writePastOrderPayment(code, key);
}

Status OrderDetailsProvider::writePastOrderPayment(int code, const QString& key) {
    const auto stored = m_pastOrderBox.get(BoxKey(key));
    if (!stored) {
        // The list may still show the missing record, so it is read again before the error is
        // returned.
        rebuildPastOrders();
        return Error{noOrderFoundText()};
    }
    // Changed on a copy, so a failed write leaves the stored order as it was.
    auto record = std::make_shared<OfflinePastOrdersListModel>(*stored);
    // When the record's own number differs from the key, or its order is not an object, the copy
    // is written back with its payment unchanged.
    if (record->orderNumber == key && record->orderObject.is_object()) {
        record->orderObject["payment_method_id"] = code;
        record->orderObject["payment_method"] = OrderObject::paymentMethodName(code).toStdString();
    }
    // A failed write returns before the rebuild, so the list goes on showing what is stored.
    if (auto written = m_pastOrderBox.put(BoxKey(key), record); !written) return written;
    rebuildPastOrders();
    emit changed();
    return {};
}

QCoro::Task<Status> OrderDetailsProvider::updateTakeAwayKotStatus(QString orderNumber,
                                                                  QString kotNumber,
                                                                  QString status) {
    co_return writeOpenOrderKotStatus(orderNumber, kotNumber, status);
}

QCoro::Task<Status> OrderDetailsProvider::updateDeliveryKotStatus(QString orderNumber,
                                                                  QString kotNumber,
                                                                  QString status) {
    // Delivery and take-away orders share one box and one record form, so both updates use the
    // same write.
    co_return writeOpenOrderKotStatus(orderNumber, kotNumber, status);
}

QCoro::Task<Status> OrderDetailsProvider::updateDineInKotStatus(QString tableNumber,
                                                                QString kotNumber, QString status) {
    co_return writeTableKotStatus(tableNumber, kotNumber, status);
}

Status OrderDetailsProvider::writeOpenOrderKotStatus(const QString& orderNumber,
                                                     const QString& kotNumber,
                                                     const QString& status) {
    const auto stored = m_orderBox.get(BoxKey(orderNumber));
    if (!stored) {
        initActiveOrdersList();
        return Error{noOrderFoundText()};
    }
    auto record = std::make_shared<OfflineActiveOrderListModel>(*stored);
    // Open orders number their KOTs under "kot_id" and tables under "kot", hence the key passed
    // in.
    providerSetKotStatus(record->kotList, "kot_id", kotNumber, status);
    if (auto written = m_orderBox.put(BoxKey(orderNumber), record); !written) return written;
    initActiveOrdersList();
    emit changed();
    return {};
}

Status OrderDetailsProvider::writeTableKotStatus(const QString& tableNumber,
                                                 const QString& kotNumber, const QString& status) {
    const auto stored = m_tableBox.get(BoxKey(tableNumber));
    if (!stored) {
        initActiveOrdersList();
        return Error{noOrderFoundText()};
    }
    auto record = std::make_shared<OfflineTableListModel>(*stored);
    providerSetKotStatus(record->kotList, "kot", kotNumber, status);
    // The table shows the state of its newest KOT; a change of an older one leaves it.
    if (record->kotList.is_array() && !record->kotList.empty() &&
        jsonTextForm(providerMember(record->kotList.back(), "kot")) == kotNumber)
        record->tableStatus = status;
    // The KOT's status and the table's go into the box in one put, so they cannot be stored apart.
    // With KOTs 3, 4 and 5, a change of 5 alters both and a change of 4 alters just the KOT.
    if (auto written = m_tableBox.put(BoxKey(tableNumber), record); !written) return written;
    initActiveOrdersList();
    emit changed();
    return {};
}

} // namespace kv
