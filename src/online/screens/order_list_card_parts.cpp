/*
 * Supplies the rows and buttons that the order cards are assembled from, and runs the accept and
 * decline sequence behind their buttons. A click finds the state object for the desktop or the
 * phone, then a detached coroutine asks in a dialog, sends the answer through answerNewOrder and
 * shows the message that comes back. After each wait the coroutine checks its guarded pointers
 * again, because the screen or the state may have gone in the meantime. The row builders return
 * layouts without a parent, which the caller must add to a column.
 */
#include "online/screens/order_list_card_parts.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "online/new_order_answer.h"
#include "online/online_order_lists.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "online/screens/online_action_progress.h"
#include "online/screens/online_order_dialogs_m.h"
#include "online/screens/orders_service_scope.h"
#include "printing/printer_provider.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QColor kCardPaidGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kCardUnpaidRed = QColor::fromRgba(0xFFFF0000);

// The small round mark before "Paid" and "UnPaid".
class OrderCardDot : public QWidget {
public:
    explicit OrderCardDot(QColor colour) : m_colour(colour) {
        setObjectName(QStringLiteral("orderListCardPaidDot"));
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        // The half-pixel inset makes the circle 9 by 9 inside the 10 by 10 widget, which keeps its
        // antialiased edge from being cut off at the border.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor m_colour;
};

QLabel* orderCardText(const QString& objectName, const QString& text, int size, int weight,
                      const QColor& ink) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(size, weight));
    QPalette palette = label->palette();
    // The ink is set through the palette; the token badge later adds a style sheet that names no
    // text colour, so its white still comes from here.
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    return label;
}

QCoro::Task<QString> orderCardAsk(QWidget* card, NewOrderAnswer action, bool phone) {
    if (action == NewOrderAnswer::accept)
        return phone ? AcceptOrderDialogM::open(card) : AcceptOrderDialog::open(card);
    return phone ? DeclineOrderDialogM::open(card) : DeclineOrderDialog::open(card);
}

// The order is taken by value, so the coroutine keeps its own copy across the waits. The card
// pointer is unguarded and is read only before the first wait; from there on the sequence uses the
// navigator, which outlasts a rebuilt list.
QCoro::Task<void> orderCardRun(QWidget* card, OnlineOrderLists* state, OnlineOrder order,
                               NewOrderAnswer action, bool phone) {
    QPointer<Navigator> screen = Navigator::of(card);
    QPointer<OnlineOrderLists> lists(state);
    if (!screen || !lists) co_return;
    auto asking = orderCardAsk(card, action, phone);
    const QString answer = co_await std::move(asking);
    // An empty answer ends the sequence before any request is made. The two pointers are tested
    // again because the dialog may have stayed open while the screen or its state was taken down.
    if (answer.isEmpty() || !screen || !lists) co_return;

    NewOrderAnswerSteps steps;
    // Wraps the request that answerNewOrder makes, so that the progress display belongs to the
    // navigator. The lambda holds guarded pointers, as it is called only later, from inside that
    // sequence.
    steps.around = [screen, lists](QCoro::Task<QString> request) {
        return runOnlineOrderAction(screen, lists, std::move(request));
    };
    steps.fetchListsAgain = true;
    // Looked up afresh at each call: once the navigator has been destroyed this gives null and not
    // a dangling widget.
    steps.context = [screen]() -> QWidget* { return screen; };
    auto answering = answerNewOrder(lists, &AppRegistry::get<PrinterProvider>(), std::move(order),
                                    action, answer, std::move(steps));
    const QString message = co_await std::move(answering);
    // An empty message means there is nothing to tell the user, so no dialog appears.
    if (message.isEmpty() || !screen) co_return;
    CustomAlertDialog().showCustomAlertDialog(screen, QStringLiteral("Kavrello Restaurant Manager"),
                                              message);
}

} // namespace

void orderCardDecorate(QFrame* card) {
    card->setObjectName(QStringLiteral("orderListCard"));
    // The selector is the object name set just above, so the white background and round corners
    // apply to the card alone and not to the labels inside it. Renaming the object would lose
    // both.
    card->setStyleSheet(
        QStringLiteral("#orderListCard { background: white; border-radius: 10px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The widget takes ownership of the effect and can hold just one; setting another would delete
    // this shadow.
    card->setGraphicsEffect(shadow);
}

QHBoxLayout* orderCardHeaderRow(OrderDetail kind, const OnlineOrder& order,
                                const QString& noToken) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(orderCardText(QStringLiteral("orderListCardId"),
                                 QStringLiteral("#") + onlineOrderId(order), 16, 700, Qt::black));
    row->addStretch(1);
    // One decision drives the dot's colour, the word and the word's colour, so the three cannot
    // disagree.
    const bool paid = orderCardIsPaid(kind, order);
    const QColor ink = paid ? kCardPaidGreen : kCardUnpaidRed;
    row->addWidget(new OrderCardDot(ink));
    row->addWidget(orderCardText(QStringLiteral("orderListCardPaid"),
                                 paid ? QStringLiteral("Paid") : QStringLiteral("UnPaid"), 14, 500,
                                 ink));
    // Without a value from orderCardToken no badge is made and the row ends at the paid word;
    // noToken is handed on for that function to use.
    if (const std::optional<QString> token = orderCardToken(order, noToken)) {
        QLabel* badge =
            orderCardText(QStringLiteral("orderListCardToken"), *token, 12, 500, Qt::white);
        badge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border-radius: 6px; padding: 3px 8px; }")
                .arg(CustomColors().tokenBlueColor.name()));
        row->addSpacing(6);
        row->addWidget(badge);
    }
    return row;
}

QHBoxLayout* orderCardTypeRow(const OnlineOrder& order, const QString& icon) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* picture = new SvgPicture(icon, QSize(26, 26));
    picture->setObjectName(QStringLiteral("orderListCardIcon"));
    row->addWidget(picture);
    row->addWidget(orderCardText(QStringLiteral("orderListCardType"),
                                 onlineOrderText(order, "Delivery_method"), 14, 500,
                                 CustomColors().darkGreyColor));
    row->addStretch(1);
    row->addWidget(orderCardText(QStringLiteral("orderListCardTotal"), orderCardTotal(order), 15,
                                 700, Qt::black));
    return row;
}

// Gives null for new and in-progress orders. The cards call it only in the branch left after those
// two, so the layout they pass to addLayout is always a real one. Delivered is the one green case;
// declined and failed payments keep the red set at the start.
QHBoxLayout* orderCardStatusLine(OrderDetail kind, const QString& caption, int pixelSize) {
    QString word;
    QColor ink = kCardUnpaidRed;
    switch (kind) {
    case OrderDetail::paymentIncomplete:
        word = QStringLiteral("Transaction Failed");
        break;
    case OrderDetail::declined:
        word = QStringLiteral("Declined");
        break;
    case OrderDetail::delivered:
        word = QStringLiteral("Delivered");
        ink = kCardPaidGreen;
        break;
    default:
        return nullptr;
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(
        orderCardText(QStringLiteral("orderListCardStatusCaption"), caption, pixelSize, 400, ink));
    line->addWidget(
        orderCardText(QStringLiteral("orderListCardStatus"), word, pixelSize, 700, ink));
    return line;
}

QPushButton* orderCardButton(const QString& objectName, const QString& label, const QColor& fill,
                             const QColor& ink, bool outlined) {
    // An outlined button passes its ink as the last colour as well, so text and border match; any
    // other passes an invalid QColor, meaning none.
    QPushButton* button =
        AlertDialogPanel::actionButton(label, fill, ink, 6, 14, 700, outlined ? ink : QColor());
    button->setObjectName(objectName);
    button->setMinimumHeight(38);
    return button;
}

QVBoxLayout* orderCardColumn(QFrame* card, OrderDetail kind, const OnlineOrder& order,
                             const QString& noToken, const QString& icon, int margin) {
    orderCardDecorate(card);
    // Constructing the layout with the card installs it there, so the card must not have a layout
    // yet.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(margin, margin, margin, margin);
    // The rows stand two pixels closer together than the margin: 14 gives a spacing of 12, and 12
    // gives 10.
    column->setSpacing(margin - 2);
    column->addLayout(orderCardHeaderRow(kind, order, noToken));
    column->addLayout(orderCardTypeRow(order, icon));
    return column;
}

QLabel* orderCardStatusCaption(int pixelSize) {
    return orderCardText(QStringLiteral("orderListCardStatusCaption"),
                         QStringLiteral("Order Status"), pixelSize, 500, Qt::black);
}

QPushButton* orderCardDetailsButton() {
    return orderCardButton(QStringLiteral("orderListCardViewDetails"),
                           QStringLiteral("View Details"), Qt::white, CustomColors().primaryColor,
                           true);
}

OrderCardNewOrderButtons orderCardNewOrderButtons(QWidget* card, const OnlineOrder& order,
                                                  bool phone) {
    // The buttons have no parent yet; they get one when the caller adds them to a layout that ends
    // up in the card.
    const OrderCardNewOrderButtons buttons{
        orderCardButton(QStringLiteral("orderListCardAccept"), QStringLiteral("Accept Order"),
                        CustomColors().primaryColor, Qt::white, false),
        orderCardButton(QStringLiteral("orderListCardDecline"), QStringLiteral("Decline Order"),
                        QColor::fromRgba(0xFFFF0000), Qt::white, false)};
    for (const auto& [button, action] : {std::pair(buttons.accept, NewOrderAnswer::accept),
                                         std::pair(buttons.decline, NewOrderAnswer::decline)}) {
        // The lambda copies the order, so the click does not depend on the reference passed in.
        // With the card as context, the connection ends when the card is destroyed.
        QObject::connect(button, &QPushButton::clicked, card, [card, order, action, phone] {
            // The state is looked up at the click and not while building: the phone lookup climbs
            // the parent widgets, and a card under construction may not yet sit inside its scope.
            OnlineOrderLists* lists =
                phone ? static_cast<OnlineOrderLists*>(&phoneOrdersService(card))
                      : &AppRegistry::get<OnlineOrderingProvider>();
            startOrderCardAction(card, lists, order, action, phone);
        });
    }
    return buttons;
}

void startOrderCardAction(QWidget* card, OnlineOrderLists* lists, OnlineOrder order,
                          NewOrderAnswer action, bool phone) {
    // Dropping the task does not cancel the sequence; the coroutine runs on by itself, which is
    // why it has to guard what it uses.
    [[maybe_unused]] auto running = orderCardRun(card, lists, std::move(order), action, phone);
}

} // namespace kv
