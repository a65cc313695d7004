// The two confirmations of the open-KOT card that void: one line of the KOT, or the whole order.
#pragma once

#include "menu/cart_line.h"

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class Route;

class CardVoidDialogs {
public:
    // "Yes" removes the line at `position` of the entry's KOT (the one tapped), leaves the cart
    // for a new take-away order and opens a fresh home frame; "No" closes.
    static Route* showVoidItemDialog(QWidget* context, const nlohmann::ordered_json& entry,
                                     const CartLine& line, int position);
    // "OK" deletes every KOT of the entry's order (an open order, or the table's, which is
    // freed), takes its number off offlineOrderIdList and puts a fresh home frame in place of
    // the page; "Cancel" closes.
    static Route* showVoidOrderDialog(QWidget* context, const nlohmann::ordered_json& entry);
};

} // namespace kv
