// The food-type chooser: the chosen row marked when it opens again, a tap storing the row and
// closing it, the close icon changing nothing, catalogue texts in the dialog and fixed ones in
// the phone sheet, and the dialog's look in English and Arabic.
#include "add_forms_screen_fixture.h"

#include "catalogue/screens/food_type_picker.h"

#include <QSignalSpy>

using addforms::t;

// Opens the food-type chooser in two ways: through the shared menu state, as a dialog or a phone
// sheet, and directly with its own starting row and callback. Through the state, a tapped row
// becomes the stored index, label and icon, and the next chooser opens with that row marked.
// Opened directly, the pick goes to the callback and the state keeps its value. The tests read
// rows by object name, so the same helpers serve both forms and both languages. start() has to
// come first in a test, and the locale is set after it and before the chooser opens.
class FoodTypePickerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<addforms::ScreenRun> run;

    void start(QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<addforms::ScreenRun>();
        // Done before any test asks the state to show a chooser.
        kv::installFoodTypePickers();
        // Set before show() builds the widgets, so they are created in the wanted direction.
        QApplication::setLayoutDirection(direction);
        run->show(nullptr, size, direction);
    }
    // Returns a list and not a single text, so that no marked row, or two at once, would fail a
    // comparison. Rows that are not on screen are skipped.
    QStringList marked() const {
        QStringList rows;
        for (const char* name : {"foodTypeRowVeg", "foodTypeRowNonVeg", "foodTypeRowEgg"})
            if (auto* row = run->shown<QAbstractButton>(t(name)); row && row->isChecked())
                rows << row->text();
        return rows;
    }
    // The texts in the fixed order Veg, Non-Veg, Egg, whatever their place on screen; a missing
    // row makes the list shorter.
    QStringList rowTexts() const {
        QStringList rows;
        for (const char* name : {"foodTypeRowVeg", "foodTypeRowNonVeg", "foodTypeRowEgg"})
            if (auto* row = run->shown<QAbstractButton>(t(name))) rows << row->text();
        return rows;
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(run->done());
        run.reset();
        // The locale is global and some tests leave it on Arabic, so it is put back for the next
        // one, after the screens are gone.
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    void opensAgainOnTheLastChoice() {
        start();
        // Connected before the chooser opens, since opening it must announce exactly one change.
        QSignalSpy announced(&run->state(), &kv::ManageMenuProvider::changed);
        run->state().showVegNonVegDialog(run->page);
        run->settle();
        QCOMPARE(announced.size(), 1);
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("foodTypeDialog")}));
        // Nothing has been chosen in this new run, so the first row is the starting choice.
        QCOMPARE(marked(), QStringList{t("Veg")});
        run->click(t("foodTypeRowEgg"));
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
        // Indexes follow the row order: Veg is 0, Non-Veg 1 and Egg 2.
        QCOMPARE(run->state().foodTypeIndex(), 2);
        QCOMPARE(run->state().foodTypeLabel(), t("Egg"));
        QCOMPARE(run->state().foodTypeIcon(), t("egg.svg"));

        run->state().showVegNonVegDialog(run->page);
        run->settle();
        QCOMPARE(marked(), QStringList{t("Egg")});
        // The close icon leaves the choice as it was.
        run->click(t("foodTypeClose"));
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
        QCOMPARE(run->state().foodTypeLabel(), t("Egg"));

        // The phone sheet shares the choice.
        run->state().showVegNonvegButtomSheet(run->page);
        run->settle();
        QCOMPARE(marked(), QStringList{t("Egg")});
        run->click(t("foodTypeRowNonVeg"));
        // The stored label has the fixed spelling "Non-Veg", while the dialog's English row reads
        // "Non veg".
        QCOMPARE(run->state().foodTypeLabel(), t("Non-Veg"));
        QCOMPARE(run->state().foodTypeIcon(), t("nonveg.svg"));
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
    }

    void texts_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        // Expected Arabic texts are looked up in the catalogue itself, so a changed translation
        // does not break the test.
        const kv::AppLocalizations* arabic = kv::lookupAppLocalizations(u"ar").value();
        QTest::newRow("dialog en") << false << t("en") << t("Select Veg/Non-Veg/Others")
                                   << QStringList{t("Veg"), t("Non veg"), t("Egg")};
        QTest::newRow("dialog ar")
            << false << t("ar") << arabic->text(u"Select Veg/Non-Veg/Others")
            << QStringList{arabic->text(u"Veg"), arabic->text(u"Non veg"), arabic->text(u"Egg")};
        // Under an Arabic locale the sheet still shows English, which proves that its texts do not
        // come from the catalogue.
        QTest::newRow("sheet ar") << true << t("ar") << t("Select Veg/Non-Veg/Others")
                                  << QStringList{t("Veg"), t("Non-Veg"), t("Egg")};
    }

    // The chooser opened on its own, as the item editor does with its own food type: the fixed
    // texts in a dialog, the given row marked, the pick handed back and nothing else changed.
    void openOnItsOwn() {
        start();
        // With Arabic active, the English rows below can only be the fixed texts.
        kv::AppLocalizations::setCurrentLocale(u"ar");
        // Three different values keep the sources apart: the state holds 1, the chooser is opened
        // on 2 and the tap picks 0. A mark on row 1, or a state of 0 afterwards, would show the
        // two being mixed.
        run->state().setFoodType(1);
        // Captured by reference, so the chooser has to be closed before this test returns; the
        // route check below confirms it. A list also reveals a callback that ran twice.
        QList<int> picks;
        kv::FoodTypePicker::open(run->page, kv::FoodTypePicker::Form::Dialog,
                                 kv::FoodTypePicker::Texts::Fixed, 2,
                                 [&picks](int index) { picks << index; });
        run->settle();
        QCOMPARE(rowTexts(), (QStringList{t("Veg"), t("Non-Veg"), t("Egg")}));
        QCOMPARE(marked(), QStringList{t("Egg")});
        run->click(t("foodTypeRowVeg"));
        QCOMPARE(picks, QList<int>{0});
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
        QCOMPARE(run->state().foodTypeIndex(), 1);
        QCOMPARE(run->state().foodTypeLabel(), t("Non-Veg"));
    }
    void texts() {
        QFETCH(bool, sheet);
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        start(sheet ? kvtest::phoneWindow : kvtest::desktopWindow);
        // Comes before the chooser is opened, so that its texts are made under this locale.
        kv::AppLocalizations::setCurrentLocale(locale);
        if (sheet)
            run->state().showVegNonvegButtomSheet(run->page);
        else
            run->state().showVegNonVegDialog(run->page);
        run->settle();
        QCOMPARE(run->shown<QLabel>(t("foodTypeTitle"))->text(), title);
        QCOMPARE(rowTexts(), rows);
        const kv::Route* top = run->navigator()->topRoute();
        QCOMPARE(top->kind(), sheet ? kv::RouteKind::BottomSheet : kv::RouteKind::Dialog);
        // The sheet has to span the whole width of the phone window.
        if (sheet) QCOMPARE(top->widget()->width(), kvtest::phoneWindow.width());
    }

    // Supplies the direction column, stored as an int and cast back in the test.
    void snapshots_data() { addforms::ScreenRun::addLanguageRows(); }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        start(kvtest::desktopWindow, dir);
        // The locale is derived from the direction, so the picture has matching language and
        // layout.
        kv::AppLocalizations::setCurrentLocale(
            QString::fromLatin1(addforms::ScreenRun::localeOf(dir)));
        // Marks the middle row, so the picture shows a choice other than the starting one.
        run->state().setFoodType(1);
        run->state().showVegNonVegDialog(run->page);
        run->settle();
        QVERIFY(run->saveWindow(t("food-type-dialog"), dir));
        for (const char* row : {"foodTypeRowVeg", "foodTypeRowNonVeg", "foodTypeRowEgg"}) {
            auto* button = run->shown<QAbstractButton>(t(row));
            // Leaves 100 pixels beside the text for the rest of the row: a text 80 wide needs a
            // button of at least 180. A longer translation that would be cut off fails here.
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + 100 <=
                    button->width());
        }
    }
};

QTEST_MAIN(FoodTypePickerTest)
#include "food_type_picker_test.moc"
