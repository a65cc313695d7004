/*
 * Appends box values and JSON to a caller's byte string in one type-coded format, and holds the
 * UTF-8 check that reading uses too. A full value begins with a one-byte code; counts and byte
 * lengths follow as 32-bit little-endian integers, numbers as 64-bit doubles. writeValue and
 * writeJson call themselves for nested containers, while writeRecord hands over to the record's
 * adapter, which writes through the same writer, so one depth counter spans the whole tree. An
 * error stops the walk but leaves the bytes already appended, so the buffer is usable only after
 * success.
 */
#include "foundation/box_value_codec.h"

#include "foundation/box_value_codes.h"

#include "foundation/box_adapter.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

using nlohmann::ordered_json;

using namespace boxcodec;

// Accepts an empty text and zero bytes. While eight bytes remain it tests their high bits in one
// step, then falls back to one character at a time and returns to the fast path after it.
bool isValidUtf8(const char* data, std::size_t size) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(data);
    const auto* e = s + size;
    while (s < e) {
        // The copy into a word avoids an unaligned read. The mask keeps the top bit of each byte,
        // so a zero result means eight ASCII characters.
        if (e - s >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                s += 8;
                continue;
            }
        }
        const std::uint8_t c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        auto cont = [&](int i) { return (s[i] & 0xC0) == 0x80; };
        // C0 and C1 could only encode values below 0x80, so the first valid lead byte of a longer
        // form is C2.
        if (c < 0xC2) return false; // stray continuation byte or overlong two-byte form
        if (c < 0xE0) {
            if (e - s < 2 || !cont(1)) return false;
            s += 2;
        } else if (c < 0xF0) {
            // The length test comes first so that cont never reads past the end. E2 82 AC passes
            // and advances by three; ED A0 80 would be U+D800 and is refused below.
            if (e - s < 3 || !cont(1) || !cont(2)) return false;
            if (c == 0xE0 && s[1] < 0xA0) return false;  // overlong
            if (c == 0xED && s[1] >= 0xA0) return false; // surrogate
            s += 3;
        } else if (c < 0xF5) {
            if (e - s < 4 || !cont(1) || !cont(2) || !cont(3)) return false;
            if (c == 0xF0 && s[1] < 0x90) return false;  // overlong
            if (c == 0xF4 && s[1] >= 0x90) return false; // beyond U+10FFFF
            s += 4;
        } else {
            return false;
        }
    }
    return true;
}

// ---- writing ----

void BoxBinaryWriter::writeU32(std::uint32_t v) {
    // Low byte first whatever the machine's own order: 258 is stored as 02 01 00 00.
    char bytes[4];
    qToLittleEndian(v, bytes);
    m_out.append(bytes, 4);
}

void BoxBinaryWriter::writeF64(double v) {
    char bytes[8];
    qToLittleEndian(v, bytes);
    m_out.append(bytes, 8);
}

Status BoxBinaryWriter::enter() {
    if (++m_depth > kBoxMaxNesting) return Error{tooDeep()};
    return {};
}

Status BoxBinaryWriter::writeUtf8(const char* data, std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        return Error{QStringLiteral("a text of %1 bytes is too long to store").arg(size)};
    // The reader refuses malformed UTF-8 unless told to trust the bytes, so it is caught here
    // before the length is written.
    if (!isValidUtf8(data, size)) return Error{QStringLiteral("a text is not valid UTF-8")};
    writeU32(static_cast<std::uint32_t>(size));
    writeRaw(data, size);
    return {};
}

Status BoxBinaryWriter::writeText(const QString& text) {
    writeU8(kText);
    const QByteArray utf8 = text.toUtf8();
    writeU32(static_cast<std::uint32_t>(utf8.size()));
    writeRaw(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return {};
}

void BoxBinaryWriter::writeByteString(const QByteArray& bytes) {
    writeU8(kBytes);
    writeU32(static_cast<std::uint32_t>(bytes.size()));
    writeRaw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Status BoxBinaryWriter::writeRecord(const BoxRecord& record) {
    // The type code is 32 plus the id, so id 3 becomes 35 and the highest id, 223, just fits the
    // byte as 255. The adapter is looked up before anything is appended, so an unknown type adds
    // no bytes; without a registry no record can be stored.
    const int id = record.typeId();
    const BoxAdapter* adapter = m_registry ? m_registry->find(id) : nullptr;
    if (!adapter)
        return Error{QStringLiteral("a record of type %1 cannot be stored: no adapter is "
                                    "registered for it")
                         .arg(id)};
    if (auto s = enter(); !s) return s;
    DepthGuard guard{m_depth};
    writeU8(static_cast<std::uint8_t>(kFirstRecord + id));
    return adapter->write(*this, record);
}

Status BoxBinaryWriter::writeValue(const BoxValue& value) {
    using K = BoxValue::Kind;
    switch (value.kind()) {
    case K::Null:
        writeNull();
        return {};
    case K::Integer:
        writeU8(kInteger);
        // Integers travel as doubles, which hold whole numbers exactly up to 2^53 in magnitude;
        // the separate code is what keeps 120 apart from 120.0 when read back.
        writeF64(static_cast<double>(value.toInteger()));
        return {};
    case K::Double:
        writeU8(kDouble);
        writeF64(value.toDouble());
        return {};
    case K::Flag:
        writeFlag(value.toFlag());
        return {};
    case K::Text:
        return writeText(value.toText());
    case K::Bytes:
        writeByteString(value.toBytes());
        return {};
    case K::IntegerList: {
        const auto& list = *value.integerListValue();
        // Elements of a typed list carry no code of their own: three integers take 1 + 4 + 24 = 29
        // bytes, against 32 as a generic list. An empty typed list still keeps its kind through
        // the code.
        writeU8(kIntegerList);
        writeU32(static_cast<std::uint32_t>(list.size()));
        for (auto v : list)
            writeF64(static_cast<double>(v));
        return {};
    }
    case K::DoubleList: {
        const auto& list = *value.doubleListValue();
        writeU8(kDoubleList);
        writeU32(static_cast<std::uint32_t>(list.size()));
        for (auto v : list)
            writeF64(v);
        return {};
    }
    case K::FlagList: {
        const auto& list = *value.flagListValue();
        writeU8(kFlagList);
        writeU32(static_cast<std::uint32_t>(list.size()));
        for (bool v : list)
            writeU8(v ? 1 : 0);
        return {};
    }
    case K::TextList: {
        const auto& list = *value.textListValue();
        writeU8(kTextList);
        writeU32(static_cast<std::uint32_t>(list.size()));
        for (const auto& text : list) {
            const QByteArray utf8 = text.toUtf8();
            writeU32(static_cast<std::uint32_t>(utf8.size()));
            writeRaw(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
        return {};
    }
    case K::List: {
        if (auto s = enter(); !s) return s;
        // The guard is created only after enter succeeds and gives the level back on the early
        // returns inside the loop as well.
        DepthGuard guard{m_depth};
        const auto& list = *value.listValue();
        writeU8(kList);
        writeU32(static_cast<std::uint32_t>(list.size()));
        for (const auto& element : list)
            if (auto s = writeValue(element); !s) return s;
        return {};
    }
    case K::Map: {
        if (auto s = enter(); !s) return s;
        DepthGuard guard{m_depth};
        const auto& map = *value.mapValue();
        writeU8(kMap);
        writeU32(static_cast<std::uint32_t>(map.size()));
        for (const auto& [k, v] : map) {
            if (auto s = writeValue(k); !s) return s;
            if (auto s = writeValue(v); !s) return s;
        }
        return {};
    }
    case K::Record:
        // The dereference holds because BoxValue turns a null record pointer into the Null kind
        // when it is built.
        return writeRecord(*value.record());
    }
    return Error{QStringLiteral("a value of an unknown kind cannot be stored")};
}

Status BoxBinaryWriter::writeJson(const ordered_json& json) {
    using T = ordered_json::value_t;
    switch (json.type()) {
    case T::null:
    case T::discarded:
        writeNull();
        return {};
    case T::boolean:
        writeFlag(json.get<bool>());
        return {};
    case T::number_integer:
        writeU8(kInteger);
        writeF64(static_cast<double>(json.get<std::int64_t>()));
        return {};
    case T::number_unsigned:
        writeU8(kInteger);
        writeF64(static_cast<double>(json.get<std::uint64_t>()));
        return {};
    case T::number_float:
        writeU8(kDouble);
        writeF64(json.get<double>());
        return {};
    case T::string: {
        const auto& s = json.get_ref<const std::string&>();
        writeU8(kText);
        return writeUtf8(s.data(), s.size());
    }
    case T::binary: {
        const auto& b = json.get_binary();
        writeU8(kBytes);
        writeU32(static_cast<std::uint32_t>(b.size()));
        writeRaw(reinterpret_cast<const char*>(b.data()), b.size());
        return {};
    }
    case T::array: {
        if (auto s = enter(); !s) return s;
        DepthGuard guard{m_depth};
        writeU8(kList);
        writeU32(static_cast<std::uint32_t>(json.size()));
        for (const auto& element : json)
            if (auto s = writeJson(element); !s) return s;
        return {};
    }
    case T::object: {
        if (auto s = enter(); !s) return s;
        DepthGuard guard{m_depth};
        writeU8(kMap);
        writeU32(static_cast<std::uint32_t>(json.size()));
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto& key = it.key();
            // writeUtf8 adds only length and bytes, so the key's code has to be written first; the
            // reader refuses a JSON map key without it.
            writeU8(kText);
            if (auto s = writeUtf8(key.data(), key.size()); !s) return s;
            if (auto s = writeJson(it.value()); !s) return s;
        }
        return {};
    }
    }
    return Error{QStringLiteral("a JSON value of an unknown kind cannot be stored")};
}

} // namespace kv
