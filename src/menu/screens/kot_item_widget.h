// One line of an earlier KOT, read-only: its details, its quantity in a small box and its total.
#pragma once

#include "menu/cart_line.h"

#include <QWidget>

class QLabel;

namespace kv {

class FittingLabel;
class LineDetailRows;

class KotItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit KotItemWidget(const CartLine& line, QWidget* parent = nullptr);

    const CartLine& line() const { return m_line; }
    LineDetailRows* details() const { return m_details; }
    QString quantityText() const;
    QString totalText() const;
    FittingLabel* totalLabel() const { return m_total; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CartLine m_line;
    LineDetailRows* m_details;
    QLabel* m_quantity;
    FittingLabel* m_total;
};

} // namespace kv
