// The desktop details panel: the right-hand column of the online-orders screen, showing the
// order a card's "View Details" chose and printing its bill.
#pragma once

#include <QWidget>

namespace kv::desktop {

class ViewDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit ViewDetailsPage(QWidget* parent = nullptr);
};

} // namespace kv::desktop
