// A stock save of one item: the checks of what was typed, the new totals, and the inserts that
// carry them to the first back end, started together and awaited.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <variant>

namespace kv {

// One new total: of the item itself (size id 0) or of one of its variants.
struct StockTotal {
    std::int64_t itemId = 0;
    std::int64_t sizeId = 0;
    std::int64_t total = 0;

    friend bool operator==(const StockTotal&, const StockTotal&) = default;
};

class StockSave {
public:
    using Json = nlohmann::ordered_json;

    // The texts the pages show for a save.
    static QString enterValueMessage(); // "Please enter value..!!"
    static QString invalidMessage();    // "Enter valid characters..!!"
    static QString addedMessage();      // "Stock Added Successfully..!!"
    static QString failedMessage();     // "Something Went Wrong"

    // What the checks gave: the failure toast's text, or the totals to send.
    using Plan = std::variant<QString, QList<StockTotal>>;

    // An item without variants: the amount in its one field, digits only, added to its stock (a
    // never entered -1 counts as 0).
    static Plan forItem(const Json& item, const QString& entry);
    // An item with variants: one field per entry of "foodItemSizeList", in that order. At least
    // one field must hold text; each field's amount (a sign allowed; empty or unreadable as 0) is
    // added to its variant's stock, and every variant is sent, those left empty too.
    static Plan forVariants(const Json& item, const QStringList& entries);
    // The plan of the item's own kind ("is_size_available" 0: without variants).
    static Plan forEntries(const Json& item, const QString& itemEntry,
                           const QStringList& variantEntries);

    struct Outcome {
        QList<StockTotal> saved; // the totals the back end took (status 200), in plan order
        bool allSaved = false;
        QString message() const { return allSaved ? addedMessage() : failedMessage(); }
    };
    // Starts one insert per total, each on a new Api, all at once, and awaits them all.
    static QCoro::Task<Outcome> send(QList<StockTotal> totals);
};

} // namespace kv
