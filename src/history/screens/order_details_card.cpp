/*
 * Shows one open order as a card and carries out the taps on it. A card is tied to a position in
 * the provider's displayed list, not to an order: the constructor builds the bands once, and
 * refresh fills them from the entry now at that position whenever the provider changes. The item
 * rows alone are remade, and only when what they show has changed. Each action reads the entry
 * afresh and gives up when there is none. Switching the chosen view can destroy the card, so the
 * code that does it guards what it uses afterwards.
 */
#include "history/screens/order_details_card.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/number_text.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "history/card_kot_logic.h"
#include "history/kot_reopen.h"
#include "history/order_details_provider.h"
#include "history/screens/card_void_dialogs.h"
#include "history/screens/change_order_status_alert_dialog.h"
#include "menu/cart_line.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/menu_text.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Shared by the frame's outline in paintEvent and the header's path in CardBand, whose corners
// have to match.
constexpr int cardRadius = 10;
const QString cardDeletePicture = QStringLiteral(":/assets/delete.svg");

// The customer band's ground: the brand teal, lightened.
QColor cardLightTeal() {
    return QColor::fromRgba(0xFFD6F1EF);
}

// Renders the picture at the screen's own pixels: a size of 26 by 26 at a scale of 2 makes a
// pixmap of 52 by 52. As the ratio is set before the painter starts, drawing still uses the 26 by
// 26 coordinates. The transparent fill is needed because a new pixmap's content is undefined.
QPixmap cardPicture(const QString& path, QSize size, const QColor& tint, qreal scale) {
    QPixmap picture(size * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    SvgPicture::paint(painter, path, QRectF(QPointF(0, 0), QSizeF(size)), tint);
    return picture;
}

// Whatever is neither of the two names, an empty text included, gets the delivery picture.
QString cardTypePicture(const QString& method) {
    if (method == u"Dine In") return QStringLiteral(":/assets/history_card_tables.svg");
    if (method == u"Take Away") return QStringLiteral(":/assets/history_card_take_away.svg");
    return QStringLiteral(":/assets/history_card_delivery.svg");
}

// Changes a copy of the widget's own palette, so its other roles stay; a QLabel takes its text
// colour from WindowText.
void cardSetColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel* cardLabel(const QString& objectName, int pixelSize, int weight, const QColor& colour,
                  Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setAlignment(alignment);
    cardSetColour(label, colour);
    return label;
}

ElidedLabel* cardElided(const QString& objectName, int pixelSize, int weight,
                        const QColor& colour) {
    auto* label = new ElidedLabel;
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setColor(colour);
    return label;
}

// The button has no parent yet, so the pixel ratio comes from the widget passed in. The tooltip
// doubles as the accessible name because the button shows only an icon.
QToolButton* cardDeleteButton(const QString& objectName, const QString& tooltip,
                              const QWidget* screen) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const QSize size(20, 20);
    button->setIcon(
        QIcon(cardPicture(cardDeletePicture, size, QColor(), screen->devicePixelRatioF())));
    button->setIconSize(size);
    button->setFixedSize(28, 28);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

// A band of one ground colour; the header's has rounded top corners.
class CardBand : public QWidget {
public:
    // An invalid ground paints nothing, which is the header's state from its construction until
    // refresh sets the status colour.
    explicit CardBand(const QColor& ground, bool roundedTop = false)
        : m_ground(ground), m_roundedTop(roundedTop) {}
    void setGround(const QColor& ground) {
        m_ground = ground;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_ground.isValid()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_roundedTop) {
            painter.fillRect(rect(), m_ground);
            return;
        }
        QPainterPath path;
        const QRectF box = QRectF(rect());
        // Goes round from the bottom left. In a band 200 wide with a radius of 10 the left edge
        // stops at y 10, curves to x 10 at the top, runs to x 190 and curves down to y 10 on the
        // right. The bottom corners stay square, since the next band joins there.
        path.moveTo(box.bottomLeft());
        path.lineTo(box.left(), box.top() + cardRadius);
        path.quadTo(box.topLeft(), QPointF(box.left() + cardRadius, box.top()));
        path.lineTo(box.right() - cardRadius, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + cardRadius));
        path.lineTo(box.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, m_ground);
    }

private:
    QColor m_ground;
    bool m_roundedTop;
};

// The bands a tap on which reopens the order; the icons and buttons on them keep their own taps.
class CardTapArea : public QWidget {
public:
    explicit CardTapArea(std::function<void()> tapped) : m_tapped(std::move(tapped)) {
        setCursor(Qt::PointingHandCursor);
        KitAccessible::setTappable(this);
    }

protected:
    // Accepting the press makes this widget the one that gets the release; an ignored press would
    // pass to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // A release outside the area, after the pointer was drawn off it, does not count as a tap.
        // The callback comes last, with nothing of this object used after it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

QWidget* cardDivider() {
    auto* line = new QWidget;
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::white);
    line->setPalette(palette);
    return line;
}

QLabel* cardCaption(const QString& objectName, const QString& text) {
    QLabel* caption = cardLabel(objectName, 11, 400, Qt::white);
    caption->setText(text);
    return caption;
}

// Equal stretch gives the header's three columns the same share of the width as long as their
// texts fit.
void cardColumn(QHBoxLayout* row, QWidget* top, QLabel* caption) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(top, 0, Qt::AlignHCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    row->addLayout(column, 1);
}

} // namespace

// The constructor makes the bands once. Texts and colours that depend on the order are left to
// refresh, which is called at the end because the changed signal reports only later changes.
OrderDetailsCard::OrderDetailsCard(int position, QWidget* parent)
    : QFrame(parent), m_position(position),
      m_menuScreenProvider(AppRegistry::get<MenuScreenProvider>()) {
    setObjectName(QStringLiteral("orderDetailsCard"));
    const CustomColors colors;
    const auto* texts = AppLocalizations::of(this);
    auto* outer = new QVBoxLayout(this);
    // The margin of 1 keeps the bands off the outline that paintEvent draws.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    // One holder for all the bands, so that refresh can hide the card's whole content at once when
    // the position has no entry.
    m_content = new QWidget;
    outer->addWidget(m_content);
    auto* card = new QVBoxLayout(m_content);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);

    // Reopening and voiding change the frame's chosen page, which may rebuild the history and
    // this card with it; they run after the tap's own event is done.
    auto* body = new CardTapArea([this] {
        // The call is queued to the card itself, so it is dropped if the card is destroyed before
        // its turn.
        QMetaObject::invokeMethod(this, &OrderDetailsCard::reopen, Qt::QueuedConnection);
    });
    body->setObjectName(QStringLiteral("orderDetailsCardBody"));
    auto* bands = new QVBoxLayout(body);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    // The tap area ends above the footer: the status band goes into the card's own layout, so a
    // tap beside the status button does not reopen the order.
    card->addWidget(body);

    // 1. Header: order type, KOT number, time.
    auto* header = new CardBand(QColor(), true);
    m_header = header;
    m_header->setObjectName(QStringLiteral("orderDetailsCardHeader"));
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(6, 10, 6, 10);
    headerRow->setSpacing(4);
    m_typePicture = new QLabel;
    m_typePicture->setObjectName(QStringLiteral("orderDetailsCardTypePicture"));
    m_typeText = cardLabel(QStringLiteral("orderDetailsCardType"), 12, 500, Qt::white);
    cardColumn(headerRow, m_typePicture, m_typeText);
    headerRow->addWidget(cardDivider());
    m_kotNumber = cardLabel(QStringLiteral("orderDetailsCardKot"), 15, 700, Qt::white);
    cardColumn(
        headerRow, m_kotNumber,
        cardCaption(QStringLiteral("orderDetailsCardKotCaption"), QStringLiteral("KOT NO.")));
    headerRow->addWidget(cardDivider());
    m_kotTime = cardLabel(QStringLiteral("orderDetailsCardTime"), 15, 700, Qt::white);
    cardColumn(headerRow, m_kotTime,
               cardCaption(QStringLiteral("orderDetailsCardTimeCaption"), QStringLiteral("MM:SS")));
    bands->addWidget(m_header);

    // 2. Customer, paid mark, void order.
    auto* customerBand = new CardBand(cardLightTeal());
    auto* customerRow = new QHBoxLayout(customerBand);
    customerRow->setContentsMargins(10, 4, 6, 4);
    customerRow->setSpacing(6);
    m_customer = cardElided(QStringLiteral("orderDetailsCardCustomer"), 14, 600, colors.slateColor);
    customerRow->addWidget(m_customer, 1);
    m_paid = cardLabel(QStringLiteral("orderDetailsCardPaid"), 14, 700,
                       QColor::fromRgba(MaterialColors::green500));
    m_paid->setText(QStringLiteral("PAID "));
    customerRow->addWidget(m_paid);
    m_voidOrder = cardDeleteButton(QStringLiteral("orderDetailsCardVoidOrder"),
                                   AppLocalizations::of(this)->text(u"Void Order"), this);
    connect(m_voidOrder, &QToolButton::clicked, this, &OrderDetailsCard::confirmVoidOrder,
            Qt::QueuedConnection);
    customerRow->addWidget(m_voidOrder);
    bands->addWidget(customerBand);

    // 3. Staff and print.
    auto* staffBand = new CardBand(Qt::white);
    auto* staffRow = new QHBoxLayout(staffBand);
    staffRow->setContentsMargins(10, 6, 8, 6);
    staffRow->setSpacing(8);
    m_captain = cardElided(QStringLiteral("orderDetailsCardCaptain"), 13, 500, colors.slateColor);
    staffRow->addWidget(m_captain, 1);
    m_print = new QPushButton;
    m_print->setObjectName(QStringLiteral("orderDetailsCardPrint"));
    m_print->setCursor(Qt::PointingHandCursor);
    m_print->setFixedSize(84, 30);
    m_print->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none;"
                                          " border-radius: 6px; }")
                               .arg(colors.primaryColor.name()));
    m_printText = new FittingLabel(14, 7, 1);
    m_printText->setObjectName(QStringLiteral("orderDetailsCardPrintText"));
    m_printText->setColor(Qt::white);
    m_printText->setWeight(600);
    m_printText->setAlignment(Qt::AlignCenter);
    m_printText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* printLayout = new QHBoxLayout(m_print);
    printLayout->setContentsMargins(6, 0, 6, 0);
    printLayout->addWidget(m_printText, 0, Qt::AlignVCenter);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    staffRow->addWidget(m_print);
    bands->addWidget(staffBand);

    // 4. Column headings.
    auto* headingBand = new CardBand(colors.paleTealColor);
    auto* headingRow = new QHBoxLayout(headingBand);
    headingRow->setContentsMargins(4, 6, 8, 6);
    headingRow->setSpacing(4);
    m_quantityHeading =
        cardLabel(QStringLiteral("orderDetailsCardQtyHeading"), 13, 600, colors.slateColor);
    m_quantityHeading->setText(texts->text(u"QTY"));
    headingRow->addWidget(m_quantityHeading, 2);
    m_itemsHeading = cardLabel(QStringLiteral("orderDetailsCardItemsHeading"), 13, 600,
                               colors.slateColor, Qt::AlignLeading | Qt::AlignVCenter);
    m_itemsHeading->setText(texts->text(u"Items"));
    headingRow->addWidget(m_itemsHeading, 3);
    m_orderNumber =
        cardElided(QStringLiteral("orderDetailsCardNumber"), 11, 400, colors.mutedGreyColor);
    // At most as wide as its text, at the far end; cut when the band is narrow.
    m_orderNumber->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* numberBox = new QHBoxLayout;
    numberBox->addStretch(1);
    numberBox->addWidget(m_orderNumber, 0);
    headingRow->addLayout(numberBox, 5);
    bands->addWidget(headingBand);

    // 5. The lines.
    auto* linesBand = new CardBand(Qt::white);
    m_lines = new QVBoxLayout(linesBand);
    m_lines->setContentsMargins(0, 4, 0, 4);
    m_lines->setSpacing(0);
    bands->addWidget(linesBand);

    // 6. Status.
    auto* footer = new CardBand(colors.paleTealColor);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(8, 8, 8, 6);
    m_status = new QPushButton;
    m_status->setObjectName(QStringLiteral("orderDetailsCardStatus"));
    m_status->setCursor(Qt::PointingHandCursor);
    m_status->setFont(KitFonts::poppins(14, 600));
    m_status->setMinimumHeight(34);
    m_status->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                           " border: none; border-radius: 6px; }")
                                .arg(colors.primaryColor.name()));
    connect(m_status, &QPushButton::clicked, this, [this] { openStatusDialog(); });
    footerLayout->addWidget(m_status);
    card->addWidget(footer);

    connect(&AppRegistry::get<OrderDetailsProvider>(), &OrderDetailsProvider::changed, this,
            &OrderDetailsCard::refresh);
    refresh();
}

// Answers a copy, so a tap can go on with the order it began with while the provider's list
// changes. Null stands for three cases: no list, a position outside it, and an entry that is no
// object. A card at position 4 gets null once the list has shrunk to 3 entries, which can happen
// while it waits for its deletion.
Json OrderDetailsCard::entry() const {
    const Json& list = AppRegistry::get<OrderDetailsProvider>().displayedActiveOrdersList();
    if (!list.is_array() || m_position < 0 || m_position >= int(list.size())) return nullptr;
    const Json& found = list[std::size_t(m_position)];
    return found.is_object() ? found : Json(nullptr);
}

void OrderDetailsCard::refresh() {
    const Json shown = entry();
    m_content->setVisible(!shown.is_null());
    if (shown.is_null()) return;
    const QString method = CardKotLogic::text(shown, "delivery_method");
    const QString status = CardKotLogic::text(shown, "order_status");
    const bool settled = CardKotLogic::isSettled(shown);

    // The status picks the header's ground and is also the text of the status button, so both
    // change together.
    m_headerGround = CardKotLogic::statusGround(status);
    static_cast<CardBand*>(m_header)->setGround(m_headerGround);
    const QString picture = cardTypePicture(method);
    m_typePicture->setProperty("picture", picture);
    m_typePicture->setPixmap(cardPicture(picture, QSize(26, 26), Qt::white, devicePixelRatioF()));
    m_typeText->setText(method);
    m_kotNumber->setText(CardKotLogic::text(shown, "kot_no"));
    m_kotTime->setText(CardKotLogic::kotTimeText(CardKotLogic::text(shown, "date_time")));

    m_customer->setText(CardKotLogic::text(shown, "user_name"));
    m_paid->setVisible(settled);
    m_captain->setText(QStringLiteral("Captain: #") + CardKotLogic::text(shown, "captain_name"));
    // The caption follows the same isSettled that print asks, so it names the kind of print a tap
    // will start.
    m_printText->setText(AppLocalizations::of(this)->text(settled ? u"Print" : u"Print KOT"));
    m_orderNumber->setText(CardKotLogic::orderNumberText(shown));
    m_status->setText(status);
    rebuildLines(shown);
    update();
}

// Remakes the rows only when their signature differs, since the provider's signal is not limited
// to changes of this order. The signature joins the items' JSON, the void mark and the shop's
// currency, because each can change while the others stay the same: an order whose items may no
// longer be voided goes from + to - with its lines unaltered, and its rows must lose their
// buttons.
void OrderDetailsCard::rebuildLines(const Json& shown) {
    const auto items = shown.find("kot_items");
    const Json lines = items != shown.end() && items->is_array() ? *items : Json::array();
    const bool voidable = CardKotLogic::showsVoidItem(shown);
    // The replace handler puts a substitute character in place of broken UTF-8; with the default
    // handler dump would throw on such a text.
    const std::string signature = lines.dump(-1, ' ', false, Json::error_handler_t::replace) +
                                  (voidable ? "+" : "-") +
                                  AppPref::getShopCurrency().value_or(QString()).toStdString();
    if (signature == m_shownLines) return;
    m_shownLines = signature;
    // The widget is deleted before its layout item, through which it is reached. Deleting the row
    // takes its labels and its void button along.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CustomColors colors;
    const QList<CartLine> cartLines = cartLinesFromJson(lines);
    for (int at = 0; at < cartLines.size(); ++at) {
        const CartLine& line = cartLines[at];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("orderDetailsCardLine"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(4, 4, 4, 4);
        rowLayout->setSpacing(4);
        auto* quantity = cardLabel(QStringLiteral("orderDetailsCardLineQty"), 14, 600,
                                   colors.slateColor, Qt::AlignHCenter | Qt::AlignTop);
        // A quantity of 2 shows as 2X; the cast keeps whole units only.
        quantity->setText(numberQText(static_cast<std::int64_t>(line.orderItemQty())) +
                          QLatin1Char('X'));
        rowLayout->addWidget(quantity, 1);
        auto* details = new LineDetailRows(QStringLiteral("orderDetailsCardLine"), true);
        details->infoButton()->hide();
        details->show(line);
        rowLayout->addWidget(details, 8);
        // Added even when it holds no button, so that quantity, details and end keep their 1 to 8
        // to 1 shares whether or not items can be voided.
        auto* end = new QWidget;
        auto* endLayout = new QVBoxLayout(end);
        endLayout->setContentsMargins(0, 0, 0, 0);
        if (voidable) {
            QToolButton* voidItem =
                cardDeleteButton(QStringLiteral("orderDetailsCardVoidItem"),
                                 AppLocalizations::of(this)->text(u"Void Item"), this);
            // The captured index is the line's place in the list from cartLinesFromJson;
            // confirmVoidItem converts kot_items in the same way to find the line again.
            connect(voidItem, &QToolButton::clicked, this, [this, at] { confirmVoidItem(at); });
            endLayout->addWidget(voidItem, 0, Qt::AlignHCenter | Qt::AlignTop);
        }
        endLayout->addStretch(1);
        rowLayout->addWidget(end, 1);
        m_lines->addWidget(row);
    }
}

void OrderDetailsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CustomColors().cardBorderColor, 1));
    painter.setBrush(Qt::white);
    // Half a pixel inwards, because a pen 1 wide is centred on its path: at a width of 200 the
    // outline runs from 0.5 to 199.5 and covers exactly the first and the last pixel column.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
}

void OrderDetailsCard::reopen() {
    const Json shown = entry();
    if (shown.is_null()) return;
    // The selections make the frame show the order screen, which may take this card away.
    const bool phone = Responsive::isMobile(this);
    // Looked up before the order is reopened, while the card is still alive. The QPointer turns
    // null if the navigator itself is destroyed.
    QPointer<Navigator> navigator = Navigator::of(this);
    // After this call the card may be gone, so the lines below use only local variables and no
    // member. An outcome other than Reopened brings up no new page.
    if (KotReopen::reopen(shown, m_menuScreenProvider, phone) != KotReopen::Outcome::Reopened)
        return;
    if (!navigator) return;
    // On a phone the cart goes on top of the present pages; elsewhere the home page replaces them
    // all. When make answers null, nothing is pushed.
    if (phone) {
        if (QWidget* cart = SharedPages::make(SharedPages::Page::PhoneCart, true))
            navigator->push(cart);
        return;
    }
    // A pushed frame would stay beneath with its clock and real-time connection running, one
    // more per reopen: the new frame takes the place of every page.
    if (QWidget* home = SharedPages::make(SharedPages::Page::CashierHome, false))
        navigator->pushAndRemoveUntil(home, removeAllRoutes);
}

void OrderDetailsCard::openStatusDialog() {
    const Json shown = entry();
    if (shown.is_null()) return;
    const auto dialog = ChangeOrderStatusAlertDialog::statusDialogFor(shown);
    // Without a dialog for this order the tap does nothing.
    if (!dialog.open) return;
    dialog.open(this, dialog.key, CardKotLogic::text(shown, "kot_no"), m_position);
}

void OrderDetailsCard::confirmVoidItem(int position) {
    const Json shown = entry();
    if (shown.is_null()) return;
    const auto items = shown.find("kot_items");
    const QList<CartLine> lines =
        items != shown.end() ? cartLinesFromJson(*items) : QList<CartLine>();
    // The position dates from when the row was built. If the order now has 2 lines, a position of
    // 2 or more finds none and the tap ends here.
    if (position < 0 || position >= lines.size()) return;
    CardVoidDialogs::showVoidItemDialog(this, shown, lines[position], position);
}

void OrderDetailsCard::confirmVoidOrder() {
    const Json shown = entry();
    if (shown.is_null()) return;
    // Choosing the history view can rebuild the page and delete this card. The order was copied
    // before that, and the guard stops the code before it hands a deleted card to the dialog.
    QPointer<OrderDetailsCard> self(this);
    selectOrderingView(m_menuScreenProvider, OrderingView::OrderHistory);
    if (!self) return;
    CardVoidDialogs::showVoidOrderDialog(this, shown);
}

void OrderDetailsCard::print() {
    const Json shown = entry();
    if (shown.is_null()) return;
    // Started and left to run: a second tap starts a second print.
    if (CardKotLogic::isSettled(shown)) {
        [[maybe_unused]] auto task = printBillAndKot();
    } else {
        [[maybe_unused]] auto task = reprintKot();
    }
}

// Takes what it needs out of the entry before the wait and touches no member of the card after it,
// as the card may have been removed by then.
QCoro::Task<void> OrderDetailsCard::reprintKot() {
    const Json shown = entry();
    if (shown.is_null()) co_return;
    Json order =
        CardKotLogic::reprintKotOrder(shown, m_menuScreenProvider.settleMobileController().text());
    QString kot = CardKotLogic::text(shown, "kot_no");
    auto printing =
        AppRegistry::get<PrinterProvider>().printKot(this, std::move(kot), std::move(order));
    co_await std::move(printing);
}

// Fetches the full order by the key its type uses: order-numbered methods by order_id, Dine In by
// table_no. Any other method ends without a print.
QCoro::Task<void> OrderDetailsCard::printBillAndKot() {
    const Json shown = entry();
    if (shown.is_null()) co_return;
    const QString method = CardKotLogic::text(shown, "delivery_method");
    QString orderId = CardKotLogic::text(shown, "order_id");
    QString kot = CardKotLogic::text(shown, "kot_no");
    // Holds an error until one of the lookups replaces it, so it cannot pass for an order.
    Result<Json> order = Error{QString()};
    if (CardKotLogic::isOrderNumbered(method))
        order = m_menuScreenProvider.getFinalTakeAwayOrderObj(orderId, true);
    else if (method == u"Dine In")
        order = AppRegistry::get<TablesProvider>().getFinalOrderObj(
            CardKotLogic::text(shown, "table_no"), true, true);
    else
        co_return;
    if (!order) {
        qDebug() << "Print of a settled order:" << order.errorMessage();
        co_return;
    }
    Json orderObject = std::move(order.value());
    // The order id is moved only here, because the lookup above still reads it.
    auto printing = AppRegistry::get<PrinterProvider>().printWithDevice(
        this, std::move(orderObject), std::move(orderId), std::move(kot));
    co_await std::move(printing);
}

} // namespace kv
