// Paired classic Bluetooth printers over RFCOMM: the serial port link most receipt printers offer.
#pragma once

#include "printing/printer_connector.h"

#include <QBluetoothAddress>
#include <QPointer>
#include <QString>

#include <chrono>

class QBluetoothSocket;

namespace kv {

// Connect opens the link to the printer's Serial Port Profile service and keeps it open, so the
// tickets that follow reuse it; a connect to the printer already linked answers at once, and one
// to another printer closes the old link first. Every wait is bounded: no adapter, no printer or
// no answer within the connect time-out answers false. USB printers are not reached here: their
// connect and send answer false and no USB printer is listed. The connector must outlive the
// tasks it returns.
class RfcommPrinterConnector : public PrinterConnector {
public:
    static constexpr std::chrono::milliseconds defaultConnectTimeout{10000};
    // How long a send waits for the printer to take more of the bytes before it gives up, so a
    // large ticket on a slow link is not cut off while it moves.
    static constexpr std::chrono::milliseconds defaultStallTimeout{10000};

    RfcommPrinterConnector() = default;
    ~RfcommPrinterConnector() override;
    RfcommPrinterConnector(const RfcommPrinterConnector&) = delete;
    RfcommPrinterConnector& operator=(const RfcommPrinterConnector&) = delete;

    void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }

    QCoro::Task<QList<SystemPrinter>> usbPrinters() override;
    // The input's address ("00:11:22:33:44:55") names the printer; its name is for the messages.
    QCoro::Task<bool> connectPrinter(PrinterInput input, PrinterKind kind) override;
    // Writes every byte to the linked printer and answers true once all have gone out.
    QCoro::Task<bool> send(QByteArray bytes, PrinterKind kind) override;

    bool isConnected() const;
    // Why the last connect or send answered false, for the diagnostics.
    QString lastError() const { return m_lastError; }

private:
    QCoro::Task<bool> awaitConnected(QPointer<QBluetoothSocket> socket);
    void fail(const QString& message);
    void close();

    std::chrono::milliseconds m_connectTimeout = defaultConnectTimeout;
    std::chrono::milliseconds m_stallTimeout = defaultStallTimeout;
    QPointer<QBluetoothSocket> m_socket;
    QBluetoothAddress m_address;
    QString m_lastError;
};

} // namespace kv
