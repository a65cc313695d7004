// One web order in the desktop online-order lists: its header, type and total, and the actions
// of its section (accept, decline, status, View Details).
#pragma once

#include "online/online_order.h"

#include <QFrame>

namespace kv {

class OrderListCard : public QFrame {
    Q_OBJECT
public:
    OrderListCard(OrderDetail kind, OnlineOrder order,
                  QString iconPath = QStringLiteral(":/assets/menu_screen_take_away.svg"),
                  QWidget* parent = nullptr);

    OrderDetail kind() const { return m_kind; }
    const OnlineOrder& order() const { return m_order; }
    // The order type's picture as drawn: the one the list passed, or the delivery or dine-in one.
    QString iconPath() const { return m_iconPath; }

private:
    void viewDetails();

    OrderDetail m_kind;
    OnlineOrder m_order;
    QString m_iconPath;
};

} // namespace kv
