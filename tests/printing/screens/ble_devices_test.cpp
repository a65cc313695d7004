// The BLE printer tab driven as a cashier would, in both layouts, over the fake BLE client:
// found and connected cards, Connect and Done, saved printers connected again during a scan,
// Disconnect, Test Print on a printer listener and on the BLE device, the switch-on answer, the
// location permission, leaving and reopening the tab, and pictures in English and Arabic.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "printing/location_permission.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/available_bluetooth_devices.h"
#include "printing/screens/bluetooth_devices_m.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"
#include "support/page_window.h"
#include "support/printed_tickets.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::AvailableBluetoothDevices;
using kv::BleScanReport;
using kv::LocationPermissionAnswer;
using FakeAnswer = kvtest::FakeBleClient::Answer;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(LocationPermissionAnswer)
Q_DECLARE_METATYPE(QList<LocationPermissionAnswer>)

namespace {

using kvtest::t;

const QString kvAddress = QStringLiteral("66:22:E3:10:04:A1");
const QString kitchenAddress = QStringLiteral("66:22:E3:10:04:B2");
const QString namelessAddress = QStringLiteral("66:22:E3:10:04:C3");

// Answers the permission check and each request as told, and logs every call.
class BleFakePermission : public kv::LocationPermission {
public:
    LocationPermissionAnswer checkAnswer = LocationPermissionAnswer::always;
    QList<LocationPermissionAnswer> requestAnswers;
    QStringList calls;

    QCoro::Task<LocationPermissionAnswer> checkPermission() override {
        calls.append(t("check"));
        const LocationPermissionAnswer answer = checkAnswer;
        co_return answer;
    }
    QCoro::Task<LocationPermissionAnswer> requestPermission() override {
        calls.append(t("request"));
        const LocationPermissionAnswer answer = requestAnswers.isEmpty()
                                                    ? LocationPermissionAnswer::denied
                                                    : requestAnswers.takeFirst();
        co_return answer;
    }
    QCoro::Task<kv::Result<QString>> getCurrentPosition() override {
        calls.append(t("position"));
        co_return t("23.0225,72.5714");
    }
};

// One cashier run: folders, preferences, the printer store with the fake BLE client, and a
// window with a route stack whose page holds the tab.
struct BleRun {
    kvtest::TestFolders folders;
    kvtest::FakeBleClient ble;
    BleFakePermission permission;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    AvailableBluetoothDevices* tab = nullptr;
    QStringList toastsShown;

    explicit BleRun(bool withClient = true, std::chrono::milliseconds poll = 1h) {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        if (withClient) printer().setBleClient(&ble);
        AvailableBluetoothDevices::setSettings({poll, 4000ms, &permission});
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        navigator->push(page);
    }
    ~BleRun() {
        window.close();
        registry.reset();
        AvailableBluetoothDevices::setSettings({});
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    void open(bool phone = false, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        window.stage(size, direction);
        if (!window.overlay()) window.addToasts();
        tab = phone ? new kv::BluetoothDevicesM : new AvailableBluetoothDevices;
        page->layout()->addWidget(tab);
        settle();
    }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    void settle() const { kvtest::settle(3, kvtest::Deletes::AfterEach); }
    // Every toast so far, once the waiting ones have had their turn.
    QStringList toasts() {
        for (const ToastRequest& request : window.takeToasts())
            toastsShown.append(request.message);
        return toastsShown;
    }
    // Reports handed to the tab as a running scan would.
    void report(const BleScanReport& report) {
        ble.report(report);
        settle();
    }
    void poll() {
        [[maybe_unused]] auto polling = printer().getConnectedDeviceList();
        settle();
    }
    QList<QWidget*> rows(const char* name) const { return tab->findChildren<QWidget*>(t(name)); }
    QStringList titles(const char* name) const {
        QStringList shown;
        for (QWidget* row : rows(name))
            shown.append(row->findChild<QLabel*>(t("deviceRowTitle"))->text() + t("/") +
                         row->findChild<QLabel*>(t("deviceRowSubtitle"))->text());
        return shown;
    }
    QStringList found() const {
        QStringList listed;
        for (const kv::BleScanResult& device : tab->foundDevices())
            listed.append(device.name + t("/") + device.identifier);
        return listed;
    }
    kv::AlertDialogPanel* dialog() const {
        return navigator->findChild<kv::AlertDialogPanel*>(t("selectPrintingTypeDialog"));
    }
    void click(QWidget* within, const char* name) {
        auto* button = within->findChild<QAbstractButton*>(t(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void tapRow(const char* name, int position) {
        QTest::mouseClick(rows(name).at(position), Qt::LeftButton, {}, QPoint(5, 5));
        settle();
    }
    // Selects the found card and opens "Select printing type" from its Connect.
    kv::AlertDialogPanel* connectFound(int position) {
        tapRow("bleFoundRow", position);
        click(rows("bleFoundRow").at(position), "bleConnect");
        return dialog();
    }
    // A connected BLE device the system lists, with one characteristic that takes writes.
    std::shared_ptr<kvtest::FakeBleCharacteristic> connectedDevice(const QString& name,
                                                                   const QString& identifier) {
        auto device = std::make_shared<kvtest::FakeBleDevice>(name, identifier);
        auto characteristic = std::make_shared<kvtest::FakeBleCharacteristic>(
            kvtest::FakeBleCharacteristic::Answer::Accept, kv::BleCharacteristicProperties{true});
        device->addService({characteristic});
        ble.devices.append(device);
        return characteristic;
    }
};

QString bleRecord(const QString& name, const QString& identifier, bool kot = true, bool bill = true,
                  bool paper58 = false) {
    kv::PrinterRecord record(name, kv::PrinterRecord::bluetoothType(), identifier);
    record.kot = kot;
    record.bill = bill;
    record.paper58 = paper58;
    record.paper80 = !paper58;
    return record.toText();
}

} // namespace

class BleDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void layouts_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }

    // Start-up: the permission check, the switch-on request, a 4-second scan, the lists shown
    // as soon as it runs; the phone tells the cashier the scan started.
    void startUp_data() { layouts_data(); }
    void startUp() {
        QFETCH(bool, phone);
        BleRun run;
        run.open(phone);
        QCOMPARE(run.permission.calls, (QStringList{t("check"), t("position")}));
        QCOMPARE(run.ble.switchOnRequests, 1);
        QCOMPARE(run.ble.scansStarted, 1);
        QCOMPARE(run.ble.lastScanTimeout, std::optional<std::chrono::milliseconds>(4000ms));
        QVERIFY(!run.tab->busy());
        QVERIFY(run.tab->findChild<QWidget*>(t("bleNotFound"))->isVisible());
        QCOMPARE(run.tab->findChild<QWidget*>(t("bleNotFound"))->findChild<QLabel*>()->text(),
                 t("NO DEVICE FOUND"));
        QCOMPARE(run.toasts(), phone ? QStringList{t("Searching For Devices...")} : QStringList());
    }

    // Without a BLE client the tab shows its empty state and asks nothing.
    void withoutClient() {
        BleRun run(false);
        run.open();
        QVERIFY(!run.tab->busy());
        QVERIFY(run.tab->findChild<QWidget*>(t("bleNotFound"))->isVisible());
        QVERIFY(run.permission.calls.isEmpty());
        QCOMPARE(run.ble.switchOnRequests, 0);
        run.click(run.tab, "bleRefresh");
        QCOMPARE(run.ble.switchOnRequests, 0);
    }

    // A device reported again and again is listed once, in the order first seen; a nameless one
    // has an empty title. A tap on a connected card selects the found card at its position.
    void foundDevicesListedOnce() {
        BleRun run;
        run.connectedDevice(t("Bar-80"), t("66:22:E3:10:04:D4"));
        run.poll();
        run.open();
        const kv::BleScanResult kv{t("KV-58"), kvAddress};
        const kv::BleScanResult nameless{QString(), namelessAddress};
        run.report({kv});
        run.report({kv, nameless});
        run.report({kv, nameless, kv});
        QCOMPARE(run.found(), (QStringList{t("KV-58/") + kvAddress, t("/") + namelessAddress}));
        QCOMPARE(run.titles("bleFoundRow"),
                 (QStringList{t("KV-58/") + kvAddress, t("/") + namelessAddress}));
        QCOMPARE(run.titles("bleConnectedRow"), QStringList{t("Bar-80/66:22:E3:10:04:D4")});
        QVERIFY(!run.tab->findChild<QWidget*>(t("bleNotFound"))->isVisible());
        QVERIFY(!run.tab->findChild<QPushButton*>(t("bleConnect")));

        run.tapRow("bleConnectedRow", 0);
        QCOMPARE(run.tab->selected(), 0);
        QVERIFY(run.rows("bleFoundRow").at(0)->findChild<QPushButton*>(t("bleConnect")));
        QVERIFY(run.rows("bleFoundRow").at(0)->property("highlighted").toBool());
        run.tapRow("bleFoundRow", 1);
        QVERIFY(!run.rows("bleFoundRow").at(0)->findChild<QPushButton*>(t("bleConnect")));
        QVERIFY(run.rows("bleFoundRow").at(1)->findChild<QPushButton*>(t("bleConnect")));
    }

    // Connect, then Done: the device is connected, its record stored exactly, its name listed,
    // the toast shown; the card leaves the found list and the selection is cleared.
    void connectThenDone_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("record");
        for (bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            QTest::addRow("start choices, %s", layout)
                << phone << QStringList()
                << t(R"({"id":"KV-58","type":"Bluetooth","port":"66:22:E3:10:04:A1","noCopies":1,)"
                     R"("kot":true,"bill":true,"58MM":false,"80MM":true})");
            QTest::addRow("no roles, 58 mm, %s", layout)
                << phone << QStringList{t("billPrinting"), t("kotPrinting"), t("paper58MM")}
                << t(R"({"id":"KV-58","type":"Bluetooth","port":"66:22:E3:10:04:A1","noCopies":1,)"
                     R"("kot":false,"bill":false,"58MM":true,"80MM":false})");
        }
    }
    void connectThenDone() {
        QFETCH(bool, phone);
        QFETCH(QStringList, clicks);
        QFETCH(QString, record);
        BleRun run;
        run.open(phone);
        run.report({{t("Kitchen"), kitchenAddress}, {t("KV-58"), kvAddress}});
        kv::AlertDialogPanel* choose = run.connectFound(1);
        QVERIFY(choose);
        QVERIFY(run.ble.connectRequests.isEmpty());
        for (const QString& box : std::as_const(clicks)) {
            const QByteArray name = box.toUtf8();
            run.click(choose, name.constData());
        }
        run.click(choose, "printingTypeDone");
        QVERIFY(!run.dialog());
        QCOMPARE(run.ble.connectRequests, QStringList{kvAddress});
        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{record});
        QCOMPARE(kv::AppPref::getBluetoothPrinterList().value_or(QStringList()),
                 QStringList{t("KV-58")});
        QCOMPARE(run.found(), QStringList{t("Kitchen/") + kitchenAddress});
        QCOMPARE(run.tab->selected(), AvailableBluetoothDevices::noSelection);
        QCOMPARE(run.toasts().last(), t("KV-58 Connected!!"));
        // The next poll shows it among the connected devices.
        run.poll();
        QCOMPARE(run.titles("bleConnectedRow"), QStringList{t("KV-58/") + kvAddress});
    }

    // Done waits for the device with the dialog open; a refusal saves nothing and leaves the
    // card listed and selected.
    void doneWaitsForTheConnection_data() {
        QTest::addColumn<bool>("succeed");
        QTest::newRow("connected") << true;
        QTest::newRow("refused") << false;
    }
    void doneWaitsForTheConnection() {
        QFETCH(bool, succeed);
        BleRun run;
        run.ble.connectAnswers.insert(kvAddress, FakeAnswer::Pending);
        run.open();
        run.report({{t("KV-58"), kvAddress}});
        kv::AlertDialogPanel* choose = run.connectFound(0);
        run.click(choose, "printingTypeDone");
        QCOMPARE(run.ble.pendingCount(), 1);
        QVERIFY(run.dialog());
        // Reports still reach the tab meanwhile.
        run.report({{t("KV-58"), kvAddress}, {t("Kitchen"), kitchenAddress}});
        QCOMPARE(run.found().size(), 2);
        run.ble.finishPending(kvAddress, succeed);
        run.settle();
        QVERIFY(!run.dialog());
        QCOMPARE(kv::AppPref::getPrinterList().size(), succeed ? 1 : 0);
        QCOMPARE(run.found(),
                 succeed ? QStringList{t("Kitchen/") + kitchenAddress}
                         : QStringList({t("KV-58/") + kvAddress, t("Kitchen/") + kitchenAddress}));
        QCOMPARE(run.tab->selected(), succeed ? AvailableBluetoothDevices::noSelection : 0);
        QCOMPARE(run.toasts(), succeed ? QStringList{t("KV-58 Connected!!")} : QStringList());
    }

    // Only a saved "Bluetooth" record of exactly this name counts as saved: a name that is a
    // key, a type, a value or a part of another printer's id is saved like any other.
    void savedOnlyByExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("kot") << t("kot") << true;
        QTest::newRow("LAN") << t("LAN") << true;
        QTest::newRow("true") << t("true") << true;
        QTest::newRow("part of another id") << t("KV") << true;
        QTest::newRow("a network printer's address") << t("192.168.1.9") << true;
        QTest::newRow("no name") << QString() << true;
        QTest::newRow("saved already") << t("KV-58") << false;
    }
    void savedOnlyByExactName() {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        BleRun run;
        const QStringList before{
            kv::PrinterRecord(t("192.168.1.9"), kv::PrinterRecord::lanType(), t("9100")).toText(),
            bleRecord(t("KV-58"), t("66:22:E3:10:04:00"))};
        QVERIFY(kv::AppPref::setPrinterList(before));
        run.open();
        run.report({{name, kitchenAddress}});
        run.click(run.connectFound(0), "printingTypeDone");
        const QStringList after = kv::AppPref::getPrinterList();
        QCOMPARE(after.size(), saved ? 3 : 2);
        if (saved) QCOMPARE(after.last(), bleRecord(name, kitchenAddress));
        QCOMPARE(kv::AppPref::getBluetoothPrinterList().value_or(QStringList()),
                 saved ? QStringList{name} : QStringList());
        QCOMPARE(run.toasts(), QStringList{name + t(" Connected!!")});
        QVERIFY(run.found().isEmpty());
    }

    // A saved printer in range is asked to connect, by every report that holds it, and is not
    // listed; one whose connection fails is listed like any other.
    void savedPrinterInRangeIsConnected_data() {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("connects") << false;
        QTest::newRow("refuses") << true;
    }
    void savedPrinterInRangeIsConnected() {
        QFETCH(bool, refuse);
        BleRun run;
        QVERIFY(kv::AppPref::setBluetoothPrinterList({t("KV-58")}));
        if (refuse) run.ble.connectAnswers.insert(kvAddress, FakeAnswer::Refuse);
        run.open();
        run.report({{t("KV-58"), kvAddress}});
        run.report({{t("KV-58"), kvAddress}, {t("Kitchen"), kitchenAddress}});
        QCOMPARE(run.ble.connectRequests,
                 refuse ? QStringList{kvAddress} : QStringList({kvAddress, kvAddress}));
        QCOMPARE(run.found(),
                 refuse ? QStringList({t("KV-58/") + kvAddress, t("Kitchen/") + kitchenAddress})
                        : QStringList{t("Kitchen/") + kitchenAddress});
        run.poll();
        QCOMPARE(run.titles("bleConnectedRow"),
                 refuse ? QStringList() : QStringList{t("KV-58/") + kvAddress});
        QVERIFY(kv::AppPref::getPrinterList().isEmpty());
    }

    // Disconnect: every record of the name goes, whatever its kind, one name off the list and
    // one toast each, while records of other names stay; a device without a record is
    // only disconnected; a refusal, or a record that cannot be read, keeps the records. A new
    // scan follows in every case.
    void disconnect_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("toasts");
        const QString first = bleRecord(t("KV-58"), kvAddress);
        const QString second = bleRecord(t("KV-58"), kvAddress, false, true, true);
        const QString bar = bleRecord(t("Bar"), kitchenAddress);
        const QString paired =
            kv::PrinterRecord(t("KV-58"), kv::PrinterRecord::pairedBluetoothType(), kvAddress)
                .toText();
        const QString lan =
            kv::PrinterRecord(t("KV-58"), kv::PrinterRecord::lanType(), t("9100")).toText();
        const QString failure = t("Enable to proceed your request!");
        const QStringList two{t("KV-58 Disconnected!!"), t("KV-58 Disconnected!!")};
        for (bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            QTest::addRow("two records, %s", layout)
                << phone << QStringList{first, bar, second} << false << QStringList{bar} << two;
            QTest::addRow("no record, %s", layout)
                << phone << QStringList() << false << QStringList() << QStringList();
            QTest::addRow("refused, %s", layout) << phone << QStringList{first, bar} << true
                                                 << QStringList{first, bar} << QStringList{failure};
            QTest::addRow("every kind of the name goes, %s", layout)
                << phone << QStringList{paired, bar, first, lan} << false << QStringList{bar}
                << QStringList{t("KV-58 Disconnected!!"), t("KV-58 Disconnected!!"),
                               t("KV-58 Disconnected!!")};
            QTest::addRow("unreadable record, %s", layout)
                << phone << QStringList{first, t("not json"), second} << false
                << QStringList{t("not json"), second}
                << QStringList{t("KV-58 Disconnected!!"), failure};
        }
    }
    void disconnect() {
        QFETCH(bool, phone);
        QFETCH(QStringList, saved);
        QFETCH(bool, refuse);
        QFETCH(QStringList, left);
        QFETCH(QStringList, toasts);
        BleRun run;
        const auto bleNames = [](const QStringList& records) {
            QStringList names;
            for (const kv::PrinterRecord& record : kv::PrinterRecord::readAll(records))
                if (record.type == kv::PrinterRecord::bluetoothType()) names.append(record.id);
            names.sort();
            return names;
        };
        QVERIFY(kv::AppPref::setPrinterList(saved));
        QVERIFY(kv::AppPref::setBluetoothPrinterList(bleNames(saved)));
        if (refuse) run.ble.disconnectAnswers.insert(kvAddress, FakeAnswer::Refuse);
        run.connectedDevice(t("KV-58"), kvAddress);
        run.poll();
        run.open(phone);
        const int scans = run.ble.scansStarted;
        const QStringList atStart = run.toasts();
        run.click(run.rows("bleConnectedRow").at(0), "bleDisconnect");
        QCOMPARE(run.ble.disconnectRequests, QStringList{kvAddress});
        // The phone says so when the new scan starts.
        if (phone) toasts.append(t("Searching For Devices..."));
        QCOMPARE(run.toasts().mid(atStart.size()), toasts);
        QCOMPARE(kv::AppPref::getPrinterList(), left);
        QStringList names = kv::AppPref::getBluetoothPrinterList().value_or(QStringList());
        names.sort();
        QCOMPARE(names, bleNames(left));
        QCOMPARE(run.ble.scansStarted, scans + 1);
    }

    // A switch-on answer other than "true" starts no scan and keeps the busy animation, as
    // does a scan that cannot start; a later Refresh answered "true" scans.
    void switchedOffKeepsTheBusyAnimation_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("scanFails");
        QTest::newRow("false") << t("false") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("scan cannot start") << t("true") << true;
    }
    void switchedOffKeepsTheBusyAnimation() {
        QFETCH(QString, answer);
        QFETCH(bool, scanFails);
        BleRun run;
        run.ble.switchOnAnswer = answer;
        if (scanFails) run.ble.scanError = t("There is no Bluetooth adapter");
        run.open();
        QCOMPARE(run.ble.scansStarted, scanFails ? 1 : 0);
        QVERIFY(run.tab->busy());
        QVERIFY(run.tab->findChild<QWidget*>(t("commonLoader"))->isVisible());
        QVERIFY(run.tab->findChild<QWidget*>(t("bleRefresh"))->isVisible());
        run.ble.switchOnAnswer = t("true");
        run.ble.scanError.reset();
        run.click(run.tab, "bleRefresh");
        QCOMPARE(run.ble.switchOnRequests, 2);
        QVERIFY(!run.tab->busy());
        QVERIFY(run.tab->findChild<QWidget*>(t("bleNotFound"))->isVisible());
    }

    // Desktop Test Print: the sample bill, paid, and the sample KOT on the saved printers (here
    // a network printer on a loopback listener), not on the BLE device.
    void desktopTestPrint() {
        BleRun run;
        kvtest::PrintedTickets tickets(run.printer(), 7);
        const auto characteristic = run.connectedDevice(t("KV-58"), kvAddress);
        run.poll();
        run.open();
        run.click(run.rows("bleConnectedRow").at(0), "bleTestPrint");
        QStringList log = tickets.log();
        log.sort();
        QCOMPARE(log, (QStringList{t("bill Test Order paid"), t("kot Test Order")}));
        const auto& connections = tickets.listener().connections();
        QCOMPARE(connections.size(), 2);
        const int billAt = tickets.jobName(connections[0].bytes).startsWith(t("bill")) ? 0 : 1;
        QVERIFY(
            kvtest::decodeEscPos(connections[billAt].bytes).text().contains(t("Margherita Pizza")));
        QVERIFY(characteristic->offered().isEmpty());
    }

    // Phone Test Print: the short test ticket on the BLE device of the card's name only.
    void phoneTestPrint() {
        BleRun run;
        const auto characteristic = run.connectedDevice(t("KV-58"), kvAddress);
        const auto other = run.connectedDevice(t("Bar"), kitchenAddress);
        run.poll();
        run.open(true);
        run.click(run.rows("bleConnectedRow").at(0), "bleTestPrint");
        QTRY_VERIFY(!characteristic->accepted().isEmpty());
        const QString text = kvtest::decodeEscPos(characteristic->accepted()).text();
        QVERIFY2(text.contains(t("Printer connected successfully")), qPrintable(text));
        QVERIFY(text.contains(t("Powered by Kavrello")));
        QVERIFY(other->offered().isEmpty());
    }

    // Leaving the tab stops its poll (and on the phone its scan); showing it again runs the
    // whole start once more.
    void reopeningRunsTheStartAgain_data() { layouts_data(); }
    void reopeningRunsTheStartAgain() {
        QFETCH(bool, phone);
        BleRun run(true, 10ms);
        run.open(phone);
        QTRY_VERIFY(run.ble.systemQueries >= 2);
        delete run.tab;
        run.tab = nullptr;
        QCOMPARE(run.ble.scansStopped, phone ? 1 : 0);
        const int queries = run.ble.systemQueries;
        QTest::qWait(50);
        QCOMPARE(run.ble.systemQueries, queries);
        // A report after the tab closed reaches no one.
        run.report({{t("Kitchen"), kitchenAddress}});

        run.open(phone);
        QCOMPARE(run.permission.calls,
                 (QStringList{t("check"), t("position"), t("check"), t("position")}));
        QCOMPARE(run.ble.switchOnRequests, 2);
        QCOMPARE(run.ble.scansStarted, 2);
        QTRY_VERIFY(run.ble.systemQueries > queries);
    }

    // The permission: a denied one is requested (twice when then denied for ever), a granted
    // one fetches the position; nothing else follows from it.
    void locationPermission_data() {
        QTest::addColumn<LocationPermissionAnswer>("check");
        QTest::addColumn<QList<LocationPermissionAnswer>>("requests");
        QTest::addColumn<QStringList>("calls");
        using A = LocationPermissionAnswer;
        QTest::newRow("granted while in use")
            << A::whileInUse << QList<A>() << QStringList{t("check"), t("position")};
        QTest::newRow("denied, then granted")
            << A::denied << QList<A>{A::always}
            << QStringList{t("check"), t("request"), t("position")};
        QTest::newRow("denied, then for ever")
            << A::denied << QList<A>{A::deniedForever, A::deniedForever}
            << QStringList{t("check"), t("request"), t("request")};
        QTest::newRow("denied twice")
            << A::denied << QList<A>{A::denied} << QStringList{t("check"), t("request")};
        QTest::newRow("denied for ever")
            << A::deniedForever << QList<A>{A::always} << QStringList{t("check"), t("request")};
        QTest::newRow("unable to determine")
            << A::unableToDetermine << QList<A>() << QStringList{t("check")};
    }
    void locationPermission() {
        QFETCH(LocationPermissionAnswer, check);
        QFETCH(QList<LocationPermissionAnswer>, requests);
        QFETCH(QStringList, calls);
        BleRun run;
        run.permission.checkAnswer = check;
        run.permission.requestAnswers = requests;
        run.open();
        QCOMPARE(run.permission.calls, calls);
        QCOMPARE(run.ble.scansStarted, 1);
    }

    // The desktop stand-in grants the permission and has no position.
    void desktopPermission() {
        kv::LocationPermission& desktop = kv::LocationPermission::platform();
        QCOMPARE(QCoro::waitFor(desktop.checkPermission()), LocationPermissionAnswer::always);
        QCOMPARE(QCoro::waitFor(desktop.requestPermission()), LocationPermissionAnswer::always);
        auto locating = [&desktop]() -> QCoro::Task<bool> {
            const auto position = co_await desktop.getCurrentPosition();
            co_return position.ok();
        };
        QVERIFY(!QCoro::waitFor(locating()));
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("bleDevices"), t("bleDevicesEmpty")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // As the application runs in Arabic: every widget is made right to left.
        QApplication::setLayoutDirection(dir);
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        BleRun run;
        if (kind == t("bleDevices")) {
            run.connectedDevice(t("KV-Printer-80"), t("66:22:E3:10:04:D4"));
            run.poll();
        }
        run.open(size.width() < 600, size, dir);
        if (kind == t("bleDevices")) {
            run.report({{t("Kitchen-58"), kitchenAddress},
                        {QString(), namelessAddress},
                        {t("MPT-II"), kvAddress}});
            run.tapRow("bleFoundRow", 0);
        }
        run.window.toastClock().advance(60000);
        run.settle();
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(BleDevicesTest)
#include "ble_devices_test.moc"
