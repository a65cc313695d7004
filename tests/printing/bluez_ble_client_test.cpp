// The BlueZ client against a fake BlueZ on a private bus: which devices it lists, their services
// and characteristics, acknowledged writes through the BLE print buffer, scans and their reports,
// connects and disconnects, the switch-on request, and a missing BlueZ or adapter.
#include "bluetooth_fixture.h"
#include "harness/task_wait.h"
#include "printing/blue_print.h"
#include "printing/bluez_ble_client.h"
#include "support/fake_bluez.h"
#include "support/private_dbus.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using bluetoothtest::device1;
using bluetoothtest::ticketBytes;
using kv::BluezBleClient;
using kvtest::FakeBluez;
using BluezAnswer = FakeBluez::Answer;
using namespace std::chrono_literals;

namespace {

const QString printerAddress = QStringLiteral("66:22:E3:10:04:A1");

// A characteristic's properties as "w" (write), "n" (write without response), both or "-".
QString kinds(const kv::BleCharacteristic& characteristic) {
    const auto properties = characteristic.properties();
    QString text;
    if (properties.write) text += QLatin1Char('w');
    if (properties.writeWithoutResponse) text += QLatin1Char('n');
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// One characteristic of the printer's one service, as a test row gives it.
struct CharacteristicRow {
    // The flag names as BlueZ reports them, such as "read" or "write-without-response". kinds()
    // shows what the client makes of them.
    QStringList flags;
    BluezAnswer answer = BluezAnswer::Accept;
    // Zero-based chunk at which FailAtChunk refuses; the other answers leave it at 0.
    int failAt = 0;
};

} // namespace

// Both types are test data columns and travel in a QVariant, so they are declared at global scope
// before the class uses them.
Q_DECLARE_METATYPE(QList<CharacteristicRow>)
Q_DECLARE_METATYPE(BluezAnswer)

namespace {

// The reports one subscription got, each as "name/address" texts.
struct ReportLog {
    QList<QStringList> reports;
    // The listener keeps a pointer to this log, so the log must outlive the subscription. The
    // tests declare the log first, which makes the subscription go first at the end of the scope.
    kv::BleScanListener listener() {
        return [this](const kv::BleScanReport& report) {
            QStringList shown;
            for (const kv::BleScanResult& result : report)
                shown.append(result.name + QLatin1Char('/') + result.identifier);
            reports.append(shown);
        };
    }
    // Gives an empty list before the first report, so QTRY_COMPARE can poll it from the start.
    QStringList last() const { return reports.isEmpty() ? QStringList() : reports.last(); }
};

} // namespace

// Runs the real client against a fake BlueZ over one private bus that lasts for the whole run. The
// fake serves on one connection and the client calls on another, so calls, answers and signals
// cross the bus as between two programs. Each test row gets a new fake: the row fills it with
// devices, drives the client, waits for its tasks, then checks both the client's results and what
// the fake recorded.
class BluezBleClientTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. The bus has to be running before the two
    // named connections can be opened on it.
    void initTestCase() {
        QString error;
        QVERIFY2(m_dbus.start(&error), qPrintable(error));
        m_fakeBus = m_dbus.connect(QStringLiteral("kv-fake-bluez"));
        m_tillBus = m_dbus.connect(QStringLiteral("kv-till"));
        QVERIFY(m_fakeBus.isConnected() && m_tillBus.isConnected());
    }
    // Qt Test calls this before each test function and again before each data row, so devices,
    // answers and call counts start fresh every time.
    void init() {
        m_bluez = std::make_unique<FakeBluez>(m_fakeBus);
        QString error;
        QVERIFY2(m_bluez->start(&error), qPrintable(error));
    }
    // Runs after each row. In unavailable() the pointer is already null by then, which reset()
    // allows.
    void cleanup() { m_bluez.reset(); }
    void cleanupTestCase() { m_dbus.stop(); }

    void devicesAreListedByState() {
        // The flags after the name are connected, then paired. This printer is connected only, the
        // next device is paired only and the third is both, so it must appear in both lists.
        m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        m_bluez->addDevice(QStringLiteral("66:22:E3:10:04:B2"), QStringLiteral("Kitchen-58"), false,
                           true);
        // Without a name of its own the device is listed with an empty one, not its alias.
        m_bluez->addDevice(QStringLiteral("66:22:E3:10:04:C3"), QString(), true, true);
        BluezBleClient client(m_tillBus);

        const auto connected = kvtest::waitForTask(client.systemDevices());
        QVERIFY2(connected.ok(), qPrintable(connected.errorMessage()));
        QCOMPARE(connected->size(), 2);
        QCOMPARE(connected->at(0)->name(), QStringLiteral("KV-Printer"));
        QCOMPARE(connected->at(0)->identifier(), printerAddress);
        QCOMPARE(connected->at(1)->name(), QString());
        QCOMPARE(connected->at(1)->identifier(), QStringLiteral("66:22:E3:10:04:C3"));

        const auto paired = kvtest::waitForTask(client.pairedDevices());
        QVERIFY2(paired.ok(), qPrintable(paired.errorMessage()));
        QCOMPARE(paired->size(), 2);
        QCOMPARE(paired->at(0).name, QStringLiteral("Kitchen-58"));
        QCOMPARE(paired->at(0).address, QStringLiteral("66:22:E3:10:04:B2"));
        QCOMPARE(paired->at(1).name, QString());
        QCOMPARE(paired->at(1).address, QStringLiteral("66:22:E3:10:04:C3"));
    }

    // Services and characteristics come in attribute-table order whatever order BlueZ added
    // them in, each characteristic with its write kinds; another device's service is not listed.
    void servicesInTableOrder() {
        // addDevice() and addService() return D-Bus object paths, which the later calls take to
        // say what a new object belongs to.
        const QString printer =
            m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        const QString other =
            m_bluez->addDevice(QStringLiteral("66:22:E3:10:04:B2"), QStringLiteral("Scale"), true);
        // The service at 0x20 is added before the one at 0x0c, and below it 0x0f before 0x0d, so a
        // client that kept the order of arrival would fail.
        const QString second = m_bluez->addService(printer, 0x20);
        const QString first = m_bluez->addService(printer, 0x0c);
        m_bluez->addCharacteristic(first, 0x0f, {QStringLiteral("write-without-response")});
        m_bluez->addCharacteristic(first, 0x0d, {QStringLiteral("read"), QStringLiteral("write")});
        m_bluez->addCharacteristic(second, 0x21,
                                   {QStringLiteral("read"), QStringLiteral("notify")});
        m_bluez->addCharacteristic(
            second, 0x23, {QStringLiteral("write"), QStringLiteral("write-without-response")});
        // The other device's service has the same handles as the printer's first one, so the
        // client has to tell them apart by device and not by handle.
        m_bluez->addCharacteristic(m_bluez->addService(other, 0x0c), 0x0d,
                                   {QStringLiteral("write")});

        BluezBleClient client(m_tillBus);
        const auto services = kvtest::waitForTask(printerDevice(client)->discoverServices());
        QVERIFY2(services.ok(), qPrintable(services.errorMessage()));
        QList<QStringList> got;
        for (const auto& service : *services) {
            QStringList characteristics;
            for (const auto& characteristic : service->characteristics())
                characteristics.append(kinds(*characteristic));
            got.append(characteristics);
        }
        // By handle: service 0x0c holds 0x0d (read, write: "w") and 0x0f ("n"); service 0x20 holds
        // 0x21 (read, notify: "-") and 0x23 (both write kinds: "wn").
        const QList<QStringList> expected{{QStringLiteral("w"), QStringLiteral("n")},
                                          {QStringLiteral("-"), QStringLiteral("wn")}};
        QCOMPARE(got, expected);
    }

    // Discovery waits for BlueZ to have read the attribute table, within its time-out.
    void discoveryWaitsForResolvedServices_data() {
        QTest::addColumn<bool>("resolved");
        // The property that changes during the row, or empty for none. "Connected (before)" is a
        // marker, not a property name: it makes the test change Connected ahead of the discovery
        // call instead of during it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changeTo");
        QTest::addColumn<int>("timeoutMs");
        // Part of the expected error message; empty means that discovery must succeed.
        QTest::addColumn<QString>("error");
        QTest::newRow("resolved already") << true << QString() << false << 5000 << QString();
        QTest::newRow("resolved after the first look")
            << false << QStringLiteral("ServicesResolved") << true << 5000 << QString();
        QTest::newRow("never resolved")
            << false << QString() << false << 50 << QStringLiteral("did not read the services");
        QTest::newRow("disconnects while waiting") << false << QStringLiteral("Connected") << false
                                                   << 5000 << QStringLiteral("is not connected");
        // The services still count as resolved here, so this row passes only if discovery looks at
        // the connection as well.
        QTest::newRow("disconnected before discovery")
            << true << QStringLiteral("Connected (before)") << false << 5000
            << QStringLiteral("is not connected");
    }
    void discoveryWaitsForResolvedServices() {
        QFETCH(bool, resolved);
        QFETCH(QString, change);
        QFETCH(bool, changeTo);
        QFETCH(int, timeoutMs);
        QFETCH(QString, error);
        const QString printer =
            m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        m_bluez->addCharacteristic(m_bluez->addService(printer, 0x0c), 0x0d,
                                   {QStringLiteral("write")});
        BluezBleClient client(m_tillBus);
        client.setResolveTimeout(std::chrono::milliseconds(timeoutMs));
        // The device is fetched while it is still connected, because systemDevices() lists
        // connected devices only. It must also come before changeAfterNextAnswer(), or the answer
        // to this listing would set off the change too early.
        const auto device = printerDevice(client);
        QVERIFY(device);
        m_bluez->setProperty(printer, device1, QStringLiteral("ServicesResolved"), resolved);
        if (change == QLatin1String("Connected (before)"))
            m_bluez->setProperty(printer, device1, QStringLiteral("Connected"), changeTo);
        else if (!change.isEmpty())
            m_bluez->changeAfterNextAnswer(printer, change, changeTo);

        const auto services = kvtest::waitForTask(device->discoverServices());
        if (error.isEmpty()) {
            QVERIFY2(services.ok(), qPrintable(services.errorMessage()));
            QCOMPARE(services->size(), 1);
            QCOMPARE(services->first()->characteristics().size(), 1);
        } else {
            QVERIFY(!services.ok());
            QVERIFY2(services.errorMessage().contains(error), qPrintable(services.errorMessage()));
        }
    }

    // The print buffer through the real client: every chunk in order to the characteristic that
    // takes them all, each as a write the device acknowledges.
    void printData_data() {
        QTest::addColumn<QList<CharacteristicRow>>("rows");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("taker");
        const QStringList write{QStringLiteral("write")};
        const QStringList readOnly{QStringLiteral("read"), QStringLiteral("notify")};
        const QStringList withoutResponse{QStringLiteral("write-without-response")};
        // 1100 bytes make chunks of 512, 512 and 76.
        const int all = 3; // 1,100 bytes
        QTest::newRow("the write characteristic takes every chunk")
            << QList<CharacteristicRow>{{readOnly, BluezAnswer::Refuse}, {write}} << true
            << QList<int>{0, all} << 1;
        QTest::newRow("refused, the next takes them")
            << QList<CharacteristicRow>{{write, BluezAnswer::Refuse}, {withoutResponse}} << true
            << QList<int>{1, all} << 1;
        // Chunk 0 is accepted and chunk 1 refused, which makes 2 offers. The second characteristic
        // then gets chunks 0, 1 and 2 and so holds the complete ticket.
        QTest::newRow("fails at chunk 1, the next gets all from the start")
            << QList<CharacteristicRow>{{write, BluezAnswer::FailAtChunk, 1}, {write}} << true
            << QList<int>{2, all} << 1;
        // A write without an answer ends the try after its first chunk once the write time-out
        // passes, just as a refusal does.
        QTest::newRow("never answers, times out, the next takes them")
            << QList<CharacteristicRow>{{write, BluezAnswer::NeverAnswer}, {write}} << true
            << QList<int>{1, all} << 1;
        QTest::newRow("nothing takes them")
            << QList<CharacteristicRow>{{write, BluezAnswer::NeverAnswer},
                                        {readOnly, BluezAnswer::Refuse}}
            << false << QList<int>{1, 1} << -1;
    }
    void printData() {
        QFETCH(QList<CharacteristicRow>, rows);
        QFETCH(bool, printed);
        QFETCH(QList<int>, offered);
        QFETCH(int, taker);
        const QString printer =
            m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        const QString service = m_bluez->addService(printer, 0x0c);
        QList<FakeBluez::Characteristic*> characteristics;
        // Handles run 0x0d, 0x0f and so on, so the attribute-table order matches the order of the
        // rows and characteristics[i] belongs to rows[i].
        for (int i = 0; i < rows.size(); ++i)
            characteristics.append(m_bluez->addCharacteristic(service, 0x0d + 2 * i, rows[i].flags,
                                                              rows[i].answer, rows[i].failAt));
        BluezBleClient client(m_tillBus);
        kv::BluePrint print;
        print.add(ticketBytes(1100));
        // The NeverAnswer rows really wait this long, so it is kept far below the default.
        print.setWriteTimeout(200ms);

        const kv::Status status = kvtest::waitForTask(print.printData(printerDevice(client)));
        QCOMPARE(status.ok(), printed);
        // The type "request" asks BlueZ for an acknowledged write. It is expected for each write,
        // also in the row whose taker has just the "write-without-response" flag.
        const QVariantMap request{{QStringLiteral("type"), QStringLiteral("request")}};
        for (int i = 0; i < characteristics.size(); ++i) {
            QCOMPARE(characteristics[i]->offered.size(), offered[i]);
            if (i == taker) QCOMPARE(characteristics[i]->accepted, print.buffer());
            for (const QVariantMap& options : characteristics[i]->options)
                QCOMPARE(options, request);
        }
    }

    // A scan is LE discovery; each report holds every device heard so far, in the order heard:
    // new ones BlueZ adds, known ones when they advertise again, a name that arrives later.
    void scanReportsAccumulate() {
        // BlueZ knows this device before the scan, but it has not advertised yet, so the first
        // report below must leave it out.
        m_bluez->addDevice(QStringLiteral("66:22:E3:10:04:C3"), QStringLiteral("Bar-80"), false,
                           true);
        BluezBleClient client(m_tillBus);
        ReportLog log;
        // Subscribed before the scan starts, so the first device heard cannot be missed.
        const auto subscription = client.subscribeScanReports(log.listener());
        QVERIFY(kvtest::waitForTask(client.startScan(10s)).ok());
        QVERIFY(m_bluez->discovering());
        QCOMPARE(m_bluez->discoveryFilter(),
                 (QVariantMap{{QStringLiteral("Transport"), QStringLiteral("le")}}));

        m_bluez->advertise(printerAddress, QStringLiteral("KV-Printer"));
        QTRY_COMPARE(log.last(), QStringList{QStringLiteral("KV-Printer/") + printerAddress});
        // Advertised without a name, so its report text has nothing before the slash.
        const QString nameless = m_bluez->advertise(QStringLiteral("66:22:E3:10:04:B2"), QString());
        // The advertisement brings no name, yet the report shows "Bar-80", the name BlueZ already
        // held.
        m_bluez->advertise(QStringLiteral("66:22:E3:10:04:C3"), QString()); // the cached one
        m_bluez->advertise(printerAddress, QString());                      // heard again
        const QStringList three{QStringLiteral("KV-Printer/") + printerAddress,
                                QStringLiteral("/66:22:E3:10:04:B2"),
                                QStringLiteral("Bar-80/66:22:E3:10:04:C3")};
        QTRY_COMPARE(log.last(), three);
        // The name arrives after the device was first reported. The entry must change in place, at
        // index 1, and not be added a second time.
        m_bluez->setProperty(nameless, device1, QStringLiteral("Name"), QStringLiteral("Kitchen"),
                             true);
        QTRY_COMPARE(log.last().at(1), QStringLiteral("Kitchen/66:22:E3:10:04:B2"));
        // One report for each of the three devices when first heard and one for the late name.
        // Hearing the printer again changed nothing and added none.
        QCOMPARE(log.reports.size(), 4);
        client.stopScan();
        QTRY_VERIFY(!m_bluez->discovering());
    }

    // A scan ends by itself at its time-out, and a stopped scan reports nothing more.
    void scanEndsByItself_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("time-out") << false;
        QTest::newRow("stopped") << true;
    }
    void scanEndsByItself() {
        QFETCH(bool, stopped);
        BluezBleClient client(m_tillBus);
        ReportLog log;
        const auto subscription = client.subscribeScanReports(log.listener());
        // The stopped row gets 10 s, so its time-out cannot be what ends the scan. The other row
        // has 100 ms, in which the first device must also be heard.
        QVERIFY(kvtest::waitForTask(client.startScan(stopped ? 10s : 100ms)).ok());
        m_bluez->advertise(printerAddress, QStringLiteral("KV-Printer"));
        QTRY_COMPARE(log.reports.size(), 1);
        if (stopped) client.stopScan();
        QTRY_VERIFY(!m_bluez->discovering());
        // However the scan ended, BlueZ is asked to stop exactly once.
        QCOMPARE(m_bluez->discoveryStops(), 1);
        m_bluez->advertise(QStringLiteral("66:22:E3:10:04:B2"), QStringLiteral("Late"));
        // A report that must not come cannot be polled for, so the test gives it 50 ms to turn up
        // before counting again.
        QTest::qWait(50);
        QCOMPARE(log.reports.size(), 1);
    }

    // Ending one subscription drops only its reports; the other goes on getting them.
    void endedSubscriptionDropsLaterResults() {
        BluezBleClient client(m_tillBus);
        ReportLog kept;
        ReportLog ended;
        const auto keep = client.subscribeScanReports(kept.listener());
        auto end = client.subscribeScanReports(ended.listener());
        QVERIFY(kvtest::waitForTask(client.startScan(10s)).ok());
        m_bluez->advertise(printerAddress, QStringLiteral("KV-Printer"));
        // Waits until the first report has arrived, so the count of 1 checked later is not just a
        // late delivery.
        QTRY_COMPARE(ended.reports.size(), 1);
        // Letting go of the handle is what ends the subscription, while the scan and the other
        // listener go on.
        end.reset();
        m_bluez->advertise(QStringLiteral("66:22:E3:10:04:B2"), QStringLiteral("Kitchen"));
        // The kept listener's second report proves that the new device got through, so the ended
        // log staying at 1 means it was really left out.
        QTRY_COMPARE(kept.reports.size(), 2);
        QCOMPARE(ended.reports.size(), 1);
        client.stopScan();
    }

    // Connect and disconnect by address: BlueZ's answer, a refusal, or none within the time-out.
    void connectAndDisconnect_data() {
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<BluezAnswer>("answer");
        QTest::addColumn<QString>("error"); // empty: succeeds
        // Two directions with three answers each give six rows.
        for (bool connecting : {true, false}) {
            const char* what = connecting ? "connect" : "disconnect";
            QTest::addRow("%s accepted", what) << connecting << BluezAnswer::Accept << QString();
            QTest::addRow("%s refused", what)
                << connecting << BluezAnswer::Refuse
                << (connecting ? QStringLiteral("le-connection-abort-by-local")
                               : QStringLiteral("Disconnect failed"));
            // The star stands for an error of any wording, since the text of a time-out is not
            // fixed here.
            QTest::addRow("%s not answered", what)
                << connecting << BluezAnswer::NeverAnswer << QStringLiteral("*");
        }
    }
    void connectAndDisconnect() {
        QFETCH(bool, connecting);
        QFETCH(BluezAnswer, answer);
        QFETCH(QString, error);
        // The device starts in the state opposite to the request: disconnected before a connect,
        // connected before a disconnect.
        const QString printer =
            m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), !connecting);
        if (connecting)
            m_bluez->setConnectAnswer(printer, answer);
        else
            m_bluez->setDisconnectAnswer(printer, answer);
        BluezBleClient client(m_tillBus);
        client.setConnectTimeout(200ms);
        QElapsedTimer clock;
        clock.start();
        const kv::Status status =
            kvtest::waitForTask(connecting ? client.connectDevice(printerAddress)
                                           : client.disconnectDevice(printerAddress));
        // The unanswered rows should end near the 200 ms set above. The wide bound allows for a
        // slow machine but still shows that the client's own time-out was used.
        QVERIFY(clock.elapsed() < 3000);
        // Exactly one call, of the right kind and to the object path that belongs to the address.
        QCOMPARE(m_bluez->deviceCalls(), QStringList{(connecting ? QStringLiteral("Connect ")
                                                                 : QStringLiteral("Disconnect ")) +
                                                     printer});
        if (error.isEmpty()) {
            QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
            // Success must show in BlueZ's state too: the device is listed after a connect and
            // gone from the list after a disconnect.
            const auto devices = kvtest::waitForTask(client.systemDevices());
            QCOMPARE(devices->size(), connecting ? 1 : 0);
        } else {
            QVERIFY(!status.ok());
            if (error != QLatin1String("*")) QCOMPARE(status.errorMessage(), error);
        }
        // An address BlueZ does not know is not called at all.
        const kv::Status unknown =
            kvtest::waitForTask(client.connectDevice(QStringLiteral("00:00:00:00:00:01")));
        QCOMPARE(unknown.errorMessage(),
                 QStringLiteral("00:00:00:00:00:01 is not known to Bluetooth"));
        // The count is still the 1 from above, so the unknown address failed without a call to any
        // device.
        QCOMPARE(m_bluez->deviceCalls().size(), 1);
    }

    // "true" when the adapter is powered, after it was switched on; anything else is "false".
    void switchOn_data() {
        QTest::addColumn<bool>("powered");
        QTest::addColumn<BluezAnswer>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        // The fake would refuse a request, so "true" with 0 requests shows that an adapter already
        // on is left alone.
        QTest::newRow("powered") << true << BluezAnswer::Refuse << QStringLiteral("true") << 0;
        QTest::newRow("switched on") << false << BluezAnswer::Accept << QStringLiteral("true") << 1;
        QTest::newRow("refused") << false << BluezAnswer::Refuse << QStringLiteral("false") << 1;
        QTest::newRow("not answered")
            << false << BluezAnswer::NeverAnswer << QStringLiteral("false") << 1;
    }
    void switchOn() {
        QFETCH(bool, powered);
        QFETCH(BluezAnswer, answer);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        m_bluez->setPowered(powered);
        m_bluez->setPowerOnAnswer(answer);
        BluezBleClient client(m_tillBus);
        client.setQueryTimeout(200ms);
        QCOMPARE(kvtest::waitForTask(client.enableBluetooth()), expected);
        QCOMPARE(m_bluez->powerOnRequests(), requests);
        // Switched off, discovery cannot start.
        const kv::Status scan = kvtest::waitForTask(client.startScan(10s));
        // The scan starts just in the rows where the adapter ended up powered, so this also checks
        // that the returned text matches the real state.
        QCOMPARE(scan.ok(), expected == QLatin1String("true"));
        // Also called in the rows where the scan never started.
        client.stopScan();
    }

    // No adapter: the switch-on request is not "true" and a scan does not start, at once.
    void noAdapter() {
        m_bluez->removeAdapter();
        BluezBleClient client(m_tillBus);
        // With a 60 s time-out, finishing within the 5 s checked below shows that the client
        // answered from what it knew and did not wait.
        client.setQueryTimeout(60s);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(kvtest::waitForTask(client.enableBluetooth()), QStringLiteral("false"));
        const kv::Status scan = kvtest::waitForTask(client.startScan(10s));
        QCOMPARE(scan.errorMessage(), QStringLiteral("There is no Bluetooth adapter"));
        QVERIFY(clock.elapsed() < 5000);
        // The scan fails before discovery is requested, not because a request was turned down.
        QCOMPARE(m_bluez->discoveryStarts(), 0);
    }

    // With BlueZ absent the answer comes at once, long before the query time-out.
    void unavailable_data() {
        QTest::addColumn<bool>("onTheBus");
        QTest::newRow("nobody owns org.bluez") << true;
        QTest::newRow("no bus at all") << false;
    }
    void unavailable() {
        QFETCH(bool, onTheBus);
        // Takes the fake off the bus, so even the row with a working connection finds nobody
        // behind org.bluez.
        m_bluez.reset();
        // No connection was ever opened under "kv-no-bus", so Qt gives back an object that is not
        // connected.
        BluezBleClient client(onTheBus ? m_tillBus : QDBusConnection(QStringLiteral("kv-no-bus")));
        client.setQueryTimeout(60s);
        QElapsedTimer clock;
        clock.start();
        const auto devices = kvtest::waitForTask(client.systemDevices());
        QCOMPARE(devices.errorMessage(), QStringLiteral("Bluetooth is not available"));
        const auto paired = kvtest::waitForTask(client.pairedDevices());
        QCOMPARE(paired.errorMessage(), QStringLiteral("Bluetooth is not available"));
        const kv::Status scan = kvtest::waitForTask(client.startScan(10s));
        QCOMPARE(scan.errorMessage(), QStringLiteral("Bluetooth is not available"));
        const kv::Status connected = kvtest::waitForTask(client.connectDevice(printerAddress));
        QCOMPARE(connected.errorMessage(), QStringLiteral("Bluetooth is not available"));
        // This call reports in text rather than with a status, so the missing service shows as
        // "false" and carries no message.
        QCOMPARE(kvtest::waitForTask(client.enableBluetooth()), QStringLiteral("false"));
        QVERIFY(clock.elapsed() < 5000);
    }

    // Differs from unavailable(): BlueZ is on the bus here but never answers the object list, so
    // the query time-out alone can end the call. Only the presence of a message is checked, not
    // its wording.
    void hungBluezFailsAtTheQueryTimeout() {
        m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        m_bluez->setObjectListSilent(true);
        BluezBleClient client(m_tillBus);
        client.setQueryTimeout(100ms);
        const auto devices = kvtest::waitForTask(client.systemDevices());
        QVERIFY(!devices.ok());
        QVERIFY(!devices.errorMessage().isEmpty());
    }

    // A property of the wrong type is an error naming it, at listing and at discovery.
    void malformedAnswers() {
        const QString printer =
            m_bluez->addDevice(printerAddress, QStringLiteral("KV-Printer"), true);
        const QString service = m_bluez->addService(printer, 0x0c);
        m_bluez->addCharacteristic(service, 0x0d, {QStringLiteral("write")});
        BluezBleClient client(m_tillBus);
        // Fetched while the answers are still well formed, because the broken Flags are to be met
        // by discovery and not by this listing.
        const auto device = printerDevice(client);
        QVERIFY(device);

        // Flags should be a list of strings and gets a single string. The path ends in the handle
        // given above, 0x0d, as four hex digits.
        m_bluez->setProperty(service + QStringLiteral("/char000d"),
                             QStringLiteral("org.bluez.GattCharacteristic1"),
                             QStringLiteral("Flags"), QStringLiteral("write"));
        const auto services = kvtest::waitForTask(device->discoverServices());
        QVERIFY2(services.errorMessage().contains(QStringLiteral("malformed Flags")),
                 qPrintable(services.errorMessage()));

        // Connected should be a boolean. The text "yes" must make the whole listing fail, not
        // count as true or quietly drop the device.
        m_bluez->setProperty(printer, device1, QStringLiteral("Connected"), QStringLiteral("yes"));
        const auto devices = kvtest::waitForTask(client.systemDevices());
        QVERIFY2(devices.errorMessage().contains(QStringLiteral("malformed Connected")),
                 qPrintable(devices.errorMessage()));
    }

private:
    // The connected device named "KV-Printer", or null.
    std::shared_ptr<kv::BleDevice> printerDevice(BluezBleClient& client) {
        // Asks the client anew on each call and returns the first match by name. A failed listing
        // and a missing printer both give null, so the error text is lost here.
        const auto devices = kvtest::waitForTask(client.systemDevices());
        if (!devices) return nullptr;
        for (const auto& device : *devices)
            if (device->name() == QLatin1String("KV-Printer")) return device;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the fake goes first, then the two connections,
    // and the bus they depend on last.
    kvtest::PrivateDbus m_dbus;
    // QDBusConnection has no default constructor, so both start as unconnected placeholders until
    // initTestCase() assigns the real ones.
    QDBusConnection m_fakeBus{QString()};
    QDBusConnection m_tillBus{QString()};
    std::unique_ptr<FakeBluez> m_bluez;
};

// Provides a QCoreApplication and so an event loop, which the D-Bus signals and timers need,
// without requiring a display.
QTEST_GUILESS_MAIN(BluezBleClientTest)
#include "bluez_ble_client_test.moc"
