// The printer the USB and paired Bluetooth tabs remember, and what connecting and disconnecting
// there leave in the saved list and the preferences.
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/remembered_printer.h"

#include <QTest>

#include <memory>
#include <optional>

using kv::AppPref;
using kv::PrinterProvider;
using kv::PrinterRecord;
using kv::RememberedPrinter;
using OptionalText = std::optional<QString>;

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

QString usbRecord(const char* name) {
    return PrinterRecord(q(name), PrinterRecord::usbType(), q("9100")).toText();
}

QString pairedRecord(const char* name, const char* address) {
    return PrinterRecord(q(name), PrinterRecord::pairedBluetoothType(), q(address)).toText();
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
        AppPref::resetForTests();
        m_folders.reset();
    }

    void whatIsRemembered_data() {
        QTest::addColumn<OptionalText>("usbStored");
        QTest::addColumn<OptionalText>("usbPrinter");
        QTest::addColumn<OptionalText>("addressStored");
        QTest::addColumn<bool>("hasPaired");
        const OptionalText unset;
        QTest::newRow("nothing stored") << unset << unset << unset << false;
        QTest::newRow("never picked")
            << OptionalText(q("null")) << unset << OptionalText(q("null")) << false;
        QTest::newRow("after a disconnect")
            << OptionalText(q("null")) << unset << OptionalText(q("Disconnect")) << false;
        QTest::newRow("picked") << OptionalText(q("EPSON TM")) << OptionalText(q("EPSON TM"))
                                << OptionalText(q("00:11:22:33:44:55")) << true;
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
        QCOMPARE(RememberedPrinter::pairedPrinter().address, addressStored.value_or(q("null")));
    }

    void usbConnectSavesAndDisconnectDropsTheFirstRecordOfTheName() {
        AppPref::setPrinterList({q("not a record"), usbRecord("Other"), usbRecord("EPSON")});
        PrinterProvider printers;
        RememberedPrinter::connectUsbPrinter(
            printers, PrinterRecord(q("EPSON"), PrinterRecord::usbType(), q("9100")));
        QCOMPARE(AppPref::getUsbPrinter(), OptionalText(q("EPSON")));
        QCOMPARE(AppPref::getPrinterList().size(), 4);

        RememberedPrinter::disconnectUsbPrinter(printers, q("EPSON"));
        QCOMPARE(AppPref::getPrinterList(),
                 (QStringList{q("not a record"), usbRecord("Other"), usbRecord("EPSON")}));
        QCOMPARE(AppPref::getUsbPrinter(), OptionalText(q("null")));

        // A name with no record left only lets the printer go.
        AppPref::setUsbprinter(q("Gone"));
        RememberedPrinter::disconnectUsbPrinter(printers, q("Gone"));
        QCOMPARE(AppPref::getPrinterList().size(), 3);
        QCOMPARE(RememberedPrinter::usbPrinter(), OptionalText());
    }

    void pairedDisconnectDropsEveryRecordOfTheName() {
        PrinterProvider printers;
        AppPref::setPrinterList({pairedRecord("Star", "AA"), usbRecord("EPSON")});
        RememberedPrinter::connectPairedPrinter(
            printers, PrinterRecord(q("Star"), PrinterRecord::pairedBluetoothType(), q("BB")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterName(), OptionalText(q("Star")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(q("BB")));

        const RememberedPrinter::Paired forgotten =
            RememberedPrinter::disconnectPairedPrinter(printers);
        QCOMPARE(forgotten.name, OptionalText(q("Star")));
        QCOMPARE(forgotten.address, q("BB"));
        QCOMPARE(AppPref::getPrinterList(), QStringList{usbRecord("EPSON")});
        QCOMPARE(AppPref::getPairedBluetoothPrinterName(), OptionalText(q("Disconnect")));
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(q("Disconnect")));
        QVERIFY(!RememberedPrinter::hasPairedPrinter());
    }

    void pairedDisconnectWithNothingRememberedKeepsTheList() {
        AppPref::setPrinterList({pairedRecord("Star", "AA")});
        PrinterProvider printers;
        QCOMPARE(RememberedPrinter::disconnectPairedPrinter(printers).name, OptionalText());
        QCOMPARE(AppPref::getPrinterList(), QStringList{pairedRecord("Star", "AA")});
        QCOMPARE(AppPref::getPairedBluetoothPrinterId(), OptionalText(q("Disconnect")));
    }
};

QTEST_GUILESS_MAIN(RememberedPrinterTest)
#include "remembered_printer_test.moc"
