/*
 * Decides from an entry's settled flag and order type what a tap on its card does, then writes the
 * preferences and menu state to match. outcomeFor() only reads; reopen() goes as far as the
 * outcome allows, stopping before any write, after the two preferences, or after the menu state as
 * well.
 */
#include "history/kot_reopen.h"

#include "foundation/app_pref.h"
#include "history/card_kot_logic.h"
#include "menu/menu_screen_provider.h"

namespace kv {

using Json = nlohmann::ordered_json;

KotReopen::Outcome KotReopen::outcomeFor(const Json& entry) {
    if (!entry.is_object()) return Outcome::Ignored;
    // Stricter than the paid mark: a settled flag that is not a boolean keeps the order closed.
    const auto settled = entry.find("isSettled");
    // The number 0 and the text "false" are not equal to Json(false), so an order marked that way
    // does not reopen.
    const bool open = settled == entry.end() || settled->is_null() || *settled == Json(false);
    if (open) return Outcome::Reopened;
    return CardKotLogic::text(entry, "delivery_method") == u"Home Delivery" ? Outcome::Remembered
                                                                            : Outcome::Ignored;
}

KotReopen::Outcome KotReopen::reopen(const Json& entry, MenuScreenProvider& hub, bool phone) {
    const Outcome outcome = outcomeFor(entry);
    if (outcome == Outcome::Ignored) return outcome;
    AppPref::setSelectedOrderId(CardKotLogic::text(entry, "order_id"));
    AppPref::setSelectedKotId(CardKotLogic::text(entry, "kot_no"));
    if (outcome == Outcome::Remembered) return outcome;
    const QString method = CardKotLogic::text(entry, "delivery_method");
    if (!phone) selectOrderingView(hub, OrderingView::Menu);
    hub.updateSelectedOrderMethod(method);
    if (method == u"Dine In") hub.updateSelectedTableNumber(CardKotLogic::text(entry, "table_no"));
    return outcome;
}

void selectOrderingView(MenuScreenProvider& hub, OrderingView view) {
    hub.updateSelectedOption(static_cast<int>(view));
}

} // namespace kv
