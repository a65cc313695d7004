/*
 * Shows one settled order in a modal panel and sends its bill to the printer again. The
 * constructor copies the entry at the given position out of the provider's displayed list and
 * builds every widget from that copy, so what is shown stays as it was at opening. Printing takes
 * another path: print() asks orderToPrint(), which looks the order up again in the provider's
 * current lists by its pos_order_id and uses the copy only when that finds nothing.
 */
#include "history/screens/order_details_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "history/order_details_provider.h"
#include "history/order_details_search.h"
#include "history/settled_order_amounts.h"
#include "menu/cart_line.h"
#include "menu/screens/menu_text.h"
#include "printing/printer_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Quantity, item and amount share the width 2 : 7 : 2.
constexpr int orderDetailsQtyShare = 2;
// The header band and every line row use these same shares and the same 8 px side margins, which
// keeps the columns aligned. With 330 px to share out, the columns get 60, 210 and 60.
constexpr int orderDetailsItemShare = 7;
constexpr int orderDetailsAmountShare = 2;

QLabel* orderDetailsLabel(const QString& text, int pixelSize, int weight, const QColor& color,
                          Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter) {
    auto* label = new QLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    // color.name() writes #rrggbb without alpha, so a translucent colour passed here would come
    // out opaque. The transparent ground lets the header band's tint show behind its labels.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setAlignment(alignment);
    return label;
}

// A close control drawn as a cross, in the picture the menu dialogs use.
class OrderDetailsCloseButton : public QPushButton {
public:
    OrderDetailsCloseButton() {
        setObjectName(QStringLiteral("orderDetailsDialogClose"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(32, 32);
        setFlat(true);
        // The button has no text of its own, so this name is what a screen reader has to announce.
        setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    }

protected:
    // The base paintEvent is not called, so the cross is all that is drawn. The 24 px picture sits
    // 4 px in from each edge of the 32 px button, and the whole 32 px square takes clicks.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SvgPicture::paint(painter, QStringLiteral(":/assets/close_cross.svg"), QRectF(4, 4, 24, 24),
                          QColor(0x1E, 0x1E, 0x1E));
    }
};

} // namespace

// The members are initialised in their declared order, and m_orderKey reads m_opened, so m_opened
// must stay declared before it. entryAt() runs before m_opened exists and therefore works from its
// argument alone.
OrderDetailsDialog::OrderDetailsDialog(int position, QWidget* parent)
    : AlertDialogPanel(parent), m_position(position), m_opened(entryAt(position)),
      m_orderKey(OrderDetailsSearch::textOf(m_opened, "pos_order_id")) {
    setObjectName(QStringLiteral("orderDetailsDialog"));
    const CustomColors colors;
    const Json& order = m_opened;

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    auto* title = new QHBoxLayout;
    // 0x1E1E1E carries no alpha byte, but QColor ignores the alpha of a plain RGB number, so the
    // colour is opaque.
    auto* heading = orderDetailsLabel(QStringLiteral("Order Details"), 20, 600, QColor(0x1E1E1E));
    heading->setObjectName(QStringLiteral("orderDetailsDialogTitle"));
    title->addWidget(heading, 1);
    auto* close = new OrderDetailsCloseButton;
    connect(close, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    title->addWidget(close);
    layout->addLayout(title);

    // The lines scroll under a fixed band when an order is long.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("orderDetailsDialogLines"));
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(headerBand(order));
    const QString currency = AppPref::getShopCurrency().value_or(QString());
    // Reading a missing key of a const JSON object is undefined, and indexing a value that is not
    // an object throws. Both are ruled out first, and an order without items becomes a null that
    // the array test below skips.
    const Json items = order.is_object() && order.contains("items") ? order["items"] : Json();
    if (items.is_array()) {
        for (const Json& line : items)
            lines->addWidget(lineRow(line, currency));
    }
    // Takes up the spare height, so the rows of a short order stay together at the top.
    lines->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("orderDetailsDialogScroll"));
    // The body follows the viewport's width. With the horizontal bar switched off, long item names
    // wrap within their column instead of widening the rows.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                                         " { background: white; }"));
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    auto* printButton = AlertDialogPanel::actionButton(QStringLiteral("Print"), colors.primaryColor,
                                                       Qt::white, 6, 16, 600);
    printButton->setObjectName(QStringLiteral("orderDetailsDialogPrint"));
    connect(printButton, &QPushButton::clicked, this, &OrderDetailsDialog::print);
    layout->addWidget(printButton, 0, Qt::AlignTrailing);
    setContentLayout(layout);
}

Route* OrderDetailsDialog::open(QWidget* context, int position) {
    return AlertDialogPanel::open(context, new OrderDetailsDialog(position), true);
}

// Returns a copy, so the caller's entry survives any later rebuild of the list. A position outside
// the list, or a list that is not an array, gives an empty object, which the dialog shows without
// lines and print() declines to send.
Json OrderDetailsDialog::entryAt(int position) const {
    const Json& list = AppRegistry::get<OrderDetailsProvider>().displayedPastOrdersList();
    if (!list.is_array() || position < 0 || position >= int(list.size())) return Json::object();
    return list[position];
}

// The displayed list is searched first, then the full one, and the first entry with the number
// wins. If order 57 was opened and a search has since hidden it, the second pass still finds it.
// Without a number nothing can be matched, so the opening copy is used at once.
Json OrderDetailsDialog::orderToPrint() const {
    if (m_orderKey.isEmpty()) return m_opened;
    const auto& history = AppRegistry::get<OrderDetailsProvider>();
    for (const Json* list : {&history.displayedPastOrdersList(), &history.pastOrdersList()}) {
        if (!list->is_array()) continue;
        for (const Json& entry : *list) {
            if (OrderDetailsSearch::textOf(entry, "pos_order_id") == m_orderKey) return entry;
        }
    }
    return m_opened;
}

QWidget* OrderDetailsDialog::headerBand(const Json& order) {
    const CustomColors colors;
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("orderDetailsDialogHeader"));
    QColor tint = colors.primaryColor;
    // Alpha 38 of 255 is about 15 percent. The HexArgb form below is needed to carry it into the
    // style sheet, since the default name() would drop it and give a solid band.
    tint.setAlpha(38);
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("#orderDetailsDialogHeader { background: %1; }")
                            .arg(tint.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 10, 8, 10);
    const QColor dark(0x1E1E1E);
    row->addWidget(orderDetailsLabel(QStringLiteral("Qty"), 15, 600, dark, Qt::AlignCenter),
                   orderDetailsQtyShare);
    auto* items = new QHBoxLayout;
    items->addWidget(orderDetailsLabel(QStringLiteral("Items"), 15, 600, dark), 1);
    // The text must match exactly. Other delivery methods leave the whole item column to its
    // heading.
    if (OrderDetailsSearch::textOf(order, "delivery_method") == u"Dine In") {
        auto* table = orderDetailsLabel(
            QStringLiteral("#TableNo: ") + OrderDetailsSearch::textOf(order, "table_no"), 12, 400,
            colors.mutedGreyColor, Qt::AlignTrailing | Qt::AlignVCenter);
        table->setObjectName(QStringLiteral("orderDetailsDialogTable"));
        items->addWidget(table);
    }
    row->addLayout(items, orderDetailsItemShare);
    row->addWidget(orderDetailsLabel(QStringLiteral("Amount"), 15, 600, dark, Qt::AlignCenter),
                   orderDetailsAmountShare);
    return band;
}

QWidget* OrderDetailsDialog::lineRow(const Json& line, const QString& currency) {
    const CustomColors colors;
    const QColor dark(0x1E1E1E);
    auto* rowWidget = new QWidget;
    rowWidget->setObjectName(QStringLiteral("orderDetailsDialogLine"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(8, 8, 8, 8);

    // A line that is not an object is replaced by an empty one, so CartLine is given an object
    // whatever the items array holds.
    const CartLine cartLine(line.is_object() ? line : Json::object());
    auto* qty =
        orderDetailsLabel(OrderDetailsSearch::textOf(line, "order_item_qty") + QStringLiteral(" X"),
                          14, 500, dark, Qt::AlignHCenter | Qt::AlignTop);
    qty->setObjectName(QStringLiteral("orderDetailsDialogQty"));
    row->addWidget(qty, orderDetailsQtyShare);

    auto* item = new QVBoxLayout;
    item->setSpacing(2);
    // The item's name starts where the screen reads from, whatever language it is typed in.
    auto* name = new MenuLabel(cartLine.orderItemName(), nullptr, Qt::AlignLeading | Qt::AlignTop);
    name->setFont(KitFonts::poppins(14, 500));
    name->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(dark.name()));
    name->setObjectName(QStringLiteral("orderDetailsDialogItem"));
    name->setWordWrap(true);
    item->addWidget(name);
    // The currency is passed in by the constructor, which reads the preference once for all rows;
    // without a stored currency it is an empty string.
    const QStringList details = cartLine.detailRows(currency);
    for (const QString& detail : details) {
        auto* detailRow = new ElidedLabel(detail);
        detailRow->setObjectName(QStringLiteral("orderDetailsDialogItemRow"));
        detailRow->setFont(KitFonts::poppins(12));
        detailRow->setColor(colors.mutedGreyColor);
        item->addWidget(detailRow);
    }
    row->addLayout(item, orderDetailsItemShare);

    auto* amount = orderDetailsLabel(SettledOrderAmounts::lineAmountText(line), 14, 500, dark,
                                     Qt::AlignHCenter | Qt::AlignTop);
    amount->setObjectName(QStringLiteral("orderDetailsDialogAmount"));
    row->addWidget(amount, orderDetailsAmountShare);
    return rowWidget;
}

void OrderDetailsDialog::print() {
    const Json order = orderToPrint();
    // True for the empty object kept when the dialog was opened on a position the list did not
    // reach; there is nothing to print then.
    if (order.empty()) return;
    const QString number = OrderDetailsSearch::textOf(order, "pos_order_id");
    [[maybe_unused]] auto task =
        AppRegistry::get<PrinterProvider>().printBill(this, number, order, true);
}

// A phone gets the screen width less 32, so 390 gives 358. Elsewhere it is 45 percent held between
// 420 and 640: 800 gives 420, 1280 gives 576 and 1920 gives 640. The height leaves 96 px of the
// screen free and stops at 560, and the panel's own maximum size caps both.
QSize OrderDetailsDialog::sizeHint() const {
    const QSizeF screen = Responsive::screenSize(this);
    const int width = Responsive::isMobile(this) ? int(screen.width()) - 32
                                                 : std::clamp(int(screen.width() * 0.45), 420, 640);
    const int height = std::min(int(screen.height()) - 96, 560);
    return {std::min(width, maximumWidth()), std::min(height, maximumHeight())};
}

} // namespace kv
