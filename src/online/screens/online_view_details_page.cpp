/*
 * Shows the order selected in the ordering provider as a scrolling page: a customer card and an
 * items card with totals and a print button, or a placeholder when nothing is selected. The
 * provider's changed signal and a one-second timer both lead to redraw(), which compares the
 * selection with a copy of the one last drawn and returns if they are equal. Otherwise it builds a
 * complete new widget tree and hands it to the scroll area, which deletes the former one. Labels
 * are therefore not updated in place, and no pointer into the tree may be kept from one drawing to
 * the next.
 */
#include "online/screens/online_view_details_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/screens/menu_text.h"
#include "online/online_ordering_provider.h"
#include "online/screens/online_details_parts.h"
#include "printing/printer_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace kv {
namespace {

// Stretch of the name column against 1 for each of the other three: 3 of 6 parts, so about half
// the row goes to the name.
constexpr int kDetailsPanelNameStretch = 3;

// A picture and a text side by side; with iconLast the text comes first.
QWidget* viewDetailsDeskIconText(const QString& icon, MenuLabel* text, bool iconLast = false) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // In either order the text carries the stretch and the picture none, so spare width goes to
    // the text.
    SvgPicture* picture = onlineDetailsIcon(icon, 16, CustomColors().slateColor);
    if (iconLast) {
        row->addWidget(text, 1);
        row->addWidget(picture, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(picture, 0, Qt::AlignVCenter);
        row->addWidget(text, 1);
    }
    return pair;
}

// The row is returned without a parent. The caller has to pass it to addLayout(), which also gives
// the widgets placed in it their parent.
QHBoxLayout* viewDetailsDeskRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

// The four columns of the items card: the name widest, the other three alike.
void viewDetailsDeskColumns(QHBoxLayout* row, const std::array<MenuLabel*, 4>& cells) {
    row->addWidget(cells[0], kDetailsPanelNameStretch);
    // Starts at 1 because the name keeps its own alignment. The heading and the item rows both
    // come through here, so they have to list their cells in the same order: name, quantity,
    // price, amount.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        cells[i]->setMenuAlignment(Qt::AlignCenter);
        row->addWidget(cells[i], 1);
    }
}

// The label takes the spare width, which moves the value to the far edge. The name belongs to the
// value, and the row gets it with a suffix: viewDetailsPaidTotal leads to a row called
// viewDetailsPaidTotalRow.
QWidget* viewDetailsDeskTotal(const QString& label, const QString& value, const QString& name,
                              bool bold) {
    const QColor slate = CustomColors().slateColor;
    auto* row = new QWidget;
    row->setObjectName(name + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(onlineDetailsLabel(label, 14, bold ? 700 : 500, slate), 1);
    MenuLabel* shown = onlineDetailsLabel(value, 14, bold ? 700 : 500, slate, name);
    shown->setMenuAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(shown, 0);
    return row;
}

} // namespace

// Both providers come from the application registry and are not owned by the page, so they have to
// be registered before it is built and outlive it. The timer is a child of the page and stops with
// it.
OnlineViewDetailsPage::OnlineViewDetailsPage(QWidget* parent)
    : QWidget(parent), m_orderingProvider(&AppRegistry::get<OnlineOrderingProvider>()),
      m_printerProvider(&AppRegistry::get<PrinterProvider>()), m_redrawTimer(new QTimer(this)),
      m_scroll(onlineDetailsScroll(QStringLiteral("viewDetailsScroll"))) {
    setObjectName(QStringLiteral("ViewDetailsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPalette pale = m_scroll->palette();
    pale.setColor(QPalette::Window, CustomColors().paleGreyColor);
    m_scroll->setPalette(pale);
    // The viewport paints whatever the content does not cover, so it needs the pale palette and
    // its own background filling too.
    m_scroll->viewport()->setAutoFillBackground(true);
    m_scroll->viewport()->setPalette(pale);
    layout->addWidget(m_scroll);

    m_redrawTimer->setObjectName(QStringLiteral("viewDetailsRedraw"));
    makePrecise(*m_redrawTimer).setInterval(std::chrono::seconds(1));
    // A tick costs one comparison while the selection stays the same. It also brings in a
    // selection that was altered without a changed signal, at most about one interval later.
    connect(m_redrawTimer, &QTimer::timeout, this, &OnlineViewDetailsPage::redraw);
    connect(m_orderingProvider, &OnlineOrderingProvider::changed, this,
            &OnlineViewDetailsPage::redraw);
    // Drawn once before the timer starts, so the page has content at once instead of after the
    // first second.
    redraw();
    m_redrawTimer->start();
}

// Changing the interval of a running timer restarts it, so the new interval counts from this call.
void OnlineViewDetailsPage::setRedrawInterval(std::chrono::milliseconds interval) {
    m_redrawTimer->setInterval(interval);
}

// Rebuilds the page only when the selection differs from what is shown. Skipping equal orders also
// keeps the scroll position and the print button in place between ticks.
void OnlineViewDetailsPage::redraw() {
    const OnlineOrder& selected = m_orderingProvider->selectedOrder();
    // m_hasDrawn lets the first call through even when nothing is selected. Without it an empty
    // selection could equal the initial m_drawn, and the placeholder would not be built.
    if (m_hasDrawn && selected == m_drawn) return;
    // A copy and not a reference: the next call needs the value as it was when drawn, even if the
    // provider has altered its order since.
    m_drawn = selected;
    m_hasDrawn = true;
    // Null, any other value that is not an object, and an object without members all count as
    // nothing selected, so buildOrder() receives an object with at least one member.
    const bool none = !selected.is_object() || selected.empty();
    // setWidget() takes ownership of the new content and deletes the old one immediately. The
    // content already has its complete layout at this point, as the scroll area requires.
    m_scroll->setWidget(none ? buildEmpty() : buildOrder(selected));
}

QWidget* OnlineViewDetailsPage::buildEmpty() {
    const CustomColors colors;
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("viewDetailsEmpty"));
    empty->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(10);
    // This stretch and the equal one at the end share the spare height, which keeps the picture
    // and both texts in the middle.
    column->addStretch(1);
    column->addWidget(onlineDetailsIcon(QStringLiteral("online_details_no_orders.svg"), 140), 0,
                      Qt::AlignHCenter);
    MenuLabel* title =
        onlineDetailsLabel(QStringLiteral("No Order Details Found!"), 17, 600, colors.slateColor,
                           QStringLiteral("viewDetailsEmptyTitle"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    MenuLabel* hint =
        onlineDetailsLabel(QStringLiteral("Tap To View Details"), 14, 500, colors.primaryColor,
                           QStringLiteral("viewDetailsEmptyHint"));
    column->addWidget(hint, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

// Stacks the two cards. The stretch after them takes the spare height of a tall window, so the
// cards stay at the top and are not pulled apart.
QWidget* OnlineViewDetailsPage::buildOrder(const OnlineOrder& order) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("viewDetailsOrder"));
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(buildCustomerCard(order));
    column->addWidget(buildItemsCard(order));
    column->addStretch(1);
    return content;
}

// Builds the card row by row: order number, customer and time placed, contacts, delivery time and
// payment method, then the address for home deliveries. In the rows with two sides, a stretch
// between or within them keeps the second side at the far edge.
QWidget* OnlineViewDetailsPage::buildCustomerCard(const OnlineOrder& order) {
    const CustomColors colors;
    QFrame* card = onlineDetailsCard(QStringLiteral("viewDetailsCustomerCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(12);

    QHBoxLayout* header = viewDetailsDeskRow();
    header->addWidget(
        onlineDetailsLabel(QStringLiteral("Delivery Person Details"), 14, 700, colors.slateColor),
        1);
    MenuLabel* id = onlineDetailsLabel(QStringLiteral("#") + onlineOrderId(order), 14, 600,
                                       Qt::white, QStringLiteral("viewDetailsOrderId"));
    id->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; padding: 4px 12px;")
                          .arg(colors.primaryColor.name()));
    header->addWidget(id, 0);
    column->addLayout(header);

    QHBoxLayout* customer = viewDetailsDeskRow();
    customer->addWidget(
        viewDetailsDeskIconText(QStringLiteral("online_details_person.svg"),
                                onlineDetailsLabel(onlineDetailsText(order, "UserName"), 14, 500,
                                                   colors.slateColor,
                                                   QStringLiteral("viewDetailsUserName"))),
        1);
    MenuLabel* placed =
        onlineDetailsLabel(onlineDetailsText(order, "placed_order_time"), 13, 400,
                           colors.mutedGreyColor, QStringLiteral("viewDetailsPlacedTime"));
    placed->setMenuAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    customer->addWidget(placed, 0);
    column->addLayout(customer);

    // Each contact keeps its own side: an empty number leaves the left slot empty.
    QHBoxLayout* contact = viewDetailsDeskRow();
    const QString mobile = onlineDetailsText(order, "MobileNo");
    const QString email = onlineDetailsText(order, "EmailId");
    if (!mobile.isEmpty())
        contact->addWidget(
            viewDetailsDeskIconText(QStringLiteral("online_details_call.svg"),
                                    onlineDetailsLabel(mobile, 13, 400, colors.slateColor,
                                                       QStringLiteral("viewDetailsMobile"))));
    // Added whether or not there is a number, so an email on its own still lands on the far side.
    contact->addStretch(1);
    if (!email.isEmpty())
        contact->addWidget(
            viewDetailsDeskIconText(QStringLiteral("online_details_email.svg"),
                                    onlineDetailsLabel(email, 13, 400, colors.slateColor,
                                                       QStringLiteral("viewDetailsEmail")),
                                    true));
    column->addLayout(contact);

    QHBoxLayout* timing = viewDetailsDeskRow();
    timing->addWidget(viewDetailsDeskIconText(
        QStringLiteral("online_details_clock.svg"),
        onlineDetailsLabel(onlineDetailsText(order, "order_delivery_time"), 13, 600,
                           colors.primaryColor, QStringLiteral("viewDetailsDeliveryTime"))));
    timing->addStretch(1);
    timing->addWidget(viewDetailsDeskIconText(
        QStringLiteral("online_details_card.svg"),
        onlineDetailsLabel(onlineDetailsText(order, "Payment_method"), 13, 500, colors.slateColor,
                           QStringLiteral("viewDetailsPaymentMethod")),
        true));
    column->addLayout(timing);

    // An exact match, capitals included: any other delivery method, or a text such as "home
    // delivery", gives no address row, and the card ends with the timing row.
    if (onlineDetailsText(order, "Delivery_method") == u"Home Delivery") {
        MenuLabel* address =
            onlineDetailsLabel(onlineDetailsText(order, "Address"), 13, 400, colors.slateColor,
                               QStringLiteral("viewDetailsAddress"));
        // A long address breaks into further lines instead of asking for a wider card.
        address->setWordWrap(true);
        QWidget* row =
            viewDetailsDeskIconText(QStringLiteral("online_details_location.svg"), address);
        row->setObjectName(QStringLiteral("viewDetailsAddressRow"));
        column->addWidget(row);
    }
    return card;
}

// Builds the bill from top to bottom: column headings, one entry per item with its options, the
// totals, the paid total and the print button. Prices and amounts are shown as the order's own
// texts; nothing is added up in this method.
QWidget* OnlineViewDetailsPage::buildItemsCard(const OnlineOrder& order) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    QFrame* card = onlineDetailsCard(QStringLiteral("viewDetailsItemsCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 14);
    column->setSpacing(8);

    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("viewDetailsItemsHeader"));
    band->setStyleSheet(QStringLiteral("QFrame#viewDetailsItemsHeader { background: %1;"
                                       " border-radius: 6px; }")
                            .arg(colors.lightGreyColor.name()));
    auto* heading = new QHBoxLayout(band);
    heading->setContentsMargins(10, 8, 10, 8);
    const auto head = [&](const QString& text) {
        return onlineDetailsLabel(text, 13, 700, colors.slateColor);
    };
    viewDetailsDeskColumns(heading, {head(texts->text(u"Items")), head(QStringLiteral("Qty")),
                                     head(texts->text(u"Price")), head(texts->text(u"Amount"))});
    column->addWidget(band);

    // Keeps a divider from appearing above the first item. Three items get two dividers here, and
    // the three fixed ones further down bring the card to five; an order without items has just
    // those three.
    bool first = true;
    for (const OnlineOrder& item : onlineDetailsList(order, "OrderItemList")) {
        if (!first) column->addWidget(onlineDetailsDivider());
        first = false;
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("viewDetailsItem"));
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(10, 2, 10, 2);
        lines->setSpacing(3);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        MenuLabel* name =
            onlineDetailsLabel(onlineDetailsText(item, "itemName"), 13, 500, colors.slateColor,
                               QStringLiteral("viewDetailsItemName"));
        // Only the name may wrap. A long one makes its row taller while the other three columns
        // keep their share of the width.
        name->setWordWrap(true);
        viewDetailsDeskColumns(
            row, {name,
                  onlineDetailsLabel(onlineDetailsQuantity(item), 13, 500, colors.slateColor,
                                     QStringLiteral("viewDetailsItemQty")),
                  onlineDetailsLabel(onlineDetailsText(item, "price"), 13, 500, colors.slateColor,
                                     QStringLiteral("viewDetailsItemPrice")),
                  onlineDetailsLabel(onlineDetailsText(item, "amount"), 13, 500, colors.slateColor,
                                     QStringLiteral("viewDetailsItemAmount"))});
        lines->addLayout(row);
        // A null result means there are no option lines to show, and the entry then consists of
        // its one row.
        if (QWidget* options = onlineDetailsOptionLines(item, 12, 12)) lines->addWidget(options);
        column->addWidget(entry);
    }

    column->addWidget(onlineDetailsDivider());
    // The helper settles which lines there are and in what order; this page supplies two of the
    // labels. Each line becomes a row in normal weight, so the bold paid total below stands out.
    const QList<OnlineDetailsTotal> totals =
        onlineDetailsTotals(order, texts->text(u"Sub Total"), QStringLiteral("Payment Fee :"));
    for (const OnlineDetailsTotal& total : totals)
        column->addWidget(viewDetailsDeskTotal(total.label, total.value, total.name, false));
    column->addWidget(onlineDetailsDivider());
    column->addWidget(viewDetailsDeskTotal(QStringLiteral("Paid Total"),
                                           onlineDetailsPaidTotal(order),
                                           QStringLiteral("viewDetailsPaidTotal"), true));
    column->addWidget(onlineDetailsDivider());

    QPushButton* print =
        onlineDetailsButton(QStringLiteral("viewDetailsPrintBill"), texts->text(u"Print Bill"),
                            colors.primaryColor, false, 15, 44);
    // Each drawing creates a new button and connects it afresh; the connection of the former one
    // ends when the scroll area deletes it.
    connect(print, &QPushButton::clicked, this, &OnlineViewDetailsPage::printBill);
    column->addWidget(print);
    return card;
}

// Asks the provider for the selection at the moment of the click instead of using m_drawn. The
// page itself is passed along, not the button, which a redraw may delete. The outcome of the
// printing is not examined here.
void OnlineViewDetailsPage::printBill() {
    [[maybe_unused]] auto printing =
        m_printerProvider->printWithDevicePOS(this, m_orderingProvider->selectedOrder());
}

} // namespace kv
