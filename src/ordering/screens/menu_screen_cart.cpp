// The order screen's cart column: order-type tabs, the context line, the earlier and new lines,
// the totals of the new cart and the checkout buttons.
#include "ordering/screens/menu_screen.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/cart_item_card.h"
#include "menu/screens/menu_text.h"
#include "menu/screens/old_kot_card.h"
#include "ordering/screens/checkout_actions.h"
#include "ordering/screens/menu_screen_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {
namespace {

// The order types are compared with the hub's text letter by letter, so these strings stay in
// English and untranslated. The tab captions are translated separately and may differ: the tab for
// "Home Delivery" reads "Delivery".
const QString takeAway = QStringLiteral("Take Away");
const QString dineIn = QStringLiteral("Dine In");
const QString homeDelivery = QStringLiteral("Home Delivery");
const QString orderingPage = QStringLiteral("OrderingPage");

QString text(const QWidget* screen, QStringView english) {
    return AppLocalizations::of(screen)->text(english);
}

// Joins the shop's currency, a space and the formatted number. Without a stored currency the text
// simply starts with the space.
QString amountText(double amount) {
    return AppPref::getShopCurrency().value_or(QString()) + u' ' + twoDecimalsQ(amount);
}

// Menu and tax names come in any language: they keep to the screen's reading direction.
QLabel* cartLabel(const QString& content, int pixelSize, int weight, Qt::Alignment alignment) {
    // Callers pass only the horizontal alignment; the vertical centring is added here. Leading and
    // trailing, unlike left and right, swap sides in a right-to-left layout.
    auto* label = new MenuLabel(content, nullptr, alignment | Qt::AlignVCenter);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().slateColor.name()));
    return label;
}

QFrame* rule(int thickness) {
    auto* line = new QFrame;
    line->setFixedHeight(thickness);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(CustomColors().slateColor.name()));
    return line;
}

// No colours are set here, because they depend on the selected order type and come from
// redrawCart.
MenuScreenButton* tab(const QString& name, const QString& icon, const QString& label) {
    auto* button = new MenuScreenButton;
    button->setObjectName(name);
    button->setIconPath(icon);
    button->setText(label);
    return button;
}

// The fill stays fixed for the button's life. The caption may be empty at first, as it is for the
// settle button, whose text redrawButtons supplies.
MenuScreenButton* checkoutButton(const QString& name, const QString& label, const QColor& fill) {
    auto* button = new MenuScreenButton;
    button->setObjectName(name);
    button->setText(label);
    button->setColors(fill, Qt::white);
    button->setTextPixelSize(15);
    return button;
}

} // namespace

// Runs once, from the constructor, and creates the fixed parts only. Context text, lines, tax rows
// and button visibility stay open until the first redrawCart. The returned widget has no parent
// yet; the caller's layout gives it one.
QWidget* MenuScreen::buildCart() {
    const CustomColors colors;
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("cartRegion"));
    region->setAutoFillBackground(true);
    QPalette palette = region->palette();
    palette.setColor(QPalette::Window, Qt::white);
    region->setPalette(palette);
    auto* column = new QVBoxLayout(region);
    column->setContentsMargins(12, 12, 12, 10);
    column->setSpacing(8);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    m_takeAwayTab =
        tab(QStringLiteral("orderTypeTakeAway"),
            QStringLiteral(":/assets/menu_screen_take_away.svg"), text(this, u"Take Away"));
    m_dineInTab = tab(QStringLiteral("orderTypeDineIn"),
                      QStringLiteral(":/assets/menu_screen_dine_in.svg"), text(this, u"Dine In"));
    m_deliveryTab =
        tab(QStringLiteral("orderTypeDelivery"),
            QStringLiteral(":/assets/menu_screen_delivery.svg"), text(this, u"Delivery"));
    connect(m_takeAwayTab, &QAbstractButton::clicked, this, &MenuScreen::tapTakeAway);
    connect(m_dineInTab, &QAbstractButton::clicked, this, &MenuScreen::tapDineIn);
    connect(m_deliveryTab, &QAbstractButton::clicked, this, &MenuScreen::tapDelivery);
    tabs->addWidget(m_takeAwayTab, 1);
    tabs->addWidget(m_dineInTab, 1);
    tabs->addWidget(m_deliveryTab, 1);
    column->addLayout(tabs);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cartHeaderRow"));
    // The object-name selector confines the background and the rounded corners to the row. A style
    // without a selector would pass on to the labels inside it.
    header->setStyleSheet(QStringLiteral("#cartHeaderRow { background: %1; border-radius: 6px; }")
                              .arg(colors.paleTealColor.name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 6, 10, 6);
    // The stretches divide the row 5:5:3. Leaving spacing aside, 260 free pixels become 100, 100
    // and 60.
    headerRow->addWidget(cartLabel(text(this, u"Items"), 14, 600, Qt::AlignLeading), 5);
    headerRow->addWidget(cartLabel(text(this, u"QTY"), 14, 600, Qt::AlignHCenter), 5);
    headerRow->addWidget(cartLabel(text(this, u"Amount"), 14, 600, Qt::AlignTrailing), 3);
    column->addWidget(header);

    m_contextLabel = cartLabel(QString(), 14, 600, Qt::AlignLeading);
    m_contextLabel->setObjectName(QStringLiteral("contextLabel"));
    // A new style sheet replaces the one set by cartLabel, so the slate colour gives way to the
    // primary colour.
    m_contextLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primaryColor.name()));
    column->addWidget(m_contextLabel);

    m_lineScroll = new QScrollArea;
    m_lineScroll->setObjectName(QStringLiteral("cartLines"));
    m_lineScroll->setWidgetResizable(true);
    m_lineScroll->setFrameShape(QFrame::NoFrame);
    m_lineScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar keeps its room even when the list is short, so the cards do not change width once
    // the list grows beyond the view.
    m_lineScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("cartLinesContent"));
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 8, 0);
    m_lines->setSpacing(8);
    m_lineScroll->setWidget(lines);
    // The hub keeps the list's place, so a new showing opens where the last one was.
    ScrollPositionModel& position = generalProvider->cartScrollController();
    // The scroll bar and the hub's position update each other. The exchange comes to rest because
    // QScrollBar emits valueChanged only when its value really changes.
    connect(m_lineScroll->verticalScrollBar(), &QScrollBar::valueChanged, &position,
            &ScrollPositionModel::jumpTo);
    connect(&position, &ScrollPositionModel::changed, this, [this] {
        // setValue limits the offset to the bar's current range, so a position kept from a longer
        // list ends at the bottom of a shorter one.
        m_lineScroll->verticalScrollBar()->setValue(
            generalProvider->cartScrollController().offset());
    });
    column->addWidget(m_lineScroll, 1);

    column->addWidget(buildTotals());
    column->addWidget(buildButtons());
    return region;
}

QWidget* MenuScreen::buildTotals() {
    // Only the frame of the block is made here. The layout between the two rules stays empty until
    // redrawTotals knows how many taxes there are.
    m_totals = new QWidget;
    m_totals->setObjectName(QStringLiteral("cartTotalsBlock"));
    auto* block = new QVBoxLayout(m_totals);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(4);
    block->addWidget(rule(2));
    m_totalRows = new QVBoxLayout;
    m_totalRows->setSpacing(2);
    block->addLayout(m_totalRows);
    block->addWidget(rule(1));
    return m_totals;
}

QWidget* MenuScreen::buildButtons() {
    const CustomColors colors;
    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("cartButtons"));
    auto* rows = new QVBoxLayout(buttons);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    // The caption is left empty because it depends on the order type: redrawButtons writes it
    // before the button is of use.
    m_settleOrder =
        checkoutButton(QStringLiteral("settleOrderButton"), QString(), colors.primaryColor);
    m_placeOrder = checkoutButton(QStringLiteral("placeOrderButton"), text(this, u"Place Order"),
                                  colors.placeOrderColor);
    first->addWidget(m_settleOrder, 1);
    first->addWidget(m_placeOrder, 1);
    rows->addLayout(first);
    m_quickSettle = checkoutButton(QStringLiteral("quickSettleButton"), text(this, u"Quick Settle"),
                                   colors.quickSettleColor);
    m_printBill = checkoutButton(QStringLiteral("printBillButton"), text(this, u"Print Bill"),
                                 colors.quickSettleColor);
    m_printBill->setIconPath(QStringLiteral(":/assets/menu_screen_printer.svg"));
    // Quick settle and print bill both sit in the column, but redrawButtons shows just one of them
    // at a time, so they appear to share a place.
    rows->addWidget(m_quickSettle);
    rows->addWidget(m_printBill);

    connect(m_settleOrder, &QAbstractButton::clicked, this,
            [this] { CheckoutActions::settleOrder(this); });
    connect(m_placeOrder, &QAbstractButton::clicked, this,
            [this] { CheckoutActions::placeOrder(this); });
    // The order type is read at the moment of the click, not when the button is built. The second
    // branch means take-away, because the button is hidden for home delivery.
    connect(m_quickSettle, &QAbstractButton::clicked, this, [this] {
        if (generalProvider->selectedOrderMethod() == dineIn)
            CheckoutActions::quickSettleDineIn(this);
        else
            CheckoutActions::quickSettleTakeAway(this);
    });
    connect(m_printBill, &QAbstractButton::clicked, this,
            [this] { CheckoutActions::printBill(this); });
    return buttons;
}

void MenuScreen::redrawCart() {
    const CustomColors colors;
    const QString& method = generalProvider->selectedOrderMethod();
    // Pairs each tab with its untranslated order type, so one comparison decides both the colours
    // and the accessible state. An order type that matches none of the three leaves all tabs
    // unselected.
    const QList<std::pair<MenuScreenButton*, QString>> tabs = {
        {m_takeAwayTab, takeAway}, {m_dineInTab, dineIn}, {m_deliveryTab, homeDelivery}};
    for (const auto& [button, type] : tabs) {
        KitAccessible::setRole(button, QAccessible::PageTab);
        // Assistive tools cannot tell a selected tab by its colours, so the selection is also
        // reported as a state.
        KitAccessible::setSelected(button, method == type);
        if (method == type)
            button->setColors(colors.primaryColor, Qt::white, colors.primaryColor);
        else
            button->setColors(Qt::white, colors.primaryColor, colors.primaryColor);
    }

    const QString selectedOrderId = AppPref::getSelectedOrderId();
    // Table 7 gives "Table No: 7", a take-away order with id 42 gives "Order Id: 42", and
    // take-away without an id gives the translated "New Order". Home delivery leaves the text
    // empty, and the label is then hidden so that it takes up no height.
    QString context;
    if (method == dineIn)
        context = QStringLiteral("Table No: ") + generalProvider->selectedTableNumber();
    else if (method == takeAway && selectedOrderId.isEmpty())
        context = text(this, u"New Order");
    else if (method == takeAway)
        context = QStringLiteral("Order Id: ") + selectedOrderId;
    m_contextLabel->setText(context);
    m_contextLabel->setVisible(!context.isEmpty());

    redrawLines();
    redrawTotals();
    redrawButtons();
}

void MenuScreen::redrawLines() {
    // Picks one of three layouts for the list and rebuilds the cards only when the layout or the
    // number of cards changes. Rebuilding on every hub change would needlessly replace cards while
    // the cashier is using them.
    const QString& method = generalProvider->selectedOrderMethod();
    // A selected take-away order counts as open even with no earlier KOTs. Dine-in needs both a
    // table and at least one KOT; a table without them is shown like a plain new cart.
    const bool openOrder = method == takeAway && !AppPref::getSelectedOrderId().isEmpty();
    const bool tableWithKots = method == dineIn &&
                               !generalProvider->selectedTableNumber().isEmpty() &&
                               !generalProvider->oldKotList().isEmpty();
    const int kots = int(generalProvider->oldKotList().size());
    const int lines = int(generalProvider->cartItemList().size());
    QString mode;
    if (openOrder || tableWithKots)
        mode = QStringLiteral("boxes");
    else if (lines == 0)
        mode = QStringLiteral("empty");
    else
        mode = QStringLiteral("lines");
    // Two earlier KOTs and three new lines give "boxes/2/3"; a fourth line makes it "boxes/2/4"
    // and so rebuilds the list.
    const QString signature = QStringLiteral("%1/%2/%3").arg(mode).arg(kots).arg(lines);
    // A change that leaves both counts alone, such as an edit within a line, stops here. The
    // existing cards then have to follow the hub themselves, since they were given the hub and an
    // index. The stored text starts empty and a signature contains slashes, so the first call does
    // build.
    if (signature == m_shownLinesSignature) return;
    m_shownLinesSignature = signature;

    retireChildren(m_lines);
    if (mode == u"boxes") {
        // The box is made even for an open order with zero KOTs, and is then empty.
        auto* active =
            new MenuScreenTaggedBox(text(this, u"Active"), QColor(MaterialColors::red500));
        active->setObjectName(QStringLiteral("activeKotBox"));
        for (int i = 0; i < kots; ++i)
            active->rows()->addWidget(new OldKotCard(*generalProvider, i));
        m_lines->addWidget(active);
        // With no new lines the second box is left out entirely, so no empty "New" frame stands
        // under the active KOTs.
        if (lines > 0) {
            auto* fresh =
                new MenuScreenTaggedBox(text(this, u"New"), QColor(MaterialColors::green500));
            fresh->setObjectName(QStringLiteral("newCartBox"));
            for (int i = 0; i < lines; ++i)
                fresh->rows()->addWidget(new CartItemCard(*generalProvider, i));
            m_lines->addWidget(fresh);
        }
        m_lines->addStretch(1);
    } else if (mode == u"empty") {
        // Equal stretches above and below keep the picture in the vertical middle. The other
        // layouts have one at the end only, which pushes their cards to the top.
        m_lines->addStretch(1);
        auto* picture =
            new SvgPicture(QStringLiteral(":/assets/menu_screen_empty_cart.svg"), {200, 160});
        picture->setObjectName(QStringLiteral("emptyCartPicture"));
        m_lines->addWidget(picture, 0, Qt::AlignCenter);
        m_lines->addStretch(1);
    } else {
        for (int i = 0; i < lines; ++i)
            m_lines->addWidget(new CartItemCard(*generalProvider, i));
        m_lines->addStretch(1);
    }
}

void MenuScreen::redrawTotals() {
    // With an empty cart the block is hidden and its texts are left as they are. That does no
    // harm, because every call that shows the block writes them again.
    const bool shown = generalProvider->cartItemCount() > 0;
    m_totals->setVisible(shown);
    if (!shown) return;
    const QList<OrderTaxLine>& taxes = generalProvider->cartTaxList();
    // Labels are rebuilt only when the number of taxes changes; otherwise just their texts are
    // replaced. The stored count starts at -1, so even a cart with no taxes builds its rows first
    // and the amount labels exist before they are used below. Two taxes make four rows: cart
    // total, two taxes and total.
    if (int(taxes.size()) != m_shownTaxRows) {
        // Deleting a layout does not delete the widgets it arranges. Each row is therefore emptied
        // first, label by label, and only then removed; otherwise the old labels would stay
        // visible over the new ones.
        while (QLayoutItem* entry = m_totalRows->takeAt(0)) {
            if (QLayout* row = entry->layout()) {
                while (QLayoutItem* cell = row->takeAt(0)) {
                    delete cell->widget();
                    delete cell;
                }
            }
            delete entry;
        }
        // Both lists still point to the labels just deleted, so they are emptied before new ones
        // are added.
        m_taxNames.clear();
        m_taxAmounts.clear();
        // The name takes the spare width and the amount only what it needs, which lines the
        // amounts up at the trailing edge.
        auto addRow = [this](QLabel* name, QLabel* amount) {
            auto* row = new QHBoxLayout;
            row->addWidget(name, 1);
            row->addWidget(amount);
            m_totalRows->addLayout(row);
        };
        auto* cartTotal = cartLabel(text(this, u"Cart Total") + u':', 14, 500, Qt::AlignLeading);
        cartTotal->setObjectName(QStringLiteral("cartTotalLabel"));
        m_cartTotalAmount = cartLabel(QString(), 14, 500, Qt::AlignTrailing);
        m_cartTotalAmount->setObjectName(QStringLiteral("cartTotalAmount"));
        addRow(cartTotal, m_cartTotalAmount);
        for (int i = 0; i < taxes.size(); ++i) {
            auto* name = cartLabel(QString(), 13, 400, Qt::AlignLeading);
            name->setObjectName(QStringLiteral("cartTaxName"));
            auto* amount = cartLabel(QString(), 13, 400, Qt::AlignTrailing);
            amount->setObjectName(QStringLiteral("cartTaxAmount"));
            // Names and amounts are appended in the order of the tax list, so index i means the
            // same tax in both lists and in the loop that fills in the texts.
            m_taxNames.push_back(name);
            m_taxAmounts.push_back(amount);
            addRow(name, amount);
        }
        auto* total = cartLabel(text(this, u"Total") + u':', 16, 600, Qt::AlignLeading);
        total->setObjectName(QStringLiteral("grandTotalLabel"));
        m_grandTotalAmount = cartLabel(QString(), 16, 600, Qt::AlignTrailing);
        m_grandTotalAmount->setObjectName(QStringLiteral("grandTotalAmount"));
        addRow(total, m_grandTotalAmount);
        m_shownTaxRows = int(taxes.size());
    }
    m_cartTotalAmount->setText(amountText(generalProvider->cartTotalAmount()));
    for (int i = 0; i < taxes.size(); ++i) {
        m_taxNames[i]->setText(jsonTextForm(taxes[i].taxName));
        m_taxAmounts[i]->setText(amountText(taxes[i].taxAmount));
    }
    m_grandTotalAmount->setText(amountText(generalProvider->cartGrandTotal()));
}

void MenuScreen::redrawButtons() {
    // For take-away and dine-in without earlier KOTs the choices are place order and quick settle.
    // With KOTs they are settle order, place order and print bill. Home delivery shows the settle
    // button under another caption, together with print bill.
    const QString& method = generalProvider->selectedOrderMethod();
    const bool noKots = generalProvider->oldKotList().isEmpty();
    m_settleOrder->setVisible(method == homeDelivery || !noKots);
    // For home delivery this button reads "Place Order" but still starts
    // CheckoutActions::settleOrder. The button made for placing orders is hidden in that case, so
    // the caption does not appear twice.
    m_settleOrder->setText(method == homeDelivery ? text(this, u"Place Order")
                                                  : text(this, u"Settle Order"));
    m_placeOrder->setVisible(method == takeAway || method == dineIn);
    const bool quick = (method == dineIn || method == takeAway) && noKots;
    m_quickSettle->setVisible(quick);
    // Print bill is the exact opposite of quick settle, so one of the two is visible in every
    // state.
    m_printBill->setVisible(!quick);
}

// ---- Order-type tabs: none of them touches the cart, its totals or the earlier KOTs ----

void MenuScreen::tapTakeAway() {
    // Leaves a selected order or table behind and starts a new take-away order. The stored order
    // is cleared before the table number and the visible screen are updated, so a redraw caused by
    // those steps finds no order id and shows "New Order".
    generalProvider->updateSelectedOrderMethod(takeAway);
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    generalProvider->updateSelectedTableNumber(QString());
    dataProvider->setVisibleScreen(orderingPage);
}

// Takes the same steps as tapTakeAway with the other order type. The context line is hidden
// afterwards, as home delivery has no text for it.
void MenuScreen::tapDelivery() {
    generalProvider->updateSelectedOrderMethod(homeDelivery);
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    generalProvider->updateSelectedTableNumber(QString());
    dataProvider->setVisibleScreen(orderingPage);
}

void MenuScreen::tapDineIn() {
    // Without a table this handler does not set the order type to dine-in; it only clears the
    // selected order and changes the view.
    if (generalProvider->selectedTableNumber().isEmpty()) {
        // A table is picked in the table view first.
        generalProvider->updateSelectedOption(3);
        AppPref::setSelectedOrderId(QString());
        AppPref::setSelectedOrderObj(QString());
        generalProvider->updateSelectedTableNumber(QString());
        dataProvider->setVisibleScreen(orderingPage);
        return;
    }
    // With a table already chosen, its number and the stored order are kept, and only the view and
    // the order type change. The hub is still used after the view change, so the screen has to
    // outlive that call; deleting it must wait until this handler has returned.
    generalProvider->updateSelectedOption(3);
    generalProvider->updateSelectedOrderMethod(dineIn);
}

} // namespace kv
