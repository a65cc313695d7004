// A table's tile on the reservation dialog's table picker: its number in a small square, coloured
// by the table's state; a free table is chosen by a tap.
#pragma once

#include <QAbstractButton>
#include <QString>

namespace kv {

class TablesProvider;

class ReserveTableCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit ReserveTableCard(const QString& tableNumber, QWidget* parent = nullptr);

    const QString& tableNumber() const { return m_tableNumber; }
    // The state read when the tile was made; it does not follow later changes.
    const QString& tableStatus() const { return m_status; }
    // Cooking and ready or served tables cannot be reserved from here.
    bool isSelectable() const;
    bool isChosen() const;

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    TablesProvider& m_tables;
    QString m_tableNumber;
    QString m_status;
};

} // namespace kv
