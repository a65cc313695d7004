/*
 * Passes printer calls on to one of two connectors, chosen by the printer kind; the USB listing
 * needs no kind and goes straight to the USB one. Calls go through the two raw pointers, whether
 * the connectors were built here or passed in.
 */
#include "printing/system_printer_connector.h"

#include "printing/cups_printer_connector.h"
#include "printing/rfcomm_printer_connector.h"

namespace kv {

// The owning members are declared before the raw pointers, so get() reads pointers that are
// already filled.
SystemPrinterConnector::SystemPrinterConnector()
    : m_ownUsb(std::make_unique<CupsPrinterConnector>()),
      m_ownBluetooth(std::make_unique<RfcommPrinterConnector>()), m_usb(m_ownUsb.get()),
      m_bluetooth(m_ownBluetooth.get()) {}

// The owning members stay null, so destruction leaves the borrowed connectors alone.
SystemPrinterConnector::SystemPrinterConnector(PrinterConnector& usb, PrinterConnector& bluetooth)
    : m_usb(&usb), m_bluetooth(&bluetooth) {}

SystemPrinterConnector::~SystemPrinterConnector() = default;

PrinterConnector& SystemPrinterConnector::route(PrinterKind kind) const {
    return kind == PrinterKind::Usb ? *m_usb : *m_bluetooth;
}

// The calls hand over the routed connector's own task; its arguments live in that task's frame.
QCoro::Task<QList<SystemPrinter>> SystemPrinterConnector::usbPrinters() {
    return m_usb->usbPrinters();
}

QCoro::Task<bool> SystemPrinterConnector::connectPrinter(PrinterInput input, PrinterKind kind) {
    return route(kind).connectPrinter(std::move(input), kind);
}

QCoro::Task<bool> SystemPrinterConnector::send(QByteArray bytes, PrinterKind kind) {
    return route(kind).send(std::move(bytes), kind);
}

QCoro::Task<bool> SystemPrinterConnector::print(PrinterInput input, PrinterKind kind,
                                                QByteArray bytes) {
    return route(kind).print(std::move(input), kind, std::move(bytes));
}

} // namespace kv
