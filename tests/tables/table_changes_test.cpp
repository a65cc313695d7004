// What the table state changes on a stored table: the item void, the upload of tables to the
// second back end (one, a sync, the add-table check), reservations and the overdue check.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "tables/tables_provider.h"
#include "tables_state_fixture.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kv::TablesProvider;
using kvtest::Answer;
using kvtest::waitForTask;
using tablestest::dumped;
using tablestest::keyTexts;
using tablestest::line;
using tablestest::tableKot;

namespace {

using kvtest::t;

// The amount is for one unit; the tax expected on a KOT is this times the quantity of the line, so
// 2.5 on two teas gives 5.0.
Json unitTax(const char* name, double amount) {
    return {{"taxname", name}, {"taxamount", amount}};
}

// Has the same keys that addTableReservation() writes. "Cooking" is the status a booking is stored
// with, whatever the state of its table.
Json reservation(const char* date, const char* time) {
    return {{"reservation_table_number", "07"},
            {"customer_name", "Asha"},
            {"customer_phone", "+919876543210"},
            {"booking_date", date},
            {"booking_time", time},
            {"status", "Cooking"}};
}

// Offline means the connectivity source reports no network. The last two report a network: in
// Status500 the back end refuses the upload, in NoServer nothing listens at its address.
enum class Net { Online, Offline, Status500, NoServer };

} // namespace

// Qt Test keeps column values in QVariant, so an enum used with addColumn and QFETCH has to be
// declared as a metatype.
Q_DECLARE_METATYPE(Net)
Q_DECLARE_METATYPE(TablesProvider::AddTableResult)

class TableChangesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    // Owns the providers. It must be reset before the back end, the boxes and the folders, which
    // cleanup() does explicitly.
    std::unique_ptr<kv::AppRegistry> m_registry;
    // Owned by the GeneralProvider that the factory in init() builds; it is valid only while the
    // registry holds that provider.
    kv::ManualConnectivitySource* m_connectivity = nullptr;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // How often the provider called the open-KOTs refresh set in init().
    int m_refreshes = 0;

    TablesProvider& tables() { return m_registry->object<TablesProvider>(); }
    kv::GeneralProvider& general() { return m_registry->object<kv::GeneralProvider>(); }
    // Needs the boxes opened by init(): value() is taken without checking that the box is there.
    kv::TypedBox<kv::OfflineTableListModel> tableBox() {
        return kv::BoxStore::instance()
            .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
            .value();
    }
    std::shared_ptr<kv::OfflineTableListModel> table(const QString& number) {
        return tableBox().get(kv::BoxKey(number));
    }
    // The KOTs decide the rest: with none the table is Available and has no guest, with some it is
    // Cooking and has a guest and an order number. Gives null if the box refuses the record;
    // otherwise the caller may edit the record and put it again.
    std::shared_ptr<kv::OfflineTableListModel>
    storeTable(const QString& number, const Json& kots = Json::array(), bool onServer = false) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = kots.empty() ? t("Available") : t("Cooking");
        record->tableNumber = number;
        record->kotList = kots;
        record->isOnServer = onServer;
        record->tableShopId = t("12");
        if (!kots.empty()) {
            record->guestName = t("Ravi");
            record->guestMobile = t("91-9876543210-IN");
            record->orderNumber = kv::BoxValue(t("501"));
        }
        if (!tableBox().put(kv::BoxKey(number), record)) return nullptr;
        return record;
    }
    // Checks that the provider has taken over the new state, so that a later upload does not run
    // on the old one.
    void setOnline(bool online) {
        m_connectivity->deliver(online ? t("wifi") : t("none"));
        QCOMPARE(general().isOnline(), online);
    }
    // Counts from the start of the test or the last clearRequests(), and includes uploads the back
    // end refused.
    QList<kvtest::RecordedRequest> posts() const {
        return m_backend->requestsTo(kvtest::tableSavePath());
    }
    // Table numbers in order of arrival, read from the posted bodies; a body without table_no
    // would show up as an empty string.
    QStringList postedTables() const {
        QStringList numbers;
        for (const auto& request : posts())
            numbers << QString::fromStdString(
                Json::parse(request.body.toStdString()).value("table_no", std::string()));
        return numbers;
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        // Ends up in each upload as shop_id; uploadBody() takes it away again to see the other
        // form.
        kv::AppPref::setShopId(t("12"));
        kv::AppPref::setUserName(t("cashier1"));
        kv::AppPref::setUserCode(t("AB"));
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_folders->documents() + t("/KavrelloPOS")));
        m_backend = std::make_unique<kvtest::LocalBackend>();
        // The server has to be running before it is made the back end, because its port is known
        // only then.
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
        // The standing answer. One given with queueAnswer() is used up by a single request, after
        // which this one applies again.
        m_backend->setAnswer(kvtest::tableSavePath(), kvtest::tableSaved());
        m_registry = std::make_unique<kv::AppRegistry>();
        m_registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        // The factory keeps a plain pointer to the source before handing it over, which lets a
        // test change the network later on.
        m_registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            m_connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        m_registry->add<TablesProvider>(t("TablesProvider"));
        // Comes before setOnline(), which needs the provider built and m_connectivity set.
        general().checkNetwork();
        setOnline(true);
        // No pause between uploads, so a sync takes no real time; the pause test sets its own.
        tables().setUploadPause(0);
        m_refreshes = 0;
        tables().setOpenKotsRefresh([this] { ++m_refreshes; });
        // A fixed "now" of 15 December 2026, 19:30. The overdue check and the start of the date
        // picker both depend on it.
        tables().setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(19, 30)); });
    }
    void cleanup() {
        // Providers first, since they use the back end and the boxes; the folder with the box
        // files goes last.
        m_registry.reset();
        m_backend.reset();
        kv::BoxStore::instance().reset();
        // Removes the back-end addresses set during the test, among them the dead one from the
        // NoServer rows.
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void lastKotAmountAndTotal() {
        storeTable(t("01"),
                   Json::array({tableKot("AB-1", Json::array({line("Tea", 100, 1)}), "100.0"),
                                tableKot("AB-2", Json::array({line("Bun", 40.5, 1)}), "40.5")}));
        storeTable(t("02"));
        // The amount of the last KOT alone, as the text it was stored with, while getTableTotal()
        // adds up both: 100.0 + 40.5 = 140.5.
        QCOMPARE(tables().getTotalAmountFromTableNumber(t("01")), t("40.5"));
        QCOMPARE(tables().getTableTotal(t("01")), 140.5);
        // Without KOTs the amount is an empty text, not "0", but the total is the number 0.0. An
        // unknown table gives the empty text too.
        QCOMPARE(tables().getTotalAmountFromTableNumber(t("02")), QString());
        QCOMPARE(tables().getTableTotal(t("02")), 0.0);
        QCOMPARE(tables().getTotalAmountFromTableNumber(t("99")), QString());
    }

    // The cashier voids the second of two lines of the same name: that one goes, the KOT's taxes
    // follow the lines left and the KOT moves to the end; voiding a KOT's last line drops it.
    void itemVoid() {
        const Json gst = Json::array({unitTax("GST", 2.5)});
        const Json vat = Json::array({unitTax("VAT", 1.0)});
        // Tea stands at positions 0 and 2 in different case, so the name alone cannot tell which
        // line to void. The total is 50 x 2 + 30 + 60 = 190.
        storeTable(
            t("07"),
            Json::array({tableKot("AB-1",
                                  Json::array({line("Tea", 50, 2, gst), line("Bun", 30, 1, vat),
                                               line("TEA", 60, 1, gst)}),
                                  "190.0"),
                         tableKot("AB-2", Json::array({line("Soup", 80, 1)}), "80.0")}));
        // Set up before the void, so it can show that one void announces exactly one change.
        QSignalSpy changed(&tables(), &TablesProvider::changed);

        // Position 2, counted from zero, picks "TEA"; the name must match as well, but without
        // regard to case. The new total is the caller's: 190 - 60 = 130.0, stored as passed in.
        QVERIFY(tables().deleteDineInOrderItem(t("07"), t("tea"), t("AB-1"),
                                               t("15 Dec 2026 07:00 PM"), t("130.0"),
                                               t("Ready to Served"), 2));
        auto after = table(t("07"));
        QCOMPARE(after->kotList.size(), std::size_t(2));
        // AB-2 has moved to the front because the edited AB-1 was put back at the end.
        QCOMPARE(QString::fromStdString(after->kotList[0]["kot"]), t("AB-2"));
        const Json edited = after->kotList[1];
        // GST is 2.5 x 2 = 5.0 for the Tea line that is left and VAT 1.0 x 1 for Bun. orderDetail
        // and taxList are stored as JSON text inside the KOT, hence the dump() calls.
        QCOMPARE(
            dumped(edited),
            dumped(Json{{"kot", "AB-1"},
                        {"orderDetail",
                         Json::array({line("Tea", 50, 2, gst), line("Bun", 30, 1, vat)}).dump()},
                        {"orderTotalAmount", "130.0"},
                        {"taxList", Json::array({{{"tax_name", "GST"}, {"tax_amount", 5.0}},
                                                 {{"tax_name", "VAT"}, {"tax_amount", 1.0}}})
                                        .dump()},
                        {"dateTime", "15 Dec 2026 07:00 PM"},
                        {"status", "Ready to Served"}}));
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(changed.size(), 1);

        // A position whose line is no longer of that name, one past the lines or before them, an
        // unknown KOT or table: nothing.
        const QString before = dumped(table(t("07"))->kotList);
        // AB-1 now holds Tea at 0 and Bun at 1. Position 0 exists but is not Bun, so nothing may
        // be removed.
        QVERIFY(!tables().deleteDineInOrderItem(t("07"), t("Bun"), t("AB-1"), QString(), t("0"),
                                                t("Cooking"), 0));
        // With two lines left, 2 is the first position past the end.
        QVERIFY(!tables().deleteDineInOrderItem(t("07"), t("Tea"), t("AB-1"), QString(), t("0"),
                                                t("Cooking"), 2));
        QVERIFY(!tables().deleteDineInOrderItem(t("07"), t("Tea"), t("AB-1"), QString(), t("0"),
                                                t("Cooking"), -1));
        QVERIFY(!tables().deleteDineInOrderItem(t("07"), t("Tea"), t("AB-9"), QString(), t("0"),
                                                t("Cooking"), 0));
        QVERIFY(!tables().deleteDineInOrderItem(t("99"), t("Tea"), t("AB-1"), QString(), t("0"),
                                                t("Cooking"), 0));
        // Compares the whole KOT list, so a refused void may not even change the order of the
        // KOTs. The refresh count must stand still too.
        QCOMPARE(dumped(table(t("07"))->kotList), before);
        QCOMPARE(m_refreshes, 1);

        // The KOT's only line takes it along.
        QVERIFY(tables().deleteDineInOrderItem(t("07"), t("SOUP"), t("AB-2"), QString(), t("0.0"),
                                               t("Cooking"), 0));
        after = table(t("07"));
        // AB-2 had one line, so the KOT goes with it instead of staying behind empty.
        QCOMPARE(after->kotList.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(after->kotList[0]["kot"]), t("AB-1"));
        // The status argument belongs to the KOT: the first void passed "Ready to Served", and the
        // table itself still reads Cooking.
        QCOMPARE(after->tableStatus, t("Cooking"));
        QCOMPARE(m_refreshes, 2);
    }

    void uploadBody_data() {
        QTest::addColumn<bool>("shopId");
        QTest::addColumn<QByteArray>("body");
        // The whole body is compared byte for byte, so the order of the keys and the quotes around
        // the numbers count as well.
        QTest::newRow("shop id")
            << true
            << QByteArray(
                   R"({"id":0,"shop_id":"12","table_no":"07","no_of_seats":"4","status":"1"})");
        // A missing shop id is sent as null, not as an empty string and not left out.
        QTest::newRow("no shop id")
            << false
            << QByteArray(
                   R"({"id":0,"shop_id":null,"table_no":"07","no_of_seats":"4","status":"1"})");
    }
    void uploadBody() {
        QFETCH(bool, shopId);
        // init() has stored a shop id, so this row has to remove it.
        if (!shopId) kv::AppPref::store().remove(t("shopId"));
        // No table 07 is stored in this test: the upload works from the number alone.
        QCOMPARE(waitForTask(tables().saveNewtable(t("07"))), t("Table saved successfully"));
        QCOMPARE(posts().size(), 1);
        const auto post = posts()[0];
        QCOMPARE(post.method, QByteArray("POST"));
        // QTEST compares with the "body" column of the current row.
        QTEST(post.body, "body");
        QVERIFY(post.header("Content-Type").startsWith("application/json"));

        // Serves the next request only, so the upload after it gets the standing answer and
        // succeeds.
        m_backend->queueAnswer(kvtest::tableSavePath(), Answer::withStatus(500, "no"));
        // A refused upload comes back as an empty message.
        QCOMPARE(waitForTask(tables().saveNewtable(t("07"))), QString());
        const auto upload = waitForTask(tables().uploadTable(t("07")));
        QVERIFY(upload.ok());
        QCOMPARE(upload.message, t("Table saved successfully"));
    }

    // Crosses ten typed numbers with four network states, 40 rows in all. A number that is refused
    // gives the same result in all four.
    void addTable_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Net>("net");
        QTest::addColumn<QString>("key"); // empty: nothing stored
        QTest::addColumn<TablesProvider::AddTableResult>("result");
        QTest::addColumn<bool>("onServer");
        using R = TablesProvider::AddTableResult;
        // One byte per character, so 256 characters are the 256 bytes the row is named after.
        const QString tooLong(256, QLatin1Char('x'));
        // A single digit from 1 to 9 is stored with a leading zero, so "7" becomes "07" and "5"
        // runs into the stored "05". "0", "A7" and " 7" are kept as typed, the blank included.
        const struct {
            const char* name;
            QString typed;
            QString key;
            R refused; // Added unless the number is refused whatever the network
        } numbers[] = {
            {"7", t("7"), t("07"), R::Added},
            {"07", t("07"), t("07"), R::Added},
            {"10", t("10"), t("10"), R::Added},
            {"0", t("0"), t("0"), R::Added},
            {"00", t("00"), t("00"), R::Added},
            {"A7", t("A7"), t("A7"), R::Added},
            {"blank 7", t(" 7"), t(" 7"), R::Added},
            {"5 with 05 stored", t("5"), QString(), R::AlreadyExists},
            {"empty", QString(), QString(), R::Empty},
            {"256 bytes", tooLong, QString(), R::TooLong},
        };
        // A 500 still counts as Added, only not on the server. Without a server the result is
        // UploadFailed, yet the table is stored all the same, as its key shows.
        const struct {
            const char* name;
            Net net;
            R result;
            bool onServer;
        } nets[] = {{"online", Net::Online, R::Added, true},
                    {"offline", Net::Offline, R::Added, false},
                    {"500", Net::Status500, R::Added, false},
                    {"no server", Net::NoServer, R::UploadFailed, false}};
        for (const auto& n : numbers)
            for (const auto& c : nets) {
                // A refused number never gets as far as an upload, so its own result wins over the
                // network's.
                const bool refused = n.refused != R::Added;
                QTest::addRow("%s %s", n.name, c.name)
                    << n.typed << c.net << n.key << (refused ? n.refused : c.result)
                    << (!refused && c.onServer);
            }
    }
    void addTable() {
        QFETCH(QString, typed);
        QFETCH(Net, net);
        QFETCH(QString, key);
        QFETCH(bool, onServer);
        // The table that typing "5" collides with; for the other numbers it shows that the
        // existing table stays in the box.
        storeTable(t("05"));
        if (net == Net::Offline) setOnline(false);
        if (net == Net::Status500)
            m_backend->setAnswer(kvtest::tableSavePath(), Answer::withStatus(500, "no"));
        // The network still counts as online here, so the upload is tried and fails at the
        // connection.
        if (net == Net::NoServer)
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::SecondBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));

        const auto outcome = waitForTask(tables().addTable(typed));
        QTEST(outcome.result, "result");
        QCOMPARE(outcome.onServer, onServer);
        QStringList keys{t("05")};
        // Rows with a key expect the table in the box whatever the upload did; without one the box
        // must hold nothing but "05".
        if (!key.isEmpty()) {
            keys << key;
            // The box lists its keys in text order, so "00" has to come before "05" and "10" after
            // it.
            keys.sort();
            QCOMPARE(outcome.tableNumber, key);
            QCOMPARE(table(key)->isOnServer, onServer);
            QCOMPARE(table(key)->tableStatus, t("Available"));
        }
        QCOMPARE(keyTexts(tableBox().keys()), keys);
        // With a 500 the request did arrive and is recorded. Offline none is sent, and in the
        // NoServer rows it goes to another port.
        const bool posted = !key.isEmpty() && (net == Net::Online || net == Net::Status500);
        QCOMPARE(postedTables(), posted ? QStringList{key} : QStringList());
    }

    // Offline tables go up in key order with the pause between them; the sync waits for every
    // answer; a 500 leaves its table for the next sync; server tables are never posted.
    void sync() {
        // Stored out of order, so the expected 01, 02, 03 can only come from the key order.
        storeTable(t("03"));
        storeTable(t("01"));
        storeTable(t("04"), Json::array(), true);
        storeTable(t("02"));
        // Each pause waits until the upload started before it has reached the back end, and
        // notes how many had: one more per pause means one upload started per pause.
        QList<int> seenAtPause;
        // Takes the place of the timed pause. The list is captured by reference and therefore has
        // to outlive the syncs run below.
        tables().setUploadPauseStep([this, &seenAtPause]() -> QCoro::Task<void> {
            const int expected = seenAtPause.size() + 1;
            // Gives up after 400 tries of 5 ms, about two seconds, so a missing upload ends as a
            // wrong count and not as a hang.
            for (int i = 0; i < 400 && posts().size() < expected; ++i)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            seenAtPause << int(posts().size());
        });
        // Answers are used in the order the uploads arrive: 01 is saved, 02 is refused, 03 is
        // saved late.
        m_backend->queueAnswer(kvtest::tableSavePath(), kvtest::tableSaved());
        m_backend->queueAnswer(kvtest::tableSavePath(), Answer::withStatus(500, "busy"));
        // The last answer comes late: the sync must still be waiting for it.
        m_backend->queueAnswer(kvtest::tableSavePath(), kvtest::tableSaved().delayed(300));
        // The result is the number of tables still not on the server: here only 02. Returning
        // before the delayed answer would leave 03 without its mark.
        QCOMPARE(waitForTask(tables().syncPosOfflineTables()), 1);
        QCOMPARE(postedTables(), (QStringList{t("01"), t("02"), t("03")}));
        // Three uploads make three pauses: there is one after the last upload too.
        QCOMPARE(seenAtPause, (QList<int>{1, 2, 3}));
        QCOMPARE(table(t("01"))->isOnServer, true);
        QCOMPARE(table(t("02"))->isOnServer, false);
        QCOMPARE(table(t("03"))->isOnServer, true);

        // Empties the record of requests, so the next check sees the second sync alone.
        m_backend->clearRequests();
        QCOMPARE(waitForTask(tables().syncPosOfflineTables()), 0);
        // 01 and 03 were marked as on the server by the first run, so only 02 goes up again.
        QCOMPARE(postedTables(), QStringList{t("02")});
        m_backend->clearRequests();
        // With all tables marked, a further sync succeeds without sending anything.
        QCOMPARE(waitForTask(tables().syncPosOfflineTables()), 0);
        QCOMPARE(postedTables(), QStringList());
    }

    // The pause between two uploads is the full two seconds, never a coarse timer's 5 % less
    // (about 100 ms short). Each upload starts as its pause begins, so at the back end the gap
    // between two requests is the pause give or take how long each one took to be written and
    // read, a millisecond or two on a loaded machine: each request arrives at least 1,990 ms
    // after the one before.
    void pauseBetweenUploadsIsNeverShort() {
        QElapsedTimer clock;
        clock.start();
        QList<qint64> arrivals; // nanoseconds since the start
        // Answers each upload itself and notes the moment it arrived, using QElapsedTimer because
        // a change of the system time cannot disturb it.
        m_backend->setHandler(kvtest::tableSavePath(), [&](const kvtest::RecordedRequest&) {
            arrivals << clock.nsecsElapsed();
            return kvtest::tableSaved();
        });
        // The connection is made first, so no request carries its set-up and the next not.
        storeTable(t("09"));
        // Runs with the zero pause from init(); its arrival is dropped below, so only the three
        // timed uploads are measured.
        QCOMPARE(waitForTask(tables().syncPosOfflineTables()), 0);
        arrivals.clear();
        for (const char* number : {"01", "02", "03"})
            storeTable(t(number));
        // Set after the warm-up, which would otherwise take the two seconds as well.
        tables().setUploadPause(2000);
        QCOMPARE(waitForTask(tables().syncPosOfflineTables()), 0);
        // The recorded requests were not cleared, so the first one is still table 09 and is
        // skipped.
        QCOMPARE(postedTables().mid(1), (QStringList{t("01"), t("02"), t("03")}));
        QCOMPARE(arrivals.size(), 3);
        qInfo("uploads arrived %.1f ms and %.1f ms apart", double(arrivals[1] - arrivals[0]) / 1e6,
              double(arrivals[2] - arrivals[1]) / 1e6);
        // Three arrivals give two gaps, each held against 1,990,000,000 ns, which is 1,990 ms. The
        // message counts uploads from one, hence i + 1.
        for (qsizetype i = 1; i < arrivals.size(); ++i)
            QVERIFY2(arrivals[i] - arrivals[i - 1] >= 1'990'000'000LL,
                     qPrintable(QStringLiteral("upload %1 came %2 ms after the one before")
                                    .arg(i + 1)
                                    .arg(double(arrivals[i] - arrivals[i - 1]) / 1e6)));
    }

    void overdueCheck_data() {
        QTest::addColumn<Json>("reservations");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QStringList>("left"); // booking times after the cancellations
        const char* today = "15/12/2026";
        // A booking is overdue 15 minutes after its time; at 19:14:59 one second is still missing.
        QTest::newRow("7:00 PM at 7:14")
            << Json::array({reservation(today, "7:00 PM")}) << QTime(19, 14, 59) << QList<int>{}
            << QStringList{t("7:00 PM")};
        // The limit itself counts: exactly 15 minutes late is overdue.
        QTest::newRow("7:00 PM at 7:15") << Json::array({reservation(today, "7:00 PM")})
                                         << QTime(19, 15) << QList<int>{0} << QStringList{};
        // Positions hold for cancelling one after another: once 7:00 PM at 0 is gone, 7:05 PM has
        // moved up to 0, which gives 0, 0 and not 0, 1.
        QTest::newRow("two adjacent overdue")
            << Json::array({reservation(today, "7:00 PM"), reservation(today, "7:05 PM"),
                            reservation(today, "9:00 PM")})
            << QTime(19, 30) << QList<int>{0, 0} << QStringList{t("9:00 PM")};
        // Only bookings of the given day are looked at, so yesterday's stays even at 23:59.
        QTest::newRow("another date") << Json::array({reservation("14/12/2026", "7:00 PM")})
                                      << QTime(23, 59) << QList<int>{} << QStringList{t("7:00 PM")};
        // Nine minutes late at 23:59; its 15 minutes end after midnight, so it is not overdue on
        // its own day.
        QTest::newRow("11:50 PM") << Json::array({reservation(today, "11:50 PM")}) << QTime(23, 59)
                                  << QList<int>{} << QStringList{t("11:50 PM")};
        // "19:00" lacks AM or PM and is passed over, not cancelled. It still takes up position 0,
        // so the overdue booking is at 1.
        QTest::newRow("unreadable time")
            << Json::array({reservation(today, "19:00"), reservation(today, "7:00 PM")})
            << QTime(23, 0) << QList<int>{1} << QStringList{t("19:00")};
        // 6:00 PM is at 1; with it gone, 12:10 PM moves from 3 to 2. It is ten past noon, so long
        // overdue by 19:30, while 10:00 PM is still to come.
        QTest::newRow("mixed")
            << Json::array({reservation("16/12/2026", "7:00 PM"), reservation(today, "6:00 PM"),
                            reservation(today, "10:00 PM"), reservation(today, "12:10 PM")})
            << QTime(19, 30) << QList<int>{1, 2} << QStringList{t("7:00 PM"), t("10:00 PM")};
    }
    void overdueCheck() {
        QFETCH(Json, reservations);
        QFETCH(QTime, now);
        // Checks the positions alone first; the rest of the test runs the same case through a
        // stored table.
        QTEST(TablesProvider::overdueReservations(reservations, t("15/12/2026"), now), "positions");

        auto record = storeTable(t("07"));
        // storeTable() makes no bookings, so list and mark are set here and the record is put
        // again.
        record->reservationList = reservations;
        record->reservationMark = t("Reserved");
        QVERIFY(tableBox().put(kv::BoxKey(t("07")), record));
        // Same day as in init(), but at the row's time, since cancelOverdueReservations() takes
        // "now" from the clock.
        tables().setClock([now] { return QDateTime(QDate(2026, 12, 15), now); });
        tables().cancelOverdueReservations(t("07"));
        QStringList left;
        for (const auto& r : table(t("07"))->reservationList)
            left << QString::fromStdString(r["booking_time"]);
        QTEST(left, "left");
        // The mark goes with the last booking; while one is left the table stays Reserved.
        QCOMPARE(table(t("07"))->reservationMark, left.isEmpty() ? QString() : t("Reserved"));
    }

    // A free table is set free for the guest; one being served keeps its order untouched.
    void reserveFreeAndOccupiedTables() {
        storeTable(t("01"));
        storeTable(t("02"),
                   Json::array({tableKot("AB-1", Json::array({line("Tea", 50, 1)}), "50.0")}));
        for (const QString& number : {t("01"), t("02")}) {
            const auto before = table(number);
            QVERIFY(tables().addTableReservation(number, t("Asha"), t("+919876543210"),
                                                 t("16/12/2026"), t("7:30 PM")));
            const auto after = table(number);
            QCOMPARE(after->reservationMark, t("Reserved"));
            // The booking carries its table's own number, and its status is "Cooking" even for
            // table 01, which is free.
            QCOMPARE(dumped(after->reservationList),
                     dumped(Json::array({{{"reservation_table_number", number.toStdString()},
                                          {"customer_name", "Asha"},
                                          {"customer_phone", "+919876543210"},
                                          {"booking_date", "16/12/2026"},
                                          {"booking_time", "7:30 PM"},
                                          {"status", "Cooking"}}})));
            QCOMPARE(after->tableStatus, before->tableStatus);
            QCOMPARE(after->guestName, before->guestName);
            QCOMPARE(after->guestMobile, before->guestMobile);
            QCOMPARE(dumped(after->kotList), dumped(before->kotList));
            QCOMPARE(after->orderNumber.toText(), before->orderNumber.toText());
            QCOMPARE(after->isOnServer, before->isOnServer);
            QCOMPARE(after->tableShopId, before->tableShopId);
        }
        // Fixed values in addition to the comparison with the earlier record: the order being
        // served keeps its state and its guest.
        QCOMPARE(table(t("02"))->tableStatus, t("Cooking"));
        QCOMPARE(table(t("02"))->guestName, t("Ravi"));
        // A table that is not in the box cannot be reserved, and the call says so.
        QVERIFY(!tables().addTableReservation(t("99"), t("A"), t("+91"), t("16/12/2026"),
                                              t("7:30 PM")));
    }

    void cancelReservation() {
        auto record = storeTable(t("07"));
        // Three different times, so the ones left tell which booking was removed.
        record->reservationList =
            Json::array({reservation("16/12/2026", "1:00 PM"), reservation("16/12/2026", "2:00 PM"),
                         reservation("16/12/2026", "3:00 PM")});
        record->reservationMark = t("Reserved");
        QVERIFY(tableBox().put(kv::BoxKey(t("07")), record));
        // Reads the box anew on each call, so it shows what was stored after the latest
        // cancellation.
        const auto times = [this] {
            QStringList out;
            for (const auto& r : table(t("07"))->reservationList)
                out << QString::fromStdString(r["booking_time"]);
            return out;
        };
        QVERIFY(tables().cancleReservation(t("07"), 2, true)); // the second, counted from one
        QCOMPARE(times(), (QStringList{t("1:00 PM"), t("3:00 PM")}));
        QVERIFY(tables().cancleReservation(t("07"), 1, false)); // the second, counted from zero
        QCOMPARE(times(), QStringList{t("1:00 PM")});
        QCOMPARE(table(t("07"))->reservationMark, t("Reserved"));
        // One booking is left, so the only valid positions are 1 counted from one and 0 counted
        // from zero. These three fall just before it, just past it and below zero.
        for (const auto& [position, fromOne] :
             {std::pair{0, true}, std::pair{1, false}, std::pair{-1, false}})
            QVERIFY(!tables().cancleReservation(t("07"), position, fromOne));
        QCOMPARE(times(), QStringList{t("1:00 PM")});
        QVERIFY(tables().cancleReservation(t("07"), 1, true));
        QCOMPARE(times(), QStringList{});
        // Cancelling the last booking also clears the mark, which had stayed while one was left.
        QCOMPARE(table(t("07"))->reservationMark, QString());
    }

    void reservationInputs() {
        // The hour has no leading zero but the minutes have two digits; half past midnight is
        // 12:30 AM, not 0:30.
        QCOMPARE(TablesProvider::bookingTimeText(QTime(19, 5)), t("7:05 PM"));
        QCOMPARE(TablesProvider::bookingTimeText(QTime(0, 30)), t("12:30 AM"));
        // Picks a time under an Arabic default locale: the text must still come out with Latin
        // digits and AM, the form the overdue check reads. The locale is set back at once so that
        // it does not reach other tests.
        QLocale::setDefault(QLocale(QLocale::Arabic));
        tables().setPickedTime(QTime(9, 0));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(tables().bookingTime(), t("9:00 AM"));
        QCOMPARE(tables().timeController().text(), t("9:00 AM"));
        tables().setPickedDate(QDate(2026, 12, 20));
        QCOMPARE(tables().dateController().text(), t("20/12/2026"));
        // A picked date that is not in the past is where the picker opens again.
        QCOMPARE(tables().datePickerStart(), QDate(2026, 12, 20));
        tables().setPickedDate(QDate(2026, 12, 14)); // yesterday by the clock
        // A past date cannot be the start, so the picker falls back to the clock's today, the
        // 15th.
        QCOMPARE(tables().datePickerStart(), QDate(2026, 12, 15));
        tables().chooseReserveTable(t("07"));
        tables().customerNameController().setText(t("Asha"));
        tables().resetReservationInputs();
        QVERIFY(!tables().chosenReserveTable());
        QCOMPARE(tables().bookingDate(), QString());
        QCOMPARE(tables().customerNameController().text(), QString());
        // The reset empties the texts and the chosen table but leaves the last picked date as it
        // was.
        QCOMPARE(tables().pickedDate(), QDate(2026, 12, 14));
    }
};

QTEST_GUILESS_MAIN(TableChangesTest)
#include "table_changes_test.moc"
