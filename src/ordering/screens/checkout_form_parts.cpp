/*
 * Supplies the building blocks of the checkout dialogs: a centred card that scrolls, inputs tied
 * to the hub's text models, and the discount section. Typed text lives in those models, while the
 * discounted amount and the order total are read back from the preferences, so the widgets can be
 * rebuilt without losing either. In the discount section a click goes through CheckoutDiscount,
 * refresh() then re-reads the stored state into the controls, and changed() tells the owning
 * dialog to update its own figures. A card is built around its finished body first and handed to
 * open() last, because open() may delete it.
 */
#include "ordering/screens/checkout_form_parts.h"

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
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"
#include "foundation/text_field_model.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_text.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace kv {
namespace {

// Looked up on each call instead of being kept in a member, so the static clearInputs() can reach
// it too.
MenuScreenProvider& hub() {
    return AppRegistry::get<MenuScreenProvider>();
}

// Draws at twice the logical size to stay sharp on dense screens: a 24x24 icon gets a 48x48
// pixmap, while the device pixel ratio keeps the painter's coordinates at 24x24.
QIcon svgIcon(const QString& path, QSize size) {
    constexpr qreal ratio = 2.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    SvgPicture::paint(painter, path, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting has to be finished before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

// A text action in the primary colour: "Clear", "Apply".
QPushButton* textButton(const QString& label, const QString& objectName, bool filled) {
    const CustomColors colors;
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setFont(KitFonts::poppins(14, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                " border-radius: 4px; padding: 9px 18px; }"
                                "QPushButton:pressed { background: %2; }")
                     .arg(colors.primaryColor.name(), colors.primaryColor.darker(115).name())
               : QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                " padding: 6px 8px; }")
                     .arg(colors.primaryColor.name()));
    return button;
}

// The tiles are checkable, so a click flips the checked state by itself. Setting it here brings
// the tile back to the stored choice; clicking the tile already chosen would otherwise leave it
// unchecked.
void paintPreset(QPushButton* preset, bool lit) {
    const CustomColors colors;
    preset->setChecked(lit);
    QColor tint = colors.primaryColor;
    tint.setAlphaF(0.4);
    // HexArgb keeps the 0.4 alpha in the colour string; the plain name() used for the border drops
    // it.
    preset->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: black; border: 1px solid %2;"
                       " border-radius: 4px; padding: 7px 4px; }")
            .arg(lit ? tint.name(QColor::HexArgb) : QStringLiteral("white"),
                 colors.primaryColor.name()));
}

// Returns the value label alone. The caption stays reachable through its object name, the value's
// name plus "Caption", which refresh() relies on when it rewrites the colons.
QLabel* totalRow(QVBoxLayout* into, const QString& caption, const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new MenuLabel(caption);
    label->setObjectName(objectName + QStringLiteral("Caption"));
    label->setFont(KitFonts::poppins(14, 500));
    auto* value = new MenuLabel(QString(), nullptr, Qt::AlignTrailing | Qt::AlignVCenter);
    value->setObjectName(objectName);
    value->setFont(KitFonts::poppins(14, 600));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(value);
    into->addLayout(row);
    return value;
}

} // namespace

// ---- CheckoutDialogPanel ----

CheckoutDialogPanel::CheckoutDialogPanel(QWidget* body, int width, int maxHeight, QWidget* parent)
    : AlertDialogPanel(parent), m_body(body),
      m_scroll(setScrollingContent(body, QStringLiteral("checkoutDialogScroll"), 4)),
      m_width(width), m_maxHeight(maxHeight) {
    // The extra 8 matches the one in sizeHint(), so a body at the height limit still gets its
    // whole card.
    setMaximumSize(width, maxHeight + 8);
    // Lets the card hear the body's layout requests, which eventFilter() turns into a new size and
    // position.
    body->installEventFilter(this);
}

// Uses height-for-width where the body supports it, since wrapped text gets taller as the card
// gets narrower. With a limit of 600, a body of 450 gives a card of 458, and a body of 900 gives
// 608 and scrolls.
QSize CheckoutDialogPanel::sizeHint() const {
    const int bodyHeight =
        m_body->hasHeightForWidth() ? m_body->heightForWidth(m_width) : m_body->sizeHint().height();
    return {m_width, qMin(bodyHeight, m_maxHeight) + 8};
}

bool CheckoutDialogPanel::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends LayoutRequest when a child is shown, hidden or resized, for example when the
    // discount section opens. The event is still passed on below.
    if (watched == m_body && event->type() == QEvent::LayoutRequest) refit();
    return AlertDialogPanel::eventFilter(watched, event);
}

// Takes over the panel in both outcomes: the navigator receives it, or it is deleted here. After a
// null result the caller must not touch the panel or anything inside it.
Route* CheckoutDialogPanel::open(QWidget* context, CheckoutDialogPanel* panel, bool dismissible) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) {
        // The name is logged before the delete, while the panel can still be read.
        qDebug() << "A checkout dialog was asked for outside the application's pages:"
                 << panel->objectName();
        delete panel;
        return nullptr;
    }
    return navigator->push(panel, RouteKind::Dialog, dismissible);
}

// The navigator places a dialog once, when it is pushed; a body that grows later needs the card
// to follow it.
void CheckoutDialogPanel::refit() {
    QWidget* host = parentWidget();
    // Before the push the card may have no parent, and there is nothing to centre it in yet.
    if (!host) return;
    // Never larger than the host, so the offsets below cannot turn negative. A 400x608 card in a
    // 1200x800 host lands at 400, 96.
    const QSize wanted = sizeHint().boundedTo(host->size());
    setGeometry((host->width() - wanted.width()) / 2, (host->height() - wanted.height()) / 2,
                wanted.width(), wanted.height());
}

// ---- CheckoutFormParts ----

QSize CheckoutFormParts::windowSize(QWidget* context) {
    if (Navigator* navigator = Navigator::of(context)) return navigator->size();
    // Without a navigator the top-level window decides, and with neither a fixed 800x600 keeps the
    // callers' arithmetic usable.
    return context && context->window() ? context->window()->size() : QSize(800, 600);
}

int CheckoutFormParts::dialogWidth(QWidget* context) {
    const int width = windowSize(context).width();
    // Whole-number division: a window 1366 wide gives 455 on the desktop, and one 390 wide gives
    // 380 in the phone layout.
    return Responsive::isMobile(context) ? width - 10 : width / 3;
}

void CheckoutFormParts::bind(QLineEdit* edit, TextFieldModel& model) {
    bindTextField(edit, model);
}

// The field comes back without a parent; the layout it is added to gives it one.
LabelledLineEdit* CheckoutFormParts::boundField(const QString& label, TextFieldModel& model,
                                                const QString& objectName) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    bind(edit, model);
    return edit;
}

void CheckoutFormParts::digitsOnly(QLineEdit* edit) {
    // The validator tests the whole text, so "12a" is refused, and the star lets the field be
    // emptied again. It is a child of the edit and is destroyed with it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // A hint for on-screen keyboards; the validator does the actual restricting.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
}

// The order of steps matters here: the length limit is widened first, then the model is bound, and
// the caller's handler is connected last.
PhoneNumberField* CheckoutFormParts::mobileField(const QString& countryCode, TextFieldModel& model,
                                                 const QString& objectName,
                                                 std::function<int(int)> pickerWidth,
                                                 std::function<void(const PhoneNumber&)> onEdited,
                                                 const QString& label) {
    auto* field = new PhoneNumberField(label, countryCode);
    field->setObjectName(objectName);
    field->numberEdit()->setObjectName(objectName + QStringLiteral("Input"));
    field->numberEdit()->setFont(KitFonts::poppins(14));
    field->countryButton()->setObjectName(objectName + QStringLiteral("Country"));
    field->setSearchHint(QStringLiteral("Search country"));
    field->setPickerWidth(std::move(pickerWidth));
    // A stored number longer than the country allows is shown whole rather than cut, since the
    // order carries it whole until the cashier edits it.
    if (model.text().size() > field->numberEdit()->maxLength())
        field->numberEdit()->setMaxLength(int(model.text().size()));
    // Binding comes after the limit is raised, because QLineEdit cuts text set on it to its
    // maximum length.
    bind(field->numberEdit(), model);
    // Connected after the binding, so filling in the stored number is not reported to onEdited as
    // an edit by the cashier.
    QObject::connect(field, &PhoneNumberField::changed, field, std::move(onEdited));
    return field;
}

QLabel* CheckoutFormParts::heading(const QString& text, int pixelSize, int weight) {
    // English headings still start at the reading direction's start in Arabic.
    auto* label = new MenuLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    return label;
}

QToolButton* CheckoutFormParts::closeButton(const QString& objectName) {
    auto* close = new QToolButton;
    close->setObjectName(objectName);
    // The button shows an icon and no text, so screen readers need a name from here.
    close->setAccessibleName(l10n(u"Close"));
    close->setIcon(svgIcon(QStringLiteral(":/assets/checkout_close.svg"), QSize(24, 24)));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    return close;
}

QPushButton* CheckoutFormParts::primaryButton(const QString& label, const QString& objectName) {
    const CustomColors colors;
    QPushButton* button =
        AlertDialogPanel::actionButton(label, colors.primaryColor, Qt::white, 6, 16, 600);
    button->setObjectName(objectName);
    // Together with the fixed vertical policy this keeps the button at its size hint or 46 pixels,
    // whichever is larger.
    button->setMinimumHeight(46);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// Ask for this before closing the route, while the widget still lies inside the navigator. The
// result is null outside one, so callers have to check it.
QWidget* CheckoutFormParts::lastingContext(QWidget* inside) {
    return Navigator::of(inside);
}

// ---- DiscountHeader ----

DiscountHeader::DiscountHeader(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("discountHeader"));
    setText(QStringLiteral("Discount"));
    setFont(KitFonts::poppins(16, 600));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Shows a state and does not toggle it: the open flag belongs to the hub, and refresh() passes it
// in here after a click.
void DiscountHeader::setExpanded(bool expanded) {
    m_expanded = expanded;
    // The arrow is painted and not a widget, so the state is also given as text for accessibility
    // tools.
    setAccessibleDescription(expanded ? QStringLiteral("open") : QStringLiteral("closed"));
    update();
}

// The 40 pixels beyond the text leave room for the 30 that painting reserves for the arrow.
QSize DiscountHeader::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 40, 36};
}

// Positions are worked out left to right and then mirrored for Arabic. In a 200x36 header the
// arrow sits at x 174, y 6; mirrored it moves to x 2, and the text area shifts to the other side
// with it.
void DiscountHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect textArea =
        QStyle::visualRect(layoutDirection(), rect(), rect().adjusted(0, 0, -30, 0));
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(
        textArea, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter),
        text());
    const QRect arrow = QStyle::visualRect(layoutDirection(), rect(),
                                           QRect(width() - 26, (height() - 24) / 2, 24, 24));
    SvgPicture::paint(painter,
                      m_expanded ? QStringLiteral(":/assets/checkout_arrow_up.svg")
                                 : QStringLiteral(":/assets/checkout_arrow_down.svg"),
                      QRectF(arrow));
}

// ---- DiscountSection ----

void DiscountSection::outlineClear() {
    // Replaces the flat style given by textButton(); the click handler stays as it is.
    m_clear->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: black; border: 1px solid black;"
                       " border-radius: 4px; padding: 5px 14px; }"
                       "QPushButton:pressed { background: #eeeeee; }"));
}

// Builds both the amount and the percentage rows once, and refresh() shows the one that applies.
// caption() already runs in the initialiser list, which works because m_texts is declared before
// the radio buttons in the class; keep that order.
DiscountSection::DiscountSection(std::function<double()> orderTotal,
                                 CheckoutDiscount::TotalReset reset, Texts texts, QWidget* parent)
    : QWidget(parent), m_orderTotal(std::move(orderTotal)), m_reset(reset),
      m_texts(std::move(texts)), m_header(new DiscountHeader), m_body(new QWidget),
      m_amountRadio(new QRadioButton(caption(u"Amount"))),
      m_percentageRadio(new QRadioButton(caption(u"Percentage"))), m_amountRow(new QWidget),
      m_percentageRows(new QWidget) {
    setObjectName(QStringLiteral("discountSection"));
    m_header->setText(caption(u"Discount"));
    m_body->setObjectName(QStringLiteral("discountPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_header);
    layout->addWidget(m_body);

    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);

    // The type and "Clear".
    auto* typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 0, 0, 0);
    m_amountRadio->setObjectName(QStringLiteral("discountAmountRadio"));
    m_percentageRadio->setObjectName(QStringLiteral("discountPercentageRadio"));
    // Both radios become children of m_body, and Qt makes radio buttons with the same parent
    // exclusive without a button group.
    for (QRadioButton* radio : {m_amountRadio, m_percentageRadio}) {
        radio->setFont(KitFonts::poppins(14));
        radio->setCursor(Qt::PointingHandCursor);
        typeRow->addWidget(radio);
    }
    typeRow->addStretch(1);
    QPushButton* clear = textButton(caption(u"Clear"), QStringLiteral("discountClear"), false);
    // Kept in a member so outlineClear() can restyle it later.
    m_clear = clear;
    typeRow->addWidget(clear);
    body->addLayout(typeRow);

    // "Amount": the amount and Apply.
    auto* amountLayout = new QHBoxLayout(m_amountRow);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    amountLayout->setSpacing(10);
    LabelledLineEdit* amount =
        CheckoutFormParts::boundField(caption(u"Enter Amount"), hub().discountAmountController(),
                                      QStringLiteral("discountAmountInput"));
    CheckoutFormParts::digitsOnly(amount);
    amount->setMaximumWidth(250);
    amountLayout->addWidget(amount, 1);
    QPushButton* applyAmount =
        textButton(caption(u"Apply"), QStringLiteral("discountAmountApply"), true);
    amountLayout->addWidget(applyAmount, 0, Qt::AlignBottom);
    amountLayout->addStretch(0);
    body->addWidget(m_amountRow);

    // "Percentage": the preset tiles, the custom percentage and Apply.
    auto* percentageLayout = new QVBoxLayout(m_percentageRows);
    percentageLayout->setContentsMargins(0, 0, 0, 0);
    percentageLayout->setSpacing(8);
    auto* presetRow = new QHBoxLayout;
    presetRow->setContentsMargins(0, 0, 0, 0);
    presetRow->setSpacing(6);
    // The tiles are appended in the order of presets(), and refresh() pairs the two lists by
    // index.
    for (int percent : CheckoutDiscount::presets()) {
        auto* preset = new QPushButton(CheckoutDiscount::presetLabel(percent));
        preset->setObjectName(QStringLiteral("discountPreset%1").arg(percent));
        preset->setFont(KitFonts::poppins(13, 500));
        preset->setCursor(Qt::PointingHandCursor);
        preset->setCheckable(true); // checked: the tinted, chosen tile
        preset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(preset, &QPushButton::clicked, this, [this, percent] {
            CheckoutDiscount::choosePreset(percent);
            // A preset and a custom percentage exclude each other, so text left in the custom
            // field would contradict the lit tile.
            hub().discountPercentController().clear();
            refresh();
            emit changed();
        });
        presetRow->addWidget(preset);
        m_presets << preset;
    }
    percentageLayout->addLayout(presetRow);
    auto* customRow = new QHBoxLayout;
    customRow->setContentsMargins(0, 0, 0, 0);
    customRow->setSpacing(10);
    LabelledLineEdit* custom =
        CheckoutFormParts::boundField(caption(u"Custom"), hub().discountPercentController(),
                                      QStringLiteral("discountCustomInput"));
    CheckoutFormParts::digitsOnly(custom);
    custom->setMaximumWidth(150);
    customRow->addWidget(custom, 1);
    QPushButton* applyPercentage =
        textButton(caption(u"Apply"), QStringLiteral("discountPercentageApply"), true);
    customRow->addWidget(applyPercentage, 0, Qt::AlignBottom);
    customRow->addStretch(1);
    percentageLayout->addLayout(customRow);
    body->addWidget(m_percentageRows);

    auto* totals = new QVBoxLayout;
    totals->setContentsMargins(0, 4, 0, 0);
    totals->setSpacing(4);
    m_subTotal = totalRow(totals, caption(u"Sub Total") + QStringLiteral(": "),
                          QStringLiteral("discountSubTotal"));
    m_discounted = totalRow(totals, caption(u"Discount") + QStringLiteral(": "),
                            QStringLiteral("discountDiscount"));
    m_toBePaid = totalRow(totals, caption(u"To Be Paid") + QStringLiteral(": "),
                          QStringLiteral("discountToBePaid"));
    body->addLayout(totals);

    // Opening or closing leaves the stored discount alone, so changed() is not emitted.
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        hub().toggleDiscountExpanded();
        refresh();
    });
    // Listens to clicked and not toggled: refresh() calls setChecked(), which can emit toggled and
    // would run chooseType() without a user action.
    connect(m_amountRadio, &QRadioButton::clicked, this,
            [this] { chooseType(QStringLiteral("Amount")); });
    connect(m_percentageRadio, &QRadioButton::clicked, this,
            [this] { chooseType(QStringLiteral("Percentage")); });
    connect(clear, &QPushButton::clicked, this, [this] {
        // Here the typed inputs and the chosen preset survive, so the cashier can apply the same
        // discount again.
        if (m_clearKind == ClearKind::KeepsChoice) {
            discount().removeApplied();
            refresh();
            emit changed();
            return;
        }
        // The models are emptied along with the stored discount, so no old figure stays in the
        // inputs.
        clearInputs();
        discount().clear();
        refresh();
        emit changed();
    });
    // textEdited reports the user's typing and not text set by the program, so emptying a field
    // from code does not come through here. The owner hears nothing until "Apply", since changed()
    // is not emitted.
    connect(amount, &QLineEdit::textEdited, this, [this](const QString& text) {
        CheckoutDiscount::storeTypedAmount(text);
        refresh();
    });
    connect(custom, &QLineEdit::textEdited, this, [this](const QString& text) {
        CheckoutDiscount::storeTypedPercentage(text);
        refresh();
    });
    connect(applyAmount, &QPushButton::clicked, this, &DiscountSection::apply);
    connect(applyPercentage, &QPushButton::clicked, this, &DiscountSection::apply);
    // Picks up hub changes made elsewhere. refresh() reads the hub without writing to it, so this
    // cannot loop.
    connect(&hub(), &MenuScreenProvider::changed, this, &DiscountSection::refresh);
    refresh();
}

// Made afresh for each action, so a discount is worked out from the total of that moment and not
// from the one the dialog opened with.
CheckoutDiscount DiscountSection::discount() const {
    return CheckoutDiscount(m_orderTotal(), m_reset);
}

void DiscountSection::clearInputs() {
    hub().discountAmountController().clear();
    hub().discountPercentController().clear();
}

// Applies whichever type the hub holds, so both "Apply" buttons share this slot.
void DiscountSection::apply() {
    const CheckoutDiscount::Outcome outcome = discount().apply(hub().discountType());
    switch (outcome) {
    case CheckoutDiscount::Outcome::NothingStored:
        // Without a stored value there is nothing to show or report, and the inputs stay as they
        // are.
        return;
    case CheckoutDiscount::Outcome::Applied:
        clearInputs();
        break;
    case CheckoutDiscount::Outcome::AmountTooHigh:
        clearInputs();
        refuse(m_texts.lowerAmount);
        break;
    case CheckoutDiscount::Outcome::PercentageTooHigh:
        clearInputs();
        refuse(m_texts.lowerDiscount);
        break;
    }
    // Refusals arrive here as well as an applied discount, so the totals and the owner's figures
    // are re-read in each of these cases.
    refresh();
    emit changed();
}

void DiscountSection::refuse(const QString& message) {
    if (m_refusalAsToast)
        CustomToast().showCustomToast(this, message);
    else
        CustomToast::showBanner(this, message);
}

void DiscountSection::chooseType(const QString& type) {
    // Clicking the radio that is already chosen also emits clicked; without this return it would
    // take off an applied discount.
    if (type == hub().discountType()) return;
    hub().setDiscountType(type);
    // The applied discount was worked out under the previous type, so it goes when the type
    // changes.
    discount().removeApplied();
    refresh();
    emit changed();
}

QString DiscountSection::caption(QStringView english) const {
    return m_texts.caption ? m_texts.caption(english) : english.toString();
}

// The single place where stored state becomes visible; handlers change the state first and then
// call this.
void DiscountSection::refresh() {
    MenuScreenProvider& state = hub();
    const bool expanded = state.isDiscountExpanded();
    m_header->setExpanded(expanded);
    // Showing or hiding the body changes the layout, which makes a surrounding CheckoutDialogPanel
    // resize and centre itself again.
    m_body->setVisible(expanded);
    // Any type other than "Amount" is shown as a percentage.
    const bool byAmount = state.discountType() == QStringLiteral("Amount");
    (byAmount ? m_amountRadio : m_percentageRadio)->setChecked(true);
    m_amountRow->setVisible(byAmount);
    m_percentageRows->setVisible(!byAmount);
    for (int i = 0; i < m_presets.size(); ++i)
        paintPreset(m_presets.at(i),
                    CheckoutDiscount::isPresetChosen(CheckoutDiscount::presets().at(i)));
    if (m_tightAmountCaptions) {
        // The delivery page runs the colon into the caption in its amount layout only.
        const QString colon = byAmount ? QStringLiteral(":") : QStringLiteral(": ");
        const std::pair<QLabel*, QString> captions[] = {{m_subTotal, caption(u"Sub Total")},
                                                        {m_discounted, caption(u"Discount")},
                                                        {m_toBePaid, caption(u"To Be Paid")}};
        // The loop's own caption hides the member function of that name. The label is found by
        // object name, for example "discountSubTotalCaption".
        for (const auto& [value, caption] : captions)
            if (auto* label = findChild<QLabel*>(value->objectName() + QStringLiteral("Caption")))
                label->setText(caption + colon);
    }
    // The sub total comes from the live order total, while the two rows below show what was last
    // stored in the preferences.
    m_subTotal->setText(twoDecimalsQ(m_orderTotal()));
    m_discounted->setText(CheckoutDiscount::shownAmount(AppPref::getDiscountedAmount()));
    m_toBePaid->setText(CheckoutDiscount::shownAmount(AppPref::getOrderTotalAmount()));
}

} // namespace kv
