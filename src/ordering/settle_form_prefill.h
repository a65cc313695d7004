// Fills the settle form (name, mobile, e-mail) of an order that already has KOTs, before the
// settle dialog shows it.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class MenuScreenProvider;

class SettleFormPrefill {
public:
    enum class Source {
        ActiveKots,  // the order history's open KOTs named the order
        StoredOrder, // they did not (loaded earlier, or filtered): the open order's own record
        StoredTable, // likewise, the table's own record
        Nothing,     // no entry and no record: the form is left as it was
    };

    // A take-away order is named by orderNumber, a table by tableNumber (the other one empty).
    // activeKots: the ActiveKotEntry maps of the order history. An entry matches when it is a
    // "Take Away" entry of that order number or a "Dine In" entry of that table; every match
    // fills the form in turn (all KOTs of one order carry one customer).
    static Source fill(MenuScreenProvider& hub, const nlohmann::ordered_json& activeKots,
                       const QString& orderNumber, const QString& tableNumber);

    // Puts one customer into the form: the name, the split mobile, the e-mail.
    static void fillFrom(MenuScreenProvider& hub, const QString& name, const QString& mobile,
                         const QString& email);
};

} // namespace kv
