// The desktop catalogue page: it opens on "All" and fetches the categories, each tab shows its
// list and add form by its fixed key in any language, a pane is made afresh only when its kind
// changes, the marks in the bar do nothing, and "Manage Menu" adds the owner footer whose home
// leads back to the dashboard. Snapshots of every tab, English and Arabic, at desktop width.
#include "products_lists_fixture.h"

#include "catalogue/screens/manage_menu.h"
#include "catalogue/screens/products_home_page.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/kit_fonts.h"

using namespace prodlists;

class ProductsHomePageTest : public QObject {
    Q_OBJECT

    static QString classOf(const QWidget* widget) {
        return widget ? QString::fromLatin1(widget->metaObject()->className()) : t("<none>");
    }
    static int itemListings(const ListsRun& run) {
        return int(
            run.backend.requestsTo(t("/api/MenuMaster/GetItemDetailsByShopIdMaster")).size());
    }
    static QStringList selectedTabs(const kv::ProductsHomePage* page) {
        QStringList keys;
        for (const auto& entry : kv::ProductsTabs::tabs())
            if (page->tab(t(entry.key))->selected()) keys << t(entry.key);
        return keys;
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    // The first tab, its list and the add-item form; the categories are fetched at creation.
    void opensOnAll() {
        ListsRun run;
        auto* page = run.open(new kv::ProductsHomePage);
        QCOMPARE(page->selectedTab(), t("All"));
        QCOMPARE(selectedTabs(page), QStringList{t("All")});
        QCOMPARE(classOf(page->listPane()), t("kv::AllProducts"));
        QCOMPARE(classOf(page->formPane()), t("kv::AddItem"));
        run.answered();
        QStringList sent = run.queriesSent();
        sent.sort();
        QCOMPARE(sent, (QStringList{t("GetCategoryShopWise?ShopId=101"),
                                    t("GetItemDetailsByShopIdMaster?ShopId=101")}));
        // The add-item form's categories are those the page fetched.
        QCOMPARE(run.helper().categoryCount(), 3);
        // Alone, as the set-up checklist pushes it, the page has no footer.
        QVERIFY(!run.window()->findChild<kv::CustomBottomNavigationBar*>());
        // "Sync" and "Admin" are marks: a tap changes nothing.
        run.backend.clearRequests();
        run.click("productsSyncMark");
        run.click("productsAdminMark");
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(page->selectedTab(), t("All"));
        QVERIFY(run.queriesSent().isEmpty());
    }

    // Each tab by its key, in English and in Arabic: the labels follow the language, the keys
    // and what they show do not.
    void tabs_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("form");
        const struct {
            const char *key, *en, *ar, *list, *form;
        } rows[] = {
            {"Items", "Items", "الأصناف", "kv::AllItems", "kv::AddItem"},
            {"Categories", "Categories", "الفئات", "kv::AllCategories", "kv::AddCategory"},
            {"Variant", "Variant", "متغير", "kv::AllVariant", "kv::SidePaneAddVariant"},
            {"Choices", "Choices", "الخيارات", "kv::AllChoices", "kv::SidePaneAddChoices"},
            {"Extras", "Extras", "الإضافات", "kv::AllExtras", "kv::SidePaneAddExtras"},
            {"All", "All", "الكل", "kv::AllProducts", "kv::AddItem"},
        };
        for (const auto& row : rows) {
            QTest::addRow("en %s", row.key)
                << t("en") << t(row.key) << t(row.en) << t(row.list) << t(row.form);
            QTest::addRow("ar %s", row.key)
                << t("ar") << t(row.key) << t(row.ar) << t(row.list) << t(row.form);
        }
    }
    void tabs() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, list);
        QFETCH(QString, form);
        ListsRun run;
        const auto direction = locale == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
        ListsRun::useDirection(direction);
        auto* page = run.open(new kv::ProductsHomePage, kvtest::desktopWindow, direction);
        run.answered();
        // Start from another tab, so "All" is a change too.
        run.click(page->tab(key == u"Variant" ? t("Choices") : t("Variant")));
        QCOMPARE(page->tab(key)->text(), label);
        run.click(page->tab(key));
        QCOMPARE(page->selectedTab(), key);
        QCOMPARE(selectedTabs(page), QStringList{key});
        QCOMPARE(classOf(page->listPane()), list);
        QCOMPARE(classOf(page->formPane()), form);
        QVERIFY(page->listPane()->isVisible() && page->formPane()->isVisible());
        run.answered();
    }

    // "All" and "Items" share one add-item form, which keeps what was typed; another kind of
    // form in between makes a new one, which shows the values the add-item state kept.
    void theAddItemFormLivesWhileItsKindStays() {
        ListsRun run;
        auto* page = run.open(new kv::ProductsHomePage);
        run.answered();
        QPointer<QWidget> form = page->formPane();
        auto* name = run.shown<QLineEdit>("addItemName");
        QVERIFY(name);
        name->setFocus();
        QTest::keyClicks(name, t("Paneer Roll"));
        run.click(page->tab(t("Items")));
        QCOMPARE(page->formPane(), form.data());
        QCOMPARE(run.shown<QLineEdit>("addItemName")->text(), t("Paneer Roll"));
        QCOMPARE(classOf(page->listPane()), t("kv::AllItems"));

        run.click(page->tab(t("Categories")));
        run.answered();
        QVERIFY(!form);
        run.click(page->tab(t("Items")));
        QVERIFY(page->formPane() != nullptr);
        QCOMPARE(run.shown<QLineEdit>("addItemName")->text(), t("Paneer Roll"));
        run.answered();
    }

    // Leaving a list and coming back makes it afresh, so it fetches again; the tab already
    // selected changes nothing.
    void returningToAListFetchesAgain() {
        ListsRun run;
        auto* page = run.open(new kv::ProductsHomePage);
        run.answered();
        QCOMPARE(itemListings(run), 1);
        QPointer<QWidget> list = page->listPane();
        run.click(page->tab(t("All")));
        QCOMPARE(page->listPane(), list.data());
        run.answered();
        QCOMPARE(itemListings(run), 1);
        run.click(page->tab(t("Items")));
        run.answered();
        QCOMPARE(itemListings(run), 2);
        run.click(page->tab(t("All")));
        run.answered();
        QCOMPARE(itemListings(run), 3);
        QVERIFY(!list);
    }

    // From the dashboard the page sits above the owner footer, whose home button leaves the
    // dashboard as the only page.
    void manageMenuHasTheOwnerFooter() {
        ListsRun run;
        auto* first = new QWidget;
        first->setObjectName(t("AdminDashboardPage"));
        run.open(first);
        auto* menu = new kv::ManageMenu;
        run.navigator()->pushReplacement(menu);
        run.settle();
        QVERIFY(menu->homePage()->isVisible());
        auto* footer = run.shown<kv::CustomBottomNavigationBar>("customBottomNavigationBar");
        QVERIFY(footer);
        QVERIFY(footer->y() >= menu->homePage()->geometry().bottom());
        run.answered();
        run.click("footerHomeButton");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(run.navigator()->topRoute()->widget()->objectName(), t("AdminDashboardPage"));
    }

    void snapshots_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("direction");
        for (const auto& entry : kv::ProductsTabs::tabs()) {
            QTest::addRow("%s en", entry.key) << t(entry.key) << int(Qt::LeftToRight);
            QTest::addRow("%s ar", entry.key) << t(entry.key) << int(Qt::RightToLeft);
        }
    }
    void snapshots() {
        QFETCH(QString, key);
        QFETCH(int, direction);
        ListsRun run;
        ListsRun::useDirection(Qt::LayoutDirection(direction));
        auto* menu =
            run.open(new kv::ManageMenu, kvtest::desktopWindow, Qt::LayoutDirection(direction));
        run.answered();
        menu->homePage()->selectTab(key);
        run.answered();
        // Open the first group of the products list, as an owner would look at it.
        if (key == u"All")
            if (auto* header = run.shown<QAbstractButton>("productsGroupHeader")) {
                run.click(header);
                run.answered();
            }
        const QString name =
            kvtest::snapshotName(t("products_home_page-") + key.toLower(), kvtest::desktopWindow,
                                 Qt::LayoutDirection(direction));
        run.picturesSettled();
        const auto saved = kvtest::saveSnapshot(run.window(), name);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(ProductsHomePageTest)
#include "products_home_page_test.moc"
