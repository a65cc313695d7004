// The variant assignment page against the demo shop: the rows ticked from the item's stored sizes,
// SAVE (what it sends, when the page closes or stays, no item, a second press), the tutorial of a
// shop without variants, the add, rename and delete sheets, the video's full screen, and how the
// page looks at both widths in English and Arabic.
#include "variant_pages_screens_fixture.h"

#include "catalogue/screens/add_variant.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "catalogue/variant_assignment.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "menu/screens/menu_text.h"

#include <QPainter>

using kv::AddVariant;
using vpagetest::Answer;
using vpagetest::Json;
using vpagetest::PagesRun;
using vpagetest::t;

namespace {

// Stands in for the player: its still picture, and a full-screen switch the test flips.
class StillVideo : public kv::TutorialVideoView {
public:
    // The object name is the one the tutorial test looks for. The minimum of 160 by 90 has the
    // same 16:9 shape as sizeHint() and heightForWidth(), so the three agree, and the policy tells
    // layouts that the height follows the width.
    explicit StillVideo(QWidget* parent) : kv::TutorialVideoView(parent) {
        setObjectName(QStringLiteral("tutorialVideo"));
        setMinimumSize(160, 90);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return {640, 360}; }
    bool hasHeightForWidth() const override { return true; }
    // Multiplies before dividing, since 9 / 16 alone would be 0 in whole numbers. The result is
    // rounded down: 640 gives 360, and 390 gives 3510 / 16 = 219.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    // Stores the state before the signal goes out, so that a slot which asks the view for it
    // already gets the new value.
    void goFullScreen(bool on) {
        m_fullScreen = on;
        emit fullScreenChanged(on);
    }

protected:
    // Draws a dark field with a play triangle from fixed colours and offsets, so the snapshots do
    // not depend on a real video frame.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x1F, 0x2A, 0x2E));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.setPen(Qt::NoPen);
        // Goes through QRectF because the centre of a QRect is rounded to whole pixels; a width of
        // 161 has its centre at 80.5.
        const QPointF c = QRectF(rect()).center();
        painter.drawPolygon(
            QPolygonF{c + QPointF(-18, -24), c + QPointF(-18, 24), c + QPointF(26, 0)});
    }
};

} // namespace

// Tests the page from outside: open() prepares the item and its stored sizes, a test ticks, types
// and presses, and the checks read the recorded request lines, the banners, the route names and
// page->assignment(). The demo shop starts with two variants, Regular (id 11, row 0) and Large (id
// 12, row 1), and the expected values below rest on that. open() clears the record last, so a test
// sees only the requests it caused itself.
class AddVariantTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesRun> run;
    // A plain pointer, set anew for each page. Where a save has closed the page, the tests ask the
    // run through pageOpen() and leave this pointer alone.
    AddVariant* page = nullptr;

    // A new item, optionally sold Large at 180 already, and the page opened for it.
    void open(bool withItem = true, bool storedLarge = true, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        // Without an item the helper has no added id, the case refusesWithoutAnItem() needs; the
        // shop's variants are still listed.
        if (withItem) {
            const QString id = PagesRun::addItem(run->helper(), "Paneer Wrap");
            QVERIFY(!id.isEmpty());
            if (storedLarge)
                QVERIFY(kvtest::waitForTask(
                            run->helper().assignVariantToParticularItem(id, t("180"), t("12")))
                            .ok());
        }
        // Reads the shop's variants before the page is built, so that the page knows from the
        // start whether it has rows or the tutorial to show.
        QVERIFY(kvtest::waitForTask(run->helper().getVarientData()).ok());
        PagesRun::useDirection(direction);
        page = new AddVariant(t(" Paneer Wrap "));
        run->show(page, size, direction);
        // The ticks come from the item's stored sizes, which the page loads by itself after it is
        // shown; acting earlier is the subject of whileLoading().
        QTRY_VERIFY(!page->assignment().isLoading());
        run->answered();
        // Cleared only after the page's own requests have been answered, or these would mix with
        // those of the test.
        run->backend.clearRequests();
        run->toasts.clear();
    }
    // Finds a row by its name, counted from 0, and returns null when there is no such row; tick()
    // passes that null on.
    QWidget* row(int index) const {
        return page->findChild<QWidget*>(QStringLiteral("addVariantRow_%1").arg(index));
    }
    CustomCheckBox* tick(int index) const {
        return row(index) ? row(index)->findChild<CustomCheckBox*>() : nullptr;
    }
    // Types over whatever the field holds. The row must be ticked first, because the price field
    // of an unticked row is disabled.
    void typePrice(int index, const QString& price) {
        QLineEdit* edit = page->priceField(index)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // An empty text would give keyClicks() nothing to press and leave the old price in place,
        // so a Backspace removes the selection instead.
        if (price.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, price);
        run->settle();
    }
    bool pageOpen() const { return run->routeNames().contains(t("AddVariant")); }
    // Searches the whole window and keeps only visible labels, so a list that is hidden while a
    // name is typed counts as no rows.
    QStringList sheetRows() const {
        QStringList names;
        for (auto* label :
             run->window.widget()->findChildren<kv::ElidedLabel*>(t("addVariantSheetRowName")))
            if (label->isVisible()) names << label->text();
        return names;
    }

private slots:
    // The factory is static and serves every page built afterwards, so one call before the first
    // test is enough.
    void initTestCase() {
        KitFonts::install();
        kv::TutorialVideoView::setFactory([](QWidget* parent) { return new StillVideo(parent); });
    }
    // Takes the factory out again, so that it does not outlast the tests that rely on it.
    void cleanupTestCase() { kv::TutorialVideoView::setFactory({}); }
    void init() { run = std::make_unique<PagesRun>(); }
    // Destroys the run before init() builds the next one. Without this, the assignment in init()
    // would construct the new run while the old one still lived.
    void cleanup() { run.reset(); }

    // Row 0 has no stored price, so it is unticked with an empty, disabled field; row 1 takes its
    // tick and its 180 from the item. The title bar keeps the spaces around the name.
    void opensWithTheStoredSizesTicked() {
        open();
        QCOMPARE(run->textOf("addVariantBarTitle"), t("Add Variant"));
        QCOMPARE(run->textOf("addVariantBarItemName"), t(" Paneer Wrap "));
        QVERIFY(run->shown("addVariantBottomBar"));
        QVERIFY(!tick(0)->value());
        QVERIFY(tick(1)->value());
        QCOMPARE(page->priceField(0)->text(), QString());
        QVERIFY(!page->priceField(0)->lineEdit()->isEnabled());
        QCOMPARE(page->priceField(1)->text(), t("180"));
        QVERIFY(page->priceField(1)->lineEdit()->isEnabled());
        // A tick enables its price field.
        run->click(tick(0));
        QVERIFY(tick(0)->value());
        QVERIFY(page->priceField(0)->lineEdit()->isEnabled());
    }

    // Row 0 is ticked by hand and row 1 was ticked already, so SAVE sends both, the unchanged 180
    // included: one request per ticked row, in row order. Both together bring a single banner.
    void saveAssignsTheTickedRowsAndCloses() {
        open();
        run->click(tick(0));
        typePrice(0, t("99"));
        run->tap("addVariantSave");
        QTRY_VERIFY(!pageOpen());
        run->answered();
        const QString id = run->helper().addedItemId();
        QCOMPARE(run->linesTo("AssignVariantToItem"),
                 (QStringList{t("POST AssignVariantToItem {\"Item_Id\":\"") + id +
                                  t("\",\"Size_ID\":\"11\",\"price\":\"99\"}"),
                              t("POST AssignVariantToItem {\"Item_Id\":\"") + id +
                                  t("\",\"Size_ID\":\"12\",\"price\":\"180\"}")}));
        QCOMPARE(run->takeBanners(), QStringList{t("Variant Assigned Successfully")});
    }

    void saveStaysOpen_data() {
        QTest::addColumn<QString>("firstPrice");
        QTest::addColumn<bool>("refuseSecond");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<int>("sent");
        // Only row 0 is at fault. Row 1 is ticked with a good price, 180, which is why one request
        // is still expected next to the banner.
        QTest::newRow("first price empty")
            << QString() << false << QStringList{t("Enter Valid Price")} << 1;
        // A third decimal makes a price invalid, with the same outcome as an empty one.
        QTest::newRow("first price 12.505")
            << t("12.505") << false << QStringList{t("Enter Valid Price")} << 1;
        // Both prices are good, so both rows are sent; the refusal keeps the page open, and no
        // banner is expected from it.
        QTest::newRow("second refused") << t("99") << true << QStringList() << 2;
    }
    // All rows share one start, Large ticked at 180 from the store and Regular ticked here, so the
    // first price and the refusal are the only things that vary.
    void saveStaysOpen() {
        QFETCH(QString, firstPrice);
        QFETCH(bool, refuseSecond);
        QFETCH(QStringList, banners);
        QFETCH(int, sent);
        open();
        run->click(tick(0));
        typePrice(0, firstPrice);
        if (refuseSecond) {
            run->catalogue->delay(t("AssignVariantToItem"), 0);
            run->catalogue->script(
                t("AssignVariantToItem"),
                Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500));
        }
        run->tap("addVariantSave");
        run->answered();
        // The save must be over before the page counts as still open; checked earlier, it would be
        // open merely because the save was running.
        QTRY_VERIFY(!page->assignment().isSaving());
        run->settle();
        QVERIFY(pageOpen());
        QCOMPARE(run->linesTo("AssignVariantToItem").size(), sent);
        QCOMPARE(run->takeBanners(), banners);
        run->catalogue->clearScripts();
    }

    // Still loading, a shop with variants shows the bottom bar: SAVE sends nothing and the sheet
    // shows its busy animation until the rows are in.
    void whileLoading() {
        // Does not use open(), which waits until loading is over. The same steps are done by hand,
        // with the item's details held back for 400 ms so that the page can be used before its
        // rows are in.
        QVERIFY(kvtest::waitForTask(run->helper().getVarientData()).ok());
        QVERIFY(!PagesRun::addItem(run->helper(), "Paneer Wrap").isEmpty());
        run->backend.clearRequests();
        run->catalogue->delay(t("GetItemDetailsByItemId"), 400);
        page = new AddVariant(t("Paneer Wrap"));
        run->show(page);
        QVERIFY(page->assignment().isLoading());
        QVERIFY(run->shown("addVariantLoader"));
        QVERIFY(run->shown("addVariantBottomBar"));
        run->tap("addVariantSave");
        run->tap("addVariantAddMore");
        QVERIFY(run->shown("addVariantSheetLoader"));
        QTRY_VERIFY(!page->assignment().isLoading());
        run->answered();
        QVERIFY(run->shown("addVariantSheetList"));
        // Checked after loading has finished, so it also shows that the early press was dropped
        // and not kept for later.
        QCOMPARE(run->linesTo("AssignVariantToItem"), QStringList());
        QVERIFY(pageOpen());
    }

    void saveWithNothingTickedDoesNothing() {
        open();
        // Large was the only ticked row, so this click leaves none.
        run->click(tick(1));
        run->tap("addVariantSave");
        run->answered();
        QVERIFY(pageOpen());
        QCOMPARE(run->requestLines(), QStringList());
        QCOMPARE(run->takeBanners(), QStringList());
    }

    // Row 0 gets a tick and a good price, 40, so the missing item is the only thing left to stop
    // the save.
    void refusesWithoutAnItem() {
        open(false);
        run->click(tick(0));
        typePrice(0, t("40"));
        run->tap("addVariantSave");
        run->answered();
        QVERIFY(pageOpen());
        QCOMPARE(run->linesTo("AssignVariantToItem"), QStringList());
        QCOMPARE(run->takeBanners(), QStringList{t("Something Went Wrong")});
    }

    // Only Large is ticked, so one save makes exactly one request, and a second save that got
    // through would show as a second line. The 300 ms delay keeps the first one running during the
    // second click.
    void saveIgnoresPressesWhileItRuns() {
        open();
        run->catalogue->delay(t("AssignVariantToItem"), 300);
        QWidget* save = run->shown("addVariantSave");
        run->click(save);
        run->click(save);
        QTRY_VERIFY(!pageOpen());
        run->answered();
        QCOMPARE(run->linesTo("AssignVariantToItem").size(), 1);
    }

    // Without variants the tutorial stands in for the rows and no bottom bar shows; the first
    // variant saved through the sheet brings both.
    void tutorialUntilTheFirstVariant() {
        // Deletes both demo variants before the page opens. open() is then told to store no Large
        // price, as that variant no longer exists.
        for (const char* id : {"11", "12"})
            QVERIFY(kvtest::waitForTask(run->helper().deleteVarientData(t(id))).ok());
        open(true, false);
        QVERIFY(run->shown("addVariantTutorial"));
        QVERIFY(run->shown("tutorialVideo"));
        QVERIFY(!run->shown("addVariantBottomBar"));
        run->tap("addVariantTutorialAdd");
        QVERIFY(run->shown("addVariantSheet"));
        // The space at the end is deliberate: the request below must carry "Half" without it.
        run->typeInto("addVariantSheetName", t("Half "));
        QVERIFY(!run->shown("addVariantSheetList"));
        run->tap("addVariantSheetSave");
        run->answered();
        QTRY_VERIFY(!run->shown("addVariantSheet"));
        QVERIFY(run->shown("addVariantRows"));
        QVERIFY(run->shown("addVariantBottomBar"));
        QCOMPARE(page->assignment().rowCount(), 1);
        // A new variant is sent with the shop and the name alone.
        QCOMPARE(
            run->linesTo("AddUpdateVariant"),
            QStringList{t("POST AddUpdateVariant {\"shop_id\":\"101\",\"Size_Name\":\"Half\"}")});
    }

    void videoFullScreenHidesTheTitleBar() {
        // The video is part of the tutorial, which shows only in a shop without variants.
        for (const char* id : {"11", "12"})
            QVERIFY(kvtest::waitForTask(run->helper().deleteVarientData(t(id))).ok());
        open(true, false);
        // StillVideo has no Q_OBJECT macro, which qobject_cast needs, so a dynamic_cast is used.
        auto* video = dynamic_cast<StillVideo*>(page->videoView());
        QVERIFY(video);
        QVERIFY(run->shown("addVariantBar"));
        video->goFullScreen(true);
        QVERIFY(page->videoFullScreen());
        QVERIFY(!run->shown("addVariantBar"));
        video->goFullScreen(false);
        QVERIFY(run->shown("addVariantBar"));
    }

    // "Add More" keeps the sheet for the next name; the rows are rebuilt from the stored sizes,
    // so a tick not saved is gone.
    void sheetAddMoreKeepsItOpen() {
        open();
        // This tick is not saved; the last check expects it to be gone.
        run->click(tick(0));
        run->tap("addVariantAddMore");
        QVERIFY(run->shown("addVariantSheetList"));
        QCOMPARE(sheetRows(), (QStringList{t("Regular"), t("Large")}));
        // A hyphen makes the name invalid. The sheet says so itself, and the empty record below
        // shows that nothing was sent.
        run->typeInto("addVariantSheetName", t("Half-Plate"));
        run->tap("addVariantSheetAddMore");
        QCOMPARE(run->textOf("addVariantSheetError"), t("Enter Valid Variant Name*"));
        QCOMPARE(run->requestLines(), QStringList());
        run->typeInto("addVariantSheetName", t("Half"));
        // The list gives way while a name is typed, and comes back once the add has gone through
        // and the field is empty again.
        QVERIFY(!run->shown("addVariantSheetList"));
        run->tap("addVariantSheetAddMore");
        run->answered();
        QTRY_VERIFY(run->shown("addVariantSheetList"));
        QCOMPARE(run->shown<QLineEdit>("addVariantSheetName")->text(), QString());
        QCOMPARE(sheetRows(), (QStringList{t("Regular"), t("Large"), t("Half")}));
        // Regular has lost its unsaved tick, Large is ticked because it is stored with the item,
        // and the new Half starts without one.
        QCOMPARE(page->assignment().variantChecks(), (QList<bool>{false, true, false}));
    }

    // "Add More" and "Save" are ignored while the sheet's add runs.
    void sheetIgnoresPressesWhileItAdds_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Add More") << t("addVariantSheetAddMore");
        QTest::newRow("Save") << t("addVariantSheetSave");
    }
    void sheetIgnoresPressesWhileItAdds() {
        QFETCH(QString, button);
        open();
        run->tap("addVariantAddMore");
        run->typeInto("addVariantSheetName", t("Half"));
        run->catalogue->delay(t("AddUpdateVariant"), 300);
        auto* press = run->window.widget()->findChild<QAbstractButton*>(button);
        QVERIFY(press);
        // click() acts at once, and the second call follows with no return to the event loop
        // between them, so it meets an add that the 300 ms delay keeps unfinished.
        press->click();
        press->click();
        run->settle();
        QTRY_VERIFY(!page->assignment().isLoading());
        run->answered();
        QCOMPARE(run->linesTo("AddUpdateVariant").size(), 1);
        // Regular, Large and one Half: a second add would have shown here as a fourth row.
        QCOMPARE(page->assignment().rowCount(), 3);
    }

    void sheetRenamesTrimmed() {
        open();
        run->tap("addVariantAddMore");
        QWidget* rowZero = run->shown("addVariantSheetRow_0");
        QVERIFY(rowZero);
        run->click(rowZero->findChild<QWidget*>(t("addVariantSheetRowEdit")));
        QVERIFY(run->shown("editVariantSheet"));
        auto* field = run->shown<LabelledLineEdit>("editVariantSheetFormName");
        QCOMPARE(field->label(), t("Size Name*"));
        QCOMPARE(field->text(), t("Regular"));
        run->typeInto("editVariantSheetFormName", t("  Small "));
        run->tap("editVariantSheetFormAction");
        run->answered();
        // The rename sheet lies over the variant sheet; only the upper one closes after the save.
        QTRY_VERIFY(!run->shown("editVariantSheet"));
        QVERIFY(run->shown("addVariantSheet"));
        QVERIFY(run->linesTo("AddUpdateVariant")[0].contains(t("\"Size_Name\":\"Small\"")));
        // Polled because the names change only when the variants have been read again.
        QTRY_COMPARE(sheetRows(), (QStringList{t("Small"), t("Large")}));
        // The page's row follows the new name; its tick stays as it was.
        QCOMPARE(row(0)->findChild<QLabel*>(t("addVariantName"))->text(), t("Small"));
        QCOMPARE(page->assignment().variantChecks(), (QList<bool>{false, true}));
    }

    void sheetDeletesAndKeepsTheSheet() {
        open();
        run->tap("addVariantAddMore");
        // Row 1 is Large, the size stored and ticked for the item, so the delete also has to take
        // a ticked row off the page.
        run->click(
            run->shown("addVariantSheetRow_1")->findChild<QWidget*>(t("addVariantSheetRowDelete")));
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Variant"));
        // The spaces are part of the button's label and are needed to find it.
        run->click(run->buttonLabelled(t("   Delete   ")));
        run->answered();
        QTRY_VERIFY(!run->shown("deleteAlertDialog"));
        QVERIFY(run->shown("addVariantSheet"));
        // Compares only the first request, as others may follow the delete.
        QCOMPARE(run->requestLines().first(), t("GET DeleteVariant?Id=12"));
        QCOMPARE(page->assignment().variantIds(), QStringList{t("11")});
        QCOMPARE(sheetRows(), QStringList{t("Regular")});
    }

    void snapshots_data() { kvtest::addSnapshotRows({t("add_variant")}); }
    // Takes two pictures from one page: first the rows, with Regular ticked at 99.50 so that both
    // price fields are filled, then the sheet opened over them.
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        open(true, true, size, dir);
        run->click(tick(0));
        typePrice(0, t("99.50"));
        run->saveSnapshot(kvtest::snapshotName(t("add_variant"), size, dir));
        run->tap("addVariantAddMore");
        run->saveSnapshot(kvtest::snapshotName(t("add_variant_sheet"), size, dir));
    }

    void tutorialSnapshots_data() { kvtest::addSnapshotRows({t("add_variant_tutorial")}); }
    void tutorialSnapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // The demo variants have to go first, or the page would show its rows in place of the
        // tutorial.
        for (const char* id : {"11", "12"})
            QVERIFY(kvtest::waitForTask(run->helper().deleteVarientData(t(id))).ok());
        open(true, false, size, Qt::LayoutDirection(direction));
        run->saveSnapshot(
            kvtest::snapshotName(t("add_variant_tutorial"), size, Qt::LayoutDirection(direction)));
    }
};

QTEST_MAIN(AddVariantTest)
#include "add_variant_test.moc"
