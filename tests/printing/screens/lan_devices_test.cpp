// The network printer tab driven as a cashier would: which subnet a stored address scans, found
// and saved rows, Connect and Done, Disconnect, Test Print on a printer listener, and pictures at
// desktop and phone width in English and Arabic.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/preferences_store.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/floating_banner.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "printing/lan_discovery.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/available_lan_devices.h"
#include "printing/screens/lan_devices_m.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/printed_tickets.h"
#include "support/printer_listener.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::AvailableLanDevices;

namespace {

using kvtest::t;

// Records the subnets it is asked to scan; results come only when a test hands them over.
class LanFakeDiscovery : public kv::LanDiscovery {
public:
    // Instances alive now, oldest first. The constructor appends and the destructor removes, so
    // last() can't point at a deleted discovery.
    static inline QList<LanFakeDiscovery*> made;
    LanFakeDiscovery() { made.append(this); }
    ~LanFakeDiscovery() override { made.removeOne(this); }
    // Notes the request and expands the subnet to its host addresses, but emits nothing. The scan
    // stays open until a test calls answer().
    void discover(const QString& subnet) override {
        asked.append(subnet);
        probed = kv::lanHostAddresses(subnet);
    }
    void stop() override { ++stops; }
    // Plays back the last discover(): one result per probed address, in address order, then
    // finished. The order within accepted has no effect, and an accepted address outside the
    // probed subnet is never reported. Without an earlier discover() only finished is emitted.
    void answer(const QStringList& accepted) {
        for (const QString& address : probed)
            emit result(address, accepted.contains(address));
        emit finished();
    }
    QStringList asked;
    QStringList probed;
    int stops = 0;
};

// One cashier run: folders, preferences, the printer store, and a window with a route stack whose
// page holds the tab.
struct LanRun {
    // Declared first, so it is constructed before the other members and destroyed after them.
    kvtest::TestFolders folders;
    // Optional so that its lifetime can be steered: it is filled only after the preferences are
    // initialised and emptied in the destructor before they are reset.
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    // Initialised from window, so window has to stay declared above it.
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    // Null until open(). The page's layout makes the tab a child of page, so a test that deletes
    // the tab itself must also clear this pointer.
    AvailableLanDevices* tab = nullptr;

    // Pass false to keep a discovery factory the test has already set; the default replaces it
    // with the fake. The tab is not built here, which leaves the test room to store its
    // preferences before open().
    explicit LanRun(bool fake = true) {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        if (fake)
            AvailableLanDevices::setDiscoveryFactory(
                [] { return std::make_unique<LanFakeDiscovery>(); });
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        navigator->push(page);
    }
    // The window closes while the registry still exists, and the registry goes before the
    // preferences are reset. The factory and the locale outlive this object, so they are put back
    // here to keep one test's choice from reaching the next.
    ~LanRun() {
        window.close();
        registry.reset();
        AvailableLanDevices::setDiscoveryFactory({});
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    // Builds the tab, which reads the stored printer address and starts its scan, so preferences
    // must be set before this call. The phone flag picks only the class; the window keeps the
    // desktop size unless a size is passed too.
    void open(bool phone = false, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        tab = phone ? new kv::LanDevicesM : new AvailableLanDevices;
        page->layout()->addWidget(tab);
        window.stage(size, direction);
        settle();
    }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    // The newest fake still alive, or null when there is none, as before open() or when a test
    // uses the real scan.
    LanFakeDiscovery* fake() const {
        return LanFakeDiscovery::made.isEmpty() ? nullptr : LanFakeDiscovery::made.last();
    }
    void settle() const { kvtest::settle(1, kvtest::Deletes::AfterEach); }
    // Looks the rows up afresh by object name, in child order. Tests index the result by position
    // and ask again after a click instead of keeping old row pointers.
    QList<QWidget*> rows(const char* name) const {
        QList<QWidget*> shown;
        for (QWidget* row : tab->findChildren<QWidget*>(t(name)))
            shown.append(row);
        return shown;
    }
    // Null when no such dialog is below the navigator. findChild also finds hidden widgets, so a
    // test that expects null needs the closed dialog to be destroyed, not merely hidden.
    kv::AlertDialogPanel* dialog(const char* name) const {
        return navigator->findChild<kv::AlertDialogPanel*>(t(name));
    }
    // Searches only below the given widget, which keeps equally named buttons in other rows apart.
    // It settles after the click, so the caller can check the outcome at once.
    void click(QWidget* within, const char* name) {
        auto* button = within->findChild<QAbstractButton*>(t(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

} // namespace

// Each test builds its own LanRun with fresh preferences and its own tab, so the tests do not
// depend on the order they run in.
class LanDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Only an address whose first three parts are numbers of 0 to 255 starts a scan.
    void scanOnlyANumberedSubnet_data() {
        QTest::addColumn<QString>("printerIp"); // "-": none stored
        QTest::addColumn<QString>("subnet");    // empty: nothing scanned
        QTest::newRow("printer address") << "192.168.1.50"
                                         << "192.168.1";
        QTest::newRow("none stored") << "-"
                                     << "";
        QTest::newRow("no point") << "printer"
                                  << "";
        // It has three parts like a subnet, but none of them is a number.
        QTest::newRow("host name") << "printer.shop.example"
                                   << "";
        // The third part is one above the limit of 255.
        QTest::newRow("256") << "192.168.256.50"
                             << "";
        // Both parts are numbers, but the third one is missing.
        QTest::newRow("1.2") << "1.2"
                             << "";
        QTest::newRow("a.b.c.d") << "a.b.c.d"
                                 << "";
    }
    void scanOnlyANumberedSubnet() {
        QFETCH(QString, printerIp);
        QFETCH(QString, subnet);
        LanRun run;
        // With "-" the preference is left unset, which is a different case from storing an empty
        // text.
        if (printerIp != t("-")) QVERIFY(kv::AppPref::setPrinterIP(printerIp));
        run.open();
        // The tab creates its discovery even when there is nothing to scan, so asked can be read
        // in every row of the table.
        QVERIFY(run.fake());
        QCOMPARE(run.fake()->asked, subnet.isEmpty() ? QStringList() : QStringList{subnet});
        if (!subnet.isEmpty()) {
            // The hosts run from .1 to .255: .0 is left out and .255 is included, which makes 255
            // addresses.
            QCOMPARE(run.fake()->probed.size(), 255);
            QCOMPARE(run.fake()->probed.first(), subnet + t(".1"));
            QCOMPARE(run.fake()->probed.last(), subnet + t(".255"));
        }
        // No answer has been given yet, so the notice shows both while a scan is open and when
        // none was started.
        QVERIFY(run.tab->findChild<QWidget*>(t("lanNotFound"))->isVisible());
    }

    // The real scan on the loopback network: a listed printer is a saved row, another a found
    // one; "Add Printer" stores the address and a newer scan replaces the rows.
    void realScanSortsTheRows() {
        kvtest::PrinterListener found;
        found.setHostNumber(7);
        QVERIFY(found.listen());
        kvtest::PrinterListener saved;
        saved.setHostNumber(8);
        // A scan tries one port on all addresses, so the second listener takes the first one's
        // port on its own loopback address.
        QVERIFY(saved.listen(found.port()));
        const quint16 port = found.port();
        // Set before the LanRun below, whose false argument leaves this factory in place.
        AvailableLanDevices::setDiscoveryFactory([port] {
            auto discovery = std::make_unique<kv::TcpLanDiscovery>();
            discovery->setPort(port);
            discovery->setTimeoutMs(1000);
            return discovery;
        });
        LanRun run(false);
        QVERIFY(kv::AppPref::setPrinterIP(t("127.0.0.1")));
        QVERIFY(kv::AppPref::setPrinterIPList({t("127.0.0.8")}));
        run.open();
        // Results come from real sockets through the event loop, so these checks poll instead of
        // comparing once.
        QTRY_COMPARE(run.tab->foundAddresses(), QStringList{t("127.0.0.7")});
        QTRY_COMPARE(run.tab->savedAddresses(), QStringList{t("127.0.0.8")});
        run.settle();
        QCOMPARE(run.rows("lanSavedRow").size(), 1);
        QCOMPARE(run.rows("lanFoundRow").size(), 1);
        QVERIFY(run.rows("lanSavedRow").first()->findChild<QPushButton*>(t("lanTestPrint")));
        // Connect belongs to the selected row only, and nothing is selected yet.
        QVERIFY(!run.rows("lanFoundRow").first()->findChild<QPushButton*>(t("lanConnect")));

        // "Add Printer": an empty field is refused; an address is stored and scanned.
        run.click(run.tab, "lanAdd");
        kv::AlertDialogPanel* add = run.dialog("addLanPrinterDialog");
        QVERIFY(add);
        run.click(add, "lanAddPrinter");
        // The refused dialog stays open, so the same pointer is used for the second attempt.
        QVERIFY(add->findChild<QLabel*>(t("lanAddressError"))->isVisible());
        // The new address lies in the same subnet, so the next scan meets the same two printers
        // while the stored address differs.
        QTest::keyClicks(add->findChild<QLineEdit*>(t("lanAddressField")), t("127.0.0.99"));
        run.click(add, "lanAddPrinter");
        QVERIFY(!run.dialog("addLanPrinterDialog"));
        QCOMPARE(kv::AppPref::getPrinterIP(), std::optional<QString>(t("127.0.0.99")));
        // The field's text lives in the provider and would outlast the dialog, so a successful add
        // has to clear it.
        QCOMPARE(run.printer().addressController().text(), QString());
        // A second scan: each printer took one more probe.
        QTRY_COMPARE(found.connections().size(), 2);
        QTRY_COMPARE(saved.connections().size(), 2);
        // These rows equal those of the first scan, so only the connection counts above prove that
        // a second scan ran.
        QTRY_COMPARE(run.tab->foundAddresses(), QStringList{t("127.0.0.7")});
        QTRY_COMPARE(run.tab->savedAddresses(), QStringList{t("127.0.0.8")});
    }

    // Connect, then Done: the record as stored, the address list, the rows and the selection.
    void connectThenDone_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("record");
        // Untouched, the dialog has both roles and 80 mm ticked. The adjacent raw strings join
        // into one text, which is compared exactly, key order included.
        QTest::newRow("start choices")
            << QStringList()
            << R"({"id":"192.168.1.50","type":"LAN","port":"9100","noCopies":1,)"
               R"("kot":true,"bill":true,"58MM":false,"80MM":true})";
        // One click turns the ticked bill role off; the click on 58 mm also unticks 80 mm.
        QTest::newRow("no bill, 58 mm")
            << QStringList{t("billPrinting"), t("paper58MM")}
            << R"({"id":"192.168.1.50","type":"LAN","port":"9100","noCopies":1,)"
               R"("kot":true,"bill":false,"58MM":true,"80MM":false})";
        // The paper boxes work as a pair: clicking the ticked one leaves it ticked, whereas the
        // two role boxes toggle off.
        QTest::newRow("ticked 80 mm stays, no roles")
            << QStringList{t("paper80MM"), t("billPrinting"), t("kotPrinting")}
            << R"({"id":"192.168.1.50","type":"LAN","port":"9100","noCopies":1,)"
               R"("kot":false,"bill":false,"58MM":false,"80MM":true})";
        // The ticks go 58, 80, 58, and the fourth click hits the box already ticked, so 58 mm
        // stays.
        QTest::newRow("58 then 80")
            << QStringList{t("paper58MM"), t("paper80MM"), t("paper58MM"), t("paper58MM")}
            << R"({"id":"192.168.1.50","type":"LAN","port":"9100","noCopies":1,)"
               R"("kot":true,"bill":true,"58MM":true,"80MM":false})";
    }
    void connectThenDone() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, record);
        LanRun run;
        QVERIFY(kv::AppPref::setPrinterIP(t("192.168.1.50")));
        QVERIFY(kv::AppPref::setPrinterIPList({t("192.168.1.9")}));
        run.open();
        run.fake()->answer({t("192.168.1.9"), t("192.168.1.50"), t("192.168.1.77")});
        run.settle();
        QCOMPARE(run.tab->foundAddresses(), (QStringList{t("192.168.1.50"), t("192.168.1.77")}));
        QCOMPARE(run.tab->savedAddresses(), QStringList{t("192.168.1.9")});

        // Clicks near the row's corner; without a position mouseClick would aim at the centre.
        QTest::mouseClick(run.rows("lanFoundRow").first(), Qt::LeftButton, {}, QPoint(5, 5));
        run.settle();
        // The selection is an index into the found rows: 0 is 192.168.1.50.
        QCOMPARE(run.printer().select(), 0);
        run.click(run.rows("lanFoundRow").first(), "lanConnect");
        // Connect clears the selection as the dialog opens, before Done is clicked.
        QCOMPARE(run.printer().select(), kv::PrinterProvider::noSelection);
        kv::AlertDialogPanel* choose = run.dialog("selectPrintingTypeDialog");
        QVERIFY(choose);
        for (const QString& box : std::as_const(clicks)) {
            // Kept in a variable so the bytes behind constData() live through the call.
            QByteArray name = box.toUtf8();
            run.click(choose, name.constData());
        }
        // The expected ticks are derived from the record: exactly one paper box is on, so 80 mm is
        // the opposite of 58 mm.
        const bool paper58 = record.contains(t(R"("58MM":true)"));
        QCOMPARE(choose->findChild<CustomSquareCheckBox*>(t("paper58MM"))->value(), paper58);
        QCOMPARE(choose->findChild<CustomSquareCheckBox*>(t("paper80MM"))->value(), !paper58);
        run.click(choose, "printingTypeDone");
        QVERIFY(!run.dialog("selectPrintingTypeDialog"));

        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{record});
        // The new address is appended after the one already listed.
        QCOMPARE(kv::AppPref::getPrinterIPList().value_or(QStringList()),
                 (QStringList{t("192.168.1.9"), t("192.168.1.50")}));
        // The fake answered only once, so the row moves from found to saved without new scan
        // results.
        QCOMPARE(run.tab->savedAddresses(), (QStringList{t("192.168.1.9"), t("192.168.1.50")}));
        QCOMPARE(run.tab->foundAddresses(), QStringList{t("192.168.1.77")});
        QCOMPARE(run.printer().select(), kv::PrinterProvider::noSelection);
        QCOMPARE(run.rows("lanSavedRow").size(), 2);
    }

    // A saved row's tap selects the found row at its own position: the second saved row
    // highlights the second found row and gives it Connect.
    void savedRowTapSelectsTheFoundRowAtItsPosition() {
        LanRun run;
        QVERIFY(kv::AppPref::setPrinterIP(t("192.168.1.50")));
        QVERIFY(kv::AppPref::setPrinterIPList({t("192.168.1.2"), t("192.168.1.3")}));
        run.open();
        // The first two are in the stored list and become saved rows 0 and 1; .4 and .5 become
        // found rows 0 and 1.
        run.fake()->answer(
            {t("192.168.1.2"), t("192.168.1.3"), t("192.168.1.4"), t("192.168.1.5")});
        run.settle();
        QTest::mouseClick(run.rows("lanSavedRow").at(1), Qt::LeftButton, {}, QPoint(5, 5));
        run.settle();
        QCOMPARE(run.printer().select(), 1);
        const QList<QWidget*> found = run.rows("lanFoundRow");
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(1)->property("address").toString(), t("192.168.1.5"));
        QVERIFY(found.at(1)->findChild<QPushButton*>(t("lanConnect")));
        QVERIFY(!found.at(0)->findChild<QPushButton*>(t("lanConnect")));
    }

    // Cancel empties the field and stores nothing; "Add Printer" stores any text, and a text of
    // no numbered subnet scans nothing but still empties the rows.
    void addLanPrinterDialog() {
        LanRun run;
        QVERIFY(kv::AppPref::setPrinterIP(t("192.168.1.50")));
        run.open();
        run.fake()->answer({t("192.168.1.50")});
        run.settle();
        run.click(run.tab, "lanAdd");
        kv::AlertDialogPanel* add = run.dialog("addLanPrinterDialog");
        QVERIFY(add);
        QCOMPARE(add->findChild<QLineEdit*>(t("lanAddressField"))->placeholderText(),
                 t("Enter Printer IP Adress"));
        // A valid address, so a Cancel that went on to store or scan would show up in the checks
        // below.
        QTest::keyClicks(add->findChild<QLineEdit*>(t("lanAddressField")), t("10.0.0.5"));
        run.click(add, "lanAddCancel");
        QVERIFY(!run.dialog("addLanPrinterDialog"));
        QCOMPARE(run.printer().addressController().text(), QString());
        QCOMPARE(kv::AppPref::getPrinterIP(), std::optional<QString>(t("192.168.1.50")));
        // Still just the scan from open(); 10.0.0 was not asked for.
        QCOMPARE(run.fake()->asked, QStringList{t("192.168.1")});

        run.click(run.tab, "lanAdd");
        add = run.dialog("addLanPrinterDialog");
        // The second dialog starts empty because Cancel cleared the shared text.
        QVERIFY(add->findChild<QLineEdit*>(t("lanAddressField"))->text().isEmpty());
        // Not a numbered subnet, so the text is stored as typed but no second scan is asked for.
        QTest::keyClicks(add->findChild<QLineEdit*>(t("lanAddressField")), t("kitchen.local"));
        run.click(add, "lanAddPrinter");
        QVERIFY(!run.dialog("addLanPrinterDialog"));
        QCOMPARE(kv::AppPref::getPrinterIP(), std::optional<QString>(t("kitchen.local")));
        QCOMPARE(run.fake()->asked, QStringList{t("192.168.1")});
        // The row from the earlier answer is gone although no new scan replaced it.
        QVERIFY(run.tab->foundAddresses().isEmpty());
        QVERIFY(run.tab->findChild<QWidget*>(t("lanNotFound"))->isVisible());
    }

    // A tab closed while its scan runs takes the scan with it; nothing arrives afterwards.
    void closingTheTabEndsItsScan() {
        kvtest::PrinterListener silent;
        silent.setHostNumber(9);
        silent.setMode(kvtest::PrinterListener::Mode::StallConnect);
        QVERIFY(silent.listen());
        const quint16 port = silent.port();
        AvailableLanDevices::setDiscoveryFactory([port] {
            auto discovery = std::make_unique<kv::TcpLanDiscovery>();
            discovery->setPort(port);
            // Shorter than the wait below, so the probes' time limit would pass while the test is
            // still running.
            discovery->setTimeoutMs(200);
            return discovery;
        });
        LanRun run(false);
        QVERIFY(kv::AppPref::setPrinterIP(t("127.0.0.1")));
        run.open();
        // Deleting a child widget takes it out of its parent, so the page will not delete it a
        // second time.
        delete run.tab;
        run.tab = nullptr;
        // Nothing is compared here: the wait gives a late timeout or result the chance to arrive
        // after the tab is gone.
        QTest::qWait(300);
        run.settle();
    }

    // Preferences that cannot be read: the banner for four seconds, and no scan.
    void unreadablePreferencesShowTheBanner() {
        LanRun run;
        // The constructor has already initialised the preferences; dropping that state makes the
        // tab meet the unreadable path set up next.
        kv::AppPref::resetForTests();
        // A folder where the file should be cannot be read as one, even by the superuser.
        QVERIFY(QDir().mkpath(kv::PreferencesStore::defaultFilePath()));
        // Must come before open(), since the banner is shown while the tab opens.
        run.window.addToasts();
        run.open();
        QVERIFY(run.fake());
        // A discovery exists, but it was given no subnet.
        QVERIFY(run.fake()->asked.isEmpty());
        auto* banner =
            qobject_cast<FloatingBanner*>(ToastOverlay::of(run.window.widget())->currentView());
        QVERIFY(banner);
        QCOMPARE(banner->message(), t("WiFi is not connected"));
        // The whole four seconds remain, so none of them passed while open() settled.
        QCOMPARE(run.window.toastClock().remainingMs(), 4000);
        QVERIFY(run.tab->findChild<QWidget*>(t("lanNotFound"))->isVisible());
    }

    // A tap outside "Select printing type" saves nothing.
    void closingTheDialogSavesNothing() {
        LanRun run;
        QVERIFY(kv::AppPref::setPrinterIP(t("192.168.1.50")));
        run.open();
        run.fake()->answer({t("192.168.1.50")});
        run.settle();
        // Selects the first found row through the provider instead of a tap; without a selection
        // the row has no Connect button.
        run.printer().setSelect(0);
        run.settle();
        run.click(run.rows("lanFoundRow").first(), "lanConnect");
        QVERIFY(run.dialog("selectPrintingTypeDialog"));
        // Closes the dialog by popping its route, so Done is never clicked.
        QVERIFY(run.navigator->pop());
        run.settle();
        QVERIFY(kv::AppPref::getPrinterList().isEmpty());
        QCOMPARE(run.tab->foundAddresses(), QStringList{t("192.168.1.50")});
        // The selection does not come back when the dialog is abandoned, because Connect had
        // already cleared it.
        QCOMPARE(run.printer().select(), kv::PrinterProvider::noSelection);
    }

    // Disconnect takes every record of the address and the address from the list; the row goes
    // back to the found rows.
    void disconnectRemovesEveryRecordOfTheAddress() {
        LanRun run;
        const QString address = t("192.168.1.50");
        kv::PrinterRecord first(address, kv::PrinterRecord::lanType(), t("9100"));
        kv::PrinterRecord second(address, kv::PrinterRecord::lanType(), t("9100"));
        // The two records differ in this role, so removal has to go by address and not by equal
        // text.
        second.kot = false;
        kv::PrinterRecord other(t("192.168.1.9"), kv::PrinterRecord::lanType(), t("9100"));
        QVERIFY(kv::AppPref::setPrinterList({first.toText(), second.toText(), other.toText()}));
        // The address is listed twice to show that Disconnect removes each copy, not just the
        // first.
        QVERIFY(kv::AppPref::setPrinterIPList({address, address, t("192.168.1.9")}));
        QVERIFY(kv::AppPref::setPrinterIP(address));
        run.open();
        run.fake()->answer({t("192.168.1.50"), t("192.168.1.77")});
        run.settle();
        // Listed twice, shown once.
        QCOMPARE(run.tab->savedAddresses(), QStringList{address});
        run.click(run.rows("lanSavedRow").first(), "lanDisconnect");
        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{other.toText()});
        QCOMPARE(kv::AppPref::getPrinterIPList().value_or(QStringList()),
                 (QStringList{t("192.168.1.9")}));
        QVERIFY(run.tab->savedAddresses().isEmpty());
        // The disconnected address is added at the end, so .50 follows .77 here and not address
        // order.
        QCOMPARE(run.tab->foundAddresses(), (QStringList{t("192.168.1.77"), address}));
        QCOMPARE(run.rows("lanFoundRow").size(), 2);
    }

    // Test Print: the sample bill, paid, and the sample KOT reach the saved printer, one
    // connection after the other.
    void testPrintSendsTheSampleBillAndKot_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    void testPrintSendsTheSampleBillAndKot() {
        QFETCH(bool, phone);
        LanRun run;
        kvtest::PrintedTickets tickets(run.printer(), 7);
        QVERIFY(kv::AppPref::setPrinterIP(t("127.0.0.7")));
        // The phone case swaps in the phone class at the default desktop size.
        run.open(phone);
        run.fake()->answer({t("127.0.0.7")});
        run.settle();
        QCOMPARE(run.tab->savedAddresses(), QStringList{t("127.0.0.7")});
        run.click(run.rows("lanSavedRow").first(), "lanTestPrint");
        QStringList log = tickets.log();
        // Sorted because the test does not fix which of the two jobs goes first.
        log.sort();
        QCOMPARE(log, (QStringList{t("bill Test Order paid"), t("kot Test Order")}));
        const auto& connections = tickets.listener().connections();
        QCOMPARE(connections.size(), 2);
        // The second connection may open only once the first has closed, so the jobs never overlap
        // at the printer.
        QVERIFY(connections[0].closedNs <= connections[1].connectedNs);
        // Finds which connection carried the bill. If the first did, billAt is 0 and the KOT is at
        // 1 - 0 = 1; otherwise the two swap.
        const int billAt = tickets.jobName(connections[0].bytes).startsWith(t("bill")) ? 0 : 1;
        const QString bill = kvtest::decodeEscPos(connections[billAt].bytes).text();
        QVERIFY(bill.contains(t("Test Order")));
        QVERIFY(bill.contains(t("P A I D")));
        QVERIFY(bill.contains(t("Margherita Pizza")));
        const QString kot = kvtest::decodeEscPos(connections[1 - billAt].bytes).text();
        QVERIFY(kot.contains(t("Fresh Veggie")));
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("lanDevices"), t("selectPrintingType")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Set before the widgets are built so that their texts come out in this language; the
        // LanRun destructor puts English back.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        LanRun run;
        QVERIFY(kv::AppPref::setPrinterIP(t("192.168.1.50")));
        QVERIFY(kv::AppPref::setPrinterIPList({t("192.168.1.9")}));
        // Widths under 600 use the phone class, and wider ones the desktop class.
        run.open(size.width() < 600, size, dir);
        run.fake()->answer({t("192.168.1.9"), t("192.168.1.50"), t("192.168.1.77")});
        // Highlights the first found row and gives it the Connect button that the dialog picture
        // has to click.
        run.printer().setSelect(0);
        run.settle();
        if (kind == t("selectPrintingType"))
            run.click(run.rows("lanFoundRow").first(), "lanConnect");
        run.settle();
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        // The result is tested as a condition, and its message becomes the failure text when the
        // picture could not be saved.
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LanDevicesTest)
#include "lan_devices_test.moc"
