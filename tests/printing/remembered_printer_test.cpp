// The printer the USB and paired Bluetooth tabs remember, and what connecting and disconnecting
// there leave in the saved list and the preferences.
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/remembered_printer.h"
#include "support/event_turns.h"

#include <QTest>

#include <memory>
#include <optional>

using kv::AppPref;
using kv::PrinterProvider;
using kv::PrinterRecord;
using kv::RememberedPrinter;
using OptionalText = std::optional<QString>;

namespace {

using kvtest::t;

// Uses the same port text as the connect call in the USB test, so a record saved there equals this
// text exactly.
QString usbRecord(const char* name) {
    return PrinterRecord(t(name), PrinterRecord::usbType(), t("9100")).toText();
}

// For a paired printer the third constructor argument carries the address, where the USB helper
// passes a port.
QString pairedRecord(const char* name, const char* address) {
    return PrinterRecord(t(name), PrinterRecord::pairedBluetoothType(), t(address)).toText();
}

} // namespace

Q_DECLARE_METATYPE(OptionalText)

class RememberedPrinterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
    }
    void cleanup() {
        // The list writes started without waiting announce on a later turn.
        QTest::qWait(10);
        // Must come after the wait, so that the late turns run while the preferences and folders
        // still exist.
        AppPref::resetForTests();
        m_folders.reset();
    }

    // The stored texts "null" and "Disconnect" are markers for no printer, not names or addresses.
    // An unset value has to be read the same way as those markers.
    void whatIsRemembered_data() {
        QTest::addColumn<OptionalText>("usbStored");
        QTest::addColumn<OptionalText>("usbPrinter");
        QTest::addColumn<OptionalText>("addressStored");
        QTest::addColumn<bool>("hasPaired");
        const OptionalText unset;
        QTest::newRow("nothing stored") << unset << unset << unset << false;
        QTest::newRow("never picked")
            << OptionalText(t("null")) << unset << OptionalText(t("null")) << false;
        // The two tabs leave different markers: USB goes back to "null", the paired address
        // becomes "Disconnect".
        QTest::newRow("after a disconnect")
            << OptionalText(t("null")) << unset << OptionalText(t("Disconnect")) << false;
        QTest::newRow("picked") << OptionalText(t("EPSON TM")) << OptionalText(t("EPSON TM"))
                                << OptionalText(t("00:11:22:33:44:55")) << true;
    }
    void whatIsRemembered() {
        QFETCH(OptionalText, usbStored);
        QFETCH(OptionalText, usbPrinter);
        QFETCH(OptionalText, addressStored);
        QFETCH(bool, hasPaired);
        if (usbStored) AppPref::setUsbprinter(*usbStored);
        if (addressStored) AppPref::setPairedBluetoothPrinterId(*addressStored);
        QCOMPARE(RememberedPrinter::usbPrinter(), usbPrinter);
        QCOMPARE(RememberedPrinter::hasPairedPrinter(), hasPaired);
        // The address comes back as stored, markers included, with "null" standing in for an unset
        // one. A stored "Disconnect" is returned as it is, so hasPairedPrinter() is the check for
        // a real address.
        QCOMPARE(RememberedPrinter::pairedPrinter().address, addressStored.value_or(t("null")));
    }

    void usbConnectSavesAndDisconnectDropsTheFirstRecordOfTheName() {
        // The unreadable entry comes first on purpose. EPSON is at position 2 in the stored list
        // but at 1 among the readable records, so removing by the second number would delete
        // Other.
        AppPref::setPrinterList({t("not a record"), usbRecord("Other"), usbRecord("EPSON")});
        PrinterProvider printers;
        RememberedPrinter::connectUsbPrinter(
            printers, PrinterRecord(t("EPSON"), PrinterRecord::usbType(), t("9100")));
        QCOMPARE(AppPref::getUsbPrinter(), OptionalText(t("EPSON")));
        // Connecting appends a record even when an equal one is saved, so three entries become
        // four. No wait is needed, because the list change is stored before the call returns.
        QCOMPARE(AppPref::getPrinterList().size(), 4);

        // Takes away one of the two equal EPSON records and leaves the unreadable entry in place.
        RememberedPrinter::disconnectUsbPrinter(printers, t("EPSON"));
        QCOMPARE(AppPref::getPrinterList(),
                 (QStringList{t("not a record"), usbRecord("Other"), usbRecord("EPSON")}));
        QCOMPARE(AppPref::getUsbPrinter(), OptionalText(t("null")));

        // A name with no record left only lets the printer go.
        AppPref::setUsbprinter(t("Gone"));
        // The remembered name is cleared although no record matches, and the three remaining
        // entries stay.
        RememberedPrinter::disconnectUsbPrinter(printers, t("Gone"));
        QCOMPARE(AppPref::getPrinterList().size(), 3);
        QCOMPARE(RememberedPrinter::usbPrinter(), OptionalText());
    }

    void pairedDisconnectDropsEveryRecordOfTheName() {
        PrinterProvider printers;
        // Star is saved under address AA here and connected under BB next, so the disconnect has
        // to match by name and not by address.
        AppPref::setPrinterList({pairedRecord("Star", "AA"), usbRecord("EPSON")});
        RememberedPrinter::connectPairedPrinter(
            printers, PrinterRecord(t("Star"), PrinterRecord::pairedBluetoothType(), t("BB")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterName(), OptionalText(t("Star")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(t("BB")));

        // The returned pair holds the name and address from before they were overwritten, so the
        // caller can still tell which printer was let go.
        const RememberedPrinter::Paired forgotten =
            RememberedPrinter::disconnectPairedPrinter(printers);
        QCOMPARE(forgotten.name, OptionalText(t("Star")));
        QCOMPARE(forgotten.address, t("BB"));
        // Both Star records are gone. Each removal moves later entries up: once position 0 is
        // dropped, the second Star moves from 2 to 1, so positions noted earlier no longer fit.
        QCOMPARE(AppPref::getPrinterList(), QStringList{usbRecord("EPSON")});
        QCOMPARE(AppPref::getPairedBluetoothPrinterName(), OptionalText(t("Disconnect")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(t("Disconnect")));
        QVERIFY(!RememberedPrinter::hasPairedPrinter());
    }

    void pairedDisconnectWithNothingRememberedKeepsTheList() {
        AppPref::setPrinterList({pairedRecord("Star", "AA")});
        PrinterProvider printers;
        // With no remembered name the returned name is unset and the saved Star record stays, yet
        // the address marker is still written.
        QCOMPARE(RememberedPrinter::disconnectPairedPrinter(printers).name, OptionalText());
        QCOMPARE(AppPref::getPrinterList(), QStringList{pairedRecord("Star", "AA")});
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(t("Disconnect")));
    }
};

// The event loop behind this main also serves the wait in cleanup().
QTEST_GUILESS_MAIN(RememberedPrinterTest)
#include "remembered_printer_test.moc"
