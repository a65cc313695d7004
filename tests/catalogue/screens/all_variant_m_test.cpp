// The phone variants tab against the demo shop at phone width: its cards, the rename through the
// phone variant sheet, the delete asked in the delete sheet and awaited until the new list is in,
// the empty shop, and how the tab and its sheets look in English and Arabic.
#include "variant_pages_screens_fixture.h"

#include "catalogue/screens/all_variant_m.h"
#include "menu/screens/menu_text.h"

using kv::AllVariantM;
using vpagetest::Answer;
using vpagetest::CatalogueService;
using vpagetest::Json;
using vpagetest::PagesRun;
using vpagetest::t;

class AllVariantMTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesRun> run;
    AllVariantM* tab = nullptr;

    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        tab = run->showPane<AllVariantM>(kvtest::phoneWindow, direction);
        QTRY_COMPARE(tab->shown(), AllVariantM::Shown::Rows);
        run->answered();
        run->backend.clearRequests();
        run->toasts.clear();
    }
    QStringList rowNames() const {
        QStringList names;
        for (auto* label : tab->findChildren<kv::ElidedLabel*>(t("variantRowName")))
            if (label->isVisible()) names << label->text();
        return names;
    }
    QWidget* rowPart(int row, const char* part) const {
        QWidget* holder = tab->findChild<QWidget*>(QStringLiteral("variantRow_%1").arg(row));
        return holder ? holder->findChild<QWidget*>(t(part)) : nullptr;
    }
    bool snapshot(const char* name, Qt::LayoutDirection direction) {
        run->saveSnapshot(kvtest::snapshotName(t(name), kvtest::phoneWindow, direction));
        return !QTest::currentTestFailed();
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() { run = std::make_unique<PagesRun>(); }
    void cleanup() { run.reset(); }

    // Busy until the variants are in, then one card per variant in the shop's order.
    void loadsThenShowsTheCards() {
        run->catalogue->delay(t("GetVariantList"), 200);
        tab = run->showPane<AllVariantM>(kvtest::phoneWindow);
        QCOMPARE(tab->objectName(), t("AllVariantM"));
        QCOMPARE(tab->shown(), AllVariantM::Shown::Busy);
        QVERIFY(run->shown("allVariantLoader"));
        QTRY_COMPARE(tab->shown(), AllVariantM::Shown::Rows);
        QCOMPARE(rowNames(), (QStringList{t("Regular"), t("Large")}));
        QCOMPARE(run->linesTo("GetVariantList"), QStringList{t("GET GetVariantList?ShopId=101")});
        // Cards a finger apart.
        const int gap = rowPart(1, "variantRowName")->parentWidget()->y() -
                        rowPart(0, "variantRowName")->parentWidget()->geometry().bottom() - 1;
        QCOMPARE(gap, 15);
    }

    // The edit picture opens the phone variant sheet with the card's name; "Update" renames,
    // closes, and the card shows the name fetched again.
    void editOpensTheRenameSheet() {
        open();
        run->click(rowPart(1, "variantRowEdit"));
        QVERIFY(run->shown("phoneVariantSheet"));
        QVERIFY(!run->shown("editVariantDialog"));
        QCOMPARE(run->shown<QLineEdit>("phoneEditVariantName")->text(), t("Large"));
        run->typeInto("phoneEditVariantName", t("Family"));
        run->tap("phoneEditVariantAction");
        run->answered();
        QTRY_VERIFY(!run->shown("phoneVariantSheet"));
        const QStringList sent = run->linesTo("AddUpdateVariant");
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent[0].contains(t("{\"Size_Id\":\"12\",\"Size_Name\":\"Family\"")),
                 qPrintable(sent[0]));
        QCOMPARE(rowNames(), (QStringList{t("Regular"), t("Family")}));
    }

    // "Delete" asks in the delete sheet; the sheet stays open until the delete and the new list
    // are in, a second press meanwhile sends nothing, and Cancel sends nothing at all.
    void deleteAsksAndWaits_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Delete") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteAsksAndWaits() {
        QFETCH(bool, confirm);
        open();
        run->catalogue->delay(t("GetVariantList"), 1500);
        run->click(rowPart(0, "variantRowDelete"));
        QVERIFY(run->shown("deleteBottomSheet"));
        QVERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Variant"));
        QCOMPARE(run->textOf("deleteSheetText"),
                 t("Are you sure you want to Delete this Variant?"));
        if (!confirm) {
            run->tap("deleteSheetCancel");
            QVERIFY(!run->shown("deleteBottomSheet"));
            run->answered();
            QCOMPARE(run->requestLines(), QStringList());
            QCOMPARE(rowNames(), (QStringList{t("Regular"), t("Large")}));
            return;
        }
        QWidget* remove = run->shown("deleteSheetDelete");
        run->click(remove);
        run->click(remove);
        // The delete is answered; the list is still on its way: the sheet waits for it.
        QTRY_COMPARE(run->linesTo("GetVariantList").size(), 1);
        QVERIFY(run->shown("deleteBottomSheet"));
        QTRY_VERIFY(!run->shown("deleteBottomSheet"));
        QCOMPARE(rowNames(), QStringList{t("Large")});
        run->answered();
        QCOMPARE(run->requestLines(),
                 (QStringList{t("GET DeleteVariant?Id=11"), t("GET GetVariantList?ShopId=101")}));
        QCOMPARE(run->toasts, QStringList{t("Variant Deleted Successfully")});
    }

    // Deleting the last variant closes the sheet on the empty state.
    void deletingTheLastShowsTheEmptyState() {
        open();
        QVERIFY(kvtest::waitForTask(run->helper().deleteVarientData(t("12"))).ok());
        run->answered();
        QCOMPARE(rowNames(), QStringList{t("Regular")});
        run->click(rowPart(0, "variantRowDelete"));
        run->tap("deleteSheetDelete");
        run->answered();
        QTRY_VERIFY(!run->shown("deleteBottomSheet"));
        QCOMPARE(tab->shown(), AllVariantM::Shown::NotFound);
        QVERIFY(run->shown("allVariantNotFound"));
    }

    // A long name stays on one line, cut with an ellipsis.
    void longNameIsCut() {
        QVERIFY(kvtest::waitForTask(
                    run->helper().addVariantData(t("Extra large family size with thin crust")))
                    .ok());
        open();
        auto* label = static_cast<kv::ElidedLabel*>(rowPart(2, "variantRowName"));
        QVERIFY(label);
        QVERIFY2(label->displayedText().endsWith(QChar(0x2026)),
                 qPrintable(label->displayedText()));
        QVERIFY(label->height() < 2 * label->fontMetrics().height());
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        open(dir);
        QVERIFY(snapshot("all_variant_m", dir));
        run->click(rowPart(0, "variantRowEdit"));
        run->typeInto("phoneEditVariantName", t("Half-Plate"));
        run->tap("phoneEditVariantAction");
        QVERIFY(snapshot("all_variant_m-rename-refused", dir));
        run->tap("phoneEditVariantClose");
        run->click(rowPart(1, "variantRowDelete"));
        QVERIFY(snapshot("all_variant_m-delete", dir));
    }
};

QTEST_MAIN(AllVariantMTest)
#include "all_variant_m_test.moc"
