// What the desktop and phone order cards share: the rows drawn alike on both (from the texts of
// online_order_card_texts.h), and the accept and decline sequences.
#pragma once

#include "online/new_order_answer.h"
#include "online/online_order.h"
#include "online/online_order_card_texts.h"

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
