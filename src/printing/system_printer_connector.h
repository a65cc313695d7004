// The one printer connector the application holds: USB through the spooler, Bluetooth over RFCOMM.
#pragma once

#include "printing/printer_connector.h"

#include <memory>

namespace kv {

// Routes every call by the printer kind. The default connectors are its own; injected ones are
// borrowed and must outlive it.
class SystemPrinterConnector : public PrinterConnector {
public:
    // A CupsPrinterConnector for USB and an RfcommPrinterConnector for Bluetooth.
    SystemPrinterConnector();
    SystemPrinterConnector(PrinterConnector& usb, PrinterConnector& bluetooth);
    ~SystemPrinterConnector() override;

    QCoro::Task<QList<SystemPrinter>> usbPrinters() override;
    QCoro::Task<bool> connectPrinter(PrinterInput input, PrinterKind kind) override;
    QCoro::Task<bool> send(QByteArray bytes, PrinterKind kind) override;
    QCoro::Task<bool> print(PrinterInput input, PrinterKind kind, QByteArray bytes) override;

private:
    PrinterConnector& route(PrinterKind kind) const;

    std::unique_ptr<PrinterConnector> m_ownUsb;
    std::unique_ptr<PrinterConnector> m_ownBluetooth;
    PrinterConnector* m_usb;
    PrinterConnector* m_bluetooth;
};

} // namespace kv
