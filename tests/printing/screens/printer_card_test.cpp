// The printer card driven as a cashier would: copies, the "Configure Printer" dialog and the
// removal of each kind of printer, reading what the store and the preferences then hold.
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/printer_card.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using kv::PrinterCard;
using kv::PrinterRecord;

namespace {

using kvtest::t;

// One run of the card tests: stored printers, a registered printer store, a window with one page,
// and a counted home page in place of the application's own. The order of the members matters, as
// the navigator is initialised from the window and so has to stand after it.
struct CardRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    int homesMade = 0;

    // The saved list is written before the provider is registered, so the store starts with those
    // printers already in the preferences.
    explicit CardRun(const QStringList& saved, QSize size = kvtest::desktopWindow) {
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setPrinterList(saved);
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        // The maker captures this run and must not outlive it; the destructor clears the shared
        // pages for that reason. Each home it makes is counted and named, which lets the removal
        // test see both that one was made and that it is on top.
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [this](bool) {
            ++homesMade;
            auto* home = new QWidget;
            home->setObjectName(t("HomePage"));
            return home;
        });
        auto* column = new QVBoxLayout(page);
        column->addStretch(1);
        navigator->push(page);
        window.stage(size);
    }
    // The window closes while the provider is still registered, so no card outlives the store it
    // works on. Then go the registry, the page maker that points at this run, and last the
    // preferences.
    ~CardRun() {
        window.close();
        registry.reset();
        kv::SharedPages::reset();
        kv::AppPref::resetForTests();
    }
    kv::PrinterProvider& store() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    // Makes a card for the record at this index of the saved list, puts it at the top of the page
    // whatever the index, and runs events for up to two seconds until it has loaded.
    PrinterCard* card(int position) {
        auto* made = new PrinterCard(position);
        static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, made);
        made->show();
        (void)QTest::qWaitFor([made] { return !made->isLoading(); }, 2000);
        return made;
    }
    QWidget* top() const { return navigator->topRoute()->widget(); }
    void settle() { kvtest::settle(1, kvtest::Deletes::AfterEach); }
};

// A saved printer as the stored list holds it, printing this many copies.
QString printerWithCopies(const char* id, const QString& type, int copies = 1) {
    PrinterRecord printer(t(id), type, t("9100"));
    printer.noCopies = copies;
    return printer.toText();
}

// Looks for the button base class, so the same helper presses push buttons and the dialog's check
// boxes. A missing button marks the test failed but returns only from this helper, so the caller's
// next line still runs.
void click(QWidget* parent, const char* name) {
    auto* button = parent->findChild<QAbstractButton*>(t(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class PrinterCardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // The card shows what it loads on the turn after it is made.
    void shows_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shownType");
        QTest::newRow("LAN") << PrinterRecord::lanType() << t("LAN");
        QTest::newRow("Bluetooth") << PrinterRecord::bluetoothType() << t("Bluetooth");
        QTest::newRow("USB") << PrinterRecord::usbType() << t("USB");
        // A paired printer has a type of its own in the record but is shown as plain Bluetooth.
        QTest::newRow("Paired Bluetooth") << PrinterRecord::pairedBluetoothType() << t("Bluetooth");
    }
    void shows() {
        QFETCH(QString, type);
        QFETCH(QString, shownType);
        CardRun run({printerWithCopies("10.0.0.5", type, 3)});
        // Made by hand and not through card(), which would wait until loading is over and miss the
        // state checked here.
        auto* card = new PrinterCard(0);
        static_cast<QVBoxLayout*>(run.page->layout())->insertWidget(0, card);
        // A layout shows a new child of a visible page only on a later turn, so it is shown now
        // for the loading view to be visible at once.
        card->show();
        QVERIFY(card->isLoading());
        QVERIFY(card->findChild<QWidget*>(t("printerCardLoading"))->isVisible());
        QTRY_VERIFY(!card->isLoading());
        QCOMPARE(card->findChild<QLabel*>(t("printerCardId"))->text(),
                 t("Connected Printer: 10.0.0.5"));
        QCOMPARE(card->findChild<QLabel*>(t("printerCardType"))->text(),
                 t("Connectivity:  ") + shownType);
        QCOMPARE(card->findChild<QLabel*>(t("printerCardCopies"))->text(), t("3"));
        QVERIFY(!card->findChild<QWidget*>(t("printerCardLoading"))->isVisible());
    }

    // Minus stops at one copy; plus has no limit; each change stores the whole record in place,
    // keys in their order, and the neighbours stay as they were.
    void copies() {
        // The card under test is the second record, so a change written to the wrong index would
        // show in the first.
        const QString other = printerWithCopies("Kitchen", PrinterRecord::bluetoothType());
        CardRun run({other, printerWithCopies("10.0.0.5", PrinterRecord::lanType())});
        PrinterCard* card = run.card(1);
        const QString before = kv::AppPref::getPrinterList().at(1);
        click(card, "printerCardMinus");
        QCOMPARE(kv::AppPref::getPrinterList().at(1), before);
        QCOMPARE(card->printer()["noCopies"].get<int>(), 1);
        click(card, "printerCardPlus");
        click(card, "printerCardPlus");
        // The whole list is compared as text, so key order and the untouched first record are
        // covered: two presses take 1 to 3 and no other key changes.
        QCOMPARE(kv::AppPref::getPrinterList(),
                 QStringList({other, t("{\"id\":\"10.0.0.5\",\"type\":\"LAN\",\"port\":\"9100\","
                                       "\"noCopies\":3,\"kot\":true,\"bill\":true,\"58MM\":false,"
                                       "\"80MM\":true}")}));
        QCOMPARE(card->findChild<QLabel*>(t("printerCardCopies"))->text(), t("3"));
        click(card, "printerCardMinus");
        QCOMPARE(card->findChild<QLabel*>(t("printerCardCopies"))->text(), t("2"));
        QCOMPARE(run.store().savedPrinterList().at(1), kv::AppPref::getPrinterList().at(1));
        // The comma ends the number, so 2 cannot be mistaken for the start of 20.
        QVERIFY(kv::AppPref::getPrinterList().at(1).contains(t("\"noCopies\":2,")));
    }

    // The dialog opens with the record's flags; the widths work as a pair; "Done" stores all
    // four and closes; tapping outside does not close it.
    void configure() {
        CardRun run({printerWithCopies("10.0.0.5", PrinterRecord::lanType(), 2)});
        PrinterCard* card = run.card(0);
        QVERIFY(card->openConfiguration());
        run.settle();
        QWidget* dialog = run.top();
        QCOMPARE(dialog->objectName(), t("printerConfigurationDialog"));
        // Captures the dialog pointer by reference, so after it is set to the second dialog
        // further down the same helper searches that one.
        auto box = [&](const char* name) {
            return dialog->findChild<CustomSquareCheckBox*>(t(name));
        };
        QVERIFY(box("configureBill")->value() && box("configureKot")->value());
        QVERIFY(box("configure80MM")->value() && !box("configure58MM")->value());
        QWidget* barrier = run.navigator->childAt(QPoint(3, 3));
        QTest::mouseClick(barrier, Qt::LeftButton, {},
                          barrier->mapFrom(run.navigator, QPoint(3, 3)));
        run.settle();
        QCOMPARE(run.top(), dialog);

        click(dialog, "configure58MM");
        QVERIFY(box("configure58MM")->value() && !box("configure80MM")->value());
        click(dialog, "configure58MM"); // the ticked width stays ticked
        QVERIFY(box("configure58MM")->value());
        click(dialog, "configureBill");
        click(dialog, "configureKot");
        QVERIFY(!box("configureBill")->value() && !box("configureKot")->value());
        QCOMPARE(kv::AppPref::getPrinterList().at(0),
                 printerWithCopies("10.0.0.5", PrinterRecord::lanType(),
                                   2)); // nothing stored before Done
        click(dialog, "configureDone");
        run.settle();
        QCOMPARE(run.navigator->depth(), 1);
        // All four flags have turned over while the id, type, port and two copies stay, so the
        // dialog does not lose the fields it does not show.
        QCOMPARE(kv::AppPref::getPrinterList().at(0),
                 t("{\"id\":\"10.0.0.5\",\"type\":\"LAN\",\"port\":\"9100\",\"noCopies\":2,"
                   "\"kot\":false,\"bill\":false,\"58MM\":true,\"80MM\":false}"));
        const auto stored = PrinterRecord::fromText(kv::AppPref::getPrinterList().at(0));
        QVERIFY(stored.ok());
        QVERIFY(stored.value().paper58 && !stored.value().paper80);

        // A record without the keys opens with every box clear.
        kv::AppPref::setPrinterList({t("{\"id\":\"Bar\",\"type\":\"USB\",\"port\":\"\","
                                       "\"noCopies\":1}")});
        // The preferences were changed behind the card's back, so it has to read its record again
        // before the dialog opens.
        card->fetchData();
        card->openConfiguration();
        run.settle();
        dialog = run.top();
        // A missing key counts as false here, even for the flags that a new record sets to true.
        for (const char* name : {"configureBill", "configureKot", "configure58MM", "configure80MM"})
            QVERIFY2(!box(name)->value(), name);
    }

    // "No" and a tap outside keep the printer; "Yes" removes the record, the address of any type,
    // the BLE name once, and the USB choice; the desktop frame is made afresh, the phone page not.
    void remove_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("usbPrinter");
        const QStringList ips{t("10.0.0.5"), t("10.0.0.9"), t("10.0.0.5")};
        const QStringList names{t("10.0.0.5"), t("BT-58"), t("10.0.0.5")};
        const QStringList oneIp{t("10.0.0.9"), t("10.0.0.5")};
        const QStringList oneName{t("BT-58"), t("10.0.0.5")};
        QTest::newRow("LAN") << PrinterRecord::lanType() << kvtest::desktopWindow << oneIp << names
                             << t("Epson");
        QTest::newRow("Bluetooth") << PrinterRecord::bluetoothType() << kvtest::desktopWindow
                                   << oneIp << oneName << t("Epson");
        // Removing a USB printer overwrites the choice with the text "null"; the entry is not
        // deleted.
        QTest::newRow("USB") << PrinterRecord::usbType() << kvtest::desktopWindow << oneIp << names
                             << t("null");
        // Paired Bluetooth keeps the BLE names, though the card calls both types Bluetooth.
        QTest::newRow("Paired Bluetooth") << PrinterRecord::pairedBluetoothType()
                                          << kvtest::desktopWindow << oneIp << names << t("Epson");
        QTest::newRow("LAN, phone")
            << PrinterRecord::lanType() << kvtest::phoneWindow << oneIp << names << t("Epson");
    }
    void remove() {
        QFETCH(QString, type);
        QFETCH(QSize, size);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, names);
        QFETCH(QString, usbPrinter);
        // The printer that stays is of USB type in each row, so in the USB row the removal has to
        // go by position and not by type.
        const QString kept = printerWithCopies("Bar", PrinterRecord::usbType());
        CardRun run({kept, printerWithCopies("10.0.0.5", type)}, size);
        kv::AppPref::setPrinterIPList({t("10.0.0.5"), t("10.0.0.9"), t("10.0.0.5")});
        kv::AppPref::setBluetoothPrinterList({t("10.0.0.5"), t("BT-58"), t("10.0.0.5")});
        kv::AppPref::setUsbprinter(t("Epson"));
        PrinterCard* card = run.card(1);

        card->openRemoveConfirmation();
        run.settle();
        QWidget* dialog = run.top();
        QCOMPARE(dialog->findChild<QLabel*>(t("printerRemoveTitle"))->text(),
                 t("Are you sure you want to remove this printer?"));
        click(dialog, "printerRemoveNo");
        run.settle();
        QCOMPARE(run.navigator->depth(), 1);
        QCOMPARE(kv::AppPref::getPrinterList().size(), 2);

        card->openRemoveConfirmation();
        run.settle();
        click(run.top(), "printerRemoveYes");
        run.settle();
        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{kept});
        QCOMPARE(run.store().savedPrinterList(), QStringList{kept});
        QCOMPARE(kv::AppPref::getPrinterIPList().value(), addresses);
        QCOMPARE(kv::AppPref::getBluetoothPrinterList().value(), names);
        QCOMPARE(kv::AppPref::getUsbPrinter().value(), usbPrinter);
        // One route deep on the desktop as well: the new home page takes the place of the old
        // stack and is not put on top of it.
        QCOMPARE(run.navigator->depth(), 1);
        const bool phone = size == kvtest::phoneWindow;
        QCOMPARE(run.homesMade, phone ? 0 : 1);
        // The phone page was never given an object name, so an empty name means that it is still
        // the one on top.
        QCOMPARE(run.top()->objectName(), phone ? QString() : t("HomePage"));
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("printerConfiguration")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        QApplication::setLayoutDirection(dir);
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        {
            // The inner block ends the run, window included, before the direction is put back for
            // the next row.
            CardRun run({printerWithCopies("192.168.1.87", PrinterRecord::lanType(), 2)}, size);
            // The constructor staged the window without a direction, so it is staged again with
            // the row's.
            run.window.stage(size, dir);
            PrinterCard* card = run.card(0);
            card->openConfiguration();
            run.settle();
            const auto saved =
                kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
            QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
};

QTEST_MAIN(PrinterCardTest)
#include "printer_card_test.moc"
