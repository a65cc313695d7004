#include "menu/envelope_data_reader.h"

#include "foundation/box_value_codec.h"
#include "menu/json_text_cursor.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

class Reader : JsonTextCursor {
public:
    explicit Reader(std::string_view text) : JsonTextCursor(text) {}

    std::optional<std::string> run() {
        std::optional<std::string> data;
        skipSpace();
        if (!take('{')) return std::nullopt;
        skipSpace();
        if (take('}')) return finish(data);
        while (true) {
            std::string key;
            if (!readString(&key)) return std::nullopt;
            skipSpace();
            if (!take(':')) return std::nullopt;
            skipSpace();
            if (key == "data" && peek() == '"') {
                std::string value;
                if (!readString(&value, std::string::npos)) return std::nullopt;
                data = std::move(value);
            } else {
                if (key == "data") data.reset();
                if (!skipValue()) return std::nullopt;
            }
            skipSpace();
            if (take(',')) {
                skipSpace();
                continue;
            }
            if (take('}')) return finish(data);
            return std::nullopt;
        }
    }

private:
    std::optional<std::string> finish(std::optional<std::string>& data) {
        skipSpace();
        if (m_p != m_end) return std::nullopt;
        return std::move(data);
    }

    // A JSON string at the current position, unescaped into `out`. The text is never longer than
    // its escaped form, so it is written in place into room for `room` bytes and cut to size at the
    // end: for the "data" text of a menu answer, megabytes with an escape every few bytes, all that
    // is left of the body.
    bool readString(std::string* out, std::size_t room) {
        out->resize(std::min(room, static_cast<std::size_t>(m_end - m_p)));
        char* o = out->data();
        const bool read = scanString<true>(&o);
        out->resize(read ? static_cast<std::size_t>(o - out->data()) : 0);
        return read;
    }
    // The same, for short strings (the keys), which are measured first; out may be null to
    // only skip the string.
    bool readString(std::string* out) {
        if (!out) return scanString<false>(nullptr);
        const char* start = m_p;
        if (!scanString<false>(nullptr)) return false;
        const auto room = static_cast<std::size_t>(m_p - start);
        m_p = start;
        return readString(out, room);
    }
    // Control characters must be escaped, and every string, skipped ones too, must be valid
    // UTF-8 as the full parser demands: otherwise a body it refuses would pass here. Writes
    // through *outPointer when Write, and leaves it past the text.
    template <bool Write> bool scanString(char** outPointer) {
        if (!take('"')) return false;
        char* o = Write ? *outPointer : nullptr;
        const char* p = m_p;
        const char* const end = m_end;
        bool done = false;
        while (true) {
            const char* start = p;
            unsigned high = 0;
            while (p < end) {
                const auto c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20) break;
                high |= c;
                if constexpr (Write) *o++ = static_cast<char>(c);
                ++p;
            }
            // No byte of a multi-byte sequence is a quote, a backslash or a control character,
            // so each run between escapes can be checked on its own.
            if ((high & 0x80) && !isValidUtf8(start, static_cast<std::size_t>(p - start))) break;
            if (p >= end) break;
            const char c = *p++;
            if (c == '"') {
                done = true;
                break;
            }
            if (c != '\\' || p >= end) break; // an unescaped control character
            const char e = *p++;
            if (e == 'u') {
                m_p = p;
                unsigned cp = 0;
                if (!readUnicodeEscape(&cp)) return false;
                p = m_p;
                if constexpr (Write) o = putUtf8(o, cp);
                continue;
            }
            const char plain = simpleEscape(e);
            if (!plain) {
                m_p = p;
                return false;
            }
            if constexpr (Write) *o++ = plain;
        }
        m_p = p;
        if constexpr (Write) *outPointer = o;
        return done;
    }

    bool skipLiteral(const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }
    bool skipNumber() {
        take('-');
        const char* digits = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        if (m_p == digits) return false;
        // JSON has no leading zeros: "01" is no number to the full parser.
        if (*digits == '0' && m_p - digits > 1) return false;
        if (take('.')) {
            const char* fraction = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == fraction) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_p;
            if (!take('+')) take('-');
            const char* exponent = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == exponent) return false;
        }
        return true;
    }
    bool skipValue(int depth = 0) {
        if (depth > 512) return false;
        switch (peek()) {
        case '"':
            return readString(nullptr);
        case '{': {
            ++m_p;
            skipSpace();
            if (take('}')) return true;
            while (true) {
                if (!readString(nullptr)) return false;
                skipSpace();
                if (!take(':')) return false;
                skipSpace();
                if (!skipValue(depth + 1)) return false;
                skipSpace();
                if (take(',')) {
                    skipSpace();
                    continue;
                }
                return take('}');
            }
        }
        case '[': {
            ++m_p;
            skipSpace();
            if (take(']')) return true;
            while (true) {
                if (!skipValue(depth + 1)) return false;
                skipSpace();
                if (take(',')) {
                    skipSpace();
                    continue;
                }
                return take(']');
            }
        }
        case 't':
            return skipLiteral("true");
        case 'f':
            return skipLiteral("false");
        case 'n':
            return skipLiteral("null");
        default:
            return skipNumber();
        }
    }

};

} // namespace

std::optional<std::string> readEnvelopeDataText(std::string_view body) {
    return Reader(body).run();
}

} // namespace kv
