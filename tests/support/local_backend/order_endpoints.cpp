/*
 * Answers order uploads and past-order queries from memory, so that an order placed through the
 * local back end can be read back. The service registers both handlers when constructed; accepted
 * uploads are kept whole in arrival order, and the past-order handler filters that same list by
 * shop. The free functions build the replies, with "data" as JSON text inside the envelope.
 */
#include "support/local_backend/order_endpoints.h"

namespace kvtest {

using Json = nlohmann::ordered_json;

QString placeOrderPath() {
    return QStringLiteral("/api/KavrelloWD/PlaceOrderPos");
}
QString pastOrderPath() {
    return QStringLiteral("/api/KavrelloWD/GetPosPastOrder");
}

Answer placeOrderAccepted(const Json& orderId) {
    // Order id 7 becomes the text [{"OrderId":7}], an array even for a single order.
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
    return {{"id", 1},
            {"pos_order_id", posOrderId},
            {"order_object", orderMap.dump()},
            {"pos_user_name", posUserName},
            {"shop_id", orderMap.value("shop_id", Json())}};
}

OrderService::OrderService(LocalBackend& backend, int firstOrderId, QObject* parent)
    : QObject(parent), m_nextOrderId(firstOrderId) {
    // Both handlers capture this, so the service must live as long as the back end can call them.
    backend.setHandler(placeOrderPath(), [this](const RecordedRequest& r) { return place(r); });
    backend.setHandler(pastOrderPath(), [this](const RecordedRequest& r) { return pastOrders(r); });
}

Answer OrderService::place(const RecordedRequest& request) {
    // With exceptions off, malformed JSON yields a discarded value, which fails the is_object()
    // check and is refused.
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.contains("pos_order_object"))
        return placeOrderRefused("Invalid order");
    m_uploads.push_back(body);
    // Starting from 100, accepted uploads get 100, then 101; a refused one uses up no id.
    return placeOrderAccepted(m_nextOrderId++);
}

Answer OrderService::pastOrders(const RecordedRequest& request) const {
    const std::string shopId = request.queryValue(QStringLiteral("shop_id")).toStdString();
    Json list = Json::array();
    for (const auto& body : m_uploads) {
        // The query value is compared as a JSON string, so an upload with the number 5 doesn't
        // match shop_id=5, and one without shop_id matches no query.
        if (body.value("shop_id", Json()) != Json(shopId)) continue;
        Json entry = Json::object();
        entry["pos_order_id"] = body.value("pos_order_id", Json());
        entry["order_object"] = body.value("pos_order_object", Json());
        entry["pos_user_name"] = body.value("pos_user_name", Json());
        list.push_back(std::move(entry));
    }
    if (list.empty()) return pastOrdersAnswer(Json::array(), "No any records found!");
    return pastOrdersAnswer(list);
}

} // namespace kvtest
