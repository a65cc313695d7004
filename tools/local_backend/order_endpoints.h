// The first back end's order upload and past-order endpoints as the local back end serves them.
#pragma once

#include "local_backend/local_backend.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace kvtest {

QString placeOrderPath(); // "/api/KavrelloWD/PlaceOrderPos"
QString pastOrderPath();  // "/api/KavrelloWD/GetPosPastOrder"

// The upload answer that accepts an order: "data" is the JSON text of [{"OrderId": orderId}].
Answer placeOrderAccepted(const nlohmann::ordered_json& orderId);
// An upload answer with another message (status 200, data "[]").
Answer placeOrderRefused(const std::string& message = "error");
// The day's answer: "data" is the JSON text of the list of ServerPastOrder maps.
Answer pastOrdersAnswer(const nlohmann::ordered_json& orders,
                        const std::string& message = "Success");
// One entry of that list, the order map sent as the JSON text it was uploaded as.
nlohmann::ordered_json serverPastOrder(const nlohmann::ordered_json& posOrderId,
                                       const nlohmann::ordered_json& orderMap,
                                       const std::string& posUserName);

// A small order service: it accepts every upload, numbering the orders from firstOrderId, and
// serves them back on the past-order endpoint for their shop ("No any records found!" when the
// shop has none): "order_object" exactly the text sent as "pos_order_object", and "OrderId"
// the number it gave the order.
class OrderService : public QObject {
    Q_OBJECT
public:
    explicit OrderService(LocalBackend& backend, int firstOrderId = 1000,
                          QObject* parent = nullptr);

    // The bodies received, in order.
    const QList<nlohmann::ordered_json>& uploads() const { return m_uploads; }
    // With a filing clock, each upload is filed under that clock's day when it arrives and a
    // day's answer holds only the uploads of the asked "date", as a real back end files them.
    // Without one (the default) every day's answer holds them all.
    void setFilingClock(std::function<QDateTime()> clock) { m_filingClock = std::move(clock); }

private:
    Answer place(const RecordedRequest& request);
    Answer pastOrders(const RecordedRequest& request) const;

    int m_nextOrderId;
    QList<nlohmann::ordered_json> m_uploads;
    struct Filed {
        int orderId;
        QString day; // "yyyy-MM-dd"; empty without a filing clock
    };
    QList<Filed> m_filed; // one per upload
    std::function<QDateTime()> m_filingClock;
};

} // namespace kvtest
