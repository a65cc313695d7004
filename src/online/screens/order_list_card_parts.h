// What the desktop and phone order cards share: the texts they read from the order, the rows
// drawn alike on both, and the accept and decline sequences.
#pragma once

#include "online/new_order_answer.h"
#include "online/online_order.h"

#include <QString>

#include <optional>

class QColor;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QWidget;

namespace kv {

class OnlineOrderLists;

// The text form of a value of the order: a text as it stands, a number in its shortest form,
// "null" for a missing or null value.
QString orderCardValueText(const OnlineOrder& order, const char* key);
// Paid when the payment method contains "Online" (exact case); a failed payment never is.
bool orderCardIsPaid(OrderDetail kind, const OnlineOrder& order);
// "Token: 12"; none when the token's text is empty or is the layout's no-token value.
std::optional<QString> orderCardToken(const OnlineOrder& order, const QString& noToken);
// "TOTAL: Rs.12.50": the currency, then the total with two decimals; "—" for a total that is
// no number.
QString orderCardTotal(const OnlineOrder& order);
// The order type's picture: delivery and dine-in have their own, any other type keeps the one
// the list passed.
QString orderCardIcon(const OnlineOrder& order, const QString& listed);

// The white rounded panel with a soft shadow.
void orderCardDecorate(QFrame* card);
// "#id", a flexible space, the paid dot and word, the token badge.
QHBoxLayout* orderCardHeaderRow(OrderDetail kind, const OnlineOrder& order, const QString& noToken);
// The type's picture and name, and the total at the far end.
QHBoxLayout* orderCardTypeRow(const OnlineOrder& order, const QString& icon);
// "Order Status:" and the section's word in bold, both in one colour; none for the sections
// whose actions are buttons or the status control.
QHBoxLayout* orderCardStatusLine(OrderDetail kind, const QString& caption, int pixelSize);
QPushButton* orderCardButton(const QString& objectName, const QString& label, const QColor& fill,
                             const QColor& ink, bool outlined);

// The card's column: margins, the header row and the type row; the actions go below.
QVBoxLayout* orderCardColumn(QFrame* card, OrderDetail kind, const OnlineOrder& order,
                             const QString& noToken, const QString& icon, int margin);
// The caption before the status control.
QLabel* orderCardStatusCaption(int pixelSize);
// "View Details", outlined in teal.
QPushButton* orderCardDetailsButton();
// "Accept Order" and "Decline Order", each starting its sequence on the layout's state.
struct OrderCardNewOrderButtons {
    QPushButton* accept;
    QPushButton* decline;
};
OrderCardNewOrderButtons orderCardNewOrderButtons(QWidget* card, const OnlineOrder& order,
                                                  bool phone);

// "Accept Order" and "Decline Order": the dialog, then answerNewOrder with the request behind
// "Updating..." and the lists fetched again, then the service's answer. Started without waiting;
// the sequence addresses the card's screen, as the refreshed lists replace the card meanwhile. A
// phone card's dialogs are the phone copies, and its state (an OrdersApiService) acknowledges the
// new orders once they are fetched again.
void startOrderCardAction(QWidget* card, OnlineOrderLists* lists, OnlineOrder order,
                          NewOrderAnswer action, bool phone);

} // namespace kv
