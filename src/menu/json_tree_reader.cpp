#include "menu/json_tree_reader.h"

#include "foundation/box_value_codec.h"
#include "foundation/json_decode.h"
#include "menu/json_text_cursor.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

} // namespace

// The values of the lists and maps still open wait on one scratch stack (their keys on a
// second), so a container is built only when it closes, at its final size, by moving its
// members in. The text is walked with an explicit stack of open containers, never by recursion,
// so the walk can stop where any value begins and go on from there later.
class JsonTreeReader::Walk : JsonTextCursor {
public:
    using Step = JsonTreeReader::Step;

    explicit Walk(std::string_view text) : JsonTextCursor(text), m_start(text.data()) {
        // The general parser skips one UTF-8 byte order mark; a first byte 0xEF that does not
        // start one is refused below like any other stray byte.
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0) m_p += 3;
    }

    std::size_t bytesRead() const { return static_cast<std::size_t>(m_p - m_start); }
    Json takeTree() { return std::move(m_result); }

    Step run(std::size_t budget) {
        if (m_finished) return m_finishedAs;
        const Step step = walk(budget);
        if (step != Step::More) {
            m_finished = true;
            m_finishedAs = step;
        }
        return step;
    }

private:
    Step walk(std::size_t budget) {
        const char* const pauseAt =
            budget < static_cast<std::size_t>(m_end - m_p) ? m_p + budget : m_end;
        bool first = true;
        while (true) {
            if (!first && m_p >= pauseAt) return Step::More;
            first = false;
            skipSpace();
            if (m_p >= m_end) return Step::Refused;
            const char c = *m_p;
            if (c == '{' || c == '[') {
                ++m_p;
                const bool object = c == '{';
                // Deeper values would overflow the stack wherever they are copied or printed.
                if (m_open.size() >= static_cast<std::size_t>(kJsonMaxNesting))
                    return Step::Refused;
                skipSpace();
                if (take(object ? '}' : ']')) {
                    m_values.emplace_back(object ? Json::value_t::object : Json::value_t::array);
                } else {
                    m_open.push_back(Open{object, m_values.size(), m_keys.size()});
                    if (object && !readKey()) return Step::Refused;
                    continue;
                }
            } else if (!readScalar()) {
                return Step::Refused;
            }
            // A value is complete: close what ends here, then go on with the next member.
            while (true) {
                skipSpace();
                if (m_open.empty()) {
                    // The parser takes a NUL byte where a token would start for the end of
                    // the text, and ignores whatever follows it.
                    if (m_p != m_end && *m_p != '\0') return Step::Refused;
                    m_result = std::move(m_values.back());
                    m_values.clear();
                    return Step::Done;
                }
                const bool object = m_open.back().object;
                if (take(',')) {
                    if (object && !readKey()) return Step::Refused;
                    break;
                }
                if (!take(object ? '}' : ']')) return Step::Refused;
                close();
            }
        }
    }

private:
    // Maps up to this many members look for a repeated key by a scan; larger ones by a hash.
    static constexpr std::size_t kScanLimit = 24;

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    struct Open {
        bool object;
        std::size_t valueBase;
        std::size_t keyBase;
    };

    bool readKey() {
        skipSpace();
        m_keys.emplace_back();
        if (!readString(m_keys.back())) return false;
        skipSpace();
        return take(':');
    }

    void close() {
        const Open open = m_open.back();
        m_open.pop_back();
        const auto first = m_values.begin() + static_cast<std::ptrdiff_t>(open.valueBase);
        Json container(open.object ? Json::value_t::object : Json::value_t::array);
        if (open.object) {
            auto& members = container.get_ref<Json::object_t&>();
            const std::size_t count = m_values.size() - open.valueBase;
            members.reserve(count);
            auto key = m_keys.begin() + static_cast<std::ptrdiff_t>(open.keyBase);
            if (count <= kScanLimit) {
                for (auto value = first; value != m_values.end(); ++value, ++key)
                    addScanned(members, std::move(*key), std::move(*value));
            } else {
                addHashed(members, first, key);
            }
            m_keys.resize(open.keyBase);
        } else {
            container.get_ref<Json::array_t&>().assign(std::make_move_iterator(first),
                                                       std::make_move_iterator(m_values.end()));
        }
        m_values.erase(first, m_values.end());
        m_values.push_back(std::move(container));
    }

    // A repeated key keeps its first place and takes the later value, as the parser's own map
    // insertion does.
    static void addScanned(Json::object_t& members, std::string&& key, Json&& value) {
        for (auto& member : members) {
            if (member.first == key) {
                member.second = std::move(value);
                return;
            }
        }
        members.emplace_back(std::move(key), std::move(value));
    }
    void addHashed(Json::object_t& members, std::vector<Json>::iterator value,
                   std::vector<std::string>::iterator key) {
        // The members never move: their storage was reserved for all of them.
        std::unordered_map<std::string_view, std::size_t> places;
        places.reserve(m_values.end() - value);
        for (; value != m_values.end(); ++value, ++key) {
            const auto found = places.find(*key);
            if (found != places.end()) {
                (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second =
                    std::move(*value);
                continue;
            }
            members.emplace_back(std::move(*key), std::move(*value));
            places.emplace(members.back().first, members.size() - 1);
        }
    }

    bool readScalar() {
        switch (*m_p) {
        case '"': {
            std::string text;
            if (!readString(text)) return false;
            m_values.emplace_back(std::move(text));
            return true;
        }
        case 't':
            return literal("true", Json(true));
        case 'f':
            return literal("false", Json(false));
        case 'n':
            return literal("null", Json(nullptr));
        default:
            return readNumber();
        }
    }
    bool literal(const char* word, Json value) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        m_values.push_back(std::move(value));
        return true;
    }

    bool readNumber() {
        const char* start = m_p;
        const bool negative = take('-');
        if (!isDigit(peek())) return false;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        if (*m_p == '0') {
            ++m_p; // no leading zeros: "01" ends at the 0 and the 1 is refused after it
        } else {
            while (m_p < m_end && isDigit(*m_p)) {
                const auto digit = static_cast<std::uint64_t>(*m_p - '0');
                if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
                magnitude = magnitude * 10 + digit;
                ++m_p;
            }
        }
        bool real = false;
        if (take('.')) {
            if (!isDigit(peek())) return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
            real = true;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_p;
            if (!take('+')) take('-');
            if (!isDigit(peek())) return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
            real = true;
        }
        if (!real && !overflow) {
            if (!negative) {
                m_values.emplace_back(static_cast<Json::number_unsigned_t>(magnitude));
                return true;
            }
            constexpr std::uint64_t kLowest = std::uint64_t(1) << 63; // magnitude of INT64_MIN
            if (magnitude <= kLowest) {
                const auto value =
                    magnitude == kLowest ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
                m_values.emplace_back(static_cast<Json::number_integer_t>(value));
                return true;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, m_p, value);
        if (error == std::errc() && end == m_p) {
            m_values.emplace_back(value);
            return true;
        }
        // Beyond the range of a double: the parser refuses what overflows and keeps what
        // underflows, so let it decide on this one token.
        Json parsed = Json::parse(start, m_p, nullptr, false);
        if (parsed.is_discarded()) return false;
        m_values.push_back(std::move(parsed));
        return true;
    }

    // A JSON string at the current position, unescaped. Control characters must be escaped and
    // the text must be valid UTF-8, as the parser demands.
    bool readString(std::string& out) {
        if (!take('"')) return false;
        while (true) {
            const char* start = m_p;
            bool ascii = true;
            while (m_p < m_end && *m_p != '"' && *m_p != '\\' &&
                   static_cast<unsigned char>(*m_p) >= 0x20) {
                ascii = ascii && static_cast<unsigned char>(*m_p) < 0x80;
                ++m_p;
            }
            // No byte of a multi-byte sequence is a quote, a backslash or a control character,
            // so each run between escapes can be checked on its own.
            const auto run = static_cast<std::size_t>(m_p - start);
            if (!ascii && !isValidUtf8(start, run)) return false;
            if (m_p >= m_end) return false;
            const char c = *m_p++;
            if (c == '"') {
                if (out.empty())
                    out.assign(start, run);
                else
                    out.append(start, run);
                return true;
            }
            out.append(start, run);
            if (c != '\\' || m_p >= m_end) return false; // an unescaped control character
            const char e = *m_p++;
            if (e == 'u') {
                unsigned cp = 0;
                if (!readUnicodeEscape(&cp)) return false;
                char utf8[4];
                out.append(utf8, putUtf8(utf8, cp));
                continue;
            }
            const char plain = simpleEscape(e);
            if (!plain) return false;
            out.push_back(plain);
        }
    }

    const char* m_start;
    std::vector<Json> m_values;
    std::vector<std::string> m_keys;
    std::vector<Open> m_open;
    Json m_result;
    bool m_finished = false;
    Step m_finishedAs = Step::More;
};

JsonTreeReader::JsonTreeReader(std::string_view text) : m_walk(std::make_unique<Walk>(text)) {}
JsonTreeReader::~JsonTreeReader() = default;

JsonTreeReader::Step JsonTreeReader::readSome(std::size_t bytes) {
    return m_walk->run(bytes);
}

std::size_t JsonTreeReader::bytesRead() const {
    return m_walk->bytesRead();
}

Json JsonTreeReader::take() {
    return m_walk->takeTree();
}

std::optional<Json> readJsonTree(std::string_view text) {
    JsonTreeReader reader(text);
    if (reader.readSome(text.size()) != JsonTreeReader::Step::Done) return std::nullopt;
    return reader.take();
}

} // namespace kv
