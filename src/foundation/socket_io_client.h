// A Socket.IO client (Engine.IO 4) over one WebSocket with reconnection, for the real-time server.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <coroutine>
#include <map>
#include <memory>
#include <optional>

class QWebSocket;

namespace kv {

struct SocketIoOptions {
    bool reconnection = true;
    int reconnectionDelayMs = 1000;    // before the first retry; doubled for each further one
    int reconnectionDelayMaxMs = 5000; // the cap of the doubling
    double randomizationFactor = 0.5;  // each delay is moved by up to this share, either way
    int timeoutMs = 20000;             // from opening the WebSocket to the namespace's answer
    qint64 maxMessageBytes = 1000000;  // larger frames close the connection (socket.io's own limit)
};

// WebSocket transport only (no long-polling, no upgrade), namespace "/", no authentication.
// Nothing is sent before connectToServer(); after every successful connection, the automatic
// reconnections included, connected() is emitted, so listeners announce themselves there.
//
// A lost transport, a missing ping (pingInterval + pingTimeout of the handshake) or a handshake
// that does not finish within timeoutMs is followed by a new attempt after the back-off delay,
// without a limit on attempts. A refusal by the server itself (namespace disconnect, connect
// error) ends the connection without retrying, as socket.io's own clients do: retrying would
// only be refused again.
//
// Incoming frames are parsed strictly; what is malformed is dropped with a diagnostic line and
// the connection carries on.
class SocketIoClient : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,         // not started, or ended by the server
        Connecting,   // WebSocket and handshake under way
        Connected,    // the namespace has answered
        Reconnecting, // waiting out the back-off delay
        Released,     // release() was called; the client never connects again
    };

    explicit SocketIoClient(QUrl address, SocketIoOptions options = {}, QObject* parent = nullptr);
    // Releases the connection (without emitting anything).
    ~SocketIoClient() override;

    // The Engine.IO address for a server setting "scheme://host[:port]": ws or wss (http and
    // https stand for them), wss when the scheme is missing, port 3001 when the port is.
    static Result<QUrl> addressFromSetting(const QString& setting);
    // The same for the installation setting Settings::RealtimeUrl.
    static Result<QUrl> realtimeAddress();
    // Delay before retry number `attempt` (1 for the first); randomUnit in [0, 1) picks the
    // point inside the randomisation band (0.5 is the middle).
    static int reconnectionDelay(const SocketIoOptions& options, int attempt, double randomUnit);

    void connectToServer();
    // Sends the namespace disconnect when connected, closes the transport, stops reconnecting
    // and answers every pending acknowledgement with an error. Final: nothing is emitted after.
    void release();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    // The namespace session id the server gave (socket.id on the server), empty while not
    // connected.
    QString sid() const { return m_sid; }
    QUrl address() const { return m_address; }

    // Sends an event with one argument, without asking for an acknowledgement. Events are not
    // queued while disconnected: the caller learns at once that nothing was sent.
    Status emitEvent(const QString& event, const nlohmann::ordered_json& argument);
    // Sends an event and waits for the server's acknowledgement: the array of its arguments, or
    // an error when it does not come within `timeout`, the connection goes, or the client is
    // released.
    QCoro::Task<Result<nlohmann::ordered_json>>
    emitWithAck(QString event, nlohmann::ordered_json argument, std::chrono::milliseconds timeout);

signals:
    void connected();
    // After connected(): reason "transport close", "ping timeout", "io server disconnect",
    // "transport error" or "io client disconnect" (release()).
    void disconnected(const QString& reason);
    // A handshake that failed; a retry follows unless the server refused the namespace.
    void connectError(const QString& message);
    // An event from the server with its first argument (null when it has none).
    void eventReceived(const QString& event, const nlohmann::ordered_json& argument);
    void reconnectScheduled(int attempt, int delayMs);

private:
    enum class Phase { None, AwaitOpen, AwaitNamespace, Open };

    struct AckWait {
        std::optional<Result<nlohmann::ordered_json>> result;
        std::coroutine_handle<> waiter;
    };
    // Holds a plain pointer: the coroutine keeps the wait alive, and a trivially destructible
    // awaiter sidesteps GCC 12's mishandling of awaiter temporaries that own resources.
    struct AckAwaiter {
        AckWait* wait;
        bool await_ready() const noexcept { return wait->result.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
        void await_resume() const noexcept {}
    };
    struct PendingAck {
        std::shared_ptr<AckWait> wait;
        std::unique_ptr<QTimer> timer;
    };

    void startAttempt();
    void onTextMessage(const QString& frame);
    void onEngineMessage(const QByteArray& data);
    void onOpen(const QByteArray& data);
    // Ends the current transport; retries unless `retry` is false or reconnection is off.
    void loseConnection(const QString& reason, bool retry);
    void scheduleReconnect();
    void closeSocket(bool graceful);
    void ignore(const QString& why, qsizetype bytes) const;
    std::shared_ptr<AckWait> startAck(const QString& event, const nlohmann::ordered_json& argument,
                                      std::chrono::milliseconds timeout);
    void finishAck(qint64 id, Result<nlohmann::ordered_json> result);
    void failPendingAcks(const QString& message);
    static void complete(const std::shared_ptr<AckWait>& wait,
                         Result<nlohmann::ordered_json> result);
    void releaseConnection(bool notify);

    QUrl m_address;
    SocketIoOptions m_options;
    State m_state = State::Idle;
    Phase m_phase = Phase::None;
    QWebSocket* m_socket = nullptr;
    QString m_sid;
    int m_attempt = 0;
    QTimer m_pingTimer;
    QTimer m_connectTimer;
    QTimer m_reconnectTimer;
    qint64 m_nextAckId = 0;
    std::map<qint64, PendingAck> m_pendingAcks;
};

} // namespace kv
