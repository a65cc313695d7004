// The printing service: the saved printers with the lists kept beside them, and every print.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "printing/ble_client.h"
#include "printing/esc_pos_builder.h"
#include "printing/printer_record.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kv {

class BluePrint;
class NetworkPrinterClient;
class PrinterConnector;
class PrintReporter;

// A USB printer as the USB tab finds it.
struct ConnectedPrinter {
    QString name; // the operating system's printer name
    QString kind; // the printer kind the connector reports
    bool operator==(const ConnectedPrinter&) const = default;
};

class PrinterProvider : public QObject {
    Q_OBJECT
public:
    // The row selection that means no row of the network tab is highlighted.
    static constexpr int noSelection = 200;

    explicit PrinterProvider(QObject* parent = nullptr);
    ~PrinterProvider() override;

    // The ways to the printers. The application gives the platform's; tests give their own. With
    // none, a transport fails its printers (BLE, USB, paired) as a printer that is not there.
    void setBleClient(BleClient* client) { m_bleClient = client; }
    void setPrinterConnector(PrinterConnector* connector) { m_connector = connector; }
    // The same, kept for the provider's whole life (the application's platform ways).
    void adoptBleClient(std::unique_ptr<BleClient> client);
    void adoptPrinterConnector(std::unique_ptr<PrinterConnector> connector);
    // The ways given, for the device tabs; null when none was given.
    BleClient* bleClient() const { return m_bleClient; }
    PrinterConnector* printerConnector() const { return m_connector; }
    // Where a print tells the cashier about printer trouble, made per print for its context.
    // Without one the reports only go to the diagnostics.
    using ReporterFactory = std::function<std::unique_ptr<PrintReporter>(QWidget* context)>;
    void setReporterFactory(ReporterFactory factory) { m_reporterFactory = std::move(factory); }
    // Network printers: port, connect time-out and the wait before the disconnect.
    struct NetworkSettings {
        quint16 port = 9100;
        int connectTimeoutMs = 5000;
        int disconnectDelayMs = 3000;
    };
    void setNetworkSettings(const NetworkSettings& settings) { m_network = settings; }
    // How long a print waits for a USB or paired Bluetooth send before it counts the printer
    // as failed.
    void setConnectorTimeout(std::chrono::milliseconds timeout) { m_connectorTimeout = timeout; }
    void setBleWriteTimeout(std::chrono::milliseconds timeout) { m_bleWriteTimeout = timeout; }

    // The network tab's "Add Lan Printer" field, kept here so it outlives the dialog.
    TextFieldModel& addressController() { return m_addressController; }
    int select() const { return m_select; }
    void setSelect(int position);

    const QList<ConnectedPrinter>& usbDeviceList() const { return m_usbDeviceList; }
    void setUsbDeviceList(const QList<ConnectedPrinter>& devices);
    // The USB printer picked on the USB tab in this run; the USB send waits for one.
    const std::optional<ConnectedPrinter>& chosenUsbPrinter() const { return m_chosenUsbPrinter; }
    void setChosenUsbPrinter(const std::optional<ConnectedPrinter>& printer);
    const BleDeviceList& connectedDeviceList() const { return m_connectedDeviceList; }
    // Printer ids the settings page's refresh has not yet found reachable.
    const QStringList& printerIdsList() const { return m_printerIdsList; }

    // As last loaded from the preferences; the prints read the preferences themselves.
    const QStringList& savedPrinterList() const { return m_savedPrinterList; }
    const QStringList& printerIpList() const { return m_printerIpList; }
    const QStringList& bluetoothPrinterList() const { return m_bluetoothPrinterList; }

    // Reloads the three lists from the preferences (fresh copies) and announces.
    void fetchPrinterList();

    // Each list operation changes what is stored (not the in-memory copy, which may not be
    // loaded yet), starts the write, reloads and announces before it first yields, then
    // announces once more; so operations started back to back take effect in call order.
    QCoro::Task<void> addNewPrinter(QString record);
    // A position outside the saved list changes nothing and is an error.
    QCoro::Task<Status> updatePrinterConfiguration(int position, QString record);
    QCoro::Task<Status> removePrinter(int position);
    QCoro::Task<void> addIntoPrinterIpList(QString address);
    // Removes the first equal entry; a missing one is no error and the list is still stored.
    QCoro::Task<void> removeFromPrinterIpList(QString address);
    QCoro::Task<void> addIntoBluetoothPrinterList(QString name);
    QCoro::Task<void> removeFromBluetoothPrinterList(QString name);

    // The not-yet-seen list becomes "printerIpList" followed by "bluetoothPrinterList".
    QCoro::Task<void> initPrinterIdsList();
    void removeFromPrinterIdsList(const QString& id);
    // Asks the BLE client for the devices connected to the system; a failed query keeps the
    // list as it was.
    QCoro::Task<Status> getConnectedDeviceList();

    // The bill on every printer with the bill role. Completes when every printer is done.
    QCoro::Task<void> printBill(QWidget* context, QString orderNumber, nlohmann::ordered_json order,
                                bool paid);
    // The bill of an online order on the network and BLE printers with the bill role, always
    // laid out for 80 mm paper (a printer set up for 58 mm alone gets none). Reports nothing but
    // "No Printer Found!", and that only with a context: when neither "printerIpList" nor
    // "bluetoothPrinterList" names a printer, or no saved printer can take the bill.
    QCoro::Task<void> printWithDevicePOS(QWidget* context, nlohmann::ordered_json onlineOrder);
    // The USB tab's send: to the printer picked there in this run ("usbPrinter"), after a feed
    // and a cut; nothing without a pick. Never reports.
    QCoro::Task<void> printEscPos(QByteArray bytes, PaperWidth paper);
    // A short test ticket on the connected BLE devices of that name; a failure shows as a toast.
    QCoro::Task<void> testPrintBluetooth(QString deviceName, QWidget* context);
    // Writes the buffer `repeat` times to each connected BLE device named like the record;
    // true when at least one write reached the printer. `debugLine` opens the diagnostic of a
    // failed write.
    QCoro::Task<bool> bleTicketSend(PrinterRecord record, std::shared_ptr<BluePrint> buffer,
                                    int repeat, QString debugLine);
    // The kitchen ticket of an online order on the network and BLE printers with the KOT role;
    // the same printers and the same one report as printWithDevicePOS.
    QCoro::Task<void> printKOTwithPOS(QWidget* context, nlohmann::ordered_json onlineOrder);
    // The KOT on every printer with the KOT role.
    QCoro::Task<void> printKot(QWidget* context, QString kotId, nlohmann::ordered_json order);
    // Bill (always paid) and KOT in one job per printer, by each printer's roles.
    QCoro::Task<void> printWithDevice(QWidget* context, nlohmann::ordered_json order,
                                      QString orderNumber, QString kotId);
    // The same, started without waiting.
    void startPrintBill(QWidget* context, const QString& orderNumber,
                        const nlohmann::ordered_json& order, bool paid);
    void startPrintKot(QWidget* context, const QString& kotId, const nlohmann::ordered_json& order);

signals:
    void changed();

private:
    enum class StoredList { Printers, Addresses, BluetoothNames };
    // The steps every list operation shares; an error from change() leaves the list, the
    // preferences and the screens as they were.
    QCoro::Task<Status> changeStoredList(StoredList which,
                                         std::function<Status(QStringList&)> change);

    std::unique_ptr<PrintReporter> reporterFor(QWidget* context) const;
    // The USB send of one finished ticket to the spooler queue named like the record, after a
    // feed and a cut.
    QCoro::Task<bool> usbRecordPrint(QString queue, QByteArray ticket, PaperWidth paper);
    std::unique_ptr<NetworkPrinterClient> networkClient() const;
    // A USB or paired send within the connector time-out; false when it failed or took longer.
    QCoro::Task<bool> connectorPrint(QString name, QString address, bool bluetooth,
                                     QByteArray bytes);

    std::unique_ptr<BleClient> m_ownBleClient;
    std::unique_ptr<PrinterConnector> m_ownConnector;
    BleClient* m_bleClient = nullptr;
    PrinterConnector* m_connector = nullptr;
    ReporterFactory m_reporterFactory;
    NetworkSettings m_network;
    std::chrono::milliseconds m_connectorTimeout{20000};
    std::chrono::milliseconds m_bleWriteTimeout{15000};
    TextFieldModel m_addressController;
    int m_select = noSelection;
    QList<ConnectedPrinter> m_usbDeviceList;
    std::optional<ConnectedPrinter> m_chosenUsbPrinter;
    BleDeviceList m_connectedDeviceList;
    QStringList m_printerIdsList;
    QStringList m_savedPrinterList;
    QStringList m_printerIpList;
    QStringList m_bluetoothPrinterList;
};

} // namespace kv
