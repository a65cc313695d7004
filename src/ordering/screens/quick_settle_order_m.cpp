/*
 * Prepares the phone settle form for a new cart, storing the cart's total and payment method in
 * the preferences first, and opens the amount-paid keypad on "Proceed".
 */
#include "ordering/screens/quick_settle_order_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider.h"
#include "ordering/screens/settle_form_m.h"

#include <QVBoxLayout>

namespace kv {

QuickSettleOrderM::QuickSettleOrderM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QuickSettleOrderM"));
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    AppPref::setOrderTotalAmount(numberQText(hub.cartGrandTotal()));
    // The lit tile is the payment the order records: a code left from an earlier order must not
    // settle this one under another method than the one shown.
    AppPref::setPaymentMethod(hub.selectedPaymentMethod());

    SettleFormM::Config config;
    config.customer = SettleFormM::Config::Customer::NewCart;
    config.mobileForm = SettleFormFigures::MobileForm::DialCodeNumberCountry;
    // A function and not a number, so the form can ask the hub for the total of the moment.
    config.total = [] { return AppRegistry::get<MenuScreenProvider>().cartGrandTotal(); };
    config.objectName = QStringLiteral("quickSettleForm");
    m_form = new SettleFormM(std::move(config));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    m_form->showDueTitle(AppLocalizations::of(this)->text(u"Due"));
    // The form only announces the tap on the arrow; this connection makes it return to the cart.
    connect(m_form, &SettleFormM::backClicked, m_form, &SettleFormM::backToCart);
    connect(m_form, &SettleFormM::proceedClicked, this, &QuickSettleOrderM::proceed);
}

// The total is read again at the tap, not taken from the constructor, so a later change counts.
void QuickSettleOrderM::proceed() {
    m_form->closeAndOpenKeypad(
        twoDecimalsQ(AppRegistry::get<MenuScreenProvider>().cartGrandTotal()));
}

} // namespace kv
