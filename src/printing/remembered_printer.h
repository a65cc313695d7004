// The printer each of the USB and paired Bluetooth tabs remembers across runs beside its saved
// record, and how connecting and disconnecting there change the saved list with it.
#pragma once

#include <QString>

#include <optional>

namespace kv {

class PrinterProvider;
class PrinterRecord;

// The stored texts keep the spellings the tabs have always written: "null" for a printer never
// picked, "Disconnect" for both paired texts after a disconnect.
class RememberedPrinter {
public:
    // The USB tab's printer by name; none while unset or "null".
    static std::optional<QString> usbPrinter();
    // Saves the record (its id is the printer's name) and remembers the printer.
    static void connectUsbPrinter(PrinterProvider& printers, const PrinterRecord& record);
    // The first saved record of the name is the one the tab saved and goes; when none is left
    // (the record went another way) only the remembered name is let go.
    static void disconnectUsbPrinter(PrinterProvider& printers, const QString& name);
    // The tab remembers no printer; the saved records stay.
    static void forgetUsbPrinter();

    struct Paired {
        std::optional<QString> name; // nullopt while unset
        QString address;             // "null" while unset
    };
    static Paired pairedPrinter();
    // Whether the remembered address names a printer: neither "null" nor "Disconnect".
    static bool hasPairedPrinter();
    // Saves the record (id the device's name, port its address) and remembers the device.
    static void connectPairedPrinter(PrinterProvider& printers, const PrinterRecord& record);
    // Every saved record of the remembered name goes and both texts read "Disconnect"; gives
    // the printer that was remembered.
    static Paired disconnectPairedPrinter(PrinterProvider& printers);
};

} // namespace kv
