// The network KOT job against a printer listener: the bytes a printer receives in each language
// mode, and what a failed connect, a printer without the KOT role, a malformed order, a failing
// write and hostile texts do to the job.
#include "esc_pos/esc_pos_decoder.h"
#include "printing/network_kot_job.h"
#include "support/event_turns.h"
#include "support/golden_case.h"
#include "support/printer_listener.h"

#include <QTest>

#include <functional>

using kv::NetworkKotInput;
using kv::NetworkPrinterClient;
using kv::PaperWidth;
using kvtest::EscPosItem;
using kvtest::PrinterListener;
using Json = nlohmann::ordered_json;

// Runs kv::networkKotJob over a local socket and checks its status, its failed list and what the
// listener received. runKotJob holds the whole sequence: listen, connect, run the job, disconnect,
// wait for the close, then copy the listener's connections into a KotJobRun. Tests start from
// kotJobInput and change its fields or its JSON order first. goldenTickets compares whole streams,
// noTicket allows at most the connect's reset, and the last test looks at commands and text apart.
Q_DECLARE_METATYPE(std::function<void(NetworkKotInput&)>)

namespace {

using KotPatch = std::function<void(NetworkKotInput&)>;

using kvtest::t;

// noTicket compares a connection's whole stream with this, so a single further byte from the job
// fails the row.
const QByteArray kotConnectReset("\x1b\x40", 2);

// Serves as it stands for the tests on the small order. goldenTickets replaces the paper, the
// mode, the KOT number and both shop names, so the values here do not reach its tickets.
NetworkKotInput kotJobInput(const Json& order) {
    NetworkKotInput in;
    // The address is the one noTicket expects in the failed list. The client in runKotJob takes
    // its port from the listener, not from this 9100.
    in.record = kv::PrinterRecord(t("127.0.0.1"), kv::PrinterRecord::lanType(), t("9100"));
    in.kotNumber = t("AR-17");
    in.order = order;
    in.shopName = t("Kavrello Cafe");
    // The four-letter text, not a null QString.
    in.secondShopName = t("null");
    in.languageMode = t("primary");
    return in;
}

// Carries no prices, taxes or totals; controlBytesInTextsPrintNoCommand shows that the job
// succeeds without them.
Json kotSmallOrder() {
    return Json::parse(R"({
        "items": [{"order_item_qty": 1, "order_itemname": "Tea", "order_size": "",
                   "item_notes": "hot", "preference_names": ",Milk:Oat"}],
        "delivery_datetime": "01 May 2024 07:30 PM", "user_name": "Asha",
        "delivery_method": "Take Away", "table_no": ""})");
}

// Holds copies, so a test can read it after runKotJob's listener and client are gone. `attempt` is
// the connect's answer, `status` the job's own result, and `failed` the addresses the job listed.
struct KotJobRun {
    QString attempt;
    kv::Status status;
    QStringList failed;
    QList<PrinterListener::Connection> connections;
};

// Connects a client to a listener on 127.0.0.1 (or to a port nobody listens on), runs the job on
// it and then closes the connection as the print walk does after every network record. With
// `connect` false the job runs on a client that never connected.
KotJobRun runKotJob(const NetworkKotInput& input, bool listening = true, bool connect = true) {
    PrinterListener listener;
    // Returns an empty run rather than an error; goldenTickets then stops at its check of
    // `attempt`.
    if (!listener.listen()) return {};
    // Opening the listener first and closing it again yields a port that was usable a moment ago
    // and now has nobody behind it, so the connect is refused.
    if (!listening) listener.close();
    NetworkPrinterClient client;
    client.setPort(listener.port());
    client.setConnectTimeoutMs(2000);

    KotJobRun run;
    if (connect) {
        auto connecting = client.connectToPrinter(listener.host());
        run.attempt = QCoro::waitFor(std::move(connecting));
    } else {
        // Tells the job that the connect succeeded although none was made. That carries it past
        // its handling of a failed attempt, so the write is what fails.
        run.attempt = NetworkPrinterClient::successMessage();
    }
    // The job adds to run.failed while it runs, so `run` has to stay alive until waitFor returns.
    auto job = kv::networkKotJob(run.attempt, client, input, run.failed);
    run.status = QCoro::waitFor(std::move(job));
    auto closing = client.disconnectFromPrinter();
    (void)QCoro::waitFor(std::move(closing));
    // Bytes may still be on their way when the client disconnects; copying the connections before
    // the close is seen could cut a ticket short. Without a connection there is no close to wait
    // for.
    if (!listener.connections().isEmpty()) listener.waitForClosed(listener.connections().size());
    run.connections = listener.connections();
    return run;
}

// Keeps the commands in stream order and drops the text lines, so one list comparison catches a
// missing, an added or a misplaced command.
QList<EscPosItem::Kind> kotJobMarkers(const kvtest::EscPosDecoded& decoded) {
    QList<EscPosItem::Kind> markers;
    for (const EscPosItem& item : decoded.items) {
        if (item.kind != EscPosItem::Kind::Line) markers.append(item.kind);
    }
    return markers;
}

} // namespace

// Slots with a _data partner run once per row. Each run opens its own listener and client inside
// runKotJob, so rows do not depend on each other's order.
class NetworkKotJobTest : public QObject {
    Q_OBJECT

private slots:
    // Every byte the printer receives for one KOT, the connect's reset included.
    void goldenTickets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<QString>("mode");
        const auto W80 = PaperWidth::Mm80;
        QTest::newRow("80 mm primary: dine in, bilingual texts whole")
            << t("network_kot_80_primary") << W80 << t("primary");
        QTest::newRow("80 mm secondary: home delivery, no shop texts, number \"null\"")
            << t("network_kot_80_secondary") << W80 << t("secondary");
        QTest::newRow("80 mm both: take away") << t("network_kot_80_both") << W80 << t("both");
        // Only the capital letter sets this mode apart from the first row's, so the row fails if
        // modes are ever matched without regard to case.
        QTest::newRow("80 mm, a mode that is none of the three: the fixed rows alone")
            << t("network_kot_80_other_mode") << W80 << t("Primary");
        QTest::newRow("58 mm secondary: dine in, an empty second shop text")
            << t("network_kot_58_secondary") << PaperWidth::Mm58 << t("secondary");
    }
    void goldenTickets() {
        QFETCH(QString, name);
        QFETCH(PaperWidth, paper);
        QFETCH(QString, mode);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        // Each golden case keeps the order and the texts that come from outside it in separate
        // files; both must parse before the job is run.
        const Json given = kvtest::goldenCaseJson(name, t("input.json"));
        QVERIFY2(!order.is_discarded() && !given.is_discarded(), qPrintable(name));
        NetworkKotInput input = kotJobInput(order);
        input.paper = paper;
        input.languageMode = mode;
        const auto text = [&](const char* key) {
            // at() throws on a missing key and get() on a value that is not a string, so an
            // incomplete input.json ends the test instead of printing an empty name.
            return QString::fromStdString(given.at(key).get<std::string>());
        };
        input.kotNumber = text("kotNumber");
        input.shopName = text("shopName");
        input.secondShopName = text("secondShopName");

        const KotJobRun run = runKotJob(input);
        QCOMPARE(run.attempt, NetworkPrinterClient::successMessage());
        QVERIFY2(run.status.ok(), qPrintable(run.status.errorMessage()));
        QVERIFY(run.failed.isEmpty());
        QCOMPARE(run.connections.size(), 1);
        const QByteArray bytes = run.connections.first().bytes;
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        // A line in one language only (the water, the empty size) still lets the ticket end.
        QCOMPARE(decoded.items.last().kind, EscPosItem::Kind::Cut);
        const QString mismatch = kvtest::goldenCaseMismatch(name, bytes);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // What reaches the printer and the failed list when no KOT can be written.
    void noTicket_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<KotPatch>("patch");
        // An empty text means that the job must succeed; otherwise it is a part of the expected
        // message.
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("connections");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("connect failed: listed, nothing sent")
            << false << true << KotPatch([](NetworkKotInput&) {}) << QString() << 0
            << QStringList{t("127.0.0.1")};
        QTest::newRow("KOT role off: connected, nothing written, not listed")
            << true << true << KotPatch([](NetworkKotInput& in) { in.record.kot = false; })
            << QString() << 1 << QStringList();
        QTest::newRow("items not a list: an error naming it, nothing written")
            << true << true << KotPatch([](NetworkKotInput& in) { in.order["items"] = "Tea x 1"; })
            << t("items") << 1 << QStringList();
        // The bad value sits inside an item, yet the printer gets only the reset: the job finds it
        // before its first write. The bill job differs, printing the rows ahead of a bad amount.
        QTest::newRow("custom_ids not a list: an error naming it, nothing written")
            << true << true
            << KotPatch([](NetworkKotInput& in) { in.order["items"][0]["custom_ids"] = 3; })
            << t("custom_ids") << 1 << QStringList();
        // The listener is up but the client never connects, hence no connections. The failed list
        // stays empty because the job lists a failed connect, not this failed write.
        QTest::newRow("the write fails: an error, left to the walk to list")
            << true << false << KotPatch([](NetworkKotInput&) {}) << t("Not connected") << 0
            << QStringList();
    }
    void noTicket() {
        QFETCH(bool, listening);
        QFETCH(bool, connect);
        QFETCH(KotPatch, patch);
        QFETCH(QString, error);
        QFETCH(int, connections);
        QFETCH(QStringList, failed);
        NetworkKotInput input = kotJobInput(kotSmallOrder());
        patch(input);
        const KotJobRun run = runKotJob(input, listening, connect);
        QCOMPARE(run.status.ok(), error.isEmpty());
        // Every text contains the empty string, so this line tests something only in the rows that
        // expect an error.
        QVERIFY2(run.status.errorMessage().contains(error), qPrintable(run.status.errorMessage()));
        QCOMPARE(run.failed, failed);
        QCOMPARE(run.connections.size(), connections);
        // The guard matters: rows that expect no connection have no first() to read.
        if (connections == 1) QCOMPARE(run.connections.first().bytes, kotConnectReset);
    }

    // Printer commands hidden in an item name, a note and the customer name reach the paper as
    // nothing: the connect's reset, the beep and the cut are the only commands.
    void controlBytesInTextsPrintNoCommand() {
        Json order = kotSmallOrder();
        // The explicit length carries the NUL and the "!" after it into the string; a plain
        // literal would stop at the NUL.
        const std::string hostile("\x1bp030\x1dV0\x00!", 10);
        order["items"][0]["order_itemname"] = "Tea" + hostile;
        order["items"][0]["item_notes"] = "hot" + hostile;
        order["user_name"] = "Asha" + hostile;
        const KotJobRun run = runKotJob(kotJobInput(order));
        QVERIFY2(run.status.ok(), qPrintable(run.status.errorMessage()));
        QCOMPARE(run.connections.size(), 1);
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(run.connections.first().bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        using K = EscPosItem::Kind;
        // An exact list, not counts: a cut let through from the item name would show up between
        // the beep and the final cut, or wherever it was printed.
        QCOMPARE(kotJobMarkers(decoded), (QList<K>{K::Reset, K::Beep, K::Cut}));
        const QString text = decoded.text();
        // "1 X " is the order's quantity set before the name. Only ESC, GS and NUL are gone from
        // the hostile part; its printable characters stay as ordinary text.
        QVERIFY2(text.contains(t("1 X Teap030V0!")), qPrintable(text));
        QVERIFY(text.contains(t("[Note: hotp030V0!]")));
        QVERIFY(text.contains(t("Ashap030V0!")));
    }
};

// The application object made here drives the socket events that QCoro::waitFor waits on in
// runKotJob.
QTEST_MAIN(NetworkKotJobTest)
#include "network_kot_job_test.moc"
