// The bill print's walk over the saved printers: which printers are asked, how many bills and
// drawer kicks each gets, and what the cashier is told, on every transport (network printers are
// listeners on 127.0.0.N, BLE and the connector are fakes).
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "printing/blue_print.h"
#include "printing/print_reporter.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"
#include "support/fake_printer_connector.h"
#include "support/printer_listener.h"

#include <QTest>

#include <functional>
#include <memory>

using kv::AppPref;
using kv::PrinterProvider;
using kv::PrinterRecord;
using kvtest::FakeBleCharacteristic;
using kvtest::FakePrinterConnector;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// What the print told the cashier, in order.
struct Told {
    // One entry for each message, its prefix showing which reporter call it came from.
    QStringList lines;
};

// The prefixes keep apart messages that would otherwise look alike: a failure of Q1 reads "dialog
// Q1", a plain toast starts with "toast " and a failed one with "failed ". Sharing the list lets
// the test read it whether or not the reporter still exists.
class RecordingReporter : public kv::PrintReporter {
public:
    explicit RecordingReporter(std::shared_ptr<Told> told) : m_told(std::move(told)) {}
    void noPrinterFound() override { m_told->lines << t("No Printer Found!"); }
    void printerFailed(const QString& id) override { m_told->lines << t("dialog ") + id; }
    void toast(const QString& message) override { m_told->lines << t("toast ") + message; }
    void failedToast(const QString& message) override { m_told->lines << t("failed ") + message; }

private:
    std::shared_ptr<Told> m_told;
};

// A valid order with one item, two teas at 60.00 making 120.00, and no taxes. Amounts are strings,
// which amountThatIsNoNumber() uses to put in text that is no number. The extra braces round the
// item make an array of one object.
Json order() {
    return {{"order_id", "1042"},
            {"delivery_datetime", "2026-12-16 12:30"},
            {"user_name", "Asha"},
            {"user_mobile", ""},
            {"delivery_method", "Take Away"},
            {"payment_method", "Cash"},
            {"currency", "Rs."},
            {"subtotal_amount", "120.00"},
            {"discounted_amount", ""},
            {"total_amount", "120.00"},
            {"items",
             {{{"order_itemname", "Masala Tea"},
               {"order_size", "regular"},
               {"order_item_qty", "2"},
               {"order_item_price", "60.00"},
               {"subTotal", "60.00"},
               {"preference_names", ""},
               {"custom_ids", Json::array()}}}},
            {"taxes", Json::array()}};
}

// The online order has its own key names, such as "OrderId" where order() has "order_id", so the
// two cannot be swapped between the print calls.
Json onlineOrder() {
    return {
        {"OrderId", "W-88"},
        {"placed_order_time", "2026-12-16 12:40"},
        {"UserName", "Ravi"},
        {"Delivery_method", "Home Delivery"},
        {"Address", "4 Mill Lane"},
        {"OrderItemList",
         {{{"quantity", "1"}, {"itemName", "Veg Biryani"}, {"note", ""}, {"preferences", ""}}}}};
}

// Builds the text of one saved printer. The defaults give one copy, the bill role and 80 mm paper.
// The last argument is the port for most types, but paired printers carry their Bluetooth address
// there. The kitchen role is left as the record has it, which the kot rows rely on being on.
QString record(const QString& id, const QString& type, int copies = 1, bool bill = true,
               bool mm80 = true, bool mm58 = false, const QString& port = t("9100")) {
    PrinterRecord r(id, type, port);
    r.noCopies = copies;
    r.bill = bill;
    r.paper80 = mm80;
    r.paper58 = mm58;
    return r.toText();
}

// The same record without the kitchen role.
QString withoutKot(const QString& text) {
    // The result is dereferenced without a check, so the text has to be one that record() made.
    auto record = PrinterRecord::fromText(text);
    record->kot = false;
    return record->toText();
}

int count(const QByteArray& bytes, const QByteArray& what) {
    return int(bytes.count(what));
}

// Counted as the mark of one ticket. Kitchen tickets carry it as well, so the first number in an
// expected row is bills and KOTs together.
const QByteArray thankYou("Thank You");
// The bytes counted as one drawer kick. By the expected rows, each bill to a network, USB or
// paired printer has it once, while BLE bills and all kitchen tickets have none.
const QByteArray kick("\x1b\x70\x30\x33\x30", 5);

} // namespace

// WalkSetup takes a reference to the test class, and its metatype must be declared at namespace
// scope before the class uses it, so the class is announced first.
class PrintWalkTest;
using WalkSetup = std::function<void(PrintWalkTest&)>;
// Lets a data column hold the setup function, so that each row can bring its own printers and
// faults.
Q_DECLARE_METATYPE(WalkSetup)

class PrintWalkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    // Holds plain pointers to the BLE client and the connector below, so cleanup() must reset it
    // while they are still alive.
    std::unique_ptr<PrinterProvider> m_provider;
    kvtest::FakeBleClient m_ble;
    FakePrinterConnector m_connector;
    std::shared_ptr<Told> m_told;
    // Network printers on 127.0.0.2 and 127.0.0.3, one port; 127.0.0.8 and .9 refuse it.
    kvtest::PrinterListener m_lanA;
    // The provider is given one port for all network printers, so this second listener takes the
    // first one's port on another loopback address.
    kvtest::PrinterListener m_lanB;

    // The connected BLE devices' characteristics, by device name, in the order added.
    QList<std::pair<QString, std::shared_ptr<FakeBleCharacteristic>>> m_bleWrites;

    // One connected BLE device whose characteristic answers as told.
    std::shared_ptr<FakeBleCharacteristic>
    addBle(const QString& name,
           FakeBleCharacteristic::Answer answer = FakeBleCharacteristic::Answer::Accept) {
        // The device's own id differs from its name on purpose: saved records hold the name, so a
        // printer is found by that and not by the id.
        auto device = std::make_shared<kvtest::FakeBleDevice>(name, name + t("-id"));
        auto characteristic = std::make_shared<FakeBleCharacteristic>(
            answer, kv::BleCharacteristicProperties{true, false});
        device->addService({characteristic});
        m_ble.devices.append(device);
        // A list of pairs rather than a map, because two devices may share a name and each must be
        // counted for itself.
        m_bleWrites.append({name, characteristic});
        return characteristic;
    }

    // The print under test: the bill, the KOT or the online order's KOT.
    void print(const QString& operation = QStringLiteral("bill")) {
        // Any operation other than the three named ones prints the bill, so a misspelt name in a
        // row would run the wrong print instead of failing here.
        auto printing = operation == u"saved"
                            ? m_provider->printWithDevice(nullptr, order(), t("1042"), t("AB-7"))
                        : operation == u"kot" ? m_provider->printKot(nullptr, t("AB-7"), order())
                        : operation == u"onlineKot"
                            ? m_provider->printKOTwithPOS(nullptr, onlineOrder())
                            : m_provider->printBill(nullptr, t("1042"), order(), false);
        QCoro::waitFor(std::move(printing));
        // A print may give up on a hanging connector send before the fake has finished with it.
        // Waiting for zero keeps that send from running on into the next row. On failure the macro
        // leaves only this helper, and the caller carries on.
        QTRY_COMPARE(m_connector.hanging, 0);
    }

private slots:
    void initTestCase() {
        m_lanA.setHostNumber(2);
        QVERIFY(m_lanA.listen());
        m_lanB.setHostNumber(3);
        QVERIFY(m_lanB.listen(m_lanA.port()));
    }

    // The fakes are members that live for the whole run, so devices, the query error, the
    // connector's answers and its sends are cleared by hand. Folders, preferences, provider and
    // message list are made anew.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
        AppPref::setCashDrawerSetting(true);
        AppPref::setDisplayLanMenu(); // "primary", as every start writes it
        m_provider = std::make_unique<PrinterProvider>();
        m_ble.devices.clear();
        m_bleWrites.clear();
        // One row makes the device query fail; left set, the error would spoil every BLE row after
        // it.
        m_ble.queryError.reset();
        m_connector.answers.clear();
        m_connector.sent.clear();
        m_told = std::make_shared<Told>();
        m_provider->setBleClient(&m_ble);
        m_provider->setPrinterConnector(&m_connector);
        // A local copy lets the factory hold the shared list itself, so a reporter made by it
        // writes to this test's list.
        auto told = m_told;
        m_provider->setReporterFactory([told](QWidget*) -> std::unique_ptr<kv::PrintReporter> {
            return std::make_unique<RecordingReporter>(told);
        });
        // The port given here is the listeners' own, and it is the one the network prints use
        // although the saved records say 9100.
        m_provider->setNetworkSettings({m_lanA.port(), 2000, 10});
        // Kept short because the row with a hanging paired printer has to wait this time out.
        m_provider->setConnectorTimeout(std::chrono::milliseconds(100));
    }

    // The provider goes first, since it points to the fakes and uses the preferences; the folders
    // go last, after the preferences have been reset.
    void cleanup() {
        m_provider.reset();
        AppPref::resetForTests();
        m_folders.reset();
    }

    // Which printers get what, and what is said, by the saved list and the printers' state.
    void walk_data() {
        using Setup = WalkSetup;
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>(
            "printed"); // "<printer> <bills> <kicks>" of each that got any
        QTest::addColumn<QStringList>("told");
        const QString lan = PrinterRecord::lanType();
        const QString ble = PrinterRecord::bluetoothType();
        const QString usb = PrinterRecord::usbType();
        const QString paired = PrinterRecord::pairedBluetoothType();
        // Rows without special conditions still need something to call, since walk() runs the
        // setup unchecked and an empty std::function would throw.
        const Setup none = [](PrintWalkTest&) {};
        const Setup phone = [](PrintWalkTest& walk) { walk.addBle(t("BT-Printer")); };

        QTest::newRow("nothing saved") << t("bill") << QStringList() << none << QStringList()
                                       << QStringList{t("No Printer Found!")};
        // The older address and name lists select no printer for a bill: both printers exist, but
        // without a saved record the answer is the same as for nothing saved.
        QTest::newRow("stale address and name lists")
            << t("bill") << QStringList() << Setup([](PrintWalkTest&) {
                   AppPref::setPrinterIPList({t("127.0.0.2")});
                   AppPref::setBluetoothPrinterList({t("BT-Printer")});
               })
            << QStringList() << QStringList{t("No Printer Found!")};
        // An unknown type is reported as a missing printer, but the walk goes on to the next
        // record, so a message and a printed bill appear together.
        QTest::newRow("unknown type, the next still prints")
            << t("bill") << QStringList{record(t("X"), t("Serial")), record(t("BT-Printer"), ble)}
            << phone << QStringList{t("ble BT-Printer 1 0")} << QStringList{t("No Printer Found!")};
        // A record with neither paper width is passed over in silence, even when its printer is
        // there and answering.
        QTest::newRow("no paper flag")
            << t("bill")
            << QStringList{record(t("127.0.0.2"), lan, 1, true, false, false),
                           record(t("Q1"), usb, 1, true, false, false),
                           record(t("BT-Printer"), ble, 1, true, false, false)}
            << phone << QStringList() << QStringList();
        // The network and BLE printers named here cannot be reached, so the absence of any dialog
        // shows that the role is checked before a connection is tried.
        QTest::newRow("bill role off on every transport")
            << t("bill")
            << QStringList{record(t("127.0.0.9"), lan, 1, false),
                           record(t("BT-Gone"), ble, 1, false), record(t("Q1"), usb, 1, false),
                           record(t("Kitchen"), paired, 1, false, true, false, t("AA:BB"))}
            << none << QStringList() << QStringList();
        QTest::newRow("two unreachable network printers: the last is named")
            << t("bill")
            << QStringList{record(t("127.0.0.8"), lan), record(t("127.0.0.2"), lan),
                           record(t("127.0.0.9"), lan)}
            << none << QStringList{t("lan 127.0.0.2 1 1")} << QStringList{t("dialog 127.0.0.9")};
        QTest::newRow("BLE: no device connected")
            << t("bill") << QStringList{record(t("BT-Printer"), ble)} << none << QStringList()
            << QStringList{t("dialog BT-Printer")};
        // The names differ only in case, which pins the match as case-sensitive.
        QTest::newRow("BLE: a device of another name only")
            << t("bill") << QStringList{record(t("BT-Printer"), ble)}
            << Setup([](PrintWalkTest& walk) { walk.addBle(t("bt-printer")); }) << QStringList()
            << QStringList{t("dialog BT-Printer")};
        // Refused writes do not count as printed, because walk() reads accepted() for BLE devices.
        QTest::newRow("BLE: the device refuses every write")
            << t("bill") << QStringList{record(t("BT-Printer"), ble)}
            << Setup([](PrintWalkTest& walk) {
                   walk.addBle(t("BT-Printer"), FakeBleCharacteristic::Answer::Refuse);
               })
            << QStringList() << QStringList{t("dialog BT-Printer")};
        QTest::newRow("BLE: the device query fails")
            << t("bill") << QStringList{record(t("BT-Printer"), ble)}
            << Setup([](PrintWalkTest& walk) { walk.m_ble.queryError = t("adapter off"); })
            << QStringList() << QStringList{t("dialog BT-Printer")};
        QTest::newRow("BLE: two devices of the name both print")
            << t("bill") << QStringList{record(t("BT-Printer"), ble)}
            << Setup([](PrintWalkTest& walk) {
                   walk.addBle(t("BT-Printer"));
                   walk.addBle(t("BT-Printer"));
               })
            << QStringList{t("ble BT-Printer 1 0"), t("ble BT-Printer 1 0")} << QStringList();
        // The connector fake records a send whatever its answer, so both jobs are in the printed
        // list. The refusing USB queue causes no message; only the paired printer's time-out leads
        // to a dialog.
        QTest::newRow("USB queue refusing, then a paired printer that hangs")
            << t("bill")
            << QStringList{record(t("Q1"), usb),
                           record(t("Kitchen"), paired, 1, true, true, false, t("AA:BB"))}
            << Setup([](PrintWalkTest& walk) {
                   walk.m_connector.answers[t("Q1")] = FakePrinterConnector::Answer::Refuse;
                   walk.m_connector.answers[t("Kitchen")] = FakePrinterConnector::Answer::Hang;
               })
            << QStringList{t("usb Q1 1 1"), t("paired Kitchen@AA:BB 1 1")}
            << QStringList{t("dialog Kitchen")};
        // Copies travel differently by transport. The network and BLE printers get both in one
        // job, read as "2 2" and "2 0", while USB and paired printers get two separate sends of "1
        // 1".
        QTest::newRow("two copies on every transport")
            << t("bill")
            << QStringList{record(t("127.0.0.2"), lan, 2), record(t("BT-Printer"), ble, 2),
                           record(t("Q1"), usb, 2),
                           record(t("Kitchen"), paired, 2, true, false, true, t("AA:BB"))}
            << phone << QStringList{t("lan 127.0.0.2 2 2"),
                                    t("ble BT-Printer 2 0"),
                                    t("usb Q1 1 1"),
                                    t("usb Q1 1 1"),
                                    t("paired Kitchen@AA:BB 1 1"),
                                    t("paired Kitchen@AA:BB 1 1")}
            << QStringList();

        // The kitchen ticket: one KOT per network, USB and paired printer, BLE copies by
        // noCopies; no drawer kick anywhere.
        QTest::newRow("kot: stale lists only")
            << t("kot") << QStringList()
            << Setup([](PrintWalkTest&) { AppPref::setPrinterIPList({t("127.0.0.2")}); })
            << QStringList() << QStringList{t("No Printer Found!")};
        QTest::newRow("kot: kitchen role off on every transport")
            << t("kot")
            << QStringList{withoutKot(record(t("127.0.0.9"), lan)),
                           withoutKot(record(t("BT-Gone"), ble)), withoutKot(record(t("Q1"), usb)),
                           withoutKot(
                               record(t("Kitchen"), paired, 1, true, true, false, t("AA:BB")))}
            << none << QStringList() << QStringList();
        QTest::newRow("kot: two unreachable network printers")
            << t("kot") << QStringList{record(t("127.0.0.8"), lan), record(t("127.0.0.9"), lan)}
            << none << QStringList() << QStringList{t("dialog 127.0.0.9")};
        // Both records ask for two copies, but the network printer gets one kitchen ticket and the
        // BLE printer two.
        QTest::newRow("kot: BLE copies against network copies")
            << t("kot")
            << QStringList{record(t("127.0.0.2"), lan, 2), record(t("BT-Printer"), ble, 2)} << phone
            << QStringList{t("lan 127.0.0.2 1 0"), t("ble BT-Printer 2 0")} << QStringList();
        // A refused USB queue stays unreported here too, while the paired printer's refusal brings
        // the dialog. Q2 asks for two copies and still gets a single ticket.
        QTest::newRow("kot: CUPS refusing, paired connect failing")
            << t("kot")
            << QStringList{record(t("Q1"), usb), record(t("Q2"), usb, 2),
                           record(t("Kitchen"), paired, 1, true, false, true, t("AA:BB"))}
            << Setup([](PrintWalkTest& walk) {
                   walk.m_connector.answers[t("Q1")] = FakePrinterConnector::Answer::Refuse;
                   walk.m_connector.answers[t("Kitchen")] = FakePrinterConnector::Answer::Refuse;
               })
            << QStringList{t("usb Q1 1 0"), t("usb Q2 1 0"), t("paired Kitchen@AA:BB 1 0")}
            << QStringList{t("dialog Kitchen")};

        // The saved order: bill copies then one KOT, in one job per network and BLE printer and
        // as separate sends to USB and paired ones; never copies of copies.
        QTest::newRow("saved: two copies on every transport")
            << t("saved")
            << QStringList{record(t("127.0.0.2"), lan, 2), record(t("BT-Printer"), ble, 2),
                           record(t("Q1"), usb, 2),
                           record(t("Kitchen"), paired, 2, true, false, true, t("AA:BB"))}
            << phone
            << QStringList{t("lan 127.0.0.2 3 2"),
                           t("ble BT-Printer 3 0"),
                           t("usb Q1 1 1"),
                           t("usb Q1 1 1"),
                           t("usb Q1 1 0"),
                           t("paired Kitchen@AA:BB 1 1"),
                           t("paired Kitchen@AA:BB 1 1"),
                           t("paired Kitchen@AA:BB 1 0")}
            << QStringList();
        // Each role is judged separately: Q1 without the kitchen role gets only the bill, Q2
        // without the bill role gets only the KOT, and the network printer with neither is skipped
        // without a message.
        QTest::newRow("saved: bill only, kitchen only, neither")
            << t("saved")
            << QStringList{withoutKot(record(t("Q1"), usb)), record(t("Q2"), usb, 1, false),
                           withoutKot(record(t("127.0.0.2"), lan, 1, false))}
            << none << QStringList{t("usb Q1 1 1"), t("usb Q2 1 0")} << QStringList();
        // The refused bill does not hold back the KOT, so Q1 is sent both. Only the missing BLE
        // printer is reported.
        QTest::newRow("saved: refusing spooler, BLE printer not connected")
            << t("saved") << QStringList{record(t("Q1"), usb), record(t("BT-Gone"), ble)}
            << Setup([](PrintWalkTest& walk) {
                   walk.m_connector.answers[t("Q1")] = FakePrinterConnector::Answer::Refuse;
               })
            << QStringList{t("usb Q1 1 1"), t("usb Q1 1 0")} << QStringList{t("dialog BT-Gone")};

        // The online order's KOT: network and BLE printers that take the 80 mm layout only,
        // nothing reported but a missing printer (a screen's print, where the cashier is told).
        const Setup listed = [](PrintWalkTest&) {
            AppPref::setPrinterIPList({t("127.0.0.2"), t("127.0.0.9")});
            AppPref::setBluetoothPrinterList({t("BT-Printer"), t("BT-58"), t("BT-Gone")});
        };
        QTest::newRow("online kot: 58 mm and USB passed over, failures unreported")
            << t("onlineKot")
            << QStringList{record(t("BT-58"), ble, 1, true, false, true),
                           record(t("BT-Printer"), ble, 2), record(t("Q1"), usb),
                           record(t("127.0.0.9"), lan), record(t("BT-Gone"), ble)}
            << Setup([listed](PrintWalkTest& walk) {
                   // The shared setup is captured by copy, because this function runs in walk(),
                   // after walk_data() and its locals are gone.
                   listed(walk);
                   walk.addBle(t("BT-58"));
                   walk.addBle(t("BT-Printer"));
               })
            << QStringList{t("ble BT-Printer 2 0")} << QStringList();
        QTest::newRow("online kot: kitchen role off")
            << t("onlineKot") << QStringList{withoutKot(record(t("127.0.0.2"), lan))} << listed
            << QStringList() << QStringList();
    }

    // Runs one row: saves the printers, applies the setup, prints, then turns whatever each fake
    // received into lines of the form "ble BT-Printer 2 0" and compares those and the messages
    // with the row.
    void walk() {
        QFETCH(QString, operation);
        QFETCH(QStringList, saved);
        QFETCH(WalkSetup, setup);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, told);
        AppPref::setPrinterList(saved);
        setup(*this);
        // The listener keeps connections from earlier rows, so only those from this index on
        // belong to this print.
        const int connectionsBefore = int(m_lanA.connections().size());

        print(operation);
        // Waits for as many closed connections as have been opened so far. A row that opens none
        // is not held up, and the bytes read below are complete.
        QVERIFY(m_lanA.waitForClosed(int(m_lanA.connections().size())));

        // The lines are gathered by transport: network first, then BLE devices in the order added,
        // then connector sends in the order made. Expected lists must follow this order, whatever
        // the order of the saved records.
        QStringList got;
        for (qsizetype i = connectionsBefore; i < m_lanA.connections().size(); ++i) {
            const QByteArray& bytes = m_lanA.connections().at(i).bytes;
            got << t("lan 127.0.0.2 %1 %2").arg(count(bytes, thankYou)).arg(count(bytes, kick));
        }
        for (const auto& [name, characteristic] : std::as_const(m_bleWrites)) {
            const QByteArray bytes = characteristic->accepted();
            // A BLE device that took nothing is left out, which is why refusing and passed-over
            // devices do not show up as "0 0".
            if (bytes.isEmpty()) continue;
            got << t("ble %1 %2 %3").arg(name).arg(count(bytes, thankYou)).arg(count(bytes, kick));
        }
        for (const auto& sent : std::as_const(m_connector.sent)) {
            // Whatever is not USB is labelled as paired and shown with its address, so a row also
            // checks that the address from the record reached the connector.
            const QString who = sent.kind == kv::PrinterKind::Usb
                                    ? t("usb ") + sent.input.name
                                    : t("paired %1@%2").arg(sent.input.name, sent.input.address);
            got << t("%1 %2 %3")
                       .arg(who)
                       .arg(count(sent.bytes, thankYou))
                       .arg(count(sent.bytes, kick));
            // Each send must be a well-formed ticket by itself, since copies and KOTs go to USB
            // and paired printers as separate jobs.
            QVERIFY2(kvtest::decodeEscPos(sent.bytes).ok(),
                     qPrintable(kvtest::decodeEscPos(sent.bytes).text()));
        }
        QCOMPARE(got, printed);
        QCOMPARE(m_told->lines, told);
    }

    // A KOT number "null" prints an empty number row under the KOT title.
    void kotNumberNull() {
        AppPref::setPrinterList({record(t("127.0.0.2"), PrinterRecord::lanType())});
        const qsizetype before = m_lanA.connections().size();
        auto printing = m_provider->printKot(nullptr, t("null"), order());
        QCoro::waitFor(std::move(printing));
        QVERIFY(m_lanA.waitForClosed(int(before + 1)));
        // Only text at triple width is collected, the size of the title and of the number under
        // it. The expected second entry is blank rather than absent, so a dropped number row would
        // fail the comparison.
        QStringList big;
        for (const kvtest::EscPosItem& line :
             kvtest::decodeEscPos(m_lanA.connections().at(before).bytes).lines())
            for (const kvtest::EscPosSegment& segment : line.segments)
                if (segment.style.width == 3) big << segment.text.trimmed();
        QCOMPARE(big, (QStringList{t("KOT"), QString()}));
        QVERIFY(m_told->lines.isEmpty());
    }

    // A job to one address waits for the one before it, even from two prints at once.
    void twoBillsToOnePrinterNeverOverlap() {
        AppPref::setPrinterList({record(t("127.0.0.3"), PrinterRecord::lanType())});
        // This test reads the second listener, so its connections do not mix with those walk()
        // counts on the first.
        m_provider->setNetworkSettings({m_lanB.port(), 2000, 50});
        const qsizetype before = m_lanB.connections().size();
        // QCoro tasks start running when they are called, so both prints are under way before the
        // first wait. Calling the second only after that wait would test nothing about overlap.
        auto first = m_provider->printBill(nullptr, t("A-1"), order(), false);
        auto second = m_provider->printBill(nullptr, t("A-2"), order(), true);
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QVERIFY(m_lanB.waitForClosed(int(before + 2)));
        QCOMPARE(m_lanB.connections().size(), before + 2);
        const auto& one = m_lanB.connections().at(before);
        const auto& two = m_lanB.connections().at(before + 1);
        // A negative time would mean the first connection was never seen to close, and the
        // comparison after it would then pass for the wrong reason.
        QVERIFY(one.closedNs >= 0);
        // Equal times are allowed; what must not happen is the second connection opening before
        // the first has closed.
        QVERIFY2(two.connectedNs >= one.closedNs, "the second bill's connection opened too early");
        // The sum catches a lost or doubled bill, though by itself it does not tell which
        // connection carried which.
        QCOMPARE(count(one.bytes, thankYou) + count(two.bytes, thankYou), 2);
        QVERIFY(m_told->lines.isEmpty());
    }

    // An amount that is no number ends the print with a failure toast, never a crash; the
    // printers before it keep their bill.
    void amountThatIsNoNumber() {
        AppPref::setPrinterList({record(t("BT-Printer"), PrinterRecord::bluetoothType())});
        addBle(t("BT-Printer"));
        Json bad = order();
        // Only the subtotal is spoilt, so the message must name that very field. The expected text
        // is the reporter's "failed " prefix followed by the error.
        bad["subtotal_amount"] = "one hundred";
        auto printing = m_provider->printBill(nullptr, t("1042"), bad, false);
        QCoro::waitFor(std::move(printing));
        QCOMPARE(m_told->lines.size(), 1);
        QVERIFY2(m_told->lines.first().startsWith(t("failed PrinterError: subtotal_amount")),
                 qPrintable(m_told->lines.first()));
    }

    // The BLE test print: only the named devices, the short ticket with its beeps and no cut; a
    // failed write is told as a toast.
    void bleTestPrint() {
        // Two devices share the wanted name, one accepting and one refusing, and a third has
        // another name. Together they show that the name selects the devices and that one failure
        // does not keep the ticket from the other.
        auto good = addBle(t("BT-Printer"));
        auto other = addBle(t("Other"));
        auto refusing = addBle(t("BT-Printer"), FakeBleCharacteristic::Answer::Refuse);
        auto printing = m_provider->testPrintBluetooth(t("BT-Printer"), nullptr);
        QCoro::waitFor(std::move(printing));
        // offered() includes writes that were refused, so it tells whether a device was tried at
        // all; accepted() would be empty for the refusing device either way.
        QVERIFY(other->offered().isEmpty());
        QVERIFY(!refusing->offered().isEmpty());
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(good->accepted());
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        QVERIFY(decoded.text().contains(t("Printer connected successfully")));
        QVERIFY(decoded.text().contains(t("<beep>")));
        QVERIFY(!decoded.text().contains(t("<cut>")));
        // The one message comes from the refusing device; the successful print reports nothing to
        // the cashier.
        QCOMPARE(m_told->lines.size(), 1);
        QVERIFY(m_told->lines.first().startsWith(t("toast Error : ")));
    }
};

QTEST_MAIN(PrintWalkTest)
#include "print_walk_test.moc"
