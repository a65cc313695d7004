// The Engine.IO and Socket.IO packet decoder over arbitrary WebSocket text frames.
#include "foundation/socket_io_packet.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace kv;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The bytes straight, as a packet's data, and as the frame the socket hands over.
    (void)SocketIoPacket::parseOpen(bytes);
    (void)SocketIoPacket::parseSocket(bytes);
    const auto engine = SocketIoPacket::parseEngine(QString::fromUtf8(bytes));
    if (!engine) return 0;
    if (engine->type == EnginePacketType::Open) {
        if (const auto open = SocketIoPacket::parseOpen(engine->data)) {
            KV_FUZZ_CHECK(!open->sid.isEmpty());
            KV_FUZZ_CHECK(open->pingInterval > 0 && open->pingTimeout > 0);
        }
    }
    if (engine->type != EnginePacketType::Message) return 0;
    const auto packet = SocketIoPacket::parseSocket(engine->data);
    if (!packet || packet->type != SocketPacketType::Event || packet->nsp != QStringLiteral("/"))
        return 0;

    // An event we accept, sent again in our own form, reads back as the same event.
    KV_FUZZ_CHECK(packet->data && packet->data->is_array() && !packet->data->empty());
    const auto& list = *packet->data;
    const QString name = QString::fromStdString(list.front().get<std::string>());
    const auto argument = list.size() > 1 ? list[1] : nlohmann::ordered_json();
    if (list.size() > 2 || argument.is_discarded()) return 0;
    const auto resent =
        SocketIoPacket::parseEngine(SocketIoPacket::eventPacket(name, argument, packet->ackId));
    KV_FUZZ_CHECK(resent && resent->type == EnginePacketType::Message);
    const auto back = SocketIoPacket::parseSocket(resent->data);
    KV_FUZZ_CHECK(back && back->type == SocketPacketType::Event && back->ackId == packet->ackId);
    KV_FUZZ_CHECK(back->data->front() == list.front());
    return 0;
}
