// The forms beside the product lists: the bodies they send, trimmed; what each clears and when;
// refusals of blank texts that empty nothing; the extra category's confirmation only for a
// category the back end took.
#include "add_forms_screen_fixture.h"

#include "catalogue/screens/side_pane_forms.h"

using addforms::Answer;
using addforms::Json;
using addforms::t;

// Places one side form at a time on a page and drives it by object name, then checks the requests
// sent, the texts left in the fields, and the banners and service toasts. A press starts an add
// that runs on after the click returns, so a test waits both for the requests to end and for the
// form to stop running before it reads the results. Each test builds its own fixture, by start or
// by hand where something must be set up before the form exists.
class SidePaneFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<addforms::ScreenRun> run;

    // The fixture comes first, so the form is created with this test's back end in place. The
    // pointer is for looking only, and the form must not be used once the fixture has been reset.
    template <typename Form> Form* start() {
        run = std::make_unique<addforms::ScreenRun>();
        auto* form = new Form;
        run->show(form);
        return form;
    }
    // Reads the chips from number 0 until one is not shown, so the numbers must run without a gap.
    // When chip 1 of three is deleted, the old chip 2 has to become chip 1, or the list read here
    // would end after the first.
    QStringList chips() const {
        QStringList texts;
        for (int at = 0;; ++at) {
            auto* chip = run->shown<QLabel>(t("sideChoiceChipText%1").arg(at));
            if (!chip) return texts;
            texts << chip->text();
        }
    }

private slots:
    void cleanup() {
        // There is no init, so the fixture is still null if a test stopped before it built one.
        if (run) QVERIFY(run->done());
        run.reset();
    }

    void variant_data() {
        QTest::addColumn<QString>("typed");
        // An empty body stands for no request at all, and it also decides whether the form should
        // be running right after the press.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("banners");
        QTest::newRow("trimmed") << t("  Large ") << t(R"({"shop_id":"42","Size_Name":"Large"})")
                                 << QStringList{};
        QTest::newRow("empty") << t("") << t("") << QStringList{t("Please Enter Variant Name..!!")};
        QTest::newRow("blank") << t("   ") << t("")
                               << QStringList{t("Please Enter Variant Name..!!")};
    }
    void variant() {
        QFETCH(QString, typed);
        QFETCH(QString, body);
        QFETCH(QStringList, banners);
        auto* form = start<kv::SidePaneAddVariant>();
        QCOMPARE(run->shown<QLabel>(t("sideAddVariantTitle"))->text(), t("Add Variant"));
        run->type(t("sideVariantName"), typed);
        run->click(t("sideVariantAdd"));
        // Cleared at once, before the answer.
        QCOMPARE(run->fieldText(t("sideVariantName")), t(""));
        QCOMPARE(form->isRunning(), !body.isEmpty());
        QVERIFY(run->done());
        // The form may stop a little after its last request is answered, so this is polled while
        // events run and not checked once.
        QTRY_VERIFY(!form->isRunning());
        QCOMPARE(run->takeBanners(), banners);
        if (body.isEmpty()) {
            QCOMPARE(run->backend.requests().size(), 0);
            return;
        }
        QCOMPARE(run->paths(), (QStringList{t("AddUpdateVariant"), t("GetVariantList")}));
        QCOMPARE(addforms::text(run->body(t("AddUpdateVariant"))),
                 addforms::text(Json::parse(body.toStdString())));
        QCOMPARE(run->takeServiceToasts(), QStringList{t("Variant Successfully Added")});
    }

    // While a variant is being added a press does nothing: the next name waits in its field.
    void variantPressWhileAdding() {
        run = std::make_unique<addforms::ScreenRun>();
        // The delay keeps the first add unfinished while the second name is typed and its button
        // pressed.
        run->backend.setAnswer(addforms::kMenuMaster + t("AddUpdateVariant"),
                               Answer::json(kvtest::newApiEnvelope(nullptr)).delayed(150));
        auto* form = new kv::SidePaneAddVariant;
        run->show(form);
        run->type(t("sideVariantName"), t("Large"));
        run->click(t("sideVariantAdd"));
        run->type(t("sideVariantName"), t("Small"));
        run->click(t("sideVariantAdd"));
        // A press that is taken empties the field at once, so Small still standing here shows that
        // the press was ignored as a whole.
        QCOMPARE(run->fieldText(t("sideVariantName")), t("Small"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->isRunning());
        QCOMPARE(run->sentTo(t("AddUpdateVariant")), 1);
        run->click(t("sideVariantAdd"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->isRunning());
        // Index 1 is the second add, sent by the later press without typing the name again. A
        // missing key would read as an empty text and fail the comparison without throwing.
        QCOMPARE(run->body(t("AddUpdateVariant"), 1).value("Size_Name", ""), "Small");
    }

    // Options gathered, one removed, one left typed in the field: the group goes with them in
    // order, and the form is empty for the next group.
    void choiceGroup() {
        auto* form = start<kv::SidePaneAddChoices>();
        QVERIFY(!run->shown(t("sideChoiceChips")));
        run->type(t("sideChoiceName"), t(" Spice "));
        // Hot is entered twice on purpose: equal options are not merged, and the spaces around
        // Mild are cut off.
        for (const char* option : {" Mild ", "Hot", "Hot"}) {
            run->type(t("sideChoiceOption"), t(option));
            run->click(t("sideChoiceAddMore"));
            QCOMPARE(run->fieldText(t("sideChoiceOption")), t(""));
        }
        QCOMPARE(chips(), (QStringList{t("Mild"), t("Hot"), t("Hot")}));
        // The chip is removed by its position and not by its text, so one of the two Hot options
        // stays.
        run->click(t("sideChoiceChipDelete1"));
        QCOMPARE(chips(), (QStringList{t("Mild"), t("Hot")}));
        // Never added with the button: the save itself must take this text from the field, trim it
        // and put it last.
        run->type(t("sideChoiceOption"), t("Extra Hot "));
        run->click(t("sideChoiceSave"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->isRunning());
        // Waited for again after the form has stopped, because the choices are fetched twice after
        // the add and both fetches must be in before the paths are compared.
        QVERIFY(run->done());
        QCOMPARE(addforms::text(run->body(t("AddChoices"))),
                 addforms::text(Json::parse(
                     R"({"shop_id":"42","preference_name":"Spice","is_active":"1",)"
                     R"("choice_options":[{"option_name":"Mild"},{"option_name":"Hot"},)"
                     R"({"option_name":"Extra Hot"}]})")));
        QCOMPARE(run->paths(), (QStringList{t("AddChoices"), t("GetChoicesWithOption"),
                                            t("GetChoicesWithOption")}));
        QCOMPARE(run->fieldText(t("sideChoiceName")), t(""));
        QCOMPARE(run->fieldText(t("sideChoiceOption")), t(""));
        QCOMPARE(chips(), QStringList{});
        QCOMPARE(run->takeServiceToasts(), QStringList{t("Choice Successfully Added")});
    }

    // A refused press empties nothing: texts and pending options stay; a group saved without
    // options goes with an empty list.
    void choiceRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("button");
        QTest::newRow("add more, blank name") << t("  ") << t("Hot") << t("sideChoiceAddMore");
        QTest::newRow("add more, blank option") << t("Spice") << t(" ") << t("sideChoiceAddMore");
        QTest::newRow("save, blank name") << t(" ") << t("Hot") << t("sideChoiceSave");
    }
    void choiceRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QString, button);
        auto* form = start<kv::SidePaneAddChoices>();
        // One good option is gathered first, so that a refusal has something to lose; the row's
        // texts are typed only after that.
        run->type(t("sideChoiceName"), t("Spice"));
        run->type(t("sideChoiceOption"), t("Mild"));
        run->click(t("sideChoiceAddMore"));
        run->type(t("sideChoiceName"), name);
        run->type(t("sideChoiceOption"), option);
        run->click(button);
        QCOMPARE(run->takeBanners(), QStringList{t("Please Enter All Fields..!!")});
        QCOMPARE(run->fieldText(t("sideChoiceName")), name);
        QCOMPARE(run->fieldText(t("sideChoiceOption")), option);
        QCOMPARE(chips(), QStringList{t("Mild")});
        QCOMPARE(run->backend.requests().size(), 0);

        // Leaving the tab drops the pending options; the typed texts stay in the state.
        delete form;
        run->pageLayout->addWidget(new kv::SidePaneAddChoices);
        run->settle();
        QCOMPARE(run->fieldText(t("sideChoiceName")), name);
        QCOMPARE(chips(), QStringList{});
    }

    void extraCategory_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<QStringList>("serviceToasts");
        QTest::addColumn<QString>("left"); // in the field afterwards
        const Answer taken = Answer::json(kvtest::newApiEnvelope(nullptr));
        QTest::newRow("taken") << t(" Toppings ") << taken
                               << QStringList{t("Your extra category are added successfully..!!")}
                               << QStringList{t("EXtra Category Successfully Added")} << t("");
        QTest::newRow("refused") << t("Toppings") << Answer::withStatus(500, "{}") << QStringList{}
                                 << QStringList{t("Something Went Wrong")} << t("");
        // Without an answer there is neither a banner nor a toast and the name stays for another
        // try, whereas the 500 above shows a toast and still empties the field.
        QTest::newRow("not sent") << t("Toppings") << Answer::drop() << QStringList{}
                                  << QStringList{} << t("Toppings");
        // Here the refusal does empty the field: two spaces go in and nothing is left, unlike the
        // choices form, which keeps what was typed.
        QTest::newRow("blank") << t("  ") << taken
                               << QStringList{t("Please Enter Extra Category Name..!!")}
                               << QStringList{} << t("");
    }
    void extraCategory() {
        QFETCH(QString, typed);
        QFETCH(Answer, answer);
        QFETCH(QStringList, banners);
        QFETCH(QStringList, serviceToasts);
        QFETCH(QString, left);
        auto* form = start<kv::SidePaneAddExtras>();
        // One of that name exists already, listed beside the form: only a new one counts.
        run->extraCategories.push_back({{"custom_cat_id", 50}, {"custom_cat_name", "Toppings"}});
        // The helper has to know the old Toppings, number 50, before the press. The rows without a
        // confirmation then show that finding this name in the list is not taken as proof of a
        // successful add.
        QVERIFY(kvtest::waitForTask(run->helper().getExtrasData()).ok());
        // The taken answer only marks the case, as it carries no category. Those rows keep the
        // fixture's own handler, and only the 500 and the dropped connection replace it.
        if (answer.kind != Answer::Kind::Respond || answer.status != 200)
            run->backend.setHandler(addforms::kMenuMaster + t("AddExtraCategory"),
                                    [answer](const auto&) { return answer; });
        QCOMPARE(run->shown<QLabel>(t("sideAddExtrasTitle"))->text(), t("Add Extra Category"));
        run->type(t("sideExtraName"), typed);
        run->click(t("sideExtraAdd"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->isRunning());
        QVERIFY(run->done());
        QCOMPARE(run->takeBanners(), banners);
        QCOMPARE(run->takeServiceToasts(), serviceToasts);
        QCOMPARE(run->fieldText(t("sideExtraName")), left);
        if (typed.trimmed().isEmpty()) {
            QCOMPARE(run->sentTo(t("AddExtraCategory")), 0);
            return;
        }
        QCOMPARE(addforms::text(run->body(t("AddExtraCategory"))),
                 addforms::text(Json::parse(R"({"shop_id":"42","custom_cat_name":"Toppings"})")));
    }

    void snapshots_data() { addforms::ScreenRun::addLanguageRows(); }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        run = std::make_unique<addforms::ScreenRun>();
        // The direction and the language belong to the whole application, so both are set before
        // the form is built and its texts are made.
        QApplication::setLayoutDirection(dir);
        kv::AppLocalizations::setCurrentLocale(
            QString::fromLatin1(addforms::ScreenRun::localeOf(dir)));
        run->show(new kv::SidePaneAddChoices, kvtest::desktopWindow, dir);
        run->type(t("sideChoiceName"), t("Spice Level"));
        for (const char* option : {"Mild", "Medium", "Extra Hot"}) {
            run->type(t("sideChoiceOption"), t(option));
            run->click(t("sideChoiceAddMore"));
        }
        QVERIFY(run->saveWindow(t("side-pane-choices"), dir));
        // The current language outlives the fixture, so English is put back for whatever runs next
        // in this process.
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
};

QTEST_MAIN(SidePaneFormsTest)
#include "side_pane_forms_test.moc"
