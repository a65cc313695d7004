// The printer settings page in both layouts: the printing mode, the cash drawer, the cards, the
// desktop refresh with its network and Bluetooth parts, the page pushed by the printer-error
// dialog, and pictures at desktop and phone width in English and Arabic.
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/printer_card.h"
#include "printing/screens/printer_home_page.h"
#include "printing/screens/printer_home_page_m.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"
#include "support/page_window.h"
#include "support/printer_listener.h"
#include "support/snapshot/snapshot.h"

#include <QCoroTimer>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>

using kv::PrinterHomePage;
using kv::PrinterHomePageM;
using kv::PrinterRecord;
using kv::PrinterSettingsColumn;

namespace {

using kvtest::t;

// What the fake platform was asked during a refresh.
struct FacilityLog {
    QStringList probedSubnets;
    int bluetoothAsked = 0;
    // Names in the order the page asked to connect them, repeats included.
    QStringList connected;
};

// One run of the settings page tests: empty preferences, a registered printer store and a window
// with toasts and a first page beneath whatever a test opens. Tests change the preferences
// afterwards and then open a page, or have the store read them again.
struct HomeRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    kv::Navigator* navigator = window.build();

    explicit HomeRun(QSize size = kvtest::desktopWindow,
                     Qt::LayoutDirection direction = Qt::LeftToRight) {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        auto* first = new QWidget;
        first->setObjectName(t("firstPage"));
        navigator->push(first);
        window.stage(size, direction);
        window.addToasts();
    }
    // The window goes first, while the store its page works on is still registered. The default
    // facilities are static and would otherwise last into the next test.
    ~HomeRun() {
        window.close();
        PrinterHomePage::setDefaultFacilities(nullptr);
        registry.reset();
        kv::AppPref::resetForTests();
    }
    kv::PrinterProvider& store() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    template <typename Page> Page* open(Page* page) {
        navigator->push(page);
        settle();
        return page;
    }
    // A page pointer would convert to bool as well, but the template matches it exactly and is
    // chosen, so the two inner calls do not come back here. The casts give both branches of the
    // conditional one type.
    QWidget* open(bool phone) {
        return phone ? static_cast<QWidget*>(open(new PrinterHomePageM))
                     : static_cast<QWidget*>(open(new PrinterHomePage));
    }
    static PrinterSettingsColumn* settingsOf(QWidget* page) {
        return page->findChild<PrinterSettingsColumn*>();
    }
    ToastCard* toast() {
        return qobject_cast<ToastCard*>(ToastOverlay::of(window.widget())->currentView());
    }
    void settle() { kvtest::settle(3, kvtest::Deletes::AfterEach); }
};

// A property that is not set reads as false, so the mode tests check the chosen tile beside the
// one that must not be chosen.
bool chosen(QWidget* page, const char* tile) {
    return page->findChild<QWidget*>(t(tile))->property("chosen").toBool();
}

// Presses near the top left corner, not at the centre where Qt Test clicks by default.
void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10));
}

// Facilities that touch neither network nor Bluetooth: the functions write to the log or answer
// from the given names. The log is held by pointer and must outlive any refresh that uses it; the
// name lists are copied.
kv::DeviceStatusFacilities fakeFacilities(FacilityLog* log, QStringList scanned = {},
                                          QStringList held = {}) {
    kv::DeviceStatusFacilities facilities;
    // Ends at once and never calls the function for an answering host, so with this probe no
    // address leaves the store's list.
    facilities.lanProbe = [log](QString subnet, quint16, int,
                                std::function<void(QString)>) -> QCoro::Task<void> {
        log->probedSubnets.append(subnet);
        co_return;
    };
    facilities.enableBluetooth = [log]() -> QCoro::Task<QString> {
        ++log->bluetoothAsked;
        co_return t("true");
    };
    kv::BleScanReport report;
    for (const QString& name : scanned)
        report.append({name, t("id-") + name});
    // Delivers its single report inside the call, before the start of the scan has returned, so
    // the receiver has to be ready by then.
    facilities.startScan = [report](std::chrono::milliseconds,
                                    kv::DeviceStatusFacilities::ScanReports found) {
        found(report);
    };
    facilities.stopScan = [] {};
    facilities.connectDevice = [log](kv::BleScanResult device) {
        log->connected.append(device.name);
    };
    facilities.connectedDevices = [held]() -> QCoro::Task<QStringList> { co_return held; };
    facilities.scanMs = 5;
    return facilities;
}

} // namespace

class PrinterHomePageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    void cleanup() {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    // Qt Test does not run a slot whose name ends in _data as a test, so this can be shared by the
    // data functions below.
    void layouts_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }

    // An unset mode becomes manual and is stored; a stored mode is shown as it is.
    void modeAtStart_data() { layouts_data(); }
    void modeAtStart() {
        QFETCH(bool, phone);
        HomeRun run(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        QWidget* page = run.open(phone);
        // The run starts from cleared preferences, so the 1 can only have been written by opening
        // the page.
        QCOMPARE(kv::AppPref::getPrintingMode(), std::optional<qint64>(1));
        QVERIFY(chosen(page, "manualPrintTile") && !chosen(page, "autoPrintTile"));
        // Written behind the open page; a second page is opened to read it.
        kv::AppPref::setPrintingMode(2);
        page = run.open(phone);
        QVERIFY(!chosen(page, "manualPrintTile") && chosen(page, "autoPrintTile"));
    }

    // Each tap stores its mode, moves the highlight and shows its toast, even when the mode was
    // already chosen.
    void modeToasts_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<QString>("toast");
        // Opening the page already stores manual, so "manual again" taps the mode in force and
        // still expects a toast.
        for (bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            QTest::addRow("auto, %s", layout) << phone << t("autoPrintTile") << qint64(2)
                                              << t("Printer has set to Auto Printing Mode!!");
            QTest::addRow("manual again, %s", layout)
                << phone << t("manualPrintTile") << qint64(1)
                << t("Printer has set to Manual Printing Mode!!");
        }
    }
    void modeToasts() {
        QFETCH(bool, phone);
        QFETCH(QString, tile);
        QFETCH(qint64, mode);
        QFETCH(QString, toast);
        HomeRun run(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        QWidget* page = run.open(phone);
        tap(page->findChild<QWidget*>(tile));
        run.settle();
        QCOMPARE(kv::AppPref::getPrintingMode(), std::optional<qint64>(mode));
        QCOMPARE(chosen(page, "autoPrintTile"), mode == 2);
        QCOMPARE(chosen(page, "manualPrintTile"), mode == 1);
        QVERIFY(page->findChild<QWidget*>(tile)->findChild<QWidget*>(t("modeTick"))->isVisible());
        QVERIFY(run.toast());
        QCOMPARE(run.toast()->message(), toast);
        QCOMPARE(run.toast()->objectName(), t("customToast"));
    }

    void cashDrawer_data() { layouts_data(); }
    void cashDrawer() {
        QFETCH(bool, phone);
        HomeRun run(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        // Stored before the page is opened, because the box takes its value when the page is
        // built.
        kv::AppPref::setCashDrawerSetting(true);
        QWidget* page = run.open(phone);
        auto* box = page->findChild<CustomSquareCheckBox*>(t("cashDrawerBox"));
        QVERIFY(box->value());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(kv::AppPref::getCashDrawerSetting(), std::optional<bool>(false));
        QVERIFY(!box->value());
        page = run.open(phone);
        QVERIFY(!page->findChild<CustomSquareCheckBox*>(t("cashDrawerBox"))->value());
        QTest::mouseClick(page->findChild<CustomSquareCheckBox*>(t("cashDrawerBox")),
                          Qt::LeftButton);
        QCOMPARE(kv::AppPref::getCashDrawerSetting(), std::optional<bool>(true));
    }

    // The cards follow the store: none and the notice while it is empty, one per record in
    // order, made afresh when a record goes so no card shows a record that moved.
    void cards_data() { layouts_data(); }
    void cards() {
        QFETCH(bool, phone);
        HomeRun run(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        QWidget* page = run.open(phone);
        QVERIFY(page->findChild<QLabel*>(t("noPrinterFound"))->isVisible());
        QCOMPARE(page->findChild<QLabel*>(t("noPrinterFound"))->text(), t("No Printer Found"));
        QVERIFY(page->findChildren<kv::PrinterCard*>().isEmpty());

        kv::AppPref::setPrinterList({PrinterRecord(t("10.0.0.5"), t("LAN"), t("9100")).toText(),
                                     PrinterRecord(t("BT-58"), t("Bluetooth"), {}).toText()});
        // Writing the preferences does not reach the store by itself; the cards appear only after
        // it reads the list again.
        run.store().fetchPrinterList();
        run.settle();
        QList<kv::PrinterCard*> cards = HomeRun::settingsOf(page)->cards();
        QCOMPARE(cards.size(), 2);
        QVERIFY(!page->findChild<QLabel*>(t("noPrinterFound"))->isVisible());
        QCOMPARE(cards.at(1)->printer()["id"].get<std::string>(), "BT-58");

        [[maybe_unused]] auto removal = run.store().removePrinter(0);
        run.settle();
        cards = HomeRun::settingsOf(page)->cards();
        QCOMPARE(cards.size(), 1);
        // The card is a new one and loads from the start, so its record is read only once loading
        // ends. BT-58 has moved from index 1 to 0.
        QTRY_VERIFY(!cards.at(0)->isLoading());
        QCOMPARE(cards.at(0)->printer()["id"].get<std::string>(), "BT-58");
    }

    // Both lists empty: the saved printers are reloaded and nothing is probed or asked.
    void refreshWithNothingSaved() {
        HomeRun run;
        FacilityLog log;
        auto* page = run.open(new PrinterHomePage(fakeFacilities(&log)));
        // The stored address alone must not start a probe: with no saved addresses to tick off,
        // there is nothing for it to find.
        kv::AppPref::setPrinterIP(t("127.0.0.9"));
        kv::AppPref::setPrinterList({PrinterRecord(t("Bar"), t("USB"), {}).toText()});
        // The store still has the empty list from before, so the 1 below is the work of the
        // refresh.
        QCOMPARE(run.store().savedPrinterList().size(), 0);
        // Goes through the visible button; the later refresh tests call getDeviceStatus() to have
        // a task to wait for.
        QTest::mouseClick(page->settings()->refreshButton(), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.store().savedPrinterList().size(), 1);
        QCOMPARE(page->settings()->cards().size(), 1);
        QVERIFY(log.probedSubnets.isEmpty());
        QCOMPARE(log.bluetoothAsked, 0);
    }

    // Without a stored address, or one without a dot, nothing is probed; Bluetooth still runs.
    void refreshWithoutAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("subnets");
        QTest::newRow("unset") << QString() << QStringList();
        QTest::newRow("no dot") << t("printer") << QStringList();
        QTest::newRow("host name") << t("printer.shop.example") << QStringList();
        QTest::newRow("address") << t("127.0.0.9") << QStringList{t("127.0.0")};
    }
    void refreshWithoutAddress() {
        QFETCH(QString, address);
        QFETCH(QStringList, subnets);
        HomeRun run;
        // A null string stands for the unset row, where the preference is not written at all.
        if (!address.isNull()) kv::AppPref::setPrinterIP(address);
        kv::AppPref::setPrinterIPList({t("127.0.0.5")});
        kv::AppPref::setBluetoothPrinterList({t("BT-58"), t("BT-80")});
        FacilityLog log;
        auto* page = run.open(new PrinterHomePage(
            fakeFacilities(&log, {t("Other"), t("BT-80"), t("BT-58")}, {t("BT-80"), t("Other")})));
        // A QCoro task runs as soon as it is called, so the refresh is under way here and
        // waitFor() only sees it to the end.
        auto check = page->getDeviceStatus();
        QCoro::waitFor(std::move(check));
        QCOMPARE(log.probedSubnets, subnets);
        QCOMPARE(log.bluetoothAsked, 1);
        // The order is that of the scan report, not of the saved list, and "Other" is skipped
        // because it was not saved.
        QCOMPARE(log.connected, QStringList({t("BT-80"), t("BT-58")}));
        // BT-80 leaves the list because the system holds it connected. BT-58 was asked to connect
        // but is not held, so it stays, and "Other" was not on the list.
        QCOMPARE(run.store().printerIdsList(), QStringList({t("127.0.0.5"), t("BT-58")}));
    }

    // Bluetooth that does not answer "true" leaves the scan alone.
    void refreshBluetoothOff() {
        HomeRun run;
        kv::AppPref::setBluetoothPrinterList({t("BT-58")});
        FacilityLog log;
        // BT-58 is both in the scan and held connected, so if the refresh went on after the
        // refusal it would show in the log and in the list.
        kv::DeviceStatusFacilities facilities = fakeFacilities(&log, {t("BT-58")}, {t("BT-58")});
        facilities.enableBluetooth = []() -> QCoro::Task<QString> { co_return t("false"); };
        auto* page = run.open(new PrinterHomePage(facilities));
        auto check = page->getDeviceStatus();
        QCoro::waitFor(std::move(check));
        QVERIFY(log.connected.isEmpty());
        QCOMPARE(run.store().printerIdsList(), QStringList{t("BT-58")});
    }

    // The platform's Bluetooth half through the printer store's BLE client: switched on, a scan
    // of the refresh's length whose saved names are connected from every report, then the
    // devices the system holds connected leave the not-yet-seen list; switched off, no scan.
    // Reports after the refresh reach it no more.
    void refreshBluetoothThroughTheClient_data() {
        QTest::addColumn<QString>("switchOn");
        QTest::newRow("on") << t("true");
        QTest::newRow("off") << t("false");
    }
    void refreshBluetoothThroughTheClient() {
        QFETCH(QString, switchOn);
        const bool on = switchOn == t("true");
        // Declared before the run, so it is destroyed after the store that has its pointer.
        kvtest::FakeBleClient ble;
        HomeRun run;
        ble.switchOnAnswer = switchOn;
        const kv::BleScanResult other{t("Other"), t("id-o")};
        const kv::BleScanResult bt80{t("BT-80"), t("id-80")};
        const kv::BleScanResult bt58{t("BT-58"), t("id-58")};
        // The second report repeats the first and adds one device, like a scan that reports all
        // its findings so far.
        ble.scanReports = {{other, bt80}, {other, bt80, bt58}};
        run.store().setBleClient(&ble);
        kv::AppPref::setBluetoothPrinterList({t("BT-58"), t("BT-80"), t("BT-99")});
        kv::DeviceStatusFacilities facilities = kv::DeviceStatusFacilities::platform();
        facilities.scanMs = 30;
        auto* page = run.open(new PrinterHomePage(facilities));
        QStringList ended;
        connect(page, &PrinterHomePage::statusPartEnded, this,
                [&ended](const QString& part) { ended.append(part); });
        auto check = page->getDeviceStatus();
        QCoro::waitFor(std::move(check));
        QCOMPARE(ble.switchOnRequests, 1);
        QCOMPARE(ble.scansStarted, on ? 1 : 0);
        if (on) {
            QCOMPARE(ble.lastScanTimeout, std::optional<std::chrono::milliseconds>(30));
            QCOMPARE(ble.scansStopped, 1);
        }
        // Connects follow the reports without weeding out repeats: the first report gives id-80,
        // the second id-80 again and then id-58. "Other" is not saved and is passed over.
        QCOMPARE(ble.connectRequests,
                 on ? QStringList({t("id-80"), t("id-80"), t("id-58")}) : QStringList());
        // BT-99 is in no report and so stays; with Bluetooth off all three do.
        QCOMPARE(run.store().printerIdsList(),
                 on ? QStringList{t("BT-99")} : QStringList({t("BT-58"), t("BT-80"), t("BT-99")}));
        QCOMPARE(ended, on ? QStringList{t("bluetooth")} : QStringList());
        // BT-58 is a saved name, so a handler still listening would ask for a fourth connection;
        // the count has to stay at 3.
        ble.report({bt58});
        QCOMPARE(ble.connectRequests.size(), on ? 3 : 0);
        run.store().setBleClient(nullptr);
    }

    // The platform probe on loopback hosts: the hosts that answer on the port leave the
    // not-yet-seen list, the silent one stays, and the page is redrawn when the probe ends.
    void refreshPrunesAnsweringHosts() {
        HomeRun run;
        kvtest::PrinterListener first;
        first.setHostNumber(5);
        QVERIFY(first.listen());
        kvtest::PrinterListener second;
        second.setHostNumber(7);
        // The probe uses one port for all hosts, so the second listener takes the port the first
        // was given.
        QVERIFY(second.listen(first.port()));
        // The address only supplies the subnet 127.0.0; host 42 itself is not on the list. Host 6
        // has no listener.
        kv::AppPref::setPrinterIP(t("127.0.0.42"));
        kv::AppPref::setPrinterIPList({t("127.0.0.5"), t("127.0.0.6"), t("127.0.0.7")});
        kv::AppPref::setBluetoothPrinterList({t("BT-58")});
        kv::DeviceStatusFacilities facilities = kv::DeviceStatusFacilities::platform();
        facilities.lanPort = first.port();
        facilities.lanTimeoutMs = 1000;
        auto* page = run.open(new PrinterHomePage(facilities));
        QStringList ended;
        connect(page, &PrinterHomePage::statusPartEnded, this,
                [&ended](const QString& part) { ended.append(part); });
        auto check = page->getDeviceStatus();
        QCoro::waitFor(std::move(check));
        QCOMPARE(run.store().printerIdsList(), QStringList({t("127.0.0.6"), t("BT-58")}));
        QCOMPARE(ended, QStringList{t("lan")});
        // The connection counts show that the two hosts left the list because they were really
        // reached.
        QVERIFY(first.connections().size() >= 1 && second.connections().size() >= 1);
    }

    // A page closed while its refresh runs: the parts still end and prune the store's list,
    // and nothing is drawn on the page that is gone.
    void refreshOutlivesPage() {
        HomeRun run;
        kv::AppPref::setPrinterIP(t("127.0.0.9"));
        kv::AppPref::setPrinterIPList({t("127.0.0.5"), t("127.0.0.6")});
        kv::AppPref::setBluetoothPrinterList({t("BT-58")});
        FacilityLog log;
        kv::DeviceStatusFacilities facilities = fakeFacilities(&log, {}, {t("BT-58")});
        // Captures nothing: after the wait it uses only its parameter, which the coroutine keeps
        // alive, so it does not depend on the page's facilities still being there.
        facilities.lanProbe = [](QString, quint16, int,
                                 std::function<void(QString)> answered) -> QCoro::Task<void> {
            // A wait of zero still suspends, so no answer can come before the test has gone on to
            // pop the page.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            answered(t("127.0.0.6"));
        };
        QPointer<PrinterHomePage> page = run.open(new PrinterHomePage(facilities));
        auto check = page->getDeviceStatus();
        QVERIFY(run.navigator->pop());
        run.settle();
        QVERIFY(!page);
        QCoro::waitFor(std::move(check));
        // Host 6 answered and BT-58 is held connected, so only host 5 is left.
        QCOMPARE(run.store().printerIdsList(), QStringList{t("127.0.0.5")});
    }

    // Pushed by the printer-error dialog: a page of its own, with the title and a back arrow
    // that returns to the dialog.
    void ownPageFromErrorDialog() {
        HomeRun run;
        QPointer<kv::Route> dialog = kv::CustomAlertDialog().showPrinterErrorAlertDailog(
            run.navigator->topRoute()->widget(), t("P1"));
        run.settle();
        QTest::mouseClick(dialog->widget()->findChild<QPushButton*>(t("printerErrorSettings")),
                          Qt::LeftButton);
        run.settle();
        QWidget* page = run.navigator->topRoute()->widget();
        // The default size is the desktop's, so the dialog picks this layout.
        QVERIFY(qobject_cast<PrinterHomePage*>(page));
        QCOMPARE(page->findChild<QLabel*>(t("printerSettingTitle"))->text(), t("Printer Setting"));
        QVERIFY(!page->findChild<QWidget*>(t("printerSettingBand"))->isVisible());
        QVERIFY(page->findChild<QWidget*>(t("PrinterTabsHomePage"))->isVisible());
        QTest::mouseClick(page->findChild<QPushButton*>(t("printerSettingBack")), Qt::LeftButton);
        run.settle();
        // The guarded pointer is still set only if the dialog was kept under the page, so this
        // also rules out a dialog made afresh.
        QCOMPARE(run.navigator->topRoute(), dialog.data());
    }

    void snapshot_data() {
        kvtest::addSnapshotRows({t("printerSettings"), t("printerSettingsEmpty")});
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        QApplication::setLayoutDirection(dir);
        // Language and direction are set before the run, so everything it builds already has them.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        HomeRun run(size, dir);
        // Only the filled kind saves printers, one for each of three types; the other kind leaves
        // the store empty and shows the notice.
        if (kind == t("printerSettings")) {
            PrinterRecord usb(t("EPSON TM-T82"), t("USB"), {});
            usb.noCopies = 2;
            kv::AppPref::setPrinterList(
                {PrinterRecord(t("192.168.1.87"), t("LAN"), t("9100")).toText(), usb.toText(),
                 PrinterRecord(t("BT-58"), t("Bluetooth"), {}).toText()});
            run.store().fetchPrinterList();
        }
        run.open(size == kvtest::phoneWindow);
        // Gives the cards time to load, so that the picture does not catch their loading view.
        QTest::qWait(20);
        run.settle();
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(PrinterHomePageTest)
#include "printer_home_page_test.moc"
