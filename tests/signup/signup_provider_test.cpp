/*
 * Drives a signupProvider against a local test back end and checks what it sends, stores and
 * shows. A typical test sets the answer for a path, shows a page, fills the provider's form and
 * waits for the returned task; it then reads the received requests, the preferences, the route
 * names and the toasts or snack bars. Answers and settings must be in place before the call that
 * uses them. Several tests follow the shop id from the sign-up answer through AppPref to
 * shopLastIdForPassword, which the password step reads.
 */
#include "signup_fixture.h"

#include <QSignalSpy>

using kv::SignupAttempt;
using kvtest::Answer;
using kvtest::apiEnvelope;
using kvtest::waitForTask;
using namespace signuptest;

namespace {

const QString CodePath = t("/api/KavrelloWD/sendOTP_Email");
const QString ForgotPath = t("/api/KavrelloRMS/ForgetPasswordWD");

// A missing key reads as "<absent>", so a test can tell a value that was never stored from one
// stored as empty text.
QString pref(const char* key) {
    const auto value = kv::AppPref::store().getString(t(key));
    return value ? *value : t("<absent>");
}

// Gives an empty optional a visible text, so a missing shop id and a present one go through the
// same QCOMPARE.
QString optionalText(const std::optional<QString>& value) {
    return value ? *value : t("<none>");
}

// The name carries an apostrophe, blanks, an accent and an ampersand to exercise both the URL
// encoding and the subdomain rule. The latitude is a whole number on purpose: it must go out as
// "23.0", not "23".
kv::PlaceSuggestion joesCafe() {
    Json place;
    place["name"] = t("Joe\x27s Café & Bar").toStdString();
    place["formatted_address"] = "12 Ring Road, Ahmedabad";
    place["geometry"]["location"]["lat"] = 23.0;
    place["geometry"]["location"]["lng"] = 72.5714;
    return {place};
}

// The blanks around name and e-mail show where the provider trims, and "+" and "=" must be encoded
// in a query. The shop name is left out, so a caller has to set it through selectPlace or
// restaurantNameController.
void fillForm(kv::signupProvider& signup) {
    signup.fullNameController().setText(t(" Joe Smith "));
    signup.emailController().setText(t(" joe@example.com "));
    signup.setCountryCode(t("+91"));
    signup.setMobileNumber(t("9876543210"));
    signup.promoCodeController().setText(t("WELCOME=1"));
}

} // namespace

// Each test works on its own Env, so stored ids, queued answers and recorded toasts belong to one
// run only.
class SignupProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Env> m_env;

private slots:
    // Qt Test calls init and cleanup around every data row, not just around every test function,
    // so rows of one table do not share a provider.
    void init() { m_env = std::make_unique<Env>(); }
    void cleanup() { m_env.reset(); }

    // The seventeen keys in order, every value encoded, the place's coordinates as numbers.
    void signupQueryGolden() {
        // Fixes the exact request of a successful sign-up, then the state it leaves behind.
        // Picking the place is what supplies the shop name, the subdomain, the address and the
        // coordinates; the rest comes from fillForm.
        Env& env = *m_env;
        env.backend.setAnswer(signupPath, Answer::json(apiEnvelope("5150")));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        fillForm(*env.provider);
        env.provider->selectPlace(joesCafe());
        // "Joe's Café & Bar" loses the apostrophe, the blanks, the "é" and the "&" and is
        // lower-cased, which gives "joescafbar". The query below carries that value twice, as
        // subdomain and as new_subdomain.
        QCOMPARE(env.provider->shopSubdomain(), t("joescafbar"));

        QVERIFY(waitForTask(env.provider->signup(page)));

        const auto sent = env.backend.requestsTo(signupPath);
        QCOMPARE(sent.size(), 1);
        // Compared as raw bytes because decoded items would hide encoding mistakes: a blank must
        // be %20, the "+" of "+91" must be %2B, and "é" becomes its two UTF-8 bytes %C3%A9. The
        // full name goes out whole in fname, while lname stays empty.
        QCOMPARE(sent[0].rawQuery,
                 QByteArray("fname=Joe%20Smith&lname=&uemail=joe%40example.com"
                            "&shopname=Joe%27s%20Caf%C3%A9%20%26%20Bar&subdomain=joescafbar"
                            "&new_subdomain=joescafbar&country_code=%2B91"
                            "&txt_user_mobileno=9876543210&txt_user_promocode=WELCOME%3D1"
                            "&txt_country=&txt_state=&txt_city=&txt_area=&txt_pincode="
                            "&txt_latitude=23.0&txt_longitude=72.5714"
                            "&txt_address=12%20Ring%20Road%2C%20Ahmedabad"));
        QCOMPARE(sent[0].queryItems.size(), 17);
        QCOMPARE(sent[0].queryValue(t("shopname")), t("Joe's Café & Bar"));

        // Stored as typed, and the password page in place of the page that asked.
        QCOMPARE(pref("subdomain"), t("joescafbar"));
        QCOMPARE(pref("shop_last_id"), t("5150"));
        // The preference keeps the blanks around the address, although uemail in the query was
        // sent without them.
        QCOMPARE(pref("shopEmail"), t(" joe@example.com "));
        QCOMPARE(pref("shopName"), t("Joe's Café & Bar"));
        QCOMPARE(pref("shop_country"), t(""));
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("SetPasswordPage")}));
        QCOMPARE(env.passwordPagesMade, 1);
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::Succeeded);
        QCOMPARE(optionalText(waitForTask(env.provider->shopLastIdForPassword())), t("5150"));
        QVERIFY(env.toasts.isEmpty());
    }

    // A pick wins over the device position; without one the device position is sent.
    void coordinatesSent_data() {
        // The expected texts always have a decimal part: the device longitude is set as "-3" and
        // must be sent as "-3.0".
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::newRow("picked place") << true << "23.0"
                                      << "72.5714";
        QTest::newRow("device position") << false << "10.5"
                                         << "-3.0";
    }
    void coordinatesSent() {
        QFETCH(bool, picked);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        Env& env = *m_env;
        // The device position comes from these two settings, so they are set before
        // checkPermission starts the lookup.
        kv::Settings::setOverride(t(kv::Settings::LocationLatitude), t("10.5"));
        kv::Settings::setOverride(t(kv::Settings::LocationLongitude), t("-3"));
        env.backend.setAnswer(signupPath, Answer::json(apiEnvelope("77")));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        QCoro::waitFor(env.provider->checkPermission(page));
        // Locating may still run after checkPermission has finished. Signing up before it ends
        // could leave the row without a pick with no coordinates, and sign-up sends nothing then.
        QTRY_VERIFY(!env.provider->isLocating());
        fillForm(*env.provider);
        // Without a pick nothing else fills in the restaurant name, so it is typed here for both
        // rows.
        env.provider->restaurantNameController().setText(t("Chai Point"));
        if (picked) env.provider->selectPlace(joesCafe());

        QVERIFY(waitForTask(env.provider->signup(page)));
        const auto sent = env.backend.requestsTo(signupPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue(t("txt_latitude")), latitude);
        QCOMPARE(sent[0].queryValue(t("txt_longitude")), longitude);
    }

    // Every failure says so on the page and leaves the password step nothing to send, not even
    // the id an earlier run stored.
    void signupFailures_data() {
        // The second column counts requests that reach the test back end. It is 0 without
        // coordinates because sign-up stops before sending, and 0 for "unreachable" because the
        // request goes to another port.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("requests");
        QTest::newRow("no coordinates") << "no coordinates" << 0;
        QTest::newRow("status 500") << "500" << 1;
        QTest::newRow("data not text") << "number" << 1;
        QTest::newRow("empty data") << "empty" << 1;
        QTest::newRow("not JSON") << "garbage" << 1;
        QTest::newRow("unreachable") << "unreachable" << 0;
    }
    void signupFailures() {
        QFETCH(QString, script);
        QFETCH(int, requests);
        Env& env = *m_env;
        // An id from an earlier run. It must still be in the preferences at the end, yet the
        // password step must not be given it.
        QVERIFY(kv::AppPref::setShopLastID(t("999")));
        if (script == u"500") env.backend.setAnswer(signupPath, Answer::withStatus(500, "oops"));
        // The same digits as in the successful case, but as a JSON number: the id is accepted only
        // as text.
        if (script == u"number") env.backend.setAnswer(signupPath, Answer::json(apiEnvelope(5150)));
        if (script == u"empty") env.backend.setAnswer(signupPath, Answer::json(apiEnvelope("")));
        if (script == u"garbage")
            env.backend.setAnswer(signupPath, Answer::bytes("<html>", "text/html"));
        // Points the provider at a local port nobody listens on, so the connection fails without
        // any outside network.
        if (script == u"unreachable")
            kv::Settings::setOverride(
                t(kv::Settings::FirstBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        fillForm(*env.provider);
        // The name is typed for every row, so "no coordinates" lacks the picked place and not the
        // shop name.
        env.provider->restaurantNameController().setText(t("Joe's Café & Bar"));
        if (script != u"no coordinates") env.provider->selectPlace(joesCafe());
        QCOMPARE(env.provider->hasSignupCoordinates(), script != u"no coordinates");

        QVERIFY(!waitForTask(env.provider->signup(page)));

        QCOMPARE(env.backend.requestsTo(signupPath).size(), requests);
        QCOMPARE(env.toasts, QStringList());
        // The failure is shown in a snack bar on the page, not as a toast, and the code page stays
        // current so the user can try again.
        QCOMPARE(env.snackBars(), QStringList({t("Network problem try again")}));
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("OtpVerificationPage")}));
        QCOMPARE(env.passwordPagesMade, 0);
        QCOMPARE(pref("shop_last_id"), t("999"));
        QCOMPARE(pref("subdomain"), t("<absent>"));
        QCOMPARE(pref("shopName"), t("<absent>"));
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::Failed);
        // The failed attempt hides the stored "999" without erasing it: the preference still holds
        // it, but the password step gets no id.
        QCOMPARE(optionalText(waitForTask(env.provider->shopLastIdForPassword())), t("<none>"));
    }

    // The code page has put the password page in its place while the answer was on its way:
    // the answer changes no page, and a failure still shows on the page now current. The
    // password step asked meanwhile waits for the answer.
    void codePageGone_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("success") << true;
        QTest::newRow("failure") << false;
    }
    void codePageGone() {
        QFETCH(bool, succeeds);
        Env& env = *m_env;
        QVERIFY(kv::AppPref::setShopLastID(t("999")));
        // The 1500 ms delay keeps the attempt pending long enough to replace the page and ask for
        // the id. Empty data makes the same answer a failure.
        env.backend.setAnswer(signupPath,
                              Answer::json(apiEnvelope(succeeds ? "5150" : "")).delayed(1500));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        fillForm(*env.provider);
        env.provider->selectPlace(joesCafe());

        // The task is kept and not awaited yet, because the steps below have to happen while it
        // runs.
        auto signup = env.provider->signup(page);
        // Runs the event loop until the request has arrived, so the page is replaced after sending
        // and not before.
        QTRY_COMPARE(env.backend.requestsTo(signupPath).size(), 1);
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::Pending);
        QVERIFY(kv::SharedPages::replaceCurrentPage(env.page.navigator(),
                                                    kv::SharedPages::Page::SetPassword, false));
        auto lastId = env.provider->shopLastIdForPassword();
        // With an attempt pending, the call must neither finish at once nor fall back to the
        // stored "999".
        QVERIFY(!lastId.isReady());

        QCOMPARE(bool(waitForTask(std::move(signup))), succeeds);
        QCOMPARE(optionalText(waitForTask(std::move(lastId))), succeeds ? t("5150") : t("<none>"));
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("SetPasswordPage")}));
        // The single password page is the one this test put there; a successful answer must not
        // make a second one.
        QCOMPARE(env.passwordPagesMade, 1);
        QCOMPARE(env.toasts, QStringList());
        QCOMPARE(env.snackBars(),
                 succeeds ? QStringList() : QStringList({t("Network problem try again")}));
    }

    // Only the latest attempt counts: an earlier one that succeeds after it failed changes
    // nothing the password step sees.
    void latestAttemptCounts() {
        Env& env = *m_env;
        // Queued answers are used in order of arrival: the first request gets "111" after 1500 ms,
        // the second gets empty data at once and so finishes first.
        env.backend.queueAnswer(signupPath, Answer::json(apiEnvelope("111")).delayed(1500));
        env.backend.queueAnswer(signupPath, Answer::json(apiEnvelope("")));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        fillForm(*env.provider);
        env.provider->selectPlace(joesCafe());

        auto earlier = env.provider->signup(page);
        // The first request must have arrived before the second attempt starts, or the two could
        // take each other's answer.
        QTRY_COMPARE(env.backend.requestsTo(signupPath).size(), 1);
        QVERIFY(!waitForTask(env.provider->signup(page)));
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::Failed);
        // The earlier attempt still reports its own success to its caller; only the shared state,
        // checked next, stays with the later failure.
        QVERIFY(waitForTask(std::move(earlier)));
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::Failed);
        QCOMPARE(optionalText(waitForTask(env.provider->shopLastIdForPassword())), t("<none>"));
    }

    // No sign-up this run: the password step reads the stored id.
    void noAttemptReadsStoredId() {
        Env& env = *m_env;
        // Asked twice, before and after an id is stored, which shows that the preference is read
        // on each call. Asking does not count as an attempt, so the state stays None.
        QCOMPARE(optionalText(waitForTask(env.provider->shopLastIdForPassword())), t("<none>"));
        QVERIFY(kv::AppPref::setShopLastID(t("777")));
        QCOMPARE(optionalText(waitForTask(env.provider->shopLastIdForPassword())), t("777"));
        QCOMPARE(env.provider->signupAttempt(), SignupAttempt::None);
    }

    // Only ASCII letters and digits survive, and letters are lower-cased. An accented letter is
    // dropped, not replaced by its plain form, so "Café" gives "caf".
    void subdomain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subdomain");
        QTest::newRow("apostrophe, blanks, ampersand, accent") << "Joe's Café & Bar"
                                                               << "joescafbar";
        QTest::newRow("digits and case") << "  Tea 24x7 HOUSE "
                                         << "tea24x7house";
        QTest::newRow("query characters") << "a=b&c?d#e+f"
                                          << "abcdef";
        QTest::newRow("no ASCII letters") << "चाय ઘર"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void subdomain() {
        QFETCH(QString, name);
        QFETCH(QString, subdomain);
        Env& env = *m_env;
        // A different name is set first so that every row is a real change. The spy is attached
        // after it and therefore counts only the second call, which must signal exactly once.
        env.provider->setrName(t("previous"));
        QSignalSpy changed(env.provider.get(), &kv::signupProvider::changed);
        env.provider->setrName(name);
        QCOMPARE(env.provider->shopSubdomain(), subdomain);
        QCOMPARE(changed.size(), 1);
    }

    // Codes are six digits from 100000 to 999998, kept only as a digest.
    void generatedCodes() {
        Env& env = *m_env;
        // Both start values lie outside the permitted range, so the first code drawn replaces
        // them.
        int lowest = 1000000;
        int highest = 0;
        int code = 0;
        for (int i = 0; i < 200; ++i) {
            code = env.provider->generateOTP();
            QVERIFY2(code >= 100000 && code <= 999998, qPrintable(QString::number(code)));
            lowest = std::min(lowest, code);
            highest = std::max(highest, code);
        }
        // Spread over the whole range, not a few fixed values.
        QVERIFY(lowest < 200000);
        QVERIFY(highest > 900000);
        const QString text = QString::number(code);
        // Nothing but generateOTP ran before this, so generating a code is also what stores it for
        // checking.
        QVERIFY(kv::AppPref::checkEmailOTP(text));
        // A neighbouring code must be refused. At 100000 the test goes up instead of down, since
        // 99999 would have only five digits.
        QVERIFY(!kv::AppPref::checkEmailOTP(QString::number(code == 100000 ? 100001 : code - 1)));
        QVERIFY(kv::AppPref::getEmailOTP().value_or(QString()) != text);
        QVERIFY(!env.preferencesFileText().contains(text));
    }

    // The mailed code: the toast per answer; the code in no log line and not in the clear in the
    // preferences; only the last code mailed is accepted.
    void emailCode_data() {
        // Success needs both status 200 and the JSON text "1". The raw strings with inner quotes
        // parse to text, the bare 1 to a number, which counts as a failure.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("responseCode");
        QTest::addColumn<QString>("toast");
        const QString failed = t("Try Again After Some Time!");
        QTest::newRow("text 1") << 200 << QByteArray(R"("1")") << "OTP Sent!";
        QTest::newRow("number 1") << 200 << QByteArray("1") << failed;
        QTest::newRow("text 0") << 200 << QByteArray(R"("0")") << failed;
        QTest::newRow("status 500") << 500 << QByteArray(R"("1")") << failed;
    }
    void emailCode() {
        QFETCH(int, status);
        QFETCH(QByteArray, responseCode);
        QFETCH(QString, toast);
        Env& env = *m_env;
        // Parsing the column keeps its JSON type, so the envelope carries text or a number exactly
        // as the row says.
        const Json envelope =
            apiEnvelope("", "Success", nullptr, Json::parse(responseCode.toStdString()));
        env.backend.setAnswer(CodePath, Answer::json(envelope, status));
        QWidget* page = env.showPage(t("OtpVerificationPage"));
        env.provider->emailController().setText(t(" new.owner@example.com"));
        env.provider->fullNameController().setText(t("Asha & Co"));

        // Capturing starts before the first send, so the log of both codes is searched.
        LogCapture log;
        QCoro::waitFor(env.provider->sendEmailOTP(page));
        // Moves the toast clock on by hand between the two sends instead of waiting in real time.
        env.page.toastClock().advance(5000);
        QCoro::waitFor(env.provider->sendEmailOTP(page));

        QCOMPARE(env.toasts, QStringList({toast, toast}));
        const auto sent = env.backend.requestsTo(CodePath);
        QCOMPARE(sent.size(), 2);
        // The leading blank is sent as typed here, while sign-up trims its address.
        QCOMPARE(sent[1].queryValue(t("email")), t(" new.owner@example.com"));
        QCOMPARE(sent[1].queryValue(t("name")), t("Asha & Co"));
        const QString first = sent[0].queryValue(t("otp"));
        const QString last = sent[1].queryValue(t("otp"));
        QCOMPARE(last.size(), 6);
        QVERIFY(kv::AppPref::checkEmailOTP(last));
        // Two random codes can be equal, and then the first is rightly accepted, so the refusal is
        // checked only when they differ.
        if (first != last) QVERIFY(!kv::AppPref::checkEmailOTP(first));
        QVERIFY(!log.all().contains(first));
        QVERIFY(!log.all().contains(last));
        // Shows that the capture did record this request; otherwise the two checks above would
        // pass on an empty log.
        QVERIFY(log.all().contains(t("Email OTP Response : ")));
        QVERIFY(!env.preferencesFileText().contains(last));
    }

    // The field empties after every answer, and after a request that could not be sent.
    void forgotPassword_data() {
        // An answer with status 200 shows its own message, whatever its code is, so the number 1
        // gives the same toast as the text "1". The other two failures have fixed texts.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("toast");
        QTest::newRow("sent") << "text 1"
                              << "Link sent to your e-mail";
        QTest::newRow("refused") << "text 0"
                                 << "No shop with this e-mail";
        QTest::newRow("number 1") << "number 1"
                                  << "Link sent to your e-mail";
        QTest::newRow("status 500") << "500"
                                    << "error";
        QTest::newRow("unreachable") << "unreachable"
                                     << "Check Internet Connection";
    }
    void forgotPassword() {
        QFETCH(QString, script);
        QFETCH(QString, toast);
        Env& env = *m_env;
        if (script == u"text 1")
            env.backend.setAnswer(ForgotPath, Answer::json(apiEnvelope(
                                                  "", "Link sent to your e-mail", nullptr, "1")));
        if (script == u"text 0")
            env.backend.setAnswer(ForgotPath, Answer::json(apiEnvelope(
                                                  "", "No shop with this e-mail", nullptr, "0")));
        if (script == u"number 1")
            env.backend.setAnswer(
                ForgotPath, Answer::json(apiEnvelope("", "Link sent to your e-mail", nullptr, 1)));
        if (script == u"500") env.backend.setAnswer(ForgotPath, Answer::withStatus(500, "down"));
        if (script == u"unreachable")
            kv::Settings::setOverride(
                t(kv::Settings::FirstBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        QWidget* page = env.showPage(t("ForgotPasswordPage"));
        env.provider->forgotPasswordEmailController().setText(t("Owner+1@Example.com "));
        // Takes the loading flag at each change signal. The expected list of true then false also
        // means that there are exactly two signals.
        QList<bool> loading;
        const QObject watch; // ends the connection with this test's locals
        QObject::connect(env.provider.get(), &kv::signupProvider::changed, &watch,
                         [&] { loading << env.provider->isForgotPasswordLoading(); });

        QCoro::waitFor(env.provider->sendForgotPasswordLink(page));

        QCOMPARE(env.toasts, QStringList({toast}));
        QCOMPARE(loading, QList<bool>({true, false}));
        QVERIFY(env.provider->forgotPasswordEmailController().isEmpty());
        if (script != u"unreachable") {
            const auto sent = env.backend.requestsTo(ForgotPath);
            QCOMPARE(sent.size(), 1);
            // The address goes out as typed: capitals stay, "+" becomes %2B and the trailing blank
            // %20.
            QCOMPARE(sent[0].rawQuery, QByteArray("emailId=Owner%2B1%40Example.com%20&subDomain="));
        }
    }
};

// Supplies main with an application object. The include of the .moc file is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SignupProviderTest)
#include "signup_provider_test.moc"
