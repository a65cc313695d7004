// One open KOT of the order history, as a card of the active grid (desktop) or list (phone).
#pragma once

#include "foundation/async_task.h"

#include <QColor>
#include <QFrame>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kv {

class ElidedLabel;
class FittingLabel;
class MenuScreenProvider;

class OrderDetailsCard : public QFrame {
    Q_OBJECT
public:
    // position: where the card's entry stands in the displayed active list. The card keeps no
    // copy of it: it shows, and acts on, whatever entry stands there at the time.
    explicit OrderDetailsCard(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    // The header's ground; invalid when the status gives it none.
    QColor headerGround() const { return m_headerGround; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The entry at the card's position now; null when the list no longer reaches it.
    nlohmann::ordered_json entry() const;
    void refresh();
    void rebuildLines(const nlohmann::ordered_json& entry);

    void reopen();
    void openStatusDialog();
    void confirmVoidItem(int line);
    void confirmVoidOrder();
    void print();
    QCoro::Task<void> reprintKot();
    QCoro::Task<void> printBillAndKot();

    int m_position;
    MenuScreenProvider& m_menuScreenProvider;
    QColor m_headerGround;
    QWidget* m_content;
    QWidget* m_header;
    QLabel* m_typePicture;
    QLabel* m_typeText;
    QLabel* m_kotNumber;
    QLabel* m_kotTime;
    ElidedLabel* m_customer;
    QLabel* m_paid;
    QToolButton* m_voidOrder;
    ElidedLabel* m_captain;
    QPushButton* m_print;
    FittingLabel* m_printText;
    QLabel* m_quantityHeading;
    QLabel* m_itemsHeading;
    ElidedLabel* m_orderNumber;
    QVBoxLayout* m_lines;
    QPushButton* m_status;
    // What the line rows were built from, so a notification that changed nothing keeps them.
    std::string m_shownLines;
};

} // namespace kv
