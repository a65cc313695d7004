// The RFCOMM connector on a machine without a Bluetooth adapter: every connect and send answers
// false within its time-out, and USB printers are not its business.
#include "harness/task_wait.h"
#include "printing/rfcomm_printer_connector.h"

#include <QElapsedTimer>
#include <QTest>

using kv::PrinterInput;
using kv::PrinterKind;
using kv::RfcommPrinterConnector;
using namespace std::chrono_literals;

class RfcommPrinterConnectorTest : public QObject {
    Q_OBJECT

private slots:
    void noLinkWithoutAnAdapter_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("a printer's address") << QStringLiteral("66:22:E3:10:04:D4");
        QTest::newRow("a name where the address belongs") << QStringLiteral("KV-Printer");
        QTest::newRow("no address") << QString();
    }
    void noLinkWithoutAnAdapter() {
        QFETCH(QString, address);
        RfcommPrinterConnector connector;
        // Kept short so that the three rows finish quickly. The elapsed check below repeats this
        // 300 and allows 2000 ms on top, 2300 ms in all, so change both together.
        connector.setConnectTimeout(300ms);
        QElapsedTimer clock;
        clock.start();
        // The name comes first and the address second. The name is the same in each row, so only
        // the address differs between attempts; the second row puts the name in both fields.
        const PrinterInput input{QStringLiteral("KV-Printer"), address};
        QVERIFY(!kvtest::waitForTask(connector.connectPrinter(input, PrinterKind::Bluetooth)));
        // The time-out bounds the attempt; a hang would end only at the test's own limit.
        QVERIFY2(clock.elapsed() < 300 + 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!connector.isConnected());
        QVERIFY(!connector.lastError().isEmpty());
        // The explicit length must match the bytes: 2 command bytes, 8 letters and a newline make
        // 11. The escape \x40 ends before K because K is not a hex digit.
        const QByteArray ticket("\x1b\x40Kavrello\n", 11);
        // Uses the connector whose connect has just failed, so a failed attempt must not leave it
        // able to send.
        QVERIFY(!kvtest::waitForTask(connector.send(ticket, PrinterKind::Bluetooth)));
    }

    void sendWithoutAConnectFails() {
        RfcommPrinterConnector connector;
        const QByteArray ticket("\x1b\x40Kavrello\n", 11);
        QVERIFY(!kvtest::waitForTask(connector.send(ticket, PrinterKind::Bluetooth)));
        // The wording is compared exactly here, while the address rows only need some error text,
        // so rewording the message breaks this test alone.
        QCOMPARE(connector.lastError(), QStringLiteral("No Bluetooth printer is connected"));
    }

    void usbIsNotServed() {
        RfcommPrinterConnector connector;
        QVERIFY(kvtest::waitForTask(connector.usbPrinters()).isEmpty());
        const PrinterInput input{QStringLiteral("kv_receipt_usb"), QString()};
        QVERIFY(!kvtest::waitForTask(connector.connectPrinter(input, PrinterKind::Usb)));
        QVERIFY(!kvtest::waitForTask(connector.send(QByteArray("x"), PrinterKind::Usb)));
    }
};

// The guiless main runs a core application with an event loop but no display.
QTEST_GUILESS_MAIN(RfcommPrinterConnectorTest)
#include "rfcomm_printer_connector_test.moc"
