// The extras list of the catalogue page on the demo shop: its cards as a person sees them, the
// empty and failed loads, the switches and deletes as clicks send them, and the option forms it
// opens; snapshots at desktop width in English and Arabic.
#include "extras_screen_fixture.h"

#include "catalogue/extras_page_state.h"
#include "catalogue/screens/all_extras.h"
#include "catalogue/screens/side_pane_forms.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/not_found.h"

#include <QHBoxLayout>

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;

// Drives the extras list through clicks on named widgets and checks both what the page shows and
// which requests reach the shop's back end. A test builds its fixture and page with start(), or
// scripts the back end itself and then calls open(). Either way open() waits out the first load
// and clears the request record, so later comparisons hold only what the test's own clicks sent.
// The tests share `run` and `pane`, which are set up anew for each data row, and cleanup() ends
// the run once it is idle.
class AllExtrasTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasScreens> run;
    // Not owned here: addWidget() makes the pane a child of the page, so the pointer is good only
    // while that page lives. open() sets it again for each run.
    kv::AllExtras* pane = nullptr;

    // The list beside the add-category form, as the catalogue page lays out its "Extras" tab.
    void start(Qt::LayoutDirection direction = Qt::LeftToRight, bool widen = true) {
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        // Has to come before open(), because the cards the tests read come from the load that
        // open() waits for.
        if (widen) run->widenShop();
        open(direction);
    }
    void open(Qt::LayoutDirection direction) {
        auto* page = new QWidget;
        page->setObjectName(t("extrasTab"));
        // Lets the page paint its palette's Window colour even when it sits inside another widget.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        page->setPalette(palette);
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(20, 20, 20, 0);
        layout->setSpacing(20);
        // Set before the pane and the form are built, so texts they take in their constructors are
        // already Arabic.
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        pane = new kv::AllExtras;
        layout->addWidget(pane, 1);
        auto* side = new kv::SidePaneAddExtras;
        side->setFixedWidth(400);
        // With stretch 0 and a fixed width the form keeps its 400 pixels and the list, at stretch
        // 1, takes the rest. AlignTop stops the form from being stretched to the full height.
        layout->addWidget(side, 0, Qt::AlignTop);
        run->show(page, kvtest::desktopWindow, direction);
        QVERIFY(run->idle());
        // Drops the requests of the first load; deletesAskFirst() relies on this when it expects
        // no request at all after Cancel.
        run->forget();
    }

private slots:
    // Qt Test calls this after every test function and every data row. Waiting for idle first
    // keeps work still under way from outliving its fixture.
    void cleanup() {
        if (run) QVERIFY(run->idle());
        run.reset();
    }

    void cardsShowTheShopsExtras() {
        start();
        QCOMPARE(run->textOf("extraCategoryName_0"), t("Toppings"));
        QCOMPARE(run->textOf("extraCategoryName_1"), t("Sauces"));
        // The numbers in the object names are positions from 0, category first: _0_1 is the second
        // option of Toppings, and _1_0 below is the first option of Sauces.
        QCOMPARE(run->textOf("extraOptionName_0_0"), t("Cheese"));
        QCOMPARE(run->textOf("extraOptionName_0_1"), t("Olives"));
        QVERIFY(run->shown<CustomSwitch>("extraCategorySwitch_0")->value());
        // Mint is switched off, Garlic on.
        QVERIFY(!run->shown<CustomSquareCheckBox>("extraOptionTick_1_0")->value());
        QVERIFY(run->shown<CustomSquareCheckBox>("extraOptionTick_1_1")->value());
        QVERIFY(run->shown("extraAddTopping_1"));
    }

    void emptyAndFailedLoads_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("banners");
        QTest::newRow("no categories")
            << Answer::json(kvtest::newApiEnvelope(Json::array())) << QStringList();
        QTest::newRow("no answer") << Answer::drop() << QStringList{t("Something Went Wrong")};
    }
    void emptyAndFailedLoads() {
        QFETCH(Answer, answer);
        QFETCH(QStringList, banners);
        run = std::make_unique<extrastest::ExtrasScreens>();
        // Scripted before open(), which runs the first load. Always keeps the answer for repeated
        // fetches too, so a second request cannot bring back the normal listing.
        run->catalogue->script(t("GetExtraWithOption"), answer,
                               extrastest::CatalogueService::Times::Always);
        open(Qt::LeftToRight);
        // Never a busy cover for ever: the empty page shows.
        QVERIFY(!run->shown("allExtrasLoader"));
        auto* empty = run->shown<NotFound>("allExtrasNotFound");
        QVERIFY(empty);
        QCOMPARE(empty->text(), t("NO EXTRAS FOUND"));
        // Both rows end on the same page and differ only here: an empty shop is no error and
        // raises no banner. The banners must survive the forget() in open() for this to hold.
        QCOMPARE(run->takeBanners(), banners);
    }

    // Clicks send the opposite of the stored status, and the list follows the fetch.
    void switchesSendTheOppositeStatus() {
        start();
        // Read from the catalogue, so the expected query follows whatever id the shop gave Mint.
        // dump() writes a number as bare digits, as the query carries it.
        const QString mint = QString::fromStdString(
            run->catalogue
                ->extraListing()[0]["extraCategoryList"][1]["extraCategoryOptionList"][0]
                                ["ingredient_id"]
                .dump());
        run->tap("extraCategorySwitch_0");
        // The reload must finish before the next tap, or the two changes and their fetches could
        // mix and break the exact order compared below.
        QVERIFY(run->idle());
        run->tap("extraOptionTick_1_0");
        QVERIFY(run->idle());
        // Toppings was on, so its switch sends 0; Mint was off, so its tick sends 1.
        QCOMPARE(
            run->requestLines(),
            (QStringList{t("GET ChangeStoreItemExtraCategoryStatus?extra_category_id=7&status=0"),
                         t("GET GetExtraWithOption?ShopId=101"),
                         t("GET ChangeStoreItemExtraCategoryOptionStatus?extra_option_id=") + mint +
                             t("&status=1"),
                         t("GET GetExtraWithOption?ShopId=101")}));
        QVERIFY(!run->shown<CustomSwitch>("extraCategorySwitch_0")->value());
        QVERIFY(run->shown<CustomSquareCheckBox>("extraOptionTick_1_0")->value());
    }

    void deletesAskFirst() {
        start();
        run->tap("extraOptionDelete_0_1");
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Extras Item"));
        run->tap("deleteAlertCancel");
        QVERIFY(run->idle());
        QVERIFY(run->requestLines().isEmpty());
        // Holds the answer back long enough to see the dialog still open and to press Delete
        // again.
        run->catalogue->delay(t("DeleteExtraCategoryItem"), 100);
        run->tap("extraOptionDelete_0_1");
        run->tap("deleteAlertDelete");
        // Still open while the request runs; a second press sends nothing more.
        QVERIFY(run->shown("deleteAlertDialog"));
        run->tap("deleteAlertDelete");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("DeleteExtraCategoryItem"), t("GetExtraWithOption")}));
        QCOMPARE(run->toasts, QStringList{t("Extra Option Deleted Successfully")});
        // Names go by position, so this works because Olives is the last option of Toppings; an
        // option after it would move up into _0_1.
        QVERIFY(!run->shown("extraOptionName_0_1"));

        run->forget();
        run->tap("extraCategoryDelete_1");
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Extra"));
        run->tap("deleteAlertDelete");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("DeleteExtraCategory"), t("GetExtraWithOption")}));
        QVERIFY(!run->shown("extraCategoryCard_1"));
    }

    // The edit icon loads the option first: Cheese has one price, so no variant row is ticked.
    void editIconOpensTheLoadedOption() {
        start();
        // All set beforehand, so the check at the end proves that opening the option clears them,
        // not that they were never set.
        pane->state().editSizeChecks = {true, true, true};
        run->tap("extraOptionEdit_0_0");
        QCOMPARE(run->textOf("extraFormTitle"), t("View Extras Detail"));
        QCOMPARE(run->textOf("extraFormCategory"), t("Toppings"));
        QCOMPARE(run->fieldText("extrasName"), t("Cheese"));
        QCOMPARE(run->fieldText("price"), t("20"));
        QVERIFY(!run->shown("extraVariantRows"));
        QCOMPARE(pane->state().editSizeChecks, (QList<bool>{false, false, false}));
    }

    void snapshots_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("direction");
        // Four forms in two directions make eight rows, "list-en" to "rename-ar". "list" matches
        // no branch in snapshots(), so it pictures the page as first loaded.
        for (const char* form : {"list", "addOption", "editOption", "rename"})
            for (int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)})
                QTest::addRow("%s-%s", form, direction == Qt::LeftToRight ? "en" : "ar")
                    << t(form) << direction;
    }
    void snapshots() {
        QFETCH(QString, form);
        QFETCH(int, direction);
        start(Qt::LayoutDirection(direction));
        if (form == u"addOption") {
            run->tap("extraAddTopping_0");
            run->tap("extraContainsSize");
            run->tap("extraVariantTick0");
            run->type("price0", t("20"));
        } else if (form == u"editOption") {
            Json prices = Json::array();
            prices.push_back({{"Size_ID", "11"}, {"price", "20"}});
            prices.push_back({{"Size_ID", "12"}, {"price", "30"}});
            // Adds an option priced for two sizes, unlike Cheese with its single price. It lands
            // after Cheese and Olives, hence _0_2 below, and the list must have settled before
            // that icon is tapped.
            run->helper().addExtraCategoryItem(t("7"), t("Jalapeno"), t("1"), t("0"), prices,
                                               t("0"));
            QVERIFY(run->idle());
            run->tap("extraOptionEdit_0_2");
        } else if (form == u"rename") {
            run->tap("extraCategoryEdit_0");
        }
        const QString name = t("allExtras-") + form;
        QVERIFY(run->saveWindow(
            kvtest::snapshotName(name, kvtest::desktopWindow, Qt::LayoutDirection(direction))));
    }
};

QTEST_MAIN(AllExtrasTest)
#include "all_extras_test.moc"
