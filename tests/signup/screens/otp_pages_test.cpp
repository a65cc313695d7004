// The e-mail code pages, desktop and phone, against the local back end's sign-up service: the code
// mailed on opening, the check through the stored digest, sign-up and the password page, wrong and
// stale codes, the countdown as shown, and the way back to the form.
#include "signupotp_fixture.h"

#include "signup/screens/set_password_m.h"
#include "signup/screens/set_password_page.h"
#include "signup/screens/snack_bar.h"
#include "support/log_capture.h"

#include <QLabel>

using namespace otptest;

namespace {

const QString SignUpPath = t("/api/KavrelloWD/SaveFreeRestaurantWebsiteWD");
const QString MailPath = t("/api/KavrelloWD/sendOTP_Email");

QString passwordPageOf(Layout layout) {
    return layout == Layout::Phone ? t("SetPasswordM") : t("SetPasswordPage");
}
QString codePageOf(Layout layout) {
    return layout == Layout::Phone ? t("OtpVerificationPageM") : t("OtpVerificationPage");
}
const char* verifyButtonOf(Layout layout) {
    return layout == Layout::Phone ? "otpVerifyButton" : "otpContinueButton";
}

void addLayouts() {
    QTest::addColumn<Layout>("layout");
    QTest::newRow("desktop") << Layout::Desktop;
    QTest::newRow("phone") << Layout::Phone;
}

void typeCode(OtpRun& run, const QString& code) {
    auto* entry = run.shown<kv::OtpCodeEntry>("otpCodeEntry");
    QVERIFY(entry);
    entry->setFocus();
    QTest::keyClicks(entry, code);
    run.settle();
}

} // namespace

class OtpPagesTest : public QObject {
    Q_OBJECT
private slots:
    // The mailed code, typed whole or confirmed with the button, starts sign-up once and puts the
    // password page in the code page's place, once; the preferences never hold the clear code.
    void rightCode_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("desktop, sixth digit") << Layout::Desktop << false;
        QTest::newRow("desktop, Continue") << Layout::Desktop << true;
        QTest::newRow("phone, sixth digit") << Layout::Phone << false;
        QTest::newRow("phone, VERIFY") << Layout::Phone << true;
    }
    void rightCode() {
        QFETCH(Layout, layout);
        QFETCH(bool, viaButton);
        const kvtest::LogCapture log;
        OtpRun run;
        kv::OtpVerificationBase* page = run.openCodePage(layout);
        run.answered();
        QCOMPARE(run.takeToasts(), QStringList{t("S:OTP Sent!")});
        QCOMPARE(run.labelText("otpEmail"), newEmail);
        const QString code = run.service->lastCodeFor(newEmail);
        QCOMPARE(code.size(), 6);
        QVERIFY(!run.preferencesFileText().contains(code));

        if (viaButton) {
            // The last digit is held back so the entry does not check on its own.
            typeCode(run, code.left(5));
            QVERIFY(!run.busyDialogShown());
            auto* entry = run.shown<kv::OtpCodeEntry>("otpCodeEntry");
            entry->setText(code);
            page->countdown().tick();
            run.click(verifyButtonOf(layout));
            QCOMPARE(run.labelText("otpCountdown"), t("02:00"));
            QVERIFY(!page->countdown().isRunning());
        } else {
            typeCode(run, code);
        }
        QVERIFY(run.busyDialogShown());
        QCOMPARE(run.requestsTo(SignUpPath), 0);
        QTRY_COMPARE(run.routes(), (QStringList{t("SignUpPage"), passwordPageOf(layout)}));
        run.answered();
        QCOMPARE(run.requestsTo(SignUpPath), 1);
        QCOMPARE(run.signup().signupAttempt(), kv::SignupAttempt::Succeeded);
        QCOMPARE(kv::AppPref::getShopLastID(), std::optional<QString>(t("9001")));
        QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), passwordPageOf(layout)}));
        QVERIFY(!run.busyDialogShown());
        QVERIFY(!run.takeToasts().contains(t("F:InValid OTP!")));
        QVERIFY(log.all().contains(t("Email OTP Response")));
        QVERIFY(!log.all().contains(code));
    }

    // Codes that are not the one stored: refused after the busy second, the countdown stopped
    // where it was, the entry as typed, no sign-up.
    void wrongCode_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("typed");
        QTest::newRow("desktop, other digits") << Layout::Desktop << t("000000");
        QTest::newRow("desktop, six letters") << Layout::Desktop << t("abcdef");
        QTest::newRow("phone, other digits") << Layout::Phone << t("000000");
        QTest::newRow("phone, six letters") << Layout::Phone << t("qwerty");
    }
    void wrongCode() {
        QFETCH(Layout, layout);
        QFETCH(QString, typed);
        OtpRun run;
        kv::OtpVerificationBase* page = run.openCodePage(layout);
        run.answered();
        run.takeToasts();
        for (int i = 0; i < 3; ++i)
            page->countdown().tick();
        typeCode(run, typed);
        QVERIFY(run.busyDialogShown());
        QTRY_VERIFY(!run.busyDialogShown());
        QCOMPARE(run.takeToasts(), QStringList{t("F:InValid OTP!")});
        QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), codePageOf(layout)}));
        // Stopped where the check found it: no more steps however long the owner waits.
        QVERIFY(!page->countdown().isRunning());
        const QString stoppedAt = run.labelText("otpCountdown");
        QVERIFY(stoppedAt <= t("01:57"));
        QTest::qWait(1200);
        QCOMPARE(run.labelText("otpCountdown"), stoppedAt);
        QCOMPARE(page->entry()->text(), typed);
        QCOMPARE(run.requestsTo(SignUpPath), 0);
    }

    // Resend mails a new code: the earlier one no longer matches, the new one does.
    void resendMakesEarlierCodeInvalid_data() { addLayouts(); }
    void resendMakesEarlierCodeInvalid() {
        QFETCH(Layout, layout);
        OtpRun run;
        kv::OtpVerificationBase* page = run.openCodePage(layout);
        run.answered();
        const QString first = run.service->lastCodeFor(newEmail);
        QString second = first;
        while (second == first) {
            run.click("otpResendButton");
            run.answered();
            second = run.service->lastCodeFor(newEmail);
        }
        typeCode(run, first);
        QTRY_VERIFY(!run.busyDialogShown());
        QVERIFY(run.takeToasts().contains(t("F:InValid OTP!")));
        QCOMPARE(run.requestsTo(SignUpPath), 0);

        page->entry()->setText(QString());
        typeCode(run, second);
        QTRY_COMPARE(run.routes(), (QStringList{t("SignUpPage"), passwordPageOf(layout)}));
        run.answered();
        QCOMPARE(run.requestsTo(SignUpPath), 1);
    }

    // Resend at 01:30 goes on from 01:30, one step a tick; at 00:00 it stays there.
    void resendKeepsTheTimeShown_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("atResend");
        QTest::addColumn<QString>("oneLater");
        QTest::newRow("desktop, 01:30") << Layout::Desktop << 30 << t("01:30") << t("01:29");
        QTest::newRow("phone, 01:30") << Layout::Phone << 30 << t("01:30") << t("01:29");
        QTest::newRow("desktop, 00:00") << Layout::Desktop << 121 << t("00:00") << t("00:00");
    }
    void resendKeepsTheTimeShown() {
        QFETCH(Layout, layout);
        QFETCH(int, ticks);
        QFETCH(QString, atResend);
        QFETCH(QString, oneLater);
        OtpRun run;
        kv::OtpVerificationBase* page = run.openCodePage(layout);
        run.answered();
        QCOMPARE(run.labelText("otpCountdown"), t("02:00"));
        for (int i = 0; i < ticks; ++i)
            page->countdown().tick();
        QCOMPARE(run.labelText("otpCountdown"), atResend);
        run.click("otpResendButton");
        run.answered();
        QCOMPARE(run.requestsTo(MailPath), 2);
        QCOMPARE(run.labelText("otpCountdown"), atResend);
        QVERIFY(page->countdown().isRunning());
        page->countdown().tick();
        QCOMPARE(run.labelText("otpCountdown"), oneLater);
    }

    // Too short for the button: refused at once, no busy second, the countdown runs on. Enter on
    // an empty entry asks for the code under the boxes.
    void incompleteCode_data() { addLayouts(); }
    void incompleteCode() {
        QFETCH(Layout, layout);
        OtpRun run;
        kv::OtpVerificationBase* page = run.openCodePage(layout);
        run.answered();
        run.takeToasts();
        auto* entry = run.shown<kv::OtpCodeEntry>("otpCodeEntry");
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(entry->errorText(), t("Enter OTP.."));
        typeCode(run, t("12345"));
        QCOMPARE(entry->errorText(), QString());
        run.click(verifyButtonOf(layout));
        QVERIFY(!run.busyDialogShown());
        QCOMPARE(run.takeToasts(), QStringList{t("F:Please enter valid code!")});
        QVERIFY(page->countdown().isRunning());
        QCOMPARE(run.requestsTo(SignUpPath), 0);
    }

    // EDIT, Back, the back arrow and Escape uncover the form as it was; opening the page again
    // mails a new code and counts from 02:00.
    void backToTheForm_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("control");
        QTest::newRow("desktop EDIT") << Layout::Desktop << t("otpEditButton");
        QTest::newRow("desktop Back") << Layout::Desktop << t("otpBackButton");
        QTest::newRow("desktop Escape") << Layout::Desktop << t("Escape");
        QTest::newRow("phone EDIT") << Layout::Phone << t("otpEditButton");
        QTest::newRow("phone back arrow") << Layout::Phone << t("otpBackArrow");
        QTest::newRow("phone Escape") << Layout::Phone << t("Escape");
    }
    void backToTheForm() {
        QFETCH(Layout, layout);
        QFETCH(QString, control);
        OtpRun run;
        run.openCodePage(layout);
        run.answered();
        if (control == u"Escape")
            QTest::keyClick(run.window.widget()->windowHandle(), Qt::Key_Escape);
        else
            run.click(run.shown(control));
        run.answered();
        QCOMPARE(run.routes(), QStringList{t("SignUpPage")});
        QCOMPARE(run.signup().emailController().text(), newEmail);

        QWidget* again = layout == Layout::Phone
                             ? static_cast<QWidget*>(new kv::OtpVerificationPageM)
                             : static_cast<QWidget*>(new DesktopOtpPage);
        run.window.navigator()->push(again);
        run.answered();
        QCOMPARE(run.requestsTo(MailPath), 2);
        QCOMPARE(run.labelText("otpCountdown"), t("02:00"));
    }

    // An address with no blank in it breaks onto a second line: the card keeps the window's
    // width, with EDIT, the countdown and VERIFY inside it and the whole address shown.
    void longAddressKeepsTheCardInTheWindow_data() { addLayouts(); }
    void longAddressKeepsTheCardInTheWindow() {
        QFETCH(Layout, layout);
        const QString address = t("sabarmati.spice.kitchen.owner.account@example.com");
        OtpRun run;
        run.fillForm();
        run.signup().emailController().setText(address);
        auto* form = new kv::PlaceholderPage(t("SignUpPage"), nullptr);
        if (layout == Layout::Phone)
            run.open<kv::OtpVerificationPageM>(phoneSize, Qt::LeftToRight, form);
        else
            run.open<DesktopOtpPage>(kvtest::OwnerPageRun::desktopSize, Qt::LeftToRight, form);
        run.answered();
        QCOMPARE(run.labelText("otpEmail"), address);
        const QRect window = run.window.widget()->rect();
        for (const char* name :
             {"otpEmail", "otpEditButton", "otpCountdown", verifyButtonOf(layout)}) {
            QWidget* shown = run.shown(t(name));
            QVERIFY2(shown, name);
            const QRect box(shown->mapTo(run.window.widget(), QPoint(0, 0)), shown->size());
            QVERIFY2(window.contains(box), name);
        }
    }

    // A sign-up the back end refuses still leaves the password page alone on top, and the snack
    // bar reaches the window though the code page has gone.
    void refusedSignUp() {
        OtpRun run;
        run.service->script(t("SaveFreeRestaurantWebsiteWD"),
                            Answer::json(kvtest::apiEnvelope(""), 200));
        run.openCodePage(Layout::Desktop);
        run.answered();
        typeCode(run, run.service->lastCodeFor(newEmail));
        QTRY_COMPARE(run.routes(), (QStringList{t("SignUpPage"), t("SetPasswordPage")}));
        run.answered();
        QCOMPARE(run.requestsTo(SignUpPath), 1);
        QCOMPARE(run.signup().signupAttempt(), kv::SignupAttempt::Failed);
        QStringList bars;
        for (const kv::SnackBar* bar : run.window.widget()->findChildren<kv::SnackBar*>())
            bars << bar->message();
        QCOMPARE(bars, QStringList{t("Network problem try again")});
        QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), t("SetPasswordPage")}));
    }

    // A refused mail says so; the page and its countdown carry on.
    void mailRefused() {
        OtpRun run;
        run.service->script(t("sendOTP_Email"), Answer::drop(),
                            kvtest::SignupService::Times::Always);
        kv::OtpVerificationBase* page = run.openCodePage(Layout::Desktop);
        run.answered();
        QCOMPARE(run.takeToasts(), QStringList{t("F:Try Again After Some Time!")});
        QVERIFY(page->countdown().isRunning());
        QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), t("OtpVerificationPage")}));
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
        kv::OtpVerificationBase* page = run.openCodePage(layout, dir);
        run.answered();
        run.takeToasts();
        page->countdown().stop();
        page->entry()->setText(t("482"));
        const QSize size = layout == Layout::Phone ? phoneSize : desktopSize;
        run.snapshot(codePageOf(layout), size, dir);
    }
};

QTEST_MAIN(OtpPagesTest)
#include "otp_pages_test.moc"
