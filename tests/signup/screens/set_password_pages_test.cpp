// The password step's pages, desktop and phone: typing, the button, the e-mail sheets and the way
// the step ends, against the local back end.
#include "signup_screens_fixture.h"

#include "signup/screens/set_password_m.h"
#include "signup/screens/set_password_page.h"
#include "signup/screens/set_password_parts.h"

#include <QLineEdit>
#include <QPushButton>

using namespace signuptest;

namespace {

// The two page types share only QWidget as a base, so that is what comes back; callers reach the
// fields and buttons by object name through the run. The form handed to run.open is why the route
// lists below begin with "SignUpPage".
QWidget* openPage(SignupRun& run, Layout layout, Qt::LayoutDirection direction = Qt::LeftToRight) {
    // The sign-up form lies beneath, as when the code page made way for this one.
    auto* form = new kv::PlaceholderPage(t("SignUpPage"), nullptr);
    if (layout == Layout::Phone) return run.open<kv::SetPasswordM>(phoneSize, direction, form);
    return run.open<kv::SetPasswordPage>(desktopSize, direction, form);
}

// The field's object name is also the stem for its parts: "passwordField" has "passwordFieldEdit",
// "passwordFieldTick" and "passwordFieldEye". Renaming a field means renaming these lookups too.
kv::SetPasswordField* field(SignupRun& run, const char* name) {
    return run.shown<kv::SetPasswordField>(name);
}

// Three states as text, so that a flag never written stays distinct from one written as false; a
// failed comparison then prints which of the three it was.
QString flag(const std::optional<bool>& value) {
    return value ? (*value ? t("true") : t("false")) : t("<unset>");
}

// Compared whole, character for character, the "!1" included, so this text and the one the page
// shows can only change together.
const QString Mismatch = t("Entered Passwords do not match.!1 Please re enter the password");
const QString SixDigits = t("Enter 6 Digit Password");
const QString ReEnter = t("Re-enter Password");

} // namespace

// QtTest runs each slot once per row of its _data partner, and each run builds its own SignupRun.
// Runs must start with clear preferences: the refused rows of button() expect the sign-up flag
// unset although rows before them have set it.
class SetPasswordPagesTest : public QObject {
    Q_OBJECT
private slots:
    // What each field shows for what was typed, per layout: the outline, the error line and the
    // tick of exactly six characters.
    void typing_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("passwordRed");
        QTest::addColumn<QString>("passwordLine");
        QTest::addColumn<bool>("confirmationRed");
        QTest::addColumn<QString>("confirmationLine");
        // One character per field, password first: T for a tick shown, - for none. "T-" is a tick
        // beside the password alone.
        QTest::addColumn<QString>("ticks");

        const auto D = Layout::Desktop;
        const auto P = Layout::Phone;
        QTest::newRow("desktop, nothing typed")
            << D << t("") << t("") << false << t("") << false << t("") << t("--");
        // Five characters redden the outline with no line of text beneath, which is why outline
        // and line have columns of their own. The untouched confirmation stays plain.
        QTest::newRow("desktop, short")
            << D << t("12345") << t("") << true << t("") << false << t("") << t("--");
        QTest::newRow("desktop, six matching")
            << D << t("123456") << t("123456") << false << t("") << false << t("") << t("TT");
        // The password is six long, so it keeps its tick and plain outline; only the confirmation,
        // one character short of it, carries the error.
        QTest::newRow("desktop, mismatch")
            << D << t("123456") << t("12345") << false << t("") << true << Mismatch << t("T-");
        // Seven characters are no error on the desktop, yet they earn no tick, since the tick
        // wants exactly six.
        QTest::newRow("desktop, seven matching")
            << D << t("abcdefg") << t("abcdefg") << false << t("") << false << t("") << t("--");
        // The phone fields are red and ask for six digits before anything is typed, unlike the
        // desktop's, which start plain.
        QTest::newRow("phone, nothing typed")
            << P << t("") << t("") << true << SixDigits << true << SixDigits << t("--");
        // At four characters the two phone fields differ: the password's line goes blank while the
        // confirmation still asks for six digits.
        QTest::newRow("phone, short")
            << P << t("1234") << t("1234") << true << t("") << true << SixDigits << t("--");
        // On the phone the outline stays red even for six matching characters, and the line asks
        // to re-enter; only the ticks tell this state from an incomplete one.
        QTest::newRow("phone, six matching")
            << P << t("123456") << t("123456") << true << ReEnter << true << ReEnter << t("TT");
        // The phone never names the mismatch here: the confirmation's line follows its own length,
        // and five characters still give the six-digit text.
        QTest::newRow("phone, mismatch")
            << P << t("123456") << t("12345") << true << ReEnter << true << SixDigits << t("T-");
    }
    void typing() {
        QFETCH(Layout, layout);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, passwordRed);
        QFETCH(QString, passwordLine);
        QFETCH(bool, confirmationRed);
        QFETCH(QString, confirmationLine);
        QFETCH(QString, ticks);
        SignupRun run;
        openPage(run, layout);
        // An empty text is not typed at all, so the "nothing typed" rows see fields that were
        // never edited.
        if (!password.isEmpty()) run.typeInto("passwordFieldEdit", password);
        if (!confirmation.isEmpty()) run.typeInto("confirmPasswordFieldEdit", confirmation);
        kv::SetPasswordField* first = field(run, "passwordField");
        kv::SetPasswordField* second = field(run, "confirmPasswordField");
        QVERIFY(first && second);
        QCOMPARE(first->isInErrorState(), passwordRed);
        QCOMPARE(first->shownError(), passwordLine);
        QCOMPARE(second->isInErrorState(), confirmationRed);
        QCOMPARE(second->shownError(), confirmationLine);
        // A part that is not shown comes back as null, which gives the dash. For "123456" against
        // "12345" only the first tick is found, making "T-".
        const QString shownTicks = QString(run.shown("passwordFieldTick") ? u'T' : u'-') +
                                   QString(run.shown("confirmPasswordFieldTick") ? u'T' : u'-');
        QCOMPARE(shownTicks, ticks);
        // The text hides behind stars until its eye is pressed.
        QCOMPARE(first->edit()->echoMode(), QLineEdit::Password);
        run.click("passwordFieldEye");
        QCOMPARE(first->edit()->echoMode(), QLineEdit::Normal);
        // Each eye uncovers its own field only.
        QCOMPARE(second->edit()->echoMode(), QLineEdit::Password);
        run.click("passwordFieldEye");
        QCOMPARE(first->edit()->echoMode(), QLineEdit::Password);
    }

    // "GET STARTED FOR FREE" per layout: both need equal, non-empty texts. A refused press
    // raises the mismatch flag and changes nothing else: the desktop shows the mismatch under
    // the confirmation, two empty fields included; the phone keeps the lines its fields show.
    void button_data() {
        // Rows stream their values in the order of these columns. The last three describe a
        // refused press and are not compared in rows where the request is sent.
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("confirmationLine");
        QTest::addColumn<bool>("passwordRed");
        QTest::addColumn<QString>("passwordLine");
        for (Layout layout : {Layout::Desktop, Layout::Phone}) {
            const bool phone = layout == Layout::Phone;
            const QString name = phone ? t("phone, ") : t("desktop, ");
            // The confirmation's line after a refused press. Both refused phone rows leave it
            // under six characters ("secre" and nothing), so the phone shows the six-digit text in
            // each.
            const QString refused = phone ? SixDigits : Mismatch;
            QTest::newRow(qPrintable(name + t("six equal")))
                << layout << t("secret") << t("secret") << true << (phone ? ReEnter : t(""))
                << phone << t("");
            // Length does not hold the button back: four equal characters are sent although both
            // phone fields and the desktop password are red.
            QTest::newRow(qPrintable(name + t("four equal")))
                << layout << t("abcd") << t("abcd") << true << (phone ? SixDigits : t("")) << true
                << t("");
            QTest::newRow(qPrintable(name + t("different")))
                << layout << t("secret") << t("secre") << false << refused << phone
                << (phone ? ReEnter : t(""));
            // Equal texts, but empty, so the press is refused; the desktop reports this as a
            // mismatch too and leaves the password field plain.
            QTest::newRow(qPrintable(name + t("both empty")))
                << layout << t("") << t("") << false << refused << phone
                << (phone ? SixDigits : t(""));
        }
    }
    void button() {
        QFETCH(Layout, layout);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, sent);
        QFETCH(QString, confirmationLine);
        QFETCH(bool, passwordRed);
        QFETCH(QString, passwordLine);
        SignupRun run;
        // The delay keeps the request open while the sheet is checked; an answer already in would
        // have replaced the pages with the owner sign-in.
        run.backend.setAnswer(passwordPath, firstEnvelope("1234|5678").delayed(1500));
        openPage(run, layout);
        if (!password.isEmpty()) run.typeInto("passwordFieldEdit", password);
        if (!confirmation.isEmpty()) run.typeInto("confirmPasswordFieldEdit", confirmation);
        run.click("getStartedButton");
        // One comparison serves both outcomes: the sheet must be on top when the request was sent
        // and must not be when it was refused.
        QCOMPARE(run.routes().last() == kv::SetPasswordEmailSheet::objectNameOfSheet(), sent);
        // Read before the answer is waited for: the flag is set by the press itself, not by the
        // server's reply.
        QCOMPARE(flag(kv::AppPref::getIsSignUpDone()), sent ? t("true") : t("<unset>"));
        if (!sent) {
            QCOMPARE(field(run, "confirmPasswordField")->shownError(), confirmationLine);
            QCOMPARE(field(run, "passwordField")->isInErrorState(), passwordRed);
            QCOMPARE(field(run, "passwordField")->shownError(), passwordLine);
        }
        run.answered();
        QCOMPARE(run.requestsTo(passwordPath), sent ? 1 : 0);
        // Only an accepted press has a recorded request; first() on an empty list would be
        // invalid.
        if (sent)
            QCOMPARE(run.backend.requestsTo(passwordPath).first().queryValue(t("password")),
                     password);
    }

    // However the owner leaves, the step ends with the owner sign-in of the layout as the only
    // page; a press while the request runs sends nothing more.
    void endsOnSignInAlone_data() {
        QTest::addColumn<Layout>("layout");
        // Empty means no sheet button is pressed and the answer alone ends the step.
        QTest::addColumn<QString>("leaveBy");
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<bool>("signUpDone");
        QTest::newRow("desktop, waits on the sheet")
            << Layout::Desktop << t("") << t("AdminLoginPage") << true;
        QTest::newRow("desktop, skips")
            << Layout::Desktop << t("emailSheetSkip") << t("AdminLoginPage") << true;
        QTest::newRow("desktop, gets started")
            << Layout::Desktop << t("emailSheetGetStarted") << t("AdminLoginPage") << true;
        QTest::newRow("phone, waits on the sheet")
            << Layout::Phone << t("") << t("AdminLoginScreenM") << true;
        QTest::newRow("phone, gets started")
            << Layout::Phone << t("emailSheetGetStarted") << t("AdminLoginScreenM") << true;
    }
    void endsOnSignInAlone() {
        QFETCH(Layout, layout);
        QFETCH(QString, leaveBy);
        QFETCH(QString, signIn);
        SignupRun run;
        // The answer must still be on its way when the sheet's button is pressed below, so that
        // leaving early and the late reply are both exercised.
        run.backend.setAnswer(passwordPath, firstEnvelope("1234|5678").delayed(1500));
        openPage(run, layout);
        run.typeInto("passwordFieldEdit", t("secret"));
        run.typeInto("confirmPasswordFieldEdit", t("secret"));
        run.click("getStartedButton");
        const QString pageName = layout == Layout::Phone ? t("SetPasswordM") : t("SetPasswordPage");
        QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), pageName,
                                            kv::SetPasswordEmailSheet::objectNameOfSheet()}));
        if (!leaveBy.isEmpty()) {
            run.click(qPrintable(leaveBy));
            // The sign-in takes the sheet's place at once, but the form and the password page
            // remain beneath until the answer arrives.
            QCOMPARE(run.routes(), (QStringList{t("SignUpPage"), pageName, signIn}));
        }
        run.answered();
        // The answer clears what lay beneath. After an early press the sign-in must still appear
        // once, not a second time on top of the first.
        QCOMPARE(run.routes(), QStringList{signIn});
        QCOMPARE(run.requestsTo(passwordPath), 1);
        // The part of "1234|5678" before the bar becomes the shop id.
        QCOMPARE(*kv::AppPref::getShopId(), t("1234"));
        QCOMPARE(*kv::AppPref::getShopCurrency(), t("Rs."));
        QCOMPARE(flag(kv::AppPref::getIsSignUpDone()), t("true"));
        QCOMPARE(run.requestsTo(businessPath), 1);
    }

    // A refused request says so in the snack bar and stores nothing; the sheet stays, and its
    // buttons still lead to the owner sign-in.
    void refusedRequestShowsSnackBar() {
        SignupRun run;
        // An empty payload is how the back end refuses here. No delay is needed, as nothing is
        // checked before the answer.
        run.backend.setAnswer(passwordPath, firstEnvelope(""));
        openPage(run, Layout::Desktop);
        run.typeInto("passwordFieldEdit", t("secret"));
        run.typeInto("confirmPasswordFieldEdit", t("secret"));
        run.click("getStartedButton");
        run.answered();
        auto* bar = run.shown<kv::SnackBar>("snackBar");
        QVERIFY(bar);
        QCOMPARE(bar->message(), t("Network problem try again"));
        QCOMPARE(run.routes().last(), kv::SetPasswordEmailSheet::objectNameOfSheet());
        // Still the id from before the press; an accepted answer would have replaced it.
        QCOMPARE(*kv::AppPref::getShopId(), t("101"));
        QCOMPARE(run.requestsTo(detailsPath), 0);
        run.click("emailSheetSkip");
        // With no accepted answer to clear the pages, the form and the password page stay under
        // the sign-in, unlike in endsOnSignInAlone.
        QCOMPARE(run.routes(),
                 (QStringList{t("SignUpPage"), t("SetPasswordPage"), t("AdminLoginPage")}));
    }

    // The phone page's back arrow uncovers the sign-up form.
    void phoneBackClosesThePage() {
        SignupRun run;
        openPage(run, Layout::Phone);
        run.click("setPasswordBack");
        run.answered();
        QCOMPARE(run.routes(), QStringList{t("SignUpPage")});
    }

    void snapshots_data() { kvtest::addSnapshotRows({t("setPassword"), t("setPasswordSheet")}); }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        SignupRun run;
        // Delayed so that the sheet is pictured with its request still open, before the refusal
        // could add a snack bar.
        run.backend.setAnswer(passwordPath, firstEnvelope("").delayed(1500));
        const auto dir = Qt::LayoutDirection(direction);
        // The size alone picks the layout: any size other than the phone's opens the desktop page.
        openPage(run, size == phoneSize ? Layout::Phone : Layout::Desktop, dir);
        run.typeInto("passwordFieldEdit", t("secret"));
        if (kind == t("setPassword")) {
            // One character short on purpose, so the picture includes the fields' error state.
            run.typeInto("confirmPasswordFieldEdit", t("secre"));
        } else {
            run.typeInto("confirmPasswordFieldEdit", t("secret"));
            run.click("getStartedButton");
        }
        // Taken without waiting for the answer, which would undo the delay set above.
        run.snapshot(kind, size, dir);
    }
};

QTEST_MAIN(SetPasswordPagesTest)
#include "set_password_pages_test.moc"
