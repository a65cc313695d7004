// The kitchen's side of printing on the real window after a "Watch Demo" sign-in, in automatic
// printing mode, with a network printer (a listener on 127.0.0.2) and a BLE kitchen printer (the
// fake) saved: a Dine In order placed from the order screen reaches both as its KOT (the network
// one byte for byte its golden file), then a take-away order quick-settled sends its bill and its
// KOT on one connection, in that order.
#include "app_machine.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/screens/kit_fonts.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/fake_ble.h"
#include "support/golden_case.h"
#include "support/printer_listener.h"
#include "tables/tables_provider.h"

using e2etest::t;

namespace {

// The big rows of a ticket (the KOT title and number, the bill's id), in order.
QStringList bigRows(const QByteArray& bytes) {
    QStringList rows;
    for (const kvtest::EscPosItem& line : kvtest::decodeEscPos(bytes).lines())
        for (const kvtest::EscPosSegment& segment : line.segments)
            if (segment.style.width >= 3 && !segment.text.trimmed().isEmpty())
                rows << segment.text.trimmed();
    return rows;
}

} // namespace

class KotPrintingE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void kitchenTicketsFromTheOrderScreen() {
        kvtest::PrinterListener printer;
        printer.setHostNumber(2);
        QVERIFY(printer.listen());
        kvtest::FakeBleClient ble;
        auto device = std::make_shared<kvtest::FakeBleDevice>(t("KV-Kitchen"), t("KV-Kitchen-id"));
        auto kitchen = std::make_shared<kvtest::FakeBleCharacteristic>(
            kvtest::FakeBleCharacteristic::Answer::Accept,
            kv::BleCharacteristicProperties{true, false});
        device->addService({kitchen});
        ble.devices.append(device);

        e2etest::DemoCounter counter;
        const quint16 port = printer.port();
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [port, &ble] {
            using kv::PrinterRecord;
            PrinterRecord kitchenPrinter(t("KV-Kitchen"), PrinterRecord::bluetoothType(), t("AA:01"));
            kitchenPrinter.bill = false;
            kv::AppPref::setPrinterList(
                {PrinterRecord(t("127.0.0.2"), PrinterRecord::lanType(), t("9100")).toText(),
                 kitchenPrinter.toText()});
            kv::AppPref::setPrinterIPList({t("127.0.0.2")});
            kv::AppPref::setBluetoothPrinterList({t("KV-Kitchen")});
            kv::AppPref::setPrintingMode(2);
            auto& printing = kv::AppRegistry::get<kv::PrinterProvider>();
            printing.setNetworkSettings({port, 2000, 20});
            printing.setBleClient(&ble);
            const QDateTime noon(QDate(2026, 12, 16), QTime(12, 30));
            kv::AppRegistry::get<kv::TablesProvider>().setClock([noon] { return noon; });
            kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
        }));
        QTRY_VERIFY(counter.orderScreen());

        // A Dine In KOT: the network printer and the BLE kitchen printer both get it.
        const QString table = kvtest::demoTables().at(0);
        counter.openTable(table);
        QCOMPARE(counter.tapItems({t("Masala Tea")}), 1);
        counter.placeOrder();
        if (QTest::currentTestFailed()) return;
        QVERIFY(printer.waitForClosed(1, 15000));
        const QByteArray networkKot = printer.connections().at(0).bytes;
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(networkKot);
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        QCOMPARE(bigRows(networkKot).value(0), t("KOT"));
        QVERIFY(decoded.text().contains(t("Table Number: ") + table));
        QVERIFY(decoded.text().contains(t("Masala Tea")));
        const QString mismatch = kvtest::goldenCaseMismatch(t("kot_e2e_dine_in"), networkKot);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QTRY_VERIFY(!kitchen->accepted().isEmpty());
        const QString bleText = kvtest::decodeEscPos(kitchen->accepted()).text();
        QVERIFY(bleText.contains(t("Table Number: ") + table));
        QVERIFY(bleText.contains(t("Masala Tea")));

        // A take-away order quick-settled: its bill, then its KOT, on one connection.
        QTRY_VERIFY(counter.orderScreen());
        QCOMPARE(counter.tapItems({t("Filter Coffee")}), 1);
        counter.click("quickSettleButton");
        counter.click("customerDetailsProceed");
        counter.click("settleKeypadKey5"); // 50 paid for 30.50: the change is shown first
        counter.click("settleKeypadKey0");
        counter.click("settleKeypadSettle");
        counter.click("quickSettleSettleOrder");
        if (QTest::currentTestFailed()) return;
        QVERIFY(printer.waitForClosed(2, 15000));
        QCOMPARE(printer.connections().size(), 2);
        const QByteArray settled = printer.connections().at(1).bytes;
        const kvtest::EscPosDecoded both = kvtest::decodeEscPos(settled);
        QVERIFY2(both.ok(), qPrintable(both.text()));
        const QStringList big = bigRows(settled);
        QCOMPARE(big.size(), 3); // the bill's id, then the KOT's title and number
        QCOMPARE(big.at(1), t("KOT"));
        const QString text = both.text();
        QVERIFY(text.indexOf(t("P A I D")) >= 0);
        QVERIFY(text.indexOf(t("P A I D")) < text.indexOf(t("Powered by Kavrello")));
        QVERIFY(text.lastIndexOf(t("Filter Coffee")) > text.indexOf(t("P A I D")));
    }
};

QTEST_MAIN(KotPrintingE2eTest)
#include "kot_printing_e2e_test.moc"
