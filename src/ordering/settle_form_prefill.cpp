/*
 * Finds the customer of an order that is already stored and puts it into the hub's settle form.
 * The sources are tried in a fixed order: the history entries, then the order record, then the
 * table record, and the first one that has the order ends the search. Each of them goes through
 * fillFrom, so name, mobile and e-mail are always replaced together. The returned Source tells the
 * caller which one was used.
 */
#include "ordering/settle_form_prefill.h"

#include "menu/menu_screen_provider.h"
#include "ordering/settle_mobile.h"

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Entry values are texts as a rule; a number or null from an older record must not stop the
// dialog from opening.
QString textOf(const Json& map, const char* key) {
    if (!map.is_object()) return {};
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return {};
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    // A number becomes its digits, so a mobile stored as 9876543210 still reads as "9876543210".
    return QString::fromStdString(found->dump());
}

// Used for the two stored records only; a history entry's name goes into the form as it stands,
// even when empty.
QString nameOrGuest(const QString& name) {
    return name.isEmpty() ? QStringLiteral("Guest") : name;
}

} // namespace

void SettleFormPrefill::fillFrom(MenuScreenProvider& hub, const QString& name,
                                 const QString& mobile, const QString& email) {
    hub.settleNameController().setText(name);
    // "91-9876543210-IN" puts 9876543210 in the field, 919876543210 in the order and IN as the
    // country; a mobile without three parts clears the stored parts and country left by an earlier
    // customer.
    const SettleMobile split = SettleMobile::split(mobile);
    hub.settleMobileController().setText(split.nationalNumber);
    hub.setSettleMobileWithCode(split.withDialCode);
    hub.setStoredMobileParts(split.parts);
    hub.setStoredMobileCountry(split.countryCode);
    hub.settleEmailController().setText(email);
}

SettleFormPrefill::Source SettleFormPrefill::fill(MenuScreenProvider& hub, const Json& activeKots,
                                                  const QString& orderNumber,
                                                  const QString& tableNumber) {
    bool matched = false;
    if (activeKots.is_array()) {
        for (const Json& entry : activeKots) {
            const QString method = textOf(entry, "delivery_method");
            // An entry without "order_id" reads as empty text, which would equal an empty
            // orderNumber; the isEmpty test keeps a table's search from matching it.
            const bool takeAway = method == QStringLiteral("Take Away") && !orderNumber.isEmpty() &&
                                  textOf(entry, "order_id") == orderNumber;
            const bool dineIn = method == QStringLiteral("Dine In") && !tableNumber.isEmpty() &&
                                textOf(entry, "table_no") == tableNumber;
            if (!takeAway && !dineIn) continue;
            fillFrom(hub, textOf(entry, "user_name"), textOf(entry, "user_mobile"),
                     textOf(entry, "user_email"));
            // The loop goes on after a match, so with several matching KOTs the last one's
            // customer stays in the form.
            matched = true;
        }
    }
    if (matched) return Source::ActiveKots;

    // The history's list is only as fresh as its last rebuild; the stored record is the truth
    // the list is built from, read the way the list would show it.
    if (!orderNumber.isEmpty()) {
        if (const auto order = hub.orderBox().get(BoxKey(orderNumber))) {
            // This refers into the record, so order has to stay in scope until the form is filled.
            const Json& customer = order->customerDetails;
            fillFrom(hub, nameOrGuest(textOf(customer, "user_name")),
                     textOf(customer, "user_mobile"), textOf(customer, "user_email"));
            return Source::StoredOrder;
        }
    }
    // Also reached when an order number was given but has no stored record.
    if (!tableNumber.isEmpty()) {
        if (const auto table = hub.tableBox().get(BoxKey(tableNumber))) {
            fillFrom(hub, nameOrGuest(table->guestName), table->guestMobile, table->guestEmail);
            return Source::StoredTable;
        }
    }
    return Source::Nothing;
}

} // namespace kv
