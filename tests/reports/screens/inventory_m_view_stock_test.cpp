// The phone View Stock tab against the local back end: what each stock line reads, the search by
// item name, and what the tab shows for an empty, a refused and a lost stock view.
#include "inventory_m_fixture.h"

using inventoryphonetest::InventoryPhoneRun;
using inventoryphonetest::Json;
using inventoryphonetest::t;
using kvtest::Answer;

// Each test opens the tab through openFrame(1) on a fresh run and reads the lines by their
// numbered object names. Answers other than the demo shop's have to be scripted before the frame
// opens, because opening it is what asks for the stock view.
class InventoryMViewStockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<InventoryPhoneRun> f;

    // Reads the lines from 1 up to the first number not on screen. This works after a search too,
    // because the lines that remain are numbered afresh from 1. The size label exists for variants
    // only and brings its own separator, giving "Farmhouse Pizza - Large".
    QStringList shownNames() const {
        QStringList names;
        for (int n = 1; f->shown(t("viewStockLine%1").arg(n)); ++n) {
            QString name = f->labelText(qPrintable(t("viewStockName%1").arg(n)));
            if (auto* size = f->shown<QLabel>(t("viewStockSize%1").arg(n))) name += size->text();
            names << name;
        }
        return names;
    }

private slots:
    void init() { f = std::make_unique<InventoryPhoneRun>(); }
    void cleanup() { f.reset(); }

    // The demo shop's view, in the listing's order.
    void lines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size"); // the title's teal part; "" for none
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("stock");
        QTest::newRow("stocked item, no size")
            << 1 << t("Masala Tea") << t("") << false << t("-") << t("12");
        // Red marks a stock of 0 or below: -1 here and the 0 of the last row are red, while 4 and
        // 12 are black. A missing variant reads as a dash.
        QTest::newRow("never stocked item reads -1")
            << 2 << t("Filter Coffee") << t("") << true << t("-") << t("-1");
        QTest::newRow("stocked variant")
            << 3 << t("Farmhouse Pizza") << t(" - Regular") << false << t("Regular") << t("4");
        QTest::newRow("never stocked variant")
            << 4 << t("Farmhouse Pizza") << t(" - Large") << true << t("Large") << t("-1");
        QTest::newRow("run out") << 5 << t("Veg Biryani") << t("") << true << t("-") << t("0");
    }
    void lines() {
        QFETCH(int, line);
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(bool, red);
        QFETCH(QString, variant);
        QFETCH(QString, stock);
        f->openFrame(1);
        QVERIFY(!f->viewStock()->isLoading());
        QCOMPARE(int(f->viewStock()->shownRows().size()), 5);
        const auto n = [line](const char* key) { return t(key) + QString::number(line); };
        auto* title = f->shown<QLabel>(n("viewStockName"));
        QVERIFY(title);
        QCOMPARE(title->text(), name);
        // The colour the label paints with (its own role, not the one it holds).
        QCOMPARE(title->palette().color(title->foregroundRole()),
                 red ? QColor(MaterialColors::red500) : QColor(Qt::black));
        auto* sizeLabel = f->shown<QLabel>(n("viewStockSize"));
        // A label that is absent counts as an empty size, so the items without variants also prove
        // that no stray size is drawn.
        QCOMPARE(sizeLabel ? sizeLabel->text() : t(""), size);
        if (sizeLabel)
            QCOMPARE(sizeLabel->palette().color(sizeLabel->foregroundRole()),
                     CustomColors().primaryColor);
        // Closed, the figures are hidden; open, they read as they came.
        QVERIFY(!f->shown(n("viewStockStock")));
        // The header's name carries the number in the middle, as in viewStockLine3Header, so the
        // suffix is added after the helper has put in the line.
        f->clickNamed(n("viewStockLine") + t("Header"));
        QCOMPARE(f->labelText(qPrintable(n("viewStockVariant"))), variant);
        QCOMPARE(f->labelText(qPrintable(n("viewStockStock"))), stock);
    }

    void linesOpenIndependently() {
        f->openFrame(1);
        f->clickNamed(t("viewStockLine1Header"));
        f->clickNamed(t("viewStockLine3Header"));
        QVERIFY(f->shown("viewStockStock1") && f->shown("viewStockStock3"));
        f->clickNamed(t("viewStockLine1Header"));
        QVERIFY(!f->shown("viewStockStock1"));
        QCOMPARE(f->labelText("viewStockStock3"), t("4"));
    }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        const QStringList all{t("Masala Tea"), t("Filter Coffee"), t("Farmhouse Pizza - Regular"),
                              t("Farmhouse Pizza - Large"), t("Veg Biryani")};
        const QStringList pizzas{t("Farmhouse Pizza - Regular"), t("Farmhouse Pizza - Large")};
        QTest::newRow("lower case finds capitals") << t("masala") << QStringList{t("Masala Tea")};
        QTest::newRow("mixed case") << t("fArMhOuSe") << pizzas;
        // Each of the five rows has an e past its first letter, as in Tea, Coffee, Farmhouse and
        // Veg, so a search that matched only the start of a name would find none.
        QTest::newRow("inside a name") << t("e") << all;
        QTest::newRow("a size name finds nothing") << t("regular") << QStringList();
        QTest::newRow("no match") << t("dosa") << QStringList();
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        f->openFrame(1);
        f->typeInto("viewStockSearch", typed);
        QCOMPARE(shownNames(), names);
        // The notice and the lines exclude each other: it is on screen exactly when no name
        // matches.
        QCOMPARE(f->shown("viewStockNotFound") != nullptr, names.isEmpty());
        if (names.isEmpty()) QCOMPARE(f->labelText("noItemFoundText"), t("No Item Found"));
        // Clearing the field brings every row back.
        f->typeInto("viewStockSearch", QString());
        // Checks that a search only filters what is shown. Rows dropped from the loaded list
        // itself could not come back here.
        QCOMPARE(shownNames().size(), 5);
    }

    // A refusal and a lost connection are told apart: status 500 ends the wait and leaves an empty
    // list, while a dropped connection gives the tab nothing to show, so it stays in its loading
    // state.
    void arrivals_data() {
        QTest::addColumn<QString>("answer"); // "empty", "500", "lost"
        QTest::addColumn<bool>("waiting");
        QTest::newRow("empty view") << t("empty") << false;
        QTest::newRow("refused view arrives empty") << t("500") << false;
        QTest::newRow("lost view keeps waiting") << t("lost") << true;
    }
    void arrivals() {
        QFETCH(QString, answer);
        QFETCH(bool, waiting);
        // The answer is scripted for this endpoint alone; other requests of the page are answered
        // as usual.
        const QString endpoint = t("DisplayStock");
        if (answer == u"empty")
            f->stock().script(endpoint, Answer::json(kvtest::apiEnvelope(Json::array().dump())));
        else if (answer == u"500")
            f->stock().script(endpoint, Answer::withStatus(500));
        else
            f->stock().script(endpoint, Answer::drop(), kvtest::StockService::Times::Always);
        f->openFrame(1);
        QCOMPARE(f->viewStock()->isLoading(), waiting);
        // The loading notice and the search field take turns, so both are checked against the same
        // flag, once for presence and once for absence.
        QCOMPARE(f->shown("viewStockLoading") != nullptr, waiting);
        QCOMPARE(f->shown("viewStockSearch") != nullptr, !waiting);
        if (waiting)
            QCOMPARE(f->labelText("viewStockLoadingText"), t("Please Configure Stock First..!!"));
        else
            QVERIFY(f->shown("viewStockNotFound"));
        // None of the three cases raises a toast, not even the refused one; the tab's own text is
        // all the user sees.
        QCOMPARE(f->takeToasts(), QStringList());
    }
};

QTEST_MAIN(InventoryMViewStockTest)
#include "inventory_m_view_stock_test.moc"
