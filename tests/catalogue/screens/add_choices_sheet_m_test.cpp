// The phone add-choices sheet, opened from the catalogue frame's Choices tab: the rules of both
// buttons with and without listed options, what "Save" sends and reloads, a refused and an unsent
// save, presses while a save runs, the close icon, the second-language name, and its look.
#include "manage_menu_m_fixture.h"

#include "catalogue/screens/add_choices_sheet_m.h"
#include "catalogue/screens/manage_menu_m.h"
#include "foundation/preferences_store.h"
#include "foundation/screens/custom_form_field.h"

#include <QLabel>

using mmtest::dump;
using mmtest::Json;
using mmtest::PhoneRun;
using mmtest::t;

namespace {

// Drives the sheet through its object names, as a user would press and type. Call start() once
// before anything else: frame is null until then, and the other helpers look for widgets that
// exist only while the sheet is open.
struct ChoicesRun : PhoneRun {
    kv::ManageMenuM* frame = nullptr;

    // Opens the Choices tab, waits for its loading to end and forgets those requests before the
    // sheet is opened. Without that order the tab's own GetChoicesWithOption would show up in
    // sent() and break the exact request lists below.
    void start(Qt::LayoutDirection direction = Qt::LeftToRight) {
        frame = openPhone<kv::ManageMenuM>(direction);
        click(frame->tab(4));
        answered();
        backend.clearRequests();
        click(frame->addButton());
        QVERIFY(shown("phoneAddChoicesSheet"));
    }
    // A field's message label is named after the field plus "Error". A label that is not shown
    // gives an empty text, so comparing with an empty string means "no message".
    QString error(const char* field) const {
        auto* label = shown<QLabel>(t(field) + t("Error"));
        return label ? label->text() : QString();
    }
    // Reads the chips by counting up from 0 until a number is missing. This relies on the numbers
    // having no gaps: if chip 0 were gone while chip 1 remained, the list would come back empty.
    QStringList chips() const {
        QStringList texts;
        for (int i = 0;; ++i) {
            auto* text = shown<QLabel>(t("phoneAddChoicesChipText%1").arg(i));
            if (!text) return texts;
            texts << text->text();
        }
    }
    // Types and presses only; whether the option was taken is for the caller to check through
    // chips(), since a refused one adds nothing.
    void addOption(const QString& option) {
        typeInto("phoneAddChoicesOption", option);
        click("phoneAddChoicesAddMore");
    }
    // The options of the n-th group sent.
    QStringList optionsSent(int n = 0) const {
        QStringList out;
        // Kept in a named variable so that the array the loop walks stays alive for the whole
        // loop.
        const Json body = bodyOf("AddChoices", n);
        for (const Json& option : body["choice_options"])
            out << QString::fromStdString(option["option_name"].get<std::string>());
        return out;
    }
};

// The second-language name shows this same message, so a change of wording affects both fields.
const QString nameError = t("Enter Valid Choice Name*");
const QString optionError = t("Enter Valid Choice Option*");

} // namespace

class AddChoicesSheetMTest : public QObject {
    Q_OBJECT

private slots:
    // The locale is shared by the whole process, and messages and toasts are compared in English,
    // so it is put back after every row.
    void cleanup() { kv::AppLocalizations::setCurrentLocale(u"en"); }

    // "Save" with options listed by "Add More" and one typed or not: what is sent, or the
    // message under the field that fails (then nothing is sent and the sheet stays).
    void saveRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentName"); // "" when nothing is sent
        QTest::addColumn<QStringList>("sentOptions");
        QTest::addColumn<QString>("nameMessage");
        QTest::addColumn<QString>("optionMessage");
        const QString spice = t("Spice Level");
        // An empty option field is an error only while nothing is listed; two rows further down
        // the same empty field passes because of the chips.
        QTest::newRow("no option at all") << spice << QStringList() << QString() << QString()
                                          << QStringList() << QString() << optionError;
        QTest::newRow("one typed") << spice << QStringList() << t("Mild") << spice
                                   << QStringList{t("Mild")} << QString() << QString();
        QTest::newRow("listed, none typed")
            << spice << QStringList{t("Mild"), t("Hot")} << QString() << spice
            << QStringList{t("Mild"), t("Hot")} << QString() << QString();
        QTest::newRow("listed and typed")
            << spice << QStringList{t("Mild")} << t("Hot") << spice
            << QStringList{t("Mild"), t("Hot")} << QString() << QString();
        // Duplicates are kept, both as chips and in the request; nothing merges equal options.
        QTest::newRow("the same twice")
            << spice << QStringList{t("Mild"), t("Mild")} << QString() << spice
            << QStringList{t("Mild"), t("Mild")} << QString() << QString();
        // Name, listed option and typed option are all trimmed before they are checked and sent.
        // The question mark in "Hot?" shows that options accept some punctuation.
        QTest::newRow("trimmed") << t("  Spice Level ") << QStringList{t(" Mild ")} << t(" Hot? ")
                                 << spice << QStringList{t("Mild"), t("Hot?")} << QString()
                                 << QString();
        QTest::newRow("hyphen") << t("Spice-Level") << QStringList() << t("Mild") << QString()
                                << QStringList() << nameError << QString();
        QTest::newRow("apostrophe") << t("Chef's") << QStringList() << t("Mild") << QString()
                                    << QStringList() << nameError << QString();
        QTest::newRow("accented") << t("Épices") << QStringList() << t("Mild") << QString()
                                  << QStringList() << nameError << QString();
        QTest::newRow("Devanagari") << t("मसाला") << QStringList() << t("Mild") << QString()
                                    << QStringList() << nameError << QString();
        QTest::newRow("blank name") << t("   ") << QStringList() << t("Mild") << QString()
                                    << QStringList() << nameError << QString();
        // Spaces are not the same as an empty field: they count as a typed option that fails, and
        // they block the save even though "Mild" is listed.
        QTest::newRow("blank option while listed")
            << spice << QStringList{t("Mild")} << t("   ") << QString() << QStringList()
            << QString() << optionError;
        QTest::newRow("Arabic option") << spice << QStringList() << t("حار") << QString()
                                       << QStringList() << QString() << optionError;
    }
    void saveRules() {
        QFETCH(QString, name);
        QFETCH(QStringList, listed);
        QFETCH(QString, typed);
        QFETCH(QString, sentName);
        QFETCH(QStringList, sentOptions);
        QFETCH(QString, nameMessage);
        QFETCH(QString, optionMessage);
        ChoicesRun run;
        run.start();
        // The name goes in before the options, because "Add More" refuses an option while the name
        // is invalid. For the same reason the rows with a bad name list no options.
        run.typeInto("phoneAddChoicesName", name);
        for (const QString& option : listed)
            run.addOption(option);
        // Makes sure every listed option really became a chip, so a later mismatch in the request
        // points to the save and not to the setup.
        QCOMPARE(run.chips().size(), listed.size());
        run.typeInto("phoneAddChoicesOption", typed);
        run.click("phoneAddChoicesSave");
        run.answered();
        QCOMPARE(run.error("phoneAddChoicesName"), nameMessage);
        QCOMPARE(run.error("phoneAddChoicesOption"), optionMessage);
        // An empty sentName marks the rows that must be refused; they end here, with no request
        // and the sheet still open.
        if (sentName.isEmpty()) {
            QVERIFY(run.sent().isEmpty());
            QVERIFY(run.shown("phoneAddChoicesSheet"));
            return;
        }
        // The group, the service's reload, then the frame's own.
        QCOMPARE(run.sent(), (QStringList{t("POST AddChoices"), t("GET GetChoicesWithOption"),
                                          t("GET GetChoicesWithOption")}));
        const Json body = run.bodyOf("AddChoices");
        // The keys are collected in the order the body gives them, so the comparison covers their
        // order as well as their names.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{t("shop_id"), t("preference_name"), t("is_active"),
                                    t("choice_options")}));
        // The dumped text includes the quotes, so the shop id has to be the string "101"; the
        // number 101 would fail. The same holds for is_active.
        QCOMPARE(dump(body["shop_id"]), t("\"101\""));
        QCOMPARE(QString::fromStdString(body["preference_name"].get<std::string>()), sentName);
        QCOMPARE(dump(body["is_active"]), t("\"1\""));
        QCOMPARE(run.optionsSent(), sentOptions);
        // Only the frame is left on the route stack, which shows that the sheet closed itself.
        QCOMPARE(run.routes(), QStringList{t("ManageMenuM")});
        QCOMPARE(run.serviceToasts.last(), t("Choice Successfully Added"));
    }

    // "Add More" takes a valid, trimmed option only with a valid name; an empty field changes
    // nothing once options are listed; deleting every chip makes the option required again.
    void addMore() {
        ChoicesRun run;
        run.start();
        // The name is still empty, so the valid option is refused and the message appears under
        // the name.
        run.addOption(t("Mild"));
        QCOMPARE(run.error("phoneAddChoicesName"), nameError);
        QVERIFY(run.chips().isEmpty());
        run.typeInto("phoneAddChoicesName", t("Spice"));
        run.addOption(t("  Mild "));
        QCOMPARE(run.chips(), QStringList{t("Mild")});
        // An accepted option empties the field, ready for the next one.
        QCOMPARE(run.fieldText("phoneAddChoicesOption"), QString());
        QCOMPARE(run.error("phoneAddChoicesOption"), QString());
        // Pressed with an empty field while one option is listed: no chip is added and the
        // existing one stays.
        run.click("phoneAddChoicesAddMore");
        QCOMPARE(run.chips(), QStringList{t("Mild")});
        // Spaces do raise the message here, and the chip already listed is untouched.
        run.addOption(t("   "));
        QCOMPARE(run.error("phoneAddChoicesOption"), optionError);
        QCOMPARE(run.chips(), QStringList{t("Mild")});
        // The spaces are removed first so that the error after "Save" can come only from the empty
        // list, not from what is typed.
        run.typeInto("phoneAddChoicesOption", QString());
        run.click("phoneAddChoicesChipDelete0");
        QVERIFY(run.chips().isEmpty());
        run.click("phoneAddChoicesSave");
        QCOMPARE(run.error("phoneAddChoicesOption"), optionError);
        // Waits before looking at the requests, so one sent late would still be caught.
        run.answered();
        QVERIFY(run.sent().isEmpty());
    }

    // A refused group closes the sheet and is lost, the groups reloaded all the same; a group
    // that never reached the back end keeps the sheet with its name and options.
    void refusedOrNotSent_data() {
        QTest::addColumn<bool>("reached");
        QTest::newRow("refused") << true;
        QTest::newRow("not sent") << false;
    }
    void refusedOrNotSent() {
        QFETCH(bool, reached);
        ChoicesRun run;
        run.start();
        run.typeInto("phoneAddChoicesName", t("Spice"));
        run.addOption(t("Mild"));
        // Left typed and not listed, so a save would carry two options while only one chip exists.
        run.typeInto("phoneAddChoicesOption", t("Hot"));
        // The refusal is a 500 for the next call only. The dropped connection is scripted to stay
        // in force until clearScripts(), so a repeated call would not get through either.
        run.catalogue->script(t("AddChoices"),
                              reached ? kvtest::Answer::withStatus(500, "{}")
                                      : kvtest::Answer::drop(),
                              reached ? prodlists::Times::Next : prodlists::Times::Always);
        run.click("phoneAddChoicesSave");
        run.answered();
        run.catalogue->clearScripts();
        if (reached) {
            QCOMPARE(run.routes(), QStringList{t("ManageMenuM")});
            QCOMPARE(run.serviceToasts.last(), t("Something Went Wrong"));
            // Two reloads, as after a successful save: one from the service and one from the
            // frame.
            QCOMPARE(run.sent().count(t("GET GetChoicesWithOption")), 2);
            return;
        }
        // The sheet is still on top of the frame, so the user can try again without typing
        // everything anew.
        QCOMPARE(run.routes(), (QStringList{t("ManageMenuM"), t("phoneAddChoicesSheet")}));
        QCOMPARE(run.fieldText("phoneAddChoicesName"), t("Spice"));
        // "Hot" was only typed, and the failed save must not turn it into a chip; otherwise the
        // next try would send it twice.
        QCOMPARE(run.chips(), QStringList{t("Mild")});
        QVERIFY(run.takeBanners().isEmpty());
    }

    // While the save runs, "Save" and "Add More" are ignored: one group is sent.
    void pressesWhileSaving() {
        ChoicesRun run;
        run.start();
        run.typeInto("phoneAddChoicesName", t("Spice"));
        run.typeInto("phoneAddChoicesOption", t("Mild"));
        // Holds the answer back so that the two presses after the first "Save" fall while it is
        // still running.
        run.catalogue->delay(t("AddChoices"), 300);
        run.click("phoneAddChoicesSave");
        run.click("phoneAddChoicesSave");
        run.click("phoneAddChoicesAddMore");
        run.answered();
        // Polls for the sheet to close instead of checking once, since the delayed answer may
        // still be under way.
        QTRY_COMPARE(run.routes(), QStringList{t("ManageMenuM")});
        run.answered();
        QCOMPARE(run.sent().count(t("POST AddChoices")), 1);
        // Shows that the ignored "Add More" did not put "Mild" into the request a second time.
        QCOMPARE(run.optionsSent(), QStringList{t("Mild")});
    }

    // The close icon sends nothing, and the next opening starts empty.
    void closeDiscards() {
        ChoicesRun run;
        run.start();
        run.typeInto("phoneAddChoicesName", t("Spice"));
        run.addOption(t("Mild"));
        run.click("phoneAddChoicesClose");
        QCOMPARE(run.routes(), QStringList{t("ManageMenuM")});
        // Opened again from the same frame, so anything the closed sheet had left behind would
        // show up in the fields or chips.
        run.click(run.frame->addButton());
        QCOMPARE(run.fieldText("phoneAddChoicesName"), QString());
        QVERIFY(run.chips().isEmpty());
        run.answered();
        QVERIFY(run.sent().isEmpty());
    }

    // With a second language its name is asked and checked like the choice name, never sent.
    void secondLanguage() {
        ChoicesRun run;
        // Set before start(), so the preference is already in place when the sheet is built and
        // can show the extra field.
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Hindi")));
        run.start();
        auto* second = run.shown<LabelledLineEdit>("phoneAddChoicesSecondName");
        QVERIFY(second);
        QCOMPARE(second->label(), t("Choice Name (Hindi)"));
        run.typeInto("phoneAddChoicesName", t("Spice"));
        run.typeInto("phoneAddChoicesOption", t("Mild"));
        run.click("phoneAddChoicesSave");
        // Name and option are both valid at this point, so the empty second name alone stops the
        // save.
        QCOMPARE(run.error("phoneAddChoicesSecondName"), nameError);
        QVERIFY(run.sent().isEmpty());
        run.typeInto("phoneAddChoicesSecondName", t("Teekha"));
        run.click("phoneAddChoicesSave");
        run.answered();
        QCOMPARE(run.routes(), QStringList{t("ManageMenuM")});
        // Looks through the raw body of every recorded request, not just AddChoices, so the name
        // cannot slip out under another key or call.
        for (const kvtest::RecordedRequest& sent : run.backend.requests())
            QVERIFY(!sent.body.contains("Teekha"));
    }

    void snapshots_data() {
        // The direction is carried as int and turned back into the Qt enum in the test.
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        ChoicesRun run;
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Arabic")));
        run.start(layout);
        run.typeInto("phoneAddChoicesName", t("Spice Level"));
        run.typeInto("phoneAddChoicesSecondName", t("Teekha"));
        run.addOption(t("Mild"));
        run.addOption(t("Medium"));
        run.addOption(t("Extra Hot"));
        // The hyphen makes this option invalid, so "Add More" refuses it and the picture is taken
        // with three chips and a rejected entry.
        run.typeInto("phoneAddChoicesOption", t("Hot-ish"));
        run.click("phoneAddChoicesAddMore");
        QCOMPARE(run.chips(), (QStringList{t("Mild"), t("Medium"), t("Extra Hot")}));
        run.snapshot(t("phone_add_choices_sheet"), layout);
        QWidget* sheet = run.shown("phoneAddChoicesSheet");
        // Translates the sheet's corner into window coordinates and requires its whole rectangle
        // to fit, so a sheet grown by a second name, three chips and a message may not run off the
        // phone screen.
        QVERIFY(run.window()->rect().contains(
            QRect(sheet->mapTo(run.window(), QPoint()), sheet->size())));
        // Lets pending answers finish before the run is destroyed at the end of the row.
        run.answered();
    }
};

// Needs the full application object, because these tests create real widgets.
QTEST_MAIN(AddChoicesSheetMTest)
#include "add_choices_sheet_m_test.moc"
