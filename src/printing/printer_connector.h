// The way to printers the operating system holds: USB printers by their system name and paired
// classic Bluetooth printers by address.
#pragma once

#include "foundation/async_task.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace kv {

enum class PrinterKind { Usb, Bluetooth };

// What a connect is given: a USB printer is named, a Bluetooth printer has an address too.
struct PrinterInput {
    QString name;
    QString address;
};

// One printer the system offers for USB printing, as the USB tab lists it.
struct SystemPrinter {
    QString name;
    QString deviceUri; // where the spooler sends its jobs ("usb://...")
};

// Connect remembers the printer of its kind; send writes to the printer last connected of that
// kind. Every answer says whether the step worked; nothing is thrown.
class PrinterConnector {
public:
    virtual ~PrinterConnector() = default;

    virtual QCoro::Task<QList<SystemPrinter>> usbPrinters() = 0;
    virtual QCoro::Task<bool> connectPrinter(PrinterInput input, PrinterKind kind) = 0;
    virtual QCoro::Task<bool> send(QByteArray bytes, PrinterKind kind) = 0;
    // Connect and send as one step, so that two prints running side by side cannot send to each
    // other's printer; true only when both worked.
    virtual QCoro::Task<bool> print(PrinterInput input, PrinterKind kind, QByteArray bytes) {
        auto connecting = connectPrinter(std::move(input), kind);
        if (!co_await std::move(connecting)) co_return false;
        auto sending = send(std::move(bytes), kind);
        co_return co_await std::move(sending);
    }
};

} // namespace kv
