// One table's tile on the tables page: its state in colour, the running total of a cooking
// table, the way into its reservations, and the tap that takes the table to the order screen.
#pragma once

#include <QFrame>
#include <QString>

namespace kv {

class MenuScreenProvider;
class TablesProvider;

class TableCard : public QFrame {
    Q_OBJECT
public:
    // Cancels the table's reservations of today that are 15 minutes or more overdue, then reads
    // the record once: the card shows that reading for as long as it lives.
    explicit TableCard(const QString& tableNumber, bool phone, QWidget* parent = nullptr);

    const QString& tableNumber() const { return m_tableNumber; }
    const QString& tableStatus() const { return m_status; }
    bool isReserved() const { return m_reservationMark == QStringLiteral("Reserved"); }
    // "Total: Rs. 150.50"; empty unless the table is cooking.
    QString totalText() const;

    // What a tap on the card does: a free table starts a fresh "Dine In" order for it (on a phone
    // with a filled cart, the cart page opens instead of the menu), a cooking table continues its
    // order; other states ignore the tap.
    void tap();
    // The reservations of the table, with their cancel action.
    void openReservationDetails();

    static QColor stateColor(const QString& status);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void readRecord();
    void build();

    MenuScreenProvider* m_hub;
    TablesProvider* m_tables;
    QString m_tableNumber;
    bool m_phone;
    QString m_status;
    QString m_reservationMark;
    double m_total = 0;
};

} // namespace kv
