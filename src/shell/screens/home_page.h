// The desktop cashier frame: the order-taking page or the printer settings in its body.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kv {

class CashierDrawer;
class CashierStatusBar;
class GeneralProvider;
class MenuScreenProvider;

// Made afresh after most of its own actions; every new frame runs the version check, subscribes
// to connectivity, starts its one-second clock (in its status bar) and reloads the open-KOT list.
// The clock stops with the frame.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    // The version the last check of this frame read; empty until one succeeded.
    const QString& latestVersion() const { return m_latestVersion; }
    // The body: the ordering body or the printer page.
    QWidget* body() const { return m_body; }
    CashierDrawer* drawer() const { return m_drawer; }

private:
    void buildAppBar(QVBoxLayout* page);
    void buildStatusBar(QVBoxLayout* page);
    void buildDrawer();
    void redraw();
    void showBody(bool ordering);

    MenuScreenProvider* m_hub;
    GeneralProvider* m_general;
    QString m_latestVersion;

    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_body = nullptr;
    bool m_bodyIsOrdering = false;
    CashierDrawer* m_drawer = nullptr;

    QToolButton* m_logo = nullptr;
    QPushButton* m_clearCart = nullptr;
    QPushButton* m_softwareUpdate = nullptr;
    QPushButton* m_freeSignUp = nullptr;
    QWidget* m_demoMode = nullptr;
    QWidget* m_syncOrders = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_userRole = nullptr;
    CashierStatusBar* m_statusBar = nullptr;
    QLabel* m_version = nullptr;
};

} // namespace kv
