/*
 * Puts the four device tabs of the phone layout under an app bar whose back arrow swaps the page
 * for a new settings page.
 */
#include "printing/screens/printer_connection_m.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/navigator.h"
#include "printing/screens/bluetooth_devices_m.h"
#include "printing/screens/lan_devices_m.h"
#include "printing/screens/paired_bluetooth_devices_m.h"
#include "printing/screens/usb_devices_m_page.h"
#include "printing/screens/printer_home_page.h"
#include "printing/screens/printer_home_page_m.h"
#include "printing/screens/printer_tabs_home_page.h"

#include <QVBoxLayout>

namespace kv {

// The tabs are passed as functions that make a page, so listing them here builds none of them.
PrinterConnectionM::PrinterConnectionM(QWidget* parent)
    : QWidget(parent), m_tabs(new DeviceTabsFrame(
                           {[] { return static_cast<QWidget*>(new LanDevicesM); },
                            [] { return static_cast<QWidget*>(new BluetoothDevicesM); },
                            [] { return static_cast<QWidget*>(new UsbDevicesMPage); },
                            [] { return static_cast<QWidget*>(new PairedBluetoothDevicesM); }},
                           true, nullptr)) {
    setObjectName(QStringLiteral("PrinterConnectionM"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Back makes the settings page afresh, so it shows any printer saved on the tabs.
    layout->addWidget(
        printerSettingAppBar(AppLocalizations::of(this)->text(u"Printer Setting"), [this] {
            // Both are looked up at the click, because the page need not be on a route while it is
            // being constructed. If either is missing, the arrow does nothing.
            Navigator* navigator = Navigator::of(this);
            Route* route = Navigator::routeOf(this);
            if (navigator && route) navigator->replace(route, new PrinterHomePageM);
        }));
    // Adding the frame to the layout makes this page its parent, so the two are deleted together.
    layout->addWidget(m_tabs, 1);
}

} // namespace kv
