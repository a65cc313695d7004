#include "foundation/box_frame_codec.h"

#include "foundation/box_value_codec.h"

#include <QtEndian>

namespace kv {

Status BoxFrameCodec::checkKey(const BoxKey& key) {
    if (key.isText() && key.toText().toUtf8().size() > kMaxTextKeyBytes)
        return Error{
            QStringLiteral("a text key is longer than %1 bytes of UTF-8").arg(kMaxTextKeyBytes)};
    return {};
}

Status BoxFrameCodec::encode(std::string& out, const BoxKey& key, const BoxValue* value,
                             const BoxAdapterRegistry* registry) {
    const std::size_t start = out.size();
    BoxBinaryWriter writer(out, registry);
    writer.writeU32(0); // the length, known once the frame is complete
    if (key.isInteger()) {
        writer.writeU8(0);
        writer.writeU32(key.toInteger());
    } else {
        const QByteArray utf8 = key.toText().toUtf8();
        if (utf8.size() > kMaxTextKeyBytes) {
            out.resize(start);
            return Error{QStringLiteral("a text key is longer than %1 bytes of UTF-8")
                             .arg(kMaxTextKeyBytes)};
        }
        writer.writeU8(1);
        writer.writeU8(static_cast<std::uint8_t>(utf8.size()));
        writer.writeRaw(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    if (value) {
        if (auto s = writer.writeValue(*value); !s) {
            out.resize(start);
            return Error{QStringLiteral("the value for key \"%1\" cannot be stored: %2")
                             .arg(key.toString(), s.errorMessage())};
        }
    }
    const std::size_t length = out.size() - start + 4;
    if (length > 0xFFFFFFFFu) {
        out.resize(start);
        return Error{
            QStringLiteral("the value for key \"%1\" is too large to store").arg(key.toString())};
    }
    qToLittleEndian(static_cast<std::uint32_t>(length), out.data() + start);
    writer.writeU32(boxCrc32(out.data() + start, length - 4));
    return {};
}

Result<std::int64_t> BoxFrameCodec::load(const char* data, std::int64_t size,
                                         const BoxAdapterRegistry* registry,
                                         const std::function<void(LoadedFrame&&)>& sink,
                                         LoadMode mode) {
    std::int64_t p = 0;
    while (p < size) {
        const std::int64_t left = size - p;
        if (left < 4) break;
        const std::uint32_t length = qFromLittleEndian<std::uint32_t>(data + p);
        if (length < 8 || length > left) break;
        const char* frame = data + p;
        const std::uint32_t stored = qFromLittleEndian<std::uint32_t>(frame + length - 4);
        if (boxCrc32(frame, length - 4) != stored) break;

        auto undecodable = [&](const QString& why) {
            return Error{
                QStringLiteral("the frame at offset %1 cannot be decoded: %2").arg(p).arg(why)};
        };
        BoxBinaryReader reader(frame + 4, frame + length - 4, registry);
        reader.setValidateOnly(mode == LoadMode::Validate);
        LoadedFrame loaded;
        std::uint8_t kind;
        if (!reader.readU8(kind)) return undecodable(reader.errorMessage());
        if (kind == 0) {
            std::uint32_t key;
            if (!reader.readU32(key)) return undecodable(reader.errorMessage());
            loaded.key = BoxKey(key);
        } else if (kind == 1) {
            std::uint8_t count;
            if (!reader.readU8(count)) return undecodable(reader.errorMessage());
            if (count > reader.remaining())
                return undecodable(QStringLiteral("the key is longer than its frame"));
            const char* keyBytes = frame + 4 + reader.position();
            if (!isValidUtf8(keyBytes, count))
                return undecodable(QStringLiteral("the key is not valid UTF-8"));
            loaded.key = BoxKey(QString::fromUtf8(keyBytes, count));
            reader.skipBytes(count);
        } else {
            return undecodable(QStringLiteral("undefined key kind %1").arg(kind));
        }
        if (reader.remaining() == 0) {
            loaded.deletion = true;
        } else {
            const std::size_t valueStart = reader.position();
            if (!reader.readValue(loaded.value)) return undecodable(reader.errorMessage());
            if (mode == LoadMode::Validate) {
                loaded.raw = frame + 4 + valueStart;
                loaded.rawSize = static_cast<std::uint32_t>(reader.position() - valueStart);
            }
        }
        loaded.offset = p;
        loaded.length = length;
        sink(std::move(loaded));
        p += length;
    }
    return p;
}

Result<BoxValue> BoxFrameCodec::decodeValue(const char* raw, std::uint32_t size,
                                            const BoxAdapterRegistry* registry) {
    BoxBinaryReader reader(raw, raw + size, registry);
    reader.setTrusted(true);
    BoxValue value;
    if (!reader.readValue(value)) return Error{reader.errorMessage()};
    return value;
}

} // namespace kv
