// The phone categories tab against the demo shop at phone width: its cards and its own floating
// button ("Add Category", or "SAVE CHANGES" after a reorder made in either layout, cleared by a
// save from either), the add sheet, the delete awaited with its sheet open, the switch, the phone
// editor with the reload on its close, a card's items, the search, the empty shop, and how it
// looks in English and Arabic.
#include "variant_pages_screens_fixture.h"

#include "catalogue/screens/all_categories.h"
#include "catalogue/screens/all_categories_m.h"
#include "catalogue/screens/category_card.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/not_found.h"

#include <QPushButton>

using kv::AllCategories;
using kv::AllCategoriesM;
using kv::CategoryCard;
using vpagetest::Answer;
using vpagetest::CatalogueService;
using vpagetest::Json;
using vpagetest::PagesRun;
using vpagetest::t;

class AllCategoriesMTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesRun> run;
    AllCategoriesM* tab = nullptr;
    QStringList names; // the demo shop's categories, in its order
    // What GeneralHelper's banner said, and over which page.
    QStringList banners;

    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The language comes first, as in the application: the tab takes its texts when made.
        PagesRun::useDirection(direction);
        tab = new AllCategoriesM;
        run->show(tab, kvtest::phoneWindow, direction);
        QTRY_VERIFY(tab->list());
        run->answered();
        run->backend.clearRequests();
    }
    static CategoryCard* cardOf(AllCategories* list, int index) {
        return list->list() ? qobject_cast<CategoryCard*>(list->list()->entry(index)) : nullptr;
    }
    CategoryCard* card(int index) const { return cardOf(tab, index); }
    static QStringList namesOf(AllCategories* list) {
        QStringList out;
        for (int i = 0; list->list() && i < list->list()->count(); ++i)
            out << cardOf(list, i)->name();
        return out;
    }
    QStringList reordered(std::initializer_list<int> order) const {
        QStringList out;
        for (int at : order)
            out << names[at];
        return out;
    }
    // Which floating button the tab shows: "add", "save", or "none".
    QString button() const {
        const bool add = tab->addButton() && tab->addButton()->isVisible();
        const bool save = tab->saveButton()->isVisible();
        if (add && save) return t("both");
        return add ? t("add") : save ? t("save") : t("none");
    }
    QString categoryId(int index) const {
        return kv::CatalogueRecords::textOf(
            kv::CatalogueRecords::dataList(run->helper().categoryListing())[index], "id");
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() {
        run = std::make_unique<PagesRun>();
        names = run->categoryNames();
        QCOMPARE(names.size(), 3);
        banners.clear();
        kv::GeneralHelper::setBannerSink([this](QPointer<QWidget> context, const QString& text) {
            banners << (context ? context->objectName() : t("<gone>")) + u':' + text;
        });
    }
    void cleanup() { run.reset(); }

    // Busy until the categories are in, then one card each in the shop's order under the
    // search box, and "Add Category" floating over the list.
    void cardsAndTheAddButton() {
        run->catalogue->delay(t("GetCategoryShopWise"), 800);
        tab = new AllCategoriesM;
        run->show(tab, kvtest::phoneWindow);
        run->settle();
        QCOMPARE(tab->objectName(), t("AllCategoriesM"));
        QCOMPARE(tab->pane()->shown(), kv::ListPane::Shown::Busy);
        QCOMPARE(button(), t("add"));
        QTRY_VERIFY(tab->list());
        run->answered();
        QCOMPARE(namesOf(tab), names);
        QCOMPARE(run->shown<QLineEdit>("allCategoriesSearch")->placeholderText(),
                 t("Search Category"));
        QCOMPARE(tab->addButton()->text(), t("Add Category"));
        QCOMPARE(button(), t("add"));
        const Json listing = run->catalogue->categoryListing();
        QCOMPARE(card(0)->findChild<QLabel*>(t("categoryCardCount"))->text(),
                 kv::CatalogueRecords::textOf(listing[0], "item_count") + t(" Item added"));
    }

    // "Add Category" opens the phone add sheet over the tab; the new category shows in the tab
    // once the sheet has added it.
    void addButtonOpensTheAddSheet() {
        open();
        run->tap("allCategoriesAdd");
        QCOMPARE(run->routeNames(),
                 (QStringList{t("basePage"), t("AllCategoriesM"), t("addCategorySheet")}));
        run->typeInto("addCategorySheetName", t("Soups"));
        run->tap("addCategorySheetButton");
        run->answered();
        QTRY_COMPARE(run->routeNames().last(), t("AllCategoriesM"));
        QVERIFY(run->linesTo("AddStoreCategory").first().contains(t(R"("cate_name":"Soups")")));
        QTRY_COMPARE(namesOf(tab), names + QStringList{t("Soups")});
    }

    // Both layouts share the reorder flag: a move on the desktop list shows "SAVE CHANGES" on
    // the phone tab, and a save pressed in either layout clears it in both. "Changes Saved"
    // shows over the page that saved, and only when every position was answered 200; an order
    // not wholly saved shows "SAVE CHANGES" again in both.
    void aMoveInOneLayoutAndASaveInEither_data() {
        QTest::addColumn<QString>("savedFrom");
        QTest::addColumn<int>("secondAnswer");
        QTest::newRow("saved on the phone") << t("phone") << 200;
        QTest::newRow("saved on the desktop") << t("desktop") << 200;
        QTest::newRow("saved on the phone, one refused") << t("phone") << 500;
    }
    void aMoveInOneLayoutAndASaveInEither() {
        QFETCH(QString, savedFrom);
        QFETCH(int, secondAnswer);
        open();
        QWidget desktopWindow;
        auto* layout = new QVBoxLayout(&desktopWindow);
        auto* desktop = new AllCategories;
        layout->addWidget(desktop);
        kvtest::stage(&desktopWindow, kvtest::desktopWindow, Qt::LeftToRight);
        QTRY_VERIFY(desktop->list());
        run->answered();
        run->backend.clearRequests();

        PagesRun::dragByMouse(desktop->list(), 0, 3);
        run->settle();
        QCOMPARE(run->helper().categoryOrderChanged(), 1);
        QCOMPARE(button(), t("save"));
        QCOMPARE(tab->saveButton()->text(), t("SAVE CHANGES"));
        QCOMPARE(namesOf(tab), reordered({1, 2, 0}));
        QVERIFY(run->requestLines().isEmpty());

        const QString endpoint = t("UpdateCategoryPosition");
        run->catalogue->delay(endpoint, 0);
        if (secondAnswer != 200)
            run->catalogue->script(
                endpoint,
                Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", secondAnswer),
                             secondAnswer));
        QPushButton* save = savedFrom == u"phone" ? tab->saveButton() : desktop->saveButton();
        QTest::mouseClick(save, Qt::LeftButton);
        run->settle();
        QCOMPARE(run->helper().categoryOrderChanged(), 0);
        QCOMPARE(button(), t("add"));
        QVERIFY(!desktop->saveButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(run->helper().savedPositionCount() == 3, 10000);
        run->answered();
        run->catalogue->clearScripts();

        QStringList positions;
        for (const QString& line : run->linesTo("UpdateCategoryPosition")) {
            const Json body = Json::parse(line.section(u' ', 2).toStdString());
            positions << QString::fromStdString(
                body["categoryList"][0]["category_id"].get<std::string>() + "@" +
                body["categoryList"][0]["position"].get<std::string>());
        }
        QCOMPARE(positions, (QStringList{categoryId(0) + t("@1"), categoryId(1) + t("@2"),
                                         categoryId(2) + t("@3")}));
        const bool saved = secondAnswer == 200;
        const QString saver = savedFrom == u"phone" ? t("AllCategoriesM") : t("AllCategories");
        QCOMPARE(banners, saved ? QStringList{saver + t(":Changes Saved")} : QStringList());
        QCOMPARE(run->toasts.contains(t("Something Went Wrong")), !saved);
        QCOMPARE(button(), saved ? t("add") : t("save"));
        QCOMPARE(desktop->saveButton()->isVisible(), !saved);
        if (saved) QCOMPARE(run->categoryNames(), reordered({1, 2, 0}));
    }

    // A drop at the card's own place leaves the button as it was.
    void aDropInPlaceChangesNothing() {
        open();
        PagesRun::dragByMouse(tab->list(), 1, 2);
        run->settle();
        QCOMPARE(run->helper().categoryOrderChanged(), 0);
        QCOMPARE(button(), t("add"));
        PagesRun::dragByMouse(tab->list(), 2, 0);
        run->settle();
        QCOMPARE(namesOf(tab), reordered({2, 0, 1}));
        QCOMPARE(button(), t("save"));
    }

    // Cancel sends nothing. Delete keeps the sheet open, the tab busy under it, until the delete
    // is answered; a second press sends nothing; then the sheet closes and the tab shows the
    // categories fetched again.
    void deleteIsAwaitedWithTheSheetOpen_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Delete") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteIsAwaitedWithTheSheetOpen() {
        QFETCH(bool, confirm);
        open();
        const QString id = categoryId(1);
        run->click(card(1)->findChild<QWidget*>(t("categoryCardDelete")));
        QCOMPARE(run->routeNames().last(), t("deleteBottomSheet"));
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Category"));
        QCOMPARE(run->textOf("deleteSheetText"),
                 t("Are you sure you want to Delete this Category?"));
        if (!confirm) {
            run->tap("deleteSheetCancel");
            run->answered();
            QCOMPARE(run->routeNames().last(), t("AllCategoriesM"));
            QVERIFY(run->requestLines().isEmpty());
            QCOMPARE(namesOf(tab), names);
            return;
        }
        run->catalogue->delay(t("DeleteCategory"), 2000);
        run->tap("deleteSheetDelete");
        run->tap("deleteSheetDelete");
        QTest::qWait(300);
        QCOMPARE(run->routeNames().last(), t("deleteBottomSheet"));
        QCOMPARE(tab->pane()->shown(), kv::ListPane::Shown::Busy);
        QTRY_COMPARE(run->routeNames().last(), t("AllCategoriesM"));
        QTRY_VERIFY(tab->list() && !tab->state().busy());
        run->answered();
        QCOMPARE(run->linesTo("DeleteCategory"), QStringList{t("GET DeleteCategory?CateID=") + id});
        QCOMPARE(run->requestLines().last(), t("GET GetCategoryShopWise?ShopId=101"));
        QCOMPARE(namesOf(tab), reordered({0, 2}));
    }

    // The switch sends the other status, behind the busy animation, and the tab then shows the
    // categories fetched again.
    void switchSendsTheOtherStatusAndReloads() {
        open();
        const QString id = categoryId(0);
        run->catalogue->delay(t("ChangeStoreCategoryStatus"), 600);
        run->click(card(0)->statusSwitch());
        QCOMPARE(tab->pane()->shown(), kv::ListPane::Shown::Busy);
        QTRY_VERIFY(tab->list() && !tab->state().busy());
        run->answered();
        QCOMPARE(run->requestLines().mid(0, 2),
                 (QStringList{t("GET ChangeStoreCategoryStatus?cate_id=") + id + t("&status=0"),
                              t("GET GetCategoryShopWise?ShopId=101")}));
        QVERIFY(!card(0)->statusSwitch()->value());
    }

    // Edit opens the phone editor with the category; when it closes, saved or not, the tab
    // loads again and shows what was saved.
    void editOpensThePhoneEditorAndReloads_data() {
        QTest::addColumn<bool>("saves");
        QTest::newRow("back arrow") << false;
        QTest::newRow("saved") << true;
    }
    void editOpensThePhoneEditorAndReloads() {
        QFETCH(bool, saves);
        open();
        const QString id = categoryId(1);
        run->click(card(1)->findChild<QWidget*>(t("categoryCardEdit")));
        QCOMPARE(run->routeNames().last(), t("EditCategoryM"));
        QCOMPARE(run->shown<QLineEdit>("categoryName")->text(), names[1]);
        if (saves) {
            run->typeInto("categoryName", t("Pizzas"));
            run->tap("updateCategoryButton");
        } else {
            run->tap("editCategoryBarBack");
        }
        QTRY_COMPARE(run->routeNames().last(), t("AllCategoriesM"));
        QTRY_VERIFY(tab->list() && !tab->state().busy());
        run->answered();
        QCOMPARE(run->requestLines().last(), t("GET GetCategoryShopWise?ShopId=101"));
        if (saves)
            QCOMPARE(
                run->linesTo("AddStoreCategory").first(),
                t(R"(POST AddStoreCategory {"id":")") + id +
                    t(R"(","shop_id":"101","cate_name":"Pizzas","cate_image":"","description":"null"})"));
        QCOMPARE(card(1)->name(), saves ? t("Pizzas") : names[1]);
    }

    void cardTapOpensItsItems() {
        open();
        run->click(card(2)->findChild<QWidget*>(t("categoryCardCount")));
        QCOMPARE(run->routeNames().last(), t("CategoryItems"));
        run->answered();
    }

    // One or two characters show every card; three or more the names holding them in any case;
    // no match leaves an empty list without a message.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two characters")
            << t("zz") << QStringList{t("Beverages"), t("Pizza"), t("Rice")};
        QTest::newRow("three, any case") << t("pIZ") << QStringList{t("Pizza")};
        QTest::newRow("inside a name") << t("ver") << QStringList{t("Beverages")};
        QTest::newRow("no match") << t("Sushi") << QStringList();
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QCOMPARE(names, (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        open();
        run->typeInto("allCategoriesSearch", text);
        QCOMPARE(namesOf(tab), shown);
        QVERIFY(!run->shown("allCategoriesNoMatch"));
        QVERIFY(run->requestLines().isEmpty());
    }

    // A shop without categories shows NO CATEGORIES FOUND with "Add Category".
    void emptyShop() {
        run->catalogue->script(t("GetCategoryShopWise"),
                               Answer::json(kvtest::newApiEnvelope(Json::array())),
                               CatalogueService::Times::Always);
        tab = new AllCategoriesM;
        run->show(tab, kvtest::phoneWindow);
        run->answered();
        QTRY_COMPARE(tab->pane()->shown(), kv::ListPane::Shown::NotFound);
        QCOMPARE(run->shown<NotFound>("allCategoriesNotFound")->text(), t("NO CATEGORIES FOUND"));
        QCOMPARE(button(), t("add"));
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
        run->saveSnapshot(t("all_categories_m-phone-") + side);
        PagesRun::dragByMouse(tab->list(), 2, 0);
        run->settle();
        run->saveSnapshot(t("all_categories_m_reordered-phone-") + side);
        run->click(card(0)->findChild<QWidget*>(t("categoryCardDelete")));
        run->saveSnapshot(t("all_categories_m_delete-phone-") + side);
        run->tap("deleteSheetCancel");
        // The cover while the second of the three positions is on its way.
        run->catalogue->delay(t("UpdateCategoryPosition"), 0);
        run->catalogue->delay(t("UpdateCategoryPosition"), 400);
        QTest::mouseClick(tab->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(run->helper().savedPositionCount() == 1);
        // The cover veils the list, not the floating button.
        QCOMPARE(tab->childAt(tab->addButton()->geometry().center()), tab->addButton());
        run->saveSnapshot(t("all_categories_m_saving-phone-") + side);
        QTRY_VERIFY_WITH_TIMEOUT(run->helper().savedPositionCount() == 3, 10000);
        run->answered();
        run->tap("allCategoriesAdd");
        run->saveSnapshot(t("all_categories_m_add-phone-") + side);
    }
};

QTEST_MAIN(AllCategoriesMTest)
#include "all_categories_m_test.moc"
