// The two online-order prints (bill and kitchen ticket) from a screen: which saved printers they
// reach, and when the cashier is told "No Printer Found!" instead of nothing at all.
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "printing/print_reporter.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"
#include "support/printer_listener.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QWidget>

#include <memory>

using kv::AppPref;
using kv::PrinterRecord;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// Each call becomes one line in a list shared with the test. The factory hands over a new reporter
// each time, so what was said must outlive the reporter. Only noPrinterFound() writes its text
// without a prefix, so a dialog or toast can't pass for the message the rows expect.
class RecordingReporter : public kv::PrintReporter {
public:
    explicit RecordingReporter(std::shared_ptr<QStringList> told) : m_told(std::move(told)) {}
    void noPrinterFound() override { *m_told << t("No Printer Found!"); }
    void printerFailed(const QString& id) override { *m_told << t("dialog ") + id; }
    void toast(const QString& message) override { *m_told << t("toast ") + message; }
    void failedToast(const QString& message) override { *m_told << t("failed ") + message; }

private:
    std::shared_ptr<QStringList> m_told;
};

// A take-away web order with one plain item, as the order service lists it.
Json onlineOrder() {
    return Json::parse(R"({
        "OrderId": "W1", "placed_order_time": "12:30", "UserName": "Asha", "MobileNo": "98765",
        "Delivery_method": "Take Away", "Address": "1 Lake Rd", "TableNo": "T4",
        "Payment_method": "Cash",
        "OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20, "note": "",
                           "preferences": ""}],
        "FoodTaxList": [], "Currency": "Rs.", "amount": 20, "amountN": "20", "discount": "0",
        "paymentfees": 0, "chargesN": "0", "totalAmountN": "20"
    })");
}

// A saved printer; paper "80", "58" or "" for none set.
QString record(const char* id, const QString& type, const char* paper = "80") {
    PrinterRecord r(t(id), type, t("9100"));
    // At most one flag is set, and "" leaves both false, which is the record the "no paper set"
    // row needs.
    r.paper80 = QByteArray(paper) == "80";
    r.paper58 = QByteArray(paper) == "58";
    return r.toText();
}

} // namespace

class OnlinePrintGuardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kv::PrinterProvider> m_provider;
    // The provider gets a plain pointer to this client, and the client would be destroyed first as
    // the later member. That is why cleanup() resets the provider after each row.
    kvtest::FakeBleClient m_ble;
    std::shared_ptr<QStringList> m_told;
    // 127.0.0.2 prints; nothing listens on 127.0.0.9 at that port.
    kvtest::PrinterListener m_lan;
    // The connected BLE devices, by name.
    QList<std::pair<QString, std::shared_ptr<kvtest::FakeBleCharacteristic>>> m_bleWrites;

    void connectBle(const QString& name) {
        // The device's id differs from its name ("BT-Printer-id"), while the rows list and save
        // the name, so a printer looked up by id would not be found.
        auto device = std::make_shared<kvtest::FakeBleDevice>(name, name + t("-id"));
        auto characteristic = std::make_shared<kvtest::FakeBleCharacteristic>(
            kvtest::FakeBleCharacteristic::Answer::Accept,
            kv::BleCharacteristicProperties{true, false});
        device->addService({characteristic});
        m_ble.devices.append(device);
        // The characteristic is kept here as well, so guard() can ask after the print which device
        // accepted bytes.
        m_bleWrites.append({name, characteristic});
    }

private slots:
    void initTestCase() {
        m_lan.setHostNumber(2);
        // One listener serves the whole run, so its connections add up from row to row and a test
        // must count from where it started.
        QVERIFY(m_lan.listen());
    }

    void init() {
        // Runs before every row: folders, then preferences, then the provider that works on them.
        // cleanup() takes them down in the reverse order.
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
        m_provider = std::make_unique<kv::PrinterProvider>();
        // The fake client is a member and lives through all rows. Without clearing, connectBle()
        // would add a second "BT-Printer" beside the previous row's.
        m_ble.devices.clear();
        m_bleWrites.clear();
        m_told = std::make_shared<QStringList>();
        m_provider->setBleClient(&m_ble);
        // The lambda holds its own share of this row's list, so a reporter made late still writes
        // to a list that exists.
        auto told = m_told;
        m_provider->setReporterFactory([told](QWidget*) -> std::unique_ptr<kv::PrintReporter> {
            return std::make_unique<RecordingReporter>(told);
        });
        m_provider->setNetworkSettings({m_lan.port(), 2000, 10});
    }

    void cleanup() {
        m_provider.reset();
        AppPref::resetForTests();
        m_folders.reset();
    }

    // What the two lists and the saved printers let through, for the bill and the KOT alike.
    void guard_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("addresses"); // "printerIpList"
        QTest::addColumn<QStringList>("names");     // "bluetoothPrinterList"
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>(
            "printed"); // "lan 127.0.0.2" or "ble <name>", each that got bytes
        QTest::addColumn<QStringList>("told");
        const QString lan = PrinterRecord::lanType();
        const QString ble = PrinterRecord::bluetoothType();
        const QString usb = PrinterRecord::usbType();
        const QString paired = PrinterRecord::pairedBluetoothType();
        const QStringList none;
        const QStringList noPrinter{t("No Printer Found!")};
        const QStringList address{t("127.0.0.2")};
        const QStringList name{t("BT-Printer")};
        // Ten cases for each of the two operations give twenty rows, with names such as "bill:
        // nothing set up".
        for (const char* operation : {"bill", "kot"}) {
            const QString op = t(operation);
            // Returns a temporary QByteArray. The pointer from constData() is good only within the
            // full expression, so it must be passed straight to newRow() and not stored first.
            const auto rowName = [&op](const char* what) {
                return (op + t(": ") + t(what)).toUtf8();
            };
            QTest::newRow(rowName("nothing set up").constData())
                << op << none << none << none << none << noPrinter;
            // Being saved is not enough: the address must also be in its list. The next row is the
            // reverse, listed but never saved, and ends with the same message.
            QTest::newRow(rowName("a saved network printer, both lists empty").constData())
                << op << none << none << QStringList{record("127.0.0.2", lan)} << none << noPrinter;
            QTest::newRow(rowName("lists that name printers never saved").constData())
                << op << address << name << none << none << noPrinter;
            QTest::newRow(rowName("only USB and paired printers").constData())
                << op << address << none
                << QStringList{record("Q1", usb), record("Kitchen", paired)} << none << noPrinter;
            // Both records match their lists by address and name, so the paper flag alone shuts
            // them out.
            QTest::newRow(rowName("only printers set up for 58 mm").constData())
                << op << address << name
                << QStringList{record("127.0.0.2", lan, "58"), record("BT-Printer", ble, "58")}
                << none << noPrinter;
            QTest::newRow(rowName("a listed network printer").constData())
                << op << address << none << QStringList{record("127.0.0.2", lan)}
                << QStringList{t("lan 127.0.0.2")} << none;
            QTest::newRow(rowName("a listed BLE name, no address").constData())
                << op << none << name << QStringList{record("BT-Printer", ble)}
                << QStringList{t("ble BT-Printer")} << none;
            // The network printer drops out for its paper, but one printer that can take the
            // ticket is left, so nothing is told.
            QTest::newRow(
                rowName("58 mm beside 80 mm: only the 80 mm one gets the ticket").constData())
                << op << address << name
                << QStringList{record("127.0.0.2", lan, "58"), record("BT-Printer", ble)}
                << QStringList{t("ble BT-Printer")} << none;
            QTest::newRow(rowName("no paper set: the 80 mm layout").constData())
                << op << address << none << QStringList{record("127.0.0.2", lan, "")}
                << QStringList{t("lan 127.0.0.2")} << none;
            // A printer that could take the ticket but does not answer is not reported.
            QTest::newRow(rowName("an unreachable network printer").constData())
                << op << QStringList{t("127.0.0.9")} << none
                << QStringList{record("127.0.0.9", lan)} << none << none;
        }
    }
    void guard() {
        QFETCH(QString, operation);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, names);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, told);
        // An empty column leaves the preference unset instead of storing an empty list. The saved
        // printers are stored in every row, even when there are none.
        if (!addresses.isEmpty()) AppPref::setPrinterIPList(addresses);
        if (!names.isEmpty()) AppPref::setBluetoothPrinterList(names);
        AppPref::setPrinterList(saved);
        // The BLE device is connected in every row, so rows that expect no "ble" entry show that a
        // connected device alone gets nothing.
        connectBle(t("BT-Printer"));
        const qsizetype before = m_lan.connections().size();

        QWidget screen;
        auto printing = operation == u"bill"
                            ? m_provider->printWithDevicePOS(&screen, onlineOrder())
                            : m_provider->printKOTwithPOS(&screen, onlineOrder());
        // Runs the event loop until the print task has ended, so the screen on the stack outlives
        // the print.
        QCoro::waitFor(std::move(printing));
        // The task may end before the listener has read everything. Waiting for the connections to
        // close, earlier rows included, makes the bytes below complete.
        QVERIFY(m_lan.waitForClosed(int(m_lan.connections().size())));

        QStringList got;
        for (qsizetype i = before; i < m_lan.connections().size(); ++i)
            if (!m_lan.connections().at(i).bytes.isEmpty()) got << t("lan 127.0.0.2");
        for (const auto& [device, characteristic] : std::as_const(m_bleWrites))
            if (!characteristic->accepted().isEmpty()) got << t("ble ") + device;
        QCOMPARE(got, printed);
        QCOMPARE(*m_told, told);
    }

    // The background print has no screen: nobody is told, and nothing prints.
    void withoutAScreenNobodyIsTold() {
        // The same set-up as the "both lists empty" row, which does tell the cashier when there is
        // a screen. The null screen is the only difference.
        AppPref::setPrinterList({record("127.0.0.2", PrinterRecord::lanType())});
        const qsizetype before = m_lan.connections().size();
        QCoro::waitFor(m_provider->printWithDevicePOS(nullptr, onlineOrder()));
        QCoro::waitFor(m_provider->printKOTwithPOS(nullptr, onlineOrder()));
        // Stricter than in guard(): not even a connection without bytes may be opened.
        QCOMPARE(m_lan.connections().size(), before);
        QVERIFY(m_told->isEmpty());
    }
};

QTEST_MAIN(OnlinePrintGuardTest)
#include "online_print_guard_test.moc"
