/*
 * Reads and writes stock figures in loosely typed JSON records, and filters lists by text.
 * wholeNumber is the common reader: it takes JSON numbers as well as numbers held in text, and the
 * writers compare ids through it, so an id stored as "7" matches 7. The writers change the given
 * JSON in place and report whether they wrote anything.
 */
#include "reports/stock_figures.h"

#include "foundation/record_text.h"
#include "foundation/stock_records.h"

namespace kv::stockfigures {

Json matching(const Json& list, const char* key, const QString& text) {
    if (!list.is_array()) return Json::array();
    if (text.isEmpty()) return list;
    // Both sides are put in upper case, so "tea" also finds "Green Tea".
    const QString wanted = text.toUpper();
    Json found = Json::array();
    for (const Json& entry : list)
        if (recordValueText(entry, key).toUpper().contains(wanted)) found.push_back(entry);
    return found;
}

std::optional<std::int64_t> wholeNumber(const Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    const auto found = record.find(key);
    if (found == record.end()) return std::nullopt;
    if (found->is_number()) return wholeNumberValue(*found);
    if (found->is_string()) {
        bool ok = false;
        // The whole text must be an integer: "12" gives 12, while "12.5" and an empty text give no
        // value.
        const qlonglong value = QString::fromStdString(found->get<std::string>()).toLongLong(&ok);
        if (ok) return value;
    }
    return std::nullopt;
}

bool hasVariants(const Json& item) {
    return wholeNumber(item, "is_size_available").value_or(0) != 0;
}

std::int64_t currentStock(const Json& record) {
    const auto stock = wholeNumber(record, "curr_stock");
    // A stored -1 marks a row that was never stocked and counts as 0; other negative figures, such
    // as -3, are returned as they are.
    if (!stock || *stock == -1) return 0;
    return *stock;
}

namespace {

bool allDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

// No value means the text is not purely digits, as with "-5" or an empty text. Digits too large
// for 64 bits give 0 instead.
std::optional<std::int64_t> digitsAmount(const QString& text) {
    if (!allDigits(text)) return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : 0;
}

std::int64_t signedAmount(const QString& text) {
    QStringView digits(text);
    // Only one sign is taken off for the check, so "--5" gives 0. The conversion below reads the
    // full text, so "-5" keeps its sign.
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) digits = digits.mid(1);
    if (!allDigits(digits)) return 0;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : 0;
}

bool writeItemStock(Json& items, std::int64_t itemId, std::int64_t sizeId, std::int64_t total) {
    if (!items.is_array()) return false;
    bool written = false;
    for (Json& item : items) {
        // An empty optional is unequal to any number, so entries without a readable id, or that
        // are not objects, are skipped here.
        if (wholeNumber(item, "item_Id") != itemId) continue;
        // A size id of 0 addresses the item's own stock. The loop goes on after a match, so
        // repeated entries of an item all get the new total.
        if (sizeId == 0) {
            item["curr_stock"] = total;
            written = true;
            continue;
        }
        auto sizes = item.find("foodItemSizeList");
        if (sizes == item.end() || !sizes->is_array()) continue;
        for (Json& size : *sizes)
            if (wholeNumber(size, "size_id") == sizeId) {
                size["curr_stock"] = total;
                written = true;
            }
    }
    return written;
}

bool writeListingStock(Json& listing, std::int64_t itemId, std::int64_t sizeId,
                       std::int64_t total) {
    // The listing may be the category array itself or an object that holds it under "data". All
    // categories are searched, as an item can be listed in more than one.
    Json* categories = &listing;
    if (listing.is_object()) {
        auto data = listing.find("data");
        if (data == listing.end()) return false;
        categories = &*data;
    }
    if (!categories->is_array()) return false;
    bool written = false;
    for (Json& category : *categories) {
        if (!category.is_object()) continue;
        auto items = category.find("item_list");
        if (items != category.end() && writeItemStock(*items, itemId, sizeId, total))
            written = true;
    }
    return written;
}

} // namespace kv::stockfigures
