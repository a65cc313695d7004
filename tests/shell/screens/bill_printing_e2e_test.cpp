// A table settled on the real window after a "Watch Demo" sign-in, with tickets printed at once
// and two network printers saved: one answers (a listener on 127.0.0.2), one does not (a closed
// port on 127.0.0.9). The first receives the table's KOT and then its bill, and the printer-error
// dialog names the second.
#include "app_machine.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/rich_paragraph.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/printer_listener.h"

using e2etest::t;

class BillPrintingE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void settledTableBillOnTheNetworkPrinters() {
        kvtest::PrinterListener printer;
        printer.setHostNumber(2);
        QVERIFY(printer.listen());
        e2etest::DemoCounter counter;
        const quint16 port = printer.port();
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [port] {
            using kv::PrinterRecord;
            kv::AppPref::setPrinterList(
                {PrinterRecord(t("127.0.0.2"), PrinterRecord::lanType(), t("9100")).toText(),
                 PrinterRecord(t("127.0.0.9"), PrinterRecord::lanType(), t("9100")).toText()});
            kv::AppPref::setPrinterIPList({t("127.0.0.2"), t("127.0.0.9")});
            kv::AppPref::setPrintingMode(2); // bills print as soon as an order is settled
            kv::AppRegistry::get<kv::PrinterProvider>().setNetworkSettings({port, 2000, 50});
            kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
        }));
        QTRY_VERIFY(counter.orderScreen());

        const QString table = kvtest::demoTables().at(0);
        counter.openTable(table);
        QCOMPARE(counter.tapItems({t("Masala Tea")}), 1);
        counter.placeOrder();
        QTRY_VERIFY(kv::AppRegistry::get<kv::MenuScreenProvider>().cartItemCount() == 0);
        // The KOT could not reach the second printer either: the cashier closes that report.
        QTRY_VERIFY_WITH_TIMEOUT(counter.shown("printerErrorAlertDialog"), 15000);
        counter.click("printerErrorClose");
        QTRY_VERIFY(!counter.shown("printerErrorAlertDialog"));
        counter.openTable(table);
        counter.click("settleOrderButton");
        counter.click("settleOrderProceed");
        counter.click("settleKeypadSettle");
        counter.click("amountToPaySettleOrder");
        if (QTest::currentTestFailed()) return;

        QTRY_VERIFY_WITH_TIMEOUT(counter.shown("printerErrorAlertDialog"), 15000);
        auto* message = counter.shown<kv::RichParagraph>("printerErrorMessage");
        QVERIFY(message);
        QCOMPARE(message->plainText(), t("Please Check 127.0.0.9 Printer!"));

        // The table's KOT went to the kitchen when it was placed; the bill follows.
        QVERIFY(printer.waitForClosed(2));
        QCOMPARE(printer.connections().size(), 2);
        const kvtest::EscPosDecoded bill = kvtest::decodeEscPos(printer.connections().at(1).bytes);
        QVERIFY2(bill.ok(), qPrintable(bill.text()));
        const QString text = bill.text();
        for (const char* expected : {"Masala Tea", "P A I D", "<cut>", "Table Number"})
            QVERIFY2(text.contains(t(expected)), expected);
        QVERIFY(kvtest::saveSnapshot(&counter.window,
                                     kvtest::snapshotName(t("bill_printer_error"),
                                                          kvtest::desktopWindow, Qt::LeftToRight))
                    .ok());
        counter.click("printerErrorClose");
        QTRY_VERIFY(!counter.shown("printerErrorAlertDialog"));
    }
};

QTEST_MAIN(BillPrintingE2eTest)
#include "bill_printing_e2e_test.moc"
