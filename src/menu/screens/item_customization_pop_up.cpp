/*
 * Builds every card once, in the constructor, from the hub's customization item, and afterwards
 * only updates the widgets it kept. A click is a request to the hub; refresh() then reads the hub
 * back and sets radios, counts, prices, boxes, marks, note and total, so the screen shows what the
 * hub accepted. The kept widget lists are filled in build order and indexed by group and row, the
 * same numbers the hub is asked with. The pop-up fills its window, and placePanel() seats the
 * visible panel at the bottom of it.
 */
#include "menu/screens/item_customization_pop_up.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_dialog.h"
#include "menu/screens/menu_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int kPanelRadius = 16;

// The price stays a JSON value up to this point and jsonTextForm() alone decides how it is
// written; no rounding or fixed number of decimals is applied here.
QString priceText(const nlohmann::ordered_json& price) {
    return MenuText::currency() + u' ' + jsonTextForm(price);
}

// The label is returned without a parent. It joins the widget tree, and gets its owner, when the
// row layout holding it is added to a card.
ElidedLabel* oneLine(const QString& text, int pixelSize, int weight, const QColor& color) {
    auto* label = new ElidedLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setColor(color);
    return label;
}

QToolButton* roundButton(const QString& text, const QString& name) {
    const CustomColors colors;
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    // The 15px radius in the style below is half of this side, which makes the button a circle;
    // the two must change together.
    button->setFixedSize(30, 30);
    button->setFont(KitFonts::poppins(18, 600));
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 1.5px solid %1; border-radius: 15px; color: %1;"
                       " background: white; padding: 0px; }"
                       "QToolButton:pressed { background: %2; }"
                       "QToolButton:disabled { border-color: %3; color: %3; }")
            .arg(colors.primaryColor.name(), colors.paleTealColor.name(),
                 colors.inactiveGreyColor.name()));
    return button;
}

// Gives the controls of one row names that differ only in the kind: ("addOnPlus", 1, 2) becomes
// "addOnPlus_1_2". Both numbers count from 0.
QString rowName(const char* kind, int group, int index) {
    return QString::fromLatin1(kind) + u'_' + QString::number(group) + u'_' +
           QString::number(index);
}

} // namespace

// ---- ItemCustomizationPopUp ----

ItemCustomizationPopUp::ItemCustomizationPopUp(MenuScreenProvider& hub, int position,
                                               QWidget* parent)
    : QWidget(parent), m_hub(hub), m_position(position) {
    setObjectName(QStringLiteral("itemCustomizationPopUp"));
    // The pop-up covers the whole window, so its own background must stay clear for the window
    // behind to show around the panel.
    setAttribute(Qt::WA_TranslucentBackground);
    // Lets the pop-up itself hold the focus after the note field gives it up, without becoming a
    // stop for the Tab key.
    setFocusPolicy(Qt::ClickFocus);
    // Must come before the connections and the first refresh(), because refresh() uses m_note and
    // m_total without a null check.
    build();
    // The hub announces a choice before its live check marks a group, and a failed check
    // announces nothing; so every control of the pop-up redraws once more when its step is done.
    connect(&m_hub, &MenuScreenProvider::changed, this, &ItemCustomizationPopUp::refresh);
    // The note's text model has its own signal, so a text set there from elsewhere also reaches
    // the field.
    connect(&m_hub.itemNoteController(), &TextFieldModel::changed, this,
            &ItemCustomizationPopUp::refresh);
    // build() leaves the add-on prices empty and nothing checked; this first pass fills them in
    // from the hub.
    refresh();
}

// The hub must already be prepared for the item, since the constructor reads it at once to build
// the cards. FillWindow is asked for because the pop-up places its own panel inside whatever area
// it is given.
ItemCustomizationPopUp* ItemCustomizationPopUp::open(QWidget* context, MenuScreenProvider& hub,
                                                     int position) {
    auto* popUp = new ItemCustomizationPopUp(hub, position);
    MenuDialog::open(context, popUp, MenuDialog::Placement::FillWindow);
    return popUp;
}

// The cast drops the fraction: a desktop window 1000 wide gives 1000 / 2.8 = 357.1, so 357. A
// phone's width comes back unchanged.
int ItemCustomizationPopUp::panelWidthFor(int windowWidth, bool phone) {
    return phone ? windowWidth : int(windowWidth / 2.8);
}

// Once it has a parent the pop-up asks for the parent's present size; before that, the screen is
// the only measure there is.
QSize ItemCustomizationPopUp::sizeHint() const {
    if (parentWidget()) return parentWidget()->size();
    return Responsive::screenSize(this).toSize();
}

// The total and the add button are one widget, so this and totalText() both reach m_total.
QAbstractButton* ItemCustomizationPopUp::addItemButton() const {
    return m_total;
}

QString ItemCustomizationPopUp::headerName() const {
    return m_name->text();
}

QString ItemCustomizationPopUp::headerPrice() const {
    return m_price->text();
}

QString ItemCustomizationPopUp::totalText() const {
    return m_total->totalText();
}

// value() makes both lookups tolerant: a group out of range gives an empty list, and an add-on out
// of range gives null. The caller must check for null.
QAbstractButton* ItemCustomizationPopUp::plusButton(int group, int addOn) const {
    return m_plus.value(group).value(addOn);
}

QAbstractButton* ItemCustomizationPopUp::minusButton(int group, int addOn) const {
    return m_minus.value(group).value(addOn);
}

// An unknown group or add-on gives an empty string, which differs from "0", the text of an
// existing row with nothing chosen.
QString ItemCustomizationPopUp::quantityText(int group, int addOn) const {
    QLabel* label = m_quantities.value(group).value(addOn);
    return label ? label->text() : QString();
}

CustomSquareCheckBox* ItemCustomizationPopUp::preferenceBox(int group, int option) const {
    return m_preferenceBoxes.value(group).value(option);
}

void ItemCustomizationPopUp::build() {
    const CustomColors colors;
    const MenuItem& item = m_hub.customizationItem();

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("customizationPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("QFrame#customizationPanel { background: white;"
                                          " border-top-left-radius: %1px;"
                                          " border-top-right-radius: %1px; }")
                               .arg(kPanelRadius));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Header, scroll area and footer must stay items 0, 1 and 2 of this layout; placePanel() finds
    // the header and footer by those positions.
    layout->addWidget(buildHeader());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("customizationContent"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(14, 14, 14, 14);
    cards->setSpacing(12);
    // Without a size card m_sizeRadios stays empty, and the size loop in refresh() has nothing to
    // do.
    if (item.isSizeAvailable()) cards->addWidget(buildSizeCard());
    // No group is skipped, even one without add-ons, so index g means the same group in
    // m_addOnCards, in the button lists and in the hub.
    for (int g = 0; g < m_hub.itemCustomizationList().size(); ++g) {
        PopUpCard* card = buildAddOnCard(g);
        m_addOnCards << card;
        cards->addWidget(card);
    }
    // The same index rule holds here: preference card p, its boxes and the hub's group p belong
    // together. For an item without preferences both lists stay empty.
    if (item.isPreference()) {
        const int groups = int(item.fooditemprefrencewidgetList().size());
        for (int p = 0; p < groups; ++p) {
            PopUpCard* card = buildPreferenceCard(p);
            m_preferenceCards << card;
            cards->addWidget(card);
        }
    }
    // Built for every item, because refresh() writes to m_note without asking whether it exists.
    cards->addWidget(buildNoteCard());
    // Takes up the spare height when there are few cards, so they keep to the top instead of
    // spreading out.
    cards->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("customizationScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport. With the horizontal bar switched off, long
    // names have to be cut to fit, which is why the rows use eliding labels.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    // The stretch gives the scroll area all height beyond the header and footer, so those two stay
    // in view while the cards scroll.
    layout->addWidget(m_scroll, 1);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("customizationFooter"));
    footer->setAutoFillBackground(true);
    footer->setPalette(palette);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(14, 10, 14, 14);
    m_total = new PopUpTotalButton;
    connect(m_total, &QAbstractButton::clicked, this, &ItemCustomizationPopUp::addItem);
    footerLayout->addWidget(m_total);
    layout->addWidget(footer);

    // Presses on the bare panel or between the cards are watched as well, so that they take the
    // focus off the note field just as a press beside the panel does. eventFilter() compares
    // against these same two objects.
    m_panel->installEventFilter(this);
    content->installEventFilter(this);
}

QWidget* ItemCustomizationPopUp::buildHeader() {
    const CustomColors colors;
    const MenuItem& item = m_hub.customizationItem();
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("customizationHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The header lies over the panel's top edge, so it needs the same corner radius; square
    // corners here would cover the panel's rounded ones.
    header->setStyleSheet(QStringLiteral("QFrame#customizationHeader { background: %1;"
                                         " border-top-left-radius: %2px;"
                                         " border-top-right-radius: %2px; }")
                              .arg(colors.paleTealColor.name())
                              .arg(kPanelRadius));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 14, 12, 14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_name = styledMenuLabel(item.itemName(), 18, 600, colors.slateColor);
    m_name->setObjectName(QStringLiteral("popUpItemName"));
    // With its width hint ignored and a minimum of 0, a long item name cannot force the panel
    // wider than placePanel() sets it.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->setMinimumWidth(0);
    // The price of the first size, as the menu gives it; a later size choice shows in the total.
    m_price = styledMenuLabel(priceText(item.displayPrice()), 15, 500, colors.primaryColor);
    m_price->setObjectName(QStringLiteral("popUpItemPrice"));
    texts->addWidget(m_name);
    texts->addWidget(m_price);
    row->addLayout(texts, 1);
    m_close = new QPushButton;
    m_close->setObjectName(QStringLiteral("popUpCloseButton"));
    m_close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFlat(true);
    m_close->setFixedSize(36, 36);
    // The cross takes the middle 24 of 40 pixels and the icon is shown at 30, so it appears 24 *
    // 30 / 40 = 18 pixels wide, with a margin around it.
    QPixmap cross(QSize(40, 40));
    // A new pixmap holds undefined pixels until it is filled.
    cross.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&cross);
        painter.setRenderHint(QPainter::Antialiasing);
        SvgPicture::paint(painter, QStringLiteral(":/assets/close_cross.svg"), QRectF(8, 8, 24, 24),
                          colors.slateColor);
    }
    m_close->setIcon(QIcon(cross));
    m_close->setIconSize(QSize(30, 30));
    m_close->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 18px; }"
                                          "QPushButton:pressed { background: white; }"));
    // Leaves without calling the hub, so nothing goes into the cart.
    connect(m_close, &QPushButton::clicked, this, [this] { MenuDialog::closeOwn(this); });
    row->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

PopUpCard* ItemCustomizationPopUp::buildSizeCard() {
    const CustomColors colors;
    const MenuItem& item = m_hub.customizationItem();
    auto* card = new PopUpCard(QStringLiteral("Select Size "), QString(), true);
    card->setObjectName(QStringLiteral("sizeCard"));
    const QList<ItemSize> sizes = item.sizeListWidget();
    for (int s = 0; s < sizes.size(); ++s) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(12);
        ElidedLabel* sizeName = oneLine(sizes[s].sizeName(), 15, 400, colors.slateColor);
        row->addWidget(sizeName, 1);
        row->addWidget(styledMenuLabel(priceText(sizes[s].price()), 15, 500, colors.slateColor));
        // The hub's chosen size decides what is checked; a click only asks for it.
        auto* radio = new SizeRadio;
        radio->setObjectName(QStringLiteral("sizeRadio_") + QString::number(s));
        KitAccessible::setCaption(radio, sizeName);
        // Only the index is captured; the sizes are read again at the click and the index is
        // checked against them. A click on the size already chosen asks nothing of the hub, so
        // refresh() is called directly to put the radio back to checked if the click toggled it.
        connect(radio, &QAbstractButton::clicked, this, [this, s] {
            const QList<ItemSize> list = m_hub.customizationItem().sizeListWidget();
            if (s < list.size() && m_hub.itemSizeRadioValue() != list[s].sizeName())
                m_hub.chooseItemSize(s);
            else
                refresh();
        });
        row->addWidget(radio);
        m_sizeRadios << radio;
        card->rows()->addLayout(row);
    }
    return card;
}

PopUpCard* ItemCustomizationPopUp::buildAddOnCard(int group) {
    const CustomColors colors;
    // This reference into the hub's list is used only while building. The click handlers capture
    // the group and row numbers instead, so they do not depend on it staying valid.
    const CustomizationGroup& customization = m_hub.itemCustomizationList().at(group);
    // Being mandatory is not enough: a mandatory group with a minimum of 0 is passed to the card
    // as not required.
    const bool required = customization.isMandatory() && m_hub.groupMinimum(group) > 0;
    auto* card =
        new PopUpCard(customization.customCatName(), m_hub.addOnGroupSubtitle(group), required);
    card->setObjectName(QStringLiteral("addOnCard_") + QString::number(group));
    // These collect one group's widgets and are appended as a whole below, so the groups must be
    // built in order, starting from 0.
    QList<QAbstractButton*> plus, minus;
    QList<QLabel*> quantities;
    QList<ElidedLabel*> prices;
    const QList<Ingredient> addOns = customization.ingredientwidgetList();
    for (int i = 0; i < addOns.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 3, 0, 3);
        row->setSpacing(8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(oneLine(addOns[i].ingredientName(), 15, 400, colors.slateColor));
        // Starts empty because the price can depend on the chosen size; refresh() writes it and
        // rewrites it after each change.
        auto* price = oneLine(QString(), 13, 500, colors.mutedGreyColor);
        price->setObjectName(rowName("addOnPrice", group, i));
        texts->addWidget(price);
        prices << price;
        row->addLayout(texts, 1);
        QToolButton* more = roundButton(QStringLiteral("+"), rowName("addOnPlus", group, i));
        auto* quantity = styledMenuLabel(QStringLiteral("0"), 15, 600, colors.slateColor);
        quantity->setObjectName(rowName("addOnQty", group, i));
        quantity->setMenuAlignment(Qt::AlignCenter);
        quantity->setMinimumWidth(26);
        // U+2212 is the true minus sign, which matches the plus in width better than a hyphen.
        QToolButton* less = roundButton(QString(QChar(0x2212)), rowName("addOnMinus", group, i));
        // Several add-ons share the card: each step names the add-on it counts.
        const AppLocalizations* catalogue = AppLocalizations::of(this);
        more->setAccessibleName(catalogue->text(u"Increase") + u' ' + addOns[i].ingredientName());
        less->setAccessibleName(catalogue->text(u"Decrease") + u' ' + addOns[i].ingredientName());
        row->addWidget(more);
        row->addWidget(quantity);
        row->addWidget(less);
        // The handler never counts by itself. It keeps the hub's answer, redraws the counts from
        // the hub, and only then shows the toast if the limit was met.
        connect(more, &QToolButton::clicked, this, [this, group, i] {
            const auto result = m_hub.addOnPlus(group, i);
            refresh();
            if (result == MenuScreenProvider::ChoiceResult::MaximumReached)
                CustomToast().showFailedCustomToast(
                    this, QStringLiteral("You have reached maximum selection"));
        });
        // The minus button is never disabled, so a click at a count of 0 also reaches the hub,
        // which decides what the count becomes.
        connect(less, &QToolButton::clicked, this, [this, group, i] {
            m_hub.addOnMinus(group, i);
            refresh();
        });
        plus << more;
        minus << less;
        quantities << quantity;
        card->rows()->addLayout(row);
    }
    // Appended even when the group has no add-ons; the empty lists keep later groups at their
    // right index.
    m_plus << plus;
    m_minus << minus;
    m_quantities << quantities;
    m_addOnPrices << prices;
    return card;
}

PopUpCard* ItemCustomizationPopUp::buildPreferenceCard(int group) {
    const CustomColors colors;
    const PreferenceGroup preference =
        m_hub.customizationItem().fooditemprefrencewidgetList().at(group);
    auto* card = new PopUpCard(preference.name(), m_hub.preferenceGroupSubtitle(group),
                               preference.isMandatory());
    card->setObjectName(QStringLiteral("preferenceCard_") + QString::number(group));
    QList<CustomSquareCheckBox*> boxes;
    const QList<PreferenceOption> options = preference.prefOptionList();
    for (int o = 0; o < options.size(); ++o) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 2, 0, 2);
        ElidedLabel* optionName = oneLine(options[o].name(), 15, 400, colors.slateColor);
        row->addWidget(optionName, 1);
        // The box reports the wanted state, and refresh() then sets it from the hub's selections.
        // A tick that the hub did not record is therefore taken back before the toast appears.
        auto* box = new CustomSquareCheckBox(false, [this, group, o](bool ticked) {
            const auto result = m_hub.changePreferenceTick(group, o, ticked);
            refresh();
            if (result == MenuScreenProvider::ChoiceResult::MaximumReached)
                CustomToast().showFailedCustomToast(
                    this, QStringLiteral("You have reached maximum selection"));
        });
        box->setObjectName(rowName("preference", group, o));
        KitAccessible::setCaption(box, optionName);
        row->addWidget(box);
        boxes << box;
        card->rows()->addLayout(row);
    }
    m_preferenceBoxes << boxes;
    return card;
}

PopUpCard* ItemCustomizationPopUp::buildNoteCard() {
    const CustomColors colors;
    auto* card = new PopUpCard(QStringLiteral("Special Instructions"), QString(), false);
    card->setObjectName(QStringLiteral("noteCard"));
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("itemNoteField"));
    m_note->setPlaceholderText(QStringLiteral("Any suggestions for us ? We will keep in mind."));
    m_note->setFont(KitFonts::poppins(14));
    m_note->setMinimumHeight(40);
    m_note->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                         " padding: 4px 10px; background: white; color: %2; }"
                                         "QLineEdit:focus { border-color: %3; }")
                              .arg(colors.fieldBorderColor.name(), colors.slateColor.name(),
                                   colors.primaryColor.name()));
    // textEdited is sent for typing only, not for setText(), so when refresh() writes the note
    // into the field it is not sent back to the hub.
    connect(m_note, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_hub.itemNoteController().setText(text); });
    card->rows()->addWidget(m_note);
    return card;
}

// Safe to repeat at any time after build(): it reads the hub and writes to the widgets, and never
// asks the hub to change a choice. It adds or removes no rows, so the pop-up keeps the groups and
// options it was built with.
void ItemCustomizationPopUp::refresh() {
    const MenuItem& item = m_hub.customizationItem();
    const QList<ItemSize> sizes = item.sizeListWidget();
    for (int s = 0; s < m_sizeRadios.size(); ++s) {
        // The chosen size is known by its name, not its index. A radio beyond the end of the
        // present size list is simply unchecked.
        const bool chosen = s < sizes.size() && m_hub.itemSizeRadioValue() == sizes[s].sizeName();
        // Keeps setChecked() from sending toggled signals for a change that came from the hub and
        // not from the user.
        QSignalBlocker block(m_sizeRadios[s]);
        m_sizeRadios[s]->setChecked(chosen);
    }
    const QList<QList<int>>& counts = m_hub.groupAddOnCounts();
    for (int g = 0; g < m_quantities.size(); ++g) {
        for (int i = 0; i < m_quantities[g].size(); ++i) {
            // Missing entries read as 0: with counts {{2, 1}}, group 0 row 1 gives 1, while group
            // 1 row 0 gives 0.
            const int quantity = counts.value(g).value(i);
            m_quantities[g][i]->setText(QString::number(quantity));
            // No price means the add-on is not offered in the chosen size. Its plus button is then
            // disabled, while minus stays usable so that a count already there can still be
            // lowered.
            const auto price = m_hub.effectiveAddOnPrice(g, i);
            m_addOnPrices[g][i]->setText(price ? priceText(*price)
                                               : QStringLiteral("Not available in this size"));
            m_plus[g][i]->setEnabled(price.has_value());
        }
        m_addOnCards[g]->setMarked(m_hub.isGroupMarked(g));
    }
    // Read like the counts above: a group or option without an entry is drawn as unticked.
    const QList<QList<bool>>& ticks = m_hub.preferenceSelections();
    for (int p = 0; p < m_preferenceBoxes.size(); ++p) {
        for (int o = 0; o < m_preferenceBoxes[p].size(); ++o)
            m_preferenceBoxes[p][o]->setValue(ticks.value(p).value(o));
        m_preferenceCards[p]->setMarked(m_hub.isPreferenceGroupMarked(p));
    }
    const QString& note = m_hub.itemNoteController().text();
    // Setting the text moves the cursor to the end, so it is done only when the text differs.
    // While the user types in the middle of a note the two are already equal and the cursor stays
    // put.
    if (m_note->text() != note) m_note->setText(note);
    m_total->setTotalText(m_hub.customizationTotalText());
}

// One hub call both checks the choices and adds the line. On success the pop-up closes and the
// handler returns at once; otherwise it stays open for the user to complete the choices.
void ItemCustomizationPopUp::addItem() {
    if (m_hub.addCustomizedItemToCart()) {
        MenuDialog::closeOwn(this);
        return;
    }
    refresh();
    CustomToast().showFailedCustomToast(
        this, AppLocalizations::of(this)->text(u"Please select all required fields"));
}

void ItemCustomizationPopUp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

void ItemCustomizationPopUp::placePanel() {
    // Covers a resize that arrives before build() has made the panel.
    if (!m_panel) return;
    const int panelWidth = qMin(width(), panelWidthFor(width(), Responsive::isMobile(this)));
    // The cast relies on build() having given the panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    const int header = layout->itemAt(0)->sizeHint().height();
    const int footer = layout->itemAt(2)->sizeHint().height();
    // The room left by header and footer is shared equally by the scrolling cards and the
    // free space above the panel.
    const int room = qMax(0, height() - header - footer);
    const int cards = room / 2;
    const int top = room - cards;
    // Centred across and flush with the bottom edge: a panel 500 wide in a window of 1400 starts
    // at x = 450.
    m_panel->setGeometry((width() - panelWidth) / 2, top, panelWidth, height() - top);
}

void ItemCustomizationPopUp::mousePressEvent(QMouseEvent* event) {
    // A tap away from any control puts the keyboard away.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setFocus(Qt::MouseFocusReason);
    // Accepting the press keeps it from travelling on to the parent widgets behind the pop-up.
    event->accept();
}

bool ItemCustomizationPopUp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_panel || watched == m_scroll->widget())) {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        setFocus(Qt::MouseFocusReason);
    }
    // The press is only observed, not consumed, so the watched widget still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace kv
