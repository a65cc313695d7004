// A position in JSON text and the steps the menu's two hand-written readers take alike: white
// space, single characters, and the escapes inside strings.
#pragma once

#include <string_view>

namespace kv {

class JsonTextCursor {
protected:
    explicit JsonTextCursor(std::string_view text)
        : m_p(text.data()), m_end(text.data() + text.size()) {}

    char peek() const { return m_p < m_end ? *m_p : '\0'; }
    bool take(char c) {
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    void skipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // The code point of a \u escape whose "\u" is already taken; a surrogate pair is taken whole.
    // False on a broken escape or a lone surrogate.
    bool readUnicodeEscape(unsigned* cp) {
        if (!readHex4(cp)) return false;
        if (*cp >= 0xD800 && *cp <= 0xDBFF) {
            unsigned low = 0;
            if (!take('\\') || !take('u') || !readHex4(&low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            *cp = 0x10000 + ((*cp - 0xD800) << 10) + (low - 0xDC00);
            return true;
        }
        return *cp < 0xDC00 || *cp > 0xDFFF;
    }

    // The character a one-letter escape (after its backslash) stands for; 0 when `e` is none.
    static char simpleEscape(char e) {
        switch (e) {
        case '"':
        case '\\':
        case '/':
            return e;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
        }
    }

    // Writes `cp` as UTF-8 at `o` (at most four bytes) and returns the end of what it wrote.
    static char* putUtf8(char* o, unsigned cp) {
        if (cp < 0x80) {
            *o++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return o;
    }

    const char* m_p;
    const char* m_end;

private:
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool readHex4(unsigned* out) {
        if (m_end - m_p < 4) return false;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(m_p[i]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        m_p += 4;
        *out = value;
        return true;
    }
};

} // namespace kv
