// Text from outside (menu, customers, web orders) made safe for a ticket, and its printer encoding.
#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// The text without control characters: everything below 0x20 except the line feed, 0x7F and the
// C1 range 0x80-0x9F go, so that no name, note or address can carry a printer command.
QString ticketText(const QString& text);

// The text as the printer's Latin-1 code page: the cleaned text, one byte per character, each
// character outside Latin-1 printed as "?". Line feeds stay; every other byte is printable.
QByteArray ticketBytes(const QString& text);

} // namespace kv
