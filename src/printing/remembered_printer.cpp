/*
 * Keeps the remembered printer texts in AppPref in step with the saved printer list. Connecting
 * adds a record through PrinterProvider and then stores the texts; disconnecting removes matching
 * records and then overwrites them. The results of adding and removing are not looked at, so the
 * texts are written whatever those calls report. A USB disconnect goes back to "null" while a
 * paired one stores "Disconnect", which is why hasPairedPrinter tests for both.
 */
#include "printing/remembered_printer.h"

#include "foundation/app_pref.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"

namespace kv {

namespace {

QString rememberedNone() {
    return QStringLiteral("null");
}

QString rememberedDisconnected() {
    return QStringLiteral("Disconnect");
}

} // namespace

std::optional<QString> RememberedPrinter::usbPrinter() {
    const QString stored = AppPref::getUsbPrinter().value_or(rememberedNone());
    // An unset preference has already become "null" above, so this one test covers both cases.
    if (stored == rememberedNone()) return std::nullopt;
    return stored;
}

void RememberedPrinter::connectUsbPrinter(PrinterProvider& printers, const PrinterRecord& record) {
    [[maybe_unused]] auto added = printers.addNewPrinter(record.toText());
    AppPref::setUsbprinter(record.id);
}

void RememberedPrinter::disconnectUsbPrinter(PrinterProvider& printers, const QString& name) {
    const QStringList saved = AppPref::getPrinterList();
    // The raw list is walked, not the result of readAll, because removePrinter takes a position.
    // With an unreadable entry at 0 and the printer at 1, readAll would put the printer at 0.
    for (int position = 0; position < saved.size(); ++position) {
        const Result<PrinterRecord> record = PrinterRecord::fromText(saved[position]);
        if (record && record.value().id == name) {
            [[maybe_unused]] auto removed = printers.removePrinter(position);
            // saved is a copy taken before the removal, so its later positions may no longer fit
            // the list.
            break;
        }
    }
    forgetUsbPrinter();
}

void RememberedPrinter::forgetUsbPrinter() {
    AppPref::setUsbprinter(rememberedNone());
}

RememberedPrinter::Paired RememberedPrinter::pairedPrinter() {
    return {AppPref::getPairedBluetoothPrinterName(),
            AppPref::getPairedBluetoothPrinterId().value_or(rememberedNone())};
}

bool RememberedPrinter::hasPairedPrinter() {
    const QString address = pairedPrinter().address;
    return address != rememberedNone() && address != rememberedDisconnected();
}

void RememberedPrinter::connectPairedPrinter(PrinterProvider& printers,
                                             const PrinterRecord& record) {
    [[maybe_unused]] auto added = printers.addNewPrinter(record.toText());
    AppPref::setPairedBluetoothPrinterName(record.id);
    AppPref::setPairedBluetoothPrinterId(record.port);
}

RememberedPrinter::Paired RememberedPrinter::disconnectPairedPrinter(PrinterProvider& printers) {
    // Read before the texts are overwritten below, so the caller gets the printer being let go.
    const Paired remembered = pairedPrinter();
    if (remembered.name) {
        printers.fetchPrinterList();
        // Every record of the name goes; the one that moves into a removed one's place is looked
        // at as well.
        int index = 0;
        while (index < printers.savedPrinterList().size()) {
            const auto record = PrinterRecord::fromText(printers.savedPrinterList()[index]);
            if (record && record.value().id == *remembered.name) {
                [[maybe_unused]] auto removed = printers.removePrinter(index);
                continue;
            }
            ++index;
        }
    }
    AppPref::setPairedBluetoothPrinterId(rememberedDisconnected());
    AppPref::setPairedBluetoothPrinterName(rememberedDisconnected());
    return remembered;
}

} // namespace kv
