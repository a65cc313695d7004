// The tile of one cart line: its details, "-", quantity, "+", the line total and delete; removing
// a line asks first.
#pragma once

#include "menu/screens/remove_item_dialog.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kv {

class LineDetailRows;
class MenuScreenProvider;

class CartItemCard : public QWidget {
    Q_OBJECT
public:
    // The line is the entry at that position of the hub's cartItemList, looked up at every draw
    // and tap; the shared hub comes from the application's registry.
    explicit CartItemCard(int position, QWidget* parent = nullptr);
    CartItemCard(MenuScreenProvider& hub, int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    LineDetailRows* details() const { return m_details; }
    QToolButton* minusButton() const { return m_minus; }
    QToolButton* plusButton() const { return m_plus; }
    QToolButton* deleteButton() const { return m_delete; }
    QString quantityText() const;
    QString totalText() const;
    // The removal question while it is open.
    RemoveItemDialog* removalDialog() const { return m_question; }
    bool drawsDivider() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void minus();
    void plus();
    void remove();
    // Asks; on "Yes" runs the removal on the line it was asked about, if that line is still
    // in the cart.
    void askThenRemove(bool wholeLine);

    MenuScreenProvider& m_hub;
    int m_position;
    LineDetailRows* m_details;
    QToolButton* m_minus;
    QLabel* m_quantity;
    QToolButton* m_plus;
    QLabel* m_total;
    QToolButton* m_delete;
    QPointer<RemoveItemDialog> m_question;
};

} // namespace kv
