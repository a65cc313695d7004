// The phone page of one settled order: its lines, totals and payment.
#pragma once

#include <QWidget>

namespace kv {

class ViewDetailsPageM : public QWidget {
    Q_OBJECT
public:
    // position: where the order stands in the displayed past list.
    explicit ViewDetailsPageM(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }

private:
    int m_position;
};

} // namespace kv
