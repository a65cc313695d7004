// The desktop table view of the ordering body: one card per stored table with its state, and the
// way back to the menu. Picking a free or cooking table opens the order screen for it.
#pragma once

#include <QWidget>

class QGridLayout;

namespace kv {

class MenuScreenProvider;
class TablesProvider;

class Tables : public QWidget {
    Q_OBJECT
public:
    explicit Tables(QWidget* parent = nullptr);

    // A tap on the card of that table: "Available" and "Cooking" tables open the order screen
    // with "Dine In" and the table chosen (a free table also forgets the chosen open order);
    // other states do nothing.
    void pickTable(const QString& tableNumber);

private:
    void rebuildCards();

    MenuScreenProvider* m_hub;
    TablesProvider* m_tables;
    QWidget* m_cardArea = nullptr;
    QGridLayout* m_grid = nullptr;
};

} // namespace kv
