// The network bill job against a printer listener: the bytes a printer receives for each paper
// width and language mode, and what a failed connect, a printer without the bill role, copies, a
// malformed order and hostile texts do to the job.
#include "esc_pos/esc_pos_decoder.h"
#include "printing/network_bill_job.h"
#include "support/event_turns.h"
#include "support/golden_case.h"
#include "support/network_job_run.h"
#include "support/printer_listener.h"

#include <QTest>

#include <functional>

using kv::NetworkBillInput;
using kv::NetworkPrinterClient;
using kv::PaperWidth;
using kvtest::EscPosItem;
using kvtest::PrinterListener;
using Json = nlohmann::ordered_json;

// Drives kv::networkBillJob through kvtest::runNetworkJob and judges the recorded run by its
// status, its failed list and the bytes of its connections. Tests start from billInput, change it
// through a Patch or through the order's JSON, and hand it to runJob. Golden rows compare the
// whole byte stream with a stored case; most other tests decode the stream and check which
// commands and lines it holds. The std::function type is declared to Qt's meta-type system here,
// outside any namespace, because QTest columns carry patches of that type.
Q_DECLARE_METATYPE(std::function<void(NetworkBillInput&)>)

namespace {

using Patch = std::function<void(NetworkBillInput&)>;

using kvtest::t;

// ESC @, the ESC/POS initialise command. A connection that gets no ticket still carries these two
// bytes, and noTicket compares the whole stream with them.
const QByteArray connectReset("\x1b\x40", 2);

kv::ShopTexts networkShop() {
    return {t("Kavrello Cafe"), t("12 Harbour Road"), t("555 0100"), t("kavrello.example")};
}

// Builds a fresh, paid input that each test may change freely. The paper, the second shop text and
// the record's bill role and copy count keep their types' defaults;
// controlBytesInTextsPrintNoCommand, which expects a single cut, relies on that copy count.
NetworkBillInput billInput(const Json& order) {
    NetworkBillInput in;
    in.record = kv::PrinterRecord(t("127.0.0.1"), kv::PrinterRecord::lanType(), t("9100"));
    in.orderId = t("1042");
    in.order = order;
    in.paid = true;
    // Kept by the golden rows that use asStored; the other golden patches replace it. It does not
    // match smallOrder, whose total is 21.00, but the tests on that order check no printed amount.
    in.baseAmount = 290.5;
    in.shop = networkShop();
    in.languageMode = t("primary");
    in.cashDrawer = true;
    return in;
}

// A small order for the behaviour checks: one line with a note and an option, one tax line.
Json smallOrder() {
    // Several values here are landmarks for the tests: "Oat" and "VAT" show how far a malformed
    // ticket got, and the item name, note and user name are extended with hostile bytes. Changing
    // them means changing those checks too.
    return Json::parse(R"({
        "items": [{"order_item_qty": 1, "order_itemname": "Tea", "order_size": "",
                   "order_item_price": 20, "subTotal": 20, "item_notes": "hot",
                   "preference_names": ",Milk:Oat"}],
        "taxes": [{"tax_name": "VAT", "tax_amount": 1}],
        "subtotal_amount": "20.00", "total_amount": "21.00", "discounted_amount": "2.00",
        "currency": "$", "delivery_datetime": "01 May 2024 07:30 PM", "user_name": "Asha",
        "user_mobile": "555", "user_address": "", "delivery_method": "Take Away",
        "table_no": "", "payment_method": "Cash"})");
}

using JobRun = kvtest::NetworkJobRun;

// With the defaults the listener is up and takes the ticket. noTicket switches `listening` off to
// make the connect fail, and droppedConnectionListsThePrinter changes `mode` instead.
JobRun runJob(const NetworkBillInput& input, bool listening = true,
              PrinterListener::Mode mode = PrinterListener::Mode::Print) {
    return kvtest::runNetworkJob(&kv::networkBillJob, input, listening, mode);
}

// Counts over the whole connection, not per ticket: two copies add up, and the connect's own reset
// is included.
int countOf(const kvtest::EscPosDecoded& decoded, EscPosItem::Kind kind) {
    int count = 0;
    for (const EscPosItem& item : decoded.items)
        count += item.kind == kind ? 1 : 0;
    return count;
}

} // namespace

// QTest runs a slot once for each row of its _data partner, or once if it has none. The class has
// no data members, so runs share no state through it and each builds its own input.
class NetworkBillJobTest : public QObject {
    Q_OBJECT

private slots:
    // Every byte the printer receives for one bill, the connect's reset included.
    void goldenTickets_data() {
        // QFETCH finds a column by this name and checks its type, so renaming or retyping one here
        // must be matched in goldenTickets.
        QTest::addColumn<QString>("name");
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Patch>("patch");
        const auto W80 = PaperWidth::Mm80;
        const auto W58 = PaperWidth::Mm58;
        // The patches copy this string because QTest stores them in the rows and they are called
        // after this function has returned, when a reference to a local would dangle.
        const QString secondShop = t("كافيه كافريلو - شارع الميناء 12");
        const Patch asStored = [](NetworkBillInput&) {};
        // Discount 10.00 taken from a sub total of 250.00; a second-language shop text.
        const Patch unpaidDelivery = [secondShop](NetworkBillInput& in) {
            in.paid = false;
            // 250.00 less the discount of 10.00 leaves 240.
            in.baseAmount = 240;
            in.secondShopText = secondShop;
            // The only golden patch that turns the drawer off; copiesShareOneConnection checks the
            // kick with it on.
            in.cashDrawer = false;
        };
        const Patch takeAway = [secondShop](NetworkBillInput& in) {
            in.baseAmount = 15;
            in.secondShopText = secondShop;
            in.shop.website.clear();
        };
        const Patch catering = [](NetworkBillInput& in) {
            in.baseAmount = 20400;
            in.shop.address.clear();
        };
        const Patch dineIn = [secondShop](NetworkBillInput& in) {
            in.baseAmount = 240;
            in.secondShopText = secondShop;
        };
        const Patch noSecondShop = [](NetworkBillInput& in) { in.baseAmount = 240; };

        QTest::newRow("80 mm primary: dine in, two taxes, long note, options and choices")
            << t("network_bill_80_primary") << W80 << t("primary") << asStored;
        QTest::newRow("80 mm secondary: home delivery, no phone, discount, unpaid")
            << t("network_bill_80_secondary") << W80 << t("secondary") << unpaidDelivery;
        QTest::newRow("80 mm both: take away, no taxes, no discount key")
            << t("network_bill_80_both") << W80 << t("both") << takeAway;
        // "Primary" differs from "primary" only in its capital, so this row also pins down that
        // modes are matched case-sensitively.
        QTest::newRow("80 mm, a mode that is none of the three: the fixed rows alone")
            << t("network_bill_80_other_mode") << W80 << t("Primary") << asStored;
        QTest::newRow("58 mm primary: home delivery, a tax with a thousands comma")
            << t("network_bill_58_primary") << W58 << t("primary") << catering;
        QTest::newRow("58 mm both: dine in, bilingual menu texts")
            << t("network_bill_58_both") << W58 << t("both") << dineIn;
        QTest::newRow("58 mm secondary without a second-language shop text")
            << t("network_bill_58_secondary") << W58 << t("secondary") << noSecondShop;
    }
    void goldenTickets() {
        QFETCH(QString, name);
        QFETCH(PaperWidth, paper);
        QFETCH(QString, mode);
        QFETCH(Patch, patch);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        // nlohmann marks a failed parse as discarded. Stopping here names the case instead of
        // running the job on an order that is not there.
        QVERIFY2(!order.is_discarded(), qPrintable(name));
        NetworkBillInput input = billInput(order);
        input.paper = paper;
        input.languageMode = mode;
        // Runs last, so a patch has the final word over both billInput's values and the row's
        // columns.
        patch(input);

        const JobRun run = runJob(input);
        QCOMPARE(run.attempt, NetworkPrinterClient::successMessage());
        QVERIFY2(run.status.ok(), qPrintable(run.status.errorMessage()));
        // The status and the failed list are separate reports: noTicket has a listed printer with
        // an ok status, malformedAmountEndsTheJob an error with an empty list. A good ticket must
        // leave both without a complaint.
        QVERIFY(run.failed.isEmpty());
        // Has to come before first(), which may not be called on an empty list; a failing QCOMPARE
        // returns from the test.
        QCOMPARE(run.connections.size(), 1);
        QVERIFY(run.connections.first().closedNs >= 0);
        const QByteArray bytes = run.connections.first().bytes;
        // Decoding shows that the stream is well formed; the golden comparison then fixes its
        // exact bytes, and an empty mismatch text means they agree.
        QVERIFY(kvtest::decodeEscPos(bytes).ok());
        const QString mismatch = kvtest::goldenCaseMismatch(name, bytes);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Printers that get no ticket: the attempt failed, or the record does not take bills.
    void noTicket_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<Patch>("patch");
        QTest::addColumn<int>("connections");
        QTest::addColumn<QStringList>("failed");
        // The lambda is wrapped in Patch because the row's << takes the column type from its
        // argument, and a bare lambda's own type would not match the column.
        QTest::newRow("connect failed: listed, nothing sent, nothing to close")
            << false << Patch([](NetworkBillInput&) {}) << 0 << QStringList{t("127.0.0.1")};
        QTest::newRow("bill role off: connected, closed, nothing printed")
            << true << Patch([](NetworkBillInput& in) { in.record.bill = false; }) << 1
            << QStringList();
        QTest::newRow("no copies: connected, closed, nothing printed")
            << true << Patch([](NetworkBillInput& in) { in.record.noCopies = 0; }) << 1
            << QStringList();
    }
    void noTicket() {
        QFETCH(bool, listening);
        QFETCH(Patch, patch);
        QFETCH(int, connections);
        QFETCH(QStringList, failed);
        NetworkBillInput input = billInput(smallOrder());
        patch(input);
        const JobRun run = runJob(input, listening);
        // Holds for the failed connect too: the job reports an unreachable printer through the
        // failed list, not as an error of its own.
        QVERIFY(run.status.ok());
        QCOMPARE(run.failed, failed);
        QCOMPARE(run.connections.size(), connections);
        if (connections == 0) {
            // No close was waited for: the job was over before the caller first waited.
            QVERIFY(run.attempt != NetworkPrinterClient::successMessage());
            QVERIFY(run.readyAtOnce);
        } else {
            QVERIFY(run.connections.first().closedNs >= 0);
            QCOMPARE(run.connections.first().bytes, connectReset);
        }
    }

    // Two copies on one connection, each a whole ticket ending in its cut and its kick.
    void copiesShareOneConnection() {
        NetworkBillInput input = billInput(smallOrder());
        input.record.noCopies = 2;
        input.cashDrawer = true;
        const JobRun run = runJob(input);
        QVERIFY(run.status.ok());
        QVERIFY(run.failed.isEmpty());
        QCOMPARE(run.connections.size(), 1);
        QVERIFY(run.connections.first().closedNs >= 0);
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(run.connections.first().bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 2);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), 2);
        // One reset for two copies: it belongs to the connect, so a reset sent with each ticket
        // would raise this count.
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Reset), 1);
        QStringList ids;
        QList<EscPosItem::Kind> endings;
        // Gathers, in stream order, the lines bearing the order id and the cut and kick commands.
        // The counts above say how many there are but not how they alternate.
        for (const EscPosItem& item : decoded.items) {
            if (item.kind == EscPosItem::Kind::Line && item.lineText().contains(t("1042")))
                ids.append(item.lineText().trimmed());
            if (item.kind == EscPosItem::Kind::Cut || item.kind == EscPosItem::Kind::Kick)
                endings.append(item.kind);
        }
        QCOMPARE(ids.size(), 2);
        // Cut, Cut, Kick, Kick would pass the counts but fails here. The outer parentheses keep
        // the macro from splitting the braced list at its commas.
        QCOMPARE(endings, (QList<EscPosItem::Kind>{EscPosItem::Kind::Cut, EscPosItem::Kind::Kick,
                                                   EscPosItem::Kind::Cut, EscPosItem::Kind::Kick}));
        // `endings` leaves out text, so this is what catches a line printed after the second kick.
        QVERIFY(decoded.items.last().kind == EscPosItem::Kind::Kick);
    }

    // A value of the wrong kind stops the ticket at its row: an error naming the key, the rows
    // before it printed, no cut, the connection closed, the printer not listed as failed.
    void malformedAmountEndsTheJob_data() {
        // Here `patch` is JSON merge text, not a Patch function. `key` must appear in the error,
        // and `lastLine` in the last row printed before the ticket stopped.
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lastLine");
        // The last text is the column heading, not "Tea": the sub total is read before anything of
        // the item's row is printed.
        QTest::newRow("line sub total")
            << t(R"({"items": [{"order_item_qty": 1, "order_itemname": "Tea", "subTotal": "abc"}]})")
            << t("subTotal") << t("Qty");
        QTest::newRow("quantity")
            << t(R"({"items": [{"order_item_qty": "two", "order_itemname": "Tea", "subTotal": 2}]})")
            << t("order_item_qty") << t("Qty");
        QTest::newRow("tax amount") << t(R"({"taxes": [{"tax_name": "VAT", "tax_amount": "x"}]})")
                                    << t("tax_amount") << t("Oat");
        // Expecting "Oat" rather than "VAT" fixes the order: with taxes present, a bad total stops
        // the ticket before the tax row.
        QTest::newRow("total amount beside taxes")
            << t(R"({"total_amount": "n/a"})") << t("total_amount") << t("Oat");
        // The discount is reached after the taxes, so the VAT row is already on paper when it
        // fails.
        QTest::newRow("discount") << t(R"({"discounted_amount": "ten"})") << t("discounted_amount")
                                  << t("VAT");
    }
    void malformedAmountEndsTheJob() {
        QFETCH(QString, patch);
        QFETCH(QString, key);
        QFETCH(QString, lastLine);
        Json order = smallOrder();
        // merge_patch replaces an array whole and keeps the keys it does not name. A patch with
        // `items` therefore drops the small order's note and option but leaves its taxes, while
        // one with `taxes` keeps the item and its "Oat".
        order.merge_patch(Json::parse(patch.toStdString()));
        const JobRun run = runJob(billInput(order));
        QVERIFY(!run.status.ok());
        QVERIFY2(run.status.errorMessage().contains(key), qPrintable(run.status.errorMessage()));
        QVERIFY(run.failed.isEmpty());
        QCOMPARE(run.connections.size(), 1);
        QVERIFY(run.connections.first().closedNs >= 0);
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(run.connections.first().bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 0);
        // billInput has the drawer on, so the missing kick shows that the job stopped before the
        // ticket's ending.
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), 0);
        // The rows before the failing one are all there: the last text printed is theirs.
        QString last;
        // Dashed rules are passed over because one may follow the row of interest. Only lines
        // starting with "---" are skipped; a blank line would still replace `last`.
        for (const EscPosItem& line : decoded.lines()) {
            if (!line.lineText().trimmed().startsWith(t("---"))) last = line.lineText();
        }
        QVERIFY2(last.contains(lastLine), qPrintable(last));
    }

    // Printer commands hidden in the order's texts reach the paper as nothing: the ticket's own
    // reset, cut and kick are the only commands.
    void controlBytesInTextsPrintNoCommand() {
        Json order = smallOrder();
        // Holds ESC p (drawer kick) and GS V (cut) in ESC/POS form. The length of 10 is needed
        // because of the NUL: without it the string would end after 8 bytes and lose the "!".
        const std::string hostile("\x1bp030\x1dV0\x00!", 10);
        order["items"][0]["order_itemname"] = "Tea" + hostile;
        order["items"][0]["item_notes"] = "hot" + hostile;
        order["user_name"] = "Asha" + hostile;
        const JobRun run = runJob(billInput(order));
        QVERIFY(run.status.ok());
        QCOMPARE(run.connections.size(), 1);
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(run.connections.first().bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Reset), 1);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 1);
        // The drawer is on, so one kick is the ticket's own; an ESC p let through from a text
        // would add to it.
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), 1);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Image), 0);
        const QString text = decoded.text();
        // Of the ten hostile bytes, ESC, GS and NUL vanish and the seven printable ones stay, so
        // "Tea" becomes "Teap030V0!".
        QVERIFY2(text.contains(t("Teap030V0!")), qPrintable(text));
        QVERIFY(text.contains(t("[Note: hotp030V0!]")));
        QVERIFY(text.contains(t("Ashap030V0!")));
    }

    // A printer that drops the connection after the connect is a failed printer.
    void droppedConnectionListsThePrinter() {
        // Here the connect can succeed and the loss comes later, unlike the refused connect in
        // noTicket. The test fixes only the failed list and leaves the job's status open.
        const JobRun run =
            runJob(billInput(smallOrder()), true, PrinterListener::Mode::DropOnAccept);
        QCOMPARE(run.failed, QStringList{t("127.0.0.1")});
    }
};

// Supplies main() with the application object that sockets and coroutines need for their events.
// The .moc include must follow because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(NetworkBillJobTest)
#include "network_bill_job_test.moc"
