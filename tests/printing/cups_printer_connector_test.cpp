// The CUPS printer connector against a spooler of the test's own whose raw queue prints to a
// printer listener.
#include "foundation/settings.h"
#include "printing/cups_printer_connector.h"
#include "support/printer_listener.h"
#include "support/private_cups.h"

#include <QTest>

#include <memory>

using kv::CupsPrinterConnector;
using kv::PrinterInput;
using kv::PrinterKind;
using kv::Settings;

// The kind travels in a data row, so it must be known to the meta-type system before the rows.
Q_DECLARE_METATYPE(PrinterKind)

namespace {

const QString queue = QStringLiteral("kv_receipt_usb");

QByteArray ticketBytes() {
    QByteArray bytes("\x1b\x40Kavrello\n", 11);
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes.append("\n\n\n\n\n\x1d\x56\x30", 8);
    return bytes;
}

} // namespace

class CupsPrinterConnectorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_listener.listen());
        QString error;
        QVERIFY2(m_cups.start(&error), qPrintable(error));
        const QString device = QStringLiteral("socket://127.0.0.1:%1").arg(m_listener.port());
        QVERIFY2(m_cups.addRawQueue(queue, device, &error), qPrintable(error));
        Settings::setOverride(QString::fromLatin1(Settings::CupsServer), m_cups.server());
    }
    void cleanupTestCase() {
        Settings::clearOverrides();
        m_cups.stop();
    }

    void queuesAreListedByName() {
        CupsPrinterConnector connector;
        auto listing = connector.usbPrinters();
        const QList<kv::SystemPrinter> printers = QCoro::waitFor(std::move(listing));
        QCOMPARE(printers.size(), 1);
        QCOMPARE(printers.first().name, queue);
        QCOMPARE(printers.first().deviceUri,
                 QStringLiteral("socket://127.0.0.1:%1").arg(m_listener.port()));
    }

    // Whether the spooler took the job, by queue and printer kind; a job taken arrives at the
    // printer byte for byte, through the raw queue's lack of filters.
    void rawJob_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PrinterKind>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the queue") << queue << PrinterKind::Usb << true;
        QTest::newRow("a queue the spooler does not have")
            << QStringLiteral("NoSuchPrinter") << PrinterKind::Usb << false;
        QTest::newRow("no printer chosen") << QStringLiteral("null") << PrinterKind::Usb << false;
        QTest::newRow("classic Bluetooth") << queue << PrinterKind::Bluetooth << false;
    }
    void rawJob() {
        QFETCH(QString, name);
        QFETCH(PrinterKind, kind);
        QFETCH(bool, taken);
        const int before = int(m_listener.connections().size());
        CupsPrinterConnector connector;
        const PrinterInput input{name, QString()};
        auto connecting = connector.connectPrinter(input, kind);
        QCOMPARE(QCoro::waitFor(std::move(connecting)), taken);
        const QByteArray bytes = ticketBytes();
        auto sending = connector.send(bytes, kind);
        QVERIFY2(QCoro::waitFor(std::move(sending)) == taken, qPrintable(connector.lastError()));
        if (!taken) {
            QVERIFY(!connector.lastError().isEmpty());
            return;
        }
        QVERIFY2(m_listener.waitForClosed(before + 1, 60000), qPrintable(m_cups.errorLog()));
        QCOMPARE(m_listener.connections().at(before).bytes, bytes);
    }

private:
    kvtest::PrinterListener m_listener;
    kvtest::PrivateCups m_cups;
};

QTEST_GUILESS_MAIN(CupsPrinterConnectorTest)
#include "cups_printer_connector_test.moc"
