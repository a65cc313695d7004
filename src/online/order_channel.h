// The real-time channel of the screens that show web orders: announces the shop, turns web-order
// events into fetches.
#pragma once

#include "foundation/result.h"
#include "foundation/socket_io_client.h"

#include <QObject>
#include <QString>

namespace kv {

// One channel per showing of the screen: connectSocket() when it opens, release() (or
// destruction) when it closes. The events' payloads are never read: the server only says that
// something happened, and the orders themselves come from the back end.
class OrderChannel : public QObject {
    Q_OBJECT
public:
    // The connection settings of both real-time screens: reconnection without a limit on
    // attempts, 1 s doubling to at most 5 s with a randomisation factor 0.5, 20 s time-out.
    static SocketIoOptions channelOptions();

    explicit OrderChannel(QObject* parent = nullptr);
    explicit OrderChannel(SocketIoOptions options, QObject* parent = nullptr);
    ~OrderChannel() override;

    // Connects to the real-time server of the installation settings; fails when that setting
    // is missing or unusable, and the screen then simply gets no real-time events.
    Status connectSocket(const QString& shopId);
    // The same against a given Engine.IO address (SocketIoClient::addressFromSetting).
    void connectSocket(const QString& shopId, const QUrl& address);
    // Leaves the namespace, closes the transport and drops every listener.
    void release();

    SocketIoClient* socket() const { return m_socket; }
    QString shopId() const { return m_shopId; }

signals:
    // "sendOrderId" or "sendOrderIdTemp" arrived: the screen fetches the new online orders
    // (its getSocketData).
    void fetchNewOnlineOrders();

private:
    void onEvent(const QString& event, const nlohmann::ordered_json& argument);

    SocketIoOptions m_options;
    SocketIoClient* m_socket = nullptr;
    QString m_shopId;
};

} // namespace kv
