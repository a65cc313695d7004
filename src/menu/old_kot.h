// An earlier KOT of the open order or table in the cart, shown read-only above the new lines.
#pragma once

#include "menu/cart_line.h"

#include <QList>
#include <QString>

namespace kv {

struct OldKot {
    QString kotNo;            // "kot_no": the KOT id, or a table KOT's "kot"
    QList<CartLine> kotItems; // "kot_items": the KOT's lines, decoded from their JSON text
};

} // namespace kv
