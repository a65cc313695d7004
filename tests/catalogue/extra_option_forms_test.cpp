// The extra-option forms against the demo shop: their rules, the add and update bodies (golden),
// the "Contains Size" guard on each answer, the category rename and add, and presses while a
// request runs.
#include "extras_state_fixture.h"

#include "catalogue/catalogue_test_fixture.h"
#include "catalogue/extra_option_forms.h"
#include "support/requests_answered.h"

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;
using kv::ExtraCategoryNameForm;
using kv::ExtraOptionForm;
using kv::ExtraOptionRules;
using kv::ExtrasPageState;
using OptionOutcome = kv::ExtraOptionForm::Outcome;
using NameOutcome = kv::ExtraCategoryNameForm::Outcome;
using SizeChange = kv::ExtraOptionForm::SizeChange;

// Drives the extra-option and category-name forms against a page state that start() loads from a
// fresh local back end, then checks what each form returned, what it wrote to the shared state and
// which requests went out. Tests that need the shop call start() first; rules() checks the plain
// text rules and needs no shop. Forms share one ExtrasPageState, so veg choice, ticks and the busy
// flag carry over from one form to the next within a test. Request logs are compared exactly or
// with golden files, so a test must let requests finish before reading them.
class ExtraOptionFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasRun> run;
    // Built from the run's helper. Declared after run so that it is also destroyed before it, the
    // order cleanup() keeps.
    std::unique_ptr<ExtrasPageState> state;

    // The demo shop with a third variant (Family) and a second category, loaded.
    void start(ExtrasPageState::Kind kind = ExtrasPageState::Kind::ShopList) {
        run = std::make_unique<extrastest::ExtrasRun>();
        QVERIFY(run->ready);
        // The shop has to be widened before the fetch below, or the third variant and second
        // category would be absent from the loaded state.
        run->widenShop();
        state = std::make_unique<ExtrasPageState>(kind, run->helper());
        QVERIFY(kvtest::waitForTask(state->fetchExtrasData()).ok());
        QVERIFY(kvtest::noRequestInFlight());
        // Drops the requests made by the setup, so a test can compare the whole list of endpoints
        // or expect it to be empty.
        run->forget();
    }
    // Searches the loaded state by name over all categories and returns a copy of the first match,
    // or an empty object. The copy is a snapshot: after an update, call this again to see the new
    // values, as updateBody() does for the status.
    Json option(const char* name) const {
        for (const Json& category : state->categories())
            for (const Json& entry : category["extraCategoryOptionList"])
                if (entry["ingredient_name"] == name) return entry;
        return Json::object();
    }
    // Compares the POST bodies of the given endpoints with a golden file; an empty result means
    // they match. The third variant's id is swapped for FAMILY wherever its bytes occur in the
    // log, because the golden file can't know an id handed out during the run.
    QString golden(const char* name, const QStringList& endpoints) const {
        QByteArray log = run->postLog(endpoints);
        // Ids the back end gave while the test ran.
        log.replace(state->variantIds.value(2).toUtf8(), QByteArrayLiteral("FAMILY"));
        return kvtest::catalogueGoldenMismatch(t(name), log);
    }

private slots:
    // Runs after every test and every data row, failed ones included. The run is null after
    // rules(), which never calls start(), hence the check.
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        state.reset();
        run.reset();
    }

    // The two bool columns say whether the text is accepted as a name and as a price. The rules
    // are independent: "10" passes both, "10.5" only the price, "Extra Cheese 2" only the name.
    void rules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("name");
        QTest::addColumn<bool>("price");
        QTest::newRow("Extra Cheese 2") << t("Extra Cheese 2") << true << false;
        QTest::newRow("leading space") << t(" Cheese") << true << false;
        QTest::newRow("hyphen") << t("Extra-Toppings") << false << false;
        QTest::newRow("accented") << t("Crème") << false << false;
        QTest::newRow("Devanagari") << t("पनीर") << false << false;
        QTest::newRow("Gujarati") << t("પનીર") << false << false;
        QTest::newRow("Arabic") << t("جبنة") << false << false;
        QTest::newRow("spaces only") << t("   ") << false << false;
        QTest::newRow("empty") << t("") << false << false;
        QTest::newRow("10") << t("10") << true << true;
        QTest::newRow("10.5") << t("10.5") << false << true;
        QTest::newRow("10.55") << t("10.55") << false << true;
        // Prices take at most two decimals. This row and the next two fix the edges: a third
        // decimal, no digit before the point, no digit after it.
        QTest::newRow("10.555") << t("10.555") << false << false;
        QTest::newRow(".5") << t(".5") << false << false;
        QTest::newRow("10.") << t("10.") << false << false;
        // A pattern that ends in a plain $ would still match before a final newline, so this row
        // guards the need to match the whole text.
        QTest::newRow("trailing newline") << t("10\n") << false << false;
    }
    void rules() {
        QFETCH(QString, text);
        QFETCH(bool, name);
        QFETCH(bool, price);
        // A rule returns its error text, or nothing when the text is accepted, so the negation
        // reads as "valid". Below, value_or turns "no error" into an empty string for the
        // comparison.
        QCOMPARE(!ExtraOptionRules::name(text), name);
        QCOMPARE(ExtraOptionRules::categoryName(text).value_or(QString()),
                 name ? QString() : t("Enter Valid Category Name*"));
        QCOMPARE(ExtraOptionRules::price(text).value_or(QString()),
                 price ? QString() : t("Enter Valid Number*"));
    }

    // Two adds: one price (12.5), then per variant with the first and third ticked (20, 35.50)
    // and the second ticked and left empty... then unticked, so it is neither checked nor sent.
    void addBodies() {
        start();
        ExtraOptionForm single(*state, ExtraOptionForm::Mode::Add, t("7"), t("Toppings"));
        single.name().setText(t("Extra Cheese 2"));
        single.price().setText(t("12.5"));
        single.setVeg(false);
        QCOMPARE(kvtest::waitForTask(single.submit()), OptionOutcome::Sent);
        QVERIFY(kvtest::noRequestInFlight());

        ExtraOptionForm sized(*state, ExtraOptionForm::Mode::Add, t("7"), t("Toppings"));
        QVERIFY(!sized.isVeg()); // the page's veg choice, as last left
        sized.setVeg(true);
        // In Add mode the switch sends no assignment check; addWithoutAVariantTicked() proves that
        // with its empty request list.
        QCOMPARE(kvtest::waitForTask(sized.setContainsSize(true)), SizeChange::Changed);
        QCOMPARE(sized.variantRows(), 3);
        sized.name().setText(t(" Jalapeno "));
        sized.setVariantTicked(0, true);
        sized.setVariantTicked(1, true);
        sized.setVariantTicked(2, true);
        sized.variantPrice(0).setText(t("20"));
        sized.variantPrice(2).setText(t("35.50"));
        // Row 1 is ticked without a price, which refuses the whole form even though rows 0 and 2
        // hold 20 and 35.50.
        QCOMPARE(kvtest::waitForTask(sized.submit()), OptionOutcome::Invalid);
        QCOMPARE(sized.variantPriceError(1).value_or(QString()), t("Enter Valid Number*"));
        QVERIFY(!sized.priceError()); // the single price is not shown, so not checked
        sized.setVariantTicked(1, false);
        QCOMPARE(kvtest::waitForTask(sized.submit()), OptionOutcome::Sent);
        QVERIFY(kvtest::noRequestInFlight());
        const QString mismatch = golden("extras_page_add_option", {t("AddExtraCategoryItem")});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Only the two sent forms may add a toast; the refused submit in between must not.
        QCOMPARE(run->toasts.filter(t("Added")).size(), 2);
        // Each add is followed by the extras again.
        QCOMPARE(run->endpoints().count(t("GetExtraWithOption")), 2);
    }

    void addWithoutAVariantTicked() {
        start();
        // The ticks live in the page state, one entry per variant, so they are cleared there
        // before the form is made.
        state->addSizeChecks = {false, false, false};
        ExtraOptionForm form(*state, ExtraOptionForm::Mode::Add, t("7"), t("Toppings"));
        form.name().setText(t("Corn"));
        QCOMPARE(kvtest::waitForTask(form.setContainsSize(true)), SizeChange::Changed);
        // The name is valid, so the missing tick alone gives this outcome, which is distinct from
        // Invalid.
        QCOMPARE(kvtest::waitForTask(form.submit()), OptionOutcome::NoVariant);
        QVERIFY(run->requestLines().isEmpty());
    }

    // An option priced for Regular and Family: Family unticked, Large ticked at 25. The kept
    // price goes with its stored id, the new one with "0", in variant order; the option was
    // switched off and stays off.
    void updateBody() {
        start();
        Json prices = Json::array();
        prices.push_back({{"Size_ID", "11"}, {"price", "20"}});
        prices.push_back({{"Size_ID", state->variantIds[2].toStdString()}, {"price", "35"}});
        // The returned task is dropped, so the in-flight check on the next line is what holds the
        // test until the option is stored and listed; the id lookup after it depends on that.
        run->helper().addExtraCategoryItem(t("7"), t("Olive Oil"), t("1"), t("1"), prices, t("0"));
        QVERIFY(kvtest::noRequestInFlight());
        const QString id = QString::number(option("Olive Oil")["ingredient_id"].get<qint64>());
        QVERIFY(kvtest::waitForTask(run->helper().changeStatusOfExtraCategoryItem(id, t("0"))));
        QVERIFY(kvtest::noRequestInFlight());
        run->forget();

        const Json stored = option("Olive Oil");
        // An edit form takes its starting values from the state, so checkData() has to run on the
        // same record before the form is constructed. Here it gives row 0 the price 20, leaves row
        // 1 blank and turns sizes on.
        state->checkData(stored);
        ExtraOptionForm form(*state, ExtraOptionForm::Mode::Edit, t("7"), t("Toppings"), stored);
        QCOMPARE(form.name().text(), t("Olive Oil"));
        QCOMPARE(form.variantPrice(0).text(), t("20"));
        QCOMPARE(form.variantPrice(1).text(), t(""));
        QVERIFY(form.containsSize());
        form.setVariantTicked(2, false);
        form.setVariantTicked(1, true);
        form.variantPrice(1).setText(t("25"));
        form.setVeg(false);
        QCOMPARE(kvtest::waitForTask(form.submit()), OptionOutcome::Sent);
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints(), (QStringList{t("UpdateExtraOption"), t("GetExtraWithOption")}));
        QByteArray log = run->postLog({t("UpdateExtraOption")});
        log.replace(id.toUtf8(), QByteArrayLiteral("OPTION"));
        // The price row kept for size 11 is sent with the id it was stored under, which differs
        // between runs. The id is read from the copy taken before the update and replaced by
        // STORED. The listing holds size_id as a number, although it was sent as the text "11".
        for (const Json& entry : stored["extraCategoryOptionSizeList"])
            if (entry["size_id"] == 11)
                log.replace(QByteArray::number(entry["item_ingredient_size_id"].get<qint64>()),
                            QByteArrayLiteral("STORED"));
        const QString mismatch =
            kvtest::catalogueGoldenMismatch(t("extras_page_update_option"), log);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Reads the list fetched after the update, so it shows what the back end kept rather than
        // what the form held.
        QVERIFY(option("Olive Oil")["status"] == 0);
        QCOMPARE(run->toasts, QStringList{t("Updated Successfully")});
    }

    // "Contains Size" of the edit form asks first. An answer of 1 keeps the flag; any other
    // answer, or none, lets it change.
    void sizeGuard_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("changes");
        // The last envelope argument is the responseCode, the value the guard decides on; success
        // is true in both this row and the next.
        QTest::newRow("1: used by an item")
            << Answer::json(kvtest::newApiEnvelope(nullptr, true, "Assigned", 1)) << false;
        QTest::newRow("0: used by none")
            << Answer::json(kvtest::newApiEnvelope(nullptr, true, "Free", 0)) << true;
        // Built by hand because the code has to be text here: "1" must not count as 1, so the flag
        // may change.
        QTest::newRow("text 1 is not the number 1")
            << Answer::json(Json{{"success", true}, {"data", nullptr}, {"responseCode", "1"}})
            << true;
        QTest::newRow("500") << Answer::json(kvtest::newApiEnvelope(nullptr, false, "Down", 500),
                                             500)
                             << true;
        QTest::newRow("no answer") << Answer::drop() << true;
    }
    void sizeGuard() {
        QFETCH(Answer, answer);
        QFETCH(bool, changes);
        start();
        // Scripted before the form asks, and for every call, so a repeated request would get the
        // same answer.
        run->catalogue->script(t("CheckExtraOptionAssignToItem"), answer,
                               extrastest::CatalogueService::Times::Always);
        const Json cheese = option("Cheese");
        state->checkData(cheese);
        ExtraOptionForm form(*state, ExtraOptionForm::Mode::Edit, t("7"), t("Toppings"), cheese);
        QVERIFY(!form.containsSize());
        // The task is kept rather than awaited, since the check has to be still open for the next
        // two assertions.
        auto asking = form.setContainsSize(true);
        QVERIFY(form.checking());
        // A second change while the check runs is ignored.
        QCOMPARE(kvtest::waitForTask(form.setContainsSize(true)), SizeChange::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(asking)),
                 changes ? SizeChange::Changed : SizeChange::Refused);
        QCOMPARE(form.containsSize(), changes);
        // The form and the page state must agree, whether the change was made or refused.
        QCOMPARE(state->editContainsSize, changes);
        QCOMPARE(run->requestLines().value(0),
                 t("GET CheckExtraOptionAssignToItem?custom_cat_id=7&ing_id=31"));
    }

    // The real back end's answer: Cheese linked to an item is used.
    void sizeGuardOnTheDemoShop() {
        start();
        run->addItem();
        // Links option 31 (Cheese) of category 7 to the item just added. Garlic stays unlinked, so
        // the same question gets opposite results below.
        run->linkExtra(t("7"), t("31"), t("0"), t("0"), t("0"), t("0"));
        const Json cheese = option("Cheese");
        state->checkData(cheese);
        ExtraOptionForm form(*state, ExtraOptionForm::Mode::Edit, t("7"), t("Toppings"), cheese);
        QCOMPARE(kvtest::waitForTask(form.setContainsSize(true)), SizeChange::Refused);
        const Json garlic = option("Garlic");
        // Loads Garlic into the shared edit state in place of Cheese; the first form is not used
        // after this.
        state->checkData(garlic);
        ExtraOptionForm other(*state, ExtraOptionForm::Mode::Edit, run->lastExtraCategoryId(),
                              t("Sauces"), garlic);
        QCOMPARE(kvtest::waitForTask(other.setContainsSize(true)), SizeChange::Changed);
    }

    // An update without an answer keeps the form open; a second press meanwhile sends nothing.
    void updateWhileRunningAndWithoutAnswer() {
        start();
        const Json cheese = option("Cheese");
        state->checkData(cheese);
        ExtraOptionForm form(*state, ExtraOptionForm::Mode::Edit, t("7"), t("Toppings"), cheese);
        // Holds the answer back so that the second submit falls while the first is still running.
        run->catalogue->delay(t("UpdateExtraOption"), 150);
        auto first = form.submit();
        QVERIFY(form.running());
        QCOMPARE(kvtest::waitForTask(form.submit()), OptionOutcome::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(first)), OptionOutcome::Sent);
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints().count(t("UpdateExtraOption")), 1);
        run->catalogue->script(t("UpdateExtraOption"), Answer::drop(),
                               extrastest::CatalogueService::Times::Always);
        // The form that was just sent can be submitted again. With the answer dropped it reports
        // NotSent and must clear its running flag, or later presses would be ignored.
        QCOMPARE(kvtest::waitForTask(form.submit()), OptionOutcome::NotSent);
        QVERIFY(!form.running());
    }

    // Renames: the list page trims, the assignment page sends as typed; both without waiting.
    void renames() {
        start();
        ExtraCategoryNameForm list(*state, ExtraCategoryNameForm::Mode::Rename, t("7"),
                                   t("Toppings"));
        QCOMPARE(list.name().text(), t("Toppings"));
        list.name().setText(t(""));
        QCOMPARE(kvtest::waitForTask(list.submit()), NameOutcome::Invalid);
        QCOMPARE(list.nameError().value_or(QString()), t("Enter Valid Category Name*"));
        list.name().setText(t("Top Ups "));
        // Sent comes back without waiting for the back end, so the in-flight check further down
        // has to pass before the log is read.
        QCOMPARE(kvtest::waitForTask(list.submit()), NameOutcome::Sent);
        ExtraCategoryNameForm page(*state, ExtraCategoryNameForm::Mode::RenameAsTyped, t("7"),
                                   t("Top Ups"));
        page.name().setText(t("Extra-Toppings"));
        QCOMPARE(kvtest::waitForTask(page.submit()), NameOutcome::Invalid);
        QCOMPARE(page.nameError().value_or(QString()), t("Enter Valid Extra Category Name*"));
        // A leading space passes the name rule, and in this mode it must reach the request
        // unchanged.
        page.name().setText(t(" Sauces"));
        QCOMPARE(kvtest::waitForTask(page.submit()), NameOutcome::Sent);
        QVERIFY(kvtest::noRequestInFlight());
        // Renames post to AddExtraCategory, the endpoint that adding a category uses too. The
        // golden file covers both accepted renames in order; the refused ones must leave no trace.
        const QString mismatch = golden("extras_page_rename", {t("AddExtraCategory")});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // "ADD" on the assignment page: trimmed, busy while it runs, the whole load again after it.
    // Without an answer: busy cleared, the sheet stays.
    void addCategory_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("no answer") << false;
    }
    void addCategory() {
        QFETCH(bool, answered);
        start(ExtrasPageState::Kind::Assignment);
        ExtraCategoryNameForm form(*state, ExtraCategoryNameForm::Mode::Add);
        QCOMPARE(form.name().text(), t(""));
        form.name().setText(t("   "));
        QCOMPARE(kvtest::waitForTask(form.submit()), NameOutcome::Invalid);
        QCOMPARE(form.nameError().value_or(QString()), t("Enter Valid Category Name*"));
        form.name().setText(t(" Dips "));
        // Both branches keep the request open long enough for the busy and Ignored checks below:
        // one with a late answer, the other with none.
        if (answered)
            run->catalogue->delay(t("AddExtraCategory"), 100);
        else
            run->catalogue->script(t("AddExtraCategory"), Answer::drop(),
                                   extrastest::CatalogueService::Times::Always);
        auto adding = form.submit();
        // Adding marks the whole page as busy through the shared state, and the second submit is
        // ignored while that lasts.
        QVERIFY(state->isLoading);
        QCOMPARE(kvtest::waitForTask(form.submit()), NameOutcome::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(adding)),
                 answered ? NameOutcome::Sent : NameOutcome::NotSent);
        QVERIFY(!state->isLoading);
        QVERIFY(kvtest::noRequestInFlight());
        // Without an answer nothing was added, so the extras must not be fetched again.
        if (!answered) {
            QCOMPARE(run->endpoints().count(t("GetExtraWithOption")), 0);
            return;
        }
        QCOMPARE(run->requestLines().value(0),
                 t(R"(POST AddExtraCategory {"shop_id":"101","custom_cat_name":"Dips"})"));
        // Skips the POST checked above; what remains must be the reload, in this exact order.
        QCOMPARE(
            run->endpoints().mid(1),
            (QStringList{t("GetExtraWithOption"), t("GetExtraWithOption"), t("GetVariantList")}));
        // Two categories from start() plus Dips make three, which shows that the reload reached
        // the state.
        QCOMPARE(state->categoryIds.size(), 3);
    }
};

// Runs on a core application without a GUI, so the forms under test must work without widgets.
QTEST_GUILESS_MAIN(ExtraOptionFormsTest)
#include "extra_option_forms_test.moc"
