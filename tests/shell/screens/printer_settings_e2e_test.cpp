// A new user sets up a network printer on the real window after a "Watch Demo" sign-in: the
// drawer's "Printer Setting", the network tab's "Add" with the printer's address, the printer
// found by the scan of its subnet (a listener on 127.0.0.5), Connect and Done; its card appears
// among the saved printers, and its Test Print brings the sample bill and the sample KOT to the
// printer on two connections that never overlap. Then a USB printer, a queue of a print spooler of
// the test's own, is picked on the USB tab and test-printed through the spooler.
#include "app_machine.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/settings.h"
#include "printing/lan_discovery.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/available_lan_devices.h"
#include "printing/screens/printer_card.h"
#include "support/printer_listener.h"
#include "support/private_cups.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

using e2etest::t;

class PrinterSettingsE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    void cleanup() {
        kv::AvailableLanDevices::setDiscoveryFactory({});
        kv::Settings::clearOverrides();
    }

    void networkPrinterFoundSavedAndTestPrinted() {
        kvtest::PrinterListener printer;
        printer.setHostNumber(5);
        QVERIFY(printer.listen());
        const quint16 port = printer.port();
        // The scan probes 127.0.0.1 to 255 on the listener's port; only the listener answers.
        kv::AvailableLanDevices::setDiscoveryFactory([port] {
            auto discovery = std::make_unique<kv::TcpLanDiscovery>();
            discovery->setPort(port);
            discovery->setTimeoutMs(1500);
            return std::unique_ptr<kv::LanDiscovery>(std::move(discovery));
        });

        e2etest::DemoCounter counter;
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [port] {
            kv::AppRegistry::get<kv::PrinterProvider>().setNetworkSettings({port, 2000, 20});
        }));
        QTRY_VERIFY(counter.orderScreen());
        QVERIFY(kv::AppPref::getPrinterList().isEmpty());

        counter.click("drawerButton");
        counter.click("drawerPrinterSetting");
        QTRY_VERIFY(counter.shown("availableLanDevices"));
        QVERIFY(counter.shown("noPrinterFound"));

        counter.click("lanAdd");
        QTRY_VERIFY(counter.shown("addLanPrinterDialog"));
        auto* field = counter.shown<QLineEdit>("lanAddressField");
        QVERIFY(field);
        QTest::keyClicks(field, t("127.0.0.5"));
        counter.click("lanAddPrinter");
        QTRY_VERIFY(!counter.shown("addLanPrinterDialog"));
        QCOMPARE(kv::AppPref::getPrinterIP().value_or(QString()), t("127.0.0.5"));

        // The scan's answer: one found row, the listener.
        QTRY_VERIFY_WITH_TIMEOUT(counter.shown("lanFoundRow"), 10000);
        QCOMPARE(counter.shown("lanFoundRow")->property("address").toString(), t("127.0.0.5"));
        const int probes = int(printer.connections().size());
        QTest::mouseClick(counter.shown("lanFoundRow"), Qt::LeftButton, {}, QPoint(8, 8));
        counter.click("lanConnect");
        QTRY_VERIFY(counter.shown("selectPrintingTypeDialog"));
        counter.click("printingTypeDone");
        QTRY_VERIFY(!counter.shown("selectPrintingTypeDialog"));

        const kv::PrinterRecord saved(t("127.0.0.5"), kv::PrinterRecord::lanType(), t("9100"));
        QTRY_COMPARE(kv::AppPref::getPrinterList(), QStringList{saved.toText()});
        QCOMPARE(kv::AppPref::getPrinterIPList().value_or(QStringList()),
                 QStringList{t("127.0.0.5")});
        QTRY_VERIFY(counter.shown("printerCardId"));
        QTRY_COMPARE(counter.shown<QLabel>("printerCardId")->text().contains(t("127.0.0.5")), true);
        QTRY_VERIFY(counter.shown("lanSavedRow"));

        counter.click("lanTestPrint");
        QVERIFY(printer.waitForClosed(probes + 2, 15000));
        const auto& connections = printer.connections();
        QCOMPARE(int(connections.size()), probes + 2);
        const auto& first = connections[probes];
        const auto& second = connections[probes + 1];
        QVERIFY(first.closedNs >= 0 && first.closedNs <= second.connectedNs);
        QStringList texts;
        for (const auto* connection : {&first, &second}) {
            const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(connection->bytes);
            QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
            texts << decoded.text();
        }
        const int billAt = texts[0].contains(t("P A I D")) ? 0 : 1;
        QVERIFY(texts[billAt].contains(t("Test Order")));
        QVERIFY(texts[billAt].contains(t("P A I D")));
        QVERIFY(texts[billAt].contains(t("Margherita Pizza")));
        QVERIFY(texts[1 - billAt].contains(t("KOT")));
        QVERIFY(texts[1 - billAt].contains(t("Test Order")));
        QVERIFY(!texts[1 - billAt].contains(t("P A I D")));
    }

    // The USB tab over the application's own printer connector and a print spooler of the
    // test's (its raw queue sends to a listener): the queue is listed, picked, saved, and its
    // Test Print brings the sample bill and KOT through the spooler.
    void usbPrinterThroughTheSpooler() {
        kvtest::PrinterListener printer;
        QVERIFY(printer.listen());
        kvtest::PrivateCups cups;
        QString error;
        QVERIFY2(cups.start(&error), qPrintable(error));
        const QString queue = t("kv_counter_usb");
        QVERIFY2(cups.addRawQueue(queue, t("socket://127.0.0.1:%1").arg(printer.port()), &error),
                 qPrintable(error));
        const QString server = cups.server();

        e2etest::DemoCounter counter;
        // Set once the machine has its own settings.
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [server] {
            kv::Settings::setOverride(QString::fromLatin1(kv::Settings::CupsServer), server);
        }));
        QTRY_VERIFY(counter.orderScreen());
        counter.click("drawerButton");
        counter.click("drawerPrinterSetting");
        QTRY_VERIFY(counter.shown<QTabBar>("deviceTabBar"));
        auto* tabs = counter.shown<QTabBar>("deviceTabBar");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QTRY_VERIFY_WITH_TIMEOUT(counter.shown("usbDeviceCard"), 15000);
        QCOMPARE(counter.shown("usbDeviceCard")->property("printerName").toString(), queue);
        QTest::mouseClick(counter.shown("usbDeviceCard"), Qt::LeftButton, {}, QPoint(8, 8));
        counter.click("usbConnect");
        counter.click("printingTypeDone");
        const kv::PrinterRecord saved(queue, kv::PrinterRecord::usbType(), t("9100"));
        QTRY_COMPARE(kv::AppPref::getPrinterList(), QStringList{saved.toText()});
        QTRY_VERIFY(counter.shown("usbConnectedCard"));

        counter.click("usbTestPrint");
        QVERIFY2(printer.waitForClosed(2, 60000), qPrintable(cups.errorLog()));
        QCOMPARE(printer.connections().size(), 2);
        const QString bill = kvtest::decodeEscPos(printer.connections().at(0).bytes).text();
        const QString kot = kvtest::decodeEscPos(printer.connections().at(1).bytes).text();
        QVERIFY(bill.contains(t("P A I D")));
        QVERIFY(bill.contains(t("Margherita Pizza")));
        QVERIFY(kot.contains(t("KOT")));
        QVERIFY(kot.contains(t("KP-01")));
        cups.stop();
    }
};

QTEST_MAIN(PrinterSettingsE2eTest)
#include "printer_settings_e2e_test.moc"
