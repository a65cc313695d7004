// One open KOT of the order history, as a card of the active grid.
#pragma once

#include <QFrame>

namespace kv {

class OrderDetailsCard : public QFrame {
    Q_OBJECT
public:
    // position: where the card's entry stands in the displayed active list.
    explicit OrderDetailsCard(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }

private:
    int m_position;
};

} // namespace kv
