// What the status control of an in-progress web order shows and offers: its stage label, the
// highlight and its colour, the stages of the order's delivery method, and what each stage sends.
#pragma once

#include "online/online_order.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// What a stage does when it is chosen.
struct StatusOption {
    enum class Highlight { off, on, unchanged };
    OrderStatus status = OrderStatus::orderPreparing;
    Highlight highlight = Highlight::unchanged;
    bool orange = false;     // the highlight turns orange, and stays so
    bool printsBill = false; // the online bill is printed at the choice
};
// The stage of that text; none for a text that is no stage.
std::optional<StatusOption> statusOptionFor(const QString& option);

// The control's state. The delivery method, order id and status are read once, from the order
// the control was made with.
class OrderStatusOptions {
public:
    explicit OrderStatusOptions(const OnlineOrder& order);

    QString label() const { return m_label; }
    QStringList options() const { return m_options; }
    bool highlighted() const { return m_highlighted; }
    bool orange() const { return m_orange; }
    QString deliveryMethod() const { return m_deliveryMethod; }
    QString orderId() const { return m_orderId; }
    // The order's "orderstatus"; -1 when it is no whole number (read as being prepared).
    qint64 orderStatus() const { return m_orderStatus; }

    // Runs before each drawing: an order read as ready (or, for a home delivery, picked up by
    // the driver) shows that stage again whatever was chosen since; the delivery method decides
    // the stages offered.
    void derive();
    // A row was tapped: the label becomes its text and the highlight follows the stage. Nothing
    // changes for a text that is no stage.
    void choose(const QString& option);

private:
    QString m_label;
    QStringList m_options;
    bool m_highlighted = false;
    bool m_orange = false;
    QString m_deliveryMethod;
    QString m_orderId;
    qint64 m_orderStatus = -1;
};

} // namespace kv
