// The wire form of Engine.IO 4 and Socket.IO 5 text packets: strict parsing and encoding.
#pragma once

#include "foundation/result.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

// One WebSocket text frame is one Engine.IO packet: a type digit and its data.
enum class EnginePacketType { Open, Close, Ping, Pong, Message, Upgrade, Noop };

struct EnginePacket {
    EnginePacketType type = EnginePacketType::Noop;
    QByteArray data; // UTF-8, everything after the type digit
};

// The handshake the server sends first.
struct EngineOpen {
    QString sid;
    int pingInterval = 0; // ms
    int pingTimeout = 0;  // ms
};

enum class SocketPacketType {
    Connect,
    Disconnect,
    Event,
    Ack,
    ConnectError,
    BinaryEvent,
    BinaryAck
};

// A Socket.IO packet carried in an Engine.IO message.
struct SocketPacket {
    SocketPacketType type = SocketPacketType::Event;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> ackId;
    std::optional<nlohmann::ordered_json> data;
};

// Parsing never throws and never trusts the peer: anything that does not have exactly the
// documented shape comes back as an Error naming what is wrong (the frame itself is never
// quoted, it may carry customer data).
class SocketIoPacket {
public:
    static Result<EnginePacket> parseEngine(const QString& frame);
    static Result<EngineOpen> parseOpen(const QByteArray& data);
    // Checks the data's shape for the packet type too: an event is a non-empty array led by
    // its name, an ack an array, a connect answer an object with a text "sid".
    static Result<SocketPacket> parseSocket(const QByteArray& data);

    // Engine.IO message packets of the namespace "/".
    static QString connectPacket();    // "40"
    static QString disconnectPacket(); // "41"
    static QString pongPacket(const QByteArray& pingData);
    // 42["event",argument] or, with an ack id, 42<id>["event",argument].
    static QString eventPacket(const QString& event, const nlohmann::ordered_json& argument,
                               std::optional<qint64> ackId = std::nullopt);
};

} // namespace kv
