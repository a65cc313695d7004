// What the item lists read off a StoreItem: the price they show, how their switch reads and
// answers the item's "status", and the local patch of a switched item in a cached listing.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// How a list's switch reads an item's "status" (a number as the back end sends it) and which
// status text a tap sends. The lists differ for values other than the numbers 0 and 1.
struct ItemSwitchRule {
    enum class Shown {
        UnlessZero, // on unless "status" is the number 0
        WhenOne,    // on exactly when "status" is the number 1
    };
    enum class Sends {
        OneWhenZero, // "1" when "status" is the number 0, else "0"
        ZeroWhenOne, // "0" when "status" is the number 1, else "1"
    };
    Shown shown;
    Sends sends;

    // The all-products list: on unless 0; a tap sends "1" for 0, else "0".
    static ItemSwitchRule allProducts() { return {Shown::UnlessZero, Sends::OneWhenZero}; }
    // The items list: on exactly for 1; a tap sends "1" for 0, else "0".
    static ItemSwitchRule allItems() { return {Shown::WhenOne, Sends::OneWhenZero}; }
    // The items of one category: on exactly for 1; a tap sends "0" for 1, else "1".
    static ItemSwitchRule categoryItems() { return {Shown::WhenOne, Sends::ZeroWhenOne}; }

    bool isOn(const nlohmann::ordered_json& status) const;
    QString statusToSend(const nlohmann::ordered_json& status) const;
};

class ItemRows {
public:
    using Json = nlohmann::ordered_json;

    // The row's price: the text form of "price", except that a "price" whose text form is
    // exactly "0" gives the first variant's "net_Price"; "0" when there is no variant then.
    static QString priceText(const Json& item);
    // The item's "status", null when it has none (or is no record).
    static Json statusOf(const Json& item);
    // The variants of an item ("foodItemSizeList"), an empty list when it has none.
    static const Json& variantsOf(const Json& item);

    // Sets "status" of every item whose "item_Id" reads itemId, in a flat list of items or in a
    // list of groups with "item_list"; answers how many entries changed.
    static int patchStatus(Json& rows, const QString& itemId, int status);
    // The same inside a listing's "data".
    static int patchListingStatus(Json& listing, const QString& itemId, int status);
};

} // namespace kv
