// The saved printer record and the printer store's list operations over the preferences.
#include "foundation/app_pref.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using kv::AppPref;
using kv::PrinterProvider;
using kv::PrinterRecord;
using OptionalList = std::optional<QStringList>;
using Operation = std::function<QCoro::Task<kv::Status>(PrinterProvider&)>;

namespace {

using kvtest::t;

// Adapts an operation that returns no status to the Operation signature, so both kinds fit one
// data column. QCoro tasks start running when called, so the wrapped operation has already run to
// its first suspension before this wrapper awaits it. Taking the task by value keeps it alive in
// the coroutine frame.
QCoro::Task<kv::Status> noError(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return kv::Status::success();
}

// What the three stored lists hold; an unset list is nullopt.
struct Stored {
    // The member order matters, because listOperation() fills this struct by position: saved,
    // addresses, names.
    OptionalList saved;
    OptionalList addresses;
    OptionalList names;
};

// Skips an unset list instead of writing an empty one, so a row can start with the key absent. The
// row for a missing address depends on that difference.
void store(const Stored& lists) {
    if (lists.saved) AppPref::setPrinterList(*lists.saved);
    if (lists.addresses) AppPref::setPrinterIPList(*lists.addresses);
    if (lists.names) AppPref::setBluetoothPrinterList(*lists.names);
}

// Reads the key directly because AppPref::getPrinterList() returns a plain list, which cannot tell
// an absent key from a stored empty list.
OptionalList storedSaved() {
    return AppPref::store().getStringList(t("savedPrinterList"));
}

} // namespace

// QTest::addColumn and QFETCH need both types known to Qt's meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(OptionalList)

class PrinterProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    // Qt Test runs this before each test function and again before each data row. The folders
    // object must exist before AppPref::init() opens the preferences, and a failed QVERIFY here
    // keeps the test body from running.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
    }
    // Undoes init() in reverse order: the preferences are reset while their folders object still
    // exists.
    void cleanup() {
        AppPref::resetForTests();
        m_folders.reset();
    }

    void newRecordIsCompactWithKeysInOrder() {
        // The comparison is on the text, so a changed key order, an added space or a different
        // default fails it. The third constructor argument ends up under "port".
        QCOMPARE(PrinterRecord(t("192.168.1.50"), PrinterRecord::lanType(), t("9100")).toText(),
                 t(R"({"id":"192.168.1.50","type":"LAN","port":"9100","noCopies":1,"kot":true,)"
                   R"("bill":true,"58MM":false,"80MM":true})"));
    }

    void readingAnEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("isRecord");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("flags"); // kot, bill, 58MM, 80MM as 1 or 0
        // Only the first row uses this; the other rows leave flags out or give them values that
        // must not count as true.
        const char* all = R"("kot":true,"bill":true,"58MM":true,"80MM":true)";
        QTest::newRow("all flags true")
            << t(R"({"id":"A","noCopies":2,%1})").arg(t(all)) << true << 2 << t("1111");
        // A string "true", the number 1 and null all read as off, so no loose conversion to bool
        // is allowed: the expected flags are 0000.
        QTest::newRow("only JSON true counts")
            << t(R"({"noCopies":1,"kot":"true","bill":1,"58MM":null,"80MM":false})") << true << 1
            << t("0000");
        QTest::newRow("missing flags are off") << t(R"({"id":"A"})") << true << 1 << t("0000");
        // A real number without a fraction is accepted, so 3.0 gives 3 while 2.5 below falls back
        // to 1.
        QTest::newRow("whole real copies") << t(R"({"noCopies":3.0})") << true << 3 << t("0000");
        // A copy count that is not a positive whole number fitting an int becomes 1, and the entry
        // still counts as a record. 1e12 is whole but exceeds the int limit of 2147483647.
        for (const char* copies : {"0", "-2", "2.5", "\"2\"", "null", "1e12"})
            QTest::newRow(qPrintable(t("copies %1 read as one").arg(t(copies))))
                << t(R"({"noCopies":%1})").arg(t(copies)) << true << 1 << t("0000");
        // Covers empty text, broken JSON, and valid JSON whose top level is not an object. The 0
        // copies and empty flags are fillers, since the test returns before comparing them.
        for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"id\":"})
            QTest::newRow(qPrintable(t("not an object: %1").arg(t(text))))
                << t(text) << false << 0 << QString();
    }
    void readingAnEntry() {
        QFETCH(QString, entry);
        QFETCH(bool, isRecord);
        QFETCH(int, copies);
        QFETCH(QString, flags);
        const auto record = PrinterRecord::fromText(entry);
        QCOMPARE(record.ok(), isRecord);
        // A failed result holds no record, so the field checks below must not be reached for it.
        if (!isRecord) return;
        QCOMPARE(record->noCopies, copies);
        // Each arg() call fills the lowest remaining marker, so the digits follow the call order:
        // kot alone gives 1000.
        const QString read = t("%1%2%3%4")
                                 .arg(int(record->kot))
                                 .arg(int(record->bill))
                                 .arg(int(record->paper58))
                                 .arg(int(record->paper80));
        QCOMPARE(read, flags);
    }

    void readAllSkipsEntriesThatAreNotRecords() {
        const QString first = PrinterRecord(t("A"), PrinterRecord::lanType(), t("9100")).toText();
        const QString second =
            PrinterRecord(t("Printer"), PrinterRecord::bluetoothType(), t("id-2")).toText();
        // The unreadable entries sit between the good ones, which shows that reading goes on after
        // a failure and keeps the order. It also means that a position in this result can differ
        // from the position in the stored list: second is at 3 there and at 1 here.
        const auto records = PrinterRecord::readAll({first, t("oops"), t("[]"), second});
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].id, t("A"));
        QCOMPARE(records[1].type, t("Bluetooth"));
    }

    // Each row gives the operation, the three lists before, whether it succeeds, and the three
    // lists after. Values are streamed by position, so they must follow the column order.
    void listOperation_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<OptionalList>("savedBefore");
        QTest::addColumn<OptionalList>("addressesBefore");
        QTest::addColumn<OptionalList>("namesBefore");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<OptionalList>("savedAfter");
        QTest::addColumn<OptionalList>("addressesAfter");
        QTest::addColumn<OptionalList>("namesAfter");
        const QStringList three{t("r0"), t("r1"), t("r2")};
        const OptionalList unset;
        // Builds a list that is set, even when it has no entries: list({}) means stored but empty,
        // which is not equal to unset.
        const auto list = [](std::initializer_list<const char*> texts) {
            QStringList out;
            for (const char* text : texts)
                out.append(t(text));
            return OptionalList(out);
        };
        QTest::newRow("add to nothing stored")
            << Operation([](PrinterProvider& p) { return noError(p.addNewPrinter(t("new"))); })
            << unset << unset << unset << true << list({"new"}) << unset << unset;
        // Nothing loaded the lists since start-up: the stored records must stay.
        QTest::newRow("add after an earlier run's records")
            << Operation([](PrinterProvider& p) { return noError(p.addNewPrinter(t("r2"))); })
            << list({"r0", "r1"}) << list({"A"}) << unset << true << OptionalList(three)
            << list({"A"}) << unset;
        // Positions count from zero, so 1 replaces r1 and leaves its neighbours alone.
        QTest::newRow("update position 1")
            << Operation([](PrinterProvider& p) { return p.updatePrinterConfiguration(1, t("x")); })
            << OptionalList(three) << unset << unset << true << list({"r0", "x", "r2"}) << unset
            << unset;
        QTest::newRow("remove position 0 moves the rest up")
            << Operation([](PrinterProvider& p) { return p.removePrinter(0); })
            << OptionalList(three) << unset << unset << true << list({"r1", "r2"}) << unset
            << unset;
        // Three entries have positions 0 to 2, so 3 is the first invalid one. The failure must
        // leave the stored lists as they were.
        QTest::newRow("update past the end")
            << Operation([](PrinterProvider& p) { return p.updatePrinterConfiguration(3, t("x")); })
            << OptionalList(three) << list({"A"}) << unset << false << OptionalList(three)
            << list({"A"}) << unset;
        QTest::newRow("remove a negative position")
            << Operation([](PrinterProvider& p) { return p.removePrinter(-1); })
            << OptionalList(three) << unset << unset << false << OptionalList(three) << unset
            << unset;
        // Even position 0 is out of range here, and the failed call must not create the key as an
        // empty list.
        QTest::newRow("remove from nothing stored")
            << Operation([](PrinterProvider& p) { return p.removePrinter(0); }) << unset << unset
            << unset << false << unset << unset << unset;
        QTest::newRow("address added")
            << Operation([](PrinterProvider& p) { return noError(p.addIntoPrinterIpList(t("B"))); })
            << list({"r0"}) << list({"A"}) << list({"N"}) << true << list({"r0"})
            << list({"A", "B"}) << list({"N"});
        // A, B, A becomes B, A: a duplicate stays until it is removed by a call of its own.
        QTest::newRow("address removed: first equal entry only")
            << Operation(
                   [](PrinterProvider& p) { return noError(p.removeFromPrinterIpList(t("A"))); })
            << unset << list({"A", "B", "A"}) << unset << true << unset << list({"B", "A"})
            << unset;
        // Removing from an absent list succeeds and turns the absent key into a stored empty list.
        QTest::newRow("missing address: the list is still stored")
            << Operation(
                   [](PrinterProvider& p) { return noError(p.removeFromPrinterIpList(t("A"))); })
            << unset << unset << unset << true << unset << list({}) << unset;
        QTest::newRow("BLE name added, addresses untouched") << Operation([](PrinterProvider& p) {
            return noError(p.addIntoBluetoothPrinterList(t("N")));
        }) << unset << list({"A"}) << unset << true << unset << list({"A"})
                                                             << list({"N"});
        QTest::newRow("BLE name saved twice, removed once") << Operation([](PrinterProvider& p) {
            return noError(p.removeFromBluetoothPrinterList(t("N")));
        }) << unset << list({"A"}) << list({"N", "M", "N"}) << true
                                                            << unset << list({"A"})
                                                            << list({"M", "N"});
    }
    void listOperation() {
        QFETCH(Operation, operation);
        QFETCH(OptionalList, savedBefore);
        QFETCH(OptionalList, addressesBefore);
        QFETCH(OptionalList, namesBefore);
        QFETCH(bool, ok);
        QFETCH(OptionalList, savedAfter);
        QFETCH(OptionalList, addressesAfter);
        QFETCH(OptionalList, namesAfter);
        // The lists are in the preferences before the provider exists, and nothing asks it to load
        // them, so the operation itself has to start from the stored values.
        store({savedBefore, addressesBefore, namesBefore});
        PrinterProvider printers;
        // What the screens see at each announcement.
        QList<QStringList> seen;
        // Joins the three lists in the same order as the expected value below, so one comparison
        // covers all of them at the moment of the signal.
        connect(&printers, &PrinterProvider::changed, this, [&] {
            seen.append(printers.savedPrinterList() + printers.printerIpList() +
                        printers.bluetoothPrinterList());
        });

        // The call itself runs the operation up to its first suspension. The task is kept
        // unawaited so the checks below see the state at that point.
        auto task = operation(printers);
        // Changed, stored, reloaded and announced before the first yield.
        QCOMPARE(storedSaved(), savedAfter);
        QCOMPARE(AppPref::getPrinterIPList(), addressesAfter);
        QCOMPARE(AppPref::getBluetoothPrinterList(), namesAfter);
        // The provider's getters return plain lists, so an unset list has to count as empty here.
        const QStringList expected = savedAfter.value_or(QStringList()) +
                                     addressesAfter.value_or(QStringList()) +
                                     namesAfter.value_or(QStringList());
        // A success has announced exactly once by now and a failure not at all.
        QCOMPARE(seen, ok ? QList<QStringList>{expected} : QList<QStringList>{});

        const kv::Status status = kvtest::waitForTask(std::move(task));
        QCOMPARE(status.ok(), ok);
        // A successful operation announces a second time after it resumes, with the same contents.
        // Adding or dropping a signal in the provider changes this count.
        QCOMPARE(seen.size(), ok ? 2 : 0);
        if (ok) QCOMPARE(seen.last(), expected);
        QCOMPARE(storedSaved(), savedAfter);
    }

    // The device tabs start the record, the address and a reload without waiting for any.
    void operationsStartedBackToBackApplyInCallOrder() {
        store({QStringList{t("old")}, std::nullopt, std::nullopt});
        PrinterProvider printers;
        const QString record = PrinterRecord(t("A"), PrinterRecord::lanType(), t("9100")).toText();
        auto first = printers.addNewPrinter(record);
        auto second = printers.addIntoPrinterIpList(t("A"));
        // This reload runs while both tasks are still held unfinished. It must find the record and
        // the address already stored, or it would replace the lists with older ones.
        printers.fetchPrinterList();
        QCOMPARE(printers.savedPrinterList(), (QStringList{t("old"), record}));
        QCOMPARE(printers.printerIpList(), QStringList{t("A")});
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        // Checked again once both tasks have ended, so a late write of an outdated list would show
        // up.
        QCOMPARE(AppPref::getPrinterList(), (QStringList{t("old"), record}));
    }

    void fetchAndNotYetSeenWithNothingStored() {
        PrinterProvider printers;
        QSignalSpy announced(&printers, &PrinterProvider::changed);
        printers.fetchPrinterList();
        QCoro::waitFor(printers.initPrinterIdsList());
        QVERIFY(printers.savedPrinterList().isEmpty());
        QVERIFY(printers.printerIpList().isEmpty());
        QVERIFY(printers.bluetoothPrinterList().isEmpty());
        QVERIFY(printers.printerIdsList().isEmpty());
        // The reload and the awaited call announce twice between them, even though the lists stay
        // empty.
        QCOMPARE(announced.size(), 2);
    }

    void notYetSeenIsAddressesThenNames() {
        // A is in both stored lists and is not merged: the result is A, B, N, A.
        store({std::nullopt, QStringList{t("A"), t("B")}, QStringList{t("N"), t("A")}});
        PrinterProvider printers;
        QCoro::waitFor(printers.initPrinterIdsList());
        QCOMPARE(printers.printerIdsList(), (QStringList{t("A"), t("B"), t("N"), t("A")}));
        // Only the first A goes, leaving B, N, A; removing a text that is not in the list changes
        // nothing.
        printers.removeFromPrinterIdsList(t("A"));
        printers.removeFromPrinterIdsList(t("missing"));
        QCOMPARE(printers.printerIdsList(), (QStringList{t("B"), t("N"), t("A")}));
    }

    void selectionStartsAtNoRow() {
        PrinterProvider printers;
        // A fresh provider reports 200 until setSelect() replaces it.
        QCOMPARE(printers.select(), 200);
        printers.setSelect(3);
        QCOMPARE(printers.select(), 3);
    }

    void connectedDevicesComeFromTheClient() {
        kvtest::FakeBleClient client;
        client.devices = {std::make_shared<kvtest::FakeBleDevice>(t("Printer-1"))};
        PrinterProvider printers;
        // Without a client the query reports a failure through its status.
        QVERIFY(!kvtest::waitForTask(printers.getConnectedDeviceList()).ok());
        // The provider gets a plain pointer. The client is declared first, so it is destroyed
        // after the provider.
        printers.setBleClient(&client);
        QVERIFY(kvtest::waitForTask(printers.getConnectedDeviceList()).ok());
        QCOMPARE(printers.connectedDeviceList().size(), 1);
        QCOMPARE(printers.connectedDeviceList()[0]->name(), t("Printer-1"));

        // A failed query keeps what the last poll found.
        client.devices.clear();
        // With the devices cleared as well, a size of 1 below can only be the earlier result.
        client.queryError = t("adapter off");
        const kv::Status failed = kvtest::waitForTask(printers.getConnectedDeviceList());
        QCOMPARE(failed.errorMessage(), t("adapter off"));
        QCOMPARE(printers.connectedDeviceList().size(), 1);
    }
};

// Provides a QCoreApplication, whose event loop the awaited tasks need, without requiring a
// display.
QTEST_GUILESS_MAIN(PrinterProviderTest)
#include "printer_provider_test.moc"
