// The network printer client against a printer listener: what arrives, what fails, and the order
// of jobs to one printer.
#include "printing/network_printer_client.h"
#include "support/printer_listener.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <optional>

using kv::NetworkPrinterClient;
using kvtest::PrinterListener;

Q_DECLARE_METATYPE(PrinterListener::Mode)

namespace {

const QByteArray reset("\x1b\x40", 2);

QByteArray everyByte() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

std::unique_ptr<NetworkPrinterClient> clientFor(const PrinterListener& listener,
                                                int connectTimeoutMs, int disconnectDelayMs) {
    auto client = std::make_unique<NetworkPrinterClient>();
    client->setPort(listener.port());
    client->setConnectTimeoutMs(connectTimeoutMs);
    client->setDisconnectDelayMs(disconnectDelayMs);
    return client;
}

qint64 ms(qint64 ns) {
    return ns / 1000000;
}

} // namespace

class NetworkPrinterClientTest : public QObject {
    Q_OBJECT

private slots:
    void jobArrivesExactly_data() {
        QTest::addColumn<int>("hostNumber");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty job: the reset alone") << 1 << QByteArray();
        QTest::newRow("every byte value, NUL and ESC included") << 1 << everyByte();
        QTest::newRow("a large raster in many chunks") << 1 << everyByte().repeated(4096);
        QTest::newRow("printer on 127.0.0.7") << 7 << QByteArray("Thank You\n\x1dV0", 13);
    }
    void jobArrivesExactly() {
        QFETCH(int, hostNumber);
        QFETCH(QByteArray, bytes);
        PrinterListener listener;
        listener.setHostNumber(hostNumber);
        QVERIFY(listener.listen());
        auto client = clientFor(listener, 5000, 0);

        auto job = client->printJob(listener.host(), bytes);
        const kv::Status status = QCoro::waitFor(std::move(job));
        QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
        QVERIFY(!client->isConnected());
        QVERIFY(listener.waitForClosed(1));
        QCOMPARE(listener.connections().size(), 1);
        QCOMPARE(listener.connections().first().bytes, reset + bytes);
    }

    // Each fault of a printer ends the job with an error and leaves no connection open.
    void faultyPrinterFailsTheJob_data() {
        QTest::addColumn<PrinterListener::Mode>("mode");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<qint64>("dropAfter");
        QTest::addColumn<int>("jobSize");
        QTest::addColumn<int>("connectTimeoutMs");
        QTest::addColumn<QString>("answer");
        using M = PrinterListener::Mode;
        const QString success = NetworkPrinterClient::successMessage();
        const QString timeout = NetworkPrinterClient::timeoutMessage();
        // A refused connect answers at once: a time-out far above the test's run shows no wait.
        QTest::newRow("nobody listens") << M::Print << false << qint64(0) << 10 << 60000 << timeout;
        QTest::newRow("connect never completes")
            << M::StallConnect << true << qint64(0) << 10 << 150 << timeout;
        QTest::newRow("closed right after accepting")
            << M::DropOnAccept << true << qint64(0) << 10 << 5000 << success;
        QTest::newRow("closed after 100 bytes")
            << M::DropAfterBytes << true << qint64(100) << (1 << 20) << 5000 << success;
        // More than the kernel buffers hold, so bytes are still queued when the close is due.
        QTest::newRow("accepts, never reads")
            << M::StallRead << true << qint64(0) << (64 << 20) << 300 << success;
    }
    void faultyPrinterFailsTheJob() {
        QFETCH(PrinterListener::Mode, mode);
        QFETCH(bool, listening);
        QFETCH(qint64, dropAfter);
        QFETCH(int, jobSize);
        QFETCH(int, connectTimeoutMs);
        QFETCH(QString, answer);
        PrinterListener listener;
        listener.setMode(mode, dropAfter);
        QVERIFY(listener.listen());
        if (!listening) listener.close();
        auto client = clientFor(listener, connectTimeoutMs, 100);

        QElapsedTimer clock;
        clock.start();
        auto connecting = client->connectToPrinter(listener.host());
        QCOMPARE(QCoro::waitFor(std::move(connecting)), answer);
        if (answer != NetworkPrinterClient::successMessage()) {
            QVERIFY(!client->isConnected());
            QVERIFY(clock.elapsed() < 10000);
            if (mode == PrinterListener::Mode::StallConnect)
                QVERIFY2(clock.elapsed() >= connectTimeoutMs * 9 / 10,
                         qPrintable(QString::number(clock.elapsed())));
            // Nothing to close: the caller's disconnect is harmless.
            auto closing = client->disconnectFromPrinter();
            QVERIFY(QCoro::waitFor(std::move(closing)).ok());
            return;
        }
        kv::Status status = client->write(QByteArray(jobSize, 'x'));
        if (status.ok()) {
            auto finishing = client->disconnectAfterDelay();
            status = QCoro::waitFor(std::move(finishing));
        }
        QVERIFY2(!status.ok(), "a job the printer did not take whole reported success");
        QVERIFY(!status.errorMessage().isEmpty());
        QVERIFY(!client->isConnected());
    }

    // A second job to one printer connects only after the first has disconnected, and its own
    // connect time-out (shorter than the first job's wait here) starts only then; jobs to
    // another printer do not wait.
    void jobsToOnePrinterTakeTurns_data() {
        QTest::addColumn<bool>("samePrinter");
        QTest::newRow("one printer") << true;
        QTest::newRow("two printers") << false;
    }
    void jobsToOnePrinterTakeTurns() {
        QFETCH(bool, samePrinter);
        const int delayMs = 300;
        PrinterListener first;
        PrinterListener other;
        other.setHostNumber(2);
        QVERIFY(first.listen());
        QVERIFY(other.listen(first.port()));
        PrinterListener& second = samePrinter ? first : other;
        auto a = clientFor(first, 100, delayMs);
        auto b = clientFor(second, 100, delayMs);

        auto jobA = a->printJob(first.host(), QByteArray("first"));
        auto jobB = b->printJob(second.host(), QByteArray("second"));
        const kv::Status statusA = QCoro::waitFor(std::move(jobA));
        const kv::Status statusB = QCoro::waitFor(std::move(jobB));
        QVERIFY2(statusA.ok(), qPrintable(statusA.errorMessage()));
        QVERIFY2(statusB.ok(), qPrintable(statusB.errorMessage()));

        QVERIFY(first.waitForClosed(1));
        QVERIFY(second.waitForClosed(samePrinter ? 2 : 1));
        const auto& one = first.connections().at(0);
        const auto& two = samePrinter ? first.connections().at(1) : second.connections().at(0);
        QCOMPARE(one.bytes, reset + "first");
        QCOMPARE(two.bytes, reset + "second");
        const qint64 gapMs = ms(two.connectedNs - one.connectedNs);
        if (samePrinter) {
            QVERIFY2(two.connectedNs > one.chunks.last().atNs, "the jobs overlapped");
            // The timers of the wait may fire a little early.
            QVERIFY2(gapMs >= delayMs * 9 / 10,
                     qPrintable(QStringLiteral("second job after %1 ms").arg(gapMs)));
        } else {
            QVERIFY2(gapMs < delayMs,
                     qPrintable(QStringLiteral("second job after %1 ms").arg(gapMs)));
        }
    }

    // A job waiting for its turn is woken when the job before it ends, even when the deferred
    // deletes run before anything else that was queued (as a nested wait of a dialog or a test
    // does); the earlier turn going must not take the wake-up with it.
    void waitingJobWakesWhenTheTurnBeforeGoesAtOnce() {
        PrinterListener printer;
        QVERIFY(printer.listen());
        auto a = clientFor(printer, 1000, 0);
        auto b = clientFor(printer, 1000, 0);
        auto connectingA = a->connectToPrinter(printer.host());
        QCOMPARE(QCoro::waitFor(std::move(connectingA)), NetworkPrinterClient::successMessage());

        std::optional<QString> answerB;
        auto connectingB = b->connectToPrinter(printer.host());
        auto noted = connectingB.then([&answerB](QString answer) { answerB = answer; });
        QCoreApplication::processEvents();
        QVERIFY(!answerB);
        // The first job's client goes: its turn ends, and the deferred deletes run at once.
        a.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(answerB.has_value(), 3000);
        QCOMPARE(*answerB, NetworkPrinterClient::successMessage());
        auto closing = b->disconnectFromPrinter();
        QVERIFY(QCoro::waitFor(std::move(closing)).ok());
    }
};

QTEST_GUILESS_MAIN(NetworkPrinterClientTest)
#include "network_printer_client_test.moc"
