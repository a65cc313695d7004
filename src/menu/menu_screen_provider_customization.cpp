// The customisation pop-up's state and rules: sizes, add-on groups, preferences, validation and
// the line "Add Item" puts into the cart.
#include "menu/menu_screen_provider.h"

#include "foundation/app_pref.h"
#include "foundation/number_text.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Shared by the add-on texts and the total line, so both show the currency in the same form.
QString currencyText() {
    return AppPref::textOrNull(AppPref::getShopCurrency());
}

// The per-group lists are filled at different moments and can differ in length, so callers check
// each list before they index it. A negative index fails too.
template <typename T> bool inRange(const QList<T>& list, int index) {
    return index >= 0 && index < list.size();
}

} // namespace

// Clears the choices made in the pop-up but leaves the stored item and its group definitions
// alone. removeCartLine() calls this as well, so removing one line while others remain also drops
// a half-made choice.
void MenuScreenProvider::resetAll() {
    m_selectedItemPrice = 0;
    m_addOnTotal = 0;
    m_groupAddOnCounts = {};
    m_groupSelectedCounts = {};
    m_preferenceSelections = {};
    m_preferenceSelectedCounts = {};
    m_preferenceRequiredFlags.clear();
    m_itemSizeRadioValue.reset();
    m_itemNoteController.clear();
    emit changed();
}

// The index counts within the whole category list, not the filtered list shown by the code search.
// The state is prepared before the signal goes out, so whoever opens the pop-up already finds
// prices and counts in place.
void MenuScreenProvider::showItemCustomizationPopUp(int index) {
    if (!inRange(m_categoryItemList, index)) return;
    prepareItemCustomization(m_categoryItemList[index]);
    emit itemCustomizationPopUpRequested(index);
}

void MenuScreenProvider::prepareItemCustomization(const MenuItem& item) {
    // Must come first: createItemPreferenceLists() appends to m_preferenceSelections and relies on
    // it being empty here.
    resetAll();
    // Kept for the later steps: chooseItemSize(), changePreferenceTick() and
    // buildCustomizedCartLine() read the item from here, not from an index.
    m_customizationItem = item;
    const auto sizes = item.sizeListWidget();
    // An item flagged with sizes but without any is priced like an item without sizes.
    const bool withSize = item.isSizeAvailable() && !sizes.isEmpty();
    // The first size is preselected, so a sized item has a price and a size name before the user
    // touches anything. Size-dependent add-ons need that name to find their price.
    if (withSize) {
        updateItemSizeRadio(sizes.front().sizeName());
        updateItemSizeId(sizes.front().sizeId());
    }
    // A price that does not read as a number counts as 0.
    setSelectedItemPrice(
        jsonRealValue(withSize ? sizes.front().price() : item.price()).value_or(0.0));
    if (item.isPreference()) createItemPreferenceLists(item);
    getItemCustomization(item.foodItemCustomizationwidgetList());
}

// The groups have to be stored before the lists are built, because both the list lengths and the
// required minimums are read from m_itemCustomizationList.
void MenuScreenProvider::getItemCustomization(const QList<CustomizationGroup>& groups) {
    m_groupAddOnCounts.clear();
    m_groupRequiredCounts.clear();
    m_itemCustomizationList = groups;
    initItemCustomizationLists();
}

// Builds lists that run parallel to m_itemCustomizationList: entry g in each belongs to group g,
// and the add-on counts have one inner entry per ingredient. The add-on total goes back to 0
// together with the counts, since it is the price of exactly those counts.
void MenuScreenProvider::initItemCustomizationLists() {
    m_groupSelectedCounts.clear();
    m_groupAddOnCounts.clear();
    m_groupRequiredCounts.clear();
    m_addOnTotal = 0;
    if (!m_itemCustomizationList.isEmpty()) {
        const auto groups = m_itemCustomizationList.size();
        m_groupSelectedCounts = QList<int>(groups, 0);
        // Groups start out valid, so none is marked before validate() has found it short.
        m_groupValidFlags = QList<bool>(groups, true);
        for (int g = 0; g < groups; ++g) {
            m_groupAddOnCounts.push_back(
                QList<int>(m_itemCustomizationList[g].ingredientCount(), 0));
            m_groupRequiredCounts.push_back(groupMinimum(g));
        }
    }
    emit changed();
}

// Turns the mandatory flag into a minimum of 1 or 0, so validate() can compare the number of ticks
// with it directly. An optional group has minimum 0 and therefore passes with no ticks.
void MenuScreenProvider::createItemPreferenceLists(const MenuItem& item) {
    m_preferenceRequiredFlags.clear();
    const auto groups = item.fooditemprefrencewidgetList();
    m_preferenceSelectedCounts = QList<int>(groups.size(), 0);
    m_preferenceValidFlags = QList<bool>(groups.size(), true);
    for (const auto& group : groups) {
        m_preferenceRequiredFlags.push_back(group.isMandatory() ? 1 : 0);
        m_preferenceSelections.push_back(QList<bool>(group.optionCount(), false));
    }
    emit changed();
}

void MenuScreenProvider::setSelectedItemPrice(double price) {
    m_selectedItemPrice = price;
    emit changed();
}

void MenuScreenProvider::updateItemSizeId(const Json& sizeId) {
    m_selectedSizeId = sizeId;
    emit changed();
}

void MenuScreenProvider::updateItemSizeRadio(const std::optional<QString>& sizeName) {
    m_itemSizeRadioValue = sizeName;
    emit changed();
}

// The add-on total is a running sum, not recomputed from the counts. Every call has to be paired
// with a matching change of quantity, as addOnPlus() and addOnMinus() do, or the total drifts away
// from the choices.
void MenuScreenProvider::incrementAdditionalCustomizationPrice(double amount) {
    m_addOnTotal += amount;
    emit changed();
}

void MenuScreenProvider::decrementAdditionalCustomizationPrice(double amount) {
    m_addOnTotal -= amount;
    emit changed();
}

// Sets an absolute quantity, not a difference, and then re-adds the whole group. The group count
// is thus a sum of quantities, not of distinct add-ons: quantities 2, 0 and 1 give 3. The price
// total is left to the caller.
void MenuScreenProvider::updateItemCustomizationSizeList(int group, int addOn, int quantity) {
    if (!inRange(m_groupAddOnCounts, group) || !inRange(m_groupAddOnCounts[group], addOn)) return;
    m_groupAddOnCounts[group][addOn] = quantity;
    int sum = 0;
    for (int q : std::as_const(m_groupAddOnCounts[group]))
        sum += q;
    if (inRange(m_groupSelectedCounts, group)) m_groupSelectedCounts[group] = sum;
    emit changed();
}

void MenuScreenProvider::updateItemPreferenceSizeList(int group, int option, bool ticked) {
    if (!inRange(m_preferenceSelections, group) || !inRange(m_preferenceSelections[group], option))
        return;
    m_preferenceSelections[group][option] = ticked;
    // Recounting the ticks keeps the count right even when an option is set to the state it
    // already had.
    if (inRange(m_preferenceSelectedCounts, group))
        m_preferenceSelectedCounts[group] =
            static_cast<int>(m_preferenceSelections[group].count(true));
    emit changed();
}

// Finds the price by the chosen size's name, not its id. Without a chosen size, or without an
// entry for that size, there is no price, and addOnPlus() then refuses the add-on.
std::optional<Json>
MenuScreenProvider::getSelectedAddOnPrice(const QList<AddOnSizePrice>& foodSubTypeList) const {
    if (!m_itemSizeRadioValue) return std::nullopt;
    for (const auto& entry : foodSubTypeList) {
        if (entry.sizeName() == *m_itemSizeRadioValue) return entry.price();
    }
    return std::nullopt;
}

// One add-on priced by size is enough to drop the whole add-on total, because amounts summed under
// the previous size no longer apply.
void MenuScreenProvider::checkIsAddonSizeAvailable() {
    for (const auto& group : std::as_const(m_itemCustomizationList)) {
        const auto addOns = group.ingredientwidgetList();
        for (const auto& addOn : addOns) {
            if (addOn.isSizeAvalilable()) {
                m_addOnTotal = 0;
                emit changed();
                return;
            }
        }
    }
    emit changed();
}

// Checks add-on groups first, then preference groups, and stops at the first one that falls short;
// groups after it keep the flag from an earlier check. With a minimum of 2 and quantities summing
// to 1, the group is flagged invalid and the result is false.
bool MenuScreenProvider::validate() {
    for (int g = 0; g < m_groupRequiredCounts.size(); ++g) {
        const int count = inRange(m_groupSelectedCounts, g) ? m_groupSelectedCounts[g] : 0;
        const bool passes = count >= m_groupRequiredCounts[g];
        if (inRange(m_groupValidFlags, g)) m_groupValidFlags[g] = passes;
        if (!passes) return false;
    }
    for (int p = 0; p < m_preferenceRequiredFlags.size(); ++p) {
        const int count =
            inRange(m_preferenceSelectedCounts, p) ? m_preferenceSelectedCounts[p] : 0;
        const bool passes = count >= m_preferenceRequiredFlags[p];
        if (inRange(m_preferenceValidFlags, p)) m_preferenceValidFlags[p] = passes;
        if (!passes) return false;
    }
    emit changed();
    return true;
}

void MenuScreenProvider::updateIsValidationPressed() {
    m_isValidationPressed = true;
    emit changed();
}

// Builds one entry per group with at least one chosen, priced add-on; other groups are left out.
// Ids and values are joined with a comma after each part, the last included: two of "Cheese" at 20
// with currency "$" add "2 x Cheese:$ 20,".
QList<CustomSelection> MenuScreenProvider::getCustomIds() const {
    QList<CustomSelection> out;
    const QString currency = currencyText();
    for (int g = 0; g < m_itemCustomizationList.size() && g < m_groupAddOnCounts.size(); ++g) {
        const auto& group = m_itemCustomizationList[g];
        const auto addOns = group.ingredientwidgetList();
        CustomSelection selection;
        bool any = false;
        for (int i = 0; i < addOns.size() && i < m_groupAddOnCounts[g].size(); ++i) {
            const int quantity = m_groupAddOnCounts[g][i];
            const auto price = effectiveAddOnPrice(g, i);
            if (quantity <= 0 || !price) continue;
            any = true;
            selection.customItemId += jsonTextForm(addOns[i].ingredientId()) + QLatin1Char(',');
            selection.itemCustValues += QString::number(quantity) + QStringLiteral(" x ") +
                                        addOns[i].ingredientName() + QLatin1Char(':') + currency +
                                        QLatin1Char(' ') + jsonTextForm(*price) + QLatin1Char(',');
        }
        if (!any) continue;
        selection.customCatId = jsonTextForm(group.customItemId());
        selection.itemCustCategory = group.customCatName();
        out.push_back(selection);
    }
    return out;
}

// Unlike getCustomIds(), this gives one entry per chosen add-on, so a group's name repeats when
// several of its add-ons are taken. The same example reads "2 x Cheese(+$ 20),".
QList<CustomDescription> MenuScreenProvider::getCustomDesc() const {
    QList<CustomDescription> out;
    const QString currency = currencyText();
    for (int g = 0; g < m_itemCustomizationList.size() && g < m_groupAddOnCounts.size(); ++g) {
        const auto& group = m_itemCustomizationList[g];
        const auto addOns = group.ingredientwidgetList();
        for (int i = 0; i < addOns.size() && i < m_groupAddOnCounts[g].size(); ++i) {
            const int quantity = m_groupAddOnCounts[g][i];
            const auto price = effectiveAddOnPrice(g, i);
            if (quantity <= 0 || !price) continue;
            out.push_back({group.customCatName(),
                           QString::number(quantity) + QStringLiteral(" x ") +
                               addOns[i].ingredientName() + QStringLiteral("(+") + currency +
                               QLatin1Char(' ') + jsonTextForm(*price) + QStringLiteral("),")});
        }
    }
    return out;
}

// Each ticked option is preceded by a comma, so a non-empty text starts with one:
// ",Spice:Hot,Spice:Mild". The groups passed in must be in the order used by
// createItemPreferenceLists(), as ticks are matched by position.
QString MenuScreenProvider::getPreferenceNames(const QList<PreferenceGroup>& groups) const {
    QString text;
    for (int p = 0; p < groups.size() && p < m_preferenceSelections.size(); ++p) {
        const auto options = groups[p].prefOptionList();
        for (int o = 0; o < options.size() && o < m_preferenceSelections[p].size(); ++o) {
            if (m_preferenceSelections[p][o])
                text += QLatin1Char(',') + groups[p].name() + QLatin1Char(':') + options[o].name();
        }
    }
    return text;
}

void MenuScreenProvider::chooseItemSize(int sizeIndex) {
    const auto sizes = m_customizationItem.sizeListWidget();
    if (!inRange(sizes, sizeIndex)) return;
    const auto& size = sizes[sizeIndex];
    // The size name has to change before any add-on price is looked up, since
    // getSelectedAddOnPrice() depends on it.
    updateItemSizeRadio(size.sizeName());
    setSelectedItemPrice(jsonRealValue(size.price()).value_or(0.0));
    updateItemSizeId(size.sizeId());
    checkIsAddonSizeAvailable();
    // Choosing a size discards every chosen add-on, even those with one price for all sizes. This
    // way addOnMinus() never subtracts a price from a different size than the one addOnPlus()
    // added.
    initItemCustomizationLists();
}

// validate() re-checks every group, so the group that changed needs no special handling.
void MenuScreenProvider::liveValidate(int /*group*/, bool isMandatory) {
    // Before the first press of "Add Item" nothing is checked, so groups the user has not reached
    // yet are not marked.
    if (m_isValidationPressed && isMandatory) validate();
}

MenuScreenProvider::ChoiceResult MenuScreenProvider::addOnPlus(int group, int addOn) {
    if (!inRange(m_itemCustomizationList, group) || !inRange(m_groupAddOnCounts, group) ||
        !inRange(m_groupAddOnCounts[group], addOn))
        return ChoiceResult::Unchanged;
    const auto& g = m_itemCustomizationList[group];
    const int count = inRange(m_groupSelectedCounts, group) ? m_groupSelectedCounts[group] : 0;
    const auto maxVal = jsonIntegerValue(g.maxVal());
    // A single-choice group is full at 1, whatever its maximum says. Otherwise the limit applies
    // to summed quantities: with a maximum of 3, two of one add-on and one of another fill the
    // group. A maximum that does not read as an integer means no limit.
    const bool full = g.isSingleChoice() ? count == 1 : (maxVal && count == *maxVal);
    ChoiceResult result = ChoiceResult::MaximumReached;
    if (!full) {
        const auto price = effectiveAddOnPrice(group, addOn);
        const auto amount = price ? jsonRealValue(*price) : std::nullopt;
        if (amount) {
            incrementAdditionalCustomizationPrice(*amount);
            updateItemCustomizationSizeList(group, addOn, m_groupAddOnCounts[group][addOn] + 1);
            result = ChoiceResult::Changed;
        } else {
            // No price in the chosen size: the add-on cannot be taken with it.
            result = ChoiceResult::Unchanged;
        }
    }
    liveValidate(group, g.isMandatory());
    return result;
}

MenuScreenProvider::ChoiceResult MenuScreenProvider::addOnMinus(int group, int addOn) {
    if (!inRange(m_itemCustomizationList, group) || !inRange(m_groupAddOnCounts, group) ||
        !inRange(m_groupAddOnCounts[group], addOn))
        return ChoiceResult::Unchanged;
    // At quantity 0 nothing is subtracted, so neither the count nor the total can drop below what
    // was added.
    ChoiceResult result = ChoiceResult::Unchanged;
    const int quantity = m_groupAddOnCounts[group][addOn];
    if (quantity > 0) {
        const auto price = effectiveAddOnPrice(group, addOn);
        const double amount = price ? jsonRealValue(*price).value_or(0.0) : 0.0;
        decrementAdditionalCustomizationPrice(amount);
        updateItemCustomizationSizeList(group, addOn, quantity - 1);
        result = ChoiceResult::Changed;
    }
    liveValidate(group, m_itemCustomizationList[group].isMandatory());
    return result;
}

MenuScreenProvider::ChoiceResult MenuScreenProvider::changePreferenceTick(int group, int option,
                                                                          bool ticked) {
    const auto groups = m_customizationItem.fooditemprefrencewidgetList();
    if (!inRange(groups, group) || !inRange(m_preferenceSelections, group) ||
        !inRange(m_preferenceSelections[group], option))
        return ChoiceResult::Unchanged;
    const int count =
        inRange(m_preferenceSelectedCounts, group) ? m_preferenceSelectedCounts[group] : 0;
    const auto max = jsonIntegerValue(groups[group].maxSelection());
    ChoiceResult result = ChoiceResult::Changed;
    // Only ticking is limited; unticking goes through even in a full group. A missing maximum sets
    // no limit.
    if (ticked && max && count == *max)
        result = ChoiceResult::MaximumReached;
    else
        updateItemPreferenceSizeList(group, option, ticked);
    liveValidate(group, groups[group].isMandatory());
    return result;
}

// Only reads the pop-up's state and leaves the cart untouched. A failed tax calculation is handed
// back as the error in place of a line.
Result<CartLine> MenuScreenProvider::buildCustomizedCartLine() const {
    const MenuItem& item = m_customizationItem;
    // Taxes and subtotals are based on this combined price: a size at 100 with add-ons of 30 gives
    // 130, while order_item_cust_price stays 0 because the add-ons are already included.
    const double unitPrice = m_selectedItemPrice + m_addOnTotal;

    QList<ItemTaxRate> rates;
    // For sized items the rates belong to the size, found by the id that updateItemSizeId()
    // stored.
    if (item.isSizeAvailable()) {
        const auto sizes = item.sizeListWidget();
        for (const auto& size : sizes) {
            if (size.sizeId() == m_selectedSizeId) {
                rates = size.itemTaxList();
                break;
            }
        }
    } else {
        rates = item.itemTaxList();
    }
    auto taxes = getItemTaxList(unitPrice, rates);
    if (!taxes) return taxes.error();

    Json line = Json::object();
    line["order_itemCategory"] = selectedCategory().categryId();
    line["order_item_price"] = unitPrice;
    line["order_item_cust_price"] = 0;
    line["subTotal"] = unitPrice;
    line["itemCartSubTotal"] = unitPrice;
    line["order_item_qty"] = 1;
    line["order_itemid"] = item.itemId();
    line["order_itemname"] = item.value("ItemName");
    line["order_size"] = m_itemSizeRadioValue ? m_itemSizeRadioValue->toStdString() : "";
    line["item_notes"] = m_itemNoteController.text().toStdString();
    // An item's own size id takes precedence; the size chosen in the pop-up is used only when the
    // item has none.
    line["order_item_subtype_id"] = item.sizeId().is_null() ? m_selectedSizeId : item.sizeId();
    // These keys are present whenever the item has add-on groups, as empty arrays if nothing was
    // chosen.
    if (!m_itemCustomizationList.isEmpty()) {
        Json ids = Json::array();
        for (const auto& selection : getCustomIds())
            ids.push_back(selection.toJson());
        Json descriptions = Json::array();
        for (const auto& description : getCustomDesc())
            descriptions.push_back(description.toJson());
        line["custom_ids"] = std::move(ids);
        line["custom_desc"] = std::move(descriptions);
    }
    if (item.isPreference())
        line["preference_names"] =
            getPreferenceNames(item.fooditemprefrencewidgetList()).toStdString();
    line["item_tax"] = toJsonList(taxes.value());
    return CartLine(std::move(line));
}

// Building and validating both come before the first cart change, so a false result leaves the
// cart as it was.
bool MenuScreenProvider::addCustomizedItemToCart() {
    auto built = buildCustomizedCartLine();
    if (!built) {
        qDebug().noquote() << QStringLiteral("Error: ") + built.errorMessage();
        return false;
    }
    if (!validate()) {
        // From here on liveValidate() re-checks on changes to mandatory groups, so a mark can
        // clear as the user fills the gap.
        updateIsValidationPressed();
        return false;
    }
    const CartLine& line = built.value();
    // Lines are compared by their whole JSON text, so a different size, note or add-on gives a
    // separate line.
    const std::string text = line.jsonText();
    int match = -1;
    for (int i = 0; i < m_cartItemList.size(); ++i) {
        if (m_cartItemList[i].jsonText() == text) {
            match = i;
            break;
        }
    }
    if (match < 0)
        insertCartItems(line);
    else
        updateItemQuantity(match, m_cartItemList[match].orderItemQty() + 1);
    // Adds the same sum that the line carries as its unit price, for one unit, whether the line is
    // new or an existing quantity went up.
    updateCartTotalAmount(m_cartTotalAmount + m_selectedItemPrice + m_addOnTotal);
    updateCartItemTotal(m_cartItemCount + 1);
    getCartItemTaxList();
    updateIsValidationPressed();
    return true;
}

// Optional groups need 0. A mandatory group needs its own minimum when its selection type is 1, or
// 0 if that minimum is not an integer; with other types it needs 1.
int MenuScreenProvider::groupMinimum(int group) const {
    if (!inRange(m_itemCustomizationList, group)) return 0;
    const auto& g = m_itemCustomizationList[group];
    if (!g.isMandatory()) return 0;
    if (g.selectionType() == 1) return static_cast<int>(jsonIntegerValue(g.minVal()).value_or(0));
    return 1;
}

// The check on the minimum comes first because the valid flags are not rebuilt for an item without
// groups; an index outside the current groups gives 0 and is not marked.
bool MenuScreenProvider::isGroupMarked(int group) const {
    return groupMinimum(group) > 0 && inRange(m_groupValidFlags, group) &&
           !m_groupValidFlags[group];
}

bool MenuScreenProvider::isPreferenceGroupMarked(int group) const {
    return inRange(m_preferenceValidFlags, group) && !m_preferenceValidFlags[group];
}

// Single source for an add-on's price: size-dependent add-ons use the chosen size, the others
// their own price. The cart texts and the plus and minus steps all go through here, so what is
// shown matches what is charged.
std::optional<Json> MenuScreenProvider::effectiveAddOnPrice(int group, int addOn) const {
    if (!inRange(m_itemCustomizationList, group)) return std::nullopt;
    const auto addOns = m_itemCustomizationList[group].ingredientwidgetList();
    if (!inRange(addOns, addOn)) return std::nullopt;
    const auto& ingredient = addOns[addOn];
    if (ingredient.isSizeAvalilable()) return getSelectedAddOnPrice(ingredient.foodSubTypeList());
    return ingredient.price();
}

// Gives for example "(Select at least 1 out of 4 options)". The minimum shown is the group's raw
// value, not the result of groupMinimum().
QString MenuScreenProvider::addOnGroupSubtitle(int group) const {
    if (!inRange(m_itemCustomizationList, group)) return {};
    const auto& g = m_itemCustomizationList[group];
    if (g.isSingleChoice()) return QStringLiteral("(Select any one)");
    return QStringLiteral("(Select at least ") + jsonTextForm(g.minVal()) +
           QStringLiteral(" out of ") + QString::number(g.ingredientCount()) +
           QStringLiteral(" options)");
}

QString MenuScreenProvider::preferenceGroupSubtitle(int group) const {
    const auto groups = m_customizationItem.fooditemprefrencewidgetList();
    if (!inRange(groups, group)) return {};
    return QStringLiteral("(Select up to ") + jsonTextForm(groups[group].maxSelection()) +
           QStringLiteral(" option)");
}

// Uses the same sum as the unit price in buildCustomizedCartLine(), so the pop-up shows what the
// cart line will cost before taxes are worked out.
QString MenuScreenProvider::customizationTotalText() const {
    return QStringLiteral("Total: ") + currencyText() + QLatin1Char(' ') +
           numberQText(m_selectedItemPrice + m_addOnTotal);
}

} // namespace kv
