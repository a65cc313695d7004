// The BlueZ paired-device service against a fake BlueZ on a private bus: which devices it lists,
// its "Connected" events, and a missing BlueZ.
#include "bluetooth_fixture.h"
#include "harness/task_wait.h"
#include "printing/paired_bluetooth_service.h"
#include "support/event_turns.h"
#include "support/fake_bluez.h"
#include "support/private_dbus.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using bluetoothtest::device1;
using kv::BluezPairedBluetoothService;
using kvtest::FakeBluez;
using namespace std::chrono_literals;

namespace {

using kvtest::t;

} // namespace

// One private bus serves the whole run, and over it the service under test and the fake BlueZ talk
// through separate connections. Each test function and data row gets its own fake from init(),
// adds devices to it and then waits for the service's tasks or signals.
class PairedBluetoothServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(m_dbus.start(&error), qPrintable(error));
        m_fakeBus = m_dbus.connect(t("kv-fake-bluez"));
        m_tillBus = m_dbus.connect(t("kv-till"));
        QVERIFY(m_fakeBus.isConnected() && m_tillBus.isConnected());
    }
    void init() {
        m_bluez = std::make_unique<FakeBluez>(m_fakeBus);
        QString error;
        QVERIFY2(m_bluez->start(&error), qPrintable(error));
    }
    // Dropping the fake here keeps one test's devices out of the next. In unavailable() the
    // pointer is already null, which reset() accepts.
    void cleanup() { m_bluez.reset(); }
    void cleanupTestCase() { m_dbus.stop(); }

    // Only paired devices, in BlueZ's order, each with its name (empty when it gave none) and
    // address.
    void listsThePairedDevices() {
        // The last flag marks a device as paired. The first and third have it and are listed; the
        // second has only the other flag and is left out, so index 1 below is the third device.
        m_bluez->addDevice(t("66:22:E3:10:04:A1"), t("KV-Printer"), false, true);
        m_bluez->addDevice(t("66:22:E3:10:04:B2"), t("Somebody's phone"), true, false);
        m_bluez->addDevice(t("66:22:E3:10:04:C3"), QString(), true, true);
        BluezPairedBluetoothService service(m_tillBus);
        const auto devices = kvtest::waitForTask(service.getPairedBluetoothDevices());
        QVERIFY2(devices.ok(), qPrintable(devices.errorMessage()));
        QCOMPARE(devices->size(), 2);
        QCOMPARE(devices->at(0).name, t("KV-Printer"));
        QCOMPARE(devices->at(0).address, t("66:22:E3:10:04:A1"));
        QCOMPARE(devices->at(1).name, QString());
        QCOMPARE(devices->at(1).address, t("66:22:E3:10:04:C3"));
    }

    // A paired device's "Connected" change is a connection_status event with its address; the
    // changes of devices that are not paired, and of other properties, are none.
    void connectedChangesOfPairedDevices() {
        const QString printer =
            m_bluez->addDevice(t("66:22:E3:10:04:A1"), t("KV-Printer"), false, true);
        const QString stranger =
            m_bluez->addDevice(t("66:22:E3:10:04:B2"), t("Somebody's phone"), false, false);
        BluezPairedBluetoothService service(m_tillBus);
        // Both spies are attached before init(), so no event can slip by between listening and
        // spying.
        QSignalSpy status(&service, &kv::PairedBluetoothService::connectionStatus);
        QSignalSpy messages(&service, &kv::PairedBluetoothService::recievedMessageEvents);
        const kv::Status started = kvtest::waitForTask(service.init());
        QVERIFY2(started.ok(), qPrintable(started.errorMessage()));

        // The changes that must stay silent go first: an event wrongly raised for the stranger
        // would land at index 0 and fail the address check.
        m_bluez->setProperty(stranger, device1, t("Connected"), true, true);
        m_bluez->setProperty(printer, device1, t("RSSI"), QVariant::fromValue<qint16>(-40), true);
        m_bluez->setProperty(printer, device1, t("Connected"), true, true);
        QTRY_COMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).toString(), t("66:22:E3:10:04:A1"));
        QCOMPARE(status.at(0).at(1).toBool(), true);
        m_bluez->setProperty(printer, device1, t("Connected"), false, true);
        QTRY_COMPARE(status.size(), 2);
        QCOMPARE(status.at(1).at(1).toBool(), false);
        QCOMPARE(messages.size(), 0);

        // A second init does not listen twice.
        QVERIFY(kvtest::waitForTask(service.init()).ok());
        m_bluez->setProperty(printer, device1, t("Connected"), true, true);
        QTRY_COMPARE(status.size(), 3);
        // QTRY_COMPARE returns as soon as the count is 3, so a duplicate event arriving just after
        // would go unnoticed without this pause and the second comparison.
        QTest::qWait(50);
        QCOMPARE(status.size(), 3);
    }

    // Without BlueZ the answers are errors at once, long before the query time-out.
    void unavailable_data() {
        QTest::addColumn<bool>("onTheBus");
        QTest::newRow("nobody owns org.bluez") << true;
        QTest::newRow("no bus at all") << false;
    }
    void unavailable() {
        QFETCH(bool, onTheBus);
        // init() has already started a fake, so it must go before the service is made. In the
        // first row the bus stays up with nobody answering for BlueZ.
        m_bluez.reset();
        BluezPairedBluetoothService service(onTheBus ? m_tillBus : QDBusConnection(t("kv-no-bus")));
        // With 60 s allowed per query, an answer that came only through the time-out would break
        // the 5000 ms bound below.
        service.setQueryTimeout(60s);
        QElapsedTimer clock;
        clock.start();
        const kv::Status started = kvtest::waitForTask(service.init());
        // Listening on a bus without BlueZ succeeds, so init() fails only in the row without a
        // bus; the device query fails in both.
        QCOMPARE(started.ok(), onTheBus);
        if (!onTheBus) QCOMPARE(started.errorMessage(), t("Bluetooth is not available"));
        const auto devices = kvtest::waitForTask(service.getPairedBluetoothDevices());
        QCOMPARE(devices.errorMessage(), t("Bluetooth is not available"));
        QVERIFY(clock.elapsed() < 5000);
    }

private:
    kvtest::PrivateDbus m_dbus;
    // QDBusConnection has no default constructor, so both members start as placeholders until
    // initTestCase() assigns the real connections.
    QDBusConnection m_fakeBus{QString()};
    QDBusConnection m_tillBus{QString()};
    std::unique_ptr<FakeBluez> m_bluez;
};

QTEST_MAIN(PairedBluetoothServiceTest)
#include "paired_bluetooth_service_test.moc"
