/*
 * Turns a cart into the JSON order map, merges and totals the lines of earlier KOTs, and carries a
 * settled order through its upload. The upload body wraps the stored map together with its own
 * text, and the answer to it is judged as accepted, refused or unjudged. A mark is taken from the
 * finished body before it is sent and kept as JSON in the order's record. A later attempt reads
 * the mark back, gets from it the days to search and the map to compare, and can rebuild the body
 * that was sent.
 */
#include "menu/order_object.h"

#include "foundation/api_response.h"
#include "foundation/general_provider.h"
#include "foundation/json_decode.h"
#include "foundation/json_text.h"
#include "foundation/number_text.h"
#include "menu/menu_records.h"

#include <QHash>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// An absent text becomes JSON null, so the key stays in the map.
Json optionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

} // namespace

// Matching is exact, and every other text, "Home Delivery" included, gives 5.
int OrderObject::deliveryMethodId(const QString& orderMethod) {
    if (orderMethod == QStringLiteral("Take Away")) return 1;
    if (orderMethod == QStringLiteral("Dine In")) return 2;
    return 5;
}

qint64 OrderObject::paymentMethodId(const std::optional<qint64>& stored) {
    return stored.value_or(111);
}

// An unlisted code reads as "Cash" while build keeps the code itself: 333 gives payment_method_id
// 333 beside "Cash". The default 111 gets its name this way too.
QString OrderObject::paymentMethodName(qint64 code) {
    if (code == 222) return QStringLiteral("Card");
    if (code == 444) return QStringLiteral("Other");
    return QStringLiteral("Cash");
}

QString OrderObject::discountedAmount(const std::optional<QString>& stored) {
    return stored.value_or(QStringLiteral("0"));
}

Json OrderObject::build(const OrderObjectInputs& in) {
    const qint64 paymentId = paymentMethodId(in.paymentMethod);
    const bool isDelivery = in.orderMethod == QStringLiteral("Home Delivery");
    const QString address =
        isDelivery ? QStringList{in.street, in.city, in.state, in.country}.join(QLatin1Char(' '))
                   : QString();
    const QString userName = in.customerName.isEmpty() ? QStringLiteral("Guest") : in.customerName;

    // ordered_json keeps keys in the order they are first assigned, so this sequence is also the
    // one in the order's text.
    Json order = Json::object();
    order["currency"] = optionalText(in.currency);
    order["decimal_point"] = "0";
    order["delivery_charges"] = 0;
    order["delivery_method"] = in.orderMethod.toStdString();
    order["delivery_method_id"] = deliveryMethodId(in.orderMethod);
    order["payment_method_id"] = paymentId;
    order["custom_menu_id"] = "0";
    order["device_id"] = "80916";
    order["device_token"] = "80916";
    order["device_type"] = "0";
    // Copies: clearing or changing the cart later must not reach a built order.
    order["items"] = in.lines ? toJsonList(*in.lines) : Json::array();
    order["deals"] = nullptr;
    order["payment_charges"] = 0;
    order["payment_method"] = paymentMethodName(paymentId).toStdString();
    order["shop_id"] = optionalText(in.shopId);
    order["food_shop_address_id"] = "";
    order["subtotal_amount"] = twoDecimals(in.cartTotalAmount);
    order["discounted_amount"] = discountedAmount(in.discountedAmount).toStdString();
    order["table_no"] =
        in.orderMethod == QStringLiteral("Dine In") ? in.tableNumber.toStdString() : std::string();
    order["taxes"] = in.taxes ? toJsonList(*in.taxes) : Json::array();
    // The discount is taken off by the bill, not here.
    order["total_amount"] = twoDecimals(in.cartGrandTotal);
    order["trans_status"] = "0";
    order["user_address"] = address.toStdString();
    order["user_email"] = in.customerEmail.toStdString();
    order["user_id"] = "1234";
    order["user_mobile"] = in.customerMobileWithCode.toStdString();
    order["user_name"] = userName.toStdString();
    order["user_type"] = "G";
    order["delivery_datetime"] = GeneralProvider::clockText(in.builtAt).toStdString();
    order["order_menu_type"] = "POS";
    order["order_status_time"] = "now";
    return order;
}

// Joins lines whose JSON text is equal, quantity included. Three equal lines of quantity 1 end as
// 2 and 1: the second joins the first, whose text then says 2, so the third no longer matches it.
// Results stay in first-seen order.
QList<CartLine> OrderObject::mergeKotLines(const QList<OrderKot>& kots) {
    QList<CartLine> merged;
    // The JSON text of each result line as it stands now; a merge changes its quantity and
    // so its text.
    QList<std::string> texts;
    // Positions in merged by current text. Two result lines can come to share a text, hence a
    // list; the lowest position takes the next match.
    QHash<QByteArray, QList<int>> positionsByText;
    const auto remember = [&](int at) {
        texts[at] = merged[at].jsonText();
        positionsByText[QByteArray::fromStdString(texts[at])].push_back(at);
    };
    // Must run before remember, which overwrites texts[at], the only trace of the old key. It can
    // leave an empty list behind, so the lookup also tests for that.
    const auto forget = [&](int at) {
        auto& list = positionsByText[QByteArray::fromStdString(texts[at])];
        list.removeOne(at);
    };
    for (const auto& kot : kots) {
        for (auto& line : kot.lines()) {
            const auto found =
                positionsByText.constFind(QByteArray::fromStdString(line.jsonText()));
            if (found != positionsByText.cend() && !found->isEmpty()) {
                const int at = *std::min_element(found->cbegin(), found->cend());
                forget(at);
                merged[at].setOrderItemQty(merged[at].orderItemQty() + line.orderItemQty());
                remember(at);
            } else {
                merged.push_back(std::move(line));
                // Keeps texts as long as merged, since remember writes to texts[at].
                texts.push_back({});
                remember(static_cast<int>(merged.size() - 1));
            }
        }
    }
    return merged;
}

// Tax amounts are per unit and grouped by name. Quantity 2 with a taxamount of 1.5 and quantity 1
// with 0.5 under the same name give one entry of 3.5. The subtotal leaves taxes out.
OrderObject::Totals OrderObject::totalsOf(const QList<CartLine>& lines) {
    Totals totals;
    // Runs parallel to totals.taxes: an index found here is used there.
    QList<QString> names; // text forms, compared exactly
    for (const auto& line : lines) {
        const double quantity = static_cast<double>(line.orderItemQty());
        totals.subtotal += line.unitPrice() * quantity;
        const auto& taxes = line.itemTax();
        if (!taxes.is_array()) continue;
        for (const auto& entry : taxes) {
            if (!entry.is_object()) continue;
            // A missing or unreadable amount counts as 0, but its name still gets an entry.
            const double amount =
                jsonRealValue(entry.value("taxamount", Json())).value_or(0.0) * quantity;
            const Json& name = entry.value("taxname", Json());
            const QString nameText = jsonTextForm(name);
            const auto at = names.indexOf(nameText);
            if (at >= 0) {
                totals.taxes[at].taxAmount += amount;
            } else {
                names.push_back(nameText);
                totals.taxes.push_back({name, amount});
            }
            totals.taxSum += amount;
        }
    }
    return totals;
}

// Stored text that is empty or not a number counts as 0; " 12.5 " plus 4 makes 16.5.
QString OrderObject::runningSubtotal(const QString& stored, double kotSubtotal) {
    bool ok = false;
    const double before = stored.trimmed().toDouble(&ok);
    return numberQText((ok ? before : 0.0) + kotSubtotal);
}

Json OrderUpload::body(const Json& storedMap, const QString& posOrderId,
                       const std::optional<QString>& posUserName) {
    Json body = storedMap.is_object() ? storedMap : Json::object();
    // Taken before the three keys below are added, so the text holds the stored map alone and not
    // itself.
    const std::string storedText = jsonText(body);
    body["pos_order_id"] = posOrderId.toStdString();
    body["pos_user_name"] = optionalText(posUserName);
    body["pos_order_object"] = storedText;
    return body;
}

// Unjudged leaves the outcome unknown, and uploadSettledOrder then keeps the mark. Refused and
// Accepted are both definite and clear it.
OrderUpload::Verdict OrderUpload::judge(const QString& answerText) {
    using Kind = Verdict::Kind;
    const auto decoded = decodeJson(answerText);
    if (!decoded || !ApiResponse::fromJson(decoded.value())) return {Kind::Unjudged, {}};
    const Json& answer = decoded.value();
    // Reading a const map with [] needs the key to exist, so this relies on the ApiResponse check
    // above.
    const std::string message = answer["message"].get<std::string>();
    if (QString::fromStdString(message) != acceptedMessage()) return {Kind::Refused, {}};
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_string()) return {Kind::Refused, {}};
    // The data field is JSON inside a string and needs a second decoding. Its first entry may lack
    // an OrderId; the order still counts as accepted, without a number.
    const Json list = decodeJsonOrDiscarded(data->get<std::string>());
    if (!list.is_array() || list.empty()) return {Kind::Refused, {}};
    const Json& first = list.front();
    if (!first.is_object()) return {Kind::Accepted, {}};
    const auto id = first.find("OrderId");
    if (id == first.end() || id->is_null()) return {Kind::Accepted, {}};
    return {Kind::Accepted, jsonTextForm(*id)};
}

// Reads from the finished body, so the mark holds the very text that goes out. A null user name
// becomes an absent one.
UploadInDoubt UploadInDoubt::of(const Json& body, const QDateTime& sentAt) {
    UploadInDoubt doubt;
    doubt.sentAt = sentAt;
    const auto text = [&body](const char* key) -> std::optional<QString> {
        const auto found = body.find(key);
        if (found == body.end() || !found->is_string()) return std::nullopt;
        return QString::fromStdString(found->get<std::string>());
    };
    doubt.posOrderId = text("pos_order_id").value_or(QString());
    doubt.posUserName = text("pos_user_name");
    doubt.posOrderObject = text("pos_order_object").value_or(QString());
    return doubt;
}

Json UploadInDoubt::toJson() const {
    Json mark = Json::object();
    // sameSettledOrder compares whole marks, so the milliseconds help tell two attempts apart.
    mark["sent_at"] = sentAt.toString(Qt::ISODateWithMs).toStdString();
    mark["sent_on"] = sentAt.date().toString(Qt::ISODate).toStdString();
    mark["pos_order_id"] = posOrderId.toStdString();
    if (posUserName) mark["pos_user_name"] = posUserName->toStdString();
    mark["pos_order_object"] = posOrderObject.toStdString();
    return mark;
}

// Time, number and order text are required, the user name is not. Without a result,
// uploadSettledOrder sends the order again with no lookup.
std::optional<UploadInDoubt> UploadInDoubt::fromJson(const Json& mark) {
    if (!mark.is_object()) return std::nullopt;
    const auto text = [&mark](const char* key) -> std::optional<QString> {
        const auto found = mark.find(key);
        if (found == mark.end() || !found->is_string()) return std::nullopt;
        return QString::fromStdString(found->get<std::string>());
    };
    const auto sentAt = text("sent_at");
    const auto id = text("pos_order_id");
    const auto object = text("pos_order_object");
    if (!sentAt || !id || !object) return std::nullopt;
    UploadInDoubt doubt;
    doubt.sentAt = QDateTime::fromString(*sentAt, Qt::ISODateWithMs);
    if (!doubt.sentAt.isValid()) return std::nullopt;
    doubt.posOrderId = *id;
    doubt.posUserName = text("pos_user_name");
    doubt.posOrderObject = *object;
    return doubt;
}

// The sending day comes first, then a neighbour if midnight was near. With a margin of 10, 00:04
// on 2 May adds 1 May, and 23:50, minute 1430, adds 3 May; 00:10 adds nothing.
QStringList UploadInDoubt::lookupDays() const {
    // The wall-clock day and time at sending, in the offset the mark was written with.
    const QDate day = sentAt.date();
    const int minute = sentAt.time().msecsSinceStartOfDay() / 60000;
    QStringList days{day.toString(Qt::ISODate)};
    if (minute < kMidnightMarginMinutes) days << day.addDays(-1).toString(Qt::ISODate);
    if (minute >= 24 * 60 - kMidnightMarginMinutes) days << day.addDays(1).toString(Qt::ISODate);
    return days;
}

Result<Json> UploadInDoubt::sentObject() const {
    auto object = decodeJson(posOrderObject);
    if (!object) return object.error();
    if (!object->is_object())
        return Error{QStringLiteral("the order %1 was sent without an order map").arg(posOrderId)};
    return object;
}

// Repeats what OrderUpload::body added, with the same keys in the same order, so a held order is
// stored as it was sent. On an error markHeldUpload leaves the stored map as it is.
Result<Json> UploadInDoubt::sentBody() const {
    auto body = sentObject();
    if (!body) return body;
    body.value()["pos_order_id"] = posOrderId.toStdString();
    body.value()["pos_user_name"] = posUserName ? Json(posUserName->toStdString()) : Json();
    body.value()["pos_order_object"] = posOrderObject.toStdString();
    return body;
}

} // namespace kv
