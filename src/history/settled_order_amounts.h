// The amounts the history shows for a settled order: its totals block, its row's total in the
// settled-order table and each line's amount.
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class SettledOrderAmounts {
public:
    struct TotalRow {
        enum class Kind { SubTotal, Tax, Discount, NetTotal };
        Kind kind;
        // The tax line's name as stored (empty when it has none); empty for the other kinds.
        QString taxName;
        // Two decimals, or a dash where a stored amount cannot be read as a number, so a damaged
        // order shows a gap instead of a made-up figure.
        QString value;
    };
    // Sub Total, one row per tax line, the discount when there is one, and Net Total. The sub
    // total is what is left of the gross total once every tax line is taken off, so a bill with
    // two taxes adds up on the page; with no tax line it is the stored total as stored.
    static QList<TotalRow> totalRows(const nlohmann::ordered_json& order);
    static QString unreadableText() { return QStringLiteral("—"); }

    // The table's total: the stored total less the discount, two decimals; an amount that is
    // not a number counts as 0.
    static QString tableTotalText(const nlohmann::ordered_json& entry);
    // A line's price times its quantity, both read as numbers (else 0), in the shortest form that
    // reads back to the same number, always with a decimal point ("25.0").
    static QString lineAmountText(const nlohmann::ordered_json& line);
    // The same product on the phone's page, of a line's price and quantity: a dash where either
    // is not a finite number.
    static QString lineAmountOrGap(const nlohmann::ordered_json& price,
                                   const nlohmann::ordered_json& quantity);
};

} // namespace kv
