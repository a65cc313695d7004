/*
 * Readies the shared order hub for a delivery settlement, then builds the phone settle form around
 * it. The hub's address texts and payment method are reset first, and the form is created and
 * connected afterwards. Going back is handled by the form itself, while proceeding comes through
 * this page for the address check.
 */
#include "ordering/screens/delivery_settle_order_m.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "menu/menu_screen_provider.h"
#include "ordering/screens/settle_form_m.h"

#include <QVBoxLayout>

namespace kv {

DeliverySettleOrderM::DeliverySettleOrderM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeliverySettleOrderM"));
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    // An address typed at an earlier opening is never offered again.
    hub.streetController().clear();
    hub.cityController().clear();
    hub.stateController().clear();
    hub.countryController().clear();
    // The lit tile is the payment the order records.
    AppPref::setPaymentMethod(hub.selectedPaymentMethod());

    SettleFormM::Config config;
    config.customer = SettleFormM::Config::Customer::NewCart;
    config.withAddress = true;
    config.mobileForm = SettleFormFigures::MobileForm::DialCodeNumber;
    // The total is a callback rather than a number, so each call reads the hub's grand total as it
    // is then.
    config.total = [] { return AppRegistry::get<MenuScreenProvider>().cartGrandTotal(); };
    config.objectName = QStringLiteral("deliverySettleForm");
    m_form = new SettleFormM(std::move(config));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    m_form->discountSection()->setTightAmountCaptions(true);
    m_form->showDueTitle(QStringLiteral("Due"));
    connect(m_form, &SettleFormM::backClicked, m_form, &SettleFormM::backToCart);
    connect(m_form, &SettleFormM::proceedClicked, this, &DeliverySettleOrderM::proceed);
}

void DeliverySettleOrderM::proceed() {
    // A failed address check ends here, with the form still open and no keypad shown.
    if (!m_form->checkAddress()) return;
    m_form->closeAndOpenKeypad(QString());
}

} // namespace kv
