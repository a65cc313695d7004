/*
 * Builds the phone page on which an order is settled: customer, optional address, discount,
 * payment tiles and "Proceed". The config decides which of the hub's customer models are edited,
 * the order of the fields and how the tiles work. The inputs are bound to those models, so what is
 * typed lives in the hub and not in the page. The form settles nothing itself: it emits signals
 * for the arrow, "Proceed", the tiles and the discount, and the page around it answers them, often
 * by calling back into methods such as backToCart() or closeAndOpenKeypad().
 */
#include "ordering/screens/settle_form_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_text.h"
#include "ordering/screens/view_order_m.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

QFrame* settleFormDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D9D9D9;"));
    return line;
}

} // namespace

SettleFormM::SettleFormM(Config config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_back(new QToolButton),
      m_title(new MenuLabel(QString(), nullptr, Qt::AlignCenter)) {
    // From here on the settings are read from m_config, as the parameter has been moved from.
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(m_config.objectName);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Each page opens with its discount section closed.
    hub.setDiscountExpanded(false);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The bar: the arrow at the start, the title centred over the whole width.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    m_back->setObjectName(QStringLiteral("settleFormBack"));
    m_back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    m_back->setCursor(Qt::PointingHandCursor);
    // Drawn here once, since changeEvent() covers only later changes of direction.
    showBackArrow();
    m_title->setObjectName(QStringLiteral("settleFormTitle"));
    m_title->setFont(KitFonts::poppins(18, 700));
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    // An empty space as wide as the arrow balances the bar, so the title is centred on the page
    // and not on the rest of the row. The icon size is set earlier because the hint depends on it.
    bar->addSpacing(m_back->sizeHint().width());
    page->addLayout(bar);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("settleFormBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(10);

    // Cart and stored order have separate customer models in the hub, so settling an earlier order
    // does not overwrite the customer typed for the current cart.
    const bool stored = m_config.customer == Config::Customer::StoredOrder;
    TextFieldModel& name = stored ? hub.settleNameController() : hub.customerNameController();
    TextFieldModel& email = stored ? hub.settleEmailController() : hub.customerEmailController();
    TextFieldModel& mobileModel =
        stored ? hub.settleMobileController() : hub.customerMobileController();

    const SettleFormFigures::MobileForm form = m_config.mobileForm;
    PhoneNumberField* mobile = CheckoutFormParts::mobileField(
        m_config.initialCountry, mobileModel, QStringLiteral("settleFormMobile"),
        [](int width) { return width - 50; },
        [&hub, stored, form](const PhoneNumber& number) {
            // Runs long after the constructor has returned. The flag and the form are copies, and
            // the hub reference names the registry's object and not a local, so all three are
            // still valid. The composed mobile is kept apart from the text model bound to the
            // field.
            const QString text = SettleFormFigures::mobile(form, number);
            if (stored)
                hub.setSettleMobileWithCode(text);
            else
                hub.setCustomerMobileWithCode(text);
        },
        texts->text(u"Mobile No"));
    mobile->setEmptyNumberMessage(QStringLiteral("Enter Valid Number"));
    mobile->setInvalidLengthMessage(QStringLiteral("Invalid Mobile Number"));
    LabelledLineEdit* nameField =
        CheckoutFormParts::boundField(texts->text(u"Name"), name, QStringLiteral("settleFormName"));
    LabelledLineEdit* emailField =
        CheckoutFormParts::boundField(texts->text(u"Email ID") + QStringLiteral(" (") +
                                          texts->text(u"Optional") + QStringLiteral(")"),
                                      email, QStringLiteral("settleFormEmail"));
    emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    // The order of these calls is the order on the page: a stored order starts with the mobile, a
    // cart ends with it.
    if (stored) {
        layout->addWidget(mobile);
        layout->addWidget(nameField);
        layout->addWidget(emailField);
    } else {
        layout->addWidget(CheckoutFormParts::heading(texts->text(u"Customer Details")));
        // The cart pages show the name with the e-mail keyboard, as the counter dialogs do.
        nameField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        layout->addWidget(nameField);
        layout->addWidget(emailField);
        layout->addWidget(mobile);
    }

    if (m_config.withAddress) {
        layout->addWidget(settleFormDivider());
        layout->addWidget(CheckoutFormParts::heading(texts->text(u"Address")));
        // Puts two bound inputs side by side with equal stretch, so they share the width. It
        // captures locals by reference and is called only within this block.
        auto addressRow = [&](QStringView first, TextFieldModel& firstModel,
                              const QString& firstName, QStringView second,
                              TextFieldModel& secondModel, const QString& secondName) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            // The models go in as pointers because std::tuple deduces plain values from its
            // arguments and would try to copy the models, leaving the inputs bound to something
            // other than the hub's own.
            for (auto [label, model, objectName] : {std::tuple{first, &firstModel, firstName},
                                                    std::tuple{second, &secondModel, secondName}}) {
                LabelledLineEdit* field =
                    CheckoutFormParts::boundField(texts->text(label), *model, objectName);
                field->setInputMethodHints(Qt::ImhNoPredictiveText);
                row->addWidget(field, 1);
            }
            layout->addLayout(row);
        };
        addressRow(u"Street Name & Area", hub.streetController(),
                   QStringLiteral("settleFormStreet"), u"City", hub.cityController(),
                   QStringLiteral("settleFormCity"));
        addressRow(u"State", hub.stateController(), QStringLiteral("settleFormState"), u"Country",
                   hub.countryController(), QStringLiteral("settleFormCountry"));
    }

    layout->addWidget(settleFormDivider());
    // The refusals are fixed texts on the cart pages and catalogue texts on the open-order page.
    DiscountSection::Texts refusals =
        stored ? DiscountSection::Texts{texts->text(u"Enter Lower Amount") + QStringLiteral("!"),
                                        texts->text(u"Enter Lower Discount") + QStringLiteral("!")}
               : DiscountSection::Texts{QStringLiteral("Enter Lower Amount!"),
                                        QStringLiteral("Enter Lower Discount!")};
    // The section keeps this function and with it a bare pointer, so the localizations object must
    // live at least as long as the section.
    refusals.caption = [texts](QStringView english) { return texts->text(english); };
    // The section receives the total as a function, so it can work with the current figure after
    // the cart has changed.
    m_discount =
        new DiscountSection(m_config.total, CheckoutDiscount::TotalReset::AsGiven, refusals);
    m_discount->setClearKind(m_config.clear);
    m_discount->setRefusalAsToast(true);
    m_discount->outlineClear();
    layout->addWidget(m_discount);
    layout->addWidget(settleFormDivider());

    layout->addWidget(CheckoutFormParts::heading(texts->text(u"Payment Method")));
    m_tiles = new PaymentTypeTiles(m_config.tiles);
    // The tile's English label serves as the key for the catalogue: code 111 gives "Cash", and its
    // translation becomes the caption.
    for (int code : PaymentTypeTiles::codes())
        m_tiles->tile(code)->setText(texts->text(PaymentTypeTiles::label(code)));
    layout->addWidget(m_tiles);
    layout->addWidget(settleFormDivider());

    QPushButton* proceed = CheckoutFormParts::primaryButton(texts->text(u"Proceed"),
                                                            QStringLiteral("settleFormProceed"));
    const CustomColors colors;
    // A widget has a single style sheet, so this replaces whatever primaryButton() may have set
    // and does not add to it.
    proceed->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                          " border: none; border-radius: 23px; }")
                               .arg(colors.primaryColor.name()));
    layout->addWidget(proceed);
    // Takes up the spare height on a tall screen, so the sections stay together at the top.
    layout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settleFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is handed over only now that its layout is in place, as QScrollArea expects. The
    // call also makes the body fill its own background, which is why it is given the white palette
    // below.
    scroll->setWidget(body);
    scroll->viewport()->setPalette(white);
    scroll->viewport()->setAutoFillBackground(true);
    body->setPalette(white);
    page->addWidget(scroll, 1);

    // Clicks are passed on as signals of the form; without a connection made by the page around
    // it, the arrow and "Proceed" have no effect.
    connect(m_back, &QToolButton::clicked, this, &SettleFormM::backClicked);
    // Going back is the arrow: a new cart page in this page's place.
    Navigator::setBackHandler(this, [this] { emit backClicked(); });
    connect(proceed, &QPushButton::clicked, this, &SettleFormM::proceedClicked);
    connect(m_tiles, &PaymentTypeTiles::chosen, this, &SettleFormM::paymentChosen);
    connect(m_discount, &DiscountSection::changed, this, &SettleFormM::discountChanged);
}

void SettleFormM::setTitle(const QString& title) {
    m_title->setText(title);
}

QString SettleFormM::title() const {
    return m_title->text();
}

bool SettleFormM::checkAddress() {
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    if (!hub.streetController().isEmpty() || !hub.cityController().isEmpty() ||
        !hub.stateController().isEmpty() || !hub.countryController().isEmpty())
        return true;
    CustomToast().showCustomToast(
        this,
        AppLocalizations::of(this)->text(u"Please Fill All Address Fields") + QStringLiteral("!"));
    return false;
}

void SettleFormM::showDueTitle(const QString& dueWord) {
    // The word is captured by value, since the function is kept by both connections after this
    // call ends. Each call of showDueTitle() adds another pair of connections, so a form should
    // get only one.
    const auto redraw = [this, dueWord] { setTitle(SettleFormFigures::dueTitle(dueWord)); };
    connect(this, &SettleFormM::discountChanged, this, redraw);
    connect(&AppRegistry::get<MenuScreenProvider>(), &MenuScreenProvider::changed, this, redraw);
    // The signals tell only of later changes; this call sets the first title.
    redraw();
}

void SettleFormM::backToCart() {
    Navigator* navigator = Navigator::of(this);
    Route* route = Navigator::routeOf(this);
    // Replacing keeps the depth of the route stack, so going back from the cart does not lead to
    // this page again. The cart page is created only when there is a route to replace; otherwise
    // nothing happens.
    if (navigator && route) navigator->replace(route, new ViewOrderM);
}

void SettleFormM::closeAndOpenKeypad(const QString& due) {
    // The page that opened the cart page stays; the keypad opens over it.
    QWidget* next = CheckoutFormParts::lastingContext(this);
    // This page may be destroyed from here on, so only locals and the argument are used
    // afterwards; "due" must therefore not refer to a text the page owns. If no lasting widget was
    // found, the page closes and no keypad opens.
    Navigator::closeOwnRoute(this);
    if (next) CustomAlertDialog().showBillSettleAlertDialog(next, due);
}

void SettleFormM::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A switch to a right-to-left language while the page is open turns the arrow around at once;
    // other change events need nothing beyond the base class.
    if (event->type() == QEvent::LayoutDirectionChange) showBackArrow();
}

void SettleFormM::showBackArrow() {
    // The arrow points to where the reading starts.
    m_back->setIcon(QIcon(layoutDirection() == Qt::RightToLeft
                              ? QStringLiteral(":/assets/settle_m_forward.svg")
                              : QStringLiteral(":/assets/settle_m_back.svg")));
}

} // namespace kv
