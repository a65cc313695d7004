// The desktop printer settings page, shown in the cashier frame's body: the printing mode, the
// cash drawer and the saved printers, with the device tabs beside them.
#pragma once

#include "foundation/async_task.h"
#include "printing/ble_client.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv {

class PrinterCard;
class PrinterProvider;

// The page's band of a back arrow and a title, for the settings pages that stand on their own.
QWidget* printerSettingAppBar(const QString& title, std::function<void()> back);

// The settings both layouts share: the mode tiles, the cash-drawer tile and the card list.
class PrinterSettingsColumn : public QWidget {
    Q_OBJECT
public:
    PrinterSettingsColumn(bool titleBand, QWidget* parent = nullptr);

    std::optional<qint64> printingMode() const { return m_printingMode; }
    bool cashDrawer() const { return m_cashDrawer; }
    QList<PrinterCard*> cards() const;
    QPushButton* refreshButton() const { return m_refresh; }
    void setTitleBandShown(bool shown);

    void choosePrintingMode(qint64 mode);
    void setCashDrawer(bool open);
    // Draws the tiles again, and the card list when the store's list changed length.
    void redraw();

private:
    QWidget* modeTile(qint64 mode);
    void redrawCards();

    PrinterProvider* m_printerProvider;
    std::optional<qint64> m_printingMode;
    bool m_cashDrawer = false;
    QWidget* m_titleBand = nullptr;
    QList<QWidget*> m_modeTiles;
    QWidget* m_cashDrawerBox = nullptr;
    QPushButton* m_refresh = nullptr;
    QVBoxLayout* m_cardList = nullptr;
    QLabel* m_emptyNotice = nullptr;
    QList<QPointer<PrinterCard>> m_cards;
};

// What the desktop refresh reaches of the platform. A missing facility skips its step.
struct DeviceStatusFacilities {
    // Tries each host 1 to 255 of the subnet ("192.168.1") on the port, all at once, each within
    // the time-out, and tells each host that answered; completes when every try has ended.
    using LanProbe = std::function<QCoro::Task<void>(QString subnet, quint16 port, int timeoutMs,
                                                     std::function<void(QString)> answered)>;
    LanProbe lanProbe;
    quint16 lanPort = 9100;
    int lanTimeoutMs = 3000;

    // Bluetooth: the request to switch it on ("true" when on), a scan that ends by itself after
    // its time-out and reports every device found so far until it is stopped, a connect of one
    // found device, the names of the devices the system holds connected.
    using ScanReports = std::function<void(BleScanReport)>;
    std::function<QCoro::Task<QString>()> enableBluetooth;
    std::function<void(std::chrono::milliseconds timeout, ScanReports found)> startScan;
    std::function<void()> stopScan;
    std::function<void(BleScanResult device)> connectDevice;
    std::function<QCoro::Task<QStringList>()> connectedDevices;
    int scanMs = 2000;

    // The network scan of the tabs, and the printer store's BLE client (none: no Bluetooth).
    static DeviceStatusFacilities platform();
};

class PrinterHomePage : public QWidget {
    Q_OBJECT
public:
    explicit PrinterHomePage(QWidget* parent = nullptr);
    explicit PrinterHomePage(DeviceStatusFacilities facilities, QWidget* parent = nullptr);

    PrinterSettingsColumn* settings() const { return m_settings; }
    // The facilities every page made from now on gets (tests; the application's platform).
    static void setDefaultFacilities(std::function<DeviceStatusFacilities()> make);

    // Reloads the saved printers and checks which saved printers answer. Completes when the
    // network probe and the Bluetooth part have both ended.
    QCoro::Task<void> getDeviceStatus();

    // The page as a page of its own, with a back arrow and the title over it: how the
    // printer-error dialog opens it.
    static QWidget* ownPage();

signals:
    // When a part of the refresh has ended and the page was redrawn ("lan", "bluetooth").
    void statusPartEnded(const QString& part);

private:
    QCoro::Task<void> discover();
    QCoro::Task<void> enableBT();
    QCoro::Task<void> getBluetoothDevices();

    DeviceStatusFacilities m_facilities;
    PrinterSettingsColumn* m_settings;
    PrinterProvider* m_printerProvider;
};

} // namespace kv
