/*
 * Keeps one WebSocket session with the real-time server going and carries events and
 * acknowledgements over it. The state tells callers how the client stands, while the phase tracks
 * how far the current socket's handshake has come: open packet, namespace answer, then events.
 * Frames pass through onTextMessage to onOpen or onEngineMessage. Transport failures, time-outs
 * and server refusals meet in loseConnection, which closes the socket, fails the waiting
 * acknowledgements and may arm the timer that leads back to startAttempt. Signals go out once the
 * state is settled, because a listener may release the client.
 */
#include "foundation/socket_io_client.h"

#include "foundation/precise_pause.h"
#include "foundation/settings.h"
#include "foundation/socket_io_packet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QWebSocket>

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

constexpr int DefaultPort = 3001;
// A released socket gets this long to finish its closing handshake before it is cut.
constexpr int CloseGraceMs = 3000;

QString settingName() {
    return QString::fromLatin1(Settings::RealtimeUrl);
}

} // namespace

SocketIoClient::SocketIoClient(QUrl address, SocketIoOptions options, QObject* parent)
    : QObject(parent), m_address(std::move(address)), m_options(options) {
    // All three timers are single-shot: an expiry ends or begins an attempt, and the next wait is
    // armed explicitly.
    makePrecise(m_pingTimer).setSingleShot(true);
    makePrecise(m_connectTimer).setSingleShot(true);
    makePrecise(m_reconnectTimer).setSingleShot(true);
    connect(&m_pingTimer, &QTimer::timeout, this,
            [this] { loseConnection(QStringLiteral("ping timeout"), true); });
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        qDebug().noquote() << QStringLiteral("Real-time server did not answer within %1 ms")
                                  .arg(m_options.timeoutMs);
        loseConnection(QStringLiteral("timeout"), true);
    });
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SocketIoClient::startAttempt);
}

SocketIoClient::~SocketIoClient() {
    // Passing false suppresses disconnected(), so listeners are not called with a client that is
    // being destroyed.
    releaseConnection(false);
}

Result<QUrl> SocketIoClient::addressFromSetting(const QString& setting) {
    QString text = setting.trimmed();
    if (text.isEmpty())
        return Error{
            QStringLiteral("The real-time server setting %1 is not set").arg(settingName())};
    // Without a scheme the encrypted one: plain ws has to be asked for.
    if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("wss://"));

    const QUrl url(text, QUrl::StrictMode);
    QString scheme = url.scheme().toLower();
    if (scheme == u"http") scheme = QStringLiteral("ws");
    if (scheme == u"https") scheme = QStringLiteral("wss");
    // The path is fixed further down, so a setting that brings its own path, query, fragment or
    // user info is refused rather than silently stripped.
    const bool bareRoot = url.path().isEmpty() || url.path() == u"/";
    if (!url.isValid() || (scheme != u"ws" && scheme != u"wss") || url.host().isEmpty() ||
        !bareRoot || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return Error{QStringLiteral("The real-time server setting %1 is not a ws(s)://host[:port] "
                                    "address")
                         .arg(settingName())};

    QUrl address;
    address.setScheme(scheme);
    address.setHost(url.host());
    // The default port applies to every scheme: an http setting without a port also ends up on
    // 3001, not on 80.
    address.setPort(url.port(DefaultPort));
    address.setPath(QStringLiteral("/socket.io/"));
    address.setQuery(QStringLiteral("EIO=4&transport=websocket"));
    return address;
}

Result<QUrl> SocketIoClient::realtimeAddress() {
    return addressFromSetting(Settings::value(Settings::RealtimeUrl));
}

// With the default options, attempt 3 gives 1000 * 4 = 4000 ms; a randomUnit of 0 moves that to
// 2000 and 0.5 leaves it. Attempt 4 would give 8000 and is capped at 5000 before the random shift.
int SocketIoClient::reconnectionDelay(const SocketIoOptions& options, int attempt,
                                      double randomUnit) {
    const double cap = std::max(0, options.reconnectionDelayMaxMs);
    // Past 2^30 the doubling is far beyond any cap; stopping there keeps the double finite.
    const int doublings = std::clamp(attempt - 1, 0, 30);
    double delay =
        std::min(cap, std::max(0, options.reconnectionDelayMs) * std::ldexp(1.0, doublings));
    const double factor = std::clamp(options.randomizationFactor, 0.0, 1.0);
    delay += delay * factor * (2.0 * std::clamp(randomUnit, 0.0, 1.0) - 1.0);
    // The shift can push a delay above the cap again, 5000 up to nearly 7500 with the defaults, so
    // the result is clamped a second time.
    return static_cast<int>(std::lround(std::clamp(delay, 0.0, cap)));
}

void SocketIoClient::connectToServer() {
    if (m_state == State::Released) {
        qDebug().noquote() << QStringLiteral("A released real-time connection is not reopened");
        return;
    }
    // Only an idle client starts. A call while connecting, connected or waiting for a retry
    // changes nothing, and in particular does not shorten the back-off delay.
    if (m_state != State::Idle) return;
    m_attempt = 0;
    startAttempt();
}

// Shared by the first connection and the reconnect timer. It leaves m_attempt alone, so the
// back-off keeps growing until the namespace answers.
void SocketIoClient::startAttempt() {
    closeSocket(false);
    m_state = State::Connecting;
    m_phase = Phase::AwaitOpen;
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(m_options.maxMessageBytes));
    m_socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(m_options.maxMessageBytes));
    // The handlers capture this copy and compare it with m_socket, so a signal from a socket that
    // has since been replaced cannot touch the current attempt.
    QWebSocket* socket = m_socket;
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& frame) {
        if (socket == m_socket) onTextMessage(frame);
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& frame) {
        ignore(QStringLiteral("binary frame"), frame.size());
    });
    // A refused or broken connection may report as a disconnection before (or without) an
    // error signal; whichever comes first ends the attempt, with the socket's error named.
    auto lost =
        [this, socket](const QString& reason) {
            // When a failure raises both signals, the first one clears m_socket through
            // closeSocket, and the second stops here instead of counting another failed attempt.
            if (socket != m_socket) return;
            if (socket->error() != QAbstractSocket::UnknownSocketError)
                qDebug().noquote()
                    << QStringLiteral("Real-time connection error: %1").arg(socket->errorString());
            loseConnection(reason, true);
        };
    connect(socket, &QWebSocket::disconnected, this,
            [lost] { lost(QStringLiteral("transport close")); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [lost] { lost(QStringLiteral("transport error")); });
    connect(
        socket, &QWebSocket::sslErrors, this, [](const QList<QSslError>& errors) {
            // Certificates are validated: the handshake fails on its own and is retried later.
            for (const auto& error : errors)
                qDebug().noquote()
                    << QStringLiteral("Real-time server certificate: %1").arg(error.errorString());
        });
    // Armed before open() and stopped only by the namespace answer, so one limit covers the TCP,
    // TLS, WebSocket and Socket.IO steps together. The lower bound of 1 keeps a zero or negative
    // option from reaching the timer.
    m_connectTimer.start(std::max(1, m_options.timeoutMs));
    socket->open(m_address);
}

void SocketIoClient::onTextMessage(const QString& frame) {
    const auto packet = SocketIoPacket::parseEngine(frame);
    if (!packet) return ignore(packet.errorMessage(), frame.size());
    switch (packet->type) {
    case EnginePacketType::Open:
        return onOpen(packet->data);
    case EnginePacketType::Close:
        return loseConnection(QStringLiteral("transport close"), true);
    case EnginePacketType::Ping:
        // The ping timer gets its interval from the open packet. Restarted before that on a new
        // client, it would still have interval 0 and report a ping timeout at once.
        if (m_phase == Phase::AwaitOpen)
            return ignore(QStringLiteral("ping before open"), frame.size());
        m_socket->sendTextMessage(SocketIoPacket::pongPacket(packet->data));
        // Restarting pushes the deadline out by the full interval, so the connection counts as
        // lost only when no ping comes for that whole time.
        m_pingTimer.start();
        return;
    case EnginePacketType::Message:
        if (m_phase == Phase::AwaitOpen)
            return ignore(QStringLiteral("message before open"), frame.size());
        return onEngineMessage(packet->data);
    case EnginePacketType::Pong:
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
        return;
    }
}

void SocketIoClient::onOpen(const QByteArray& data) {
    // A repeated open packet must not set an established session back to waiting for the
    // namespace.
    if (m_phase != Phase::AwaitOpen)
        return ignore(QStringLiteral("second open packet"), data.size());
    const auto open = SocketIoPacket::parseOpen(data);
    // A handshake we cannot read is left to the connection time-out, which retries.
    if (!open) return ignore(open.errorMessage(), data.size());
    m_phase = Phase::AwaitNamespace;
    // A handshake with 25000 and 20000 allows 45000 ms between pings. The parser caps each value
    // at one day, so the sum fits an int.
    m_pingTimer.setInterval(open->pingInterval + open->pingTimeout);
    m_pingTimer.start();
    // The server's open packet only sets up the transport; events flow once the namespace has
    // answered this request.
    m_socket->sendTextMessage(SocketIoPacket::connectPacket());
}

void SocketIoClient::onEngineMessage(const QByteArray& data) {
    const auto packet = SocketIoPacket::parseSocket(data);
    if (!packet) return ignore(packet.errorMessage(), data.size());
    if (packet->nsp != u"/")
        return ignore(QStringLiteral("packet of another namespace"), data.size());

    switch (packet->type) {
    case SocketPacketType::Connect: {
        if (m_phase != Phase::AwaitNamespace)
            return ignore(QStringLiteral("unexpected connect answer"), data.size());
        m_phase = Phase::Open;
        m_state = State::Connected;
        // The lookup cannot throw here, since parseSocket rejects a connect answer without a
        // textual "sid".
        m_sid = QString::fromStdString(packet->data->at("sid").get<std::string>());
        // The next loss starts again from the shortest delay, however many attempts this
        // connection took.
        m_attempt = 0;
        m_connectTimer.stop();
        // Emitted last, when state, session id and timers are in place, so a listener can send
        // events straight away.
        emit connected();
        return;
    }
    case SocketPacketType::ConnectError: {
        // The server's text is used only if the payload is an object with a string "message"; the
        // parser does not check this packet's payload, so each step is tested here.
        QString message = QStringLiteral("refused");
        if (packet->data && packet->data->is_object() && packet->data->contains("message") &&
            packet->data->at("message").is_string())
            message = QString::fromStdString(packet->data->at("message").get<std::string>());
        qDebug().noquote()
            << QStringLiteral("Real-time server refused the connection: %1").arg(message);
        // loseConnection may emit disconnected(), and a listener may delete this client there; the
        // guarded pointer then turns null and the second signal is skipped.
        QPointer<SocketIoClient> self(this);
        loseConnection(QStringLiteral("io server disconnect"), false);
        if (self) emit connectError(message);
        return;
    }
    case SocketPacketType::Disconnect:
        if (m_phase != Phase::Open)
            return ignore(QStringLiteral("unexpected disconnect"), data.size());
        qDebug().noquote() << QStringLiteral("Real-time server ended the connection");
        return loseConnection(QStringLiteral("io server disconnect"), false);
    case SocketPacketType::Event: {
        if (m_phase != Phase::Open)
            return ignore(QStringLiteral("event before connect"), data.size());
        const Json& items = *packet->data;
        // parseSocket guarantees a non-empty array that starts with a string, so front() and the
        // conversion need no check.
        const QString event = QString::fromStdString(items.front().get<std::string>());
        // Handed on by reference: a conditional with a temporary on one side would copy it.
        static const Json none;
        emit eventReceived(event, items.size() > 1 ? items.at(1) : none);
        return;
    }
    case SocketPacketType::Ack:
        // An acknowledgement that comes after its time-out finds no entry any more and is only
        // logged.
        if (m_pendingAcks.find(*packet->ackId) == m_pendingAcks.end())
            return ignore(QStringLiteral("ack nobody waits for"), data.size());
        return finishAck(*packet->ackId, *packet->data);
    case SocketPacketType::BinaryEvent:
    case SocketPacketType::BinaryAck:
        return ignore(QStringLiteral("binary packet"), data.size());
    }
}

void SocketIoClient::loseConnection(const QString& reason, bool retry) {
    // In these states there is no live transport to lose, so a late report neither emits a second
    // signal nor schedules a second retry.
    if (m_state == State::Released || m_state == State::Idle || m_state == State::Reconnecting)
        return;
    const bool wasConnected = m_state == State::Connected;
    closeSocket(false);
    failPendingAcks(QStringLiteral("The real-time connection was lost"));
    // Without a retry the client stays idle, so connectToServer() can start it again;
    // scheduleReconnect moves it on to Reconnecting.
    m_state = State::Idle;
    qDebug().noquote() << (wasConnected
                               ? QStringLiteral("Real-time connection lost (%1)")
                               : QStringLiteral("Real-time connection attempt failed (%1)"))
                              .arg(reason);
    // Scheduled before anyone hears of the loss, so a listener that releases stops it too.
    const bool retrying = retry && m_options.reconnection;
    if (retrying) scheduleReconnect();
    QPointer<SocketIoClient> self(this);
    if (wasConnected) emit disconnected(reason);
    // A listener of disconnected() may have deleted or released the client, so both are checked
    // before the retry is announced.
    if (self && retrying && m_state == State::Reconnecting)
        emit reconnectScheduled(m_attempt, m_reconnectTimer.interval());
}

void SocketIoClient::scheduleReconnect() {
    // Counted before the delay is worked out, because reconnectionDelay expects 1 for the first
    // retry.
    ++m_attempt;
    const int delay =
        reconnectionDelay(m_options, m_attempt, QRandomGenerator::global()->generateDouble());
    m_state = State::Reconnecting;
    qDebug().noquote()
        << QStringLiteral("Real-time reconnection attempt %1 in %2 ms").arg(m_attempt).arg(delay);
    m_reconnectTimer.start(delay);
}

// Drops the current socket and everything tied to it, and may be called when there is none. The
// reconnect timer is not touched, so releaseConnection has to stop it itself.
void SocketIoClient::closeSocket(bool graceful) {
    m_pingTimer.stop();
    m_connectTimer.stop();
    m_phase = Phase::None;
    m_sid.clear();
    if (!m_socket) return;
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    // Cutting the signals first keeps the abort or close below from coming back as a lost
    // connection.
    socket->disconnect(this);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // The socket outlives this client, so a release right before deletion still gets its
        // last packet and the closing handshake out; the application deletes it at the latest.
        socket->setParent(QCoreApplication::instance());
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the timer's context object, so if the handshake finishes first and the
        // socket is deleted, this callback never runs.
        QTimer::singleShot(CloseGraceMs, Qt::PreciseTimer, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->close();
        return;
    }
    socket->abort();
    socket->deleteLater();
}

// Logs the reason and the size only, so the contents of a packet stay out of the log.
void SocketIoClient::ignore(const QString& why, qsizetype bytes) const {
    qDebug().noquote()
        << QStringLiteral("Ignored a real-time packet: %1 (%2 characters)").arg(why).arg(bytes);
}

Status SocketIoClient::emitEvent(const QString& event, const nlohmann::ordered_json& argument) {
    if (!isConnected() || !m_socket)
        return Error{QStringLiteral("Not connected to the real-time server")};
    m_socket->sendTextMessage(SocketIoPacket::eventPacket(event, argument));
    return Status::success();
}

// The arguments are taken by value because the coroutine frame can outlive the caller's own
// objects.
QCoro::Task<Result<nlohmann::ordered_json>>
SocketIoClient::emitWithAck(QString event, nlohmann::ordered_json argument,
                            std::chrono::milliseconds timeout) {
    // Only the shared wait is touched after the suspension: the client may be gone by then.
    auto wait = startAck(event, argument, timeout);
    // If startAck has already stored an error, the awaiter is ready and the coroutine goes on
    // without suspending.
    AckAwaiter answered{wait.get()};
    co_await answered;
    co_return std::move(*wait->result);
}

std::shared_ptr<SocketIoClient::AckWait>
SocketIoClient::startAck(const QString& event, const nlohmann::ordered_json& argument,
                         std::chrono::milliseconds timeout) {
    auto wait = std::make_shared<AckWait>();
    if (!isConnected() || !m_socket) {
        wait->result.emplace(Error{QStringLiteral("Not connected to the real-time server")});
        return wait;
    }
    // The counter is not reset on reconnection, so an id is not reused and a late answer cannot be
    // matched to a newer request.
    const qint64 id = m_nextAckId++;
    auto timer = std::make_unique<QTimer>();
    makePrecise(*timer).setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [this, id] {
        finishAck(id, Error{QStringLiteral("The real-time server did not acknowledge in time")});
    });
    timer->start(timeout);
    // The wait is registered before the packet goes out, so an answer always has an entry to find.
    // The map owns the timer, and removing the entry cancels the time-out.
    m_pendingAcks.emplace(id, PendingAck{wait, std::move(timer)});
    m_socket->sendTextMessage(SocketIoPacket::eventPacket(event, argument, id));
    return wait;
}

// The server's answer and the time-out both end here. Whichever comes first removes the entry, so
// the other finds nothing and a wait is completed once.
void SocketIoClient::finishAck(qint64 id, Result<nlohmann::ordered_json> result) {
    auto it = m_pendingAcks.find(id);
    if (it == m_pendingAcks.end()) return;
    auto wait = std::move(it->second.wait);
    m_pendingAcks.erase(it);
    complete(wait, std::move(result));
}

// The map is emptied before any wait is completed, so the entries belong to this call alone. The
// explicit clear() is needed because a moved-from map has no specified content.
void SocketIoClient::failPendingAcks(const QString& message) {
    auto pending = std::move(m_pendingAcks);
    m_pendingAcks.clear();
    for (auto& [id, ack] : pending)
        complete(ack.wait, Error{message});
}

void SocketIoClient::complete(const std::shared_ptr<AckWait>& wait,
                              Result<nlohmann::ordered_json> result) {
    // The result is stored right away and only the resumption is deferred, so a coroutine that has
    // not suspended yet sees it in await_ready.
    wait->result.emplace(std::move(result));
    if (!wait->waiter) return;
    // Resumed from the event loop, never from inside a packet handler or a destructor, so the
    // awaiting code may release or delete the client freely.
    QTimer::singleShot(0, QCoreApplication::instance(), [wait] { wait->waiter.resume(); });
}

void SocketIoClient::release() {
    releaseConnection(true);
}

void SocketIoClient::releaseConnection(bool notify) {
    if (m_state == State::Released) return;
    const bool wasConnected = m_state == State::Connected;
    // Needed when the client is released during the back-off delay; otherwise the timer would open
    // a new connection afterwards.
    m_reconnectTimer.stop();
    // Only leaving the namespace tells the server the client has gone; an event named
    // "disconnect" is reserved and would never reach its handlers.
    if (wasConnected && m_socket) m_socket->sendTextMessage(SocketIoPacket::disconnectPacket());
    // Set before anything that can call back, so a release() from a listener returns at the first
    // check.
    m_state = State::Released;
    // A graceful close lets the disconnect packet queued above leave; a socket that is still
    // connecting is aborted instead.
    closeSocket(true);
    failPendingAcks(QStringLiteral("The real-time connection was released"));
    if (notify && wasConnected) emit disconnected(QStringLiteral("io client disconnect"));
}

} // namespace kv
