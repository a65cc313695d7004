/*
 * Reads what an item list shows out of item JSON and patches a status inside the cached JSON in
 * place. The switch rule works on the raw JSON value that statusOf returns, so a missing status
 * reaches it as null and is judged like any other non-number. The patch writes an integer, which
 * the same rule recognises when the item is read again.
 */
#include "catalogue/item_rows.h"

#include "catalogue/catalogue_records.h"

namespace kv {
namespace {

// Text such as "1" fails the type check, while 1 and 1.0 both match a wanted 1.
bool itemRowsIsNumber(const nlohmann::ordered_json& value, double wanted) {
    return value.is_number() && value.get<double>() == wanted;
}

int itemRowsPatchItems(nlohmann::ordered_json& items, const QString& itemId, int status) {
    int changed = 0;
    for (auto& item : items) {
        if (!item.is_object() || CatalogueRecords::textOf(item, "item_Id") != itemId) continue;
        item["status"] = status;
        ++changed;
    }
    return changed;
}

} // namespace

bool ItemSwitchRule::isOn(const nlohmann::ordered_json& status) const {
    return shown == Shown::UnlessZero ? !itemRowsIsNumber(status, 0) : itemRowsIsNumber(status, 1);
}

// A status of 2 or null sends "0" under OneWhenZero but "1" under ZeroWhenOne.
QString ItemSwitchRule::statusToSend(const nlohmann::ordered_json& status) const {
    if (sends == Sends::OneWhenZero)
        return itemRowsIsNumber(status, 0) ? QStringLiteral("1") : QStringLiteral("0");
    return itemRowsIsNumber(status, 1) ? QStringLiteral("0") : QStringLiteral("1");
}

ItemRows::Json ItemRows::statusOf(const Json& item) {
    if (!item.is_object()) return Json();
    const auto status = item.find("status");
    return status == item.end() ? Json() : *status;
}

const ItemRows::Json& ItemRows::variantsOf(const Json& item) {
    return CatalogueRecords::listOf(item, "foodItemSizeList");
}

QString ItemRows::priceText(const Json& item) {
    const QString price = CatalogueRecords::textOf(item, "price");
    if (price != u"0") return price;
    const Json& variants = variantsOf(item);
    if (variants.empty()) return price;
    return CatalogueRecords::textOf(variants.front(), "net_Price");
}

int ItemRows::patchStatus(Json& rows, const QString& itemId, int status) {
    if (!rows.is_array()) return 0;
    int changed = 0;
    for (auto& row : rows) {
        if (!row.is_object()) continue;
        const auto list = row.find("item_list");
        if (list != row.end() && list->is_array())
            changed += itemRowsPatchItems(*list, itemId, status);
    }
    // This pass treats the rows themselves as items, for the flat shape; a matching row that also
    // holds matching item_list entries counts in both passes.
    changed += itemRowsPatchItems(rows, itemId, status);
    return changed;
}

int ItemRows::patchListingStatus(Json& listing, const QString& itemId, int status) {
    if (!listing.is_object()) return 0;
    const auto data = listing.find("data");
    return data == listing.end() ? 0 : patchStatus(*data, itemId, status);
}

} // namespace kv
