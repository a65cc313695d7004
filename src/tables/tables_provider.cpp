/*
 * Keeps the dine-in tables as records in a box keyed by table number. The server's list creates
 * the records that are lacking, orders are appended to a record as KOTs, the final order is built
 * by merging those KOTs, and freeing the table empties them again. A change to a stored table is
 * made on a copy, put back into the box and only then announced with changed(), so listeners read
 * the new state. A KOT holds its lines and taxes as JSON text inside the JSON record, which is why
 * the merging helpers decode a second time.
 */
#include "tables/tables_provider.h"

#include "foundation/api_response.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/backend_urls.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/general_provider.h"
#include "foundation/json_decode.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_object.h"
#include "menu/order_records.h"

#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QUrl>

namespace kv {

using Json = nlohmann::ordered_json;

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

// Shared by a new table and a freed one, so both carry exactly the same status text.
QString availableStatus() {
    return QStringLiteral("Available");
}

Error noSuchTable(const QString& tableNumber) {
    return Error{QStringLiteral("No table %1 is stored").arg(tableNumber)};
}

QString providerGone() {
    return QStringLiteral("The table state ended before the table list arrived");
}

Json failureList(const QString& message) {
    return Json::array({message.toStdString()});
}

// Built outside the coroutine: the compiler cannot build a QStringLiteral inside one.
QUrl tableListAddress() {
    return BackendUrls::address(
        Backend::Second, QStringLiteral("/api/TableMaster/GetAllTableList"),
        {{QStringLiteral("shop_id"), AppPref::textOrNull(AppPref::getShopId())}});
}

// get<std::string>() throws on a value of another type, so the type is tested first; a JSON number
// 5 gives an empty text, not "5".
QString text(const Json& json) {
    return json.is_string() ? QString::fromStdString(json.get<std::string>()) : QString();
}

// A map that is no object, a missing key and a value that is not text all give the same empty
// text, so callers cannot tell these cases apart.
QString textMember(const Json& map, const char* key) {
    if (!map.is_object()) return {};
    const auto found = map.find(key);
    return found == map.end() ? QString() : text(*found);
}

// A table KOT seen as the open orders' KOT, so both kinds of order merge their lines alike.
QList<OrderKot> asOrderKots(const Json& kotList) {
    QList<OrderKot> kots;
    if (!kotList.is_array()) return kots;
    for (const auto& kot : kotList) {
        // Only entries that are not objects are dropped; an object lacking one of the three
        // members still becomes a KOT, with that text empty.
        if (!kot.is_object()) continue;
        kots.push_back(
            {textMember(kot, "kot"), textMember(kot, "orderDetail"), textMember(kot, "status")});
    }
    return kots;
}

struct MergedTaxes {
    QList<OrderTaxLine> lines; // one per tax name, in order of first appearance
    double total = 0;
};

// Adds up the taxes of all KOTs by name. With A 2.5 and B 2.5 on the first KOT and A 1.0 on the
// second, the lines are A 3.5 and B 2.5 and the total is 6.0.
MergedTaxes mergeKotTaxes(const Json& kotList) {
    MergedTaxes merged;
    // Runs parallel to merged.lines: the name at index i belongs to the line at index i, so the
    // two lists must grow together.
    QList<QString> names; // text forms, compared exactly
    if (!kotList.is_array()) return merged;
    for (const auto& kot : kotList) {
        // "taxList" is a text that itself holds JSON; a KOT whose text does not decode to a list
        // adds no tax, and the others still count.
        const Json taxes = decodeJsonOrDiscarded(textMember(kot, "taxList"));
        if (!taxes.is_array()) continue;
        for (const auto& entry : taxes) {
            if (!entry.is_object()) continue;
            const OrderTaxLine tax = OrderTaxLine::fromJson(entry);
            const QString name = jsonTextForm(tax.taxName);
            const auto at = names.indexOf(name);
            if (at >= 0) {
                merged.lines[at].taxAmount += tax.taxAmount;
            } else {
                names.push_back(name);
                merged.lines.push_back(tax);
            }
            // Added for a repeated name as well as a new one, so the total covers the same amounts
            // as the lines.
            merged.total += tax.taxAmount;
        }
    }
    return merged;
}

double kotAmountSum(const Json& kotList) {
    double sum = 0;
    if (!kotList.is_array()) return sum;
    for (const auto& kot : kotList) {
        // Json::value throws when called on something that is not an object, so such an entry is
        // passed on as null instead.
        const auto amount =
            jsonRealValue(kot.is_object() ? kot.value("orderTotalAmount", Json()) : Json());
        if (!amount) qDebug() << "TablesProvider: a KOT amount is not a number; counted as 0";
        sum += amount.value_or(0.0);
    }
    return sum;
}

// The ids in list order for the log, so KOTs 7 and 8 read "7,8".
QString kotIds(const Json& kotList) {
    QStringList ids;
    for (const auto& kot : asOrderKots(kotList))
        ids.push_back(kot.kotId);
    return ids.join(QLatin1Char(','));
}

} // namespace

TablesProvider::TablesProvider(QObject* parent)
    : QObject(parent),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {
    // Date and time come from one reading of the clock; two readings around midnight could pair
    // the old date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    m_date = now.date();
    m_time = now.time();
}

QCoro::Task<Json> TablesProvider::getAllTableList() {
    const QUrl url = tableListAddress();
    // The path only: query values stay out of the diagnostics.
    qDebug() << "GetAllTableList:" << diagnosticPath(url);
    // The provider can be destroyed while the request is out, so after the await its members are
    // reached only through this pointer. The transport failure is returned first because it needs
    // no member.
    QPointer<TablesProvider> self(this);
    const auto answer = co_await httpGet(url);
    if (!answer) co_return failureList(answer.errorMessage());
    if (!self) co_return failureList(providerGone());
    co_return self->takeTableListAnswer(answer->statusCode, answer->text);
}

// Unwraps the answer in steps, from text to JSON to envelope to list, and the first step that
// fails supplies the error. It is static and touches no state, so a bad body cannot disturb the
// held list.
Result<Json> TablesProvider::tableListOf(const QString& body) {
    const auto json = parseAnswerJson(body);
    if (!json) return json.error();
    auto envelope = NewApiReponse::fromJson(*json);
    if (!envelope) return envelope.error();
    if (!envelope->data.is_array())
        return Error{QStringLiteral("The table list answer holds no list")};
    return std::move(envelope->data);
}

Json TablesProvider::takeTableListAnswer(int statusCode, const QString& body) {
    if (statusCode != 200) {
        // The body stays out: servers echo what they were sent.
        qDebug() << "GetAllTableList answered" << statusCode;
        return failureList(QStringLiteral("Status Code is not 200"));
    }
    qDebug() << "Successfully completed";
    auto list = tableListOf(body);
    if (!list) return failureList(list.errorMessage());
    qDebug() << "Online Table List Data : " << list->size() << "tables";
    // Replaced only once the answer has decoded, so a failure keeps the previous list. It must be
    // set before the next call, which reads the tables from this member.
    m_tableList = std::move(list.value());
    saveOnlineTablesToHive();
    return m_tableList;
}

void TablesProvider::saveOnlineTablesToHive() {
    for (const auto& entry : m_tableList) {
        const auto number = entry.is_object() ? entry.find("table_no") : entry.end();
        if (!entry.is_object() || number == entry.end() || !number->is_string()) {
            // No number to store it under: a record keyed "null" would be a table nobody has.
            qDebug() << "TablesProvider: a server table without a \"table_no\" text is skipped";
            continue;
        }
        const QString tableNumber = text(*number);
        // The insert below puts a blank record over whatever the key holds, so without this skip a
        // refreshed list would wipe the KOTs of a table in use. It also passes over a number the
        // server lists twice.
        if (m_tableBox.containsKey(BoxKey(tableNumber))) continue;
        // A refused record is logged and the loop goes on, so one failure does not keep the
        // remaining tables out.
        if (auto stored = insertIntoOfflineTableList(tableNumber, true); !stored)
            qDebug() << "TablesProvider: table" << tableNumber
                     << "was not stored:" << stored.errorMessage();
    }
}

// Starts from a new record rather than the stored one, so calling it for a number already in the
// box discards that table's KOTs and customer. Callers that must keep them check the box first.
Status TablesProvider::insertIntoOfflineTableList(const QString& tableNumber, bool isOnServer) {
    auto record = std::make_shared<OfflineTableListModel>();
    record->tableStatus = availableStatus();
    record->tableNumber = tableNumber;
    record->isOnServer = isOnServer;
    record->tableShopId = AppPref::textOrNull(AppPref::getShopId());
    if (auto stored = m_tableBox.put(BoxKey(tableNumber), record); !stored) return stored;
    qDebug() << "Added Object: table" << tableNumber << "on server:" << isOnServer;
    // Sent once per stored table: a server list with 12 new tables notifies 12 times. A refused
    // write returns above and notifies nobody.
    emit changed();
    return Status::success();
}

std::optional<QString> TablesProvider::getTableStatus(const QString& tableNumber) const {
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record) return std::nullopt;
    return record->tableStatus;
}

QString TablesProvider::getTableActiveOrderId(const QString& tableNumber) const {
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record) return {};
    // The box value can hold the number as text or as an integer, so a stored 1042 and a stored
    // "1042" both give "1042"; any other kind counts as no order.
    const BoxValue& number = record->orderNumber;
    if (number.isText()) return number.toText();
    if (number.isInteger()) return QString::number(number.toInteger());
    return {};
}

Result<QString> TablesProvider::updateOrderListIntoOfflineTableList(
    const QString& tableNumber, const QString& cartLinesJson, const QString& subtotalText,
    const QString& taxesJson, const QString& customerName, const QString& orderNumber,
    const QString& mobile, const QString& email, bool isSettled) {
    // Looked up before getKotId is called, so an unknown table number does not use up an id.
    const auto stored = m_tableBox.get(BoxKey(tableNumber));
    if (!stored) return noSuchTable(tableNumber);
    const QString kotId = AppRegistry::get<MenuScreenProvider>().getKotId();
    qDebug() << "Dine in place order = " << cartLinesJson.size() << "characters of lines";

    Json kot = Json::object();
    kot["kot"] = kotId.toStdString();
    // Lines and taxes go in as text, not as nested JSON; asOrderKots and mergeKotTaxes read them
    // through textMember, which would give an empty text for a nested list.
    kot["orderDetail"] = cartLinesJson.toStdString();
    kot["orderTotalAmount"] = subtotalText.toStdString();
    kot["taxList"] = taxesJson.toStdString();
    kot["dateTime"] = GeneralProvider::clockText(now()).toStdString();
    kot["status"] = "Cooking";

    // Changed on a copy, so a failed write leaves the stored table as it was.
    auto record = std::make_shared<OfflineTableListModel>(*stored);
    // push_back throws on a JSON value that is neither null nor a list, so anything else is
    // replaced by an empty list first.
    if (!record->kotList.is_array()) record->kotList = Json::array();
    record->kotList.push_back(std::move(kot));
    record->tableStatus = QStringLiteral("Cooking");
    record->guestName = customerName.isEmpty() ? QStringLiteral("Guest") : customerName;
    record->guestMobile = mobile;
    record->guestEmail = email;
    if (!orderNumber.isEmpty()) record->orderNumber = BoxValue(orderNumber);
    record->tableShopId = AppPref::textOrNull(AppPref::getShopId());
    record->tableUserName = AppPref::textOrNull(AppPref::getUserName());
    // The mark is a text, with empty meaning not settled; updateTableInfo clears it to that same
    // state.
    record->settledMark = isSettled ? QStringLiteral("true") : QString();
    // The write comes before the open-table list and the signal, so a refused record changes
    // neither.
    if (auto written = m_tableBox.put(BoxKey(tableNumber), record); !written)
        return written.error();

    QStringList openTables = AppPref::getOfflineTableList();
    // A table passes here with each KOT, but its number must be listed once: three KOTs for table
    // 4 leave a single "4".
    if (!openTables.contains(tableNumber)) {
        openTables.push_back(tableNumber);
        AppPref::setOfflineTableList(openTables);
    }
    qDebug() << "Updated Object: table" << tableNumber << record->tableStatus
             << "KOTs:" << kotIds(record->kotList);
    emit changed();
    return kotId;
}

QList<CartLine> TablesProvider::mergeAllKotItems(const Json& kotList) {
    return OrderObject::mergeKotLines(asOrderKots(kotList));
}

Result<Json> TablesProvider::getFinalOrderObj(const QString& tableNumber, bool useSettleForm,
                                              bool fillSettleForm) {
    // Tested before the settle form is filled, so an unknown table leaves the form as it was.
    if (!m_tableBox.containsKey(BoxKey(tableNumber))) return noSuchTable(tableNumber);
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    if (fillSettleForm) hub.setCustomerDetailsFromTableNumberQuickSettle(tableNumber);
    // Read after the hub call, so the order is built from the record as it is stored once the form
    // has been filled.
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record) return noSuchTable(tableNumber);

    const QList<CartLine> lines = mergeAllKotItems(record->kotList);
    const MergedTaxes taxes = mergeKotTaxes(record->kotList);
    const double subtotal = kotAmountSum(record->kotList);

    OrderObjectInputs in;
    in.currency = AppPref::getShopCurrency();
    in.orderMethod = QStringLiteral("Dine In");
    // The payment the cashier chose, as for every other order; a table order is not always cash.
    in.paymentMethod = AppPref::getPaymentMethod();
    in.shopId = AppPref::getShopId();
    in.discountedAmount = AppPref::getDiscountedAmount();
    in.tableNumber = tableNumber;
    // The inputs hold pointers to these two lists, not copies, so both locals must live until
    // build returns.
    in.lines = &lines;
    in.taxes = &taxes.lines;
    in.cartTotalAmount = subtotal;
    // The subtotal is the sum of the KOT amounts, and the merged taxes come on top: amounts of 120
    // and 80 with taxes of 10 give a cart total of 200 and a grand total of 210.
    in.cartGrandTotal = subtotal + taxes.total;
    in.customerEmail = m_emailController.text();
    in.customerMobileWithCode =
        useSettleForm ? hub.settleMobileWithCode() : hub.customerMobileWithCode();
    in.customerName =
        useSettleForm ? hub.settleNameController().text() : hub.customerNameController().text();
    in.builtAt = now();
    return OrderObject::build(in);
}

// Works on a copy of the record, so whatever is not reset here, such as the on-server flag, is
// carried over; a record from insertIntoOfflineTableList would have to be told that flag again.
Status TablesProvider::updateTableInfo(const QString& tableNumber) {
    const auto stored = m_tableBox.get(BoxKey(tableNumber));
    if (!stored) return noSuchTable(tableNumber);
    auto record = std::make_shared<OfflineTableListModel>(*stored);
    record->tableStatus = availableStatus();
    record->tableNumber = tableNumber;
    // An empty list makes the amount and tax sums 0 and lets the next order start with its own
    // first KOT.
    record->kotList = Json::array();
    record->guestName.clear();
    record->guestMobile.clear();
    // Has to be emptied because updateOrderListIntoOfflineTableList keeps the stored number when
    // it is given none; the next guests' order would otherwise run under the previous one.
    record->orderNumber = BoxValue(QString());
    record->settledMark.clear();
    if (auto written = m_tableBox.put(BoxKey(tableNumber), record); !written) return written;
    emit changed();
    return Status::success();
}

} // namespace kv
