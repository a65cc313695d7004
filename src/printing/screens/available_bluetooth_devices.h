// The BLE printer tab: lists the Bluetooth LE devices the system holds connected and those its
// own scan finds, connects and saves a found one as a printer of the shop, disconnects and
// forgets a connected one, and sends a test print.
#pragma once

#include "foundation/async_task.h"
#include "printing/ble_client.h"
#include "printing/sample_test_order.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace kv {

class AlertDialogPanel;
class FloatingTabButton;
class LocationPermission;
class PrinterProvider;
struct PrintingTypeChoice;

class AvailableBluetoothDevices : public QWidget {
    Q_OBJECT
public:
    // The selected position that means no card is selected.
    static constexpr int noSelection = 200;

    explicit AvailableBluetoothDevices(QWidget* parent = nullptr);
    ~AvailableBluetoothDevices() override;

    // What every tab made from now on uses. The application's: a 5-second poll of the connected
    // devices, 4-second scans and the machine's location permission.
    struct Settings {
        std::chrono::milliseconds pollInterval{5000};
        std::chrono::milliseconds scanTimeout{4000};
        LocationPermission* permission = nullptr; // null: the machine's
    };
    static void setSettings(const Settings& settings);

    QCoro::Task<void> checkLocationPermission();
    // Asks for Bluetooth to be switched on and scans when it is.
    QCoro::Task<void> enableBT();
    QCoro::Task<void> getBluetoothDevices();

    bool busy() const { return m_busy; }
    int selected() const { return m_selected; }
    const BleScanReport& foundDevices() const { return m_found; }

protected:
    AvailableBluetoothDevices(SampleTestOrder::Variant variant, QWidget* parent);

private:
    bool phone() const { return m_variant == SampleTestOrder::Variant::Phone; }
    void handleReport(const BleScanReport& report);
    QCoro::Task<void> reconnectSaved(BleScanResult device);
    void select(int position);
    void redraw();
    QWidget* connectedCard(const std::shared_ptr<BleDevice>& device, int position);
    QWidget* foundCard(const BleScanResult& device, int position);
    void openConnectDialog(int position);
    QCoro::Task<void> connectAndSave(BleScanResult device, PrintingTypeChoice choice,
                                     AlertDialogPanel* panel);
    QCoro::Task<void> disconnectDevice(QString name, QString identifier);
    void testPrint(const QString& name);

    SampleTestOrder::Variant m_variant;
    PrinterProvider& m_printerProvider;
    BleClient* m_client;
    Settings m_settings;
    std::unique_ptr<BleScanSubscription> m_subscription;
    int m_selected = noSelection;
    bool m_busy = true;
    BleScanReport m_found;
    QStringList m_savedNames;   // the Bluetooth printer name list as the current scan read it
    QStringList m_reconnecting; // identifiers whose reconnection is under way
    QTimer m_poll;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_connectedRows = nullptr;
    QVBoxLayout* m_connectedLayout = nullptr;
    QScrollArea* m_foundScroll = nullptr;
    QVBoxLayout* m_foundLayout = nullptr;
    FloatingTabButton* m_refresh = nullptr;
};

} // namespace kv
