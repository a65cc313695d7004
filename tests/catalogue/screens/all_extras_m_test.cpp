// The phone extras tab on the demo shop at phone width: its load and cards, the switch and tick
// statuses and the option loads behind the edit icon as tables, the deletes asked in the delete
// sheet, the option and rename sheets it opens, the per-variant lists kept to the shop's variants,
// and snapshots in English and Arabic.
#include "extras_screen_fixture.h"
#include "support/json_metatype.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extras_page_state.h"
#include "catalogue/screens/all_extras_m.h"
#include "foundation/screens/bottom_sheet.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/not_found.h"

#include <QPushButton>

using extrastest::Answer;
using extrastest::CatalogueService;
using extrastest::Json;
using extrastest::t;
using kv::AllExtrasM;

// Drives the extras tab by object name, as a user would tap and type, and checks both what it
// shows and the exact requests it sends. Each test makes its own fixture in run, prepares the shop
// and any scripted or delayed answers, and only then calls open(), because the tab's first load
// must already meet them. After that the usual cycle is idle() to let requests finish, forget() to
// drop the recorded ones, a tap, idle() again and a comparison of the request lines. The tab's
// ExtrasPageState holds the per-variant lists that the add and edit sheets share, so tests write
// stale values into it to prove that the tab resets them.
class AllExtrasMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasScreens> run;
    // Set by open() and owned by the page whose layout takes it, so it is not deleted here. It
    // must not be used in a test before open() has run.
    AllExtrasM* tab = nullptr;

    // For tests that need no special answers: a loaded tab and an empty request record, so later
    // comparisons see just what the test itself caused. With widen left on, the shop has three
    // variants: 11, 12 and the one familyId() returns.
    void start(Qt::LayoutDirection direction = Qt::LeftToRight, bool widen = true) {
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        if (widen) run->widenShop();
        open(direction);
        QVERIFY(run->idle());
        run->forget();
    }
    // Kept apart from start() so that a test can script answers, delay them or add options before
    // the tab exists and begins to load.
    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        auto* page = new QWidget;
        page->setObjectName(t("phoneExtrasTab"));
        // A plain QWidget paints its palette's Window colour only when it fills its own
        // background; without this the colour set below would not show.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        page->setPalette(palette);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(12, 12, 12, 0);
        // Set before the tab is constructed, so that texts it takes while being built are already
        // Arabic.
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        tab = new AllExtrasM;
        layout->addWidget(tab, 1);
        run->show(page, kvtest::phoneWindow, direction);
    }
    // A reference to the live state: what a test writes through it is what the tab and its sheets
    // read next.
    kv::ExtrasPageState& state() { return tab->state(); }
    // Adds an option to Toppings (7) priced per variant: (variant id, price) pairs.
    QString addSizedOption(const char* name, const QList<QPair<QString, QString>>& prices,
                           const QString& veg = t("1")) {
        // An empty list of prices still makes a sized option, one with no variant priced; the
        // "sized, none ticked" row depends on that.
        Json sizes = Json::array();
        for (const auto& [id, price] : prices)
            sizes.push_back({{"Size_ID", id.toStdString()}, {"price", price.toStdString()}});
        // Goes through the fixture's helper and not through the tab, so it works before open() as
        // well as after it.
        run->helper().addExtraCategoryItem(t("7"), t(name), t("1"), veg, sizes, t("0"));
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // string. A failure comes back as an empty string instead, which callers must check.
        if (!run->idle()) return QString();
        const Json options =
            run->catalogue->extraListing()[0]["extraCategoryList"][0]["extraCategoryOptionList"];
        // Toppings is the first category in the listing and a new option lands at its end, so the
        // last entry is the one just added.
        return QString::number(options.back()["ingredient_id"].get<qint64>());
    }
    // The shop chooses this id, so it is read back and not written out. It is the last variant
    // listed, which is the added one only after widenShop().
    QString familyId() const {
        return QString::number(run->catalogue->variantListing().back()["id"].get<qint64>());
    }
    // The body of the last option update, as sent.
    Json lastUpdate() const {
        // The space after the endpoint name keeps out endpoints that merely begin with the same
        // text. If no update was sent, the result is a null Json.
        const QStringList lines = run->requestLines().filter(t("POST UpdateExtraOption "));
        if (lines.isEmpty()) return nullptr;
        // A recorded line reads method, endpoint, body. Taking everything from the third
        // space-separated part on keeps spaces inside the body, so "POST UpdateExtraOption {"a":"b
        // c"}" gives {"a":"b c"}. Text that does not parse gives a discarded value instead of an
        // exception.
        return Json::parse(lines.last().section(u' ', 2).toStdString(), nullptr, false);
    }
    // Counts up from row 0 and stops at the first tick that is not on screen, so hidden variant
    // rows give an empty list.
    QList<bool> rowTicks() const {
        QList<bool> ticks;
        for (int i = 0; auto* box = run->shown<CustomCheckBox>(
                            qPrintable(QStringLiteral("extraVariantTick%1").arg(i)));
             ++i)
            ticks << box->value();
        return ticks;
    }
    // Takes its row count from rowTicks(), because a field's text cannot tell an empty price from
    // a missing row.
    QStringList rowPrices() {
        QStringList prices;
        for (int i = 0; i < rowTicks().size(); ++i)
            prices << run->fieldText(qPrintable(QStringLiteral("price%1").arg(i)));
        return prices;
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    // Qt Test runs this after each test and each data row, also after a failure, so run may still
    // be null. Requests are given time to end before the fixture they report to is destroyed.
    void cleanup() {
        if (run) QVERIFY(run->idle());
        run.reset();
    }

    // Busy until the extras, then the variants, are in and the per-variant lists are made: one
    // entry per shop variant.
    void loadsExtrasThenVariants() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        run->widenShop();
        // Holds back the second of the two requests, so the tab is still busy when the loader is
        // looked for right after open().
        run->catalogue->delay(t("GetVariantList"), 200);
        open();
        QCOMPARE(tab->objectName(), t("AllExtrasM"));
        QVERIFY(run->shown("allExtrasLoader"));
        QVERIFY(run->idle());
        // Retried while events run, since the cards may be put on screen slightly after the last
        // request has ended.
        QTRY_VERIFY(run->shown("extraCategoryCard_0"));
        QCOMPARE(run->endpoints(), (QStringList{t("GetExtraWithOption"), t("GetVariantList")}));
        // The variants keep the shop's order, and index i means the same variant in each
        // per-variant list and in the extraVariantTick and price fields numbered i.
        QCOMPARE(state().variantIds, (QStringList{t("11"), t("12"), familyId()}));
        QCOMPARE(state().addSizeChecks, (QList<bool>{false, false, false}));
        QCOMPARE(state().editSizePrices, (QStringList{QString(), QString(), QString()}));
        QCOMPARE(run->textOf("extraCategoryName_0"), t("Toppings"));
        QCOMPARE(run->textOf("extraOptionName_1_1"), t("Garlic"));
        QVERIFY(run->shown("extraAddTopping_1"));
    }

    void emptyShop() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        // A successful answer with an empty list, so this checks the empty state and not a failed
        // load. It stays in force for repeated loads until clearScripts().
        run->catalogue->script(t("GetExtraWithOption"),
                               Answer::json(kvtest::newApiEnvelope(Json::array())),
                               CatalogueService::Times::Always);
        open();
        QVERIFY(run->idle());
        auto* empty = run->shown<NotFound>("allExtrasNotFound");
        QVERIFY(empty);
        QCOMPARE(empty->text(), t("NO EXTRAS FOUND"));
        run->catalogue->clearScripts();
    }

    // What the switch and the tick show for a stored status, and what a tap sends: always
    // computed from the record as last fetched, not from the control.
    void statuses_data() {
        QTest::addColumn<bool>("category");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<QString>("sent");
        QTest::newRow("category 1") << true << 1 << true << t("0");
        QTest::newRow("category 0") << true << 0 << false << t("1");
        QTest::newRow("category 2") << true << 2 << true << t("0");
        QTest::newRow("option 1") << false << 1 << true << t("0");
        QTest::newRow("option 0") << false << 0 << false << t("1");
        // The row that tells the two sources apart: status 2 shows an option as off, yet a tap
        // sends "0". Computed from the control, an off tick would send "1". Only a stored 0 sends
        // "1", while a category's switch shows on for 2 as well as for 1.
        QTest::newRow("option 2") << false << 2 << false << t("0");
    }
    void statuses() {
        QFETCH(bool, category);
        QFETCH(int, stored);
        QFETCH(bool, shownOn);
        QFETCH(QString, sent);
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        Json listing = run->catalogue->extraListing();
        // A reference into listing, so the status written below ends up in the scripted answer; a
        // copy would leave the answer unchanged.
        Json& toppings = listing[0]["extraCategoryList"][0];
        if (category)
            toppings["status"] = stored;
        else
            toppings["extraCategoryOptionList"][0]["status"] = stored;
        run->catalogue->script(t("GetExtraWithOption"),
                               Answer::json(kvtest::newApiEnvelope(listing)));
        open();
        QVERIFY(run->idle());
        // Drops the load's own requests, so that the comparison at the end holds just the status
        // request and the refetch.
        run->forget();
        if (category) {
            QCOMPARE(run->shown<CustomSwitch>("extraCategorySwitch_0")->value(), shownOn);
            // The switch rebuilds the per-variant lists, which clears both "Contains Size".
            state().addContainsSize = true;
            // The flag was set by hand just before, so finding it false again shows that the lists
            // were rebuilt by the tap.
            run->tap("extraCategorySwitch_0");
            QVERIFY(!state().addContainsSize);
        } else {
            QCOMPARE(run->shown<CustomSquareCheckBox>("extraOptionTick_0_0")->value(), shownOn);
            run->tap("extraOptionTick_0_0");
        }
        QVERIFY(run->idle());
        const QString line =
            category ? t("GET ChangeStoreItemExtraCategoryStatus?extra_category_id=7&status=")
                     : t("GET ChangeStoreItemExtraCategoryOptionStatus?extra_option_id=31&status=");
        // The whole list is compared, so a second status request, a missing refetch or the wrong
        // order would fail.
        QCOMPARE(run->requestLines(),
                 (QStringList{line + sent, t("GET GetExtraWithOption?ShopId=101")}));
    }

    // The edit icon loads the option into the per-variant lists (checkData) and opens the sheet
    // on them; "Update" sends what the sheet shows. Mended: a stored price for a variant the
    // shop does not list has no row and is not sent.
    void editLoadsTheOption_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("containsSize");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<Json>("sentSizes");
        const Json none = Json::array();
        // A flat price has no variant rows at all, so both lists are empty, and the update carries
        // its price outside the size list.
        QTest::newRow("flat price") << t("flat") << false << QList<bool>() << QStringList() << none;
        // Priced for Regular and Large of three; Family ticked and priced 12.5 on the sheet.
        Json three = Json::array();
        // "R", "L" and the size id "F" are placeholders, because the shop makes up the real ids.
        // The test replaces them before comparing; the "0" row id further down is sent as it is,
        // for a price not stored before.
        three.push_back({{"item_ingredient_size_id", "R"},
                         {"size_name", "Regular"},
                         {"size_id", "11"},
                         {"price", "20"}});
        three.push_back({{"item_ingredient_size_id", "L"},
                         {"size_name", "Large"},
                         {"size_id", "12"},
                         {"price", "30"}});
        three.push_back({{"item_ingredient_size_id", "0"},
                         {"size_name", "Family"},
                         {"size_id", "F"},
                         {"price", "12.5"}});
        // Ticks and prices are those on opening, with the third row empty. The sizes sent are
        // those after the test has filled in that row, hence three entries against two ticks.
        QTest::newRow("two of three variants") << t("two") << true << QList<bool>{true, true, false}
                                               << QStringList{t("20"), t("30"), QString()} << three;
        Json kept = Json::array();
        kept.push_back({{"item_ingredient_size_id", "R"},
                        {"size_name", "Regular"},
                        {"size_id", "11"},
                        {"price", "20"}});
        // Prices are stored for 11 and 12, but the tab's variant list holds only 11 and Family. So
        // two rows appear, the second unticked, and only the price for 11 is sent.
        QTest::newRow("variant not in the shop's list")
            << t("gone") << true << QList<bool>{true, false} << QStringList{t("20"), QString()}
            << kept;
        // The option stays sized with nothing ticked: the update still says is_size "1", with an
        // empty size list.
        QTest::newRow("sized, none ticked") << t("none") << true << QList<bool>{false, false, false}
                                            << QStringList{QString(), QString(), QString()} << none;
    }
    void editLoadsTheOption() {
        QFETCH(QString, kind);
        QFETCH(bool, containsSize);
        QFETCH(QList<bool>, ticks);
        QFETCH(QStringList, prices);
        QFETCH(Json, sentSizes);
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        run->widenShop();
        const QString family = familyId();
        int row = 0; // Cheese, 20 flat
        if (kind != u"flat") {
            QList<QPair<QString, QString>> stored;
            if (kind != u"none") stored = {{t("11"), t("20")}, {t("12"), t("30")}};
            // Toppings already has two options, at rows 0 and 1, so the added one is edited at row
            // 2.
            QVERIFY(!addSizedOption("Jalapeno", stored).isEmpty());
            row = 2;
        }
        if (kind == u"gone") {
            // The shop's list as this device got it no longer holds Large.
            Json variants = run->catalogue->variantListing();
            // Removes index 1, variant 12, from the copy that is scripted. The option keeps its
            // stored price for 12, which is the mismatch this row needs.
            variants.erase(variants.begin() + 1);
            run->catalogue->script(t("GetVariantList"),
                                   Answer::json(kvtest::newApiEnvelope(variants)),
                                   CatalogueService::Times::Always);
        }
        open();
        QVERIFY(run->idle());
        run->forget();
        // Taken before the save, so that the expected row ids are those the sheet was opened with.
        const Json option = state().categories()[0]["extraCategoryOptionList"][row];
        // What earlier sheets left must not leak into this one.
        state().editSizeChecks = {true, true, true, true};
        state().isVeg = false;
        run->tap(qPrintable(QStringLiteral("extraOptionEdit_0_%1").arg(row)));
        QVERIFY(run->shown("editExtraForm"));
        QVERIFY(run->shown<BottomSheet>("editExtraDialog"));
        QCOMPARE(run->textOf("extraFormTitle"), t("View Extras Detail"));
        QCOMPARE(run->textOf("extraFormCategory"), t("Toppings"));
        QCOMPARE(state().editSizeChecks.size(), state().variantCount());
        QCOMPARE(state().editSizeIds.size(), state().variantCount());
        QVERIFY(run->shown<QPushButton>("extraVegTile")->isChecked());
        QCOMPARE(run->shown<CustomSquareCheckBox>("extraContainsSize")->value(), containsSize);
        QCOMPARE(run->shown("extraVariantRows") != nullptr, containsSize);
        QCOMPARE(rowTicks(), ticks);
        QCOMPARE(rowPrices(), prices);
        if (!containsSize) QCOMPARE(run->fieldText("price"), t("20"));
        // Only this row changes something on the sheet: index 2 is Family, ticked and priced here.
        // The others save it as opened.
        if (kind == u"two") {
            run->tap("extraVariantTick2");
            run->type("price2", t("12.5"));
        }
        run->tap("extraFormSave");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("editExtraForm"));
        const Json update = lastUpdate();
        // The default of an empty string makes a missing key fail the comparison. A sized option
        // sends "0" as its own price, since the prices are in the size list.
        QCOMPARE(QString::fromStdString(update.value("is_size", "")),
                 containsSize ? t("1") : t("0"));
        QCOMPARE(QString::fromStdString(update.value("price", "")),
                 containsSize ? t("0") : t("20"));
        // The stored row ids and the new variant's id come from the shop.
        Json expected = sentSizes;
        // The default covers an option that has no size list, such as one with a flat price.
        const Json stored = option.value("extraCategoryOptionSizeList", Json::array());
        // Puts the shop's ids in place of the placeholders. For "R" the stored price with size_id
        // 11 is looked up and its item_ingredient_size_id taken; "L" does the same with 12. An
        // entry with row id "0" matches neither and keeps it.
        for (Json& entry : expected) {
            if (entry["size_id"] == "F") entry["size_id"] = family.toStdString();
            for (const Json& price : stored) {
                const QString variant = kv::CatalogueRecords::textOf(price, "size_id");
                const bool regular = entry["item_ingredient_size_id"] == "R" && variant == u"11";
                const bool large = entry["item_ingredient_size_id"] == "L" && variant == u"12";
                if (regular || large)
                    entry["item_ingredient_size_id"] =
                        kv::CatalogueRecords::textOf(price, "item_ingredient_size_id")
                            .toStdString();
            }
        }
        // Compared as text, so a failure prints both lists. The order of the entries counts too:
        // they must follow the variant rows.
        QCOMPARE(QString::fromStdString(update.value("extraCategoryOptionSizeList", Json()).dump()),
                 QString::fromStdString(expected.dump()));
        run->catalogue->clearScripts();
    }

    // A non-vegetarian option opens on "Non-Veg" whatever the sheet before chose.
    void nonVegOptionOpensOnNonVeg() {
        start();
        QVERIFY(!addSizedOption("Chicken", {{t("11"), t("40")}}, t("0")).isEmpty());
        QVERIFY(run->idle());
        // Set to the opposite of the option's value, so the tile can be right only if opening the
        // sheet took it from the option.
        state().isVeg = true;
        run->tap("extraOptionEdit_0_2");
        QVERIFY(run->shown<QPushButton>("extraNonVegTile")->isChecked());
        QVERIFY(!run->shown<QPushButton>("extraVegTile")->isChecked());
        run->tap("extraFormClose");
        QVERIFY(!run->shown("editExtraForm"));
        // Looks for updates alone, because the option was added after start() had emptied the
        // record.
        QVERIFY(run->requestLines().filter(t("UpdateExtraOption")).isEmpty());
    }

    // Mended: the per-variant lists never run past the shop's variants, however often the tab
    // rebuilds them; an add sheet after two switches sends only the variant ticked.
    void perVariantListsKeepToTheVariants() {
        // Two taps put the category's status back where it was, but rebuild the per-variant lists
        // twice on top of the first load.
        start();
        run->tap("extraCategorySwitch_0");
        QVERIFY(run->idle());
        run->tap("extraCategorySwitch_0");
        QVERIFY(run->idle());
        // Three variants must give three entries. Lists that were appended to instead of rebuilt
        // would hold 3 + 3 + 3 = 9 by now.
        QCOMPARE(state().addSizeChecks.size(), 3);
        QCOMPARE(state().editSizeChecks.size(), 3);
        QCOMPARE(state().variantIds.size(), 3);
        run->forget();
        run->tap("extraAddTopping_0");
        QVERIFY(run->shown("addExtraForm"));
        QVERIFY(run->shown<BottomSheet>("addExtraDialog"));
        run->type("extrasName", t("Paneer"));
        run->tap("extraContainsSize");
        // Row 1 is variant 12, the only size id expected in the request below.
        run->tap("extraVariantTick1");
        run->type("price1", t("15"));
        run->tap("extraFormSave");
        QVERIFY(!run->shown("addExtraForm"));
        QVERIFY(run->idle());
        // The body is matched as raw text, key order included. A new item goes with ingredient_id
        // "0", and its own price is "0" because the price 15 belongs to the size entry.
        QCOMPARE(run->requestLines().filter(t("AddExtraCategoryItem")),
                 QStringList{t(R"(POST AddExtraCategoryItem {"ingredient_id":"0","shop_id":"101",)"
                               R"("ingredient_name":"Paneer","ingredient_category_id":"7",)"
                               R"("is_size_available":"1","is_veg":"1","status":"1",)"
                               R"("price":"0","ItemSizeList":[{"Size_ID":"12","price":"15"}]})")});
        // Reopened on the same tab, the sheet starts from the ticks left last time.
        run->tap("extraAddTopping_1");
        // The rows show without tapping "Contains Size" again: saving leaves the add state as it
        // was, and the state belongs to the tab, so it carries over to another category's sheet.
        QVERIFY(run->shown("extraVariantRows"));
        QCOMPARE(rowTicks(), (QList<bool>{false, true, false}));
        run->tap("extraFormClose");
    }

    // Both deletes ask in the delete sheet, which waits for the request and the fresh extras;
    // the option delete rebuilds the per-variant lists.
    void deletesAskInTheSheet() {
        start();
        run->tap("extraOptionDelete_0_1");
        QVERIFY(run->shown("deleteBottomSheet"));
        QVERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Extras Item"));
        run->tap("deleteSheetCancel");
        QVERIFY(run->idle());
        QVERIFY(run->requestLines().isEmpty());
        // Set by hand as a marker; the delete must rebuild the lists and so clear it.
        state().addContainsSize = true;
        // Slows the refetch that follows the delete, so the sheet can be seen still open after the
        // tap. It has to be set before the tap that starts the requests.
        run->catalogue->delay(t("GetExtraWithOption"), 200);
        run->tap("extraOptionDelete_0_1");
        run->tap("deleteSheetDelete");
        QVERIFY(run->shown("deleteBottomSheet"));
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("deleteBottomSheet"));
        QCOMPARE(run->requestLines(), (QStringList{t("GET DeleteExtraCategoryItem?ing_Id=32"),
                                                   t("GET GetExtraWithOption?ShopId=101")}));
        QCOMPARE(run->toasts, QStringList{t("Extra Option Deleted Successfully")});
        QVERIFY(!state().addContainsSize);
        // Toppings had two options, 31 and 32; with 32 gone, row 1 no longer exists.
        QVERIFY(!run->shown("extraOptionName_0_1"));

        run->forget();
        run->tap("extraCategoryDelete_1");
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Extra"));
        run->tap("deleteSheetDelete");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->shown("deleteBottomSheet"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("DeleteExtraCategory"), t("GetExtraWithOption")}));
        QVERIFY(!run->shown("extraCategoryCard_1"));
    }

    // The edit icon of a category opens the rename sheet; the trimmed name goes and the sheet
    // closes at once.
    void renameSheet() {
        start();
        run->tap("extraCategoryEdit_1");
        QVERIFY(run->shown("editExtraCategoryForm"));
        QVERIFY(run->shown<BottomSheet>("editExtraCategoryDialog"));
        QCOMPARE(run->fieldText("editExtraCategoryName"), t("Sauces"));
        // Spaces alone trim to an empty name, which shows the error and sends nothing. The sheet
        // stays open for the next attempt.
        run->type("editExtraCategoryName", t("   "));
        run->tap("extraCategoryUpdate");
        QCOMPARE(run->textOf("editExtraCategoryNameError"), t("Enter Valid Category Name*"));
        QVERIFY(run->requestLines().isEmpty());
        run->type("editExtraCategoryName", t("Dips "));
        run->tap("extraCategoryUpdate");
        // Checked before idle(), since this sheet does not wait for the request as the delete
        // sheet does.
        QVERIFY(!run->shown("editExtraCategoryForm"));
        QVERIFY(run->idle());
        // Only the first line is compared, as other requests may follow the rename. The id is
        // inserted between two raw strings because the shop assigns it.
        QCOMPARE(run->requestLines().first(),
                 t(R"(POST AddExtraCategory {"custom_cat_id":")") + run->lastExtraCategoryId() +
                     t(R"(","shop_id":"101","custom_cat_name":"Dips"})"));
        // The card takes the new name from refreshed data and not from the sheet, so the check is
        // retried until it appears.
        QTRY_COMPARE(run->textOf("extraCategoryName_1"), t("Dips"));
    }

    // Three faces in two directions give six rows, from "list-en" to "delete-ar". The row name
    // carries the language, while the column holds the layout direction from which open() chooses
    // the locale.
    void snapshots_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("direction");
        for (const char* face : {"list", "editOption", "delete"})
            for (int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)})
                QTest::addRow("%s-%s", face, direction == Qt::LeftToRight ? "en" : "ar")
                    << t(face) << direction;
    }
    void snapshots() {
        QFETCH(QString, face);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Does not use start(), so that the sized option is in the shop before the tab's first
        // load and appears as row 2 of Toppings.
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        run->widenShop();
        QVERIFY(!addSizedOption("Jalapeno", {{t("11"), t("20")}, {t("12"), t("30")}}).isEmpty());
        open(dir);
        QVERIFY(run->idle());
        // The "list" face needs no tap and is saved as the tab stands after loading.
        if (face == u"editOption")
            run->tap("extraOptionEdit_0_2");
        else if (face == u"delete")
            run->tap("extraOptionDelete_0_1");
        QVERIFY(run->saveWindow(
            kvtest::snapshotName(t("all_extras_m-") + face, kvtest::phoneWindow, dir)));
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AllExtrasMTest)
#include "all_extras_m_test.moc"
