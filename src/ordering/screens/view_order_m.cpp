/*
 * Shows the cart on a phone and turns its buttons into actions. A press asks ViewOrderController
 * for a ViewOrderStep, and carryOut() turns that step into a toast, a dialog or another page. In
 * the other direction, the menu hub's changed signal runs redraw(), which reads the hub again and
 * sets tabs, total and buttons from the controller's layout; the cards are rebuilt only when their
 * kind or number differs. The widgets must exist before that signal is connected, because redraw()
 * writes to them without testing for null.
 */
#include "ordering/screens/view_order_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "menu/old_kot.h"
#include "menu/screens/cart_item_card.h"
#include "menu/screens/old_kot_card.h"
#include "ordering/screens/delivery_settle_order_m.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "ordering/screens/quick_settle_order_m.h"
#include "ordering/screens/settle_order_m.h"
#include "ordering/view_order_controller.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

QString viewOrderMText(const QWidget* page, QStringView english) {
    return AppLocalizations::of(page)->text(english);
}

// Vertical centring is added here, so callers pass the horizontal part alone.
QLabel* viewOrderMLabel(const QString& content, int pixelSize, int weight,
                        Qt::Alignment alignment) {
    auto* label = new QLabel(content);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().slateColor.name()));
    return label;
}

MenuScreenButton* viewOrderMButton(const QString& name, const QString& label, const QColor& fill) {
    auto* button = new MenuScreenButton;
    button->setObjectName(name);
    button->setText(label);
    button->setColors(fill, Qt::white);
    button->setTextPixelSize(15);
    button->setMinimumHeight(44);
    return button;
}

MenuScreenButton* viewOrderMTab(const QString& name, const QString& icon, const QString& label) {
    auto* button = new MenuScreenButton;
    button->setObjectName(name);
    button->setIconPath(icon);
    button->setText(label);
    // Three tabs share a phone's width: "Dine In" must fit in Arabic and Hindi too.
    button->setTextPixelSize(12);
    button->setMinimumHeight(40);
    return button;
}

// A card may be the sender of the change being handled (its "-" emptied the cart): it leaves
// the page now and is deleted once that change is done.
void viewOrderMRetire(QVBoxLayout* layout) {
    // takeAt() hands the item over, so it is deleted below. The item does not own its widget,
    // which is why the card is retired separately; stretches and spacings have no widget and just
    // lose their item.
    while (QLayoutItem* entry = layout->takeAt(0)) {
        if (QWidget* widget = entry->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            // Deletion waits for the event loop, so a card whose own signal led here stays valid
            // until its handler has returned.
            widget->deleteLater();
        }
        delete entry;
    }
}

} // namespace

// Mind the member names: generalProvider points to the MenuScreenProvider, the hub with the cart
// and the order type, while dataProvider points to the GeneralProvider.
ViewOrderM::ViewOrderM(QWidget* parent)
    : QWidget(parent), generalProvider(&AppRegistry::get<MenuScreenProvider>()),
      dataProvider(&AppRegistry::get<GeneralProvider>()),
      tablesProvider(&AppRegistry::get<TablesProvider>()) {
    setObjectName(QStringLiteral("ViewOrderM"));
    // A plain child widget paints no background of its own; with the white palette below this
    // makes the page opaque over whatever lies beneath it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildAppBar());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(8);
    body->addWidget(buildTabs());
    body->addWidget(buildHeadings());
    // Starts empty; redraw() fills the tag and hides it when the order has none.
    m_orderTag = viewOrderMLabel(QString(), 14, 600, Qt::AlignLeading);
    m_orderTag->setObjectName(QStringLiteral("viewOrderTag"));
    m_orderTag->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().primaryColor.name()));
    body->addWidget(m_orderTag);

    m_lineScroll = new QScrollArea;
    m_lineScroll->setObjectName(QStringLiteral("viewOrderLines"));
    // The content takes the viewport's width, so with the horizontal bar switched off the cards
    // are laid out to the page's width.
    m_lineScroll->setWidgetResizable(true);
    m_lineScroll->setFrameShape(QFrame::NoFrame);
    m_lineScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("viewOrderLinesContent"));
    // redrawLines() empties and refills this layout; the scroll area and its content widget stay
    // the same throughout.
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(8);
    m_lineScroll->setWidget(lines);
    body->addWidget(m_lineScroll, 1);
    column->addLayout(body, 1);
    column->addWidget(buildBottom());

    m_addItem = viewOrderMButton(QStringLiteral("viewOrderAddItem"),
                                 viewOrderMText(this, u"Add Item"), CustomColors().primaryColor);
    // The button is in no layout. It is a direct child of the page, and placeAddItem() sets its
    // position over the other widgets.
    m_addItem->setParent(this);
    m_addItem->setMinimumHeight(40);
    connect(m_addItem, &QAbstractButton::clicked, this, &ViewOrderM::goBack);

    // The system back gesture (Escape on a desktop machine) is the navigator's own: it pops this
    // page and shows the one below, unlike the back arrow.

    storeSelectedCategoryData();
    // Logs the KOT numbers as the hub holds them now, before getData() loads the list again.
    QStringList kotNumbers;
    for (const OldKot& kot : generalProvider->oldKotList())
        kotNumbers << kot.kotNo;
    qDebug().noquote() << "oldKotList : " << kotNumbers.join(u',');
    // Connected once the widgets are in place, since a change announced earlier would reach
    // redraw() with null members.
    connect(generalProvider, &MenuScreenProvider::changed, this, &ViewOrderM::redraw);
    redraw();
    // Loading waits for the event loop, so the constructor finishes with the data already at hand.
    // With the page as context, the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, &ViewOrderM::getData);
}

// shownItemList() gives access to the hub's own list, so the assignment replaces what the menu
// page shows with the whole selected category.
void ViewOrderM::storeSelectedCategoryData() {
    // A name or code search left on the menu page is dropped.
    generalProvider->shownItemList() = generalProvider->categoryItemList();
}

// Draws once with the data at hand and again after the menu and the stored KOTs are loaded. If the
// kind of list and its counts are unchanged, the second pass keeps the cards and renews just the
// tabs, tag, total and buttons.
void ViewOrderM::getData() {
    redraw();
    generalProvider->getRestaurantMenuFromDatabase();
    generalProvider->initOldKotList();
    redraw();
}

QWidget* ViewOrderM::buildAppBar() {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("viewOrderAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 12, 4);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("viewOrderBack"));
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    back->setAutoRaise(true);
    back->setIcon(QIcon(QStringLiteral(":/assets/view_order_m_back.svg")));
    back->setIconSize({24, 24});
    // The arrow points back in either reading direction.
    if (layoutDirection() == Qt::RightToLeft || QGuiApplication::isRightToLeft())
        back->setIcon(QIcon(QPixmap(QStringLiteral(":/assets/view_order_m_back.svg"))
                                .transformed(QTransform().scale(-1, 1))));
    connect(back, &QToolButton::clicked, this, &ViewOrderM::goBack);
    row->addWidget(back);
    row->addStretch(1);
    auto* clear = new MenuScreenButton;
    clear->setObjectName(QStringLiteral("viewOrderClearCart"));
    clear->setIconPath(QStringLiteral(":/assets/view_order_m_clear_cart.svg"));
    clear->setText(viewOrderMText(this, u"Clear Cart"));
    clear->setColors(Qt::white, colors.slateColor, colors.mutedGreyColor);
    clear->setTextPixelSize(13);
    // Nothing is cleared by this press; the cart goes when the dialog is answered with Yes.
    connect(clear, &QAbstractButton::clicked, this, &ViewOrderM::openClearCartDialog);
    row->addWidget(clear);
    return bar;
}

// The tabs report a press to the controller and do not colour themselves. The highlight comes from
// redraw(), which compares the hub's order type with each tab, so it shows the type the hub really
// holds.
QWidget* ViewOrderM::buildTabs() {
    auto* tabs = new QWidget;
    auto* row = new QHBoxLayout(tabs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_takeAwayTab = viewOrderMTab(QStringLiteral("viewOrderTakeAway"),
                                  QStringLiteral(":/assets/menu_screen_take_away.svg"),
                                  viewOrderMText(this, u"Take Away"));
    m_dineInTab = viewOrderMTab(QStringLiteral("viewOrderDineIn"),
                                QStringLiteral(":/assets/menu_screen_dine_in.svg"),
                                viewOrderMText(this, u"Dine In"));
    m_deliveryTab = viewOrderMTab(QStringLiteral("viewOrderDelivery"),
                                  QStringLiteral(":/assets/menu_screen_delivery.svg"),
                                  viewOrderMText(this, u"Delivery"));
    connect(m_takeAwayTab, &QAbstractButton::clicked, this, [this] {
        carryOut(ViewOrderController::takeAwayTab(*generalProvider, *dataProvider));
    });
    connect(m_dineInTab, &QAbstractButton::clicked, this,
            [this] { carryOut(ViewOrderController::dineInTab(*generalProvider, *dataProvider)); });
    connect(m_deliveryTab, &QAbstractButton::clicked, this, [this] {
        carryOut(ViewOrderController::deliveryTab(*generalProvider, *dataProvider));
    });
    row->addWidget(m_takeAwayTab, 1);
    row->addWidget(m_dineInTab, 1);
    row->addWidget(m_deliveryTab, 1);
    return tabs;
}

QWidget* ViewOrderM::buildHeadings() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("viewOrderHeadings"));
    // The selector names this one widget, so the background and rounded corners are not passed on
    // to the labels inside it.
    header->setStyleSheet(
        QStringLiteral("#viewOrderHeadings { background: %1; border-radius: 6px; }")
            .arg(CustomColors().paleTealColor.name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 6, 10, 6);
    // The columns share the width as 5, 5 and 3 parts: leaving margins and spacing aside, 260
    // pixels split into 100, 100 and 60.
    row->addWidget(viewOrderMLabel(viewOrderMText(this, u"Items"), 14, 600, Qt::AlignLeading), 5);
    row->addWidget(viewOrderMLabel(viewOrderMText(this, u"QTY"), 14, 600, Qt::AlignHCenter), 5);
    row->addWidget(viewOrderMLabel(viewOrderMText(this, u"Amount"), 14, 600, Qt::AlignTrailing), 3);
    return header;
}

// Creates every button the bottom area can need; redraw() then decides which of them are visible
// for the current order.
QWidget* ViewOrderM::buildBottom() {
    const CustomColors colors;
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("viewOrderBottom"));
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(12, 4, 12, 12);
    rows->setSpacing(8);

    // The total sits in a widget of its own so that redraw() can hide label and amount together.
    m_totalRow = new QWidget;
    m_totalRow->setObjectName(QStringLiteral("viewOrderTotalRow"));
    auto* total = new QHBoxLayout(m_totalRow);
    total->setContentsMargins(0, 0, 0, 0);
    total->addWidget(
        viewOrderMLabel(viewOrderMText(this, u"Total") + u':', 16, 600, Qt::AlignLeading), 1);
    m_totalAmount = viewOrderMLabel(QString(), 16, 600, Qt::AlignTrailing);
    m_totalAmount->setObjectName(QStringLiteral("viewOrderTotal"));
    total->addWidget(m_totalAmount);
    rows->addWidget(m_totalRow);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    // Created without a label because its wording depends on the order; redraw() sets it. Settle
    // and Place Order have equal shares of the row, and when one is hidden the other takes the
    // full width.
    m_settle = viewOrderMButton(QStringLiteral("viewOrderSettle"), QString(), colors.primaryColor);
    m_place = viewOrderMButton(QStringLiteral("viewOrderPlace"),
                               viewOrderMText(this, u"Place Order"), colors.placeOrderColor);
    first->addWidget(m_settle, 1);
    first->addWidget(m_place, 1);
    rows->addLayout(first);
    m_quickSettle =
        viewOrderMButton(QStringLiteral("viewOrderQuickSettle"),
                         viewOrderMText(this, u"Quick Settle"), colors.quickSettleColor);
    m_printBill = viewOrderMButton(QStringLiteral("viewOrderPrintBill"),
                                   viewOrderMText(this, u"Print Bill"), colors.quickSettleColor);
    m_printBill->setIconPath(QStringLiteral(":/assets/menu_screen_printer.svg"));
    // These two take turns in the last row: redraw() shows Print Bill or Quick Settle, never both.
    rows->addWidget(m_quickSettle);
    rows->addWidget(m_printBill);

    connect(m_settle, &QAbstractButton::clicked, this, &ViewOrderM::settle);
    connect(m_place, &QAbstractButton::clicked, this,
            [this] { carryOut(ViewOrderController::placeOrder(*generalProvider)); });
    connect(m_quickSettle, &QAbstractButton::clicked, this, &ViewOrderM::quickSettle);
    connect(m_printBill, &QAbstractButton::clicked, this, &ViewOrderM::printBill);
    return bottom;
}

// Brings the page in line with the hub. It runs for each change the hub announces and may be
// called at any time after construction, as it sets every state outright and does not build on the
// previous one.
void ViewOrderM::redraw() {
    const CustomColors colors;
    const ViewOrderInputs in = ViewOrderController::read(*generalProvider);
    const ViewOrderLayout out = ViewOrderController::layoutFor(in);

    // The order types are the hub's fixed values, not translated labels. The delivery tab reads
    // "Delivery", yet its type is "Home Delivery". A type that matches none of the three leaves
    // all tabs white.
    const QList<std::pair<MenuScreenButton*, QString>> tabs = {
        {m_takeAwayTab, QStringLiteral("Take Away")},
        {m_dineInTab, QStringLiteral("Dine In")},
        {m_deliveryTab, QStringLiteral("Home Delivery")}};
    for (const auto& [button, type] : tabs) {
        if (in.orderType == type)
            button->setColors(colors.primaryColor, Qt::white, colors.primaryColor);
        else
            button->setColors(Qt::white, colors.primaryColor, colors.primaryColor);
    }
    m_orderTag->setText(out.orderTag);
    m_orderTag->setVisible(!out.orderTag.isEmpty());

    redrawLines();

    m_totalRow->setVisible(out.totalShown);
    // With the currency "Rs." and a total of 180 this reads "Rs. 180.00". If the shop has no
    // currency set, the amount follows a single space.
    m_totalAmount->setText(AppPref::getShopCurrency().value_or(QString()) + u' ' +
                           twoDecimalsQ(in.grandTotal));
    // An empty label is the controller's way of saying there is no Settle button. Otherwise the
    // label is an English key, translated here.
    m_settle->setVisible(!out.settleLabel.isEmpty());
    if (!out.settleLabel.isEmpty()) m_settle->setText(viewOrderMText(this, out.settleLabel));
    m_place->setVisible(out.placeShown);
    m_quickSettle->setVisible(out.lastRow != ViewOrderLayout::LastRow::PrintBill);
    m_printBill->setVisible(out.lastRow == ViewOrderLayout::LastRow::PrintBill);
    // Kept in a member because resizeEvent() has to place the button again without asking the
    // controller.
    m_addItemLift = out.addItemLift;
    placeAddItem();
}

// Rebuilds the cards when the list changes shape. It is called from redraw() but reads the hub for
// itself.
void ViewOrderM::redrawLines() {
    const ViewOrderLayout out =
        ViewOrderController::layoutFor(ViewOrderController::read(*generalProvider));
    const int kots = int(generalProvider->oldKotList().size());
    const int lines = int(generalProvider->cartItemList().size());
    // The key joins the kind of list, the number of KOTs and the number of cart lines; two KOTs
    // and three lines end it in "/2/3". A change that keeps all three, such as a new quantity on
    // one line, leaves the existing cards and the scroll position alone.
    const QString shown = QStringLiteral("%1/%2/%3").arg(int(out.lines)).arg(kots).arg(lines);
    if (shown == m_shownLines) return;
    m_shownLines = shown;

    // The old cards go first, as the cases below append to the same layout.
    viewOrderMRetire(m_lines);
    switch (out.lines) {
    case ViewOrderLayout::Lines::Boxes: {
        auto* active = new MenuScreenTaggedBox(viewOrderMText(this, u"Active"),
                                               QColor(MaterialColors::red500));
        active->setObjectName(QStringLiteral("viewOrderActiveBox"));
        // A card is given its position in the hub's list, so when the number of entries changes
        // the cards have to be made anew.
        for (int i = 0; i < kots; ++i)
            active->rows()->addWidget(new OldKotCard(*generalProvider, i));
        m_lines->addWidget(active);
        if (out.newBox) {
            auto* fresh = new MenuScreenTaggedBox(viewOrderMText(this, u"New"),
                                                  QColor(MaterialColors::green500));
            fresh->setObjectName(QStringLiteral("viewOrderNewBox"));
            for (int i = 0; i < lines; ++i)
                fresh->rows()->addWidget(new CartItemCard(*generalProvider, i));
            m_lines->addWidget(fresh);
        }
        break;
    }
    case ViewOrderLayout::Lines::Cart:
        // With no stored KOTs box to show, the cart lines go straight into the list without a
        // tagged box.
        for (int i = 0; i < lines; ++i)
            m_lines->addWidget(new CartItemCard(*generalProvider, i));
        break;
    case ViewOrderLayout::Lines::EmptyCart: {
        // This stretch and the one after the switch share the free height, which puts the picture
        // near the middle, slightly raised by the spacing at the bottom.
        m_lines->addStretch(1);
        auto* picture =
            new SvgPicture(QStringLiteral(":/assets/menu_screen_empty_cart.svg"), {200, 160});
        picture->setObjectName(QStringLiteral("viewOrderEmptyCart"));
        m_lines->addWidget(picture, 0, Qt::AlignCenter);
        break;
    }
    }
    // Room under the last line, so the floating "Add Item" never covers it.
    m_lines->addStretch(1);
    // 56 pixels is the button's least height of 40 plus 16 to spare.
    m_lines->addSpacing(56);
}

// The floating button is outside the layouts, so a new page size does not move it unless it is
// placed again here.
void ViewOrderM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddItem();
}

// Centres the button and lifts it by a fraction of the page's height. On a page of 400 by 800 with
// a lift of 0.25, a button of 140 by 40 lands at x = (400 - 140) / 2 = 130 and y = 800 - 200 - 40
// = 560.
void ViewOrderM::placeAddItem() {
    if (!m_addItem) return;
    // A longer translation may widen the button; a short one still gets at least 140 by 40.
    const QSize hint = m_addItem->sizeHint().expandedTo({140, 40});
    const int lift = int(height() * m_addItemLift);
    m_addItem->setGeometry((width() - hint.width()) / 2, height() - lift - hint.height(),
                           hint.width(), hint.height());
    // The button overlaps its sibling widgets, so it has to be on top to be seen and pressed.
    m_addItem->raise();
}

void ViewOrderM::settle() {
    carryOut(ViewOrderController::settle(*generalProvider, *tablesProvider));
}

// The order type is read at the press, not when the page was built, since the tabs can change it
// in between. A table takes the branch that also needs the tables provider.
void ViewOrderM::quickSettle() {
    if (generalProvider->selectedOrderMethod() == QStringLiteral("Dine In"))
        carryOut(ViewOrderController::quickSettleDineIn(*generalProvider, *tablesProvider));
    else
        carryOut(ViewOrderController::quickSettleTakeAway(*generalProvider));
}

void ViewOrderM::printBill() {
    carryOut(ViewOrderController::printBill(this, *generalProvider, *tablesProvider,
                                            AppRegistry::get<PrinterProvider>()));
}

// Shared by the back arrow and "Add Item". The page does not close itself here; the controller's
// step says what follows.
void ViewOrderM::goBack() {
    carryOut(ViewOrderController::backToMenu(*generalProvider));
}

// Each dialog opens on a fresh holder: no KOT id and no order of an earlier chain.
void ViewOrderM::carryOut(const ViewOrderStep& step) {
    using Kind = ViewOrderStep::Kind;
    // There is no default case, so a compiler that warns about switches points out a kind added
    // later. The kinds that swap the page can end this object, so callers should not use its
    // members after carryOut().
    switch (step.kind) {
    case Kind::FailureToast:
        CustomToast().showFailedCustomToast(this, step.message);
        break;
    case Kind::PlaceOrderDialog:
        CustomAlertDialog().showPlaceOrderAlertDialog(this);
        break;
    case Kind::CustomerDetails:
        CustomAlertDialog().showCustomerDetailsAlertDialog(this);
        break;
    case Kind::ChoosePaymentMethod:
        CustomAlertDialog().showChoosePaymentMethodAlertDialog(this, step.amountDue);
        break;
    case Kind::SettleOrderPage:
        // The order number and table travel in "selectedOrderId" and the table selection.
        replaceWith(new SettleOrderM(step.orderTotal));
        break;
    case Kind::QuickSettlePage:
        replaceWith(new QuickSettleOrderM);
        break;
    case Kind::DeliverySettlePage:
        replaceWith(new DeliverySettleOrderM);
        break;
    case Kind::HomePage:
        replaceWith(SharedPages::make(SharedPages::Page::CashierHome, true));
        break;
    // Neither kind needs anything further from the page.
    case Kind::Stay:
    case Kind::BillPrintStarted:
        break;
    }
}

// Takes over the new page: it goes to the navigator or is deleted here, so callers may pass a
// fresh object and forget it.
void ViewOrderM::replaceWith(QWidget* page) {
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    if (!page) return; // no home frame installed (a test's window): the page stays
    // Without a navigator or a route of its own this page has no place to give up. The new page
    // would then belong to nobody, hence the delete.
    if (!navigator || !own) {
        delete page;
        return;
    }
    // Replacing, not pushing, means that going back from the new page does not return to this
    // cart.
    navigator->replace(own, page);
}

// Asks before the cart is cleared. The dialog can outlast the page, so its handlers are tied to
// the panel and reach the page through a guarded pointer.
void ViewOrderM::openClearCartDialog() {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("viewOrderClearCartDialog"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(20);
    // The question mark is added after the translation, so the text looked up has none.
    auto* question =
        viewOrderMLabel(viewOrderMText(this, u"Are you sure you want to clear cart") + u'?', 16,
                        500, Qt::AlignHCenter);
    question->setObjectName(QStringLiteral("viewOrderClearCartQuestion"));
    question->setWordWrap(true);
    column->addWidget(question);
    auto* answers = new QHBoxLayout;
    answers->setSpacing(12);
    QPushButton* no = AlertDialogPanel::actionButton(
        viewOrderMText(this, u"No"), QColor(MaterialColors::red500), Qt::white, 8, 15);
    no->setObjectName(QStringLiteral("viewOrderClearCartNo"));
    QPushButton* yes = AlertDialogPanel::actionButton(viewOrderMText(this, u"Yes"),
                                                      colors.primaryColor, Qt::white, 8, 15);
    yes->setObjectName(QStringLiteral("viewOrderClearCartYes"));
    answers->addWidget(no, 1);
    answers->addWidget(yes, 1);
    column->addLayout(answers);
    panel->setContentLayout(column);

    // No closes the dialog and leaves the cart as it was.
    connect(no, &QPushButton::clicked, panel, [panel] { Navigator::closeOwnRoute(panel); });
    // Turns null by itself if the page is deleted while the dialog is open; a plain pointer would
    // be left dangling.
    QPointer<ViewOrderM> page(this);
    // With the page gone the cart is left alone, but the dialog still closes.
    connect(yes, &QPushButton::clicked, panel, [panel, page] {
        if (page)
            page->carryOut(
                ViewOrderController::clearCart(*page->generalProvider, *page->dataProvider));
        // Done last, because closing the route takes away the panel this handler belongs to.
        Navigator::closeOwnRoute(panel);
    });
    AlertDialogPanel::open(this, panel, true);
}

} // namespace kv
