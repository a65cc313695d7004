// The printer connector over CUPS: raw jobs to a spooler queue named like the printer.
#pragma once

#include "printing/printer_connector.h"

namespace kv {

// Reaches the spooler named by the setting "cups_server" (the system's own when empty), read at
// each call. The bytes go to the queue unchanged (the raw format), so the spooler applies no
// filter to the ESC/POS stream. Classic Bluetooth is not offered here: its connect and send
// answer false. The calls to the spooler block while it answers; it is a local service.
class CupsPrinterConnector : public PrinterConnector {
public:
    QCoro::Task<QList<SystemPrinter>> usbPrinters() override;
    // True when the spooler knows a queue of that name.
    QCoro::Task<bool> connectPrinter(PrinterInput input, PrinterKind kind) override;
    // A raw job to the queue last connected.
    QCoro::Task<bool> send(QByteArray bytes, PrinterKind kind) override;

    // A raw job to the queue the input names, without changing the queue last connected.
    QCoro::Task<bool> print(PrinterInput input, PrinterKind kind, QByteArray bytes) override;
    // A raw job to the named queue; true once the spooler has taken the whole job.
    QCoro::Task<bool> printRaw(QString destination, QByteArray bytes);

    // The spooler's last error text, for the diagnostics.
    QString lastError() const { return m_lastError; }

private:
    bool printRawNow(const QString& destination, const QByteArray& bytes);

    QString m_usbPrinter;
    QString m_lastError;
};

} // namespace kv
