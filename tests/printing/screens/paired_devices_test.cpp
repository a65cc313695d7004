// The paired Bluetooth printer tab driven as a cashier would: the remembered printer's card, the
// paired rows, Connect and Done, Disconnect, the events, Test Print through the printer connector,
// and pictures at desktop and phone width in English and Arabic.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "printing/paired_bluetooth_service.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/paired_bluetooth_devices_m.h"
#include "support/event_turns.h"
#include "support/fake_paired_bluetooth.h"
#include "support/fake_printer_connector.h"
#include "support/page_window.h"
#include "support/private_dbus.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::PairedBluetoothDevice;
using kv::PairedBluetoothDevicesM;
using kvtest::FakePairedBluetooth;

namespace {

using kvtest::t;

const PairedBluetoothDevice kitchen{t("KV-Kitchen"), t("66:22:E3:10:04:A1")};
const PairedBluetoothDevice counter{t("KV-Counter"), t("66:22:E3:10:04:B2")};

// The Bluetooth address goes into the record's port field and the name into its id. Exactly one
// paper flag is set. Tests compare the whole text, so a single differing flag makes another
// record.
QString pairedRecord(const QString& id, const QString& port, bool kot = true, bool bill = true,
                     bool narrow = false) {
    kv::PrinterRecord record(id, kv::PrinterRecord::pairedBluetoothType(), port);
    record.kot = kot;
    record.bill = bill;
    record.paper58 = narrow;
    record.paper80 = !narrow;
    return record.toText();
}

// One cashier run: folders, preferences, the printer store with a fake connector, the paired
// devices the fake service will list, and a window with a route stack whose page holds the tab.
struct PairedRun {
    kvtest::TestFolders folders;
    // The provider in the registry keeps a plain pointer to the connector, which is declared later
    // and so destroyed earlier. The destructor therefore resets the registry by hand while the
    // connector still exists.
    std::optional<kv::AppRegistry> registry;
    kvtest::FakePrinterConnector connector;
    // Copied into a fake service when the factory makes one. After open(), a change here doesn't
    // reach the running service; tests change fake()->devices instead.
    QList<PairedBluetoothDevice> devices;
    kvtest::PageWindow window;
    // Built from the window, so the window must stay declared above it.
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    PairedBluetoothDevicesM* tab = nullptr;

    PairedRun() {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        printer().setPrinterConnector(&connector);
        // The factory is static and captures this run, so the destructor must replace it, or a
        // later tab would call into a destroyed object. It must also be in place before open()
        // builds the tab.
        PairedBluetoothDevicesM::setServiceFactory([this] {
            auto service = std::make_unique<FakePairedBluetooth>();
            service->devices = devices;
            return service;
        });
        new QVBoxLayout(page);
        // Without margins the tab fills the page.
        page->layout()->setContentsMargins(0, 0, 0, 0);
        navigator->push(page);
    }
    ~PairedRun() {
        // The window closes first, while the provider and preferences still exist. Factory,
        // preferences and language are shared by the whole process, so they are put back for the
        // next test; snapshot() may have left Arabic.
        window.close();
        registry.reset();
        PairedBluetoothDevicesM::setServiceFactory({});
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    void open(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight) {
        tab = new PairedBluetoothDevicesM;
        page->layout()->addWidget(tab);
        window.stage(size, direction);
        settle();
    }
    // The tab made anew, as after another tab was shown or a restart.
    void reopen() {
        delete tab;
        open();
    }
    // Writes the preferences directly, behind the tab's back, so an open tab shows it only after
    // its next redraw.
    void remember(const QString& name, const QString& id) {
        QVERIFY(kv::AppPref::setPairedBluetoothPrinterName(name));
        QVERIFY(kv::AppPref::setPairedBluetoothPrinterId(id));
    }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    // The service made most recently by any fake factory, so it's meaningful only after open().
    FakePairedBluetooth* fake() const { return FakePairedBluetooth::last(); }
    void settle() const { kvtest::settle(3, kvtest::Deletes::AfterEach); }
    // Searched anew on each call. Selecting, connecting or refreshing can change the rows, so
    // tests ask again after each step and don't keep the pointers.
    QList<QWidget*> rows() const { return tab->findChildren<QWidget*>(t("pairedDeviceRow")); }
    QWidget* card() const {
        auto* card = tab->findChild<QWidget*>(t("pairedRememberedCard"));
        // A hidden card counts as no card. isVisible() is also false while the window is hidden,
        // so this needs open() first.
        return card && card->isVisible() ? card : nullptr;
    }
    bool emptyShown() const { return tab->findChild<QWidget*>(t("pairedNotFound"))->isVisible(); }
    // Serves rows and the card alike, since both name their labels the same way.
    QStringList titles(QWidget* row) const {
        return {row->findChild<QLabel*>(t("deviceRowTitle"))->text(),
                row->findChild<QLabel*>(t("deviceRowSubtitle"))->text()};
    }
    QString toast() {
        auto* card = qobject_cast<ToastCard*>(ToastOverlay::of(window.widget())->currentView());
        // No toast gives a null string, which compares equal to QString(); tests use that to show
        // that nothing was said.
        return card ? card->message() : QString();
    }
    void click(QWidget* within, const char* name) {
        // Searches only inside the given widget, so a button in one row isn't mixed up with its
        // namesake in another. QAbstractButton covers the dialog's boxes as well as push buttons.
        auto* button = within->findChild<QAbstractButton*>(t(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Selects the row, Connect, the dialog's boxes clicked in order, Done.
    void choose(int position, const QStringList& clicks = {}) {
        QTest::mouseClick(rows().at(position), Qt::LeftButton, {}, QPoint(5, 5));
        settle();
        QCOMPARE(tab->selectedPosition(), position);
        // Connect is in the selected row only, so the row is selected first and then looked up
        // again.
        click(rows().at(position), "pairedConnect");
        // The dialog belongs to the navigator and not to the tab, so it is searched for there.
        auto* dialog = navigator->findChild<kv::AlertDialogPanel*>(t("selectPrintingTypeDialog"));
        QVERIFY(dialog);
        // The boxes start with both roles and 80 mm ticked, so a click on a role takes it away.
        // Clicking "billPrinting" leaves a printer for kitchen tickets only.
        for (const QString& box : clicks) {
            // Named so that the bytes behind constData() live through the click.
            const QByteArray name = box.toUtf8();
            click(dialog, name.constData());
        }
        click(dialog, "printingTypeDone");
        QVERIFY(!navigator->findChild<kv::AlertDialogPanel*>(t("selectPrintingTypeDialog")));
    }
};

} // namespace

class PairedDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // The card shows the remembered printer unless its id reads "null" or "Disconnect"; with the
    // paired rows below it, each takes half the tab.
    void rememberedCard_data() {
        QTest::addColumn<QString>("id"); // "-": unset
        QTest::addColumn<bool>("shown");
        QTest::newRow("unset") << "-" << false;
        QTest::newRow("Disconnect") << "Disconnect" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("address") << "66:22:E3:10:04:A1" << true;
    }
    void rememberedCard() {
        QFETCH(QString, id);
        QFETCH(bool, shown);
        PairedRun run;
        run.devices = {kitchen, counter};
        // All rows but the unset one store the same name, so it is the id that decides whether the
        // card shows.
        if (id != t("-")) run.remember(t("KV-Kitchen"), id);
        run.open();
        // Opening the tab starts the service once and reads it once; later tests count further
        // reads from here.
        QCOMPARE(run.fake()->inits, 1);
        QCOMPARE(run.fake()->reads, 1);
        QCOMPARE(run.rows().size(), 2);
        QCOMPARE(run.titles(run.rows().at(1)),
                 (QStringList{t("KV-Counter"), t("66:22:E3:10:04:B2")}));
        QCOMPARE(bool(run.card()), shown);
        if (!shown) return;
        QCOMPARE(run.titles(run.card()), (QStringList{t("KV-Kitchen"), id}));
        QVERIFY(run.card()->findChild<QPushButton*>(t("pairedDisconnect")));
        QVERIFY(run.card()->findChild<QPushButton*>(t("pairedTestPrint")));
        const int cardHalf = run.tab->findChild<QWidget*>(t("pairedCardArea"))->height();
        // Doubling avoids a division and leaves room for rounding: a tab 701 high with a card area
        // of 350 gives a difference of 1 and passes, while 352 gives 3 and fails.
        QVERIFY2(qAbs(2 * cardHalf - run.tab->height()) <= 2,
                 qPrintable(QString::number(cardHalf)));
    }

    // Connect then Done: the record as stored, the remembered printer, the toast, and the device
    // moved to the connected list; with the paired list empty then, no empty state.
    void connectThenDone_data() {
        QTest::addColumn<QString>("name"); // as the service gives it
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("record");
        QTest::newRow("start choices") << "KV-Kitchen" << QStringList()
                                       << pairedRecord(t("KV-Kitchen"), t("66:22:E3:10:04:A1"));
        // The bill box is unticked and 58 mm replaces 80 mm, hence kot true, bill false, narrow
        // true.
        QTest::newRow("no bill, 58 mm")
            << "KV-Kitchen" << QStringList{t("billPrinting"), t("paper58MM")}
            << pairedRecord(t("KV-Kitchen"), t("66:22:E3:10:04:A1"), true, false, true);
        // Clicking the paper that is already ticked must not untick it: the record still says 80
        // mm. A printer with neither role is saved all the same.
        QTest::newRow("no roles, 80 mm ticked again")
            << "KV-Kitchen" << QStringList{t("billPrinting"), t("kotPrinting"), t("paper80MM")}
            << pairedRecord(t("KV-Kitchen"), t("66:22:E3:10:04:A1"), false, false);
        // An empty name becomes the text "null" in the record, the preferences, the toast and the
        // card.
        QTest::newRow("device without a name")
            << "" << QStringList() << pairedRecord(t("null"), t("66:22:E3:10:04:A1"));
    }
    void connectThenDone() {
        QFETCH(QString, name);
        QFETCH(QStringList, clicks);
        QFETCH(QString, record);
        PairedRun run;
        run.devices = {{name, kitchen.address}};
        run.open();
        const QString shownName = name.isEmpty() ? t("null") : name;
        QCOMPARE(run.titles(run.rows().first()), (QStringList{shownName, kitchen.address}));
        QVERIFY(!run.rows().first()->findChild<QPushButton*>(t("pairedConnect")));
        QVERIFY(!run.card());

        run.choose(0, clicks);
        // The whole list is compared, so a second or leftover record would fail too.
        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{record});
        QCOMPARE(kv::AppPref::getPairedBluetoothPrinterName(), std::optional<QString>(shownName));
        QCOMPARE(kv::AppPref::getPairedBluetoothPrinterId(),
                 std::optional<QString>(kitchen.address));
        QCOMPARE(run.toast(), shownName + t(" Connected!!"));
        QCOMPARE(run.tab->connectedDevices().size(), 1);
        QCOMPARE(run.tab->connectedDevices().first().name, shownName);
        QVERIFY(run.tab->pairedDevices().isEmpty());
        // The row has left the list, so the old position must not stay selected.
        QCOMPARE(run.tab->selectedPosition(), PairedBluetoothDevicesM::noSelection);
        QVERIFY(run.rows().isEmpty());
        QVERIFY(!run.emptyShown());
        QVERIFY(run.card());
        QCOMPARE(run.titles(run.card()), (QStringList{shownName, kitchen.address}));
    }

    // Disconnect takes every record of the card's printer and forgets it; the service is read
    // again. The card's printer is the remembered one, also when the connected list is empty
    // (the tab made anew) or holds another printer chosen first.
    void disconnectRemovesTheCardsPrinter_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("chosen in this showing") << "this showing";
        QTest::newRow("chosen before the tab was made") << "earlier showing";
        QTest::newRow("a second printer chosen after the first") << "two chosen";
    }
    void disconnectRemovesTheCardsPrinter() {
        QFETCH(QString, how);
        PairedRun run;
        const QString other = pairedRecord(t("KV-Bar"), t("66:22:E3:10:04:FF"));
        // The same printer with other roles, so its text differs from the chosen record.
        // Disconnect must take both, which removal by equal text would miss.
        const QString older = pairedRecord(kitchen.name, kitchen.address, false, true);
        const QString chosen = pairedRecord(kitchen.name, kitchen.address);
        QStringList kept{other};
        QList<PairedBluetoothDevice> stillConnected;
        run.devices = {counter, kitchen};
        if (how == t("earlier showing")) {
            // The other printer's record stands between the two that must go, so the removal has
            // to reach past it.
            QVERIFY(kv::AppPref::setPrinterList({older, other, chosen}));
            run.remember(kitchen.name, kitchen.address);
            run.open();
        } else {
            QVERIFY(kv::AppPref::setPrinterList({older, other}));
            run.open();
            if (how == t("two chosen")) {
                // The counter is row 0 and leaves the paired list once chosen, so the kitchen
                // moves from row 1 to row 0. That is why the choice below uses 0 in this case and
                // 1 otherwise.
                run.choose(0);
                // The counter's record is added after the bar's, so the list left at the end is
                // bar, then counter.
                kept.append(pairedRecord(counter.name, counter.address));
                stillConnected.append(counter);
            }
            run.choose(how == t("two chosen") ? 0 : 1);
        }
        QCOMPARE(kv::AppPref::getPrinterList().count(chosen), 1);
        // Read just before the click, because the set-up may have read the service already; only
        // the one extra read counts.
        const int reads = run.fake()->reads;
        QVERIFY(run.card());
        QCOMPARE(run.titles(run.card()).first(), kitchen.name);

        run.click(run.card(), "pairedDisconnect");
        QCOMPARE(kv::AppPref::getPrinterList(), kept);
        // The provider must agree with the stored preference.
        QCOMPARE(run.printer().savedPrinterList(), kept);
        // The preferences are not cleared but hold the word "Disconnect", one of the ids for which
        // rememberedCard() expects no card.
        QCOMPARE(kv::AppPref::getPairedBluetoothPrinterName(),
                 std::optional<QString>(t("Disconnect")));
        QCOMPARE(kv::AppPref::getPairedBluetoothPrinterId(),
                 std::optional<QString>(t("Disconnect")));
        QVERIFY(!run.card());
        QCOMPARE(run.tab->connectedDevices().size(), stillConnected.size());
        if (!stillConnected.isEmpty())
            QCOMPARE(run.tab->connectedDevices().first().name, counter.name);
        QCOMPARE(run.fake()->reads, reads + 1);
        // Still paired, so listed again.
        QCOMPARE(run.rows().size(), 2);
    }

    // Each event only redraws: a printer remembered meanwhile shows on its card.
    void eventsRedraw_data() {
        QTest::addColumn<bool>("status");
        QTest::newRow("connection_status") << true;
        QTest::newRow("recieved_message_events") << false;
    }
    void eventsRedraw() {
        QFETCH(bool, status);
        PairedRun run;
        run.devices = {kitchen};
        run.open();
        QVERIFY(!run.card());
        run.remember(kitchen.name, kitchen.address);
        // Bait: had the event caused a new read, the counter would appear as a second row. The
        // checks below expect one read and one row.
        run.fake()->devices = {kitchen, counter};
        if (status)
            run.fake()->emitConnectionStatus(kitchen.address, true);
        else
            run.fake()->emitReceivedMessage("hello");
        // The emit calls don't go through click(), so the redraw has to be waited for here.
        run.settle();
        QVERIFY(run.card());
        QCOMPARE(run.fake()->reads, 1);
        QCOMPARE(run.rows().size(), 1);
    }

    // Refresh reads the service again and keeps the selected position; when the service cannot
    // answer the rows stay as they were and nothing is said.
    void refresh() {
        PairedRun run;
        run.devices = {kitchen};
        run.open();
        QTest::mouseClick(run.rows().first(), Qt::LeftButton, {}, QPoint(5, 5));
        run.settle();
        // The kitchen was selected at position 0 and the new list puts the counter there. Connect
        // now appears in the counter's row, since the position is kept and not the device.
        run.fake()->devices = {counter, kitchen};
        run.click(run.tab, "pairedRefresh");
        QCOMPARE(run.fake()->reads, 2);
        QCOMPARE(run.rows().size(), 2);
        QCOMPARE(run.rows().first()->property("address").toString(), counter.address);
        QVERIFY(run.rows().first()->findChild<QPushButton*>(t("pairedConnect")));

        run.fake()->failWith = t("Bluetooth is not available");
        run.click(run.tab, "pairedRefresh");
        // The failed attempt counts as a read, which shows that the service was asked and the two
        // rows were kept afterwards.
        QCOMPARE(run.fake()->reads, 3);
        QCOMPARE(run.rows().size(), 2);
        QCOMPARE(run.toast(), QString());
    }

    // BlueZ missing from the bus: the empty state at once and no message.
    void noBluezShowsTheEmptyState() {
        // Declared before the run, so the private bus outlives the window and the tab.
        kvtest::PrivateDbus dbus;
        QString error;
        QVERIFY2(dbus.start(&error), qPrintable(error));
        const QDBusConnection bus = dbus.connect(t("kv-till"));
        PairedRun run;
        // The run's constructor has installed the fake service, so the real one replaces it
        // afterwards and before open().
        PairedBluetoothDevicesM::setServiceFactory(
            [bus] { return std::make_unique<kv::BluezPairedBluetoothService>(bus); });
        QElapsedTimer clock;
        clock.start();
        run.open();
        // The answer from the bus may come after open() returns, so the state is polled. The clock
        // started before open(), so time spent building the tab counts too.
        QTRY_VERIFY(run.emptyShown());
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(run.rows().isEmpty());
        QCOMPARE(run.toast(), QString());
        // The tab goes while the bus still runs, and the pointer is cleared so that nothing
        // reaches the deleted widget.
        delete run.tab;
        run.tab = nullptr;
        run.settle();
        dbus.stop();
    }

    // Test Print: the three lines on 58 mm paper, to the card's printer by name and address,
    // whether it was chosen in this showing or before the tab was made; without a connector,
    // nothing.
    void testPrintReachesTheCardsPrinter_data() {
        QTest::addColumn<bool>("chosenHere");
        QTest::newRow("chosen in this showing") << true;
        QTest::newRow("remembered from before") << false;
    }
    void testPrintReachesTheCardsPrinter() {
        QFETCH(bool, chosenHere);
        PairedRun run;
        run.devices = {kitchen};
        // Remembered only in the preferences, so the connected list is empty and the print must
        // take its target from there.
        if (!chosenHere) run.remember(kitchen.name, kitchen.address);
        run.open();
        if (chosenHere) run.choose(0);
        run.click(run.card(), "pairedTestPrint");
        QCOMPARE(run.connector.sent.size(), 1);
        const auto& sent = run.connector.sent.first();
        QCOMPARE(sent.input.name, kitchen.name);
        QCOMPARE(sent.input.address, kitchen.address);
        QVERIFY(sent.kind == kv::PrinterKind::Bluetooth);
        const kvtest::EscPosDecoded ticket = kvtest::decodeEscPos(sent.bytes);
        QVERIFY2(ticket.ok(), qPrintable(ticket.text()));
        // Only plain lines: no cut, no other printer action.
        QStringList lines;
        for (const kvtest::EscPosItem& item : ticket.items) {
            QVERIFY2(item.kind == kvtest::EscPosItem::Kind::Line, qPrintable(ticket.text()));
            // The default style means no emphasis, size or alignment set on any line.
            QCOMPARE(item.lineStyle, kvtest::EscPosStyle());
            lines.append(item.lineText());
        }
        // Seven lines in all: three with text, then four empty ones.
        QCOMPARE(lines, (QStringList{t("Printer connected successfully"), t("Powered by Kavrello"),
                                     t("Thank You"), QString(), QString(), QString(), QString()}));

        // The provider lets go of the connector, but the run still owns it, so its list can be
        // read: the count must stay at 1.
        run.printer().setPrinterConnector(nullptr);
        run.click(run.card(), "pairedTestPrint");
        QCOMPARE(run.connector.sent.size(), 1);
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("pairedDevices"), t("pairedEmpty")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Set before the run, so every text is made in the right language from the start.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        PairedRun run;
        if (kind == t("pairedDevices")) {
            // The third device has no name, so the picture also shows how such a row looks.
            run.devices = {kitchen, counter, {QString(), t("66:22:E3:10:04:C3")}};
            // This printer is not among the paired devices, so the card appears above three rows.
            // For "pairedEmpty" nothing is set and the tab opens empty.
            run.remember(t("KV-Bar"), t("66:22:E3:10:04:FF"));
        }
        run.open(size, dir);
        if (kind == t("pairedDevices")) {
            // Selecting the second row brings its Connect button into the picture.
            QTest::mouseClick(run.rows().at(1), Qt::LeftButton, {}, QPoint(5, 5));
            run.settle();
        }
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(PairedDevicesTest)
#include "paired_devices_test.moc"
