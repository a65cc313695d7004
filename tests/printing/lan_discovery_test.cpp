// The subnet scan against printer listeners on the loopback network: who answers, who does not,
// and a newer scan ending the older one.
#include "printing/lan_discovery.h"
#include "support/printer_listener.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using kv::TcpLanDiscovery;
using kvtest::PrinterListener;

namespace {

// Filled by lanRecord as results arrive. order keeps every arrival, repeats included, so the
// counts are taken from it; the two hashes keep only the latest value for an address.
struct LanScanLog {
    QStringList order;
    QHash<QString, bool> accepted;
    QHash<QString, qint64> atMs;
    int finished = 0;
};

// To be called before discover(), so that no result is missed. The log and the clock are captured
// by reference and must stay in place while a scan runs.
void lanRecord(TcpLanDiscovery& discovery, LanScanLog& log, const QElapsedTimer& clock) {
    QObject::connect(&discovery, &kv::LanDiscovery::result, &discovery,
                     [&log, &clock](const QString& address, bool accepted) {
                         log.order.append(address);
                         log.accepted.insert(address, accepted);
                         log.atMs.insert(address, clock.elapsed());
                     });
    QObject::connect(&discovery, &kv::LanDiscovery::finished, &discovery,
                     [&log] { ++log.finished; });
}

// Host and mode are set before listen(). Port 0 lets the system choose a free port; a test then
// reads it with port() and gives it to the next listener, because a scan tries one port on all
// hosts. A failed listen returns null, which the tests check first.
std::unique_ptr<PrinterListener>
lanListener(int host, quint16 port, PrinterListener::Mode mode = PrinterListener::Mode::Print) {
    auto listener = std::make_unique<PrinterListener>();
    listener->setHostNumber(host);
    listener->setMode(mode);
    if (!listener->listen(port)) return nullptr;
    return listener;
}

} // namespace

class LanDiscoveryTest : public QObject {
    Q_OBJECT
private slots:
    // Only the first three numbers make the subnet, each from 0 to 255 in plain digits. What
    // follows the third point may be empty, as in "10.0.0.", but a further point is refused.
    void subnetOf_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subnet"); // empty: nothing to scan
        QTest::newRow("printer address") << "192.168.1.50"
                                         << "192.168.1";
        QTest::newRow("loopback") << "127.0.0.7"
                                  << "127.0.0";
        QTest::newRow("no host part") << "10.0.0."
                                      << "10.0.0";
        QTest::newRow("bounds") << "0.255.255.1"
                                << "0.255.255";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no point") << "printer"
                                  << "";
        QTest::newRow("host name") << "printer.local"
                                   << "";
        QTest::newRow("dotted host name") << "kitchen.shop.example.com"
                                          << "";
        QTest::newRow("256") << "192.168.256.5"
                             << "";
        QTest::newRow("1.2") << "1.2"
                             << "";
        QTest::newRow("a.b.c.d") << "a.b.c.d"
                                 << "";
        QTest::newRow("four numbers before") << "10.1.2.3.4"
                                             << "";
        // QString::toInt would read both "+168" and, in the next row, " 1" as numbers, so
        // converting alone is not enough to refuse them.
        QTest::newRow("sign") << "192.+168.1.5"
                              << "";
        QTest::newRow("space") << "192.168. 1.5"
                               << "";
        // Unicode counts these as decimal digits, so QChar::isDigit accepts them; the rule is
        // ASCII digits only.
        QTest::newRow("arabic digits") << QString::fromUtf8("١٩٢.١٦٨.١.٥") << "";
        // The value 192 is in range, but a number may not have more than three digits.
        QTest::newRow("four digits") << "0192.168.1.5"
                                     << "";
    }
    void subnetOf() {
        QFETCH(QString, address);
        QFETCH(QString, subnet);
        const auto found = kv::lanSubnetOf(address);
        QCOMPARE(found.value_or(QString()), subnet);
        // Tells an absent result from one that holds an empty string, which value_or alone would
        // let pass.
        QCOMPARE(found.has_value(), !subnet.isEmpty());
    }

    // Every host 1 to 255 once; only the listeners accept; their connections are closed at once.
    void findsTheListeningHosts() {
        auto first = lanListener(7, 0);
        QVERIFY(first);
        auto second = lanListener(200, first->port());
        QVERIFY(second);
        TcpLanDiscovery discovery;
        discovery.setPort(first->port());
        discovery.setTimeoutMs(2000);
        LanScanLog log;
        QElapsedTimer clock;
        clock.start();
        lanRecord(discovery, log, clock);
        discovery.discover(QStringLiteral("127.0.0"));
        // Runs the event loop until the scan has finished, for at most five seconds; the sockets
        // need it to make progress.
        QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 5000);

        QCOMPARE(log.order.size(), 255);
        // Results come in no fixed order, so both lists are sorted before they are compared. Equal
        // lists of 255 also show that no address is repeated or left out.
        QStringList sorted = log.order;
        sorted.sort();
        QStringList expected = kv::lanHostAddresses(QStringLiteral("127.0.0"));
        expected.sort();
        QCOMPARE(sorted, expected);
        QStringList accepted;
        for (const QString& address : std::as_const(log.order))
            if (log.accepted.value(address)) accepted.append(address);
        accepted.sort();
        // The order is that of text, not of numbers: 200 comes before 7 because the character 2
        // sorts before 7.
        QCOMPARE(accepted,
                 (QStringList{QStringLiteral("127.0.0.200"), QStringLiteral("127.0.0.7")}));
        QVERIFY(first->waitForClosed(1));
        QVERIFY(second->waitForClosed(1));
        QCOMPARE(first->connections().size(), 1);
        // The scan only connects and sends nothing, so a real printer would not print during it.
        QVERIFY(first->connections().first().bytes.isEmpty());
        // Leaves time for a second finished signal to arrive, which the count after it would show.
        QTest::qWait(50);
        QCOMPARE(log.finished, 1);
    }

    // A host that never completes the connection is given up at the time-out; the others are
    // reported as they end, before it.
    void aSilentHostEndsAtTheTimeout() {
        auto printer = lanListener(7, 0);
        QVERIFY(printer);
        auto silent = lanListener(9, printer->port(), PrinterListener::Mode::StallConnect);
        QVERIFY(silent);
        TcpLanDiscovery discovery;
        discovery.setPort(printer->port());
        discovery.setTimeoutMs(400);
        LanScanLog log;
        QElapsedTimer clock;
        clock.start();
        lanRecord(discovery, log, clock);
        discovery.discover(QStringLiteral("127.0.0"));
        QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 5000);
        QCOMPARE(log.order.size(), 255);
        QCOMPARE(log.accepted.value(QStringLiteral("127.0.0.7")), true);
        QCOMPARE(log.accepted.value(QStringLiteral("127.0.0.9")), false);
        // The silent host has to wait out its time while the others are accepted or refused
        // sooner, so it comes last.
        QCOMPARE(log.order.last(), QStringLiteral("127.0.0.9"));
        QVERIFY(log.atMs.value(QStringLiteral("127.0.0.7")) < 400);
        // The clock was started before the scan, so a host given up after 400 ms cannot show a
        // smaller time.
        QVERIFY(log.atMs.value(QStringLiteral("127.0.0.9")) >= 400);
    }

    // A newer scan ends the older: only the newer one's results come, once each, whether it is
    // started from outside or from inside one of the older scan's results.
    void aNewerScanEndsTheOlder_data() {
        QTest::addColumn<bool>("fromAResult");
        QTest::newRow("back to back") << false;
        QTest::newRow("from a result") << true;
    }
    void aNewerScanEndsTheOlder() {
        QFETCH(bool, fromAResult);
        auto printer = lanListener(7, 0);
        QVERIFY(printer);
        auto silent = lanListener(9, printer->port(), PrinterListener::Mode::StallConnect);
        QVERIFY(silent);
        TcpLanDiscovery discovery;
        discovery.setPort(printer->port());
        discovery.setTimeoutMs(300);
        LanScanLog log;
        QElapsedTimer clock;
        clock.start();
        lanRecord(discovery, log, clock);
        bool restarted = false;
        // Connected after lanRecord, and Qt calls slots in the order they were connected. The
        // older scan's result is therefore logged before this one starts the newer scan.
        connect(&discovery, &kv::LanDiscovery::result, this, [&] {
            if (fromAResult && !restarted) {
                // Set before the call, so a result delivered while discover() is still running
                // cannot start yet another scan.
                restarted = true;
                discovery.discover(QStringLiteral("127.0.0"));
            }
        });
        discovery.discover(QStringLiteral("127.0.0"));
        if (!fromAResult) discovery.discover(QStringLiteral("127.0.0"));
        QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 5000);
        // With a time-out of 300 ms, any attempt left over from the older scan would have ended
        // and reported within this wait.
        QTest::qWait(400); // past the older scan's own time-out
        QCOMPARE(log.finished, 1);
        // From a result: that one result of the older scan, then the newer scan's 255.
        QStringList newer = log.order;
        // The log then holds 1 + 255 entries, and the first belongs to the older scan. In the
        // back-to-back case the older scan must have reported nothing at all.
        if (fromAResult) newer.removeFirst();
        QCOMPARE(newer.size(), 255);
        // removeDuplicates returns how many entries it took out, so 0 means that each address came
        // once.
        QCOMPARE(newer.removeDuplicates(), 0);
        QCOMPARE(log.accepted.value(QStringLiteral("127.0.0.7")), true);
        QCOMPARE(log.accepted.value(QStringLiteral("127.0.0.9")), false);
    }
};

// Creates a QCoreApplication, whose event loop is enough for the sockets and timers; no display is
// needed.
QTEST_GUILESS_MAIN(LanDiscoveryTest)
#include "lan_discovery_test.moc"
