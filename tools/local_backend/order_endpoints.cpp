/*
 * Stores uploaded orders in memory and gives them back on the past-order path. place() checks a
 * body, keeps it and hands out the next number; pastOrders() filters the kept bodies by shop and,
 * with a filing clock, by day. m_uploads and m_filed run in step, one entry each per accepted
 * upload, and are read by the same index.
 */
#include "local_backend/order_endpoints.h"

#include "foundation/json_decode.h"

namespace kvtest {

using Json = nlohmann::ordered_json;

QString placeOrderPath() {
    return QStringLiteral("/api/KavrelloWD/PlaceOrderPos");
}
QString pastOrderPath() {
    return QStringLiteral("/api/KavrelloWD/GetPosPastOrder");
}

Answer placeOrderAccepted(const Json& orderId) {
    const Json data = Json::array({Json{{"OrderId", orderId}}});
    return Answer::json(apiEnvelope(data.dump(), "Your order is being placed!"));
}

Answer placeOrderRefused(const std::string& message) {
    return Answer::json(apiEnvelope(Json::array().dump(), message, nullptr, "0"));
}

Answer pastOrdersAnswer(const Json& orders, const std::string& message) {
    return Answer::json(apiEnvelope(orders.dump(), message));
}

Json serverPastOrder(const Json& posOrderId, const Json& orderMap, const std::string& posUserName) {
    // The map is dumped to a string, so a reader has to decode "order_object" separately. orderMap
    // must be a JSON object, as value() throws on other types; a missing "shop_id" becomes null.
    return {{"id", 1},
            {"pos_order_id", posOrderId},
            {"order_object", orderMap.dump()},
            {"pos_user_name", posUserName},
            {"shop_id", orderMap.value("shop_id", Json())}};
}

OrderService::OrderService(LocalBackend& backend, int firstOrderId, QObject* parent)
    : QObject(parent), m_nextOrderId(firstOrderId) {
    backend.setHandler(placeOrderPath(), [this](const RecordedRequest& r) { return place(r); });
    backend.setHandler(pastOrderPath(), [this](const RecordedRequest& r) { return pastOrders(r); });
}

Answer OrderService::place(const RecordedRequest& request) {
    Json body = kv::decodeJsonOrDiscarded(request.body);
    // Text that is not JSON decodes to a discarded value, which is no object, so it is refused
    // here too. A refused upload is not kept and uses up no number.
    if (!body.is_object() || !body.contains("pos_order_object"))
        return placeOrderRefused("Invalid order");
    m_uploads.push_back(body);
    const QString day =
        m_filingClock ? m_filingClock().date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    m_filed.push_back({m_nextOrderId, day});
    // The number goes up only after it has been filed, so the answer and m_filed carry the same
    // one.
    return placeOrderAccepted(m_nextOrderId++);
}

Answer OrderService::pastOrders(const RecordedRequest& request) const {
    const std::string shopId = request.queryValue(QStringLiteral("shop_id")).toStdString();
    const QString date = request.queryValue(QStringLiteral("date"));
    Json list = Json::array();
    for (qsizetype i = 0; i < m_uploads.size(); ++i) {
        const Json& body = m_uploads[i];
        // Compared as JSON strings: a body whose "shop_id" is the number 7 does not match
        // shop_id=7, while "7" does. A body without one is null and never matches.
        if (body.value("shop_id", Json()) != Json(shopId)) continue;
        // An upload that came before the clock was set has an empty day, so a dated request leaves
        // it out.
        if (m_filingClock && m_filed[i].day != date) continue;
        Json entry = Json::object();
        entry["OrderId"] = m_filed[i].orderId;
        entry["pos_order_id"] = body.value("pos_order_id", Json());
        // The text as it came, never decoded and written again.
        entry["order_object"] = body.value("pos_order_object", Json());
        entry["pos_user_name"] = body.value("pos_user_name", Json());
        list.push_back(std::move(entry));
    }
    if (list.empty()) return pastOrdersAnswer(Json::array(), "No any records found!");
    return pastOrdersAnswer(list);
}

} // namespace kvtest
