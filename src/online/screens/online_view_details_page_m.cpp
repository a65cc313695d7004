/*
 * Draws one online order as a page for the phone layout and lets the staff act on it. The
 * constructor builds a top bar and, below it, a scrolling column of summary, contact, items and
 * actions, filled from m_order. m_orderDetail picks the buttons, and the two decline flags also
 * turn the payment mark to unpaid. Accept and Decline start the coroutine answerOrder, which asks
 * for a text, sends the answer and then puts a newly built page in this one's place through
 * callAgainViewPage. The page may go away while the coroutine waits, so it is checked after each
 * co_await.
 */
#include "online/screens/online_view_details_page_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "menu/screens/menu_text.h"
#include "online/new_order_answer.h"
#include "online/orders_api_service.h"
#include "online/screens/custom_drop_down_button_m.h"
#include "online/screens/online_action_progress.h"
#include "online/screens/online_details_parts.h"
#include "online/screens/online_order_dialogs_m.h"
#include "online/screens/orders_service_scope.h"
#include "online/screens/url_launcher.h"
#include "printing/printer_provider.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

// fromRgba reads 0xAARRGGBB, so the leading FF means fully opaque; 0xFFFF0000 is pure red. The
// plain QColor(QRgb) constructor would ignore those alpha bits.
const QColor kDetailsPhoneRed = QColor::fromRgba(0xFFFF0000);
const QColor kDetailsPhoneGreen = QColor::fromRgba(0xFF2E9E3F);
const QColor kDetailsPhoneGrey = QColor::fromRgba(0xFF8E949C);
constexpr int kDetailsPhoneItemStretch = 5;

QString viewDetailsPhoneTitle() {
    return QStringLiteral("Kavrello Restaurant Manager");
}

// The page's own buttons: a filled colour and a white label (ViewDetailCustomButton).
QPushButton* viewDetailsPhoneButton(const QString& name, const QString& label,
                                    const QColor& colour) {
    return onlineDetailsButton(name, label, colour, false, 13, 42);
}

// A 40 by 40 button outlined in the primary colour around a picture.
QPushButton* viewDetailsPhoneOutlined(const QString& name, const QString& icon) {
    const CustomColors colors;
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                                         " border-radius: 8px; }")
                              .arg(colors.primaryColor.name()));
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onlineDetailsIcon(icon, 20, colors.primaryColor), 0, Qt::AlignCenter);
    return button;
}

// The row comes back without a parent. The widgets put into it get their parent widget once the
// caller passes the row to addLayout, so every row made here has to end up in some layout.
QHBoxLayout* viewDetailsPhoneRow(int spacing = 8) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// An icon and a text at the start of a row.
void viewDetailsPhoneLead(QHBoxLayout* row, const QString& icon, MenuLabel* text) {
    row->addWidget(onlineDetailsIcon(icon, 18, CustomColors().slateColor), 0, Qt::AlignVCenter);
    // Wrapping together with the stretch lets a long address or mail address grow downwards, so it
    // doesn't push the button at the end of the row out of the card.
    text->setWordWrap(true);
    row->addWidget(text, 1);
}

// One line of the bill: the label takes the spare width and the value only what it needs, so
// values of different lengths end at the same edge. A small row uses size 12 in grey with its
// label moved next to the value; the others use size 14 in the slate colour. The value label
// carries the plain name and the row that name plus "Row", for example viewDetailsNetTotal inside
// viewDetailsNetTotalRow.
QWidget* viewDetailsPhoneTotal(const QString& label, const QString& value, const QString& name,
                               bool bold, bool small = false) {
    const QColor colour = small ? CustomColors().mutedGreyColor : CustomColors().slateColor;
    const int size = small ? 12 : 14;
    const int weight = bold ? 700 : 500;
    auto* row = new QWidget;
    row->setObjectName(name + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    MenuLabel* start = onlineDetailsLabel(label, size, weight, colour);
    if (small) start->setMenuAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(start, 1);
    MenuLabel* end = onlineDetailsLabel(value, size, weight, colour, name);
    end->setMenuAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(end, 0);
    return row;
}

// "Order Status:" and the state in bold, both in red.
QHBoxLayout* viewDetailsPhoneStatusLine(const QString& state, const QString& name) {
    QHBoxLayout* line = viewDetailsPhoneRow(4);
    line->addWidget(onlineDetailsLabel(QStringLiteral("Order Status:"), 14, 500, kDetailsPhoneRed));
    line->addWidget(onlineDetailsLabel(state, 14, 700, kDetailsPhoneRed, name));
    // The stretch takes the rest of the width, which keeps the state right behind its caption.
    line->addStretch(1);
    return line;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a delivery method is added. Take-away leaves the switch and shares the final return, which
// also gives any other value a picture.
QString viewDetailsPhoneTypeIcon(DeliveryMethod method) {
    switch (method) {
    case DeliveryMethod::homeDelivery:
        return QStringLiteral("delivery.svg");
    case DeliveryMethod::dineIn:
        return QStringLiteral("dining.svg");
    case DeliveryMethod::takeAway:
        break;
    }
    return QStringLiteral("menu_screen_take_away.svg");
}

} // namespace

// The order is taken by value and moved in, so the page has its own copy. Anything that is not a
// JSON object is replaced by an empty object, so the builders that look fields up by key have an
// object to read. The printer provider is kept as a plain pointer to the registry's instance,
// which therefore has to outlive the page.
OnlineViewDetailsPageM::OnlineViewDetailsPageM(OrderDetail orderDetail, OnlineOrder order,
                                               bool isOrderDecline, bool isPaymentDecline,
                                               OrdersApiService* ownService, QWidget* parent)
    : QWidget(parent), m_orderDetail(orderDetail),
      m_order(order.is_object() ? std::move(order) : OnlineOrder::object()),
      m_isOrderDecline(isOrderDecline), m_isPaymentDecline(isPaymentDecline),
      m_printerProvider(&AppRegistry::get<PrinterProvider>()) {
    // Done before any child is built, so the scope is already in place for whatever looks for the
    // service from this page, as answerOrder does through phoneOrdersService. Without an own
    // service nothing is set here.
    if (ownService) setOrdersServiceScope(this, ownService);
    setObjectName(QStringLiteral("ViewDetailsPagePhone"));
    // A plain QWidget placed inside another paints no background of its own; this flag makes it
    // fill itself with the palette's Window colour set below.
    setAutoFillBackground(true);
    QPalette pale = palette();
    pale.setColor(QPalette::Window, CustomColors().paleGreyColor);
    setPalette(pale);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    // The stretch gives the body all the height that the bar leaves, so the orders scroll beneath
    // a bar that stays put.
    layout->addWidget(buildBody(), 1);

    // The system back (Escape on a desktop machine) is the navigator's own: it closes this page
    // while nothing lies above it, as the arrow does.
}

// Makes a page that brings a new service object with it instead of relying on one from its
// surroundings. The page has no parent yet: the caller must hand it to a navigator or delete it,
// as callAgainViewPage does.
OnlineViewDetailsPageM* OnlineViewDetailsPageM::withOwnService(OrderDetail orderDetail,
                                                               OnlineOrder order,
                                                               bool isOrderDecline,
                                                               bool isPaymentDecline) {
    return new OnlineViewDetailsPageM(orderDetail, std::move(order), isOrderDecline,
                                      isPaymentDecline, new OrdersApiService);
}

// Builds the bar with the back arrow, the shop name and the signed-in user. The names come from
// AppPref at this moment, so a later change of the preferences doesn't reach a page that is
// already open. A missing value is drawn as empty text.
QWidget* OnlineViewDetailsPageM::buildTopBar() {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("viewDetailsTopBar"));
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    bar->setMinimumHeight(60);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 6, 14, 6);
    row->setSpacing(6);

    auto* arrow = new QPushButton;
    // m_back has to be set before showBackArrow runs, because that method writes the arrow through
    // it.
    m_back = arrow;
    showBackArrow();
    arrow->setObjectName(QStringLiteral("viewDetailsBack"));
    arrow->setFlat(true);
    arrow->setFixedSize(40, 40);
    arrow->setFont(KitFonts::poppins(22, 600));
    arrow->setStyleSheet(QStringLiteral("QPushButton { color: #222222; border: none; }"));
    arrow->setCursor(Qt::PointingHandCursor);
    connect(arrow, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    row->addWidget(arrow);

    auto* shop = new ElidedLabel(AppPref::getShopName().value_or(QString()));
    shop->setObjectName(QStringLiteral("viewDetailsShopName"));
    shop->setFont(KitFonts::poppins(16, 700));
    shop->setColor(colors.slateColor);
    // Kept so that resizeEvent can limit the width; the stretch alone would let the name take all
    // the free room.
    m_shopName = shop;
    row->addWidget(shop, 1);

    row->addWidget(onlineDetailsIcon(QStringLiteral("online_details_person_icon.svg"), 30), 0,
                   Qt::AlignVCenter);
    auto* staff = new QVBoxLayout;
    staff->setSpacing(0);
    staff->addWidget(onlineDetailsLabel(AppPref::getUserName().value_or(QString()), 13, 600,
                                        colors.slateColor, QStringLiteral("viewDetailsUserName")));
    const AppLocalizations* texts = AppLocalizations::of(this);
    // Only the exact text "1" makes a cashier. Any other user type, and a missing one, which
    // becomes the empty string here, is shown as a waiter.
    const bool cashier = AppPref::getUserType().value_or(QString()) == u"1";
    staff->addWidget(onlineDetailsLabel(texts->text(cashier ? u"Cashier" : u"Waiter"), 11, 400,
                                        colors.mutedGreyColor, QStringLiteral("viewDetailsRole")));
    row->addLayout(staff);
    return bar;
}

// Stacks the four parts of the order in reading order inside the scroll area. Each builder returns
// a widget without a parent, and adding it to the column gives it one.
QWidget* OnlineViewDetailsPageM::buildBody() {
    QScrollArea* scroll = onlineDetailsScroll(QStringLiteral("viewDetailsBody"));
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(14, 12, 14, 16);
    column->setSpacing(10);
    column->addWidget(onlineDetailsLabel(AppLocalizations::of(this)->text(u"Order Details"), 16,
                                         700, CustomColors().slateColor,
                                         QStringLiteral("viewDetailsHeading")));
    column->addWidget(buildSummaryCard());
    column->addWidget(buildContactCard());
    column->addWidget(buildItems());
    column->addWidget(buildActions());
    // On a tall screen the spare height collects here, so the cards stay together at the top
    // instead of being spread apart.
    column->addStretch(1);
    // The body gets its layout and contents before it is handed over: QScrollArea requires the
    // layout to be set before setWidget, or the body would not show.
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Three rows: customer and time of placing, way of delivery and order number, and delivery time
// with an optional token. In each row the first text has the stretch, which pushes what follows it
// to the far edge.
QWidget* OnlineViewDetailsPageM::buildSummaryCard() {
    const CustomColors colors;
    QFrame* card = onlineDetailsCard(QStringLiteral("viewDetailsSummary"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    QHBoxLayout* customer = viewDetailsPhoneRow();
    MenuLabel* name = onlineDetailsLabel(onlineDetailsText(m_order, "UserName"), 15, 600,
                                         colors.slateColor, QStringLiteral("viewDetailsCustomer"));
    name->setWordWrap(true);
    customer->addWidget(name, 1);
    customer->addWidget(onlineDetailsLabel(onlineDetailsText(m_order, "placed_order_time"), 12, 400,
                                           colors.mutedGreyColor,
                                           QStringLiteral("viewDetailsPlacedTime")));
    column->addLayout(customer);

    QHBoxLayout* type = viewDetailsPhoneRow();
    // The picture follows the parsed delivery method while the label beside it shows the order's
    // own text, so an unusual wording is still shown as it was sent.
    type->addWidget(onlineDetailsIcon(viewDetailsPhoneTypeIcon(deliveryMethodOf(m_order)), 22), 0,
                    Qt::AlignVCenter);
    type->addWidget(onlineDetailsLabel(onlineDetailsText(m_order, "Delivery_method"), 13, 500,
                                       colors.mutedGreyColor,
                                       QStringLiteral("viewDetailsDeliveryMethod")),
                    1);
    type->addWidget(onlineDetailsLabel(QStringLiteral("#") + onlineOrderId(m_order), 14, 700,
                                       colors.primaryColor, QStringLiteral("viewDetailsOrderId")));
    column->addLayout(type);

    QHBoxLayout* timing = viewDetailsPhoneRow();
    timing->addWidget(
        onlineDetailsIcon(QStringLiteral("online_details_clock.svg"), 18, colors.primaryColor), 0,
        Qt::AlignVCenter);
    timing->addWidget(onlineDetailsLabel(onlineDetailsText(m_order, "order_delivery_time"), 13, 600,
                                         colors.primaryColor,
                                         QStringLiteral("viewDetailsDeliveryTime")),
                      1);
    const QString token = onlineDetailsText(m_order, "token_no");
    // The four letters "null" count as no token, just like an empty text; a token of 12 gives the
    // badge "Token: 12". Without a badge the delivery time has the rest of the row to itself.
    if (!token.isEmpty() && token != u"null") {
        MenuLabel* badge = onlineDetailsLabel(QStringLiteral("Token: ") + token, 12, 600, Qt::white,
                                              QStringLiteral("viewDetailsToken"));
        // QColor::name() returns the colour as #rrggbb, a form that style sheets accept.
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; padding: 3px 8px;")
                                 .arg(colors.tokenBlueColor.name()));
        timing->addWidget(badge);
    }
    column->addLayout(timing);
    return card;
}

// Builds the phone row, an optional mail row, one row that depends on the way of delivery, and the
// payment row. The phone and payment rows are there for every order, even when their fields are
// empty.
QWidget* OnlineViewDetailsPageM::buildContactCard() {
    const CustomColors colors;
    QFrame* card = onlineDetailsCard(QStringLiteral("viewDetailsContact"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);

    QHBoxLayout* phone = viewDetailsPhoneRow();
    viewDetailsPhoneLead(phone, QStringLiteral("online_details_call.svg"),
                         onlineDetailsLabel(onlineDetailsText(m_order, "MobileNo"), 14, 500,
                                            colors.slateColor,
                                            QStringLiteral("viewDetailsMobile")));
    QPushButton* call =
        onlineDetailsButton(QStringLiteral("viewDetailsCall"), QStringLiteral("Call"),
                            colors.primaryColor, true, 13, 32);
    connect(call, &QPushButton::clicked, this, &OnlineViewDetailsPageM::callCustomer);
    phone->addWidget(call);
    column->addLayout(phone);

    const QString email = onlineDetailsText(m_order, "EmailId");
    if (email.size() >= 6) {
        column->addWidget(onlineDetailsDivider());
        QHBoxLayout* mail = viewDetailsPhoneRow();
        viewDetailsPhoneLead(mail, QStringLiteral("online_details_email.svg"),
                             onlineDetailsLabel(email, 14, 500, colors.slateColor,
                                                QStringLiteral("viewDetailsEmail")));
        QPushButton* write = viewDetailsPhoneOutlined(QStringLiteral("viewDetailsEmailButton"),
                                                      QStringLiteral("online_details_email.svg"));
        write->setAccessibleName(AppLocalizations::of(this)->text(u"Email") + u' ' + email);
        connect(write, &QPushButton::clicked, this, &OnlineViewDetailsPageM::emailCustomer);
        mail->addWidget(write);
        column->addLayout(mail);
    }
    // This divider stands outside the mail block so that the phone row is set off from what
    // follows with or without a mail address.
    column->addWidget(onlineDetailsDivider());

    // Home delivery and dine-in each add a row and a divider after it. Take-away adds neither, so
    // the payment row follows the divider above directly and no two dividers touch. The braces
    // around the first two cases are needed because they declare local variables.
    switch (deliveryMethodOf(m_order)) {
    case DeliveryMethod::homeDelivery: {
        QHBoxLayout* address = viewDetailsPhoneRow();
        viewDetailsPhoneLead(address, QStringLiteral("online_details_location.svg"),
                             onlineDetailsLabel(onlineDetailsText(m_order, "Address"), 14, 500,
                                                colors.slateColor,
                                                QStringLiteral("viewDetailsAddress")));
        QPushButton* location =
            viewDetailsPhoneOutlined(QStringLiteral("viewDetailsLocationButton"),
                                     QStringLiteral("online_details_location.svg"));
        location->setAccessibleName(AppLocalizations::of(this)->text(u"Location"));
        address->addWidget(location);
        column->addLayout(address);
        column->addWidget(onlineDetailsDivider());
        break;
    }
    case DeliveryMethod::dineIn: {
        QHBoxLayout* table = viewDetailsPhoneRow();
        table->addWidget(
            onlineDetailsIcon(QStringLiteral("online_details_chair.svg"), 18, colors.slateColor), 0,
            Qt::AlignVCenter);
        table->addWidget(onlineDetailsLabel(AppLocalizations::of(this)->text(u"Table Number") +
                                                QStringLiteral(":"),
                                            14, 500, colors.slateColor));
        table->addWidget(onlineDetailsLabel(onlineDetailsText(m_order, "TableNo"), 14, 700,
                                            colors.slateColor, QStringLiteral("viewDetailsTable")),
                         1);
        column->addLayout(table);
        column->addWidget(onlineDetailsDivider());
        break;
    }
    case DeliveryMethod::takeAway:
        break;
    }

    QHBoxLayout* payment = viewDetailsPhoneRow();
    payment->addWidget(onlineDetailsIcon(QStringLiteral("online_details_payment_method.svg"), 20),
                       0, Qt::AlignVCenter);
    payment->addWidget(onlineDetailsLabel(onlineDetailsText(m_order, "Payment_method"), 14, 500,
                                          colors.slateColor,
                                          QStringLiteral("viewDetailsPaymentMethod")),
                       1);
    // Paid needs a payment method that contains "Online", with this capital letter, and neither
    // decline flag. "Online Payment" on a normal order gives a green "Paid"; "Cash", or the same
    // online order after a decline, gives a red "UnPaid".
    const bool paid = onlineDetailsText(m_order, "Payment_method").contains(u"Online") &&
                      !m_isPaymentDecline && !m_isOrderDecline;
    const QColor mark = paid ? kDetailsPhoneGreen : kDetailsPhoneRed;
    auto* dot = new QLabel;
    dot->setObjectName(QStringLiteral("viewDetailsPaidDot"));
    dot->setFixedSize(10, 10);
    // A radius of 5 on a 10 by 10 label turns the square into a round dot.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(mark.name()));
    payment->addWidget(dot, 0, Qt::AlignVCenter);
    payment->addWidget(onlineDetailsLabel(paid ? QStringLiteral("Paid") : QStringLiteral("UnPaid"),
                                          14, 600, mark, QStringLiteral("viewDetailsPaid")));
    column->addLayout(payment);
    return card;
}

// Lays out the bill from top to bottom: column headings, deals with their contents, single items,
// extra totals, Sub Total and Net Total. No amounts are added up in this method; it prints the
// order's fields and what the onlineDetails helpers return.
QWidget* OnlineViewDetailsPageM::buildItems() {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("viewDetailsItems"));
    // The selector names this one frame. Without it the white background and the rounded corners
    // would also be applied to the widgets inside the panel.
    panel->setStyleSheet(QStringLiteral("QFrame#viewDetailsItems { background: white;"
                                        " border-radius: 10px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(6);

    const auto cell = [&](const QString& text, int weight, const QString& name = QString()) {
        MenuLabel* label = onlineDetailsLabel(text, 13, weight, colors.slateColor, name);
        label->setWordWrap(true);
        return label;
    };
    // Qty, Item (the widest), Rate, Total.
    // An item's figures stay on the line of its name, above its option lines.
    const auto columns = [](QHBoxLayout* row, MenuLabel* qty, QWidget* item, MenuLabel* rate,
                            MenuLabel* total, Qt::Alignment vertical = Qt::AlignTop) {
        qty->setMenuAlignment(Qt::AlignLeading | vertical);
        rate->setMenuAlignment(Qt::AlignHCenter | vertical);
        total->setMenuAlignment(Qt::AlignTrailing | vertical);
        // The stretches 1, 5, 2 and 2 make ten shares, so with 300 pixels to divide the columns
        // aim at 30, 150, 60 and 60. The headings and each item go through this same lambda, which
        // is what keeps the figures under their headings; change the shares here and not in a
        // single row.
        row->addWidget(qty, 1);
        row->addWidget(item, kDetailsPhoneItemStretch);
        row->addWidget(rate, 2);
        row->addWidget(total, 2);
    };

    column->addWidget(onlineDetailsDivider());
    QHBoxLayout* heading = viewDetailsPhoneRow();
    // The headings are centred vertically in place of the default top alignment, as they have no
    // option lines below them.
    columns(heading, cell(QStringLiteral("Qty"), 700), cell(QStringLiteral("Item"), 700),
            cell(QStringLiteral("Rate"), 700), cell(texts->text(u"Total"), 700), Qt::AlignVCenter);
    column->addLayout(heading);
    column->addWidget(onlineDetailsDivider());

    const OnlineOrder& deals = onlineDetailsList(m_order, "OrderDealList");
    // Each deal is a block with its own head and a divider after it, and it doesn't use the four
    // columns. An order without deals adds nothing here, not even a divider.
    for (const OnlineOrder& deal : deals) {
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("viewDetailsDeal"));
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(4);
        QHBoxLayout* head = viewDetailsPhoneRow();
        MenuLabel* name =
            onlineDetailsLabel(onlineDetailsText(deal, "dealName"), 14, 700, colors.slateColor,
                               QStringLiteral("viewDetailsDealName"));
        name->setWordWrap(true);
        // Limits a wrapped name to two lines plus 2 pixels of room: with a line spacing of 21 the
        // label may be 44 high. A longer name doesn't make the block any taller.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        head->addWidget(name, 1);
        const QString price = onlineDetailsText(deal, "withCustomisedPrice");
        // Reads like "120 X 2" for a price of 120 and a quantity of 2. The label after it repeats
        // the same price behind the currency; nothing is multiplied here.
        head->addWidget(
            onlineDetailsLabel(price + QStringLiteral(" X ") + onlineDetailsText(deal, "qty"), 13,
                               500, colors.mutedGreyColor, QStringLiteral("viewDetailsDealQty")));
        head->addWidget(
            onlineDetailsLabel(onlineDetailsText(m_order, "Currency") + QStringLiteral(" ") + price,
                               13, 600, colors.slateColor, QStringLiteral("viewDetailsDealPrice")));
        lines->addLayout(head);
        for (const OnlineOrder& item : onlineDetailsList(deal, "OrderItemList")) {
            QHBoxLayout* line = viewDetailsPhoneRow(6);
            // The one answer decides both the picture and the object name, so a mark can be told
            // apart by its name as well as by its look.
            const bool veg = onlineDetailsIsVeg(item);
            SvgPicture* mark = onlineDetailsIcon(veg ? QStringLiteral("online_details_veg.svg")
                                                     : QStringLiteral("online_details_nonveg.svg"),
                                                 14);
            mark->setObjectName(veg ? QStringLiteral("viewDetailsVeg")
                                    : QStringLiteral("viewDetailsNonVeg"));
            line->addWidget(mark, 0, Qt::AlignVCenter);
            line->addWidget(onlineDetailsLabel(onlineDetailsText(item, "itemName"), 13, 500,
                                               colors.slateColor,
                                               QStringLiteral("viewDetailsDealItem")),
                            1);
            lines->addLayout(line);
            // The helper can return null, and a null widget must not be added to a layout. The
            // lines go below the item they belong to.
            if (QWidget* options = onlineDetailsOptionLines(item, 20, 12))
                lines->addWidget(options);
        }
        column->addWidget(block);
        column->addWidget(onlineDetailsDivider());
    }

    for (const OnlineOrder& item : onlineDetailsList(m_order, "OrderItemList")) {
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("viewDetailsItem"));
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(3);
        QHBoxLayout* row = viewDetailsPhoneRow();
        auto* named = new QWidget;
        auto* nameColumn = new QVBoxLayout(named);
        // With no margins of its own, the name's first line starts at the top of the row, level
        // with the quantity, rate and amount, which are aligned to the top. The option lines below
        // make the row taller without moving those figures.
        nameColumn->setContentsMargins(0, 0, 0, 0);
        nameColumn->setSpacing(3);
        nameColumn->addWidget(
            cell(onlineDetailsText(item, "itemName"), 500, QStringLiteral("viewDetailsItemName")));
        if (QWidget* options = onlineDetailsOptionLines(item, 8, 12))
            nameColumn->addWidget(options);
        columns(
            row, cell(onlineDetailsQuantity(item), 600, QStringLiteral("viewDetailsItemQty")),
            named,
            cell(onlineDetailsText(item, "price"), 500, QStringLiteral("viewDetailsItemPrice")),
            cell(onlineDetailsText(item, "amount"), 500, QStringLiteral("viewDetailsItemAmount")));
        lines->addLayout(row);
        column->addWidget(entry);
    }

    column->addWidget(onlineDetailsDivider());
    // The helper decides which extra lines the order has and in which order they come; a total
    // marked minor is drawn in the small grey style.
    const QList<OnlineDetailsTotal> totals =
        onlineDetailsTotals(m_order, texts->text(u"Total"), QStringLiteral("Online Fee :"));
    for (const OnlineDetailsTotal& total : totals)
        column->addWidget(
            viewDetailsPhoneTotal(total.label, total.value, total.name, false, total.minor));
    // Sub Total is the order's totalAmount, while Net Total below comes from
    // onlineDetailsPaidTotal. They have separate sources, so a change to one doesn't carry over to
    // the other.
    column->addWidget(viewDetailsPhoneTotal(texts->text(u"Sub Total"),
                                            onlineDetailsTwoDecimals(m_order, "totalAmount"),
                                            QStringLiteral("viewDetailsSubTotal"), false));
    column->addWidget(onlineDetailsDivider());
    column->addWidget(viewDetailsPhoneTotal(texts->text(u"Net Total"),
                                            onlineDetailsPaidTotal(m_order),
                                            QStringLiteral("viewDetailsNetTotal"), true));
    column->addWidget(onlineDetailsDivider());
    return panel;
}

// Fills the foot of the page according to the order's stage. The stage is tested before the
// decline flags, so the red status lines appear just when the stage is none of the three tested
// first. If both flags are set, the failed transaction is the one shown; with neither, the area
// stays empty.
QWidget* OnlineViewDetailsPageM::buildActions() {
    const CustomColors colors;
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("viewDetailsActions"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(6);
    // Makes a new, connected button on each call. No more than one branch below runs, so the page
    // has at most one widget with this name.
    const auto invoice = [this] {
        QPushButton* button =
            viewDetailsPhoneButton(QStringLiteral("viewDetailsPrintInvoice"),
                                   QStringLiteral("Print Invoice"), kDetailsPhoneGrey);
        connect(button, &QPushButton::clicked, this, &OnlineViewDetailsPageM::printInvoice);
        return button;
    };

    if (m_orderDetail == OrderDetail::newOrder) {
        QHBoxLayout* row = viewDetailsPhoneRow(10);
        QPushButton* accept =
            viewDetailsPhoneButton(QStringLiteral("viewDetailsAccept"),
                                   QStringLiteral("Accept Order"), colors.primaryColor);
        // The coroutine outlives the click handler: dropping a QCoro task doesn't cancel it. The
        // named variable is there so that the unused result raises no warning. Decline below works
        // the same way.
        connect(accept, &QPushButton::clicked, this,
                [this] { [[maybe_unused]] auto running = answerOrder(NewOrderAnswer::accept); });
        QPushButton* decline =
            viewDetailsPhoneButton(QStringLiteral("viewDetailsDecline"),
                                   QStringLiteral("Decline Order"), kDetailsPhoneRed);
        connect(decline, &QPushButton::clicked, this,
                [this] { [[maybe_unused]] auto running = answerOrder(NewOrderAnswer::decline); });
        row->addWidget(accept, 1);
        row->addWidget(decline, 1);
        row->addWidget(invoice(), 1);
        column->addLayout(row);
    } else if (m_orderDetail == OrderDetail::inProgress) {
        QHBoxLayout* row = viewDetailsPhoneRow(10);
        row->addWidget(onlineDetailsLabel(QStringLiteral("Order Status"), 14, 600,
                                          colors.slateColor, QStringLiteral("viewDetailsStatus")));
        auto* status = new CustomDropDownButtonM(m_order, true);
        status->setObjectName(QStringLiteral("viewDetailsStatusDropDown"));
        row->addWidget(status);
        row->addStretch(1);
        row->addWidget(invoice());
        column->addLayout(row);
    } else if (m_orderDetail == OrderDetail::delivered) {
        QHBoxLayout* row = viewDetailsPhoneRow();
        // Stretches of 1, 2 and 1 give the button the middle half of the width.
        row->addStretch(1);
        row->addWidget(invoice(), 2);
        row->addStretch(1);
        column->addLayout(row);
    } else if (m_isPaymentDecline) {
        column->addLayout(viewDetailsPhoneStatusLine(
            QStringLiteral("Transaction Failed"), QStringLiteral("viewDetailsTransactionFailed")));
        column->addWidget(onlineDetailsLabel(QStringLiteral("No Response From Payment Gateway"), 14,
                                             700, kDetailsPhoneRed,
                                             QStringLiteral("viewDetailsNoResponse")));
    } else if (m_isOrderDecline) {
        column->addLayout(viewDetailsPhoneStatusLine(QStringLiteral("Declined"),
                                                     QStringLiteral("viewDetailsDeclined")));
    }
    return area;
}

// The way back points to the side where a line of text starts, so a right-to-left layout gets the
// right-pointing arrow. Needs m_back to be set.
void OnlineViewDetailsPageM::showBackArrow() {
    m_back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("→")
                                                         : QStringLiteral("←"));
}

// Follows a change of direction by swapping only the arrow's text; the base class sees each event
// first, whatever its type.
void OnlineViewDetailsPageM::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The page takes the direction of the window it is put in, after it was built.
    if (event->type() == QEvent::LayoutDirectionChange && m_back) showBackArrow();
}

void OnlineViewDetailsPageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At most half the screen: a long name ends in an ellipsis instead of pushing the staff
    // name off the bar.
    m_shopName->setMaximumWidth(width() / 2);
}

// Starts the print and returns at once; the result of the task is not read here. The page goes
// along as the first argument, next to the whole order.
void OnlineViewDetailsPageM::printInvoice() {
    [[maybe_unused]] auto printing = m_printerProvider->printWithDevicePOS(this, m_order);
}

void OnlineViewDetailsPageM::callCustomer() {
    const QUrl link = telephoneLink(onlineDetailsText(m_order, "MobileNo"));
    // The link holds the customer's number: the diagnostics name only its kind.
    if (!UrlLauncher::current().open(link))
        qWarning().noquote() << QStringLiteral("Could not launch the telephone link");
}

// Asks whether the link can be opened before trying it. A refusal and a failed attempt end in the
// same warning, which leaves the customer's address out of the log just as callCustomer leaves out
// the number.
void OnlineViewDetailsPageM::emailCustomer() {
    const QUrl link = emailLink(onlineDetailsText(m_order, "EmailId"));
    UrlLauncher& launcher = UrlLauncher::current();
    if (launcher.canOpen(link) && launcher.open(link)) return;
    qWarning().noquote() << QStringLiteral("Could not launch the e-mail link");
}

// Shows the same order at another stage by building a new page and swapping it into this page's
// route. The order is copied, so the two pages share no data. Returns null if this page has no
// navigator or route, or if the swap is refused; after a success, callers should go on with the
// returned page and not with this one.
OnlineViewDetailsPageM* OnlineViewDetailsPageM::callAgainViewPage(OrderDetail orderDetail,
                                                                  bool isOrderDecline,
                                                                  bool isPaymentDecline) {
    Navigator* navigator = Navigator::of(this);
    Route* route = Navigator::routeOf(this);
    if (!navigator || !route) return nullptr;
    OnlineViewDetailsPageM* next =
        withOwnService(orderDetail, m_order, isOrderDecline, isPaymentDecline);
    // A refused page was not taken over by the navigator and has no parent, so it has to be
    // deleted here or it would leak.
    if (!navigator->replace(route, next)) {
        delete next;
        return nullptr;
    }
    return next;
}

// Runs one answer from the dialog to the follow-up page. It stops quietly if the page goes away
// during a wait, if the dialog gives an empty text, or if the request gives an empty message; in
// these cases no new page is shown.
QCoro::Task<void> OnlineViewDetailsPageM::answerOrder(NewOrderAnswer answer) {
    const PageGuard page(this);
    auto asking = answer == NewOrderAnswer::accept ? AcceptOrderDialogM::open(this)
                                                   : DeclineOrderDialogM::open(this);
    const QString text = co_await std::move(asking);
    // The page test has to come first: this coroutine may resume after the page was deleted, and
    // everything below uses this.
    if (!page || text.isEmpty()) co_return;
    // Looked up after the wait, when the page is known to exist, and kept as a pointer so that the
    // lambda below can capture it by value.
    OrdersApiService* service = &phoneOrdersService(this);
    NewOrderAnswerSteps steps;
    // Lets answerNewOrder hand its request back to be run by runOnlineOrderAction with this page
    // and service, so the sending code needs no knowledge of the page. The request is moved
    // because a QCoro task cannot be copied.
    steps.around = [this, service](QCoro::Task<QString> request) {
        return runOnlineOrderAction(this, service, std::move(request));
    };
    // The kitchen ticket goes on while this page gives way; its reports then find the window.
    steps.context = [page = QPointer<QWidget>(this)] { return page.data(); };
    auto answering =
        answerNewOrder(service, m_printerProvider, m_order, answer, text, std::move(steps));
    const QString message = co_await std::move(answering);
    // Checked again because the request was a second wait. An empty message ends the run with the
    // current page left as it is.
    if (!page || message.isEmpty()) co_return;
    // An accepted order comes back as in progress, with the status drop-down and Print Invoice. A
    // declined one comes back at the delivered stage with the decline flag set, so its action is
    // Print Invoice and its payment reads "UnPaid".
    QPointer<OnlineViewDetailsPageM> next(answer == NewOrderAnswer::accept
                                              ? callAgainViewPage(OrderDetail::inProgress)
                                              : callAgainViewPage(OrderDetail::delivered, true));
    // The alert belongs to the new page, since this one has just been replaced. If the swap
    // failed, next is null and no alert is shown.
    if (next) CustomAlertDialog().showCustomAlertDialog(next, viewDetailsPhoneTitle(), message);
}

} // namespace kv
