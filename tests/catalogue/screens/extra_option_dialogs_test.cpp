// The extra-option forms as a person uses them, in a dialog and in a sheet: messages under the
// fields, the failure toasts, what each sends and when it closes.
#include "extras_screen_fixture.h"

#include "catalogue/extras_page_state.h"
#include "catalogue/screens/extra_option_dialogs.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_square_check_box.h"

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;
using kv::ExtraOptionDialogs;
using Shape = kv::ExtraOptionDialogs::Shape;

// Drives the add, edit and rename forms through real clicks and key presses, then compares what is
// on screen with the requests the catalogue service received. start() builds the run, loads the
// extras into the page state and shows an empty page, which the forms are opened over. The state
// holds data and ticks that outlive a form, so one test opens the add form twice. Checks placed
// before idle() see a form while its request may still be pending, and checks after it see the
// answered result. cleanup() takes the pieces down in the reverse order.
class ExtraOptionDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<extrastest::ExtrasScreens> run;
    // Built on run's helper, so it has to be destroyed before run.
    std::unique_ptr<kv::ExtrasPageState> state;
    // Handed to the window's route stack by show(); cleanup() clears the pointer and deletes
    // nothing.
    QWidget* page = nullptr;

    void start() {
        run = std::make_unique<extrastest::ExtrasScreens>();
        QVERIFY(run->ready);
        run->widenShop();
        state = std::make_unique<kv::ExtrasPageState>(kv::ExtrasPageState::Kind::ShopList,
                                                      run->helper());
        QVERIFY(kvtest::waitForTask(state->fetchExtrasData()).ok());
        page = new QWidget;
        page->setObjectName(t("extrasPage"));
        run->show(page);
        QVERIFY(run->idle());
        // Drops the record of the first fetch, so that requestLines() and endpoints() begin with
        // what the form sends.
        run->forget();
    }
    // Reads the state at the moment of the call, so after another fetch it returns the option with
    // its new values. It needs a first category holding at least one option.
    Json cheese() const { return state->categories()[0]["extraCategoryOptionList"][0]; }
    bool formOpen(const char* name) const { return run->shown(name) != nullptr; }

private slots:
    void cleanup() {
        // Pending answers are waited for while the page and the state still exist, because their
        // steps may use both.
        if (run) QVERIFY(run->idle());
        page = nullptr;
        state.reset();
        run.reset();
    }

    void addShowsItsMessagesAndSends_data() {
        QTest::addColumn<int>("shape");
        // The shape travels as an int, a type QtTest can already store in a column, and is cast
        // back where it is used.
        QTest::newRow("dialog") << int(Shape::Dialog);
        QTest::newRow("sheet") << int(Shape::Sheet);
    }
    void addShowsItsMessagesAndSends() {
        QFETCH(int, shape);
        start();
        ExtraOptionDialogs::showAddExtraDialog(page, *state, t("7"), t("Toppings"), Shape(shape));
        run->settle();
        QCOMPARE(run->textOf("extraFormTitle"), t("Add Extras"));
        QCOMPARE(run->textOf("extraFormCategoryCaption"), t("Extras Category:"));
        QCOMPARE(run->textOf("extraFormCategory"), t("Toppings"));
        // This name is refused, while "Corn" passes further down. The price is left untouched, so
        // a single press of save has to bring up both messages.
        run->type("extrasName", t("Extra-Cheese"));
        run->tap("extraFormSave");
        QCOMPARE(run->textOf("extrasNameError"), t("Enter Valid Name*"));
        QCOMPARE(run->textOf("priceError"), t("Enter Valid Number*"));
        // One picture is enough, and its name has no shape in it, so a second row would write to
        // the same name.
        if (Shape(shape) == Shape::Dialog)
            QVERIFY(run->saveWindow(t("addExtraDialog-refused-desktop-ltr")));

        // Sizes with none ticked: the failure toast, and the form stays.
        run->type("extrasName", t("Corn"));
        run->tap("extraContainsSize");
        QVERIFY(run->shown("extraVariantRows"));
        // Ticking the size box swaps the single price field for a row per size, and a row's price
        // stays disabled until that row is ticked.
        QVERIFY(!run->shown("price"));
        QVERIFY(!run->shown<QLineEdit>("price0")->isEnabled());
        run->tap("extraFormSave");
        QCOMPARE(run->takeBanners(), QStringList{t("Please Select Variant Size")});
        // The refusal has to happen before anything is sent.
        QVERIFY(run->requestLines().isEmpty());

        run->tap("extraVariantTick1");
        QVERIFY(run->shown<QLineEdit>("price1")->isEnabled());
        run->type("price1", t("15"));
        run->tap("extraNonVegTile");
        run->tap("extraFormSave");
        // Looked at before idle(), so the form has to be gone after the few event turns that tap()
        // runs.
        QVERIFY(!formOpen("addExtraForm"));
        QVERIFY(run->idle());
        // The ticked row arrives as size 12 with price 15, the unticked row 0 is left out of the
        // list, and the option's own price goes as 0. value(0) yields an empty string when nothing
        // was sent, so the comparison fails instead of reading past the end.
        QCOMPARE(run->requestLines().value(0),
                 t(R"(POST AddExtraCategoryItem {"ingredient_id":"0","shop_id":"101",)"
                   R"("ingredient_name":"Corn","ingredient_category_id":"7",)"
                   R"("is_size_available":"1","is_veg":"0","status":"1","price":"0",)"
                   R"("ItemSizeList":[{"Size_ID":"12","price":"15"}]})"));
        // The ticks stay the page's for the next add form.
        ExtraOptionDialogs::showAddExtraDialog(page, *state, t("7"), t("Toppings"), Shape(shape));
        run->settle();
        QVERIFY(run->shown<CustomCheckBox>("extraVariantTick1")->value());
        QVERIFY(run->shown<QPushButton>("extraNonVegTile")->isChecked());
        run->tap("extraFormClose");
        QVERIFY(!formOpen("addExtraForm"));
    }

    // "Contains Size" of the edit form: an option used by an item keeps its flag with the
    // failure toast; with any other answer the rows show.
    void editGuard_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("changes");
        // The two envelopes differ in their message and last number: 1 keeps the box unticked, 0
        // lets it change.
        QTest::newRow("used") << Answer::json(kvtest::newApiEnvelope(nullptr, true, "Used", 1))
                              << false;
        QTest::newRow("not used") << Answer::json(kvtest::newApiEnvelope(nullptr, true, "Free", 0))
                                  << true;
        // A dropped request counts as "not used": the box changes and no toast appears.
        QTest::newRow("no answer") << Answer::drop() << true;
    }
    void editGuard() {
        QFETCH(Answer, answer);
        QFETCH(bool, changes);
        start();
        run->catalogue->script(t("CheckExtraOptionAssignToItem"), answer,
                               extrastest::CatalogueService::Times::Always);
        // The state is given the same option that the form is then opened on; the update test
        // keeps this order too.
        state->checkData(cheese());
        ExtraOptionDialogs::showEditExtraAlertDialog(page, *state, t("7"), t("Toppings"), cheese());
        run->settle();
        QCOMPARE(run->fieldText("extrasName"), t("Cheese"));
        run->tap("extraContainsSize");
        QVERIFY(run->idle());
        // Retried, since the box may follow the answer a little later. Cheese starts without
        // sizes, so false here means the tap had no lasting effect.
        QTRY_COMPARE(run->shown<CustomSquareCheckBox>("extraContainsSize")->value(), changes);
        QCOMPARE(run->shown("extraVariantRows") != nullptr, changes);
        QCOMPARE(run->takeBanners(),
                 changes ? QStringList() : QStringList{t("This Option is assign to any item")});
    }

    // "Update" waits for its answer and the fetch, then closes; a switched-off option stays off.
    void editUpdateCloses() {
        start();
        // Option 31 is switched off on the service first, and the fetch after it brings the new
        // status into what cheese() returns.
        QVERIFY(
            kvtest::waitForTask(run->helper().changeStatusOfExtraCategoryItem(t("31"), t("0"))));
        QVERIFY(kvtest::waitForTask(state->fetchExtrasData()).ok());
        run->forget();
        state->checkData(cheese());
        ExtraOptionDialogs::showEditExtraAlertDialog(page, *state, t("7"), t("Toppings"), cheese());
        run->settle();
        run->type("price", t("22.50"));
        // The delay keeps the answer away long enough to see the form still open after the tap.
        run->catalogue->delay(t("UpdateExtraOption"), 100);
        run->tap("extraFormSave");
        QVERIFY(formOpen("editExtraForm"));
        // A second press while the first is pending must send nothing, which the exact endpoint
        // list below proves: one update, then one fetch.
        run->tap("extraFormSave");
        QVERIFY(run->idle());
        QTRY_VERIFY(!formOpen("editExtraForm"));
        QCOMPARE(run->endpoints(), (QStringList{t("UpdateExtraOption"), t("GetExtraWithOption")}));
        // The status is still 0 after the edit, and the price keeps its typed form, 22.50 and not
        // 22.5.
        QVERIFY(run->requestLines()[0].contains(t(R"("status":"0","price":"22.50")")));
    }

    void renameTrimsAndClosesAtOnce() {
        start();
        ExtraOptionDialogs::showEditExtraCategoryDialog(page, *state, t("Toppings"), t("7"));
        run->settle();
        QCOMPARE(run->textOf("extraFormTitle"), t("Edit Extra Category"));
        QCOMPARE(run->fieldText("editExtraCategoryName"), t("Toppings"));
        // type() clears the field before typing, so an empty text leaves it empty.
        run->type("editExtraCategoryName", t(""));
        run->tap("extraCategoryUpdate");
        QCOMPARE(run->textOf("editExtraCategoryNameError"), t("Enter Valid Category Name*"));
        run->type("editExtraCategoryName", t("Top Ups "));
        // With the answer held back, a form already gone right after the tap shows that renaming
        // does not wait, unlike the option's update.
        run->catalogue->delay(t("AddExtraCategory"), 100);
        run->tap("extraCategoryUpdate");
        QVERIFY(!formOpen("editExtraCategoryForm"));
        QVERIFY(run->idle());
        // The space typed after "Top Ups" is missing from the request.
        QCOMPARE(run->requestLines().value(0),
                 t(R"(POST AddExtraCategory {"custom_cat_id":"7","shop_id":"101",)"
                   R"("custom_cat_name":"Top Ups"})"));
        QCOMPARE(run->toasts, QStringList{t("Extra Category Updated Successfully")});
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ExtraOptionDialogsTest)
#include "extra_option_dialogs_test.moc"
