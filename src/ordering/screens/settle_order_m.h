// The phone page that settles an order stored earlier (a take-away order or a table) through the
// phone settle form, filled with the order's customer, then hands over to the amount-paid keypad.
#pragma once

#include <QString>
#include <QWidget>

namespace kv {

class SettleFormM;

class SettleOrderM : public QWidget {
    Q_OBJECT
public:
    // total: the order's total before discount as double text, as "orderTotalAmount" holds it
    // when the page opens. The order is the selected take-away order ("selectedOrderId") or the
    // selected table, by the order type.
    explicit SettleOrderM(QString total, QWidget* parent = nullptr);

    const QString& total() const { return m_total; }
    const QString& orderId() const { return m_orderId; }
    const QString& tableNo() const { return m_tableNo; }
    SettleFormM* form() const { return m_form; }

private:
    void choosePayment();
    void proceed();

    QString m_total;
    QString m_orderId;
    QString m_tableNo;
    SettleFormM* m_form = nullptr;
};

} // namespace kv
