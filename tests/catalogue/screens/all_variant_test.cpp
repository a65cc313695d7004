// The variants pane against the demo shop: the rows, the rename dialog (the rule, the name sent as
// typed, the close picture, a request without an answer, a second press), the delete, the empty
// shop, and how the list and its dialog look in English and Arabic.
#include "variant_pages_screens_fixture.h"

#include "catalogue/screens/all_variant.h"
#include "menu/screens/menu_text.h"

using kv::AllVariant;
using vpagetest::Answer;
using vpagetest::CatalogueService;
using vpagetest::Json;
using vpagetest::PagesRun;
using vpagetest::t;

// Clicks and types into the variants pane, then checks the screen, the toasts and the requests
// sent. Each data row gets its own PagesRun, built in init() and dropped in cleanup(). Tests that
// need rows begin with open(), which empties the request log and the toasts once the first load is
// in, so later checks see only what the test caused. emptyPage() shows the pane itself, because
// open() waits for rows that never come there.
class AllVariantTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesRun> run;
    // Set by open() or emptyPage(). rowNames() and rowPart() read it, so a test must show the pane
    // before calling them.
    AllVariant* page = nullptr;

    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        page = run->showPane<AllVariant>(kvtest::desktopWindow, direction);
        QTRY_COMPARE(page->shown(), AllVariant::Shown::Rows);
        // The first load has to be over before the log is cleared. A late GetVariantList would
        // otherwise break checks such as the empty request list in refusedNameStaysOpen().
        run->answered();
        run->backend.clearRequests();
        run->toasts.clear();
    }
    QStringList rowNames() const {
        QStringList names;
        // findChildren also returns hidden labels, so only the visible ones count as rows on
        // screen.
        for (auto* label : page->findChildren<kv::ElidedLabel*>(t("variantRowName")))
            if (label->isVisible()) names << label->text();
        return names;
    }
    // Rows count from 0 in the order shown: row 0 is "Regular" with id 11, row 1 is "Large" with
    // id 12. The result is null when the row or the part does not exist.
    QWidget* rowPart(int row, const char* part) const {
        QWidget* holder = page->findChild<QWidget*>(QStringLiteral("variantRow_%1").arg(row));
        return holder ? holder->findChild<QWidget*>(t(part)) : nullptr;
    }
    void openRename(int row) {
        run->click(rowPart(row, "variantRowEdit"));
        QVERIFY(run->shown("editVariantDialog"));
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() { run = std::make_unique<PagesRun>(); }
    // Dropping the run here means the old one is gone before init() builds the next. Assignment
    // alone would build the new one while the old still lived.
    void cleanup() { run.reset(); }

    void rowsShowTheVariants() {
        open();
        QCOMPARE(rowNames(), (QStringList{t("Regular"), t("Large")}));
    }

    // "Update" sends the name as typed, spaces included, closes the dialog and the list shows
    // the fetched name.
    void renameSendsTheNameAsTyped() {
        open();
        openRename(0);
        QCOMPARE(run->shown<QLineEdit>("editVariantName")->text(), t("Regular"));
        QCOMPARE(run->textOf("editVariantTitle"), t("Edit Variant"));
        // The trailing space is the point of this test: a dialog that trimmed the name would send
        // "Small" and fail the check below.
        run->typeInto("editVariantName", t("Small "));
        run->tap("editVariantAction");
        run->answered();
        QTRY_VERIFY(!run->shown("editVariantDialog"));
        const QStringList sent = run->linesTo("AddUpdateVariant");
        QCOMPARE(sent.size(), 1);
        // The match ends at the Update_Date key, so the date itself is left unchecked.
        QVERIFY2(
            sent[0].contains(t("{\"Size_Id\":\"11\",\"Size_Name\":\"Small \",\"Update_Date\":")),
            qPrintable(sent[0]));
        QCOMPARE(run->toasts, QStringList{t("Updated Successfully")});
        QTRY_COMPARE(rowNames(), (QStringList{t("Small "), t("Large")}));
    }

    // The dialog does not compare the text with the old name: pressing "Update" on an untouched
    // "Large" still sends one request and closes.
    void unchangedNameIsSentToo() {
        open();
        openRename(1);
        run->tap("editVariantAction");
        run->answered();
        QTRY_VERIFY(!run->shown("editVariantDialog"));
        QCOMPARE(run->linesTo("AddUpdateVariant").size(), 1);
    }

    void refusedNameStaysOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("hyphen") << t("Half-Plate");
        QTest::newRow("blank") << t("   ");
        QTest::newRow("empty") << QString();
    }
    void refusedNameStaysOpen() {
        QFETCH(QString, name);
        open();
        openRename(0);
        run->typeInto("editVariantName", name);
        run->tap("editVariantAction");
        run->answered();
        // The refusal happens before anything is sent: the dialog stays, the error shows and the
        // log that open() cleared is still empty.
        QVERIFY(run->shown("editVariantDialog"));
        QCOMPARE(run->textOf("editVariantError"), t("Enter Valid Variant Name*"));
        QCOMPARE(run->requestLines(), QStringList());
    }

    void closingSendsNothing_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("close picture") << false;
        QTest::newRow("tap outside") << true;
    }
    void closingSendsNothing() {
        QFETCH(bool, outside);
        open();
        openRename(0);
        run->typeInto("editVariantName", t("Small"));
        if (outside) {
            QWidget* barrier = nullptr;
            // More than one barrier may exist in the navigator, so the loop keeps the last visible
            // one.
            for (auto* widget : run->window.navigator()->findChildren<QWidget*>(t("routeBarrier")))
                if (widget->isVisible()) barrier = widget;
            QVERIFY(barrier);
            // Without a point, mouseClick would press the centre of the barrier, where the dialog
            // may lie. A spot near the corner counts as outside.
            QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
            run->settle();
        } else {
            run->tap("editVariantClose");
        }
        QTRY_VERIFY(!run->shown("editVariantDialog"));
        QCOMPARE(run->requestLines(), QStringList());
        // The typed "Small" is thrown away with the dialog, so the list keeps both old names.
        QCOMPARE(rowNames(), (QStringList{t("Regular"), t("Large")}));
    }

    // No answer at all: no toast, nothing fetched, the dialog stays for another try.
    void unansweredRenameKeepsTheDialog() {
        open();
        // Scripted twice, so that a second attempt at the request would find no answer either.
        for (int i = 0; i < 2; ++i)
            run->catalogue->script(t("AddUpdateVariant"), Answer::drop());
        openRename(0);
        run->tap("editVariantAction");
        run->answered();
        QVERIFY(run->shown("editVariantDialog"));
        QCOMPARE(run->toasts, QStringList());
        QCOMPARE(run->linesTo("GetVariantList"), QStringList());
        // The button has to be enabled again, or the owner could not press it for another try.
        QVERIFY(run->shown<QWidget>("editVariantAction")->isEnabled());
    }

    void updateIgnoresPressesWhileItRuns() {
        open();
        // The delay keeps the first request running when the second press lands. With a quick
        // answer the dialog could already be gone and the test would prove nothing.
        run->catalogue->delay(t("AddUpdateVariant"), 300);
        openRename(0);
        QWidget* update = run->shown("editVariantAction");
        run->click(update);
        QTest::mouseClick(update, Qt::LeftButton);
        run->settle();
        run->answered();
        QTRY_VERIFY(!run->shown("editVariantDialog"));
        QCOMPARE(run->linesTo("AddUpdateVariant").size(), 1);
    }

    void deleteWaitsThenCloses_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Delete") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteWaitsThenCloses() {
        QFETCH(bool, confirm);
        open();
        run->catalogue->delay(t("DeleteVariant"), 200);
        run->click(rowPart(1, "variantRowDelete"));
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Variant"));
        if (!confirm) {
            // The button is looked up by its exact label, padding spaces included.
            run->click(run->buttonLabelled(t("   Cancel   ")));
            QVERIFY(!run->shown("deleteAlertDialog"));
            QCOMPARE(run->requestLines(), QStringList());
            return;
        }
        QAbstractButton* remove = run->buttonLabelled(t("   Delete   "));
        run->click(remove);
        run->click(remove);                       // ignored while the first runs
        QVERIFY(run->shown("deleteAlertDialog")); // until the deletion and the fetch are in
        QTRY_VERIFY(!run->shown("deleteAlertDialog"));
        run->answered();
        // Exactly two lines, in this order, show that the second press sent nothing and that the
        // list was fetched after the deletion. Row 1 carries id 12, so only "Regular" is left.
        QCOMPARE(run->requestLines(),
                 (QStringList{t("GET DeleteVariant?Id=12"), t("GET GetVariantList?ShopId=101")}));
        QCOMPARE(run->toasts, QStringList{t("Variant Deleted Successfully")});
        QCOMPARE(rowNames(), QStringList{t("Regular")});
    }

    // An empty shop, and a first load that fails (then with a failure toast), show the empty
    // page; neither stays busy.
    void emptyPage_data() {
        QTest::addColumn<bool>("failed");
        QTest::newRow("no variants") << false;
        QTest::newRow("load failed") << true;
    }
    void emptyPage() {
        QFETCH(bool, failed);
        const Answer answer =
            failed ? Answer::withStatus(500) : Answer::json(kvtest::newApiEnvelope(Json::array()));
        // The script must be in place before the pane is shown, since showing it starts the load.
        // With Always, a repeated fetch gets the same answer.
        run->catalogue->script(t("GetVariantList"), answer, CatalogueService::Times::Always);
        page = run->showPane<AllVariant>();
        QTRY_COMPARE(page->shown(), AllVariant::Shown::NotFound);
        QVERIFY(run->shown("allVariantNotFound"));
        // Compares both ways: the toast must appear when the load failed and must be absent when
        // the shop is merely empty.
        QCOMPARE(run->takeBanners().contains(t("Something Went Wrong")), failed);
        run->catalogue->clearScripts();
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const QString side = dir == Qt::RightToLeft ? t("rtl") : t("ltr");
        open(dir);
        run->saveSnapshot(t("all_variant-desktop-") + side);
        openRename(0);
        // A name with a hyphen is refused, so the dialog stays open and the second picture shows
        // it with its error.
        run->typeInto("editVariantName", t("Half-Plate"));
        run->tap("editVariantAction");
        run->saveSnapshot(t("all_variant_edit-desktop-") + side);
    }
};

QTEST_MAIN(AllVariantTest)
#include "all_variant_test.moc"
