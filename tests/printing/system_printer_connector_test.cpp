// The application's printer connector: each call reaches the connector of its printer kind.
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "printing/system_printer_connector.h"

#include <QTest>

using kv::PrinterInput;
using kv::PrinterKind;
using kv::SystemPrinterConnector;

namespace {

// Answers as told and records every call as "<call> <name or bytes>".
class RecordingConnector : public kv::PrinterConnector {
public:
    // The answer is fixed for the object's whole life, so two recorders with opposite answers can
    // be told apart by the result of a call alone.
    explicit RecordingConnector(bool answer) : m_answer(answer) {}
    QStringList calls;

    // The one entry has no address, which is enough for a caller that checks the size of the list.
    QCoro::Task<QList<kv::SystemPrinter>> usbPrinters() override {
        calls << QStringLiteral("list");
        co_return QList<kv::SystemPrinter>{{QStringLiteral("kv_receipt_usb"), QString()}};
    }
    // The kind is left out of the record: what shows the routing is which recorder holds the
    // entry.
    QCoro::Task<bool> connectPrinter(PrinterInput input, PrinterKind kind) override {
        Q_UNUSED(kind);
        calls << QStringLiteral("connect ") + input.name;
        co_return m_answer;
    }
    QCoro::Task<bool> send(QByteArray bytes, PrinterKind kind) override {
        Q_UNUSED(kind);
        calls << QStringLiteral("send ") + QString::fromLatin1(bytes);
        co_return m_answer;
    }
    QCoro::Task<bool> print(PrinterInput input, PrinterKind kind, QByteArray bytes) override {
        Q_UNUSED(kind);
        // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
        // inside a printer name would stay as it is.
        calls << QStringLiteral("print %1 %2").arg(input.name, QString::fromLatin1(bytes));
        co_return m_answer;
    }

private:
    bool m_answer;
};

} // namespace

class SystemPrinterConnectorTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this after each test function, a failed one included, so the spooler address set
    // by one test does not reach the next.
    void cleanup() { kv::Settings::clearOverrides(); }

    void callsGoByKind() {
        // USB answers true and Bluetooth false, so a call sent to the wrong connector fails on its
        // result as well as in the records below.
        RecordingConnector usb(true);
        RecordingConnector bluetooth(false);
        SystemPrinterConnector connector(usb, bluetooth);
        // Listing takes no kind. The size of 1 is the recorder's single printer, and only the USB
        // record below contains "list".
        QCOMPARE(kvtest::waitForTask(connector.usbPrinters()).size(), 1);
        const PrinterInput cashDesk{QStringLiteral("kv_receipt_usb"), QString()};
        const PrinterInput kitchen{QStringLiteral("KV-Printer"),
                                   QStringLiteral("66:22:E3:10:04:D4")};
        QVERIFY(kvtest::waitForTask(connector.connectPrinter(cashDesk, PrinterKind::Usb)));
        QVERIFY(!kvtest::waitForTask(connector.connectPrinter(kitchen, PrinterKind::Bluetooth)));
        QVERIFY(kvtest::waitForTask(connector.send(QByteArray("bill"), PrinterKind::Usb)));
        QVERIFY(!kvtest::waitForTask(connector.send(QByteArray("kot"), PrinterKind::Bluetooth)));
        QVERIFY(kvtest::waitForTask(connector.print(cashDesk, PrinterKind::Usb, QByteArray("b2"))));
        QVERIFY(!kvtest::waitForTask(
            connector.print(kitchen, PrinterKind::Bluetooth, QByteArray("k2"))));
        // The whole list is compared, so order counts and a stray or doubled call fails too.
        QCOMPARE(usb.calls,
                 (QStringList{QStringLiteral("list"), QStringLiteral("connect kv_receipt_usb"),
                              QStringLiteral("send bill"), QStringLiteral("print kv_receipt_usb b2")}));
        QCOMPARE(bluetooth.calls,
                 (QStringList{QStringLiteral("connect KV-Printer"), QStringLiteral("send kot"),
                              QStringLiteral("print KV-Printer k2")}));
    }

    // Its own connectors: a spooler that is not there and a machine without Bluetooth both
    // answer false.
    void ownConnectorsAnswerFalseWithoutTheirSystems() {
        // Nothing listens on port 1, so the spooler's connection is refused at once.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::CupsServer),
                                  QStringLiteral("127.0.0.1:1"));
        // Made after the override is set, so its own spooler connector meets the refused address
        // whenever it reads the setting.
        SystemPrinterConnector connector;
        const PrinterInput usb{QStringLiteral("NoSuchPrinter"), QString()};
        QVERIFY(!kvtest::waitForTask(connector.connectPrinter(usb, PrinterKind::Usb)));
        const PrinterInput paired{QStringLiteral("KV-Printer"),
                                  QStringLiteral("66:22:E3:10:04:D4")};
        QVERIFY(!kvtest::waitForTask(connector.connectPrinter(paired, PrinterKind::Bluetooth)));
        // Sending follows a failed connect here, so it has no open printer to write to and must
        // answer false rather than wait.
        QVERIFY(!kvtest::waitForTask(connector.send(QByteArray("kot"), PrinterKind::Bluetooth)));
    }
};

// No window system is needed, but the tasks need the event loop of the application object this
// creates.
QTEST_GUILESS_MAIN(SystemPrinterConnectorTest)
#include "system_printer_connector_test.moc"
