// The forgotten-password pages, desktop and phone, against the local back end's sign-up service:
// the check of the field, each kind of answer (a request that cannot be sent too), the busy state
// while the request runs, and the ways back to the sign-in.
#include "signupotp_fixture.h"

#include "shell/screens/admin_login_page.h"
#include "signup/screens/forgot_password_page.h"
#include "signup/screens/forgot_password_page_m.h"

#include <QLineEdit>

using namespace otptest;

namespace {

const QString ForgotPath = t("/api/KavrelloRMS/ForgetPasswordWD");

kv::ForgotPasswordBase* openPage(OtpRun& run, Layout layout,
                                 Qt::LayoutDirection direction = Qt::LeftToRight) {
    if (layout == Layout::Phone)
        return run.open<kv::ForgotPasswordPageM>(
            phoneSize, direction, new kv::PlaceholderPage(t("AdminLoginScreenM"), nullptr));
    return run.open<kv::ForgotPasswordPage>(desktopSize, direction);
}

} // namespace

class ForgotPasswordTest : public QObject {
    Q_OBJECT
private slots:
    // An empty field is refused under the field and sends nothing.
    void emptyField_data() {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("desktop") << Layout::Desktop;
        QTest::newRow("phone") << Layout::Phone;
    }
    void emptyField() {
        QFETCH(Layout, layout);
        OtpRun run;
        kv::ForgotPasswordBase* page = openPage(run, layout);
        QCOMPARE(page->errorText(), QString());
        run.click("forgotPasswordSend");
        QCOMPARE(page->errorText(), t("Enter Registered Email Address.."));
        run.answered();
        QCOMPARE(run.requestsTo(ForgotPath), 0);
        QCOMPARE(run.takeToasts(), QStringList());
    }

    // Whatever the answer, the text typed is sent whole with an empty "subDomain", the toast says
    // how it went, the field is emptied and the form shows again. A request that cannot be sent
    // at all ends the busy state too.
    void answers_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("failure"); // 0 none, 1 status 500, 2 connection dropped
        QTest::addColumn<QString>("toast");
        const QString sent = t("S:Password reset link sent to your email");
        const QString unknown = t("F:Email is not registered");
        QTest::newRow("desktop, registered") << Layout::Desktop << ownerEmail << 0 << sent;
        QTest::newRow("phone, registered") << Layout::Phone << ownerEmail << 0 << sent;
        QTest::newRow("desktop, unknown") << Layout::Desktop << t("who@else.test") << 0 << unknown;
        QTest::newRow("phone, not an address") << Layout::Phone << t("abc") << 0 << unknown;
        QTest::newRow("desktop, a & b=c") << Layout::Desktop << t("a & b=c") << 0 << unknown;
        QTest::newRow("desktop, status 500") << Layout::Desktop << ownerEmail << 1 << t("F:error");
        QTest::newRow("desktop, cannot be sent")
            << Layout::Desktop << ownerEmail << 2 << t("F:Check Internet Connection");
        QTest::newRow("phone, cannot be sent")
            << Layout::Phone << ownerEmail << 2 << t("F:Check Internet Connection");
    }
    void answers() {
        QFETCH(Layout, layout);
        QFETCH(QString, typed);
        QFETCH(int, failure);
        QFETCH(QString, toast);
        OtpRun run;
        if (failure == 1)
            run.service->script(t("ForgetPasswordWD"),
                                Answer::json(Json{{"message", "boom"}}, 500));
        if (failure == 2)
            run.service->script(t("ForgetPasswordWD"), Answer::drop(),
                                kvtest::SignupService::Times::Always);
        kv::ForgotPasswordBase* page = openPage(run, layout);
        run.typeInto("forgotPasswordEmailField", typed);
        QCOMPARE(run.signup().forgotPasswordEmailController().text(), typed);
        run.click("forgotPasswordSend");
        run.answered();
        QCOMPARE(run.takeToasts(), QStringList{toast});
        QVERIFY(run.requestsTo(ForgotPath) >= 1);
        const kvtest::RecordedRequest request = run.backend.requestsTo(ForgotPath).first();
        QCOMPARE(request.queryValue(t("emailId")), typed);
        QVERIFY(request.hasQueryItem(t("subDomain")));
        QCOMPARE(request.queryValue(t("subDomain")), QString());
        QVERIFY(!run.signup().isForgotPasswordLoading());
        QVERIFY(!page->isShowingLoader());
        QCOMPARE(run.fieldText("forgotPasswordEmailField"), QString());
        QCOMPARE(run.signup().forgotPasswordEmailController().text(), QString());
        QCOMPARE(page->errorText(), QString());
    }

    // While the request runs only the spinner shows; the form comes back with the answer.
    void busyWhileSending() {
        OtpRun run;
        run.service->delay(t("ForgetPasswordWD"), 1500);
        kv::ForgotPasswordBase* page = openPage(run, Layout::Phone);
        run.typeInto("forgotPasswordEmailField", ownerEmail);
        run.click("forgotPasswordSend");
        QTRY_VERIFY(run.backend.requestsTo(ForgotPath).size() == 1);
        QVERIFY(page->isShowingLoader());
        QVERIFY(run.shown("forgotPasswordSpinner"));
        QVERIFY(!run.shown("forgotPasswordSend"));
        run.answered();
        QVERIFY(!page->isShowingLoader());
        QVERIFY(run.shown("forgotPasswordSend"));
    }

    // The desktop BACK opens a fresh desktop sign-in in this page's place; the phone arrow uncovers
    // the sign-in it was pushed over.
    void leaving() {
        {
            OtpRun run;
            openPage(run, Layout::Desktop);
            run.click("forgotPasswordBack");
            run.answered();
            QCOMPARE(run.routes(), QStringList{t("AdminLoginPage")});
        }
        {
            OtpRun run;
            openPage(run, Layout::Phone);
            run.click("forgotPasswordBackArrow");
            run.answered();
            QCOMPARE(run.routes(), QStringList{t("AdminLoginScreenM")});
        }
    }

    void snapshots_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop ltr") << Layout::Desktop << int(Qt::LeftToRight);
        QTest::newRow("desktop rtl") << Layout::Desktop << int(Qt::RightToLeft);
        QTest::newRow("phone ltr") << Layout::Phone << int(Qt::LeftToRight);
        QTest::newRow("phone rtl") << Layout::Phone << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(Layout, layout);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        OtpRun run;
        openPage(run, layout, dir);
        run.click("forgotPasswordSend");
        const QSize size = layout == Layout::Phone ? phoneSize : desktopSize;
        run.snapshot(layout == Layout::Phone ? t("ForgotPasswordPageM") : t("ForgotPasswordPage"),
                     size, dir);
    }
};

QTEST_MAIN(ForgotPasswordTest)
#include "forgot_password_test.moc"
