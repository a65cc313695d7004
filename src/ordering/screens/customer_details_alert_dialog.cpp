/*
 * Shows the customer details dialog for a new cart and leads on to the bill settling dialog. Name,
 * contact and address go straight into the hub's models and the discount into the preferences, so
 * the dialog hands back no data of its own. The "Due" title is rebuilt whenever the discount
 * section or the hub reports a change. Closing with the button discards what was entered, while
 * "Proceed" keeps it, closes this route and opens the next dialog on the same navigator.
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
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_text.h"
#include "ordering/checkout_decisions.h"
#include "ordering/checkout_discount.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/payment_type_tiles.h"
#include "ordering/settle_form_figures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// Compares the hub's current method text exactly, and each call reads it anew.
bool isDelivery(const MenuScreenProvider& hub) {
    return hub.selectedOrderMethod() == QStringLiteral("Home Delivery");
}

// "Due: Rs.250.00": the currency runs straight into the amount.
QString dueText() {
    return SettleFormFigures::dueTitle(QStringLiteral("Due"));
}

// The mobile as the order builder takes it, in the form the place-order dialog writes.
// An emptied number leaves the order without a mobile rather than a dial code alone.
QString cartMobile(const MenuScreenProvider& hub, const PhoneNumber& typed) {
    // The form depends on the order method, which is read from the hub at every edit of the
    // number.
    return SettleFormFigures::mobile(isDelivery(hub)
                                         ? SettleFormFigures::MobileForm::DialCodeNumber
                                         : SettleFormFigures::MobileForm::DialCodeNumberCountry,
                                     typed);
}

} // namespace

// The handlers outlive this call. They hold the hub by reference because it belongs to the
// registry, while local values such as phone and addressMessage are captured by copy.
Route* CustomAlertDialog::showCustomerDetailsAlertDialog(QWidget* context) {
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    const AppLocalizations* texts = AppLocalizations::of(context);
    const QSize window = CheckoutFormParts::windowSize(context);
    const bool phone = Responsive::isMobile(context);

    // The mobile field opens empty; an earlier customer's number must not reach this order.
    hub.setCustomerMobileWithCode(QString());

    // Has no parent until the panel built further down takes it as its content.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("customerDetailsBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(10);

    auto* due = new MenuLabel(dueText());
    due->setObjectName(QStringLiteral("customerDetailsDue"));
    due->setFont(KitFonts::poppins(18, 700));
    QToolButton* close = CheckoutFormParts::closeButton(QStringLiteral("customerDetailsClose"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(due, 1);
    titleRow->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(titleRow);

    layout->addWidget(CheckoutFormParts::heading(QStringLiteral("Customer Details")));
    layout->addWidget(CheckoutFormParts::boundField(QStringLiteral("Name"),
                                                    hub.customerNameController(),
                                                    QStringLiteral("customerDetailsName")));
    layout->addWidget(CheckoutFormParts::boundField(QStringLiteral("Email-id (Optional)"),
                                                    hub.customerEmailController(),
                                                    QStringLiteral("customerDetailsEmail")));
    // Without a stored shop country the field is given an empty code. The country picker takes the
    // width less 50 in the phone layout and two fifths otherwise: 390 becomes 340, and 1000
    // becomes 400.
    PhoneNumberField* mobile = CheckoutFormParts::mobileField(
        AppPref::getShopCountryCode().value_or(QString()), hub.customerMobileController(),
        QStringLiteral("customerDetailsMobile"),
        [phone](int width) { return phone ? width - 50 : width * 2 / 5; },
        [&hub](const PhoneNumber& number) {
            // The binding keeps the national number in its model; this stores the dial-coded form
            // next to it. That form was emptied on opening, so it stays empty until the cashier
            // edits the field.
            hub.setCustomerMobileWithCode(cartMobile(hub, number));
        });
    layout->addWidget(mobile);

    // Decided once, when the dialog is built: the address rows are not added or removed while it
    // is open.
    if (isDelivery(hub)) {
        layout->addWidget(CheckoutFormParts::heading(QStringLiteral("Address")));
        auto addressRow = [&](const QString& first, TextFieldModel& firstModel,
                              const QString& firstName, const QString& second,
                              TextFieldModel& secondModel, const QString& secondName) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(CheckoutFormParts::boundField(first, firstModel, firstName), 1);
            row->addWidget(CheckoutFormParts::boundField(second, secondModel, secondName), 1);
            layout->addLayout(row);
        };
        addressRow(QStringLiteral("Street Name & Area"), hub.streetController(),
                   QStringLiteral("customerDetailsStreet"), QStringLiteral("City"),
                   hub.cityController(), QStringLiteral("customerDetailsCity"));
        addressRow(QStringLiteral("State"), hub.stateController(),
                   QStringLiteral("customerDetailsState"), QStringLiteral("Country"),
                   hub.countryController(), QStringLiteral("customerDetailsCountry"));
    }

    // The cart total is passed as a function, so the section sees the cart as it stands at each
    // action.
    auto* discount = new DiscountSection(
        [] { return AppRegistry::get<MenuScreenProvider>().cartGrandTotal(); },
        CheckoutDiscount::TotalReset::RoundedToTwoDecimals,
        {texts->text(u"Enter Lower Amount"), texts->text(u"Enter Lower Discount")});
    layout->addWidget(discount);

    layout->addWidget(CheckoutFormParts::heading(QStringLiteral("Payment Type")));
    layout->addWidget(new PaymentTypeTiles(PaymentTypeTiles::Mode::NewCart));
    layout->addSpacing(6);
    QPushButton* proceed = CheckoutFormParts::primaryButton(
        texts->text(u"Proceed"), QStringLiteral("customerDetailsProceed"));
    layout->addWidget(proceed);

    // The body may take the window height less 200 before it scrolls: a window 900 high allows
    // 700.
    auto* panel = new CheckoutDialogPanel(body, CheckoutFormParts::dialogWidth(context),
                                          window.height() - 200);
    panel->setObjectName(QStringLiteral("customerDetailsAlertDialog"));

    // Takes no argument because dueText() works out the whole title again, so one handler serves
    // both signals below.
    const auto refreshDue = [due] { due->setText(dueText()); };
    QObject::connect(discount, &DiscountSection::changed, due, refreshDue);
    // The hub goes on after the dialog has closed; with the label as the receiver, Qt drops the
    // connection when the label is destroyed.
    QObject::connect(&hub, &MenuScreenProvider::changed, due, refreshDue);

    // Undoes what the dialog collected: discount inputs, stored discount, customer inputs and
    // payment choice. The route is closed last, because the discount section used here lives
    // inside the panel.
    QObject::connect(close, &QToolButton::clicked, panel, [panel, discount, &hub] {
        DiscountSection::clearInputs();
        discount->discount().clear();
        CheckoutDecisions::clearCustomerInputs(hub);
        hub.updatePaymentMethodSelected(111);
        Navigator::closeOwnRoute(panel);
    });

    // Copied because the object this was called on may be gone by the time "Proceed" is clicked.
    CustomAlertDialog holder = *this;
    const QString addressMessage = texts->text(u"Please Fill All Address Fields");
    QObject::connect(proceed, &QPushButton::clicked, panel,
                     [panel, holder, addressMessage, &hub]() mutable {
                         if (isDelivery(hub) && hub.streetController().isEmpty()) {
                             CustomToast::showBanner(panel, addressMessage);
                             return;
                         }
                         // Fetched while the panel is still inside its navigator; once the route
                         // closes, the panel can no longer serve as a context.
                         QWidget* next = CheckoutFormParts::lastingContext(panel);
                         // The keypad is given the total before the discount; it collects
                         // "orderTotalAmount".
                         const QString due = twoDecimalsQ(hub.cartGrandTotal());
                         // The total and the next context are held in locals by now, so nothing
                         // below reads from the closed panel.
                         Navigator::closeOwnRoute(panel);
                         // A null context means there is no navigator to open the next dialog on,
                         // so the step is skipped.
                         if (next) holder.showBillSettleAlertDialog(next, due);
                     });

    // Comes after all the connections, since open() deletes the panel and returns null when the
    // context lies in no navigator.
    return CheckoutDialogPanel::open(context, panel, true);
}

} // namespace kv
