// The staff dashboard: a greeting with the shop, tiles into order taking, the printer settings
// and log-out, and a drawer of navigation and synchronisation entries.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kv {

class CashierDrawer;
class MenuScreenProvider;

// Starts nothing of its own: no timer, no network check, no version check.
class UserDashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit UserDashboardPage(QWidget* parent = nullptr);

    CashierDrawer* drawer() const { return m_drawer; }

private:
    void buildDrawer();
    void redraw();

    MenuScreenProvider* m_hub;
    CashierDrawer* m_drawer = nullptr;
    QLabel* m_greeting = nullptr;
    QLabel* m_shopName = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_userRole = nullptr;
    QLabel* m_footer = nullptr;
    QLabel* m_drawerVersion = nullptr;
    QPushButton* m_logoutTile = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace kv
