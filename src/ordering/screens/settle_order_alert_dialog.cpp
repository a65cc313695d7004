/*
 * Settles an order stored earlier from a dialog: it copies the order's customer into the hub's
 * settle fields, builds the customer, discount and payment controls, and waits for Proceed. The
 * hub is the state these parts share, so the prefill has to run before the widgets are made: the
 * mobile field's country and the bound text fields are taken from it. Proceed rebuilds the order
 * from the hub, stores it as the selected order and hands its total to the bill settle dialog.
 */
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/number_text.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/responsive.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_text.h"
#include "ordering/checkout_discount.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/payment_type_tiles.h"
#include "ordering/settle_form_figures.h"
#include "ordering/settle_form_prefill.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// One text for both failures: an order not found when the dialog opens, and one gone by the time
// Proceed is pressed.
QString noOrderMessage() {
    return QStringLiteral("No Order Found!");
}

} // namespace

// Returns the route of the opened dialog, or nullptr after the failure toast, so a caller has to
// allow for no dialog.
Route* CustomAlertDialog::showCustomerDetailsSettleOrderAlertDialog(QWidget* context,
                                                                    const QString& orderTotal,
                                                                    const QString& orderNumber,
                                                                    const QString& tableNumber) {
    // The Proceed and mobile handlers keep a reference to this hub, so it has to outlive the
    // dialog.
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    OrderDetailsProvider& history = AppRegistry::get<OrderDetailsProvider>();
    const AppLocalizations* texts = AppLocalizations::of(context);

    // A lookup with a side effect: it also writes the customer into the hub's settle fields, which
    // the widgets below bind to.
    if (SettleFormPrefill::fill(hub, history.activeOrdersList(), orderNumber, tableNumber) ==
        SettleFormPrefill::Source::Nothing) {
        // Neither the order history nor the store knows the order: nothing to settle.
        qDebug() << "Settle dialog: no open order" << orderNumber << "or table" << tableNumber;
        CustomToast().showFailedCustomToast(context, noOrderMessage());
        return nullptr;
    }

    const QSize window = CheckoutFormParts::windowSize(context);
    const bool phone = Responsive::isMobile(context);
    // Text that does not read as a number counts as a total of 0.0.
    const double total = CheckoutDiscount::readNumber(orderTotal).value_or(0.0);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("settleOrderBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(10);

    // The title centred over the whole card; the cross at the trailing end.
    auto* title = new MenuLabel(QStringLiteral("Customer Details"), nullptr, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("settleOrderTitle"));
    title->setFont(KitFonts::poppins(18, 700));
    QToolButton* close = CheckoutFormParts::closeButton(QStringLiteral("settleOrderClose"));
    auto* titleRow = new QHBoxLayout;
    // A gap as wide as the cross balances it on the leading side, which keeps the title in the
    // middle of the card.
    titleRow->addSpacing(close->sizeHint().width());
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(titleRow);

    // A stored number brings its own country; without one the shop's country is used, or empty
    // text if the shop has none.
    const QString country = hub.storedMobileParts().isEmpty()
                                ? AppPref::getShopCountryCode().value_or(QString())
                                : hub.storedMobileCountry();
    // The field's width follows the width it is given: on a phone 400 gives 350, elsewhere 1000
    // gives 400. Phone or not is decided once, when the dialog opens.
    PhoneNumberField* mobile = CheckoutFormParts::mobileField(
        country, hub.settleMobileController(), QStringLiteral("settleOrderMobile"),
        [phone](int width) { return phone ? width - 50 : int(width / 2.5); },
        [&hub](const PhoneNumber& number) {
            // An emptied number leaves the order without a mobile rather than a dial code alone.
            hub.setSettleMobileWithCode(
                SettleFormFigures::mobile(SettleFormFigures::MobileForm::DialCodeNumber, number));
        });
    layout->addWidget(mobile);
    layout->addWidget(CheckoutFormParts::boundField(
        QStringLiteral("Name"), hub.settleNameController(), QStringLiteral("settleOrderName")));
    auto* email = CheckoutFormParts::boundField(QStringLiteral("Email-id (Optional)"),
                                                hub.settleEmailController(),
                                                QStringLiteral("settleOrderEmail"));
    // This guides the input method; the address itself is not checked here.
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(email);

    // This dialog's two messages are fixed texts, unlike the new-cart checkout's.
    auto* discount = new DiscountSection(
        [total] { return total; }, CheckoutDiscount::TotalReset::AsGiven,
        {QStringLiteral("Enter Lower Amount!"), QStringLiteral("Enter Lower Discount!")});
    // The callback returns the number read at opening, so discounts are taken from the same total
    // for as long as the dialog is open.
    layout->addWidget(discount);

    layout->addWidget(CheckoutFormParts::heading(QStringLiteral("Payment Method")));
    layout->addWidget(new PaymentTypeTiles(PaymentTypeTiles::Mode::StoredOrder));
    layout->addSpacing(6);
    QPushButton* proceed = CheckoutFormParts::primaryButton(texts->text(u"Proceed"),
                                                            QStringLiteral("settleOrderProceed"));
    layout->addWidget(proceed);

    // The panel's height figure is the window's height less 200, so a window 900 high gives 700.
    // It is measured once, at opening.
    auto* panel = new CheckoutDialogPanel(body, CheckoutFormParts::dialogWidth(context),
                                          window.height() - 200);
    panel->setObjectName(QStringLiteral("settleOrderAlertDialog"));
    QObject::connect(&history, &OrderDetailsProvider::changed, discount, &DiscountSection::refresh);

    QObject::connect(close, &QToolButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });

    // The handler runs after this method has returned, when the calling holder may be gone (it can
    // be a temporary), so it works on a copy.
    CustomAlertDialog holder = *this;
    QObject::connect(proceed, &QPushButton::clicked, panel, [panel, holder, &hub]() mutable {
        // Built before anything is closed or stored, so that a failure can leave the dialog open
        // with its entries.
        const Result<nlohmann::ordered_json> order = SettleFormFigures::rebuiltStoredOrder(hub);
        if (!order) {
            // The order left the store while the dialog was open: keep everything as it is.
            qDebug() << "Settle dialog:" << order.errorMessage();
            CustomToast().showFailedCustomToast(panel, noOrderMessage());
            return;
        }
        // Fetched while the panel still has its route, because the next dialog needs a context
        // that outlives this one. When it is null the order is still stored, but no bill dialog
        // follows.
        QWidget* next = CheckoutFormParts::lastingContext(panel);
        Navigator::closeOwnRoute(panel);
        // Compact JSON with non-ASCII letters kept. Invalid UTF-8 is replaced, where the library's
        // default would throw.
        AppPref::setSelectedOrderObj(QString::fromStdString(
            order.value().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
        // For a table the active orders are loaded again before the bill dialog opens.
        if (hub.selectedOrderMethod() == QStringLiteral("Dine In"))
            AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
        if (next)
            holder.showBillSettleAlertDialog(next,
                                             SettleFormFigures::orderTotalText(order.value()));
    });

    return CheckoutDialogPanel::open(context, panel, true);
}

} // namespace kv
