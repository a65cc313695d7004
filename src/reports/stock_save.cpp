/*
 * Turns the amounts typed for an item into new stock totals and sends them to the back end.
 * forEntries picks the check by the item's kind, and the resulting plan holds either a message to
 * show or the totals that send takes. The checks send nothing themselves, so one bad field stops
 * the save before an insert starts.
 */
#include "reports/stock_save.h"

#include "catalogue/item_rows.h"
#include "foundation/api.h"
#include "reports/stock_figures.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace kv {

using Json = nlohmann::ordered_json;
namespace figures = stockfigures;

QString StockSave::enterValueMessage() {
    return QStringLiteral("Please enter value..!!");
}
QString StockSave::invalidMessage() {
    return QStringLiteral("Enter valid characters..!!");
}
QString StockSave::addedMessage() {
    return QStringLiteral("Stock Added Successfully..!!");
}
QString StockSave::failedMessage() {
    return QStringLiteral("Something Went Wrong");
}

namespace {

// The new total, or nullopt when it would leave the stock below 0 or past 64 bits.
std::optional<std::int64_t> newTotal(std::int64_t current, std::int64_t amount) {
    std::int64_t total = 0;
    // The sum may reach 0 but not pass below it: 5 and -5 give 0, while 5 and -8 give -3 and so
    // nullopt.
    if (__builtin_add_overflow(current, amount, &total) || total < 0) return std::nullopt;
    return total;
}

std::int64_t idOf(const Json& record, const char* key) {
    return figures::wholeNumber(record, key).value_or(0);
}

} // namespace

StockSave::Plan StockSave::forItem(const Json& item, const QString& entry) {
    if (entry.isEmpty()) return enterValueMessage();
    const auto amount = figures::digitsAmount(entry);
    if (!amount) return invalidMessage();
    // A never entered stock of -1 counts as 0, so typing 12 gives a total of 12, not 11.
    const auto total = newTotal(figures::currentStock(item), *amount);
    if (!total) return invalidMessage();
    return QList<StockTotal>{{idOf(item, "item_Id"), 0, *total}};
}

StockSave::Plan StockSave::forVariants(const Json& item, const QStringList& entries) {
    // This also holds for a list without entries, which gets the same message.
    if (std::all_of(entries.begin(), entries.end(), [](const QString& e) { return e.isEmpty(); }))
        return enterValueMessage();
    const Json& variants = ItemRows::variantsOf(item);
    const std::int64_t itemId = idOf(item, "item_Id");
    QList<StockTotal> totals;
    int field = 0;
    for (const Json& variant : variants) {
        // Variants beyond the last entry are treated as left empty, so their total is their
        // current stock.
        const QString entry = field < entries.size() ? entries.at(field) : QString();
        ++field;
        // With a stock of 10, "-4" gives 6, while "-11" would give -1 and fails the whole plan,
        // including the variants already worked out.
        const auto total = newTotal(figures::currentStock(variant), figures::signedAmount(entry));
        // A negative entry may lower a stock, never below nothing.
        if (!total) return invalidMessage();
        totals.push_back({itemId, idOf(variant, "size_id"), *total});
    }
    return totals;
}

StockSave::Plan StockSave::forEntries(const Json& item, const QString& itemEntry,
                                      const QStringList& variantEntries) {
    if (!figures::hasVariants(item)) return forItem(item, itemEntry);
    return forVariants(item, variantEntries);
}

QCoro::Task<StockSave::Outcome> StockSave::send(QList<StockTotal> totals) {
    // Each insert carries a total, not an increment, so they may run side by side in any order.
    std::vector<std::unique_ptr<Api>> apis;
    // Declared after apis and so destroyed before it: the tasks go before the Api objects they
    // were started on.
    std::vector<QCoro::Task<Result<Api::StockInsert>>> inserts;
    for (const StockTotal& total : totals) {
        apis.push_back(std::make_unique<Api>());
        inserts.push_back(apis.back()->addStock(total.itemId, total.sizeId, total.total));
    }
    Outcome outcome;
    outcome.allSaved = true;
    for (std::size_t at = 0; at < inserts.size(); ++at) {
        // Awaiting in plan order keeps saved in that order whichever answer comes first, and a
        // failed insert does not stop the later ones from being counted.
        const Result<Api::StockInsert> answer = co_await std::move(inserts[at]);
        if (answer && answer->accepted)
            outcome.saved.push_back(totals.at(static_cast<qsizetype>(at)));
        else
            outcome.allSaved = false;
    }
    co_return outcome;
}

} // namespace kv
