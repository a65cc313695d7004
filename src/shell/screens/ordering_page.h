// The desktop ordering body: the order screen, the order history or the tables, by the ordering
// view.
#pragma once

#include <QWidget>

class QVBoxLayout;

namespace kv {

class MenuScreenProvider;

// Redraws when the order hub announces a change: a change of the ordering view swaps the child,
// any other change leaves the child (and whatever the cashier had on it) in place.
class OrderingPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderingPage(QWidget* parent = nullptr);

    // 1 the order screen, 2 the order history, anything else the tables.
    int shownView() const { return m_shownView; }
    QWidget* child() const { return m_child; }

private:
    void redraw();

    MenuScreenProvider* m_hub;
    QVBoxLayout* m_layout;
    QWidget* m_child = nullptr;
    int m_shownView = 0;
};

} // namespace kv
