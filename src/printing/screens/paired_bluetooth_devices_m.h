// The paired Bluetooth printer tab of both layouts: lists the devices the system has paired,
// saves one as a printer, and tests and disconnects the printer it remembers.
#pragma once

#include "foundation/async_task.h"
#include "printing/bluez_ble_client.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace kv {

class PairedBluetoothService;
class PrinterProvider;

class PairedBluetoothDevicesM : public QWidget {
    Q_OBJECT
public:
    explicit PairedBluetoothDevicesM(QWidget* parent = nullptr);
    ~PairedBluetoothDevicesM() override;

    // Where the tabs read the paired devices. The application's is BlueZ on the system bus;
    // tests give a fake or BlueZ on their own bus. Empty restores the default.
    using ServiceFactory = std::function<std::unique_ptr<PairedBluetoothService>()>;
    static void setServiceFactory(ServiceFactory factory);

    // The selected position of the paired list when none is selected.
    static constexpr int noSelection = 200;

    // The test ticket: three lines on 58 mm paper and four empty ones, no cut.
    static QByteArray testTicket();

    // A device's name and address as shown and stored: "null" where the device gave none.
    const QList<PairedBluetoothDevice>& pairedDevices() const { return m_pairedDevices; }
    const QList<PairedBluetoothDevice>& connectedDevices() const { return m_connectedDevices; }
    int selectedPosition() const { return m_selected; }

    // Reads the paired devices again; the list stays as it was when the service cannot answer.
    void refresh();

private:
    QCoro::Task<void> readPairedDevices();
    void redraw();
    QWidget* rememberedCard(const QString& name, const QString& id);
    QWidget* deviceRow(const PairedBluetoothDevice& device, int position);
    void openPrintingTypeDialog(int position);
    void disconnectRemembered();
    void testPrint();

    PrinterProvider& m_printerProvider;
    std::unique_ptr<PairedBluetoothService> m_service;
    QList<PairedBluetoothDevice> m_pairedDevices;
    QList<PairedBluetoothDevice> m_connectedDevices;
    int m_selected = noSelection;
    QVBoxLayout* m_cardLayout = nullptr;
    QWidget* m_cardArea = nullptr;
    QStackedLayout* m_listStack = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_refresh = nullptr;
};

} // namespace kv
