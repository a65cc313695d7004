/*
 * Keeps the cart and its totals, and stores the choices and form texts of an order, telling the
 * screens through changed(). The cart works in two layers: small steps that change one thing and
 * notify, and whole actions (addPlainItem, increaseCartLine, decreaseCartLine) that run those
 * steps in a fixed order. That order is line, total amount, item count, then getCartItemTaxList,
 * which needs the first two up to date to work out the taxes and the grand total. Code that calls
 * a small step by itself has to bring the other figures in line.
 */
#include "menu/menu_screen_provider.h"

#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QCoreApplication>
#include <QDebug>

namespace kv {
namespace {

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> openBoxHandle(const QString& name) {
    // A failed lookup is only logged, so the hub can still be built; code that uses a handle has
    // to allow for an empty one.
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "MenuScreenProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

MenuScreenProvider::MenuScreenProvider(QObject* parent)
    : QObject(parent), m_menuBox(openBoxHandle<OfflineMenuDataModel>(Boxes::offlineHiveDatabase())),
      m_orderBox(openBoxHandle<OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {}

MenuScreenProvider::~MenuScreenProvider() {
    // Destroying a std::thread that is still joinable ends the program, so the hub waits for a
    // menu release that may be running. Without one, joinable() is false and nothing waits.
    if (m_formerMenuRelease.joinable()) m_formerMenuRelease.join();
}

void MenuScreenProvider::getAppVersion() {
    AppPref::setStoreVersion(QCoreApplication::applicationVersion());
}

// ---- Cart ----

void MenuScreenProvider::insertCartItems(const CartLine& line) {
    m_cartItemList.push_back(line);
    emit changed();
}

void MenuScreenProvider::updateItemQuantity(int index, qint64 quantity) {
    if (index < 0 || index >= m_cartItemList.size()) return;
    // The quantity is stored as given; decreaseCartLine stops at 1 before it gets here.
    m_cartItemList[index].setOrderItemQty(quantity);
    emit changed();
}

// Later lines move up by one, so an index kept from before the call may name another line. Total,
// count and taxes still include the removed line until they are updated.
void MenuScreenProvider::deleteCartItems(int index) {
    if (index < 0 || index >= m_cartItemList.size()) return;
    m_cartItemList.removeAt(index);
    emit changed();
}

void MenuScreenProvider::updateCartItemTotal(int count) {
    m_cartItemCount = count;
    emit changed();
}

void MenuScreenProvider::updateCartTotalAmount(double amount) {
    m_cartTotalAmount = amount;
    emit changed();
}

// Notifies once, after all fields are reset, so no listener sees an empty cart with old totals.
void MenuScreenProvider::clearCartItems() {
    m_cartItemList.clear();
    m_cartTaxList.clear();
    m_oldKotList.clear();
    m_cartGrandTotal = 0;
    m_cartTotalAmount = 0;
    m_cartItemCount = 0;
    emit changed();
}

// One rate without a usable percentage fails the whole list, so a line never carries part of its
// taxes. A percentage may also be a text: a price of 120 at "2.5" gives 120 * 2.5 / 100 = 3.
Result<QList<ItemTaxLine>> MenuScreenProvider::getItemTaxList(double unitPrice,
                                                              const QList<ItemTaxRate>& rates) {
    QList<ItemTaxLine> lines;
    lines.reserve(rates.size());
    for (const auto& rate : rates) {
        const auto percentage = jsonRealValue(rate.taxpercentage());
        if (!percentage)
            return Error{QStringLiteral("the tax rate %1 has no percentage")
                             .arg(jsonTextForm(rate.taxname()))};
        // Multiplied before dividing, as the bills the back end prints do.
        lines.push_back({rate.taxname(), unitPrice * *percentage / 100});
    }
    return lines;
}

// Works from the tax amounts stored in the lines, which are per unit, and multiplies them by the
// quantity. With a tax of 3 on a line of quantity 2 and the same tax of 1.5 on a line of quantity
// 1, its entry becomes 6 + 1.5 = 7.5. Everything is rebuilt from zero, so repeated calls do not
// add up.
void MenuScreenProvider::getCartItemTaxList() {
    m_cartTaxList.clear();
    // Runs parallel to m_cartTaxList: a position found here is used as the index there, so both
    // must grow together.
    QList<QString> names; // text forms, compared exactly
    double taxSum = 0;
    // as_const keeps the loop from detaching the shared list, which could copy all the lines.
    for (const auto& line : std::as_const(m_cartItemList)) {
        const auto& taxes = line.itemTax();
        if (!taxes.is_array()) continue;
        const double quantity = static_cast<double>(line.orderItemQty());
        for (const auto& entry : taxes) {
            if (!entry.is_object()) continue;
            // A missing or unreadable amount counts as 0, but its tax name still gets an entry.
            const double amount =
                jsonRealValue(entry.value("taxamount", nlohmann::ordered_json())).value_or(0.0) *
                quantity;
            const auto& name = entry.value("taxname", nlohmann::ordered_json());
            const QString nameText = jsonTextForm(name);
            const auto at = names.indexOf(nameText);
            if (at >= 0) {
                m_cartTaxList[at].taxAmount += amount;
            } else {
                names.push_back(nameText);
                m_cartTaxList.push_back({name, amount});
            }
            taxSum += amount;
        }
    }
    // Takes m_cartTotalAmount as it stands, so the callers update that first; a total of 300 with
    // 7.5 tax gives 307.5.
    m_cartGrandTotal = m_cartTotalAmount + taxSum;
    emit changed();
}

// Whatever can fail, the price and the tax rates, is worked out before the cart is touched. The
// price must be a JSON number; a text such as "120" is refused, although tax percentages may be
// texts.
Status MenuScreenProvider::addPlainItem(const MenuItem& item) {
    const auto& price = item.price();
    if (!price.is_number())
        return Error{QStringLiteral("the item %1 has no price").arg(item.itemName())};
    const auto rates = item.itemTaxList();
    QList<ItemTaxLine> taxes;
    if (!rates.isEmpty()) {
        auto computed = getItemTaxList(price.get<double>(), rates);
        if (!computed) return computed.error();
        taxes = std::move(computed.value());
    }
    // The line takes the category selected now, so the same item tapped under "All Items" and
    // under its own category gives two lines.
    const CartLine line =
        CartLine::plain(item, selectedCategory().categryId(), AppPref::getShopId(), taxes);
    int match = -1;
    for (int i = 0; i < m_cartItemList.size(); ++i) {
        if (m_cartItemList[i].isSamePlainItem(line)) {
            match = i;
            break;
        }
    }
    if (match < 0)
        insertCartItems(line);
    else
        updateItemQuantity(match, m_cartItemList[match].orderItemQty() + 1);
    // Each of these steps notifies, so listeners see states in between; the figures agree only
    // after getCartItemTaxList.
    updateCartTotalAmount(m_cartTotalAmount + price.get<double>());
    updateCartItemTotal(m_cartItemCount + 1);
    getCartItemTaxList();
    return Status::success();
}

void MenuScreenProvider::increaseCartLine(int index) {
    if (index < 0 || index >= m_cartItemList.size()) return;
    const auto& line = m_cartItemList[index];
    // Read before the update, because that emits changed() and a listener may alter the list this
    // reference points into.
    const double unit = line.unitPrice();
    updateItemQuantity(index, line.orderItemQty() + 1);
    updateCartTotalAmount(m_cartTotalAmount + unit);
    updateCartItemTotal(m_cartItemCount + 1);
    getCartItemTaxList();
}

// False stands for an index outside the cart as well as for a quantity of 1. Otherwise one unit
// goes: 3 at 120 with a total of 360 becomes 2 with 240.
bool MenuScreenProvider::decreaseCartLine(int index) {
    if (index < 0 || index >= m_cartItemList.size()) return false;
    const auto& line = m_cartItemList[index];
    if (line.orderItemQty() <= 1) return false;
    const double unit = line.unitPrice();
    updateItemQuantity(index, line.orderItemQty() - 1);
    updateCartTotalAmount(m_cartTotalAmount - unit);
    updateCartItemTotal(m_cartItemCount - 1);
    getCartItemTaxList();
    return true;
}

// ---- Order context ----

TabControllerModel* MenuScreenProvider::createTabBarController(int length, int initialIndex) {
    // The earlier controller is destroyed at once, so pointers to it must be dropped before this
    // call. The new one has the hub as its parent and is deleted with it; callers must not delete
    // it.
    delete m_tabBarController;
    m_tabBarController = new TabControllerModel(length, initialIndex, this);
    return m_tabBarController;
}

void MenuScreenProvider::selectTab(int index) {
    if (m_tabBarController) m_tabBarController->animateTo(index);
}

// Like the other setters here, this notifies even when the value stays the same, so calling it
// unconditionally from a directly connected changed() handler would recurse.
void MenuScreenProvider::updateSelectedOption(int option) {
    m_selectedOption = option;
    emit changed();
}

void MenuScreenProvider::updateSelectedTableNumber(const QString& tableNumber) {
    m_selectedTableNumber = tableNumber;
    emit changed();
}

// Stored as given, without a check against known order types.
void MenuScreenProvider::updateSelectedOrderMethod(const QString& orderType) {
    m_selectedOrderMethod = orderType;
    emit changed();
}

void MenuScreenProvider::updatePaymentMethodSelected(int paymentCode) {
    m_selectedPaymentMethod = paymentCode;
    emit changed();
}

// ---- Customer forms ----

void MenuScreenProvider::setCustomerMobileWithCode(const QString& mobile) {
    m_customerMobileWithCode = mobile;
    emit changed();
}

// toggleDiscountExpanded() comes through here too, so both ways notify.
void MenuScreenProvider::setDiscountExpanded(bool expanded) {
    m_isDiscountExpanded = expanded;
    emit changed();
}

// Switches the type only; what was typed into the amount and percentage fields stays.
void MenuScreenProvider::setDiscountType(const QString& type) {
    m_discountType = type;
    emit changed();
}

// Parts and country are set by separate calls, each with its own changed(), so a listener may see
// new parts beside the old country.
void MenuScreenProvider::setStoredMobileParts(const QStringList& parts) {
    m_storedMobileParts = parts;
    emit changed();
}

void MenuScreenProvider::setStoredMobileCountry(const QString& country) {
    m_storedMobileCountry = country;
    emit changed();
}

// Separate from the number that setCustomerMobileWithCode keeps; setting one leaves the other as
// it was.
void MenuScreenProvider::setSettleMobileWithCode(const QString& mobile) {
    m_settleMobileWithCode = mobile;
    emit changed();
}

// ---- Settle keypad ----

void MenuScreenProvider::updateKeypadInputString(const QString& key) {
    m_keypadController.setText(m_keypadController.text() + key);
    emit changed();
}

void MenuScreenProvider::backspaceKeypadinputString() {
    const QString& text = m_keypadController.text();
    // "125" becomes "12"; a single character or an empty input ends up empty, so pressing on is
    // harmless.
    m_keypadController.setText(text.size() <= 1 ? QString() : text.left(text.size() - 1));
    emit changed();
}

void MenuScreenProvider::clearKeypadInputString() {
    m_keypadController.clear();
    emit changed();
}

} // namespace kv
