#include "printing/ticket_text.h"

#include <QList>

namespace kv {

namespace {

bool isControl(char32_t c) {
    return (c < 0x20 && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString ticketText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (!isControl(c.unicode())) clean.append(c);
    return clean;
}

QByteArray ticketBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so a character outside the basic plane is one "?", not two.
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c)) continue;
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return bytes;
}

} // namespace kv
