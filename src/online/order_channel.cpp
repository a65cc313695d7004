#include "online/order_channel.h"

#include "foundation/diagnostic_text.h"

#include <QDebug>

namespace kv {

SocketIoOptions OrderChannel::channelOptions() {
    SocketIoOptions options;
    options.reconnection = true;
    options.reconnectionDelayMs = 1000;
    options.reconnectionDelayMaxMs = 5000;
    options.randomizationFactor = 0.5;
    options.timeoutMs = 20000;
    return options;
}

OrderChannel::OrderChannel(QObject* parent) : OrderChannel(channelOptions(), parent) {}

OrderChannel::OrderChannel(SocketIoOptions options, QObject* parent)
    : QObject(parent), m_options(options) {}

OrderChannel::~OrderChannel() {
    release();
}

Status OrderChannel::connectSocket(const QString& shopId) {
    const auto address = SocketIoClient::realtimeAddress();
    if (!address) {
        qDebug().noquote() << address.errorMessage();
        return address.error();
    }
    connectSocket(shopId, *address);
    return Status::success();
}

void OrderChannel::connectSocket(const QString& shopId, const QUrl& address) {
    // A screen shown again gets a connection of its own, never the old one.
    release();
    m_shopId = shopId;
    m_socket = new SocketIoClient(address, m_options, this);
    // Every listener is in place before the first connection can complete.
    connect(m_socket, &SocketIoClient::connected, this, [this] {
        const Status sent = m_socket->emitEvent(QStringLiteral("shopId"), m_shopId.toStdString());
        if (!sent) qDebug().noquote() << sent.errorMessage();
        qDebug() << "user online";
    });
    connect(m_socket, &SocketIoClient::eventReceived, this, &OrderChannel::onEvent);
    m_socket->connectToServer();
    qDebug() << "socket status:" << m_socket->isConnected();
}

void OrderChannel::onEvent(const QString& event, const nlohmann::ordered_json& argument) {
    if (event != u"sendOrderId" && event != u"sendOrderIdTemp") return;
    qDebug().noquote()
        << QStringLiteral("get Order Id Event Triggered: %1").arg(jsonSummary(argument));
    emit fetchNewOnlineOrders();
}

void OrderChannel::release() {
    if (!m_socket) return;
    SocketIoClient* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->release();
    // Deleted from the event loop: release() may be called from one of its own signals.
    socket->deleteLater();
}

} // namespace kv
