// The "Choices" pane on screen against the local back end: its rows and empty states, the switch,
// the group delete, and the edit dialog's Save, Add More, option delete and failure; snapshots
// of the pane with its dialog.
#include "choice_screens_fixture.h"

#include "catalogue/choice_group_form.h"
#include "catalogue/screens/all_choices.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/screens/custom_switch.h"
#include "support/requests_answered.h"

#include <QLineEdit>
#include <QScrollArea>

using choicescreens::ChoiceScreens;
using choicescreens::Json;
using choicescreens::t;
using kv::AllChoices;

class AllChoicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChoiceScreens> run;
    AllChoices* pane = nullptr;

    void start(bool withGroups = true, QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<ChoiceScreens>();
        QVERIFY(run->seed(false, withGroups));
        run->show(size, direction);
        pane = new AllChoices;
        pane->setMaximumWidth(760);
        static_cast<QVBoxLayout*>(run->page->layout())->insertWidget(1, pane, 1);
        run->answered();
        QCOMPARE(run->endpoints(), QStringList{t("GetChoicesWithOption")});
        run->backend.clearRequests();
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
    void openEdit(int place) {
        run->tap(qPrintable(QStringLiteral("allChoicesEdit%1").arg(place)));
        QVERIFY(run->shown("editChoicesDialog"));
        run->backend.clearRequests();
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    void rowsAndEmptyStates() {
        start();
        QCOMPARE(rowNames(), (QStringList{t("Spice"), t("Sauce")}));
        QVERIFY(!run->shown("allChoicesSearch"));
        QVERIFY(run->shown<CustomSwitch>("allChoicesSwitch0")->value());
        run.reset();
        start(false);
        QCOMPARE(pane->findChild<kv::ListPane*>()->shown(), kv::ListPane::Shown::NotFound);
    }

    // A name too long for its row is cut with an ellipsis; the whole name is its tip.
    void longNameIsCut() {
        start();
        const QString full = t("How would you like your paneer cooked today");
        QVERIFY(kvtest::waitForTask(run->helper().addChoices({t("Soft")}, full)).ok());
        run->answered();
        pane->setMaximumWidth(300);
        run->settle();
        auto* name = run->shown<QLabel>("allChoicesName2");
        QVERIFY(name);
        QVERIFY2(name->text().endsWith(QChar(0x2026)), qPrintable(name->text()));
        QCOMPARE(name->toolTip(), full);
    }

    // Mended: a first load that fails shows the failure toast and the empty state.
    void failedLoadShowsTheEmptyState() {
        run = std::make_unique<ChoiceScreens>();
        QVERIFY(run->seed(false, true));
        run->show();
        run->catalogue->script(t("GetChoicesWithOption"), kvtest::Answer::withStatus(500, "{}"));
        pane = new AllChoices;
        static_cast<QVBoxLayout*>(run->page->layout())->insertWidget(1, pane, 1);
        run->answered();
        QVERIFY(!pane->busy());
        QCOMPARE(pane->findChild<kv::ListPane*>()->shown(), kv::ListPane::Shown::NotFound);
        QCOMPARE(run->takeBanners(), QStringList{t("Something Went Wrong")});
    }

    // The switch sends the opposite status, unawaited; the row shows the refetched state.
    void switchAndDelete() {
        start();
        run->press("allChoicesSwitch0");
        QCOMPARE(run->endpoints(),
                 (QStringList{t("ChangeStoreItemChoiceNameStatus"), t("GetChoicesWithOption")}));
        QVERIFY(!run->shown<CustomSwitch>("allChoicesSwitch0")->value());
        run->backend.clearRequests();
        // Cancel sends nothing; Delete removes the group and closes the confirmation.
        run->tap("allChoicesDelete1");
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Choice"));
        run->tap("deleteAlertCancel");
        QVERIFY(run->backend.requests().isEmpty());
        run->tap("allChoicesDelete1");
        run->press("deleteAlertDelete");
        QVERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->endpoints(), (QStringList{t("DeleteChoices"), t("GetChoicesWithOption")}));
        QCOMPARE(rowNames(), QStringList{t("Spice")});
    }

    // Save renames (trimmed), then adds a typed option to the group, then loads and closes.
    void editSave() {
        start();
        openEdit(1);
        QCOMPARE(run->shown<QLineEdit>("editChoiceName")->text(), t("Sauce"));
        QCOMPARE(chips(), (QStringList{t("Mint"), t("Tamarind")}));
        run->type("editChoiceName", t(" Chutney "));
        run->type("editChoiceOption", t("Garlic"));
        run->press("editChoiceSave");
        QVERIFY(!run->shown("editChoicesDialog"));
        QCOMPARE(run->endpoints(), (QStringList{t("UpdateChoiceName"), t("GetChoicesWithOption"),
                                                t("AddChoicesOption"), t("GetChoicesWithOption"),
                                                t("GetChoicesWithOption")}));
        QCOMPARE(rowNames(), (QStringList{t("Spice"), t("Chutney")}));
        QCOMPARE(run->groups().at(1).at("choice_options_list").size(), size_t(3));
        QVERIFY(!pane->busy());
    }

    // Add More keeps the dialog with the new chip; a refused text shows its message and sends
    // nothing; the close picture keeps what was added.
    void editAddMoreAndDeleteOption() {
        start();
        openEdit(0);
        run->type("editChoiceOption", t("Hot-ish"));
        run->tap("editChoiceAddMore");
        QCOMPARE(run->textOf("editChoiceOptionError"), t("Enter Valid Choice Option*"));
        QVERIFY(run->backend.requests().isEmpty());
        run->type("editChoiceOption", t("Smoky"));
        run->press("editChoiceAddMore");
        QVERIFY(run->shown("editChoicesDialog"));
        QCOMPARE(run->shown<QLineEdit>("editChoiceOption")->text(), QString());
        QCOMPARE(chips(), (QStringList{t("Mild"), t("Hot"), t("Smoky")}));
        run->backend.clearRequests();
        run->tap("editChoiceChipDelete1");
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Choice"));
        run->press("deleteAlertDelete");
        QVERIFY(!run->shown("deleteAlertDialog"));
        QVERIFY(run->shown("editChoicesDialog"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("DeleteChoiceOptionById"), t("GetChoicesWithOption"),
                              t("GetChoicesWithOption")}));
        QCOMPARE(chips(), (QStringList{t("Mild"), t("Smoky")}));
        run->tap("editChoicesClose");
        QVERIFY(!run->shown("editChoicesDialog"));
        QCOMPARE(run->groups().at(0).at("choice_options_list").size(), size_t(2));
    }

    // Mended: an option request without an answer clears the busy cover and shows the failure
    // toast; the dialog stays with the typed option.
    void editNoAnswer() {
        start();
        openEdit(0);
        run->catalogue->script(t("AddChoicesOption"), kvtest::Answer::drop(),
                               kvtest::CatalogueService::Times::Always);
        run->type("editChoiceOption", t("Smoky"));
        run->press("editChoiceSave");
        run->catalogue->clearScripts();
        QVERIFY(run->shown("editChoicesDialog"));
        QVERIFY(!pane->busy());
        QCOMPARE(pane->findChild<kv::ListPane*>()->shown(), kv::ListPane::Shown::Rows);
        QCOMPARE(run->takeBanners(), QStringList{t("Something Went Wrong")});
        QCOMPARE(run->shown<QLineEdit>("editChoiceOption")->text(), t("Smoky"));
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop-ltr") << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        start(true, kvtest::desktopWindow, Qt::LayoutDirection(direction));
        const QString tag = t(QTest::currentDataTag());
        QVERIFY(kvtest::saveSnapshot(run->window(), t("all_choices-") + tag).ok());
        openEdit(0);
        run->type("editChoiceOption", t("Extra hot"));
        run->saveDialogSnapshot(t("all_choices-edit-") + tag, "editChoicesDialog");
    }
};

QTEST_MAIN(AllChoicesTest)
#include "all_choices_test.moc"
