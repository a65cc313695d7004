#include "ordering/screens/settle_order_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_toast.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "ordering/checkout_discount.h"
#include "ordering/screens/settle_form_m.h"
#include "ordering/settle_form_prefill.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QVBoxLayout>

namespace kv {
namespace {

bool settleOrderIsTable(const MenuScreenProvider& hub) {
    return hub.selectedOrderMethod() == QStringLiteral("Dine In");
}

} // namespace

SettleOrderM::SettleOrderM(QString total, QWidget* parent)
    : QWidget(parent), m_total(std::move(total)) {
    setObjectName(QStringLiteral("SettleOrderM"));
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    OrderDetailsProvider& history = AppRegistry::get<OrderDetailsProvider>();
    if (settleOrderIsTable(hub))
        m_tableNo = hub.selectedTableNumber();
    else
        m_orderId = AppPref::getSelectedOrderId();

    // The history's open list first, the stored record when the list does not name the order;
    // an order known to neither must not be settled under the previous customer.
    if (SettleFormPrefill::fill(hub, history.activeOrdersList(), m_orderId, m_tableNo) ==
        SettleFormPrefill::Source::Nothing)
        SettleFormPrefill::fillFrom(hub, QString(), QString(), QString());

    SettleFormM::Config config;
    config.customer = SettleFormM::Config::Customer::StoredOrder;
    config.initialCountry = hub.storedMobileParts().isEmpty()
                                ? AppPref::getShopCountryCode().value_or(QStringLiteral("null"))
                                : hub.storedMobileCountry();
    config.mobileForm = SettleFormFigures::MobileForm::DialCodeNumber;
    const double orderTotal = CheckoutDiscount::readNumber(m_total).value_or(0.0);
    config.total = [orderTotal] { return orderTotal; };
    config.tiles = PaymentTypeTiles::Mode::StoredOrder;
    config.clear = DiscountSection::ClearKind::KeepsChoice;
    config.objectName = QStringLiteral("settleOrderForm");
    m_form = new SettleFormM(std::move(config));
    m_form->setTitle(AppLocalizations::of(this)->text(u"Customer Details"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);

    connect(&history, &OrderDetailsProvider::changed, m_form->discountSection(),
            &DiscountSection::refresh);
    connect(m_form, &SettleFormM::backClicked, m_form, &SettleFormM::backToCart);
    connect(m_form, &SettleFormM::paymentChosen, this, &SettleOrderM::choosePayment);
    connect(m_form, &SettleFormM::proceedClicked, this, &SettleOrderM::proceed);
}

void SettleOrderM::choosePayment() {
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    if (settleOrderIsTable(hub) || m_orderId.isEmpty()) {
        // A table's order is built at Proceed; only the highlight moves.
        m_form->paymentTiles()->refresh();
        return;
    }
    // The open order keeps its KOTs as the kitchen knows them; only what was chosen here
    // changes.
    if (Status updated = SettleFormFigures::updateStoredPayment(hub, m_orderId); !updated)
        qDebug() << "Settle page: payment not stored on the order:" << updated.errorMessage();
}

void SettleOrderM::proceed() {
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    const Result<nlohmann::ordered_json> order = SettleFormFigures::rebuiltStoredOrder(hub);
    if (!order) {
        // The order left the store while the page was open: there is nothing to settle.
        qDebug() << "Settle page:" << order.errorMessage();
        CustomToast().showFailedCustomToast(this, QStringLiteral("No Order Found!"));
        return;
    }
    AppPref::setSelectedOrderObj(QString::fromStdString(
        order.value().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
    if (settleOrderIsTable(hub)) AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
    m_form->closeAndOpenKeypad(SettleFormFigures::orderTotalText(order.value()));
}

} // namespace kv
