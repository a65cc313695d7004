// Saving stock on the desktop inventory page against the local back end: the totals each save
// sends (exact bodies and header), the refusals that send nothing, a failed insert among two,
// and a second press while the inserts still run.
#include "inventory_desktop_fixture.h"

#include <QTest>

using inventorydesktoptest::insertPath;
using inventorydesktoptest::InventoryDesktopRun;
using inventorydesktoptest::t;

namespace {

// The exact insert text, compared as a string, so key order and the lack of spaces count too. An
// item without variants has sizeid 0: body(401, 0, 10) gives
// {"shopid":"101","itemid":401,"sizeid":0,"stock":10}.
QString body(int item, int size, int total) {
    return t(R"({"shopid":"101","itemid":%1,"sizeid":%2,"stock":%3})")
        .arg(item)
        .arg(size)
        .arg(total);
}

} // namespace

// Each data row and each test builds its own InventoryDesktopRun, so the totals expected here
// start from the stock that the fixture's constructor sets, not from what an earlier test saved.
class InventoryDesktopSaveTest : public QObject {
    Q_OBJECT
private slots:
    void savesSendNewTotals_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("item");
        // One save per entry; the fields of a save are split at "|".
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("toasts");
        // An empty list also marks the row as refused: the test then expects the typed text to
        // stay in the field.
        QTest::addColumn<QStringList>("bodies"); // of each save, sorted
        const QString added = t("S:Stock Added Successfully..!!");
        const QString enter = t("F:Please enter value..!!");
        const QString invalid = t("F:Enter valid characters..!!");

        // The stock of -1 counts as none, so the first save sends 0 + 10 = 10. The second adds to
        // that result and sends 10 + 5 = 15.
        QTest::newRow("never stocked, then added to")
            << 0 << t("Chicken Tikka") << QStringList{t("10"), t("5")} << QStringList{added, added}
            << QStringList{body(401, 0, 10), body(401, 0, 15)};
        // "3|" splits into "3" and an empty entry. S goes from 4 to 7, while M is still sent, with
        // the 2 it already had.
        QTest::newRow("one variant entered, the other sent unchanged")
            << 0 << t("TIKKA ROLL") << QStringList{t("3|")} << QStringList{added}
            << QStringList{body(402, 21, 7), body(402, 22, 2)};
        // Small starts at -1 and is sent as 0 + 3 = 3. Large has run out and is sent as 0.
        QTest::newRow("never stocked variant counts as none")
            << 1 << t("Cold Coffee") << QStringList{t("3|")} << QStringList{added}
            << QStringList{body(502, 31, 3), body(502, 32, 0)};
        // The list holds one empty string, not nothing, so the save loop still runs once and
        // presses Save on an empty field.
        QTest::newRow("empty field") << 0 << t("Chicken Tikka") << QStringList{QString()}
                                     << QStringList{enter} << QStringList{};
        QTest::newRow("letters") << 0 << t("Chicken Tikka") << QStringList{t("12a")}
                                 << QStringList{invalid} << QStringList{};
        QTest::newRow("a sign") << 0 << t("Paneer Roll") << QStringList{t("-3")}
                                << QStringList{invalid} << QStringList{};
        QTest::newRow("every variant field empty")
            << 0 << t("TIKKA ROLL") << QStringList{t("|")} << QStringList{enter} << QStringList{};
        // S would become 4 - 5 = -1. That refuses the whole save: M's valid 2 + 1 = 3 is not sent
        // either.
        QTest::newRow("a variant taken below nothing")
            << 0 << t("TIKKA ROLL") << QStringList{t("-5|1")} << QStringList{invalid}
            << QStringList{};
    }
    void savesSendNewTotals() {
        QFETCH(int, category);
        QFETCH(QString, item);
        QFETCH(QStringList, saves);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, bodies);
        InventoryDesktopRun run;
        run.openPage();
        run.openItem(category, item);
        for (const QString& entries : saves) {
            // Splitting keeps empty parts, so the position of an entry is the index of its variant
            // field.
            run.fillEntries(entries.split(u'|'));
            run.click("inventorySaveButton");
            // The next save must wait for this one's answers, since its total builds on the stock
            // just saved.
            run.answered();
        }
        QCOMPARE(run.takeToasts(), toasts);
        QStringList sent = run.insertBodies();
        // The order in which the inserts of one save arrive is not fixed, so both lists are sorted
        // before they are compared.
        std::sort(sent.begin(), sent.end());
        QStringList expected = bodies;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sent, expected);
        for (const kvtest::RecordedRequest& request : run.backend.requestsTo(insertPath)) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.header("Content-type"), QByteArray("application/json; charset=utf-8"));
        }
        // A save that went out leaves the form empty; a refused one keeps what was typed.
        const QString firstField = run.shown("inventoryAddStockField")
                                       ? run.fieldText("inventoryAddStockField")
                                       : run.fieldText("inventoryVariantField_0");
        // For a refused row the expected text is the part before the first "|" of the last save,
        // such as "-5" from "-5|1".
        QCOMPARE(firstField, bodies.isEmpty() ? saves.last().section(u'|', 0, 0) : QString());
    }

    // Two inserts go out and one is refused. The test works out from the arrival order which
    // variant that was, then checks that a second save adds to the right stock for both.
    void failedInsertMovesOnlyTheOther() {
        InventoryDesktopRun run;
        run.openPage();
        run.openItem(0, t("TIKKA ROLL"));
        // Whichever of the two inserts arrives first is refused.
        run.stock.script(t("InsertItemStock"), kvtest::Answer::withStatus(500));
        // S goes from 4 to 7 and M from 2 to 3, the two bodies that the first request is matched
        // against below.
        run.fillEntries({t("3"), t("1")});
        run.click("inventorySaveButton");
        run.answered();
        // One failed insert of the two is told once, and no success toast goes with it.
        QCOMPARE(run.takeToasts(), QStringList{t("F:Something Went Wrong")});
        const QStringList first = run.insertBodies();
        QCOMPARE(first.size(), 2);
        // The scripted refusal goes to the first arrival, so the first recorded body names the
        // refused variant.
        const bool smallRefused = first.first() == body(402, 21, 7);
        QVERIFY(smallRefused || first.first() == body(402, 22, 3));
        // The refused variant keeps its stock on the back end and on the page.
        const QStringList afterFirst = smallRefused
                                           ? QStringList{t("TIKKA ROLL|S|4"), t("TIKKA ROLL|M|3")}
                                           : QStringList{t("TIKKA ROLL|S|7"), t("TIKKA ROLL|M|2")};
        // Row 0 is Chicken Tikka, so the two rows from index 1 are the variants of TIKKA ROLL.
        QCOMPARE(run.backendStock().mid(1, 2), afterFirst);

        // Without this, insertBodies() would still hold the two bodies of the first save.
        run.backend.clearRequests();
        run.fillEntries({t("1"), t("1")});
        run.click("inventorySaveButton");
        run.answered();
        QCOMPARE(run.takeToasts(), QStringList{t("S:Stock Added Successfully..!!")});
        QStringList second = run.insertBodies();
        std::sort(second.begin(), second.end());
        // If S was refused, the new totals are 4 + 1 = 5 and 3 + 1 = 4; otherwise they are 7 + 1 =
        // 8 and 2 + 1 = 3. A page that had counted the refused insert would send a higher total
        // for that variant.
        const QStringList expected = smallRefused ? QStringList{body(402, 21, 5), body(402, 22, 4)}
                                                  : QStringList{body(402, 21, 8), body(402, 22, 3)};
        QCOMPARE(second, expected);
    }

    void secondPressWhileSavingSendsNothing() {
        InventoryDesktopRun run;
        run.openPage();
        run.openItem(0, t("Chicken Tikka"));
        // Holds back the insert's answer, so that the second press lands while the first save is
        // still running.
        run.stock.delay(t("InsertItemStock"), 300);
        run.fillEntries({t("5")});
        run.click("inventorySaveButton");
        // Waits for the save to be under way; pressing earlier would not prove that a running save
        // blocks the next.
        QTRY_COMPARE(run.reports().isSavingStock(), true);
        run.click("inventorySaveButton");
        run.answered();
        // One body only, with 0 + 5 = 5 as its total.
        QCOMPARE(run.insertBodies(), QStringList{body(401, 0, 5)});
        QCOMPARE(run.takeToasts(), QStringList{t("S:Stock Added Successfully..!!")});
        QCOMPARE(run.fieldText("inventoryAddStockField"), QString());
    }
};

// Supplies main() and runs the private slots. A slot with a matching _data slot runs once for each
// of its rows.
QTEST_MAIN(InventoryDesktopSaveTest)
#include "inventory_desktop_save_test.moc"
