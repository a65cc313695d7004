/*
 * Lets the user edit the cart's customer and see the amount due, with the hub as the single store
 * of both. Typing goes from an input into its text model in the hub, and the change signals of the
 * hub and its models lead back to showCustomer() and showAmount(), so outside changes reach the
 * open dialog too. Placing closes the dialog first and then runs the order as a coroutine tied to
 * the page beneath, which also shows the outcome. The cross takes the other way out: it clears the
 * customer inputs and closes.
 */
#include "ordering/screens/place_order_panel.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/number_text.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/responsive.h"
#include "menu/menu_screen_provider.h"
#include "ordering/place_order.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int innerMargin = 20;

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D9D9D9; border: none;"));
    return line;
}

QLabel* label(const QString& text, int pixelSize, int weight, Qt::Alignment alignment) {
    auto* out = new QLabel(text);
    out->setFont(KitFonts::poppins(pixelSize, weight));
    out->setAlignment(alignment);
    return out;
}

// Shows the outcome on the page the dialog was opened over; the dialog itself has gone by then.
void report(QWidget* context, const PlaceOrder::Outcome& outcome) {
    // The page went away while the order was under way: there is nowhere left to show the outcome,
    // so it is dropped.
    if (!context) return;
    switch (outcome.kind) {
    case PlaceOrder::Outcome::Kind::Placed:
        CustomToast().showCustomToast(context, outcome.message);
        break;
    case PlaceOrder::Outcome::Kind::Banner:
        CustomToast::showBanner(context, outcome.message);
        break;
    case PlaceOrder::Outcome::Kind::FailureToast:
        CustomToast().showFailedCustomToast(context, outcome.message);
        break;
    }
}

// The guarded pointer is taken by value, so the coroutine keeps its own copy after place() has
// returned. It is read once to start the order and again after the wait, when it is null if the
// page was destroyed meanwhile.
QCoro::Task<void> placeAndReport(QPointer<QWidget> context) {
    const PlaceOrder::Outcome outcome = co_await PlaceOrder::place(
        context.data(), AppRegistry::get<MenuScreenProvider>(), AppRegistry::get<TablesProvider>(),
        AppRegistry::get<PrinterProvider>());
    report(context.data(), outcome);
}

// Mirrors a field of the hub into an input without echoing the user's own typing back.
void follow(QLineEdit* input, const TextFieldModel& model) {
    // QLineEdit::setText() moves the cursor to the end and drops the undo history. When the user
    // corrects a letter in the middle of a name, the model's signal comes back here with an equal
    // text, and the comparison leaves the cursor where it was.
    if (input->text() != model.text()) input->setText(model.text());
}

} // namespace

PlaceOrderPanel::PlaceOrderPanel(QWidget* context)
    : m_hub(AppRegistry::get<MenuScreenProvider>()), m_context(context),
      m_scroll(new QScrollArea(this)), m_content(new QWidget) {
    setObjectName(QStringLiteral("placeOrderDialog"));
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    const bool isPhone = Responsive::isMobile(context);

    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(innerMargin, 16, innerMargin, innerMargin);
    content->setSpacing(10);

    // The title stays centred on the card: the cross's width is balanced on the other side.
    auto* titleRow = new QHBoxLayout;
    m_close = new QPushButton(QStringLiteral("\u2715"));
    m_close->setObjectName(QStringLiteral("placeOrderClose"));
    m_close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    m_close->setFlat(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(32, 32);
    m_close->setFont(KitFonts::poppins(18, 700));
    m_close->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; }").arg(colors.primaryColor.name()));
    auto* title = label(texts->text(u"Place Order"), 18, 700, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("placeOrderTitle"));
    // setFixedSize() has already given the cross its width of 32, so the spacer is right before
    // any layout has run.
    titleRow->addSpacing(m_close->width());
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_close);
    content->addLayout(titleRow);
    content->addWidget(divider());

    auto* heading = label(texts->text(u"Customer Details"), 15, 600, Qt::AlignLeading);
    heading->setObjectName(QStringLiteral("placeOrderCustomerHeading"));
    content->addWidget(heading);

    m_mobile = new PhoneNumberField(texts->text(u"Mobile No"),
                                    AppPref::textOrNull(AppPref::getShopCountryCode()));
    m_mobile->setObjectName(QStringLiteral("placeOrderMobile"));
    // The layout is decided once, when the dialog opens, while the window width comes in at each
    // call: 400 gives a picker of 350 on a phone, and 1000 gives 400 on the desktop.
    m_mobile->setPickerWidth(
        [isPhone](int windowWidth) { return isPhone ? windowWidth - 50 : windowWidth * 2 / 5; });
    content->addWidget(m_mobile);

    m_name = new LabelledLineEdit(texts->text(u"Name"));
    m_name->setObjectName(QStringLiteral("placeOrderName"));
    content->addWidget(m_name);

    m_email = new LabelledLineEdit(texts->text(u"Email ID") + QStringLiteral(" (") +
                                   texts->text(u"Optional") + QStringLiteral(")"));
    m_email->setObjectName(QStringLiteral("placeOrderEmail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    content->addWidget(m_email);

    content->addWidget(divider());
    auto* amountRow = new QHBoxLayout;
    auto* toBePaid = label(texts->text(u"To Be Paid"), 15, 600, Qt::AlignLeading);
    toBePaid->setObjectName(QStringLiteral("placeOrderToBePaid"));
    m_amount = label(QString(), 15, 700, Qt::AlignTrailing | Qt::AlignVCenter);
    m_amount->setObjectName(QStringLiteral("placeOrderAmount"));
    amountRow->addWidget(toBePaid, 1);
    amountRow->addWidget(m_amount);
    content->addLayout(amountRow);
    content->addWidget(divider());

    m_place = AlertDialogPanel::actionButton(texts->text(u"Place Order"), colors.primaryColor,
                                             Qt::white, 6, 15, 600);
    m_place->setObjectName(QStringLiteral("placeOrderButton"));
    content->addWidget(m_place);

    m_scroll->setObjectName(QStringLiteral("placeOrderScroll"));
    m_scroll->setWidget(m_content);
    // The content takes the width of the viewport, so the inputs stretch with the card; with the
    // horizontal bar off, anything wider would be cut.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which switches the content's background filling on. With
    // both the viewport and the content unfilled, what lies behind them shows through.
    m_content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    setContentLayout(outer);

    connect(m_mobile, &PhoneNumberField::changed, this, [this] { onMobileEdited(); });
    // textEdited reports the user's typing and not setText(), so the texts written by follow() do
    // not run back into the hub.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_hub.customerNameController().setText(text); });
    connect(m_email, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_hub.customerEmailController().setText(text); });
    connect(m_place, &QPushButton::clicked, this, [this] { place(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeAndClear(); });
    // The hub is not owned by the panel. Naming the panel as receiver ends these connections when
    // it is destroyed, so a later change cannot reach its deleted labels and inputs.
    connect(&m_hub, &MenuScreenProvider::changed, this, [this] {
        showCustomer();
        showAmount();
    });
    connect(&m_hub.customerNameController(), &TextFieldModel::changed, this,
            [this] { showCustomer(); });
    connect(&m_hub.customerEmailController(), &TextFieldModel::changed, this,
            [this] { showCustomer(); });
    connect(&m_hub.customerMobileController(), &TextFieldModel::changed, this,
            [this] { showCustomer(); });

    // The signals tell only of later changes; the customer and total already in the hub are drawn
    // here.
    showCustomer();
    showAmount();
}

// A phone window of 400 by 800 gives a width of 350 and a height of at most 550; a desktop window
// of 1400 by 900 gives 400 and 700. Shorter content makes a shorter card, longer content scrolls,
// and neither side falls below 120.
QSize PlaceOrderPanel::sizeHint() const {
    const QSizeF window = Responsive::screenSize(m_context ? m_context.data() : this);
    const bool isPhone = Responsive::isMobileWidth(window.width());
    const int width = isPhone ? int(window.width()) - 50 : int(window.width() / 3.5);
    const int heightLimit = int(window.height()) - (isPhone ? 250 : 200);
    // The content is asked for its height because a scroll area's own hint is capped and would not
    // tell the full height.
    const int contentHeight = m_content->layout()->hasHeightForWidth()
                                  ? m_content->layout()->heightForWidth(width)
                                  : m_content->sizeHint().height();
    return {qMax(120, width), qMax(120, qMin(contentHeight, heightLimit))};
}

void PlaceOrderPanel::showCustomer() {
    follow(m_name, m_hub.customerNameController());
    follow(m_email, m_hub.customerEmailController());
    // A mobile filled from a table or an order is in its stored form, "91-555-IN": the field
    // shows its country and national number.
    const QString mobile = m_hub.customerMobileController().text();
    const auto stored = PlaceOrder::splitStoredMobile(mobile);
    // The split form is used only when its country is one the picker knows; both parts are
    // compared first, so equal values are not set again.
    if (stored && PhoneCountries::byCode(stored->countryCode)) {
        if (m_mobile->country().code != stored->countryCode)
            m_mobile->setCountry(stored->countryCode);
        if (m_mobile->number() != stored->number) m_mobile->setNumber(stored->number);
    } else if (m_mobile->number() != mobile) {
        // Other text goes in whole as the number and leaves the country as it is. While the user
        // types, the model holds the bare number, which equals the field's, so nothing is
        // rewritten.
        m_mobile->setNumber(mobile);
    }
}

void PlaceOrderPanel::showAmount() {
    m_amount->setText(AppPref::textOrNull(AppPref::getShopCurrency()) + QLatin1Char(' ') +
                      twoDecimalsQ(m_hub.cartGrandTotal()));
}

// The hub receives the mobile twice: the bare number in the text model and the composed form,
// which depends on the order method. The typed value is copied first, because setText() can run
// showCustomer() before the second write.
void PlaceOrderPanel::onMobileEdited() {
    const PhoneNumber typed = m_mobile->phoneNumber();
    m_hub.customerMobileController().setText(typed.number);
    m_hub.setCustomerMobileWithCode(PlaceOrder::composeFullMobileNumber(
        m_hub.selectedOrderMethod(), typed.dialCode, typed.number, typed.countryCode));
}

void PlaceOrderPanel::place() {
    // Copied before the route closes, since the panel and its members may not outlast that call.
    // Nothing after it touches a member.
    const QPointer<QWidget> context = m_context;
    Navigator::closeOwnRoute(this);
    // Started without waiting: the dialog has gone, the outcome is shown on the page.
    [[maybe_unused]] auto task = placeAndReport(context);
}

// The hub is cleared while the panel is surely alive, and closing comes last. Unlike a tap on the
// barrier, the cross does not keep the typed customer.
void PlaceOrderPanel::closeAndClear() {
    PlaceOrder::clearCustomerInputs(m_hub);
    Navigator::closeOwnRoute(this);
}

} // namespace kv
