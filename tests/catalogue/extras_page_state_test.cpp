// The extras page state against the demo shop: the load and the preparation from the cached
// lists and the item's stored links (stale ones skipped), checkData, the switches of both pages,
// and the assignment page's SAVE with its refusals.
#include "extras_state_fixture.h"
#include "support/json_metatype.h"

#include "catalogue/catalogue_test_fixture.h"
#include "catalogue/extras_page_state.h"
#include "support/requests_answered.h"

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;
using kv::ExtrasPageState;
using PageKind = kv::ExtrasPageState::Kind;
using Save = kv::ExtrasPageState::SaveOutcome;

namespace {

// Writes one digit per entry in list order, so a single QCOMPARE covers both the length and the
// position of each tick: {false, true} gives "01", and an empty list gives "".
QString extrasTestBools(const QList<bool>& list) {
    QString out;
    for (bool b : list)
        out += b ? u'1' : u'0';
    return out;
}

} // namespace

// Each test goes through the same stages: start() for a fresh back end and page, changes to the
// shop through run, load(), then actions on the state. The result is read from the state's
// parallel lists, which hold one entry per category or per variant, and from the requests and
// toasts that run recorded.
class ExtrasPageStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasRun> run;
    // The state works on the helper from run's registry, so it has to go before run does. Members
    // are destroyed in reverse order of declaration, which is why it stands below run.
    std::unique_ptr<ExtrasPageState> state;

    // The run comes first because helper() looks the helper up in the registry that the run sets
    // up. The page is built but not loaded yet, so a test can still change the shop before load().
    void start(PageKind kind) {
        run = std::make_unique<extrastest::ExtrasRun>();
        QVERIFY(run->ready);
        state = std::make_unique<ExtrasPageState>(kind, run->helper());
    }
    // Runs the page's own fetch and then empties the record, so that later checks count just what
    // the test itself caused. A test about the load's requests calls fetchExtrasData() directly
    // instead.
    void load() {
        QVERIFY(kvtest::waitForTask(state->fetchExtrasData()).ok());
        QVERIFY(kvtest::noRequestInFlight());
        // This comes after the check for open requests; otherwise a late one could still land in
        // the emptied record.
        run->forget();
    }
    // Finds a card by name, so the tests need not rely on the order in which the shop lists its
    // categories. The result indexes the per-category lists of the state as well; -1 means no such
    // category and must not be used as an index.
    int positionOf(const QString& categoryName) const {
        for (int i = 0; i < int(state->categories().size()); ++i)
            if (state->categories()[i]["custom_cat_name"] == categoryName.toStdString()) return i;
        return -1;
    }

private slots:
    // Qt Test calls this after each test function and each data row, so no row inherits the page
    // or the back end of the row before.
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        state.reset();
        run.reset();
    }

    void loadReadsExtrasVariantsAndTheItem() {
        start(PageKind::Assignment);
        run->addItem();
        // The page counts as busy from its construction on, before any fetch has begun.
        QVERIFY(state->isLoading);
        QVERIFY(kvtest::waitForTask(state->fetchExtrasData()).ok());
        QVERIFY(!state->isLoading);
        QCOMPARE(run->endpoints(), (QStringList{t("GetExtraWithOption"), t("GetVariantList"),
                                                t("GetItemDetailsByItemId")}));
        QCOMPARE(state->variantIds, (QStringList{t("11"), t("12")}));
        // There is one entry per variant even before an option is opened for editing, so the two
        // demo variants give two empty prices.
        QCOMPARE(state->editSizePrices, (QStringList{t(""), t("")}));
        QCOMPARE(state->categoryIds, QStringList{t("7")});
        QCOMPARE(state->minimumTexts, QStringList{t("0")});
    }

    // A first load without an answer still ends the busy flag, and says so.
    void failedLoadEndsBusy() {
        start(PageKind::ShopList);
        // Always: the client sends a GET again once when its connection drops.
        run->catalogue->script(t("GetExtraWithOption"), Answer::drop(),
                               extrastest::CatalogueService::Times::Always);
        const kv::Status loaded = kvtest::waitForTask(state->fetchExtrasData());
        QVERIFY(!loaded.ok());
        QVERIFY(!state->isLoading);
        QVERIFY(state->noCategories());
        // The dropped extras request does not end the whole load: the variants are still read and
        // filled in.
        QCOMPARE(state->variantIds, (QStringList{t("11"), t("12")}));
    }

    // Stored links: one to Toppings (mandatory, several, 1 to 3) and one to a category the shop
    // no longer lists, which gets no card and moves nothing.
    void preparationFromStoredLinks() {
        start(PageKind::Assignment);
        run->addItem();
        run->widenShop();
        // The maximum comes before the minimum in these arguments, so "3" followed by "1" stores
        // the range 1 to 3.
        run->linkExtra(t("7"), t("31,32"), t("1"), t("3"), t("1"), t("1"));
        const QString item = run->helper().addedItemId();
        Json detail = run->catalogue->itemDetail(item.toLongLong());
        Json stale = detail["foodItemExtraList"][0];
        stale["custom_cat_id"] = 999;
        // The stale link goes in front of the real one and differs from it just in its category
        // id. Matching links to cards by position instead of by id would therefore show up here.
        detail["foodItemExtraList"].insert(detail["foodItemExtraList"].begin(), stale);
        run->catalogue->script(t("GetItemDetailsByItemId"),
                               Answer::json(kvtest::newApiEnvelope(detail)));
        load();
        QCOMPARE(state->categoryIds.size(), 2);
        const int toppings = positionOf(t("Toppings"));
        QCOMPARE(state->categoryIds[toppings], t("7"));
        // A stored link sets the check of its own card, wherever the shop lists it: "10" with
        // Toppings first, "01" with it second.
        QCOMPARE(extrasTestBools(state->categoryChecks), toppings == 0 ? t("10") : t("01"));
        // A link from the back end ticks a card but does not select it. SAVE goes by the
        // selections, so an untouched page has nothing to send.
        QCOMPARE(extrasTestBools(state->categorySelections), t("00"));
        QVERIFY(state->mandatoryChecks[toppings]);
        QVERIFY(state->multipleSelectionChecks[toppings]);
        QCOMPARE(state->minimumTexts[toppings], t("1"));
        QCOMPARE(state->maximumTexts[toppings], t("3"));
        QCOMPARE(state->variantIds.size(), 3);

        // The owner's ticks and unsaved settings go at the next preparation; the add form's
        // variant ticks stay.
        state->tickCategory(1 - toppings, true);
        state->setMandatory(toppings, false);
        state->addSizeChecks[2] = true;
        state->addContainsSize = true;
        // Opening an option for editing is the next preparation here. It rebuilds the cards from
        // the stored links, so the tick on the other card goes and Toppings is mandatory again.
        state->checkData(state->categories()[toppings]["extraCategoryOptionList"][0]);
        QCOMPARE(extrasTestBools(state->categorySelections), t("00"));
        QVERIFY(!state->categoryChecks[1 - toppings]);
        QVERIFY(state->mandatoryChecks[toppings]);
        QCOMPARE(extrasTestBools(state->addSizeChecks), t("001"));
        // Unlike the variant ticks of the add form, its switch for prices per variant goes back to
        // off.
        QVERIFY(!state->addContainsSize);
    }

    // checkData over the shop's three variants (11, 12 and the new Family).
    void checkData_data() {
        QTest::addColumn<Json>("option");
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("veg");
        QTest::addColumn<bool>("containsSize");
        const auto sized = [](Json list) {
            return Json{{"ingredient_id", 40},
                        {"ingredient_name", "Olives"},
                        {"status", 1},
                        {"is_veg", 1},
                        {"is_size", 1},
                        {"price", 0},
                        {"extraCategoryOptionSizeList", std::move(list)}};
        };
        // Size id 0 stands for the third variant, whose id the test learns when it runs.
        const auto price = [](int entry, int size, Json value) {
            return Json{{"item_ingredient_size_id", entry},
                        {"size_id", size},
                        {"size_name", "x"},
                        {"price", std::move(value)}};
        };
        // With is_size 0 the single price of 20 is not copied to any variant: the three prices
        // stay empty and the ids stay "0".
        QTest::newRow("one price, non-veg")
            << Json{{"ingredient_id", 31},
                    {"is_veg", 0},
                    {"is_size", 0},
                    {"price", 20},
                    {"extraCategoryOptionSizeList", Json::array()}}
            << t("000") << QStringList{t(""), t(""), t("")} << QStringList{t("0"), t("0"), t("0")}
            << false << false;
        // Prices land at the position of their variant: 20 for size 11 at index 0, 35.5 for the
        // third variant at index 2. The ids kept are those of the price entries, 51 and 52, not
        // the size ids; variant 12 has no entry and gets "" and "0".
        QTest::newRow("two of three variants")
            << sized(Json::array({price(51, 11, 20), price(52, 0, 35.5)})) << t("101")
            << QStringList{t("20"), t(""), t("35.5")} << QStringList{t("51"), t("0"), t("52")}
            << true << true;
        // The entry for size 99 is dropped without shifting the next one, so entry 54 still lands
        // on variant 12 at index 1. Its price comes as text, "15", and is taken like a number.
        QTest::newRow("a variant the shop no longer has")
            << sized(Json::array({price(53, 99, 9), price(54, 12, "15")})) << t("010")
            << QStringList{t(""), t("15"), t("")} << QStringList{t("0"), t("54"), t("0")} << true
            << true;
        // Whether an option is priced per variant follows is_size, not the presence of prices, so
        // an empty list still expects true.
        QTest::newRow("priced per variant, no prices")
            << sized(Json::array()) << t("000") << QStringList{t(""), t(""), t("")}
            << QStringList{t("0"), t("0"), t("0")} << true << true;
    }
    void checkData() {
        QFETCH(Json, option);
        QFETCH(QString, checks);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, ids);
        QFETCH(bool, veg);
        QFETCH(bool, containsSize);
        start(PageKind::ShopList);
        run->widenShop();
        load();
        // The third variant's id is only known now.
        const QString family = state->variantIds.value(2);
        for (Json& entry : option["extraCategoryOptionSizeList"])
            if (entry["size_id"] == 0) entry["size_id"] = family.toLongLong();
        // The fields start out different from what the row expects: all three ticks on, though no
        // row ends with "111", and veg reversed. A checkData that left old values standing would
        // fail.
        state->editSizeChecks = {true, true, true};
        state->isVeg = !veg;
        state->checkData(option);
        QCOMPARE(extrasTestBools(state->editSizeChecks), checks);
        QCOMPARE(state->editSizePrices, prices);
        QCOMPARE(state->editSizeIds, ids);
        QCOMPARE(state->isVeg, veg);
        QCOMPARE(state->editContainsSize, containsSize);
    }

    // The category switch sends the opposite of the stored status; the option tick too, where
    // only 1 counts as on. The list page starts them without waiting; the assignment page waits
    // behind its busy flag.
    void switches_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("list") << int(PageKind::ShopList);
        QTest::newRow("assignment") << int(PageKind::Assignment);
    }
    void switches() {
        QFETCH(int, kind);
        start(PageKind(kind));
        run->addItem();
        load();
        Json category = state->categories()[0];
        // The task begins running at the call, so the busy flag can be compared before anything is
        // waited for.
        auto switching = state->switchCategory(category);
        QCOMPARE(state->isLoading, PageKind(kind) == PageKind::Assignment);
        QCoro::waitFor(std::move(switching));
        QVERIFY(kvtest::noRequestInFlight());
        QVERIFY(!state->isLoading);
        QCOMPARE(run->requestLines().value(0),
                 t("GET ChangeStoreItemExtraCategoryStatus?extra_category_id=7&status=0"));
        // Just the test's copy changes, not the shop's listing; the status to send is worked out
        // from the JSON handed in.
        category["status"] = 0;
        QCoro::waitFor(state->switchCategory(category));
        Json option = category["extraCategoryOptionList"][0];
        // A stored 2 is expected to behave like 1: both send 0, and a stored 0 sends 1.
        for (const auto& [stored, sent] : {std::pair{1, "0"}, std::pair{0, "1"}, {2, "0"}}) {
            option["status"] = stored;
            QCoro::waitFor(state->switchOption(option));
            QVERIFY(kvtest::noRequestInFlight());
            // The record grows with each pass, so the newest line is the one to compare. The
            // filter leaves out the category switches, whose endpoint name does not contain
            // "OptionStatus".
            QCOMPARE(run->requestLines().filter(t("OptionStatus")).last(),
                     t("GET ChangeStoreItemExtraCategoryOptionStatus?extra_option_id=31&status=") +
                         t(sent));
        }
        QCOMPARE(run->requestLines().filter(t("ExtraCategoryStatus")).value(1),
                 t("GET ChangeStoreItemExtraCategoryStatus?extra_category_id=7&status=1"));
    }

    // SAVE sends one assignment per selected category with options on, in list order. Toppings:
    // mandatory, several, 1 to 2. Sauces (Mint off, Garlic on): one choice, so "0" for its
    // limits whatever its fields held.
    void save() {
        start(PageKind::Assignment);
        run->addItem();
        run->widenShop();
        load();
        const QString item = run->helper().addedItemId();
        const int toppings = positionOf(t("Toppings"));
        const int sauces = positionOf(t("Sauces"));
        state->tickCategory(toppings, true);
        state->setMandatory(toppings, true);
        state->setMultipleSelection(toppings, true);
        state->setMinimumText(toppings, t("1"));
        state->setMaximumText(toppings, t("2"));
        state->tickCategory(sauces, true);
        state->setMultipleSelection(sauces, true);
        state->setMinimumText(sauces, t("5"));
        // Several choices was on just long enough to leave a 5 in the minimum field. Off again,
        // the card has to be sent with "0" all the same.
        state->setMultipleSelection(sauces, false);
        QCOMPARE(kvtest::waitForTask(state->save()), Save::Done);
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints(), (QStringList{t("AssignExtraToItem"), t("AssignExtraToItem")}));
        // The item's id is known only at run time, so it is replaced by ITEM throughout the log
        // before the comparison with the stored golden text.
        const QString mismatch = kvtest::catalogueGoldenMismatch(
            t("extras_page_assign"), run->postLog({t("AssignExtraToItem")})
                                         .replace(item.toUtf8(), QByteArrayLiteral("ITEM")));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(run->toasts, (QStringList{t("Extras Assigned Successfully"),
                                           t("Extras Assigned Successfully")}));
        // The back end now holds both links.
        const Json links = run->catalogue->itemDetail(item.toLongLong())["foodItemExtraList"];
        QCOMPARE(int(links.size()), 2);
    }

    void saveSkipsACategoryWithEveryOptionOff() {
        start(PageKind::Assignment);
        run->addItem();
        run->widenShop();
        // Both Toppings options are switched off before load(), because the page works from the
        // lists it read then.
        QVERIFY(
            kvtest::waitForTask(run->helper().changeStatusOfExtraCategoryItem(t("31"), t("0"))));
        QVERIFY(
            kvtest::waitForTask(run->helper().changeStatusOfExtraCategoryItem(t("32"), t("0"))));
        load();
        state->tickCategory(positionOf(t("Toppings")), true);
        state->tickCategory(positionOf(t("Sauces")), true);
        QCOMPARE(kvtest::waitForTask(state->save()), Save::Done);
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints(), QStringList{t("AssignExtraToItem")});
        // The toasts follow the list order: Toppings is skipped with its notice, then Sauces goes
        // out because Garlic is still on. A skipped category neither stops the others nor changes
        // the outcome from Done.
        QCOMPARE(run->toasts, (QStringList{ExtrasPageState::noActiveOptionText(),
                                           t("Extras Assigned Successfully")}));
    }

    void saveWithNothingSelectedSendsNothing() {
        start(PageKind::Assignment);
        run->addItem();
        run->linkExtra(t("7"), t("31"), t("1"), t("3"), t("1"), t("1"));
        load();
        // Assigned already and shown ticked, but not selected on this page.
        QVERIFY(state->categoryChecks[0]);
        QCOMPARE(kvtest::waitForTask(state->save()), Save::Done);
        QVERIFY(run->requestLines().isEmpty());
    }

    // Without an item there is nothing to assign to: refused before anything is sent.
    void saveRefusesAMissingItem_data() {
        QTest::addColumn<bool>("refusedAdd");
        // The helper has two different texts for a missing item, "null" before any add and ""
        // after a refused one, and SAVE has to turn down both.
        QTest::newRow("no item added yet (\"null\")") << false;
        QTest::newRow("the add was refused (\"\")") << true;
    }
    void saveRefusesAMissingItem() {
        QFETCH(bool, refusedAdd);
        start(PageKind::Assignment);
        if (refusedAdd) {
            run->catalogue->script(t("QuickAddStoreItem"),
                                   Answer::json(kvtest::newApiEnvelope(nullptr, false, "No"), 500));
            (void)kvtest::waitForTask(run->helper().quickAddStoreItem(
                t("1"), t(""), t("X"), t("0"), std::nullopt, t("1"), t("1")));
            QVERIFY(kvtest::noRequestInFlight());
            QCOMPARE(run->helper().addedItemId(), t(""));
        } else {
            QCOMPARE(run->helper().addedItemId(), t("null"));
        }
        // Another item's details in the cache lend the page none of their links.
        run->linkExtraTo(t("201"));
        // The details of item 201, with its link to Toppings, are now cached. The card must still
        // come out unticked after load(), since this page has no item of its own.
        QVERIFY(kvtest::waitForTask(run->helper().getItemDetails(t("201"))).ok());
        load();
        QCOMPARE(extrasTestBools(state->categoryChecks), t("0"));
        state->tickCategory(0, true);
        QCOMPARE(kvtest::waitForTask(state->save()), Save::NoItem);
        QVERIFY(run->requestLines().isEmpty());
    }

    // The limits of a selected category with several choices follow the number rule, and the
    // minimum may not pass the maximum; nothing goes while one fails.
    void saveChecksTheLimits_data() {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("minimumError");
        QTest::addColumn<QString>("maximumError");
        const QString number = t("Enter Valid Number*");
        const QString above = t("Minimum can not be more than Maximum*");
        QTest::newRow("fine") << t("1") << t("3") << t("") << t("");
        QTest::newRow("equal") << t("2") << t("2") << t("") << t("");
        QTest::newRow("letters") << t("one") << t("3") << number << t("");
        QTest::newRow("empty maximum") << t("1") << t("") << t("") << number;
        QTest::newRow("three decimals") << t("1.555") << t("3") << number << t("");
        // When both fields are valid numbers but in the wrong order, the error goes to the maximum
        // field and the minimum field stays without one.
        QTest::newRow("minimum above maximum") << t("4") << t("3") << t("") << above;
        // Compared as texts, "9" would come after "10" and be refused; as numbers, 9 to 10 is a
        // good range.
        QTest::newRow("as numbers, not texts") << t("9") << t("10") << t("") << t("");
    }
    void saveChecksTheLimits() {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, minimumError);
        QFETCH(QString, maximumError);
        start(PageKind::Assignment);
        run->addItem();
        load();
        state->tickCategory(0, true);
        // The limits are checked just for a card with several choices, so without this the bad
        // rows would be saved.
        state->setMultipleSelection(0, true);
        state->setMinimumText(0, minimum);
        state->setMaximumText(0, maximum);
        const bool valid = minimumError.isEmpty() && maximumError.isEmpty();
        QCOMPARE(kvtest::waitForTask(state->save()), valid ? Save::Done : Save::Invalid);
        QVERIFY(kvtest::noRequestInFlight());
        // No error is read as an empty text, which lets the rows write "" for a field that passes.
        QCOMPARE(state->limitErrors(0).minimum.value_or(QString()), minimumError);
        QCOMPARE(state->limitErrors(0).maximum.value_or(QString()), maximumError);
        QCOMPARE(run->endpoints().size(), valid ? 1 : 0);
    }

    // A second SAVE while the first waits for its answer sends nothing more.
    void saveIgnoresPressesWhileRunning() {
        start(PageKind::Assignment);
        run->addItem();
        load();
        state->tickCategory(0, true);
        // The held answer keeps the first SAVE open long enough for the second press to fall
        // inside it.
        run->catalogue->delay(t("AssignExtraToItem"), 150);
        auto first = state->save();
        QVERIFY(state->saving());
        QCOMPARE(kvtest::waitForTask(state->save()), Save::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(first)), Save::Done);
        QVERIFY(!state->saving());
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints(), QStringList{t("AssignExtraToItem")});
    }

    // Deletes wait for their request and the fetch; a second press meanwhile is ignored.
    void deletes() {
        start(PageKind::Assignment);
        run->addItem();
        run->widenShop();
        load();
        // The second card is selected and the first one deleted, so the survivor moves to position
        // 0. Its own selection is expected to be gone as well after the rebuild.
        state->tickCategory(1, true);
        run->catalogue->delay(t("DeleteExtraCategory"), 100);
        const QString first = state->categoryIds[0];
        auto deletion = state->deleteCategory(first);
        QVERIFY(state->deleting());
        // The option delete is turned down while a category delete runs, so the two kinds share
        // one guard. It returns false at once and leaves no request in the record.
        QVERIFY(!kvtest::waitForTask(state->deleteOption(t("31"))));
        QVERIFY(kvtest::waitForTask(std::move(deletion)));
        QVERIFY(kvtest::noRequestInFlight());
        // After a delete just the extras list is fetched again, not the variants or the item's
        // details.
        QCOMPARE(run->endpoints(),
                 (QStringList{t("DeleteExtraCategory"), t("GetExtraWithOption")}));
        QCOMPARE(state->categoryIds.size(), 1);
        // Rebuilt: nothing taken over from the deleted card.
        QCOMPARE(extrasTestBools(state->categoryChecks), t("0"));
        QCOMPARE(extrasTestBools(state->categorySelections), t("0"));
    }
};

// Runs the tests under a QCoreApplication: the event loop that the tasks and the local back end
// need, without any GUI.
QTEST_GUILESS_MAIN(ExtrasPageStateTest)
#include "extras_page_state_test.moc"
