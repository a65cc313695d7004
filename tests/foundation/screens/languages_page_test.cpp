// The language page: the search over the four languages, and a choice that is stored and rebuilds
// the application in that language while every state object keeps its contents.
#include "app/my_app.h"
#include "app_run.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/languages_page.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "support/event_turns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using kv::AppPref;
using kv::LanguagesPage;

namespace {

using kvtest::t;

// The full display name is also the value stored as the chosen language, so these must match the
// page's names character for character.
const QString english = t("English");
const QString arabic = t("Arabic - عربي");
const QString hindi = t("Hindi - हिंदी");
const QString gujarati = t("Gujarati - ગુજરાતી");

// Keeps the page's tile order, so comparing the result checks order as well as content.
QStringList tileNames(const LanguagesPage* page) {
    QStringList names;
    for (const kv::LanguageCheckboxTile* tile : page->tiles())
        names << tile->displayName();
    return names;
}

// Null when no shown tile has this name; callers dereference the result at once, so the name must
// be on the page.
kv::LanguageCheckboxTile* tileOf(const LanguagesPage* page, const QString& name) {
    for (kv::LanguageCheckboxTile* tile : page->tiles())
        if (tile->displayName() == name) return tile;
    return nullptr;
}

} // namespace

class LanguagesPageTest : public QObject {
    Q_OBJECT

    // A run whose stored language is English, with the language page over a first page.
    LanguagesPage* openPage(kvtest::AppRun& run, QSize window = kvtest::desktopWindow) {
        // Callers must check for null: the run may fail to open. The language is stored before the
        // window and page are made, so both start in English.
        if (!run.open()) return nullptr;
        AppPref::setLanguage(english);
        AppPref::setLanguageCode(t("en"));
        run.show(window);
        auto* page = new LanguagesPage;
        run.navigator->push(page);
        return page;
    }

private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void searchFilters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("arab") << t("arab") << QStringList{arabic};
        // "ara" is inside both Arabic and Gujarati, while "arab" above fits only Arabic; the
        // search looks anywhere in the name.
        QTest::newRow("ara, in list order") << t("ara") << QStringList{arabic, gujarati};
        QTest::newRow("GUJ, any case") << t("GUJ") << QStringList{gujarati};
        QTest::newRow("native script") << t("हिंदी") << QStringList{hindi};
        QTest::newRow("xyz") << t("xyz") << QStringList();
        // Three letters and three backspaces leave an empty field, which must bring the whole list
        // back.
        QTest::newRow("cleared") << t("hin\b\b\b") << QStringList{english, arabic, hindi, gujarati};
    }
    void searchFilters() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        kvtest::AppRun run;
        LanguagesPage* page = openPage(run);
        QVERIFY(page);
        QCOMPARE(tileNames(page), (QStringList{english, arabic, hindi, gujarati}));
        page->searchField()->setFocus();
        // Typed one character at a time, so the field passes through each partial text. Letters go
        // as Key_unknown with their text, because Hindi letters have no Qt key code of their own.
        for (const QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(page->searchField(), Qt::Key_Backspace);
            else // as a keyboard of any script types it
                QTest::sendKeyEvent(QTest::Click, page->searchField(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        QCOMPARE(page->shownLanguages(), shown);
        QCOMPARE(tileNames(page), shown);
        auto* notFound = page->findChild<QLabel*>(t("noLanguageFound"));
        // findChild also returns hidden labels, so the label can be checked in both cases: it
        // exists throughout and only its visibility changes.
        QCOMPARE(notFound->isVisible(), shown.isEmpty());
        QCOMPARE(notFound->text(), t("No Language Found"));
        // A tile may become visible only in a later event turn, so this waits instead of testing
        // once.
        if (!shown.isEmpty()) QTRY_VERIFY(tileOf(page, shown.first())->isVisible());
    }

    void choiceRebuildsInTheNewLanguage_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("languagesTitle");
        QTest::newRow("Hindi") << hindi << t("hi") << t("भाषा");
        QTest::newRow("Arabic") << arabic << t("ar") << t("اللغات");
        // Unticking the ticked language chooses it again.
        QTest::newRow("English again") << english << t("en") << t("Languages");
    }
    void choiceRebuildsInTheNewLanguage() {
        QFETCH(QString, chosen);
        QFETCH(QString, code);
        QFETCH(QString, languagesTitle);
        kvtest::AppRun run;
        LanguagesPage* page = openPage(run);
        QVERIFY(page);
        QVERIFY(tileOf(page, english)->isTicked());
        QCOMPARE(page->findChild<QLabel*>(t("languagesTitle"))->text(), t("Languages"));
        QCOMPARE(page->findChild<QLabel*>(t("appLanguageValue"))->text(), english);

        // State the objects hold before the rebuild.
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        // One cart line, one visible-screen name and one printer entry give each of the three
        // objects something to lose.
        hub.insertCartItems(kv::CartLine(nlohmann::ordered_json{{"ItemName", "Tea"}}));
        auto& general = kv::AppRegistry::get<kv::GeneralProvider>();
        general.setVisibleScreen(t("PrinterSettingPage"));
        AppPref::setPrinterList({t("{}")});
        auto& printers = kv::AppRegistry::get<kv::PrinterProvider>();
        printers.fetchPrinterList();
        const QStringList created = run.registry->createdNames();
        const QObject* objects[] = {&hub, &general, &printers};

        // Turns null by itself when the page is destroyed; the click below causes that, so page
        // must not be used after it.
        QPointer<LanguagesPage> guard = page;
        QTest::mouseClick(tileOf(page, chosen)->checkBox(), Qt::LeftButton);

        QCOMPARE(AppPref::getLanguage(), std::optional<QString>(chosen));
        QCOMPARE(AppPref::getLanguageCode(), std::optional<QString>(code));
        // A new root took the language page's place; the first page stays beneath it.
        QCOMPARE(run.topClass(), t("MyApp"));
        QCOMPARE(run.navigator->depth(), 2);
        auto* root = qobject_cast<kv::MyApp*>(run.top());
        // The new root may be built in a later event turn, so the test waits before reading its
        // locale.
        QTRY_VERIFY(root->isBuilt());
        QCOMPARE(root->localeCode(), code);
        // The old page may be deleted later than the click, so its end is waited for too.
        QTRY_VERIFY(!guard);

        // The registry sat above the old root: the same objects, with what they held.
        const QObject* after[] = {&kv::AppRegistry::get<kv::MenuScreenProvider>(),
                                  &kv::AppRegistry::get<kv::GeneralProvider>(),
                                  &kv::AppRegistry::get<kv::PrinterProvider>()};
        // Identity is checked first: the references hub, general and printers are only good for
        // the checks below if the rebuild kept the same objects.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after[i], objects[i]);
        // The new root may create more objects, but those created before must still head the list,
        // unchanged and in order.
        QCOMPARE(run.registry->createdNames().mid(0, created.size()), created);
        QCOMPARE(hub.cartItemList().size(), 1);
        QCOMPARE(general.visibleScreen(), t("PrinterSettingPage"));
        QCOMPARE(printers.savedPrinterList().size(), 1);

        // Screens of the new root speak the new language.
        auto* again = new LanguagesPage;
        root->navigator()->push(again);
        QCOMPARE(again->findChild<QLabel*>(t("languagesTitle"))->text(), languagesTitle);
        QCOMPARE(again->findChild<QLabel*>(t("appLanguageValue"))->text(), chosen);
        QVERIFY(tileOf(again, chosen)->isTicked());
        // The direction is application-wide; of the three choices only Arabic turns it right to
        // left.
        QCOMPARE(QApplication::layoutDirection(),
                 code == t("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    }

    // The two rows differ only in window size, so that size is what picks the home class.
    void backOpensTheCashierHome_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("home");
        QTest::newRow("phone") << kvtest::phoneWindow << t("HomePageM");
        QTest::newRow("desktop") << kvtest::desktopWindow << t("HomePage");
    }
    void backOpensTheCashierHome() {
        QFETCH(QSize, window);
        QFETCH(QString, home);
        kvtest::AppRun run;
        LanguagesPage* page = openPage(run, window);
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton*>(t("languagesBackButton")), Qt::LeftButton);
        QCOMPARE(run.topClass(), home);
        // Still two deep: the home replaced the language page instead of being pushed over it.
        QCOMPARE(run.navigator->depth(), 2);
        QCOMPARE(AppPref::getLanguage(), std::optional<QString>(english));
    }
};

QTEST_MAIN(LanguagesPageTest)
#include "languages_page_test.moc"
