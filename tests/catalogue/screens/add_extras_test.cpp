// The extras page of the item just added, on the demo shop: cards from the item's stored links,
// what SAVE sends and when it refuses, the empty shop with its video and its first category, and
// the sheets; snapshots at desktop and phone width in English and Arabic.
#include "extras_screen_fixture.h"

#include "catalogue/extras_page_state.h"
#include "catalogue/screens/add_extras.h"
#include "foundation/screens/custom_check_box.h"

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;

class AddExtrasTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasScreens> run;
    QPointer<kv::AddExtras> page;

    void start(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight,
               bool addItem = true) {
        if (!run) run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        if (addItem) run->addItem();
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        page = new kv::AddExtras(t("Paneer Pizza"));
        run->show(page, size, direction);
        QVERIFY(run->idle());
        run->forget();
    }
    bool ticked(const char* name) const {
        auto* box = run->shown<CustomCheckBox>(name);
        return box && box->value();
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(run->idle());
        run.reset();
    }

    // An item with Toppings assigned (mandatory, several, 1 to 3): its card opens ticked with
    // those settings; SAVE without touching it sends nothing and closes the page.
    void storedLinksShowAndAreNotSentAgain() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        run->addItem();
        run->widenShop();
        run->linkExtra(t("7"), t("31,32"), t("1"), t("3"), t("1"), t("1"));
        start(kvtest::desktopWindow, Qt::LeftToRight, false);
        QCOMPARE(run->textOf("addExtrasTitle"), t("Add Extras"));
        QCOMPARE(run->textOf("addExtrasItemName"), t("Paneer Pizza"));
        QVERIFY(ticked("extraCategoryTick_0"));
        QVERIFY(ticked("extraMandatory_0"));
        QVERIFY(ticked("extraMultiple_0"));
        QCOMPARE(run->fieldText("minimum0"), t("1"));
        QCOMPARE(run->fieldText("maximum0"), t("3"));
        QVERIFY(!ticked("extraCategoryTick_1"));
        QVERIFY(!run->shown("extraMandatory_1"));
        QCOMPARE(run->routeNames().last(), t("AddExtras"));
        run->tap("addExtrasSave");
        QVERIFY(run->idle());
        QVERIFY(run->requestLines().isEmpty());
        QVERIFY(!page);
    }

    // Ticking Sauces with several choices from 1 to 2: one assignment with its active option,
    // then the page closes.
    void saveSendsTheTickedCategory() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        run->widenShop();
        start();
        const QString item = run->helper().addedItemId();
        run->tap("extraCategoryTick_1");
        QVERIFY(run->shown("extraMandatory_1"));
        run->tap("extraMultiple_1");
        run->type("minimum1", t("1"));
        run->type("maximum1", t("2"));
        run->tap("addExtrasSave");
        QVERIFY(run->idle());
        const QString garlic =
            QString::number(run->catalogue
                                ->extraListing()[0]["extraCategoryList"][1]
                                                ["extraCategoryOptionList"][1]["ingredient_id"]
                                .get<qint64>());
        QCOMPARE(run->requestLines(),
                 QStringList{t(R"(POST AssignExtraToItem {"item_id":)") + item +
                             t(R"(,"ingredient_category_id":")") + run->lastExtraCategoryId() +
                             t(R"(","ingredient_ids_assign":")") + garlic +
                             t(R"(","is_mandatory":"0","selection_type":"1","min_value":"1",)"
                               R"("max_value":"2"})")});
        QVERIFY(!page);
    }

    // The words beside a tick are part of it: the category's name ticks the category, and
    // "Mandatory" and "Multiple Selection Option" tick theirs, on and off again.
    void captionsTickTheirBoxes() {
        start();
        QVERIFY(!ticked("extraCategoryTick_0"));
        run->tap("extraCategoryName_0");
        QVERIFY(ticked("extraCategoryTick_0"));
        for (const char* tick : {"extraMandatory_0", "extraMultiple_0"}) {
            const QByteArray caption = QByteArray(tick) + "Text";
            QVERIFY2(!ticked(tick), tick);
            run->tap(caption.constData());
            QVERIFY2(ticked(tick), tick);
            run->tap(caption.constData());
            QVERIFY2(!ticked(tick), tick);
        }
        run->tap("extraCategoryName_0");
        QVERIFY(!ticked("extraCategoryTick_0"));
        QVERIFY(run->requestLines().isEmpty());
    }

    // Mended: a minimum above the maximum, or a limit that is no number, is refused under its
    // field; nothing goes and the page stays.
    void saveRefusesBadLimits() {
        start();
        run->tap("extraCategoryTick_0");
        run->tap("extraMultiple_0");
        run->type("minimum0", t("4"));
        run->type("maximum0", t("2"));
        run->tap("addExtrasSave");
        QVERIFY(run->idle());
        QCOMPARE(run->textOf("maximum0Error"), t("Minimum can not be more than Maximum*"));
        QCOMPARE(run->fieldText("minimum0"), t("4"));
        QVERIFY(run->saveWindow(t("addExtras-limitsRefused-desktop-ltr")));
        run->type("maximum0", t("two"));
        run->tap("addExtrasSave");
        QCOMPARE(run->textOf("maximum0Error"), t("Enter Valid Number*"));
        QVERIFY(run->requestLines().isEmpty());
        QVERIFY(page);
    }

    // Mended: no item to assign to ("null" until one is added) refuses with the failure toast.
    void saveRefusesWithoutAnItem() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        start(kvtest::desktopWindow, Qt::LeftToRight, false);
        run->tap("extraCategoryTick_0");
        run->tap("addExtrasSave");
        QVERIFY(run->idle());
        QCOMPARE(run->takeBanners(), QStringList{kv::ExtrasPageState::noItemText()});
        QVERIFY(run->requestLines().isEmpty());
        QVERIFY(page);
    }

    // The option tick switches the option for the whole shop, behind the busy cover; the card
    // keeps its tick (no preparation).
    void optionTickSwitchesTheShopsOption() {
        start();
        run->tap("extraCategoryTick_0");
        run->catalogue->delay(t("ChangeStoreItemExtraCategoryOptionStatus"), 100);
        run->tap("extraOptionTick_0_1");
        QVERIFY(run->shown("addExtrasLoader"));
        QVERIFY(run->idle());
        QTRY_VERIFY(run->shown("extraCategoryCard_0"));
        QCOMPARE(run->requestLines().value(0),
                 t("GET ChangeStoreItemExtraCategoryOptionStatus?extra_option_id=32&status=0"));
        QVERIFY(ticked("extraCategoryTick_0"));
    }

    // An option added from a ticked card's sheet: the card stays ticked and selected, and the
    // new option, switched on, goes with the category at SAVE.
    void addingAnOptionKeepsTheCardSelected() {
        start();
        run->tap("extraCategoryTick_0");
        run->tap("extraAddTopping_0");
        QVERIFY(run->shown("addExtraDialog"));
        run->type("extrasName", t("Corn"));
        run->type("price", t("10"));
        run->tap("extraFormSave");
        QVERIFY(!run->shown("addExtraForm"));
        QVERIFY(run->idle());
        QCOMPARE(run->textOf("extraOptionName_0_2"), t("Corn"));
        QVERIFY(ticked("extraCategoryTick_0"));
        const QString corn =
            QString::number(run->catalogue
                                ->extraListing()[0]["extraCategoryList"][0]
                                                ["extraCategoryOptionList"][2]["ingredient_id"]
                                .get<qint64>());
        run->forget();
        run->tap("addExtrasSave");
        QVERIFY(run->idle());
        QCOMPARE(run->requestLines().size(), 1);
        const QString sent = t("\"ingredient_ids_assign\":\"31,32,") + corn + u'"';
        QVERIFY(run->requestLines()[0].contains(sent));
        QVERIFY(!page);
    }

    // A shop without extras: the video, its text and "Add Extras", no bottom bar; the first
    // category added from the sheet shows as a card.
    void emptyShopAddsItsFirstCategory() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(kvtest::waitForTask(run->helper().deleteExtraCategory(t("7"))));
        run->forget();
        start();
        QVERIFY(run->shown("tutorialVideoStub"));
        QVERIFY(run->textOf("addExtrasEmptyText").startsWith(t("You can add toppings")));
        QVERIFY(!run->shown("addExtrasBottomBar"));
        run->tap("addExtrasAddFirst");
        QCOMPARE(run->textOf("extraFormTitle"), t("Add Extra Category"));
        run->type("extraCategory", t("Extra-Toppings"));
        run->tap("extraCategoryAdd");
        QCOMPARE(run->textOf("extraCategoryError"), t("Enter Valid Category Name*"));
        run->type("extraCategory", t(" Toppings "));
        run->tap("extraCategoryAdd");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("addExtraCategoryForm"));
        QCOMPARE(run->requestLines().value(0),
                 t(R"(POST AddExtraCategory {"shop_id":"101","custom_cat_name":"Toppings"})"));
        QCOMPARE(run->textOf("extraCategoryName_0"), t("Toppings"));
        QVERIFY(!ticked("extraCategoryTick_0"));
        QVERIFY(run->shown("addExtrasBottomBar"));
    }

    // The page and each of its sheets, at both widths and in both directions.
    void snapshots_data() {
        kvtest::addSnapshotRows({t("page"), t("addCategory"), t("addOption"), t("editOption"),
                                 t("rename"), t("empty")});
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        run = std::make_unique<extrastest::ExtrasScreens>();
        run->addItem();
        if (kind == u"empty") {
            QVERIFY(kvtest::waitForTask(run->helper().deleteExtraCategory(t("7"))));
        } else {
            run->widenShop();
            run->linkExtra(t("7"), t("31,32"), t("1"), t("3"), t("1"), t("1"));
        }
        start(size, Qt::LayoutDirection(direction), false);
        if (kind == u"addCategory") {
            run->tap("addExtrasAddMore");
            run->type("extraCategory", t("Dips"));
        } else if (kind == u"addOption") {
            run->tap("extraAddTopping_1");
            run->type("extrasName", t("Chilli Flakes"));
            run->tap("extraContainsSize");
            run->tap("extraVariantTick0");
            run->type("price0", t("15"));
        } else if (kind == u"editOption") {
            run->tap("extraOptionEdit_0_0");
        } else if (kind == u"rename") {
            run->tap("extraCategoryEdit_0");
        }
        QVERIFY(run->saveWindow(t("addExtras-") + QString::fromUtf8(QTest::currentDataTag())));
    }
};

QTEST_MAIN(AddExtrasTest)
#include "add_extras_test.moc"
