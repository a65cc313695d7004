// A key of a box: an unsigned 32-bit integer or a short text, ordered integers first.
#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <cstdint>
#include <variant>

namespace kv {

class BoxKey {
public:
    BoxKey() : m_data(std::uint32_t{0}) {}
    BoxKey(std::uint32_t key) : m_data(key) {}
    BoxKey(int key) = delete; // say which: an integer key must be unsigned 32-bit
    BoxKey(const QString& key) : m_data(key) {}
    BoxKey(QString&& key) : m_data(std::move(key)) {}

    static BoxKey integer(std::uint32_t key) { return BoxKey(key); }
    static BoxKey text(const QString& key) { return BoxKey(key); }

    bool isInteger() const { return m_data.index() == 0; }
    bool isText() const { return m_data.index() == 1; }
    // 0 for a text key.
    std::uint32_t toInteger() const { return isInteger() ? std::get<0>(m_data) : 0; }
    // Empty for an integer key.
    QString toText() const { return isText() ? std::get<1>(m_data) : QString(); }
    // The text form for diagnostics and listings ("5", "offlineMenu").
    QString toString() const {
        return isText() ? std::get<1>(m_data) : QString::number(toInteger());
    }

    friend bool operator==(const BoxKey& a, const BoxKey& b) { return a.m_data == b.m_data; }
    // Integer keys ascending, then text keys by UTF-16 code units ("10" before "9").
    friend bool operator<(const BoxKey& a, const BoxKey& b) {
        if (a.isInteger() != b.isInteger()) return a.isInteger();
        if (a.isInteger()) return a.toInteger() < b.toInteger();
        return std::get<1>(a.m_data) < std::get<1>(b.m_data);
    }

private:
    std::variant<std::uint32_t, QString> m_data;
};

inline size_t qHash(const BoxKey& key, size_t seed = 0) {
    return key.isInteger() ? ::qHash(key.toInteger(), seed) : ::qHash(key.toText(), seed);
}

} // namespace kv
