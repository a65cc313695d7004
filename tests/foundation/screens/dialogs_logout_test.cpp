// The log-out confirmation and the message alert: what they say in each language, and that
// "Yes" signs out, empties the cart and opens the role choice of the layout, keeping the shop.
#include "app_run.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using kv::AppPref;
using kv::CustomAlertDialog;

namespace {

using kvtest::t;

// Call this only after AppRun::open(), which creates the registry and registers the state objects.
// The reference must not be kept beyond the run, whose destructor empties the registry.
kv::MenuScreenProvider& hub() {
    return kv::AppRegistry::get<kv::MenuScreenProvider>();
}

} // namespace

// Each test builds its own AppRun, so sign-in flags, cart and language start afresh for every row.
// The order inside a test matters: open() first, then language and preferences, then show(), then
// the dialog. From then on run.find() looks inside the dialog, because it searches the route on
// top.
class DialogsLogoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Builds one row per supported language from the catalogue itself, so a newly added language
    // is covered without a change here. The catalogue text has no question mark; the expected
    // question adds it.
    void questionInEveryLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("yes");
        for (const QString& code : kv::AppLocalizations::supportedLanguageCodes()) {
            const auto texts = kv::lookupAppLocalizations(code);
            QVERIFY(texts);
            QTest::newRow(code.toLatin1().constData())
                << code << (*texts)->text(u"Are you sure you want to logout") + u'?'
                << (*texts)->text(u"Cancel") << (*texts)->text(u"Yes");
        }
    }
    void questionInEveryLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, question);
        QFETCH(QString, cancel);
        QFETCH(QString, yes);
        kvtest::AppRun run;
        QVERIFY(run.open());
        kv::AppLocalizations::setCurrentLocale(code);
        run.show(kvtest::desktopWindow);
        CustomAlertDialog().showLogOutAlertDialog(run.page);
        const QString shown = run.find<QLabel>("logOutQuestion")->text();
        QCOMPARE(shown, question);
        QVERIFY(shown.endsWith(u'?'));
        // If a catalogue text came with its own mark, the expected question would hold two as well
        // and the comparison would still pass. This check catches that case.
        QVERIFY(!shown.endsWith(QStringLiteral("??")));
        QCOMPARE(run.find<QPushButton>("logOutCancel")->text(), cancel);
        QCOMPARE(run.find<QPushButton>("logOutYes")->text(), yes);
    }

    void yesSignsOut_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("roleChoice");
        QTest::newRow("phone") << kvtest::phoneWindow << t("LoginScreenM");
        QTest::newRow("desktop") << kvtest::desktopWindow << t("LoginDashboardPage");
        // 600 wide is the desktop layout already.
        QTest::newRow("600 wide") << QSize(600, 800) << t("LoginDashboardPage");
    }
    void yesSignsOut() {
        QFETCH(QSize, window);
        QFETCH(QString, roleChoice);
        kvtest::AppRun run;
        QVERIFY(run.open());
        // Both flags start as true, so finding false afterwards proves that each was cleared,
        // whichever role was signed in.
        AppPref::setIsAdminLogin(true);
        AppPref::setIsUserLogin(true);
        // The shop and the user name are set so that the test can show they outlive the sign-out.
        AppPref::setShopId(t("417"));
        AppPref::setUserName(t("Asha"));
        hub().insertCartItems(kv::CartLine(nlohmann::ordered_json{{"ItemName", "Tea"}}));
        hub().insertCartItems(kv::CartLine(nlohmann::ordered_json{{"ItemName", "Bun"}}));
        run.show(window);
        // Guarded pointers, here and for the confirmation, turn null when their object is deleted,
        // so both can be asked about after the click.
        QPointer<QWidget> home = run.page;

        QPointer<kv::Route> confirmation = CustomAlertDialog().showLogOutAlertDialog(run.page);
        QVERIFY(confirmation);
        QTest::mouseClick(run.find<QPushButton>("logOutYes"), Qt::LeftButton);

        // Compares with a stored false: a flag that was merely removed would give an empty
        // optional and fail.
        QCOMPARE(AppPref::getIsAdminLogin(), std::optional<bool>(false));
        QCOMPARE(AppPref::getIsUserLogin(), std::optional<bool>(false));
        QVERIFY(hub().cartItemList().isEmpty());
        QCOMPARE(AppPref::getShopId(), std::optional<QString>(t("417")));
        QCOMPARE(AppPref::getUserName(), std::optional<QString>(t("Asha")));
        // The role choice took the place of the confirmation and of the signed-out page.
        QCOMPARE(run.topClass(), roleChoice);
        QCOMPARE(run.navigator->topRoute()->kind(), kv::RouteKind::Page);
        // Two routes were open before the click, the page and the confirmation. A depth of 1 shows
        // that the role choice replaced both, so there is no way back to the signed-out page.
        QCOMPARE(run.navigator->depth(), 1);
        // The route may be deleted already or just closed; either counts as gone.
        QVERIFY(!confirmation || !confirmation->isActive());
        // The old page may be deleted only once the event loop runs again, so this waits instead
        // of checking at once.
        QTRY_VERIFY(!home);
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("tapOutside");
        QTest::newRow("Cancel") << false;
        QTest::newRow("tap beside it") << true;
    }
    // Both ways out of the question must leave the sign-in flag and the one cart line as they
    // were, with just the base page open.
    void cancelChangesNothing() {
        QFETCH(bool, tapOutside);
        kvtest::AppRun run;
        QVERIFY(run.open());
        AppPref::setIsUserLogin(true);
        hub().insertCartItems(kv::CartLine(nlohmann::ordered_json{{"ItemName", "Tea"}}));
        run.show(kvtest::desktopWindow);
        QPointer<kv::Route> confirmation = CustomAlertDialog().showLogOutAlertDialog(run.page);
        if (tapOutside)
            run.tapOutside();
        else
            QTest::mouseClick(run.find<QPushButton>("logOutCancel"), Qt::LeftButton);
        QVERIFY(!confirmation || !confirmation->isActive());
        QCOMPARE(run.navigator->depth(), 1);
        QCOMPARE(AppPref::getIsUserLogin(), std::optional<bool>(true));
        QCOMPARE(hub().cartItemList().size(), 1);
    }

    void messageAlert_data() {
        QTest::addColumn<bool>("tapOutside");
        QTest::newRow("OK") << false;
        QTest::newRow("tap beside it") << true;
    }
    // Title and message are shown as the caller passes them. Unlike the update prompts, this alert
    // closes with a tap beside it as well as with its button.
    void messageAlert() {
        QFETCH(bool, tapOutside);
        kvtest::AppRun run;
        QVERIFY(run.open());
        // A language other than English, so that an "OK" taken from the catalogue could show up as
        // a translation.
        kv::AppLocalizations::setCurrentLocale(u"hi");
        run.show(kvtest::desktopWindow);
        QPointer<kv::Route> alert = CustomAlertDialog().showCustomAlertDialog(
            run.page, t("Login failed"), t("Invalid user name or password"));
        QVERIFY(alert);
        auto* title = run.find<QLabel>("customAlertDialogTitle");
        QCOMPARE(title->text(), t("Login failed"));
        QCOMPARE(title->palette().color(QPalette::WindowText), CustomColors().primaryColor);
        QCOMPARE(run.find<QLabel>("customAlertDialogMessage")->text(),
                 t("Invalid user name or password"));
        auto* ok = run.find<QPushButton>("customAlertDialogOk");
        QCOMPARE(ok->text(), t("OK")); // in every language
        if (tapOutside)
            run.tapOutside();
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!alert || !alert->isActive());
        QCOMPARE(run.navigator->depth(), 1);
    }
};

QTEST_MAIN(DialogsLogoutTest)
#include "dialogs_logout_test.moc"
