/*
 * Translates between WebSocket text frames and typed packets, without keeping any state. Incoming
 * text is peeled in two layers: parseEngine takes off the transport digit, and the remaining bytes
 * go to parseOpen for the handshake or to parseSocket for a message. Bad input comes back as an
 * error result, and the payload checks made here let the client read fields without testing them
 * again. The builders produce the opposite direction, with both digits already in front.
 */
#include "foundation/socket_io_packet.h"

#include "foundation/json_decode.h"

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Ack ids are small counters; more digits than this can only be a broken or hostile peer.
constexpr int MaxAckIdDigits = 15;
// Beyond a day between pings no server is alive in any useful sense.
constexpr qint64 MaxPingMs = 24LL * 60 * 60 * 1000;

// Bounded before the value is built: the client hands an event's argument on and may print it,
// and copying or printing recurses once a level.
Result<Json> parseJson(const QByteArray& text) {
    return decodeJson(text);
}

std::string dump(const Json& value) {
    // Caller-built texts may hold invalid UTF-8; replacing beats throwing across the event loop.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts JSON integers only, so 25000.0 or "25000" counts as missing. An unsigned value too large
// for qint64 turns negative in the conversion and fails the range check.
std::optional<int> pingField(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    const auto ms = it->get<qint64>();
    if (ms <= 0 || ms > MaxPingMs) return std::nullopt;
    return static_cast<int>(ms);
}

Error malformed(const char* what) {
    return Error{QString::fromLatin1(what)};
}

} // namespace

Result<EnginePacket> SocketIoPacket::parseEngine(const QString& frame) {
    if (frame.isEmpty()) return malformed("empty frame");
    const char16_t digit = frame.front().unicode();
    // This check keeps the cast below within 0 to 6.
    if (digit < u'0' || digit > u'6') return malformed("unknown Engine.IO packet type");
    EnginePacket packet;
    packet.type = static_cast<EnginePacketType>(digit - u'0');
    // For the frame 42["sold",5] the type is 4 and the data 2["sold",5], which parseSocket then
    // reads with its own digit.
    packet.data = frame.mid(1).toUtf8();
    return packet;
}

Result<EngineOpen> SocketIoPacket::parseOpen(const QByteArray& data) {
    const auto json = parseJson(data);
    if (!json) return Error{QStringLiteral("open packet: %1").arg(json.errorMessage())};
    if (!json->is_object()) return malformed("open packet is not a JSON object");
    auto sid = json->find("sid");
    if (sid == json->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty())
        return malformed("open packet without a session id");
    const auto interval = pingField(*json, "pingInterval");
    const auto timeout = pingField(*json, "pingTimeout");
    // Both times must be usable, because the client adds them up to get its ping deadline.
    if (!interval || !timeout) return malformed("open packet without usable ping times");
    return EngineOpen{QString::fromStdString(sid->get<std::string>()), *interval, *timeout};
}

Result<SocketPacket> SocketIoPacket::parseSocket(const QByteArray& data) {
    if (data.isEmpty()) return malformed("empty Socket.IO packet");
    const char digit = data.front();
    if (digit < '0' || digit > '6') return malformed("unknown Socket.IO packet type");
    SocketPacket packet;
    packet.type = static_cast<SocketPacketType>(digit - '0');
    if (packet.type == SocketPacketType::BinaryEvent || packet.type == SocketPacketType::BinaryAck)
        return malformed("binary packets are not supported");

    // For 2/shop,17["sold",5] the namespace is read up to the comma, then 17 becomes the ack id
    // and the rest is parsed as JSON. Each part is optional, and "at" moves on only past what was
    // found.
    qsizetype at = 1;
    if (at < data.size() && data.at(at) == '/') {
        const qsizetype comma = data.indexOf(',', at);
        // A packet may end with its namespace, as in 1/shop; without a comma the rest of the data
        // is the name.
        const qsizetype end = comma < 0 ? data.size() : comma;
        packet.nsp = QString::fromUtf8(data.mid(at, end - at));
        at = comma < 0 ? data.size() : comma + 1;
    }

    qsizetype digitsEnd = at;
    while (digitsEnd < data.size() && data.at(digitsEnd) >= '0' && data.at(digitsEnd) <= '9')
        ++digitsEnd;
    if (digitsEnd > at) {
        // Fifteen digits always fit into a qint64, so the conversion below cannot overflow.
        if (digitsEnd - at > MaxAckIdDigits) return malformed("ack id too long");
        packet.ackId = data.mid(at, digitsEnd - at).toLongLong();
        at = digitsEnd;
    }

    // With nothing left, data stays unset, which is distinct from a JSON null sent by the peer.
    if (at < data.size()) {
        auto decoded = parseJson(data.mid(at));
        if (!decoded) return Error{QStringLiteral("packet data: %1").arg(decoded.errorMessage())};
        packet.data = std::move(*decoded);
    }

    // The client dereferences the data of events, and the data and id of acks, without a check, so
    // loosening a case here means adding one there.
    switch (packet.type) {
    case SocketPacketType::Connect:
        // Only the server's answer reaches a client, and it always names the session.
        if (!packet.data || !packet.data->is_object() || !packet.data->contains("sid") ||
            !packet.data->at("sid").is_string())
            return malformed("connect answer without a session id");
        break;
    case SocketPacketType::Disconnect:
        break;
    case SocketPacketType::Event:
        if (!packet.data || !packet.data->is_array() || packet.data->empty() ||
            !packet.data->front().is_string())
            return malformed("event without a name");
        break;
    case SocketPacketType::Ack:
        if (!packet.ackId) return malformed("ack without an id");
        if (!packet.data || !packet.data->is_array()) return malformed("ack data is not an array");
        break;
    case SocketPacketType::ConnectError:
    case SocketPacketType::BinaryEvent:
    case SocketPacketType::BinaryAck:
        break;
    }
    return packet;
}

QString SocketIoPacket::connectPacket() {
    // The first digit is the Engine.IO message type, the second the Socket.IO connect type; no
    // namespace is written, which means the root one.
    return QStringLiteral("40");
}

QString SocketIoPacket::disconnectPacket() {
    return QStringLiteral("41");
}

QString SocketIoPacket::pongPacket(const QByteArray& pingData) {
    // The ping's payload is sent back unchanged, and is empty for an ordinary ping.
    return QStringLiteral("3") + QString::fromUtf8(pingData);
}

// Event "sold" with argument 5 and ack id 17 gives 4217["sold",5]; without an id it is
// 42["sold",5]. A null argument is still sent, as a second element.
QString SocketIoPacket::eventPacket(const QString& event, const nlohmann::ordered_json& argument,
                                    std::optional<qint64> ackId) {
    const Json data = Json::array({event.toStdString(), argument});
    QString packet = QStringLiteral("42");
    if (ackId) packet += QString::number(*ackId);
    return packet + QString::fromStdString(dump(data));
}

} // namespace kv
