// The phone choices tab at phone width against the local back end: its cards and unshown
// per-group flags, the switch, the group delete asked in the delete sheet, and the edit-choices
// sheet (the trimmed rename, options added to the group it opened for, the option delete, names
// blank after trimming refused, presses ignored while a request runs); snapshots of the tab and
// the sheet in English and Arabic.
#include "choice_screens_fixture.h"

#include "catalogue/choice_group_form.h"
#include "catalogue/screens/all_choices_m.h"
#include "catalogue/screens/choice_group_form_view.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/screens/custom_switch.h"
#include "support/requests_answered.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QUrlQuery>

using choicescreens::ChoiceScreens;
using choicescreens::Json;
using choicescreens::t;
using kv::AllChoicesM;
using kv::ChoiceGroupFormView;

class AllChoicesMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChoiceScreens> run;
    AllChoicesM* tab = nullptr;

    void start(bool withGroups = true, Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<ChoiceScreens>();
        QVERIFY(run->seed(false, withGroups));
        run->show(kvtest::phoneWindow, direction);
        tab = new AllChoicesM;
        static_cast<QVBoxLayout*>(run->page->layout())->insertWidget(1, tab, 1);
        run->answered();
        QCOMPARE(run->endpoints(), QStringList{t("GetChoicesWithOption")});
        run->backend.clearRequests();
        run->toasts.clear();
    }
    QStringList rowNames() const {
        QStringList names;
        for (int place = 0; auto* label = run->shown<QLabel>(
                                qPrintable(QStringLiteral("allChoicesName%1").arg(place)));
             ++place)
            names << label->text();
        return names;
    }
    QStringList chips() const {
        QStringList names;
        for (int place = 0; auto* label = run->shown<QLabel>(
                                qPrintable(QStringLiteral("editChoiceChipText%1").arg(place)));
             ++place)
            names << label->text();
        return names;
    }
    ChoiceGroupFormView* openEdit(int place) {
        run->tap(qPrintable(QStringLiteral("allChoicesEdit%1").arg(place)));
        auto* sheet = run->shown<ChoiceGroupFormView>("editChoicesSheet");
        run->backend.clearRequests();
        run->toasts.clear();
        return sheet;
    }
    // "Endpoint?query" of each catalogue request, the query decoded.
    QStringList queries() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : run->backend.requests())
            if (request.path.startsWith(u"/api/")) {
                QString line = request.path.section(u'/', -1);
                if (!request.rawQuery.isEmpty())
                    line +=
                        u'?' +
                        QUrlQuery(QString::fromUtf8(request.rawQuery)).toString(QUrl::FullyDecoded);
                out << line;
            }
        return out;
    }
    QStringList bodiesTo(const char* endpoint) const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : run->backend.requests())
            if (request.path.section(u'/', -1) == t(endpoint))
                out << QString::fromUtf8(request.body);
        return out;
    }
    // Any text, letters outside ASCII included, as a keyboard sends it.
    void typeAny(const char* field, const QString& text) {
        auto* edit = run->shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(edit, &press);
        }
        run->settle();
    }
    QString optionBody(const QString& groupId, const char* name) const {
        return t(R"({"preference_id":")") + groupId + t(R"(","option_name":")") + t(name) +
               t(R"("})");
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // One card per group with its switch; the flags the tab keeps are made afresh at each load,
    // one per group, off for a group whose "is_active" is 0.
    void cardsAndFlags() {
        start();
        QCOMPARE(tab->objectName(), t("AllChoicesM"));
        QCOMPARE(rowNames(), (QStringList{t("Spice"), t("Sauce")}));
        QVERIFY(run->shown<CustomSwitch>("allChoicesSwitch0")->value());
        QCOMPARE(tab->groupChecks(), (QList<bool>{true, true}));
        QVERIFY(
            kvtest::waitForTask(run->helper().changeStatusOfChoice(run->groupId(0), t("0"))).ok());
        QVERIFY(kvtest::waitForTask(run->helper().addChoices({t("Soft")}, t("Bread"))).ok());
        QVERIFY(kvtest::waitForTask(tab->fetchData()).ok());
        run->settle();
        QCOMPARE(tab->groupChecks(), (QList<bool>{false, true, true}));
        QVERIFY(kvtest::waitForTask(tab->fetchData()).ok());
        QCOMPARE(tab->groupChecks().size(), 3);
        QVERIFY(!run->shown<CustomSwitch>("allChoicesSwitch0")->value());
        run.reset();
        start(false);
        QCOMPARE(tab->findChild<kv::ListPane*>()->shown(), kv::ListPane::Shown::NotFound);
        QCOMPARE(tab->groupChecks(), QList<bool>());
    }

    // The switch sends the opposite of the stored status and shows the status fetched again.
    void switchSendsTheOppositeStatus() {
        start();
        const QString spice = run->groupId(0);
        run->press("allChoicesSwitch0");
        run->press("allChoicesSwitch0");
        QCOMPARE(
            queries(),
            (QStringList{t("ChangeStoreItemChoiceNameStatus?choice_id=") + spice + t("&status=0"),
                         t("GetChoicesWithOption?ShopId=42"),
                         t("ChangeStoreItemChoiceNameStatus?choice_id=") + spice + t("&status=1"),
                         t("GetChoicesWithOption?ShopId=42")}));
        QVERIFY(run->shown<CustomSwitch>("allChoicesSwitch0")->value());
    }

    // The delete sheet for "Choice": Cancel sends nothing; Delete waits for the delete and the
    // fresh list, then closes on the list without the group.
    void deleteAsksInTheSheet() {
        start();
        const QString sauce = run->groupId(1);
        run->tap("allChoicesDelete1");
        QVERIFY(run->shown("deleteBottomSheet"));
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Choice"));
        QCOMPARE(run->textOf("deleteSheetText"), t("Are you sure you want to Delete this Choice?"));
        run->tap("deleteSheetCancel");
        QVERIFY(!run->shown("deleteBottomSheet"));
        QVERIFY(run->backend.requests().isEmpty());
        run->catalogue->delay(t("GetChoicesWithOption"), 200);
        run->tap("allChoicesDelete1");
        run->tap("deleteSheetDelete");
        QVERIFY(run->shown("deleteBottomSheet"));
        run->answered();
        QTRY_VERIFY(!run->shown("deleteBottomSheet"));
        QCOMPARE(queries(), (QStringList{t("DeleteChoices?Id=") + sauce,
                                         t("GetChoicesWithOption?ShopId=42")}));
        QCOMPARE(rowNames(), QStringList{t("Spice")});
    }

    // "Save" renames with the name trimmed, adds a typed option, loads and closes.
    void saveRenamesTrimmedAndAddsTheOption() {
        start();
        ChoiceGroupFormView* sheet = openEdit(1);
        QVERIFY(sheet);
        QVERIFY(!run->shown("editChoicesDialog"));
        QCOMPARE(run->shown<QLineEdit>("editChoiceName")->text(), t("Sauce"));
        QCOMPARE(chips(), (QStringList{t("Mint"), t("Tamarind")}));
        const QString sauce = run->groupId(1);
        run->type("editChoiceName", t("  Chutney "));
        run->type("editChoiceOption", t(" Garlic "));
        run->press("editChoiceSave");
        QVERIFY(!run->shown("editChoicesSheet"));
        QCOMPARE(queries().first(),
                 t("UpdateChoiceName?choice_id=") + sauce + t("&choice_name=Chutney"));
        QCOMPARE(bodiesTo("AddChoicesOption"), QStringList{optionBody(sauce, "Garlic")});
        QCOMPARE(rowNames(), (QStringList{t("Spice"), t("Chutney")}));
        QCOMPARE(run->groups().at(1).at("choice_options_list").size(), size_t(3));
        QVERIFY(!tab->busy());
    }

    // A refused rename is toasted by the request and the sheet closes all the same; the list
    // shows the name as fetched again.
    void saveClosesOnARefusal() {
        start();
        openEdit(0);
        run->catalogue->script(t("UpdateChoiceName"), kvtest::Answer::withStatus(500, "{}"));
        run->type("editChoiceName", t("Heat"));
        run->press("editChoiceSave");
        QVERIFY(!run->shown("editChoicesSheet"));
        QCOMPARE(run->toasts, QStringList{t("Something Went Wrong")});
        QCOMPARE(rowNames(), (QStringList{t("Spice"), t("Sauce")}));
        QVERIFY(!tab->busy());
    }

    // Mended: the options go to the group the sheet opened for, even when another layout has
    // removed a group above it while the sheet was open.
    void optionsGoToTheGroupItOpenedFor() {
        start();
        const QString sauce = run->groupId(1);
        openEdit(1);
        QVERIFY(kvtest::waitForTask(run->helper().deleteChoice(run->groupId(0))).ok());
        run->settle();
        QCOMPARE(rowNames(), QStringList{t("Sauce")});
        run->backend.clearRequests();
        run->type("editChoiceOption", t("Garlic"));
        run->press("editChoiceAddMore");
        QVERIFY(run->shown("editChoicesSheet"));
        QCOMPARE(bodiesTo("AddChoicesOption"), QStringList{optionBody(sauce, "Garlic")});
        QCOMPARE(chips(), (QStringList{t("Mint"), t("Tamarind"), t("Garlic")}));
        QCOMPARE(run->shown<QLineEdit>("editChoiceOption")->text(), QString());
        run->backend.clearRequests();
        run->press("editChoiceSave");
        QCOMPARE(queries().first(),
                 t("UpdateChoiceName?choice_id=") + sauce + t("&choice_name=Sauce"));
        QCOMPARE(bodiesTo("AddChoicesOption"), QStringList());
    }

    // Mended: a name blank after trimming is refused with the sheet's message like any name
    // that breaks the rule; an option likewise.
    void rulesOfTheSheet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("optionError");
        QTest::addColumn<bool>("sends"); // on "Save"
        const QString badName = t("Enter Valid Choice Name*");
        const QString badOption = t("Enter Valid Choice Option*");
        QTest::newRow("letters, digits, ? and blanks")
            << t("Spice 2?") << t("Extra hot") << QString() << QString() << true;
        QTest::newRow("blanks only") << t("   ") << QString() << badName << QString() << false;
        QTest::newRow("empty") << QString() << QString() << badName << QString() << false;
        QTest::newRow("hyphen") << t("Half-Plate") << QString() << badName << QString() << false;
        QTest::newRow("accented") << t("Cr\u00e8me") << QString() << badName << QString() << false;
        QTest::newRow("option of blanks")
            << t("Spice") << t("   ") << QString() << badOption << false;
        QTest::newRow("option with ampersand")
            << t("Spice") << t("Salt & pepper") << QString() << badOption << false;
    }
    void rulesOfTheSheet() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QString, nameError);
        QFETCH(QString, optionError);
        QFETCH(bool, sends);
        start();
        openEdit(0);
        typeAny("editChoiceName", name);
        typeAny("editChoiceOption", option);
        run->press("editChoiceSave");
        const QString shownName = run->textOf("editChoiceNameError");
        const QString shownOption = run->textOf("editChoiceOptionError");
        QCOMPARE(shownName == t("<none>") ? QString() : shownName, nameError);
        QCOMPARE(shownOption == t("<none>") ? QString() : shownOption, optionError);
        QCOMPARE(run->shown("editChoicesSheet") == nullptr, sends);
        QCOMPARE(run->backend.requests().isEmpty(), !sends);
    }

    // Mended: while a request of the sheet runs the tab and the sheet show the busy indicator and
    // further presses send nothing.
    void pressesWhileRunningAreIgnored() {
        start();
        ChoiceGroupFormView* sheet = openEdit(0);
        QVERIFY(sheet);
        run->catalogue->delay(t("UpdateChoiceName"), 300);
        run->type("editChoiceOption", t("Smoky"));
        run->tap("editChoiceSave");
        QVERIFY(tab->busy());
        QVERIFY(!run->shown("editChoiceSave"));
        QCOMPARE(tab->findChild<kv::ListPane*>()->shown(), kv::ListPane::Shown::Busy);
        [[maybe_unused]] auto again = sheet->save();
        [[maybe_unused]] auto more = sheet->addMore();
        sheet->askDeleteOption(0);
        QVERIFY(!run->shown("deleteBottomSheet"));
        run->answered();
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        QTRY_VERIFY(!run->shown("editChoicesSheet"));
        QCOMPARE(queries().filter(t("UpdateChoiceName")).size(), 1);
        QCOMPARE(bodiesTo("AddChoicesOption").size(), 1);
        QVERIFY(!tab->busy());
    }

    // A chip's delete asks in the delete sheet; the edit sheet stays without the chip, and the
    // row of chips goes with the last option. "Add More" with nothing typed sends nothing.
    void optionDelete() {
        start();
        openEdit(0);
        run->press("editChoiceAddMore");
        QVERIFY(run->backend.requests().isEmpty());
        const Json spice = run->groups().at(0).at("choice_options_list");
        const QString mild = kv::CatalogueRecords::textOf(spice.at(0), "preference_option_id");
        run->tap("editChoiceChipDelete0");
        QVERIFY(run->shown("deleteBottomSheet"));
        QVERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Choice"));
        run->press("deleteSheetDelete");
        QVERIFY(!run->shown("deleteBottomSheet"));
        QVERIFY(run->shown("editChoicesSheet"));
        QCOMPARE(queries().mid(0, 2),
                 (QStringList{t("DeleteChoiceOptionById?preference_option_id=") + mild,
                              t("GetChoicesWithOption?ShopId=42")}));
        QCOMPARE(chips(), QStringList{t("Hot")});
        run->tap("editChoiceChipDelete0");
        run->press("deleteSheetDelete");
        QVERIFY(run->shown("editChoicesSheet"));
        QCOMPARE(chips(), QStringList());
        QVERIFY(!run->shown("editChoiceChips"));
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        start(true, dir);
        QVERIFY(kvtest::saveSnapshot(run->window(), kvtest::snapshotName(t("all_choices_m"),
                                                                         kvtest::phoneWindow, dir))
                    .ok());
        openEdit(0);
        run->type("editChoiceName", t("   "));
        run->type("editChoiceOption", t("Extra hot"));
        run->tap("editChoiceSave");
        run->saveDialogSnapshot(
            kvtest::snapshotName(t("all_choices_m-edit"), kvtest::phoneWindow, dir),
            "editChoicesSheet");
    }
};

QTEST_MAIN(AllChoicesMTest)
#include "all_choices_m_test.moc"
