// Pictures of the welcome, role-choice and sign-in pages at their layouts' widths (the desktop
// pages also at the smallest window), of the remembered-login sheet, the validation messages and
// the phone exit confirmation, for a person to judge.
#include "sign_in_fixture.h"

#include "foundation/boxes.h"

#include <QLineEdit>
#include <QPushButton>

using signintest::SignInRun;
using signintest::t;

// Each row names a page, a window size and a state word. The test stores a few logins, shows the
// page, brings it into that state with key and mouse events, lets it settle and saves a picture.
// The checks cover the storing and the saving only. The state word picks the input sent and also
// goes into the file name, so a row with a new word needs its own branch in pages().
class SignInSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("state");
        for (const char* page :
             {"dashboardPage", "LoginDashboardPage", "AdminLoginPage", "CashierLoginPage"}) {
            QTest::addRow("%s desktop", page) << t(page) << kvtest::desktopWindow << QString();
            QTest::addRow("%s smallest", page) << t(page) << QSize(800, 600) << QString();
        }
        for (const char* page :
             {"DashBoardPageM", "LoginScreenM", "AdminLoginScreenM", "CashierLoginScreen"})
            QTest::addRow("%s phone", page) << t(page) << kvtest::phoneWindow << QString();
        QTest::newRow("owner errors desktop")
            << t("AdminLoginPage") << kvtest::desktopWindow << t("errors");
        QTest::newRow("staff errors phone")
            << t("CashierLoginScreen") << kvtest::phoneWindow << t("errors");
        QTest::newRow("owner sheet desktop")
            << t("AdminLoginPage") << kvtest::desktopWindow << t("sheet");
        QTest::newRow("staff sheet phone")
            << t("CashierLoginScreen") << kvtest::phoneWindow << t("sheet");
        QTest::newRow("exit dialog phone")
            << t("DashBoardPageM") << kvtest::phoneWindow << t("exit");
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QSize, window);
        QFETCH(QString, state);
        SignInRun run;
        // The logins go into the boxes before the page is built, so the sheet states have entries
        // to list whenever the page reads them.
        for (const char* name : {"meera@chaipoint.in", "ravi.kumar@chaipoint.in"}) {
            auto owner = std::make_shared<kv::SaveAdminLoginData>();
            owner->loginEmail = t(name);
            owner->loginPassword = t("secret");
            QVERIFY(kv::Boxes::getAdminLoginData().value().add(owner));
        }
        for (const char* name : {"asha", "vikram", "leela"}) {
            auto staff = std::make_shared<kv::SaveCashierWaiterLoginData>();
            staff->loginUserName = t(name);
            staff->loginPassword = t("1234");
            QVERIFY(kv::Boxes::getCashierWaiterLoginData().value().add(staff));
        }
        run.show(signintest::makePage(page), window);
        // Both owner pages begin with "Admin" and take the e-mail field. Every other page gets the
        // user name, which does no harm on the welcome pages because only the errors and sheet
        // states use it.
        const char* nameEdit = page.startsWith(u"Admin") ? "emailFieldEdit" : "userNameFieldEdit";
        if (state == u"errors") {
            // No password is typed, so the press meets a filled name field and an untouched
            // password field.
            QTest::keyClicks(run.find<QLineEdit>(nameEdit), t("owner@my-shop"));
            QTest::mouseClick(run.find<QPushButton>("loginButton"), Qt::LeftButton);
        } else if (state == u"sheet") {
            QTest::mouseClick(run.find<QLineEdit>(nameEdit), Qt::LeftButton);
        } else if (state == u"exit") {
            run.pressEscape();
        }
        run.settle();
        QString name = page;
        // AdminLoginPage in the state "errors" becomes AdminLoginPage-errors, while an empty state
        // adds nothing. The row's own title is not used, so rows that agree in page, state and
        // window would ask for the same file name.
        if (!state.isEmpty()) name += u'-' + state;
        if (window == QSize(800, 600)) name += QStringLiteral("-smallest");
        const auto saved = kvtest::saveSnapshot(
            run.page.widget(), kvtest::snapshotName(name, window, Qt::LeftToRight));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(SignInSnapshotTest)
#include "sign_in_snapshot_test.moc"
