// The USB printer tab driven as a cashier would: the printers the connector lists, the stored
// printer's card, Connect and Done, Disconnect, Refresh, the tap that picks the USB printer, Test
// Print through a private spooler, and pictures at desktop and phone width in English and Arabic.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "printing/cups_printer_connector.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/screen_print_reporter.h"
#include "printing/screens/usb_devices_m_page.h"
#include "printing/system_printer_connector.h"
#include "support/event_turns.h"
#include "support/fake_printer_connector.h"
#include "support/page_window.h"
#include "support/printer_listener.h"
#include "support/private_cups.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::UsbDevicesMPage;

namespace {

using kvtest::t;

QList<kv::SystemPrinter> usbListed(const QStringList& names) {
    QList<kv::SystemPrinter> printers;
    for (const QString& name : names)
        printers.append({name, t("usb://Vendor/") + name});
    return printers;
}

// Makes the text of a stored USB record for comparing with, or seeding, the saved printer list.
// The two paper widths are kept opposite, so exactly one is set; the number of copies stays at the
// record's own default.
QString usbRecordText(const QString& name, bool kot, bool bill, bool paper58) {
    kv::PrinterRecord record(name, kv::PrinterRecord::usbType(), t("9100"));
    record.kot = kot;
    record.bill = bill;
    record.paper58 = paper58;
    record.paper80 = !paper58;
    return record.toText();
}

// One cashier run: folders, preferences, the printer store with a fake connector, and a window
// with a route stack whose page holds the tab.
struct UsbRun {
    // Members are built in this order and destroyed in reverse, so the folders are there before
    // anything else in the run and go last.
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    // Declared after the registry, so left to itself it would be destroyed first. The destructor
    // body resets the registry by hand, while this connector, whose address the provider was
    // given, still exists.
    kvtest::FakePrinterConnector connector;
    kvtest::PageWindow window;
    // The initializer calls into window, so window has to stay declared above it.
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    // Null until open(). The card helpers go through it unchecked, so a test calls open() before
    // them and doesn't use them after deleting the tab.
    UsbDevicesMPage* tab = nullptr;

    // Sets up everything except the tab, so that a test can store preferences and fill the
    // connector's list before open() makes a tab that shows them.
    UsbRun() {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        printer().setPrinterConnector(&connector);
        // Print results are reported on screen for the widget passed in, which is how toast() can
        // see the outcome of a test print.
        printer().setReporterFactory([](QWidget* context) -> std::unique_ptr<kv::PrintReporter> {
            return std::make_unique<kv::ScreenPrintReporter>(context);
        });
        // Constructing the layout with the page installs it there, and open() relies on finding
        // it. Zero margins let the tab use the whole page.
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        navigator->push(page);
        window.addToasts();
    }
    // Takes things down from the outside in: the window closes while the provider is still
    // registered, then the registry goes, then the preferences are cleared. The locale is put back
    // to English because the snapshot rows may have switched it to Arabic.
    ~UsbRun() {
        window.close();
        registry.reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    // Adding the tab to the layout makes the page its parent. The tab is in place before the
    // window is staged at the wanted size and direction, and the events are settled so that
    // callers can look up cards straight away.
    void open(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight) {
        tab = new UsbDevicesMPage;
        page->layout()->addWidget(tab);
        window.stage(size, direction);
        settle();
    }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    // Widgets replaced through deleteLater() remain findable as children until their deferred
    // delete runs. Settling after each click or tap keeps such leftovers out of the next card
    // lookup.
    void settle() const { kvtest::settle(3, kvtest::Deletes::AfterEach); }
    // Finds the cards by object name; the tests use the index in this list as the card's position.
    // Look cards up again after an action instead of keeping the pointers, since the tab may have
    // rebuilt them.
    QList<QWidget*> cards(const char* name) const { return tab->findChildren<QWidget*>(t(name)); }
    QStringList cardNames(const char* name) const {
        QStringList names;
        for (QWidget* card : cards(name))
            names.append(card->property("printerName").toString());
        return names;
    }
    // The provider's own list, read without the tab, so that a test can check the data and the
    // cards separately.
    QStringList deviceNames() {
        QStringList names;
        for (const kv::ConnectedPrinter& device : printer().usbDeviceList())
            names.append(device.name);
        return names;
    }
    // Searches below the navigator, not the tab. Null means that no such dialog is there, which
    // connectThenDone() uses to check that Done closed it.
    kv::AlertDialogPanel* dialog(const char* name) const {
        return navigator->findChild<kv::AlertDialogPanel*>(t(name));
    }
    // Presses the first button of that name inside the given widget. Pass a card rather than the
    // tab when several cards could carry the same button.
    void click(QWidget* within, const char* name) {
        auto* button = within->findChild<QAbstractButton*>(t(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Clicks near the card's top left corner; without a position QTest would click the centre.
    void tap(QWidget* card) {
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
        settle();
    }
    // Gives a null string when the current view is not a toast card, so it can be polled before a
    // toast has appeared.
    QString toast() const {
        auto* card = qobject_cast<ToastCard*>(ToastOverlay::of(navigator)->currentView());
        return card ? card->message() : QString();
    }
};

} // namespace

// Every test, and every data row of a test, builds its own UsbRun, so preferences, provider and
// window start anew and no row depends on the one before it.
class UsbDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // The stored name gives the connected card and takes "Connect" away; a tap on a discovered
    // card highlights it and makes its printer the one the USB send prints on, saving nothing.
    void storedPrinterAndTap_data() {
        // The text "null" is a row of its own because Disconnect stores that word instead of
        // removing the preference. It must count as no printer, just like an unset name.
        QTest::addColumn<QString>("stored"); // "-": unset
        QTest::newRow("unset") << "-";
        QTest::newRow("null") << "null";
        QTest::newRow("a name") << "EPSON_TM_T20";
    }
    void storedPrinterAndTap() {
        QFETCH(QString, stored);
        // True only for the "a name" row. There "EPSON_TM_T20" gets the connected card with its
        // Disconnect and Test Print, and the other two rows expect none of these.
        const bool connected = stored != t("-") && stored != t("null");
        UsbRun run;
        if (stored != t("-")) QVERIFY(kv::AppPref::setUsbprinter(stored));
        run.connector.usbPrinterList = usbListed({t("EPSON_TM_T20"), t("Kitchen_USB")});
        run.open();
        QCOMPARE(run.tab->connectedPrinters(), connected ? QStringList{stored} : QStringList());
        QCOMPARE(run.cardNames("usbConnectedCard"),
                 connected ? QStringList{stored} : QStringList());
        // The stored printer stays among the discovered cards as well: opening the tab does not
        // take it out of the connector's list.
        QCOMPARE(run.cardNames("usbDeviceCard"),
                 (QStringList{t("EPSON_TM_T20"), t("Kitchen_USB")}));
        // Connect is missing in all three rows at this point, because without a connected printer
        // it appears only on the card that has been tapped.
        QVERIFY(run.tab->findChildren<QPushButton*>(t("usbConnect")).isEmpty());
        QCOMPARE(run.tab->findChildren<QPushButton*>(t("usbDisconnect")).size(), connected ? 1 : 0);
        QCOMPARE(run.tab->findChildren<QPushButton*>(t("usbTestPrint")).size(), connected ? 1 : 0);
        QVERIFY(!run.printer().chosenUsbPrinter());

        run.tap(run.cards("usbDeviceCard").at(1));
        QCOMPARE(run.tab->selectedRow(), 1);
        QCOMPARE(
            run.printer().chosenUsbPrinter(),
            std::optional<kv::ConnectedPrinter>(kv::ConnectedPrinter{t("Kitchen_USB"), t("USB")}));
        // Looked up again because the tap may have replaced the cards.
        const QList<QWidget*> devices = run.cards("usbDeviceCard");
        QVERIFY(!devices.at(0)->property("highlighted").toBool());
        QVERIFY(devices.at(1)->property("highlighted").toBool());
        QCOMPARE(devices.at(1)->findChildren<QPushButton*>(t("usbConnect")).size(),
                 connected ? 0 : 1);
        QVERIFY(kv::AppPref::getPrinterList().isEmpty());
        // An unset preference comes back as an empty optional, which value_or turns into the "-"
        // marker, so one comparison proves for all three rows that the tap stored nothing.
        QCOMPARE(kv::AppPref::getUsbPrinter().value_or(t("-")), stored);

        if (connected) {
            // The connected card's tap highlights the discovered card at its own position, 0.
            run.tap(run.cards("usbConnectedCard").first());
            QCOMPARE(run.tab->selectedRow(), 0);
            QVERIFY(run.cards("usbDeviceCard").at(0)->property("highlighted").toBool());
        }
    }

    // No connector, or one that lists nothing: the empty state, half the window high.
    void nothingListedShowsTheEmptyState() {
        // Runs without a connector, so both opening the tab and pressing Refresh have to cope with
        // a null one. The same empty-state widget is checked before and after Refresh, so the tab
        // must keep it rather than build another.
        UsbRun run;
        run.printer().setPrinterConnector(nullptr);
        run.open();
        QWidget* empty = run.tab->findChild<QWidget*>(t("usbNotFound"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->height(), kvtest::desktopWindow.height() / 2);
        QVERIFY(run.cards("usbDeviceCard").isEmpty());
        run.click(run.tab, "usbRefresh");
        QVERIFY(empty->isVisible());
    }

    // Connect, then Done: the record exactly as stored, the stored name, the toast, and the
    // printer moved from the discovered cards to the connected card.
    void connectThenDone_data() {
        // Object names of the dialog's boxes, clicked in order before Done. The dialog starts with
        // both roles ticked and 80 mm chosen, as the row without clicks shows.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("record");
        QTest::newRow("start choices")
            << QStringList()
            << R"({"id":"Kitchen_USB","type":"USB","port":"9100","noCopies":1,)"
               R"("kot":true,"bill":true,"58MM":false,"80MM":true})";
        // Clicking 80 mm while it is already chosen must not clear it for good or block the
        // change: bill goes from true to false, then 58 mm becomes true and 80 mm false. The
        // record is compared as text, so key order counts too.
        QTest::newRow("no bill, 58 mm, ticked 80 mm first")
            << QStringList{t("paper80MM"), t("billPrinting"), t("paper58MM")}
            << R"({"id":"Kitchen_USB","type":"USB","port":"9100","noCopies":1,)"
               R"("kot":true,"bill":false,"58MM":true,"80MM":false})";
        // A printer with neither role is still saved; Done does not insist on one.
        QTest::newRow("both roles unticked")
            << QStringList{t("billPrinting"), t("kotPrinting")}
            << R"({"id":"Kitchen_USB","type":"USB","port":"9100","noCopies":1,)"
               R"("kot":false,"bill":false,"58MM":false,"80MM":true})";
    }
    void connectThenDone() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, record);
        UsbRun run;
        run.connector.usbPrinterList =
            usbListed({t("EPSON_TM_T20"), t("Kitchen_USB"), t("Star_TSP143")});
        run.open();
        // Plants a leftover selection in the provider, so that the check after Connect proves it
        // was reset and not merely never set. The same is done with 2 before Done.
        run.printer().setSelect(3);
        // The tap has to come first, since only the highlighted card offers Connect.
        run.tap(run.cards("usbDeviceCard").at(1));
        run.click(run.cards("usbDeviceCard").at(1), "usbConnect");
        QCOMPARE(run.printer().select(), kv::PrinterProvider::noSelection);
        QCOMPARE(run.tab->selectedRow(), 1);
        kv::AlertDialogPanel* choose = run.dialog("selectPrintingTypeDialog");
        QVERIFY(choose);
        for (const QString& box : std::as_const(clicks)) {
            // click() takes a plain character pointer, so the bytes are held in a local that lives
            // through the call.
            const QByteArray name = box.toUtf8();
            run.click(choose, name.constData());
        }
        run.printer().setSelect(2);
        run.click(choose, "printingTypeDone");
        QVERIFY(!run.dialog("selectPrintingTypeDialog"));

        // The stored preference and the provider's own list are both checked, since Done has to
        // update the two together.
        QCOMPARE(kv::AppPref::getPrinterList(), QStringList{record});
        QCOMPARE(run.printer().savedPrinterList(), QStringList{record});
        QCOMPARE(kv::AppPref::getUsbPrinter(), std::optional<QString>(t("Kitchen_USB")));
        QCOMPARE(run.toast(), t("Kitchen_USB Connected Successfully"));
        QCOMPARE(run.printer().select(), kv::PrinterProvider::noSelection);
        QCOMPARE(run.tab->connectedPrinters(), QStringList{t("Kitchen_USB")});
        QCOMPARE(run.cardNames("usbConnectedCard"), QStringList{t("Kitchen_USB")});
        // Kitchen_USB leaves position 1 and Star_TSP143 moves up into it, while the highlight
        // stays on that position.
        QCOMPARE(run.deviceNames(), (QStringList{t("EPSON_TM_T20"), t("Star_TSP143")}));
        QCOMPARE(run.cardNames("usbDeviceCard"),
                 (QStringList{t("EPSON_TM_T20"), t("Star_TSP143")}));
        // The card now at the highlighted position offers no second Connect.
        QVERIFY(run.tab->findChildren<QPushButton*>(t("usbConnect")).isEmpty());
        QCOMPARE(run.tab->findChildren<QPushButton*>(t("usbTestPrint")).size(), 1);
    }

    // Disconnect removes the first record of the printer's name at its place in the stored list
    // and nothing else; with no record of that name it removes nothing and still lets the
    // printer go. Either way the name is forgotten and the list scanned again.
    void disconnect_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("left");
        const QString lan =
            kv::PrinterRecord(t("192.168.1.9"), kv::PrinterRecord::lanType(), t("9100")).toText();
        const QString usb = usbRecordText(t("Kitchen_USB"), true, true, false);
        const QString other = usbRecordText(t("Star_TSP143"), true, false, false);
        QTest::newRow("network record first") << QStringList{lan, usb} << QStringList{lan};
        // The unreadable entry still takes up place 0, so the record to remove is at place 1.
        // Counting only the readable records would give 0 and remove the wrong entry.
        QTest::newRow("damaged entry first") << QStringList{t("{not a record"), usb, other}
                                             << QStringList{t("{not a record"), other};
        // Only the first of two equal records goes, so three entries become two and the second
        // Kitchen_USB record remains.
        QTest::newRow("two of the name") << QStringList{usb, usb, lan} << QStringList{usb, lan};
        QTest::newRow("no record of the name")
            << QStringList{lan, other} << QStringList{lan, other};
        QTest::newRow("no record at all") << QStringList() << QStringList();
    }
    void disconnect() {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, left);
        UsbRun run;
        QVERIFY(kv::AppPref::setPrinterList(saved));
        QVERIFY(kv::AppPref::setUsbprinter(t("Kitchen_USB")));
        run.connector.usbPrinterList = usbListed({t("Kitchen_USB"), t("Star_TSP143")});
        run.open();
        QCOMPARE(run.cardNames("usbConnectedCard"), QStringList{t("Kitchen_USB")});
        // The order is swapped after the tab has opened, so the new order can only show up if
        // Disconnect really scans again.
        run.connector.usbPrinterList = usbListed({t("Star_TSP143"), t("Kitchen_USB")});
        run.click(run.cards("usbConnectedCard").first(), "usbDisconnect");
        QCOMPARE(kv::AppPref::getPrinterList(), left);
        // The name is overwritten with the text "null", not removed, which is why
        // storedPrinterAndTap() covers that value.
        QCOMPARE(kv::AppPref::getUsbPrinter(), std::optional<QString>(t("null")));
        QCOMPARE(run.toast(), t("Kitchen_USB Disconnected Successfully"));
        QVERIFY(run.tab->connectedPrinters().isEmpty());
        QVERIFY(run.cards("usbConnectedCard").isEmpty());
        // The scan after it lists the printer again, in the connector's new order.
        QCOMPARE(run.deviceNames(), (QStringList{t("Star_TSP143"), t("Kitchen_USB")}));
        QCOMPARE(run.cardNames("usbDeviceCard"), (QStringList{t("Star_TSP143"), t("Kitchen_USB")}));
    }

    // Refresh empties the list at once, then adds the connector's printers one by one in its
    // order, the tab showing each step.
    void refreshRefillsInTheConnectorsOrder() {
        UsbRun run;
        run.connector.usbPrinterList = usbListed({t("A_Printer"), t("B_Printer")});
        run.open();
        QCOMPARE(run.cardNames("usbDeviceCard"), (QStringList{t("A_Printer"), t("B_Printer")}));
        run.connector.usbPrinterList = usbListed({t("C_Printer"), t("A_Printer"), t("B_Printer")});
        QList<QStringList> steps;
        // Connected after open(), so it runs after any direct connection the tab made itself, as
        // Qt calls slots in the order they were connected. Each step therefore records the cards
        // after the tab's own redraw.
        QObject::connect(&run.printer(), &kv::PrinterProvider::changed, run.tab,
                         [&] { steps.append(run.cardNames("usbDeviceCard")); });
        run.click(run.tab, "usbRefresh");
        // Four changes for three printers: one for the emptied list and one for each printer
        // added. The first, empty step also requires the old cards to be gone from the tab by the
        // time the signal reaches this slot.
        QCOMPARE(steps, (QList<QStringList>{{},
                                            {t("C_Printer")},
                                            {t("C_Printer"), t("A_Printer")},
                                            {t("C_Printer"), t("A_Printer"), t("B_Printer")}}));
    }

    // Test Print with no printer saved, no lists and no USB printer picked.
    void testPrintWithNoPrinter() {
        // The stored name alone is enough for a connected card with Test Print, but not for
        // printing: with no saved record the print ends in a toast and nothing is sent.
        UsbRun run;
        QVERIFY(kv::AppPref::setUsbprinter(t("Kitchen_USB")));
        run.connector.usbPrinterList = usbListed({t("Kitchen_USB")});
        run.open();
        run.click(run.cards("usbConnectedCard").first(), "usbTestPrint");
        // Polled, because the print may finish later than the events settled by the click.
        QTRY_COMPARE(run.toast(), t("No Printer Found!"));
        QVERIFY(run.connector.sent.isEmpty());
        QCOMPARE(run.cards("usbConnectedCard").size(), 1);
    }

    // A tab closed while its test print still waits for the printer: the print ends without it.
    void testPrintOutlivesTheTab() {
        UsbRun run;
        QVERIFY(kv::AppPref::setUsbprinter(t("Kitchen_USB")));
        QVERIFY(kv::AppPref::setPrinterList({usbRecordText(t("Kitchen_USB"), true, true, false)}));
        run.connector.usbPrinterList = usbListed({t("Kitchen_USB")});
        // The fake holds each send for 20 ms, long enough for the tab to be deleted while the
        // first one is still waiting.
        run.connector.answers.insert(t("Kitchen_USB"), kvtest::FakePrinterConnector::Answer::Hang);
        run.connector.hangFor = std::chrono::milliseconds(20);
        run.open();
        run.click(run.cards("usbConnectedCard").first(), "usbTestPrint");
        QCOMPARE(run.connector.hanging, 1);
        // Deleted directly, not with deleteLater(), so the tab is gone before another event runs.
        // The destructor also takes it out of the page, so it is not deleted twice.
        delete run.tab;
        run.tab = nullptr;
        // The bill, then the KOT, each waited for in turn.
        QTRY_COMPARE(run.connector.sent.size(), 2);
        // Waits until no send is pending before the run ends, because the connector and the
        // provider are taken down with it.
        QTRY_COMPARE(run.connector.hanging, 0);
        run.settle();
    }

    // End to end: the tab lists the private spooler's queue, the cashier picks it, saves it and
    // presses Test Print; the sample's paid bill and its KOT arrive at the printer behind the raw
    // queue, one job each.
    void testPrintReachesThePrinterThroughTheSpooler() {
        // The listener, the spooler and the connectors are declared before the run, so they are
        // destroyed after it and the provider's connector pointer stays valid for the provider's
        // whole life.
        kvtest::PrinterListener listener;
        QVERIFY(listener.listen());
        kvtest::PrivateCups cups;
        QString error;
        QVERIFY2(cups.start(&error), qPrintable(error));
        const QString queue = t("kv_receipt_usb");
        const QString device = t("socket://127.0.0.1:%1").arg(listener.port());
        QVERIFY2(cups.addRawQueue(queue, device, &error), qPrintable(error));
        // Points the CUPS connector at the private server, so the test does not depend on printers
        // set up on the machine.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::CupsServer), cups.server());
        kv::CupsPrinterConnector spooler;
        kvtest::FakePrinterConnector paired;
        // Joins the real spooler with a fake for paired printers. The fake is there to show that
        // nothing takes the wrong way: it must have received no jobs at the end.
        kv::SystemPrinterConnector system(spooler, paired);

        UsbRun run;
        run.printer().setPrinterConnector(&system);
        run.open();
        QCOMPARE(run.cardNames("usbDeviceCard"), QStringList{queue});
        run.tap(run.cards("usbDeviceCard").first());
        run.click(run.cards("usbDeviceCard").first(), "usbConnect");
        run.click(run.dialog("selectPrintingTypeDialog"), "printingTypeDone");
        QCOMPARE(kv::AppPref::getPrinterList(),
                 QStringList{usbRecordText(queue, true, true, false)});
        run.click(run.cards("usbConnectedCard").first(), "usbTestPrint");
        // The result is kept rather than checked at once, so that the override is cleared before a
        // failing check can leave the function and carry the private server's setting into later
        // tests.
        const bool arrived = listener.waitForClosed(2, 60000);
        kv::Settings::clearOverrides();
        QVERIFY2(arrived, qPrintable(spooler.lastError() + t(" ") + cups.errorLog()));
        run.settle();
        QVERIFY(paired.sent.isEmpty());
        QCOMPARE(listener.connections().size(), 2);

        const kvtest::EscPosDecoded bill = kvtest::decodeEscPos(listener.connections().at(0).bytes);
        QVERIFY2(bill.ok(), qPrintable(bill.error));
        const QString billText = bill.text();
        for (const char* shown : {"1234", "Testing Order", "Dine In", "Margherita Pizza",
                                  "Fresh Veggie", "P A I D", "Thank You"})
            QVERIFY2(billText.contains(t(shown)), shown);
        // "U N P A I D" contains "P A I D", so the check above would pass on an unpaid bill too;
        // this one rules that out.
        QVERIFY(!billText.contains(t("U N P A I D")));
        QCOMPARE(bill.items.last().kind, kvtest::EscPosItem::Kind::Cut);

        // The second connection is the KOT, as the bill is sent first. It must carry the items
        // with their quantities but no payment mark.
        const kvtest::EscPosDecoded kot = kvtest::decodeEscPos(listener.connections().at(1).bytes);
        QVERIFY2(kot.ok(), qPrintable(kot.error));
        const QString kotText = kot.text();
        for (const char* shown :
             {"KOT", "KP-01", "Items:", "1 X Margherita Pizza", "1 X Fresh Veggie"})
            QVERIFY2(kotText.contains(t(shown)), shown);
        QVERIFY(!kotText.contains(t("P A I D")));
        QCOMPARE(kot.items.last().kind, kvtest::EscPosItem::Kind::Cut);
        cups.stop();
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("usbDevices"), t("usbEmpty")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Set before the run and its tab are made, so the texts are in the right language from the
        // start; the run's destructor puts English back.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        UsbRun run;
        // The "usbEmpty" rows skip this, leaving no stored name and nothing listed, so the picture
        // shows the empty state.
        if (kind == t("usbDevices")) {
            QVERIFY(kv::AppPref::setUsbprinter(t("EPSON_TM_T20III")));
            run.connector.usbPrinterList =
                usbListed({t("EPSON_TM_T20III"), t("Star_TSP143"), t("Kitchen_Receipt_USB")});
        }
        run.open(size, dir);
        // Highlights the second card for the picture. A printer is connected in these rows, so no
        // Connect button appears on it.
        if (kind == t("usbDevices")) run.tap(run.cards("usbDeviceCard").at(1));
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UsbDevicesTest)
#include "usb_devices_test.moc"
