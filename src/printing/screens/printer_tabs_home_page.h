// The device tabs beside the desktop printer settings: network, BLE, USB and paired Bluetooth.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QTabBar;
class QVBoxLayout;

namespace kv {

// The tab bar over the shown tab's screen. A tab's screen is made when its tab is shown and
// deleted when another tab is chosen, so each tab starts its own work afresh every time.
class DeviceTabsFrame : public QWidget {
    Q_OBJECT
public:
    using ScreenMaker = std::function<QWidget*()>;
    // The tab titles, the same in every language.
    static QStringList titles();

    DeviceTabsFrame(QList<ScreenMaker> makers, bool scrollingTitles, QWidget* parent);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabBar() const { return m_tabBar; }
    QWidget* currentScreen() const { return m_screen; }
    // How often the screen of the tab at `index` was made; each making starts its work anew.
    int timesMade(int index) const { return m_made.value(index); }
    // Every tab screen carries this property set to true.
    static const char* screenProperty() { return "deviceTabScreen"; }

private:
    void show(int index);

    QList<ScreenMaker> m_makers;
    QTabBar* m_tabBar;
    QVBoxLayout* m_body;
    QWidget* m_screen = nullptr;
    QList<int> m_made;
};

class PrinterTabsHomePage : public DeviceTabsFrame {
    Q_OBJECT
public:
    explicit PrinterTabsHomePage(QWidget* parent = nullptr);
};

} // namespace kv
