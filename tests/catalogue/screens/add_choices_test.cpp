// The choice assignment page on screen against the local back end: the tutorial view without
// groups, the cards ticked from the item's stored links, SAVE and its refusal without an item,
// the add sheet and the edit sheet, the video's full screen, a wheel passing over a limit and
// the captions that tick their boxes; snapshots at both widths in English and Arabic.
#include "choice_screens_fixture.h"

#include "catalogue/screens/add_choices.h"
#include "foundation/screens/custom_check_box.h"

#include "support/requests_answered.h"
#include "support/window_input.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using choicescreens::ChoiceScreens;
using choicescreens::Json;
using choicescreens::t;
using kv::AddChoices;

class AddChoicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChoiceScreens> run;
    AddChoices* page = nullptr;

    void start(bool withItem = true, bool withGroups = true, QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight, bool link = false) {
        run = std::make_unique<ChoiceScreens>();
        QVERIFY(run->seed(withItem, withGroups));
        if (link) {
            // The item already offers Sauce, mandatory, up to 2.
            QVERIFY(kvtest::waitForTask(
                        run->helper().assignChoicesToParticularItem(
                            t("1"), run->helper().addedItemId(), t("2"), run->groupId(1)))
                        .ok());
            QVERIFY(kvtest::noRequestInFlight());
        }
        run->show(size, direction);
        page = new AddChoices(t("Paneer Tikka"));
        run->navigator()->push(page);
        run->answered();
        run->backend.clearRequests();
        run->toasts.clear();
    }
    CustomCheckBox* box(const char* name, int place) const {
        return run->shown<CustomCheckBox>(qPrintable(t(name) + QString::number(place)));
    }
    void tick(const char* name, int place) {
        run->tap(qPrintable(t(name) + QString::number(place)));
        run->settle();
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    void tutorialWithoutGroups() {
        start(true, false);
        QVERIFY(run->shown("stubTutorialVideo"));
        QCOMPARE(run->textOf("addChoicesTutorialText"),
                 t("You can add choices to a product\nsuch as how the product should be.\nFor "
                   "ex., Hot, Crispy or Cold."));
        QVERIFY(!run->shown("addChoicesBottomBar"));
        // The page follows the video into full screen: no title bar there.
        auto* video = qobject_cast<kv::TutorialVideoView*>(page->video());
        video->setFullScreen(true);
        QVERIFY(!run->shown("addChoices"));
        video->setFullScreen(false);
        QVERIFY(run->shown("addChoices"));
        QCOMPARE(run->textOf("addChoicesItemName"), t("Paneer Tikka"));
    }

    // The stored link shows ticked with its flags; SAVE sends one assignment per ticked group,
    // each followed by the item listing, and closes the page.
    void storedLinksAndSave() {
        start(true, true, kvtest::desktopWindow, Qt::LeftToRight, true);
        QVERIFY(!run->shown("stubTutorialVideo"));
        QVERIFY(!box("addChoicesCheck", 0)->value());
        QVERIFY(box("addChoicesCheck", 1)->value());
        QVERIFY(!run->shown("addChoicesMandatory0"));
        QVERIFY(box("addChoicesMandatory", 1)->value());
        QVERIFY(box("addChoicesMultiple", 1)->value());
        QCOMPARE(run->shown<QComboBox>("addChoicesLimit1")->currentText(), t("2"));
        QCOMPARE(run->textOf("addChoicesOption1_1"), t("Tamarind"));

        tick("addChoicesCheck", 0);
        tick("addChoicesMultiple", 0);
        auto* limit = run->shown<QComboBox>("addChoicesLimit0");
        QVERIFY(limit && limit->isEnabled());
        limit->setCurrentIndex(4);
        emit limit->activated(4);
        run->settle();
        QCOMPARE(page->assignment().shownMaxSelection(0), t("4"));
        run->press("addChoicesSave");
        QCOMPARE(run->endpoints(),
                 (QStringList{t("AssignChoicesToItem"), t("GetItemDetailsByShopIdMaster"),
                              t("AssignChoicesToItem"), t("GetItemDetailsByShopIdMaster")}));
        const auto sent = run->backend.requestsTo(catdlgtest::menuMaster("AssignChoicesToItem"));
        QCOMPARE(Json::parse(sent.at(0).body.toStdString()).value("Preference_max_list", ""), "4");
        QCOMPARE(Json::parse(sent.at(1).body.toStdString()).value("is_mandatory", ""), "1");
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
    }

    // Mended: a limit picked as 3, then the page scrolled with the wheel while the pointer passes
    // over it. The limit stays 3 and the list scrolls; SAVE sends 3. Given the focus, the same
    // wheel does change it.
    void wheelOverALimitScrollsTheList() {
        start(true, true, QSize(1280, 440), Qt::LeftToRight, true);
        tick("addChoicesCheck", 0);
        tick("addChoicesMultiple", 0);
        auto* limit = run->shown<QComboBox>("addChoicesLimit0");
        QVERIFY(limit && limit->isEnabled());
        const int three = limit->findText(t("3"));
        limit->setCurrentIndex(three);
        emit limit->activated(three);
        run->settle();
        limit = run->shown<QComboBox>("addChoicesLimit0");
        QCOMPARE(limit->currentText(), t("3"));
        QScrollBar* bar = run->shown<QScrollArea>("addChoicesList")->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the list must be taller than the window");
        bar->setValue(0);
        QApplication::processEvents();

        kvtest::wheelOn(limit);
        run->settle();
        limit = run->shown<QComboBox>("addChoicesLimit0");
        QCOMPARE(limit->currentText(), t("3"));
        QCOMPARE(page->assignment().shownMaxSelection(0), t("3"));
        QVERIFY(!limit->hasFocus());
        QVERIFY(bar->value() > 0);

        run->press("addChoicesSave");
        const auto sent = run->backend.requestsTo(catdlgtest::menuMaster("AssignChoicesToItem"));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(Json::parse(sent.at(0).body.toStdString()).value("Preference_max_list", ""), "3");
    }
    void focusedLimitTakesTheWheel() {
        start(true, true, kvtest::desktopWindow, Qt::LeftToRight, true);
        auto* limit = run->shown<QComboBox>("addChoicesLimit1");
        QCOMPARE(limit->currentText(), t("2"));
        run->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run->window()));
        limit->setFocus();
        kvtest::wheelOn(limit);
        run->settle();
        QCOMPARE(page->assignment().shownMaxSelection(1), t("3"));
    }

    // A click on the words beside a box ticks it, as a click on the box does, and clicks again
    // untick it.
    void captionsTick_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("Mandatory") << t("addChoicesMandatory1");
        QTest::newRow("Multiple Selection Option") << t("addChoicesMultiple1");
    }
    void captionsTick() {
        QFETCH(QString, box);
        start(true, true, kvtest::desktopWindow, Qt::LeftToRight, true);
        const auto flags = [this] {
            const auto row = page->assignment().row(1);
            return QStringList{row.mandatory ? t("mandatory") : t("optional"),
                               row.multipleSelection ? t("multiple") : t("single")}
                .join(u' ');
        };
        const QString before = flags();
        QVERIFY(run->shown<CustomCheckBox>(box)->value());
        kvtest::clickOn(run->shown(box + t("Text")));
        run->settle();
        QVERIFY(!run->shown<CustomCheckBox>(box)->value());
        QVERIFY(flags() != before);
        kvtest::clickOn(run->shown(box + t("Text")));
        run->settle();
        QVERIFY(run->shown<CustomCheckBox>(box)->value());
        QCOMPARE(flags(), before);
    }

    // Mended: with no item added in the run SAVE shows the failure toast and sends nothing.
    void saveWithoutAnItem() {
        start(false);
        tick("addChoicesCheck", 0);
        run->press("addChoicesSave");
        QVERIFY(run->backend.requests().isEmpty());
        QCOMPARE(run->takeBanners(), QStringList{t("Please add the item first")});
        QCOMPARE(run->routeNames().last(), t("AddChoices"));
    }

    // The add sheet: a refused name shows its message; Save sends the texts as typed, the page
    // loads again and the sheet closes.
    void addSheet() {
        start(true, false);
        run->tap("addChoicesTutorialAdd");
        QVERIFY(run->shown("addChoicesSheet"));
        run->type("addChoiceOption", t("Soft"));
        run->tap("addChoiceAddMore");
        QCOMPARE(run->textOf("addChoiceNameError"), t("Enter Valid Choice Name*"));
        run->type("addChoiceName", t("Crunch "));
        run->tap("addChoiceAddMore");
        QCOMPARE(run->textOf("addChoiceChipText0"), t("Soft"));
        run->press("addChoiceSave");
        QVERIFY(!run->shown("addChoicesSheet"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("AddChoices"), t("GetChoicesWithOption"), t("GetChoicesWithOption"),
                              t("GetItemDetailsByItemId")}));
        QCOMPARE(run->groups().at(0).value("preference_name", ""), "Crunch ");
        QVERIFY(run->shown("addChoicesCard0"));
        QVERIFY(run->shown("addChoicesBottomBar"));
    }

    // The edit sheet renames with the sheet's own option message and loads the page again,
    // which rebuilds the ticks from the stored links.
    void editSheet() {
        start(true, true, kvtest::desktopWindow, Qt::LeftToRight, true);
        tick("addChoicesCheck", 0);
        run->tap("addChoicesEdit0");
        QVERIFY(run->shown("editChoicesSheet"));
        run->type("editChoiceOption", t("Hot!"));
        run->tap("editChoiceSave");
        QCOMPARE(run->textOf("editChoiceOptionError"), t("Enter Valid  Choice Option*"));
        run->type("editChoiceOption", QString());
        run->type("editChoiceName", t("Heat"));
        run->press("editChoiceSave");
        QVERIFY(!run->shown("editChoicesSheet"));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("UpdateChoiceName"), t("GetChoicesWithOption"),
                              t("GetChoicesWithOption"), t("GetItemDetailsByItemId")}));
        QCOMPARE(run->textOf("addChoicesName0"), t("Heat"));
        QVERIFY(!box("addChoicesCheck", 0)->value());
        QVERIFY(box("addChoicesCheck", 1)->value());
    }

    void snapshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop-ltr") << kvtest::desktopWindow << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << kvtest::desktopWindow << int(Qt::RightToLeft);
        QTest::newRow("phone-ltr") << kvtest::phoneWindow << int(Qt::LeftToRight);
        QTest::newRow("phone-rtl") << kvtest::phoneWindow << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const QString tag = t(QTest::currentDataTag());
        start(true, false, size, Qt::LayoutDirection(direction));
        QVERIFY(kvtest::saveSnapshot(run->window(), t("add_choices-tutorial-") + tag).ok());
        run.reset();
        start(true, true, size, Qt::LayoutDirection(direction), true);
        QVERIFY(kvtest::saveSnapshot(run->window(), t("add_choices-") + tag).ok());
        run->tap("addChoicesAddMore");
        run->type("addChoiceName", t("Crunch"));
        run->type("addChoiceOption", t("Soft"));
        run->tap("addChoiceAddMore");
        run->saveDialogSnapshot(t("add_choices-add-") + tag, "addChoicesSheet");
    }
};

QTEST_MAIN(AddChoicesTest)
#include "add_choices_test.moc"
