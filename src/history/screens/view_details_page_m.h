// The phone page of one settled order: its lines, totals, a reprint of its bill and the change
// of its payment method.
#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv {

class OrderDetailsProvider;

class ViewDetailsPageM : public QWidget {
    Q_OBJECT
public:
    // position: where the order stands in the displayed past list. The page shows the order as
    // it was when the page opened; its actions work on that order wherever the list moves it.
    explicit ViewDetailsPageM(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    const nlohmann::ordered_json& order() const { return m_order; }
    // The totals block as shown, one "label|value" text per row, top to bottom.
    QStringList totalTexts() const;
    QPushButton* printButton() const { return m_print; }
    QPushButton* paymentButton() const { return m_payment; }

private:
    QWidget* buildBody();
    void addTotalRow(QVBoxLayout* column, const QString& label, const QString& value,
                     const QString& name, bool bold);
    void printBill();
    void changePayment();

    OrderDetailsProvider* m_orderDetailsProvider;
    int m_position;
    nlohmann::ordered_json m_order;
    QString m_paymentMethodText;
    QList<QPair<QLabel*, QLabel*>> m_totals;
    QPushButton* m_print = nullptr;
    QPushButton* m_payment = nullptr;
};

} // namespace kv
