// The phone catalogue's option sheets as a person uses them at phone width: the add sheet's name
// rule and when it closes, the variant rename sheet's outcomes, and the extras sheets' bodies.
#include "option_sheets_m_fixture.h"

#include "catalogue/extras_page_state.h"
#include "catalogue/screens/add_sheet_m.h"
#include "catalogue/screens/extras_sheets_m.h"
#include "catalogue/screens/variant_sheet_m.h"
#include "foundation/screens/custom_form_field.h"

using kv::AddSheetM;
using kv::ExtrasSheetsM;
using kv::VariantSheetM;
using optionsheetstest::Answer;
using optionsheetstest::Json;
using optionsheetstest::t;
using Times = extrastest::CatalogueService::Times;

// Drives the phone option sheets from outside. Each test makes a fresh run with start(), opens a
// sheet over the run's page, works it through the object names of its widgets, then compares the
// request lines and toasts the run recorded. The run is the only state the tests share; it is null
// until start() and dropped again in cleanup(), so start() must come before anything else that
// touches it. Delayed and dropped answers let the tests look at a sheet between the press and the
// outcome.
class OptionSheetsMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<optionsheetstest::PhoneSheets> run;

    // The page goes up only on a run that is ready. open() ends by forgetting what was sent so
    // far, which is why tests can compare requestLines() with an empty list.
    void start(Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<optionsheetstest::PhoneSheets>();
        QVERIFY(run->ready);
        run->open(direction);
    }
    QString labelOf(const char* field) const {
        auto* edit = run->shown<LabelledLineEdit>(field);
        return edit ? edit->label() : t("<none>");
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    // Qt Test calls this after each data row, failed ones included. The wait comes before the
    // reset so that requests still under way finish while the run they belong to exists.
    void cleanup() {
        if (run) QVERIFY(run->idle());
        run.reset();
    }

    // ---- the add sheet ----

    void addSheetNameRule_data() {
        QTest::addColumn<bool>("isExtra");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused with the kind's message
        // ASCII letters, digits, spaces and the question mark pass. A hyphen or a letter outside
        // ASCII refuses the whole name, and so does a name with nothing left once the spaces are
        // trimmed.
        const struct {
            const char* row;
            QString typed;
            QString sent;
        } names[] = {
            {"word", t("Large"), t("Large")},
            {"digits and space, trimmed", t(" 12 inch "), t("12 inch")},
            {"two words", t("Extra cheese"), t("Extra cheese")},
            {"question mark", t("Half?"), t("Half?")},
            {"empty", QString(), QString()},
            {"spaces", t("   "), QString()},
            {"hyphen", t("Thin-crust"), QString()},
            {"accented", t("Cr\u00e8me"), QString()},
            {"devanagari", t("\u092c\u0921\u093c\u093e"), QString()},
            {"gujarati", t("\u0aae\u0acb\u0a9f\u0ac1\u0a82"), QString()},
            {"arabic", t("\u0643\u0628\u064a\u0631"), QString()},
        };
        // Both kinds follow one rule, so 11 names make 22 rows, tagged like "extra: hyphen".
        for (bool isExtra : {false, true})
            for (const auto& name : names)
                QTest::addRow("%s: %s", isExtra ? "extra" : "variant", name.row)
                    << isExtra << name.typed << name.sent;
    }
    void addSheetNameRule() {
        QFETCH(bool, isExtra);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        start();
        QVERIFY(AddSheetM::showAddBottomSheet(run->page, isExtra));
        run->settle();
        const QString kind = isExtra ? t("Extra Category") : t("Variant");
        QCOMPARE(run->textOf("phoneAddSheetTitle"), t("Add ") + kind);
        QCOMPARE(labelOf("name"), kind + t(" name (English)*"));
        // Opened this way the sheet has no second language, so the English name is its only name
        // field.
        QVERIFY(!run->shown("secName"));
        // typeText() is used because several rows hold letters outside ASCII; it sends one key
        // event per QChar.
        run->typeText("name", typed);
        run->tap("phoneAddSheetAdd");
        QVERIFY(run->idle());
        if (sent.isEmpty()) {
            QVERIFY(run->isOpen("phoneAddSheet"));
            QCOMPARE(run->textOf("nameError"), isExtra ? t("Enter Valid Extra Category Name*")
                                                       : t("Enter Valid Variant Name*"));
            // A refusal is decided in the sheet: the whole request list is compared, not just the
            // add's endpoint, so a refused name may send nothing at all.
            QCOMPARE(run->requestLines(), QStringList());
            return;
        }
        QTRY_VERIFY(!run->isOpen("phoneAddSheet"));
        // Going through Json gives the name the quotes and escapes it has in a request body: " 12
        // inch " is expected as "12 inch", and the line then ends in "custom_cat_name":"12 inch"}.
        const Json name = sent.toStdString();
        if (isExtra) {
            // linesTo() leaves out the other endpoints, because a successful add of an extra
            // category is followed by a fetch of the extras.
            QCOMPARE(run->linesTo(t("AddExtraCategory")),
                     QStringList{t(R"(POST AddExtraCategory {"shop_id":"101","custom_cat_name":)") +
                                 QString::fromStdString(name.dump()) + u'}'});
            QCOMPARE(run->toasts, QStringList{t("EXtra Category Successfully Added")});
        } else {
            QCOMPARE(run->linesTo(t("AddUpdateVariant")),
                     QStringList{t(R"(POST AddUpdateVariant {"shop_id":"101","Size_Name":)") +
                                 QString::fromStdString(name.dump()) + u'}'});
            QCOMPARE(run->toasts, QStringList{t("Variant Successfully Added")});
        }
    }

    // A variant's sheet goes before the answer; an extra category's waits for the answer and the
    // fresh extras, ignores a second ADD meanwhile, closes on a refusal and stays when no answer
    // comes.
    void addSheetCloses_data() {
        QTest::addColumn<bool>("isExtra");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("toasts");
        // A dropped connection is the add's failure: it went out once.
        QTest::addColumn<int>("arrivals");
        QTest::newRow("variant, answered")
            << false << Answer() << true << QStringList{t("Variant Successfully Added")} << 1;
        // With the sheet already gone, a lost answer shows no toast either.
        QTest::newRow("variant, no answer")
            << false << Answer::drop() << true << QStringList() << 1;
        QTest::newRow("extra, answered")
            << true << Answer() << true << QStringList{t("EXtra Category Successfully Added")} << 1;
        QTest::newRow("extra, 500") << true << Answer::withStatus(500) << true
                                    << QStringList{t("Something Went Wrong")} << 1;
        QTest::newRow("extra, no answer") << true << Answer::drop() << false << QStringList() << 1;
    }
    void addSheetCloses() {
        QFETCH(bool, isExtra);
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        QFETCH(QStringList, toasts);
        QFETCH(int, arrivals);
        start();
        const QString endpoint = isExtra ? t("AddExtraCategory") : t("AddUpdateVariant");
        // The two answered rows keep the service's own reply, and the Answer() in their rows is
        // only a filler. Wrapping the tag in QByteArray compares the text; two bare char pointers
        // would compare addresses.
        const bool scripted = QTest::currentDataTag() != QByteArray("variant, answered") &&
                              QTest::currentDataTag() != QByteArray("extra, answered");
        if (scripted) run->catalogue->script(endpoint, answer, Times::Always);
        // The delay holds the answer back so that the checks right after the press see the sheet
        // while its request is pending.
        run->catalogue->delay(endpoint, 200, Times::Always);
        AddSheetM* sheet = AddSheetM::showAddBottomSheet(run->page, isExtra);
        run->settle();
        run->type("name", t("Sauces"));
        QWidget* add = run->shown("phoneAddSheetAdd");
        QTest::mouseClick(add, Qt::LeftButton);
        // settle() and not idle(): waiting for idle here would let the answer in and lose the
        // moment being tested.
        run->settle();
        // Before the answer a variant's sheet must be gone and an extra category's still open, so
        // isExtra is itself the expected value.
        QCOMPARE(run->isOpen("phoneAddSheet"), isExtra);
        // The sheet and button pointers are used only for an extra category; a variant's sheet has
        // closed by now and they may point to deleted widgets.
        if (isExtra) {
            QVERIFY(sheet->running());
            QVERIFY(!add->isEnabled());
            // The button is disabled, so a click would not reach add(). Calling it directly tries
            // the sheet's own guard, and the single arrival counted below shows that the second
            // call sent nothing.
            [[maybe_unused]] auto again = sheet->add();
        }
        QVERIFY(run->idle());
        run->catalogue->clearScripts();
        QTRY_COMPARE(run->isOpen("phoneAddSheet"), !closes);
        QCOMPARE(run->linesTo(endpoint).size(), arrivals);
        QCOMPARE(run->toasts, toasts);
        // A sheet that stays must offer ADD again, or the name could not be sent a second time.
        if (!closes) QVERIFY(run->shown("phoneAddSheetAdd")->isEnabled());
    }

    // With a second language its field shows and is checked, but only the English name is sent.
    void addSheetSecondLanguage() {
        start();
        // The sheet is built and pushed by hand here so that the second language can be given to
        // its constructor.
        auto* sheet = new AddSheetM(false, t("Hindi"));
        run->navigator()->push(sheet, kv::RouteKind::BottomSheet, true);
        run->settle();
        QCOMPARE(labelOf("secName"), t("Variant name (Hindi)*"));
        run->type("name", t("Large"));
        run->typeText("secName", t("\u092c\u0921\u093c\u093e"));
        run->tap("phoneAddSheetAdd");
        // Each field carries its own error: the Hindi name is refused under its field while the
        // valid English one shows none, and one bad field is enough to keep the sheet open.
        QCOMPARE(run->textOf("secNameError"), t("Enter Valid Variant Name*"));
        QCOMPARE(run->textOf("nameError"), QString());
        QVERIFY(run->isOpen("phoneAddSheet"));
        // The second field follows the same ASCII rule whatever its language, so the name passes
        // once it is written in Latin letters.
        run->type("secName", t("Bada"));
        run->tap("phoneAddSheetAdd");
        QVERIFY(run->idle());
        QVERIFY(!run->isOpen("phoneAddSheet"));
        // The body ends after Size_Name; "Bada" was checked but appears nowhere in it.
        QCOMPARE(run->linesTo(t("AddUpdateVariant")),
                 QStringList{t(R"(POST AddUpdateVariant {"shop_id":"101","Size_Name":"Large"})")});
    }

    void addSheetClosingSendsNothing_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("close picture") << false;
        QTest::newRow("tap outside") << true;
    }
    // A valid name is typed first, so an empty request list shows that closing drops it and not
    // that there was nothing to send.
    void addSheetClosingSendsNothing() {
        QFETCH(bool, outside);
        start();
        AddSheetM::showAddBottomSheet(run->page, true);
        run->settle();
        run->type("name", t("Sauces"));
        if (outside)
            run->tapOutside();
        else
            run->tap("phoneAddSheetClose");
        QTRY_VERIFY(!run->isOpen("phoneAddSheet"));
        QCOMPARE(run->requestLines(), QStringList());
    }

    // ---- the variant sheet ----

    // "Update" sends the name as typed; any answer closes the sheet (a refusal with its toast),
    // no answer keeps it open for another try. A second press while it runs is ignored.
    void variantSheetOutcomes_data() {
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("arrivals"); // a dropped connection is not tried again
        QTest::newRow("200") << 200 << true << QStringList{t("Updated Successfully")} << 1;
        QTest::newRow("500") << 500 << true << QStringList{t("Something Went Wrong")} << 1;
        QTest::newRow("no answer") << 0 << false << QStringList() << 1;
    }
    void variantSheetOutcomes() {
        QFETCH(int, status);
        QFETCH(bool, closes);
        QFETCH(QStringList, toasts);
        QFETCH(int, arrivals);
        start();
        // Only 500 and 0 are scripted; the 200 row gets the service's own reply.
        if (status == 500)
            run->catalogue->script(t("AddUpdateVariant"), Answer::withStatus(500), Times::Always);
        if (status == 0)
            run->catalogue->script(t("AddUpdateVariant"), Answer::drop(), Times::Always);
        // Without the delay the answer could close the sheet before the second click and the
        // direct call below, which need it alive.
        run->catalogue->delay(t("AddUpdateVariant"), 200, Times::Always);
        VariantSheetM* sheet =
            VariantSheetM::showEditVariantBottomSheet(run->page, t("Regular"), t("11"));
        QVERIFY(sheet);
        run->settle();
        QCOMPARE(run->textOf("phoneEditVariantTitle"), t("Edit Variant"));
        QCOMPARE(labelOf("phoneEditVariantName"), t("Variant Name"));
        QCOMPARE(run->fieldText("phoneEditVariantName"), t("Regular"));
        // The space at the end is deliberate: unlike the add sheet, this one does not trim, and
        // the expected body holds "Small " with it.
        run->type("phoneEditVariantName", t("Small "));
        QWidget* update = run->shown("phoneEditVariantAction");
        // Two clicks and a direct update() make three tries during one pending request. arrivals
        // is 1 in each row, so the last two must be ignored.
        QTest::mouseClick(update, Qt::LeftButton);
        QTest::mouseClick(update, Qt::LeftButton);
        [[maybe_unused]] auto again = sheet->update();
        QVERIFY(run->idle());
        run->catalogue->clearScripts();
        QTRY_COMPARE(run->isOpen("phoneVariantSheet"), !closes);
        const QStringList sent = run->linesTo(t("AddUpdateVariant"));
        QCOMPARE(sent.size(), arrivals);
        // Only the start of the line is compared, up to the opening quote of Update_Date, since
        // the date's value differs from run to run.
        const QString head = t("POST AddUpdateVariant {\"Size_Id\":\"11\",\"Size_Name\":"
                               "\"Small \",\"Update_Date\":\"");
        // sent[0] exists because the size check above has already ended the test if nothing
        // arrived.
        QVERIFY2(sent[0].startsWith(head), qPrintable(sent[0]));
        QCOMPARE(run->toasts, toasts);
        // A successful update fetches the variant list once, so that the page can show the new
        // name.
        if (status == 200) QCOMPARE(run->linesTo(t("GetVariantList")).size(), 1);
        if (!closes) QVERIFY(run->shown("phoneEditVariantAction")->isEnabled());
    }

    void variantSheetRefusesABadName() {
        start();
        VariantSheetM::showEditVariantBottomSheet(run->page, t("Regular"), t("11"));
        run->settle();
        // The hyphen breaks the same name rule as on the add sheet.
        run->type("phoneEditVariantName", t("Half-Plate"));
        run->tap("phoneEditVariantAction");
        QVERIFY(run->idle());
        QVERIFY(run->isOpen("phoneVariantSheet"));
        QCOMPARE(run->textOf("phoneEditVariantError"), t("Enter Valid Variant Name*"));
        run->tap("phoneEditVariantClose");
        QVERIFY(!run->isOpen("phoneVariantSheet"));
        // Covers both steps: neither the refused "Update" nor the closing sent anything.
        QCOMPARE(run->requestLines(), QStringList());
    }

    // ---- the extras sheets ----

    // "Add Extras" closes before its answer and sends the category it was opened for.
    void addExtrasSheetBody() {
        start();
        // The sheet works on a loaded state, so the extras are fetched first; forget() then takes
        // that fetch out of the record.
        kv::ExtrasPageState state(kv::ExtrasPageState::Kind::ShopList, run->helper());
        QVERIFY(kvtest::waitForTask(state.fetchExtrasData()).ok());
        run->forget();
        ExtrasSheetsM::showAddExtraBottomSheet(run->page, state, t("7"), t("Toppings"));
        run->settle();
        QCOMPARE(run->textOf("extraFormTitle"), t("Add Extras"));
        QCOMPARE(run->textOf("extraFormCategory"), t("Toppings"));
        run->type("extrasName", t("Olives"));
        run->type("price", t("20"));
        run->catalogue->delay(t("AddExtraCategoryItem"), 200);
        run->tap("extraFormSave");
        // Checked before idle(), while the answer is held back: the sheet is already gone, and the
        // toast must not come ahead of the answer.
        QVERIFY(!run->isOpen("addExtraForm"));
        QCOMPARE(run->toasts, QStringList());
        QVERIFY(run->idle());
        // Apart from the name and price, the body shows the form's untouched values: no sizes,
        // "is_veg" and "status" at "1". A new extra goes out with the id "0", where an edited one
        // carries its own.
        QCOMPARE(run->linesTo(t("AddExtraCategoryItem")),
                 QStringList{t(R"(POST AddExtraCategoryItem {"ingredient_id":"0","shop_id":"101",)"
                               R"("ingredient_name":"Olives","ingredient_category_id":"7",)"
                               R"("is_size_available":"0","is_veg":"1","status":"1",)"
                               R"("price":"20","ItemSizeList":[]})")});
    }

    // "View Extras Detail": the guard asked before "Contains Size" changes; with no variant ticked
    // "Update" sends the flag "1", the price "0" and no sizes; the sheet closes on any answer.
    void viewExtrasSheetBody_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("500") << 500;
    }
    void viewExtrasSheetBody() {
        QFETCH(int, status);
        start();
        kv::ExtrasPageState state(kv::ExtrasPageState::Kind::ShopList, run->helper());
        QVERIFY(kvtest::waitForTask(state.fetchExtrasData()).ok());
        // The first option of the first category; the expected body below relies on it being
        // "Cheese" with the id 31.
        const Json cheese = state.categories()[0]["extraCategoryOptionList"][0];
        // The state is given the option before the sheet opens on it; the snapshots keep the same
        // order.
        state.checkData(cheese);
        run->forget();
        // The guard's answer is scripted to allow the change, since the variant rows appear only
        // after it.
        run->catalogue->script(t("CheckExtraOptionAssignToItem"),
                               Answer::json(kvtest::newApiEnvelope(nullptr, true, "Free", 0)));
        if (status != 200)
            run->catalogue->script(t("UpdateExtraOption"), Answer::withStatus(status));
        ExtrasSheetsM::showEditExtraBottomSheet(run->page, state, t("7"), t("Toppings"), cheese);
        run->settle();
        QCOMPARE(run->textOf("extraFormTitle"), t("View Extras Detail"));
        QCOMPARE(run->fieldText("extrasName"), t("Cheese"));
        run->tap("extraContainsSize");
        QVERIFY(run->idle());
        QTRY_VERIFY(run->shown("extraVariantRows"));
        run->tap("extraFormSave");
        QVERIFY(run->idle());
        QTRY_VERIFY(!run->isOpen("editExtraForm"));
        // Only the first two requests are compared: the guard must come before the update, and
        // whatever is fetched afterwards is left open.
        QCOMPARE(run->endpoints().mid(0, 2),
                 (QStringList{t("CheckExtraOptionAssignToItem"), t("UpdateExtraOption")}));
        QCOMPARE(run->linesTo(t("UpdateExtraOption")),
                 QStringList{t("POST UpdateExtraOption {\"ingredient_id\":\"31\","
                               "\"ingredient_name\":\"Cheese\",\"is_size\":\"1\","
                               "\"is_veg\":\"1\",\"status\":\"1\",\"price\":\"0\","
                               "\"extraCategoryOptionSizeList\":[]}")});
    }

    // "Edit Extra Category": trimmed, and the sheet is gone before the answer.
    void editExtraCategorySheetBody() {
        start();
        kv::ExtrasPageState state(kv::ExtrasPageState::Kind::ShopList, run->helper());
        QVERIFY(kvtest::waitForTask(state.fetchExtrasData()).ok());
        run->forget();
        // This sheet takes the name before the id, the reverse of the two extras sheets above.
        // Both are strings, so a swap would compile.
        ExtrasSheetsM::showEditExtraCategoryBottomSheet(run->page, state, t("Toppings"), t("7"));
        run->settle();
        QCOMPARE(run->fieldText("editExtraCategoryName"), t("Toppings"));
        // An emptied name is refused in place, and the sheet stays open for the next one.
        run->type("editExtraCategoryName", QString());
        run->tap("extraCategoryUpdate");
        QCOMPARE(run->textOf("editExtraCategoryNameError"), t("Enter Valid Category Name*"));
        run->type("editExtraCategoryName", t("Pizza Toppings "));
        run->catalogue->delay(t("AddExtraCategory"), 200);
        run->tap("extraCategoryUpdate");
        QVERIFY(!run->isOpen("editExtraCategoryForm"));
        QVERIFY(run->idle());
        // Editing shares its endpoint with adding; "custom_cat_id" marks the category to change,
        // and the add sheet's body has no such key. "Pizza Toppings " arrives without its last
        // space.
        QCOMPARE(run->linesTo(t("AddExtraCategory")),
                 QStringList{t(R"(POST AddExtraCategory {"custom_cat_id":"7","shop_id":"101",)"
                               R"("custom_cat_name":"Pizza Toppings"})")});
    }

    // ---- snapshots ----

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    // One run takes all six pictures of a direction, so each sheet is closed before the next opens
    // and cannot show behind it.
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        start(dir);
        AddSheetM::showAddBottomSheet(run->page, false);
        // ADD on an empty name brings up the error text, so the picture shows the refused look.
        run->tap("phoneAddSheetAdd");
        QVERIFY(run->savePhone(t("phoneAddSheet-variant-refused"), dir));
        run->tap("phoneAddSheetClose");
        AddSheetM::showAddBottomSheet(run->page, true);
        QVERIFY(run->savePhone(t("phoneAddSheet-extra"), dir));
        run->tap("phoneAddSheetClose");
        VariantSheetM::showEditVariantBottomSheet(run->page, t("Regular"), t("11"));
        QVERIFY(run->savePhone(t("phoneVariantSheet"), dir));
        run->tap("phoneEditVariantClose");

        kv::ExtrasPageState state(kv::ExtrasPageState::Kind::ShopList, run->helper());
        QVERIFY(kvtest::waitForTask(state.fetchExtrasData()).ok());
        ExtrasSheetsM::showAddExtraBottomSheet(run->page, state, t("7"), t("Toppings"));
        // Ticking "Contains Size" puts the form's size layout in the picture instead of the plain
        // one.
        run->tap("extraContainsSize");
        QVERIFY(run->savePhone(t("phoneAddExtrasSheet"), dir));
        run->tap("extraFormClose");
        const Json cheese = state.categories()[0]["extraCategoryOptionList"][0];
        state.checkData(cheese);
        ExtrasSheetsM::showEditExtraBottomSheet(run->page, state, t("7"), t("Toppings"), cheese);
        QVERIFY(run->savePhone(t("phoneViewExtrasSheet"), dir));
        run->tap("extraFormClose");
        ExtrasSheetsM::showEditExtraCategoryBottomSheet(run->page, state, t("Toppings"), t("7"));
        QVERIFY(run->savePhone(t("phoneEditExtraCategorySheet"), dir));
    }
};

// The generated main() runs each private slot, taking rows from the slot of the same name ending
// in _data. The moc file is included below because a Q_OBJECT class declared in a .cpp needs its
// generated code in the same unit.
QTEST_MAIN(OptionSheetsMTest)
#include "option_sheets_m_test.moc"
