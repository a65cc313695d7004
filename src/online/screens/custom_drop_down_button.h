// The status control of an in-progress web order: the stage as a coloured label; a tap offers
// the stages of the order's delivery method and sends the one chosen.
#pragma once

#include "online/online_order.h"
#include "online/order_status_options.h"

#include <QColor>
#include <QWidget>

class QLabel;
class SvgPicture;

namespace kv {

class OnlineOrderLists;

// What both copies of the control share: the stage shown, the list of stages, the change sent
// behind "Updating...", the bill of a handed-over order and the service's answer. A change the
// service refuses puts back what the control showed before the choice.
class OrderStatusDropDown : public QWidget {
    Q_OBJECT
public:
    QString label() const { return m_state.label(); }
    QStringList options() const { return m_state.options(); }
    bool isHighlighted() const { return m_state.highlighted(); }
    // Green, orange once "Picked up by Driver" was shown; meaningful while highlighted.
    QColor highlightColour() const;
    const OnlineOrder& order() const { return m_order; }

    // The tap: opens the list of stages ("orderStatusOptions", one "orderStatusOption" button
    // per stage) over the page.
    void openOptions();

    static QColor greenHighlight() { return QColor::fromRgba(0xFF4CAF50); }
    static QColor orangeHighlight() { return QColor::fromRgba(0xFFFF9800); }

protected:
    OrderStatusDropDown(OnlineOrder order, bool phone, bool details, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    OnlineOrderLists* stateObject() const;
    // Derives the display again and redraws, as every drawing does.
    void refresh();

    OnlineOrder m_order;
    OrderStatusOptions m_state;
    bool m_phone;
    bool m_details;
    QLabel* m_label;
    SvgPicture* m_arrow;
    friend struct OrderStatusDropDownRun;
};

// Works on the application-wide OnlineOrderingProvider.
class CustomDropDownButton : public OrderStatusDropDown {
    Q_OBJECT
public:
    explicit CustomDropDownButton(OnlineOrder order, QWidget* parent = nullptr);
};

} // namespace kv
