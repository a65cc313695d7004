// The desktop details panel: the right-hand column of the online-orders screen, showing the
// order a card's "View Details" chose and printing its bill.
#pragma once

#include "online/online_order.h"

#include <QWidget>

#include <chrono>

class QScrollArea;
class QTimer;

namespace kv {

class OnlineOrderingProvider;
class PrinterProvider;

class OnlineViewDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit OnlineViewDetailsPage(QWidget* parent = nullptr);

    // A card's "View Details" announces nothing, so the panel looks at the selection again on
    // this clock (one second); tests shorten it or drive the timer themselves.
    void setRedrawInterval(std::chrono::milliseconds interval);
    QTimer* redrawTimer() const { return m_redrawTimer; }
    // Shows the selection of this moment; what each tick and each change notification runs.
    void redraw();

private:
    QWidget* buildEmpty();
    QWidget* buildOrder(const OnlineOrder& order);
    QWidget* buildCustomerCard(const OnlineOrder& order);
    QWidget* buildItemsCard(const OnlineOrder& order);
    void printBill();

    OnlineOrderingProvider* m_orderingProvider;
    PrinterProvider* m_printerProvider;
    QTimer* m_redrawTimer;
    QScrollArea* m_scroll;
    // What is drawn now, so a tick that finds the same selection keeps the scroll position.
    OnlineOrder m_drawn;
    bool m_hasDrawn = false;
};

} // namespace kv
