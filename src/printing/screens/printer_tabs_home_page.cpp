/*
 * Keeps one live device screen under a tab bar. A change of tab reaches show(), which discards the
 * old screen, calls the maker at the same index and counts the making. Titles and makers are
 * matched by position alone, so both lists must keep the same order. PrinterTabsHomePage supplies
 * the four makers for the desktop.
 */
#include "printing/screens/printer_tabs_home_page.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "printing/screens/available_bluetooth_devices.h"
#include "printing/screens/available_lan_devices.h"
#include "printing/screens/paired_bluetooth_devices_m.h"
#include "printing/screens/usb_devices_m_page.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace kv {

QStringList DeviceTabsFrame::titles() {
    return {QStringLiteral("WIFI/LAN"), QStringLiteral("Bluetooth"), QStringLiteral("USB"),
            QStringLiteral("Inbuilt Bluetooth")};
}

DeviceTabsFrame::DeviceTabsFrame(QList<ScreenMaker> makers, bool scrollingTitles, QWidget* parent)
    : QWidget(parent), m_makers(std::move(makers)), m_tabBar(new QTabBar) {
    setObjectName(QStringLiteral("deviceTabs"));
    const CustomColors colors;
    m_tabBar->setObjectName(QStringLiteral("deviceTabBar"));
    m_tabBar->setFont(KitFonts::poppins(14, 500));
    m_tabBar->setDrawBase(false);
    // With scrolling titles the tabs keep their natural width and arrows reach the hidden ones;
    // otherwise they stretch to fill the bar.
    m_tabBar->setExpanding(!scrollingTitles);
    m_tabBar->setUsesScrollButtons(scrollingTitles);
    m_tabBar->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: white; color: #808080; padding: 10px 16px;"
                       " border: none; border-bottom: 2px solid transparent; }"
                       "QTabBar::tab:selected { color: black; border-bottom: 2px solid %1; }")
            .arg(colors.primaryColor.name()));
    for (const QString& title : titles())
        m_tabBar->addTab(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    // Connected only after the tabs are added: the first addTab already emits currentChanged, when
    // m_body is not yet set. The first screen is therefore shown by hand.
    connect(m_tabBar, &QTabBar::currentChanged, this, &DeviceTabsFrame::show);
    show(0);
}

int DeviceTabsFrame::currentIndex() const {
    return m_tabBar->currentIndex();
}

// Goes through the tab bar, whose signal makes the screen. Choosing the tab already current emits
// nothing and keeps its screen.
void DeviceTabsFrame::setCurrentIndex(int index) {
    m_tabBar->setCurrentIndex(index);
}

void DeviceTabsFrame::show(int index) {
    if (m_screen) {
        // The tab left keeps nothing: its scans and lists end with it.
        m_screen->hide();
        m_screen->deleteLater();
        m_screen = nullptr;
    }
    // QTabBar reports -1 when it has no tab, and a title without a maker leaves the body empty.
    if (index < 0 || index >= m_makers.size()) return;
    m_screen = m_makers.at(index)();
    m_screen->setProperty(screenProperty(), true);
    // The first call fills the counts with zeros; later calls keep them. Showing tabs 0, 1 and 0
    // of four gives 2, 1, 0, 0.
    m_made.resize(m_makers.size());
    ++m_made[index];
    m_body->addWidget(m_screen);
}

PrinterTabsHomePage::PrinterTabsHomePage(QWidget* parent)
    : DeviceTabsFrame({[] { return static_cast<QWidget*>(new AvailableLanDevices); },
                       [] { return static_cast<QWidget*>(new AvailableBluetoothDevices); },
                       [] { return static_cast<QWidget*>(new UsbDevicesMPage); },
                       [] { return static_cast<QWidget*>(new PairedBluetoothDevicesM); }},
                      false, parent) {
    setObjectName(QStringLiteral("PrinterTabsHomePage"));
}

} // namespace kv
