// The voids of an open KOT's card: a line of the KOT or the whole order, what each lets go of the
// order being taken, and the store writes they make.
#pragma once

#include "foundation/result.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

class CartLine;
class MenuScreenProvider;
class TablesProvider;

class KotVoid {
public:
    // Lets go of the order being taken (selected order, its object, table, cart; the order type
    // back to take-away), then removes the line at `position` of the entry's KOT: from the open
    // order by number, or from the table with the KOT's stored total less the line. None, with
    // nothing written, when that table KOT's total cannot be read.
    static std::optional<Status> voidItem(MenuScreenProvider& hub, TablesProvider& tables,
                                          const nlohmann::ordered_json& entry, const CartLine& line,
                                          int position);
    // What the order void lets go of before anything is written: as above, the order type set
    // before the cart is emptied.
    static void releaseForOrderVoid(MenuScreenProvider& hub);
    // Removes the open order, or frees the table, of the entry. Its number leaves the list of
    // offline order numbers unless the store still holds the order.
    static Status voidOrder(MenuScreenProvider& hub, TablesProvider& tables,
                            const nlohmann::ordered_json& entry);
};

} // namespace kv
