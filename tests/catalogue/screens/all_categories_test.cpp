// The categories pane against the demo shop: the cards, dragging them into a new order (and not
// while a search filters), saving the order with every answer good, one refused and one missing
// (the cover between the answers), the switch, the delete, the editor, a card's items, a failed
// load, and how it all looks in English and Arabic.
#include "variant_pages_screens_fixture.h"

#include "catalogue/screens/all_categories.h"
#include "catalogue/screens/category_card.h"
#include "catalogue/screens/list_pane.h"
#include "catalogue/screens/progress_cover.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/network_image.h"

#include <QPushButton>

using kv::AllCategories;
using kv::CategoryCard;
using vpagetest::Answer;
using vpagetest::CatalogueService;
using vpagetest::Json;
using vpagetest::PagesRun;
using vpagetest::t;

// Drives the pane with real clicks, drags and typing, then checks the cards on screen, the order
// kept by the helper and the requests the demo back end recorded. init() builds a fresh run before
// each test and each data row, so what one changes never reaches the next. A test of the whole
// pane calls open() first, which waits out the first load and clears its requests; only the failed
// load shows the pane itself. The two tests of a card's record work on CategoryCard alone and need
// no pane.
class AllCategoriesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesRun> run;
    // Set by open() or by the test itself. cleanup() leaves it as it is, so card(), shownNames()
    // and the other helpers need a pane shown in the same test first.
    AllCategories* page = nullptr;
    QStringList names; // the demo shop's categories, in its order: A, B, C

    void open(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight) {
        page = run->showPane<AllCategories>(size, direction);
        QTRY_VERIFY(page->list());
        run->answered();
        // Drops the requests of the first load, so that later comparisons of requestLines() see
        // just what the test's own action sent.
        run->backend.clearRequests();
    }
    // Null when the pane shows no list or the entry is not a category card. Call it again after a
    // reload instead of keeping the pointer, since the list can go away meanwhile.
    CategoryCard* card(int index) const {
        return page->list() ? qobject_cast<CategoryCard*>(page->list()->entry(index)) : nullptr;
    }
    // Reads the names from the cards themselves, not from the records, so it tells what the user
    // sees. Without a list the result is empty.
    QStringList shownNames() const {
        QStringList out;
        for (int i = 0; page->list() && i < page->list()->count(); ++i)
            out << card(i)->name();
        return out;
    }
    // The numbers are places in names, the order at the start: {1, 2, 0} gives B, C, A.
    QStringList reordered(std::initializer_list<int> order) const {
        QStringList out;
        for (int at : order)
            out << names[at];
        return out;
    }
    bool saveShown() const { return page->saveButton()->isVisible(); }
    // The cover is searched for at each call. One that does not exist counts the same as one that
    // is hidden.
    bool coverShown() const {
        auto* cover = page->findChild<kv::ProgressCover*>();
        return cover && cover->isVisible();
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() {
        run = std::make_unique<PagesRun>();
        names = run->categoryNames();
        // The tests use fixed places up to 2 and expect three saved positions, so another number
        // of categories stops the test here.
        QCOMPARE(names.size(), 3);
    }
    void cleanup() { run.reset(); }

    void cardsShowTheShopsCategories() {
        open();
        QCOMPARE(shownNames(), names);
        // Taken from the back end's own data, so the card's count is compared with its source and
        // not with the pane's copy.
        const Json listing = run->catalogue->categoryListing();
        for (int i = 0; i < 3; ++i) {
            auto* count = card(i)->findChild<QLabel*>(t("categoryCardCount"));
            QCOMPARE(count->text(),
                     kv::CatalogueRecords::textOf(listing[i], "item_count") + t(" Item added"));
            QVERIFY(card(i)->statusSwitch()->value());
        }
        QVERIFY(!saveShown());
        QVERIFY(!coverShown());
    }

    void switchAndCount_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << t("1") << true;
        QTest::newRow("0") << t("0") << false;
        // Only the number 0 switches off; the text "0" and an absent status both count as on.
        QTest::newRow("text 0") << t("\"0\"") << true;
        QTest::newRow("absent") << QString() << true;
    }
    void switchAndCount() {
        QFETCH(QString, status);
        QFETCH(bool, on);
        Json record = {{"id", 5}, {"cate_name", "Soups"}, {"item_count", 1}};
        // The column holds JSON source, so the row can tell the number 0 from the text "0". An
        // empty column leaves the key out of the record.
        if (!status.isEmpty()) record["status"] = Json::parse(status.toStdString());
        QCOMPARE(CategoryCard::switchedOn(record), on);
        QCOMPARE(CategoryCard::itemCountText(record), t("1 Item added"));
    }

    // A stored picture comes from the first back end's category folder; none shows the
    // placeholder.
    void pictureOrPlaceholder_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("path");
        QTest::newRow("stored") << t("\"soup bowl.jpg\"") << t("/CategoryImages/soup%20bowl.jpg");
        QTest::newRow("empty") << t("\"\"") << QString();
        QTest::newRow("null text") << t("\"null\"") << QString();
        QTest::newRow("absent") << QString() << QString();
    }
    void pictureOrPlaceholder() {
        QFETCH(QString, picture);
        QFETCH(QString, path);
        Json record = {{"id", 5}, {"cate_name", "Soups"}, {"item_count", 1}, {"status", 1}};
        // The "empty" row holds two quote marks and so stores an empty text, while the "absent"
        // row leaves the key out. Both must end in the placeholder.
        if (!picture.isEmpty()) record["cate_image"] = Json::parse(picture.toStdString());
        CategoryCard card(record);
        auto* image = card.findChild<NetworkImage*>(t("categoryCardImage"));
        // With the next check this proves that a card has either the picture or the placeholder,
        // not both and not neither.
        QCOMPARE(image != nullptr, !path.isEmpty());
        QCOMPARE(card.findChild<QWidget*>(t("categoryCardPlaceholder")) != nullptr, path.isEmpty());
        // Compares the end of the encoded address, so the host does not matter and the blank in
        // the file name must appear as %20.
        if (image)
            QVERIFY2(image->url().toString(QUrl::FullyEncoded).endsWith(path),
                     qPrintable(image->url().toString(QUrl::FullyEncoded)));
        // Lets the picture's request end while the card still exists, so that none runs on into
        // the next row.
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
    }

    // The new index counts the gap before the card is taken out.
    void dragging_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("changed");
        // Gap 3 lies after C. Once A is taken out the gap becomes index 2, which gives B, C, A.
        QTest::newRow("A to the end") << 0 << 3 << QList<int>{1, 2, 0} << true;
        QTest::newRow("C to the top") << 2 << 0 << QList<int>{2, 0, 1} << true;
        // Gaps 1 and 2 are the two edges of B's own place, so either drop leaves the order alone
        // and must not offer a save.
        QTest::newRow("B before itself") << 1 << 1 << QList<int>{0, 1, 2} << false;
        QTest::newRow("B after itself") << 1 << 2 << QList<int>{0, 1, 2} << false;
    }
    void dragging() {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(QList<int>, order);
        QFETCH(bool, changed);
        open();
        PagesRun::dragByMouse(page->list(), from, gap);
        run->settle();
        QStringList expected;
        for (int at : order)
            expected << names[at];
        QCOMPARE(shownNames(), expected);
        QCOMPARE(run->helper().categoryOrderChanged(), changed ? 1 : 0);
        QCOMPARE(saveShown(), changed);
        QCOMPARE(run->requestLines(), QStringList()); // a move sends nothing
    }

    // While three or more characters filter the cards, their places are not the list's: no drag.
    void noDragWhileASearchFilters() {
        open();
        run->typeInto("allCategoriesSearch", names[2].left(3));
        QVERIFY(!page->list()->dragEnabled());
        const QStringList filtered = shownNames();
        PagesRun::dragByMouse(page->list(), 0, filtered.size());
        run->settle();
        QCOMPARE(run->helper().categoryOrderChanged(), 0);
        // Checks the helper's whole list, because the filtered cards alone would not show whether
        // the drag had moved something in it.
        QCOMPARE(
            kv::CatalogueRecords::textOf(
                kv::CatalogueRecords::dataList(run->helper().categoryListing())[0], "cate_name"),
            names[0]);
        // Two characters are below the limit, so all the cards and the dragging come back.
        run->typeInto("allCategoriesSearch", names[2].left(2));
        QVERIFY(page->list()->dragEnabled());
        QCOMPARE(shownNames(), names);
    }

    // "SAVE CHANGES" sends one position per category in the new order; the cover shows from the
    // first answer until the save ends.
    void savingTheOrder_data() {
        QTest::addColumn<QString>("second"); // how the second position is answered
        QTest::addColumn<int>("positionsSent");
        QTest::addColumn<bool>("saved");
        QTest::newRow("all answered 200") << t("200") << 3 << true;
        QTest::newRow("one answered 500") << t("500") << 3 << false;
        // A refused position does not stop the save, so all three go out. A missing answer does:
        // the third position is never sent, which leaves two.
        QTest::newRow("one never answered") << t("drop") << 2 << false;
    }
    void savingTheOrder() {
        QFETCH(QString, second);
        QFETCH(int, positionsSent);
        QFETCH(bool, saved);
        open();
        PagesRun::dragByMouse(page->list(), 0, 3);
        run->settle();
        QVERIFY(saveShown());
        const QString endpoint = t("UpdateCategoryPosition");
        // Delays and scripts are used up one per request. This one takes the first position, so
        // the answer scripted next meets the second.
        run->catalogue->delay(endpoint, 0);
        if (second == u"500")
            run->catalogue->script(
                endpoint, Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500));
        if (second == u"drop") {
            // Qt sends once more what a closed connection left unanswered.
            run->catalogue->script(endpoint, Answer::drop());
            run->catalogue->script(endpoint, Answer::drop());
        }
        QList<bool> covers; // the cover at each announcement of the save
        // The cover is gone again when the save ends, so it is sampled at each change the helper
        // announces; a look afterwards would miss it.
        QObject::connect(&run->helper(), &kv::GeneralHelper::changed, page,
                         [&covers, this] { covers << coverShown(); });
        run->tap("allCategoriesSave");
        QVERIFY(!saveShown()); // gone at once
        QTRY_VERIFY(run->helper().positionTotal().has_value());
        // The count reaches 3 in every row, even when a position was refused or not sent, so it
        // marks the end of the save and not its success.
        QTRY_VERIFY_WITH_TIMEOUT(run->helper().savedPositionCount() == 3, 10000);
        run->answered();
        // Removes answers that were not used, so they cannot meet a later request.
        run->catalogue->clearScripts();

        QStringList positions;
        for (const QString& line : run->linesTo("UpdateCategoryPosition")) {
            // The body is everything from the third field on, so blanks inside the JSON do not cut
            // it short.
            const Json body = Json::parse(line.section(u' ', 2).toStdString());
            const QString entry = QString::fromStdString(
                body["categoryList"][0]["category_id"].get<std::string>() + "@" +
                body["categoryList"][0]["position"].get<std::string>());
            // A position sent again after a closed connection counts once, which keeps the "drop"
            // row at two entries.
            if (!positions.contains(entry)) positions << entry;
            QCOMPARE(QString::fromStdString(body["shop_id"].get<std::string>()), t("101"));
        }
        const Json listing = kv::CatalogueRecords::dataList(run->helper().categoryListing());
        QStringList expected;
        // The helper's list already has the new order and positions count from 1, so its first
        // record must have been sent with position 1.
        for (int i = 0; i < positionsSent; ++i)
            expected << kv::CatalogueRecords::textOf(listing[i], "id") + u'@' +
                            QString::number(i + 1);
        QCOMPARE(positions, expected);
        QVERIFY(covers.contains(true));
        QVERIFY(!coverShown());
        const QStringList banners = run->takeBanners();
        QCOMPARE(banners.contains(t("Changes Saved")), saved);
        // An order not wholly saved can be saved again.
        QCOMPARE(saveShown(), !saved);
        if (saved) QCOMPARE(run->categoryNames(), reordered({1, 2, 0}));
    }

    void switchSendsTheOtherStatusAndReloads() {
        open();
        const QString id = kv::CatalogueRecords::textOf(
            kv::CatalogueRecords::dataList(run->helper().categoryListing())[0], "id");
        // Holds the answer back for a second, so that the busy state is still there to be checked
        // right after the click.
        run->catalogue->delay(QStringLiteral("ChangeStoreCategoryStatus"), 1000);
        run->click(card(0)->statusSwitch());
        QCOMPARE(page->pane()->shown(), kv::ListPane::Shown::Busy);
        // Both are needed before card(0) is used again: the list must be back and the reload
        // finished.
        QTRY_VERIFY(page->list() && !page->state().busy());
        run->answered();
        // The order matters: the status goes out before the list is fetched. It is 0 because the
        // demo shop's switches start on.
        QCOMPARE(run->requestLines().mid(0, 2),
                 (QStringList{t("GET ChangeStoreCategoryStatus?cate_id=") + id + t("&status=0"),
                              t("GET GetCategoryShopWise?ShopId=101")}));
        QVERIFY(!card(0)->statusSwitch()->value());
    }

    void deleteClosesTheDialogAndReloads_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Delete") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteClosesTheDialogAndReloads() {
        QFETCH(bool, confirm);
        open();
        // Read before the delete, since afterwards index 1 is another category.
        const QString id = kv::CatalogueRecords::textOf(
            kv::CatalogueRecords::dataList(run->helper().categoryListing())[1], "id");
        run->click(card(1)->findChild<QWidget*>(t("categoryCardDelete")));
        QVERIFY(run->shown("deleteAlertDialog"));
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Category"));
        // The button is looked up by its whole label, including the blanks around the word.
        run->click(run->buttonLabelled(confirm ? t("   Delete   ") : t("   Cancel   ")));
        QVERIFY(!run->shown("deleteAlertDialog"));
        run->answered();
        QTRY_VERIFY(page->list());
        run->answered();
        // Cancel closes the dialog too, but must send neither the delete nor a reload.
        if (!confirm) {
            QCOMPARE(run->requestLines(), QStringList());
            return;
        }
        QVERIFY(run->requestLines().contains(t("GET DeleteCategory?CateID=") + id));
        QTRY_COMPARE(shownNames(), reordered({0, 2}));
    }

    void editorReloadsWhenClosed() {
        open();
        run->click(card(0)->findChild<QWidget*>(t("categoryCardEdit")));
        QCOMPARE(run->routeNames().last(), t("editCategory"));
        // Leaves the editor without saving anything; the list is fetched again all the same.
        run->window.navigator()->pop();
        run->settle();
        QTRY_VERIFY(page->list());
        run->answered();
        QCOMPARE(run->requestLines(), QStringList{t("GET GetCategoryShopWise?ShopId=101")});
    }

    void cardTapOpensItsItems() {
        open();
        run->click(card(2)->findChild<QWidget*>(t("categoryCardCount")));
        QCOMPARE(run->routeNames().last(), t("CategoryItems"));
    }

    // A first load that fails ends the busy state: the empty page and a failure toast.
    void failedLoadShowsTheEmptyPage() {
        run->catalogue->script(t("GetCategoryShopWise"), Answer::withStatus(500),
                               CatalogueService::Times::Always);
        // open() cannot be used here, as it waits for a list that this load never brings.
        page = run->showPane<AllCategories>();
        run->answered();
        QTRY_COMPARE(page->pane()->shown(), kv::ListPane::Shown::NotFound);
        QVERIFY(run->takeBanners().contains(t("Something Went Wrong")));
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
        open(kvtest::desktopWindow, dir);
        // Moving C to the top brings up the save button for the first picture and gives the later
        // save something to send.
        PagesRun::dragByMouse(page->list(), 2, 0);
        run->settle();
        run->saveSnapshot(t("all_categories-desktop-") + side);
        run->click(card(0)->findChild<QWidget*>(t("categoryCardDelete")));
        run->saveSnapshot(t("all_categories_delete-desktop-") + side);
        run->click(run->buttonLabelled(t("   Cancel   ")));
        // The cover while the second of the three positions is on its way.
        run->catalogue->delay(t("UpdateCategoryPosition"), 0);
        // The first position is answered at once, which brings up the cover; the second waits 300
        // ms, long enough to take the picture.
        run->catalogue->delay(t("UpdateCategoryPosition"), 300);
        run->tap("allCategoriesSave");
        QTRY_VERIFY(coverShown());
        run->saveSnapshot(t("all_categories_saving-desktop-") + side);
        // Lets the save finish before cleanup() takes the run down.
        QTRY_VERIFY_WITH_TIMEOUT(run->helper().savedPositionCount() == 3, 10000);
        run->answered();
    }
};

QTEST_MAIN(AllCategoriesTest)
#include "all_categories_test.moc"
