// The phone cashier frame: shop and user in the app bar, the ordering tabs, the floating
// "View Cart" bar and the side drawer.
#pragma once

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace kv {

class CashierDrawer;
class ElidedLineLabel;
class GeneralProvider;
class MenuScreenProvider;
class OrderingPageM;
class Route;

// Every return to the frame makes a new one, which subscribes to connectivity, starts its
// one-second clock and pulse, and reloads the open-KOT list; both stop with the frame.
class HomePageM : public QWidget {
    Q_OBJECT
public:
    explicit HomePageM(QWidget* parent = nullptr);
    ~HomePageM() override;

    CashierDrawer* drawer() const { return m_drawer; }
    OrderingPageM* body() const { return m_body; }
    // An open order is being extended: an open take-away order, or a table with earlier KOTs.
    bool isHighlighted() const;
    bool layoutOneTicked() const { return m_layoutOne; }
    // The layout choice: a tick or an untick of either box picks that box's layout.
    Route* showMenuLayoutDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class CartBar;
    void buildDrawer();
    void redraw();
    void placeCartBar();

    MenuScreenProvider* m_hub;
    GeneralProvider* m_general;
    bool m_layoutOne = false;
    bool m_layoutTwo = true;
    QVariantAnimation m_pulse;
    QTimer m_clock;

    OrderingPageM* m_body = nullptr;
    CashierDrawer* m_drawer = nullptr;
    ElidedLineLabel* m_shopName = nullptr;
    QPushButton* m_freeSignUp = nullptr;
    QWidget* m_userBlock = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_userRole = nullptr;
    QLabel* m_demoMode = nullptr;
    QWidget* m_logoutRow = nullptr;
    QLabel* m_version = nullptr;
    CartBar* m_cartBar = nullptr;
    QLabel* m_cartTotal = nullptr;
};

} // namespace kv
