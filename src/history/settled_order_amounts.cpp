/*
 * Works out the amounts shown for a settled order from its stored JSON, under two policies for
 * damaged values. The totals block and lineAmountOrGap keep an unreadable amount as an empty
 * optional and show a dash for whatever depends on it. The table total and lineAmountText count
 * such a value as 0 and always give a figure. The same damaged order can therefore show a dash on
 * the page and a number in the table.
 */
#include "history/settled_order_amounts.h"

#include "foundation/number_text.h"
#include "history/order_details_search.h"
#include "menu/menu_records.h"

#include <cmath>
#include <optional>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

const Json& settledOrderMember(const Json& map, const char* key) {
    static const Json none;
    if (!map.is_object()) return none;
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

// The strict reading: infinity and NaN count as unreadable too, so they cannot spread through a
// sum.
std::optional<double> settledOrderAmount(const Json& value) {
    const auto amount = jsonRealValue(value);
    if (!amount || !std::isfinite(*amount)) return std::nullopt;
    return amount;
}

double settledOrderNumber(const Json& line, const char* key) {
    if (!line.is_object()) return 0;
    const auto found = line.find(key);
    if (found == line.end()) return 0;
    if (found->is_number()) return found->get<double>();
    if (found->is_string()) return QString::fromStdString(found->get<std::string>()).toDouble();
    return 0;
}

} // namespace

QList<SettledOrderAmounts::TotalRow> SettledOrderAmounts::totalRows(const Json& order) {
    using Kind = TotalRow::Kind;
    const QString unreadable = unreadableText();
    QList<TotalRow> rows;
    const Json& storedTotal = settledOrderMember(order, "total_amount");
    const std::optional<double> total = settledOrderAmount(storedTotal);
    const Json& taxList = settledOrderMember(order, "taxes");
    const Json taxes = taxList.is_array() ? taxList : Json::array();

    QList<TotalRow> taxRows;
    std::optional<double> taxSum = 0.0;
    for (const Json& tax : taxes) {
        const Json& name = settledOrderMember(tax, "tax_name");
        const std::optional<double> amount =
            settledOrderAmount(settledOrderMember(tax, "tax_amount"));
        // One unreadable tax empties the sum for good, as later taxes find it empty and reset it
        // again. The sub total then shows a dash, while the readable taxes keep their own figures.
        if (taxSum && amount)
            *taxSum += *amount;
        else
            taxSum.reset();
        taxRows.push_back({Kind::Tax, name.is_null() ? QString() : jsonTextForm(name),
                           amount ? twoDecimalsQ(*amount) : unreadable});
    }

    QString subTotal;
    // With no tax there is nothing to subtract, so the stored total is shown unrounded.
    if (taxes.empty())
        subTotal = storedTotal.is_string() || storedTotal.is_number() ? jsonTextForm(storedTotal)
                                                                      : unreadable;
    else
        subTotal = total && taxSum ? twoDecimalsQ(*total - *taxSum) : unreadable;
    rows.push_back({Kind::SubTotal, QString(), subTotal});
    // The taxes were gathered first because the sub total above them needs their sum.
    rows += taxRows;

    // An unset discount is stored as nothing, "" or "null": no discount.
    const Json& storedDiscount = settledOrderMember(order, "discounted_amount");
    const bool noDiscount =
        storedDiscount.is_null() ||
        (storedDiscount.is_string() && (storedDiscount.get_ref<const std::string&>().empty() ||
                                        storedDiscount.get_ref<const std::string&>() == "null"));
    const std::optional<double> discount =
        noDiscount ? std::optional<double>(0.0) : settledOrderAmount(storedDiscount);
    // An unreadable discount gets a dash here and in Net Total, whereas a discount of 0 gets no
    // row at all.
    if (!discount)
        rows.push_back({Kind::Discount, QString(), unreadable});
    else if (*discount > 0)
        rows.push_back({Kind::Discount, QString(), numberQText(*discount)});
    rows.push_back({Kind::NetTotal, QString(),
                    total && discount ? twoDecimalsQ(*total - *discount) : unreadable});
    return rows;
}

// A total of "110" with an empty discount gives "110.00".
QString SettledOrderAmounts::tableTotalText(const Json& entry) {
    const double total = OrderDetailsSearch::textOf(entry, "total_amount").toDouble();
    const double discount = OrderDetailsSearch::textOf(entry, "discounted_amount").toDouble();
    return twoDecimalsQ(total - discount);
}

QString SettledOrderAmounts::lineAmountText(const Json& line) {
    return numberQText(settledOrderNumber(line, "order_item_price") *
                       settledOrderNumber(line, "order_item_qty"));
}

QString SettledOrderAmounts::lineAmountOrGap(const Json& price, const Json& quantity) {
    const auto amount = settledOrderAmount(price);
    const auto count = settledOrderAmount(quantity);
    return amount && count ? numberQText(*amount * *count) : unreadableText();
}

} // namespace kv
