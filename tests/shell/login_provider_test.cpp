// The owner, staff and demonstration sign-ins against the local back end: what each outcome
// leaves in the preferences and boxes, what it says and which page it opens; the offline staff
// fallback; remembered logins; the exact requests; no secret on a diagnostic line.
#include "login_fixture.h"

#include "foundation/shop_hand_over.h"
#include "local_backend/menu_endpoints.h"
#include "shell/login_remembered.h"

#include <QFile>
#include <QScopeGuard>

using namespace logintest;
using kv::AppPref;

namespace {

// The password contains a "#", which would begin the fragment if it went into an address
// unencoded, so an owner row can succeed only when the query is percent-encoded. It also gives the
// diagnostic-line test a password whose typed and encoded forms differ.
const QString OwnerPassword = t("DemoOwner#2024");
// These texts are compared character for character, odd punctuation included. The two refusal
// texts are expected in the alert, while the disabled and success texts are expected as toasts.
const QString Refused = t("Invalid Email Address or Password...!");
const QString StaffRefused = t("Invalid Username or Password...!");
const QString Disabled = t("Your Account is Disable..!!");
const QString Success = t("Login Successfully..!!");
// Why a sign-in could not be made, when the device reports a connection.
const QString CantReach =
    t("The server could not be reached. Check the internet connection and try again.");
// Expected when an answer came but was of no use: a status 500, empty data, or a failing
// shop-details or menu step after an accepted login. CantReach stands for no answer at all, and
// NoInternet for the same case on a device that reports itself offline.
const QString CantRead = t("The server's answer could not be read. Please try again later.");
const QString NoInternet = t("No Internet Connection!");

// Every diagnostic line of the run, whatever its level.
QStringList* g_lines = nullptr;
// The handler that was active before captureLine. It is kept so that lines can still be passed on
// and the handler put back when the run ends.
QtMessageHandler g_previous = nullptr;

// Qt takes a plain function pointer as its message handler, so the target list has to be reached
// through a global instead of a lambda capture. Lines are collected only while g_lines is set, and
// they go on to the previous handler in either case, so the normal test output is not swallowed.
void captureLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_lines) g_lines->append(message);
    if (g_previous) g_previous(type, context, message);
}

// QDateTime stops at milliseconds, so the microseconds are added separately: 14:07:09.123 with
// micros 456 becomes a time whose fraction is .123456. Pass 0 to 999, since a larger value would
// spill into the milliseconds. The input is taken as local time, which is also how the expected
// queries spell it.
kv::LoginRequests::TimePoint localTime(QDate date, QTime time, int micros) {
    const QDateTime local(date, time, Qt::LocalTime);
    return kv::LoginRequests::TimePoint(
        std::chrono::microseconds(local.toMSecsSinceEpoch() * 1000 + micros));
}

// A previous online staff sign-in of the demo cashier on this device.
void seedEarlierStaffSignIn() {
    // Neither the user type nor isUserLogin is written here. That is why the offline rows expect
    // an absent user type, and why a refused offline attempt still shows -1 for isUserLogin.
    AppPref::setUserLoginOnce();
    AppPref::setUserNameData(t("democashier"));
    AppPref::setUserPasswordData(t("2468"));
    AppPref::setUserName(t("democashier"));
    AppPref::setUserCode(t("DC"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without the suffix, which then runs once for each
// row.
class LoginProviderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> m_env;

private slots:
    // Qt Test calls this before every row as well as before every test without rows, so no row
    // sees the pages, toasts or requests of an earlier Env.
    void init() { m_env = std::make_unique<Env>(); }
    // Runs even when a check has failed and left the test early. Without the reset, the assignment
    // in init() would build the new Env while the old one still existed, because the old object is
    // destroyed only after make_unique has returned.
    void cleanup() { m_env.reset(); }

    // The columns are looked up by name, and the type in QFETCH must match the one in addColumn.
    // Values in a row are matched to columns by position alone, so two swapped neighbours of the
    // same type, such as the flag columns, would go unnoticed by Qt.
    void ownerSignIn_data();
    void ownerSignIn();
    void staffSignIn_data();
    void staffSignIn();
    void demoSignIn_data();
    void demoSignIn();
    void demoSignInBlocksOfflineStaffSignIn();
    void secondPressWhileSigningInIsIgnored();
    void rememberedLogins_data();
    void rememberedLogins();
    void requestQueries_data();
    void requestQueries();
    void addressesUseHttpsWithoutScheme();
    void demoShopOffersTheInstalledVersion();
    void noSecretOnDiagnosticLines_data();
    void noSecretOnDiagnosticLines();
};

void LoginProviderTest::ownerSignIn_data() {
    // In the flag columns 1 is true, 0 is false and -1 is a preference that was never written. A
    // refused owner row therefore expects -1, 1, -1: no owner flag, the earlier staff flag
    // untouched, no sign-up flag.
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("shopId");
    QTest::addColumn<int>("isAdminLogin");
    QTest::addColumn<int>("isUserLogin");
    QTest::addColumn<int>("isSignUpDone");
    QTest::addColumn<int>("remembered");
    // Whether the busy sign was seen at any moment of the run. For the owner it comes only after
    // the login itself is accepted: a refusal, a status 500 or an unreachable server gives false,
    // while a failure in the shop details afterwards gives true.
    QTest::addColumn<bool>("busy");

    const QString mail = t("owner@example.com");
    const QStringList none;
    const QStringList failed{CantRead};
    // Before each row: a staff member of shop 77 was signed in; no sign-up or owner flag.
    QTest::newRow("success, desktop")
        << Script::Accounts << false << true << mail << OwnerPassword << t("AdminDashboardPage")
        << QString() << QStringList{Success} << t("101") << 1 << 0 << 1 << 1 << true;
    // Capitals in the address must not matter to the sign-in. This row also leaves "remember" off,
    // so it expects an empty box after a success, and it covers the separate phone home page.
    QTest::newRow("success, phone, e-mail in capitals")
        << Script::Accounts << true << false << t("OWNER@Example.com") << OwnerPassword
        << t("AdminPanelM") << QString() << QStringList{Success} << t("101") << 1 << 0 << 1 << 0
        << true;
    // A refusal must cost the device nothing: shop 77 and its signed-in staff member remain, and
    // nothing is remembered although remembering was asked for.
    QTest::newRow("wrong password")
        << Script::Accounts << false << true << mail << t("wrong") << t("SignInPage") << Refused
        << none << t("77") << -1 << 1 << -1 << 0 << false;
    // The e-mail and password are the correct ones here, so only the spelling of the status word
    // can cause the refusal. The comparison has to stay case-sensitive.
    QTest::newRow("\"success\" in lower case is a refusal")
        << Script::LowerCaseSuccess << false << true << mail << OwnerPassword << t("SignInPage")
        << Refused << none << t("77") << -1 << 1 << -1 << 0 << false;
    // A sign-in that could not be made says why (before, nothing was said at all).
    QTest::newRow("status 500") << Script::Status500 << false << true << mail << OwnerPassword
                                << t("SignInPage") << QString() << QStringList{CantRead} << t("77")
                                << -1 << 1 << -1 << 0 << false;
    QTest::newRow("unreachable") << Script::Unreachable << false << true << mail << OwnerPassword
                                 << t("SignInPage") << QString() << QStringList{CantReach}
                                 << t("77") << -1 << 1 << -1 << 0 << false;
    // The login was accepted, yet the sign-in as a whole failed. The shop id must still read 77,
    // no owner flag may be set and nothing may be remembered, so a half-finished sign-in leaves no
    // trace in the preferences.
    QTest::newRow("shop details fail after Success")
        << Script::DetailsFail << false << true << mail << OwnerPassword << t("SignInPage")
        << QString() << failed << t("77") << -1 << 1 << -1 << 0 << true;
    QTest::newRow("empty data after Success")
        << Script::EmptyData << false << true << mail << OwnerPassword << t("SignInPage")
        << QString() << failed << t("77") << -1 << 1 << -1 << 0 << true;
}

// The device is first put into the state of an earlier shop, then one press is run to its end, and
// only then are the pages, messages, preferences, boxes and text fields compared with the row.
void LoginProviderTest::ownerSignIn() {
    QFETCH(Script, script);
    QFETCH(bool, phone);
    QFETCH(bool, remember);
    QFETCH(QString, email);
    QFETCH(QString, password);
    Env& env = *m_env;
    // Shop 77 differs from shop 101, which the accepted accounts belong to. An unchanged id and a
    // newly written one can therefore be told apart in every row.
    AppPref::setShopId(t("77"));
    AppPref::setIsUserLogin(true);
    QStringList handedOver; // the stored shop each hand-over found
    // The hook reads the preference at the moment it is called. The list thus records how often a
    // hand-over happened and also proves that the new shop id was stored before it: a hand-over
    // made too early would record 77.
    kv::ShopHandOver::install([&] { handedOver << textPref(AppPref::getShopId()); });
    // The hook holds a reference to the local list, and a failed check returns from the middle of
    // the function. The guard is declared after the list, so on every exit it removes the hook
    // before the list is destroyed.
    const auto forget = qScopeGuard([] { kv::ShopHandOver::reset(); });
    QWidget* signInPage = env.showSignInPage(phone);
    env.apply(script, kvtest::ownerLoginPath());
    env.provider->adminEmailController().setText(email);
    env.provider->adminPasswordController().setText(password);

    env.run(env.provider->loginButtonOnclick(signInPage, remember));

    QTEST(env.topPage(), "page");
    QFETCH(QString, page);
    // A single remaining page means that the sign-in page was removed, not just covered, so there
    // is no way back to it from the home page.
    if (page != u"SignInPage") QCOMPARE(env.pageCount(), 1); // the home is the only page
    QTEST(env.alertMessage(), "alert");
    if (!env.alertMessage().isEmpty()) QCOMPARE(env.alertTitle(), t("Kavrello POS Dashboard"));
    QTEST(env.takeToasts(), "toasts");
    QTEST(textPref(AppPref::getShopId()), "shopId");
    QTEST(flag(AppPref::getIsAdminLogin()), "isAdminLogin");
    QTEST(flag(AppPref::getIsUserLogin()), "isUserLogin");
    QTEST(flag(AppPref::getIsSignUpDone()), "isSignUpDone");
    QTEST(kv::Boxes::getAdminLoginData()->length(), "remembered");
    // sawBusy covers the whole run, whereas the two checks after it look at the state now:
    // whatever the outcome, the busy sign and the running mark must both be gone at the end.
    QTEST(env.sawBusy, "busy");
    QVERIFY(!env.provider->isLoading());
    QVERIFY(!env.provider->isSignInRunning());
    // A success clears the owner texts; every failure leaves them.
    const bool signedIn = page != u"SignInPage";
    // Only a sign-in that went through hands its shop to the objects serving the one before.
    QFETCH(QString, shopId);
    // The whole list is compared, so a second hand-over fails just as a missing one does. A
    // success expects exactly one entry, 101, and a failure an empty list.
    QCOMPARE(handedOver, signedIn ? QStringList{shopId} : QStringList{});
    QCOMPARE(env.provider->adminEmailController().text(), signedIn ? QString() : email);
    QCOMPARE(env.provider->adminPasswordController().text(), signedIn ? QString() : password);
    // Entry 0 exists at this point, because the comparison of the box length above returns from
    // the test when it is not 1. The address is expected as it was typed, and the password must
    // read back in full.
    if (remember && signedIn) {
        const auto record = kv::Boxes::getAdminLoginData()->getAt(0).value();
        QCOMPARE(record->loginEmail.toText(), email);
        QCOMPARE(record->loginPassword, password);
    }
}

// The rows fall into three groups: online answers, failures without an earlier sign-in to fall
// back on, and failures with one. The flag columns use -1, 0 and 1 as in the owner table.
void LoginProviderTest::staffSignIn_data() {
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("earlierSignIn"); // the demo cashier signed in online before
    QTest::addColumn<bool>("deviceOffline");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("shopId");
    QTest::addColumn<int>("isUserLogin");
    QTest::addColumn<int>("isAdminLogin");
    QTest::addColumn<QString>("userNamePref");
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("userNameData");
    QTest::addColumn<QString>("verifiedPassword"); // the one userPasswordData accepts; empty: none
    QTest::addColumn<int>("remembered");

    const QString home = t("HomePage");
    const QString stay = t("SignInPage");
    // What textPref gives for a preference that was never written, which keeps a missing value
    // distinct from an empty one.
    const QString absent = t("<absent>");
    const QStringList none;
    // Before each row: an owner of shop 77 was signed in.
    QTest::newRow("success, desktop")
        << Script::Accounts << false << true << false << false << t("democashier") << t("2468")
        << home << QString() << QStringList{Success} << t("101") << 1 << 0 << t("democashier")
        << t("1") << t("DC") << t("democashier") << t("2468") << 1;
    // The name is typed with capitals, but both stored names are expected in lower case. The
    // preferences take the account's own spelling and not the typed one.
    QTest::newRow("success, phone, name in capitals")
        << Script::Accounts << true << false << false << false << t("DemoCashier") << t("2468")
        << t("HomePageM") << QString() << QStringList{Success} << t("101") << 1 << 0
        << t("democashier") << t("1") << t("DC") << t("democashier") << t("2468") << 0;
    // A second account with another type and code. Together with the rows above it shows that
    // these preferences follow the account that signed in and are not fixed values.
    QTest::newRow("lower-case names give upper-case initials")
        << Script::Accounts << false << false << false << false << t("asha.k") << t("864209")
        << home << QString() << QStringList{Success} << t("101") << 1 << 0 << t("asha.k") << t("2")
        << t("AK") << t("asha.k") << t("864209") << 0;
    QTest::newRow("wrong password")
        << Script::Accounts << false << true << false << false << t("democashier") << t("1111")
        << stay << StaffRefused << none << t("77") << -1 << 1 << absent << absent << absent
        << absent << QString() << 0;
    // A disabled account is reported by a toast, not by the alert used for a wrong password, and
    // it leaves the owner of shop 77 signed in.
    QTest::newRow("disabled account")
        << Script::Accounts << false << true << false << false << t("formerwaiter") << t("1357")
        << stay << QString() << QStringList{Disabled} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    // The account and PIN are those of the first row, so only the JSON type of the status differs.
    // The number 1 means enabled; the text "1" must not be converted and accepted.
    QTest::newRow("status as the text \"1\" is disabled")
        << Script::StatusAsText << false << true << false << false << t("democashier") << t("2468")
        << stay << QString() << QStringList{Disabled} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    // With no earlier sign-in stored, the fallback has nothing to compare the input with, so the
    // attempt ends with the reason for the failed request.
    QTest::newRow("status 500, no earlier sign-in")
        << Script::Status500 << false << true << false << false << t("democashier") << t("2468")
        << stay << QString() << QStringList{CantRead} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    // The request fails as in the other unreachable rows, but here the device itself reports no
    // connection, and that selects the NoInternet text in place of CantReach.
    QTest::newRow("unreachable, device offline, no earlier sign-in")
        << Script::Unreachable << false << true << false << true << t("democashier") << t("2468")
        << stay << QString() << QStringList{NoInternet} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    // The login answer was accepted before the menu failed. Besides shop 77, the row expects the
    // name, type, code and PIN preferences to be absent, so none of the new user's data may
    // survive the failure.
    QTest::newRow("menu fails after Success: shop id restored")
        << Script::MenuFail << false << true << false << false << t("democashier") << t("2468")
        << stay << QString() << QStringList{CantRead} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    QTest::newRow("shop details fail after Success: shop id restored")
        << Script::DetailsFail << false << true << false << false << t("democashier") << t("2468")
        << stay << QString() << QStringList{CantRead} << t("77") << -1 << 1 << absent << absent
        << absent << absent << QString() << 0;
    // The offline fallback: user name without regard to case, the PIN exactly; it writes only
    // isUserLogin and remembers nothing.
    QTest::newRow("offline fallback accepts, name in capitals")
        << Script::Unreachable << false << true << true << false << t("DEMOCASHIER") << t("2468")
        << home << QString() << none << t("77") << 1 << 1 << t("democashier") << absent << t("DC")
        << t("democashier") << t("2468") << 0;
    // The fallback is not limited to a lost connection: an answer with status 500 opens it too.
    // The phone gets its own home page, as it does online.
    QTest::newRow("offline fallback, phone, after status 500")
        << Script::Status500 << true << false << true << false << t("democashier") << t("2468")
        << t("HomePageM") << QString() << none << t("77") << 1 << 1 << t("democashier") << absent
        << t("DC") << t("democashier") << t("2468") << 0;
    // The PIN differs from the stored one in its last digit only. The refusal must leave the
    // stored record as it was, so that the right PIN still works on the next offline attempt.
    QTest::newRow("offline fallback refuses another PIN")
        << Script::Unreachable << false << true << true << false << t("democashier") << t("2469")
        << stay << QString() << QStringList{CantReach} << t("77") << -1 << 1 << t("democashier")
        << absent << t("DC") << t("democashier") << t("2468") << 0;
    // The PIN is correct but belongs to the stored cashier, so a match on the PIN alone must not
    // let another user in.
    QTest::newRow("offline fallback refuses another user")
        << Script::Unreachable << false << true << true << true << t("asha.k") << t("2468") << stay
        << QString() << QStringList{NoInternet} << t("77") << -1 << 1 << t("democashier") << absent
        << t("DC") << t("democashier") << t("2468") << 0;
}

// The same course as ownerSignIn, with an owner signed in beforehand in place of a staff member,
// and with an optional stored record and offline device for the fallback rows.
void LoginProviderTest::staffSignIn() {
    QFETCH(Script, script);
    QFETCH(bool, phone);
    QFETCH(bool, remember);
    QFETCH(bool, earlierSignIn);
    QFETCH(bool, deviceOffline);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, page);
    Env& env = *m_env;
    AppPref::setShopId(t("77"));
    AppPref::setIsAdminLogin(true);
    QStringList handedOver;
    kv::ShopHandOver::install([&] { handedOver << textPref(AppPref::getShopId()); });
    const auto forget = qScopeGuard([] { kv::ShopHandOver::reset(); });
    // The record has to be in place before the button is pressed, because the fallback can only
    // compare the typed name and PIN with what is already stored.
    if (earlierSignIn) seedEarlierStaffSignIn();
    if (deviceOffline) env.goOffline();
    QWidget* signInPage = env.showSignInPage(phone);
    env.apply(script, kvtest::staffLoginPath());
    env.provider->cashierNameController().setText(userName);
    env.provider->cashierPasswordController().setText(password);

    env.run(env.provider->userLoginButtonOnclick(signInPage, remember));

    QTEST(env.topPage(), "page");
    if (page != u"SignInPage") QCOMPARE(env.pageCount(), 1);
    QTEST(env.alertMessage(), "alert");
    QTEST(env.takeToasts(), "toasts");
    QTEST(textPref(AppPref::getShopId()), "shopId");
    // A sign-in that moved the device to another shop hands that shop over, once.
    QFETCH(QString, shopId);
    // The condition is the shop and not the success. An offline sign-in opens the home page but
    // stays with shop 77, so it expects no hand-over; an online one moves to 101 and expects
    // exactly one.
    QCOMPARE(handedOver, shopId != u"77" ? QStringList{shopId} : QStringList{});
    QTEST(flag(AppPref::getIsUserLogin()), "isUserLogin");
    QTEST(flag(AppPref::getIsAdminLogin()), "isAdminLogin");
    QTEST(textPref(AppPref::getUserName()), "userNamePref");
    QTEST(textPref(AppPref::getUserType()), "userType");
    QTEST(textPref(AppPref::getUserCode()), "userCode");
    QTEST(textPref(AppPref::getUserNameData()), "userNameData");
    QFETCH(QString, verifiedPassword);
    // An empty column means that no preference may exist at all, which is stricter than a stored
    // value that matches nothing.
    if (verifiedPassword.isEmpty()) {
        QVERIFY(!AppPref::getUserPasswordData());
    } else {
        QVERIFY(AppPref::checkUserPasswordData(verifiedPassword));
        // One extra digit at the end must make the check fail. This would catch a comparison that
        // looks only at the beginning of the input.
        QVERIFY(!AppPref::checkUserPasswordData(verifiedPassword + u'0'));
        // A verifier, never the PIN itself.
        QVERIFY(!AppPref::getUserPasswordData()->contains(verifiedPassword));
    }
    QTEST(kv::Boxes::getCashierWaiterLoginData()->length(), "remembered");
    QVERIFY(env.sawBusy); // the staff pages show the busy animation for the whole attempt
    QVERIFY(!env.provider->isLoading());
    const bool signedIn = page != u"SignInPage";
    QCOMPARE(env.provider->cashierNameController().text(), signedIn ? QString() : userName);
    QCOMPARE(env.provider->cashierPasswordController().text(), signedIn ? QString() : password);
    // Only an online sign-in fetches the tables, for the shop it signed in to.
    const auto tableFetches = env.backend.requestsTo(kvtest::tableListPath());
    // Script::Accounts marks the online successes in this table, since the fallback rows that sign
    // in run with Unreachable or Status500. Those expect 0 fetches, and so does every refused row.
    QCOMPARE(tableFetches.size(), signedIn && script == Script::Accounts ? 1 : 0);
    if (!tableFetches.isEmpty()) QCOMPARE(tableFetches[0].queryValue(t("shop_id")), t("101"));
    // The offline fallback does not write these three preferences, so they are checked for online
    // successes only. The last one is stored as the text "true" and not as a flag.
    if (signedIn && script == Script::Accounts) {
        QCOMPARE(flag(AppPref::getIsSignUpDone()), 1);
        QCOMPARE(flag(AppPref::getIsDemoMode()), 0);
        QCOMPARE(textPref(AppPref::getUserLoginOnce()), t("true"));
    }
}

void LoginProviderTest::demoSignIn_data() {
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("demoUser"); // the installation settings
    QTest::addColumn<QString>("demoPassword");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("shopId");
    QTest::addColumn<int>("isUserLogin");
    // True only for the success. A demonstration that fails must leave the earlier cashier's
    // stored name and PIN record alone, so that offline sign-in keeps working.
    QTest::addColumn<bool>("offlineRecordRemoved");
    QTest::addColumn<int>("staffRequests");

    const QString user = t("democashier");
    const QString pin = t("2468");
    const QString stay = t("SignInPage");
    const QStringList none;
    QTest::newRow("success") << Script::Accounts << user << pin << t("HomePage") << QString()
                             << QStringList{Success} << t("101") << 1 << true << 1;
    // With no account in the settings the attempt must stop before anything is sent: no request,
    // no busy sign, only the toast.
    QTest::newRow("account not configured")
        << Script::Accounts << QString() << QString() << stay << QString()
        << QStringList{t("The demo is not available on this installation..!!")} << t("77") << 0
        << false << 0;
    QTest::newRow("wrong password") << Script::Accounts << user << t("0000") << stay << StaffRefused
                                    << none << t("77") << 0 << false << 1;
    QTest::newRow("disabled account")
        << Script::Accounts << t("formerwaiter") << t("1357") << stay << QString()
        << QStringList{Disabled} << t("77") << 0 << false << 1;
    // A demonstration that could not start says why (before, nothing was said at all).
    QTest::newRow("status 500") << Script::Status500 << user << pin << stay << QString()
                                << QStringList{CantRead} << t("77") << 0 << false << 1;
    // The count is 0 here but 1 for status 500, because an unreachable back end never receives the
    // request and so has nothing to record.
    QTest::newRow("unreachable") << Script::Unreachable << user << pin << stay << QString()
                                 << QStringList{CantReach} << t("77") << 0 << false << 0;
    QTest::newRow("menu fails: shop id restored")
        << Script::MenuFail << user << pin << stay << QString() << QStringList{CantRead} << t("77")
        << 0 << false << 1;
}

// An earlier cashier's offline record is stored first and unrelated text is put into the staff
// fields. The test can then see what the demonstration removes, what it keeps and where it takes
// its account from.
void LoginProviderTest::demoSignIn() {
    QFETCH(Script, script);
    QFETCH(QString, demoUser);
    QFETCH(QString, demoPassword);
    QFETCH(QString, page);
    Env& env = *m_env;
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserName), demoUser);
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserPassword), demoPassword);
    AppPref::setShopId(t("77"));
    // Written as false on purpose, so the failing rows expect 0 and not the -1 of a preference
    // that was never set.
    AppPref::setIsUserLogin(false);
    seedEarlierStaffSignIn();
    QWidget* welcome = env.showSignInPage(false);
    env.apply(script, kvtest::staffLoginPath());
    // The demonstration takes its account from the settings. If it read these fields instead, the
    // success row would be refused, because this name and PIN are not the configured ones.
    env.provider->cashierNameController().setText(t("someone"));
    env.provider->cashierPasswordController().setText(t("1111"));

    env.run(env.provider->demoLoginButtonOnclick(welcome));

    QTEST(env.topPage(), "page");
    if (page != u"SignInPage") QCOMPARE(env.pageCount(), 1);
    QTEST(env.alertMessage(), "alert");
    QTEST(env.takeToasts(), "toasts");
    QTEST(textPref(AppPref::getShopId()), "shopId");
    QTEST(flag(AppPref::getIsUserLogin()), "isUserLogin");
    QFETCH(bool, offlineRecordRemoved);
    QCOMPARE(!AppPref::getUserNameData(), offlineRecordRemoved);
    QCOMPARE(!AppPref::getUserPasswordData(), offlineRecordRemoved);
    // The cast is needed because QTEST compares with the column's exact type, which is int, while
    // size() returns Qt's own size type.
    QTEST(int(env.backend.requestsTo(kvtest::staffLoginPath()).size()), "staffRequests");
    // The busy sign shows while a configured demonstration signs in.
    QCOMPARE(env.sawBusy, !demoUser.isEmpty());
    // Checked for every row, the success included: the demonstration account must never appear
    // among the remembered staff logins.
    QCOMPARE(kv::Boxes::getCashierWaiterLoginData()->length(), 0);
    // Only a success clears the staff texts.
    const bool signedIn = page != u"SignInPage";
    QCOMPARE(env.provider->cashierNameController().text(), signedIn ? QString() : t("someone"));
}

// Three sign-ins in a row on one device: a cashier online, then the demonstration under another
// account, then the same cashier with the server out of reach. The last must fail, because the
// successful demonstration removed the record the fallback needs.
void LoginProviderTest::demoSignInBlocksOfflineStaffSignIn() {
    Env& env = *m_env;
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserName), t("asha.k"));
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserPassword), t("864209"));
    QWidget* page = env.showSignInPage(false);
    env.provider->cashierNameController().setText(t("democashier"));
    env.provider->cashierPasswordController().setText(t("2468"));
    env.run(env.provider->userLoginButtonOnclick(page, false));
    QCOMPARE(env.topPage(), t("HomePage"));
    // Shows that the cashier's record did exist before the demonstration. Without this check the
    // refusal at the end could simply mean that nothing had ever been stored.
    QVERIFY(AppPref::getUserPasswordData());

    page = env.showSignInPage(false);
    env.run(env.provider->demoLoginButtonOnclick(page));
    QCOMPARE(env.topPage(), t("HomePage"));
    AppPref::setIsUserLogin(false); // logged out
    (void)env.takeToasts();

    page = env.showSignInPage(false);
    // From here on no request can succeed, so only the offline fallback could still let the
    // cashier in. The name and PIN are the ones accepted online above, which rules out a typing
    // difference as the cause of the refusal.
    env.apply(Script::Unreachable, QString());
    env.provider->cashierNameController().setText(t("democashier"));
    env.provider->cashierPasswordController().setText(t("2468"));
    env.run(env.provider->userLoginButtonOnclick(page, false));
    QCOMPARE(env.topPage(), t("SignInPage"));
    QCOMPARE(env.takeToasts(), QStringList{CantReach});
    QCOMPARE(flag(AppPref::getIsUserLogin()), 0);
}

// One sign-in is kept open while all three kinds of sign-in are pressed again. The running mark is
// shared, so an owner sign-in blocks the staff and demonstration buttons as well as its own.
void LoginProviderTest::secondPressWhileSigningInIsIgnored() {
    Env& env = *m_env;
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserName), t("democashier"));
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserPassword), t("2468"));
    // The answer is held back so the presses below land while the first request is open.
    env.backend.queueAnswer(
        kvtest::ownerLoginPath(),
        kvtest::loginAccepted(kvtest::ownerEntry(kvtest::demoOwner())).delayed(200));
    QWidget* page = env.showSignInPage(false);
    env.provider->adminEmailController().setText(t("owner@example.com"));
    env.provider->adminPasswordController().setText(OwnerPassword);

    // A QCoro task starts at once and runs to its first suspension before the call returns. The
    // running mark can therefore be checked on the next line, before the event loop has had a
    // turn.
    QCoro::Task<void> first = env.provider->loginButtonOnclick(page, false);
    QVERIFY(env.provider->isSignInRunning());
    // The start functions return without a task to wait for, so their effect can only be seen
    // afterwards, in the recorded requests, pages and toasts.
    env.provider->startLogin(page, false);
    env.provider->startDemoLogin(page);
    env.provider->startUserLogin(page, false);
    // The task is moved because it cannot be copied. Running it to its end delivers the delayed
    // answer and gives any wrongly accepted press the chance to send its request before the counts
    // are checked.
    env.run(std::move(first));

    QCOMPARE(env.backend.requestsTo(kvtest::ownerLoginPath()).size(), 1);
    // The demonstration and the staff sign-in use the same address, so this one count covers both
    // ignored presses.
    QCOMPARE(env.backend.requestsTo(kvtest::staffLoginPath()).size(), 0);
    QCOMPARE(env.topPage(), t("AdminDashboardPage"));
    QCOMPARE(env.pageCount(), 1);
    QCOMPARE(env.takeToasts(), QStringList{Success});
    QVERIFY(!env.provider->isSignInRunning());

    // Once the first has ended a new press runs again.
    page = env.showSignInPage(false);
    // A different button than the first press is used, which shows that the shared mark was
    // released for all kinds of sign-in and not only for the owner's.
    env.run(env.provider->demoLoginButtonOnclick(page));
    QCOMPARE(env.topPage(), t("HomePage"));
}

void LoginProviderTest::rememberedLogins_data() {
    QTest::addColumn<bool>("owner");
    QTest::newRow("owner logins") << true;
    QTest::newRow("staff logins") << false;
}

// The owner and staff boxes must behave alike, so one body serves both and the row selects the
// fields, the insert function, the box and the remove function.
void LoginProviderTest::rememberedLogins() {
    QFETCH(bool, owner);
    Env& env = *m_env;
    kv::LoginProvider& provider = *env.provider;
    kv::TextFieldModel& name =
        owner ? provider.adminEmailController() : provider.cashierNameController();
    kv::TextFieldModel& password =
        owner ? provider.adminPasswordController() : provider.cashierPasswordController();
    // The insert functions take no arguments and read the text fields, so the fields have to be
    // filled before each call.
    auto remember = [&](const char* user, const char* secret) {
        name.setText(t(user));
        password.setText(t(secret));
        owner ? provider.insertIntoOfflineLoginDatabase()
              : provider.insertIntoOfflineCashierLoginDatabase();
    };
    // Flattens the box into "user/password" texts in stored order, so that one comparison covers
    // content, order and number of entries.
    auto entries = [&] {
        QStringList out;
        if (owner) {
            for (const auto& r : kv::Boxes::getAdminLoginData()->values())
                out << r->loginEmail.toText() + u'/' + r->loginPassword;
        } else {
            for (const auto& r : kv::Boxes::getCashierWaiterLoginData()->values())
                out << r->loginUserName.toText() + u'/' + r->loginPassword;
        }
        return out;
    };

    remember("Asha@Example.com", "Secret#One");
    remember("asha@example.COM", "Secret#Two"); // the same user: the first password stays
    remember("ravi@example.com", "Secret#Three");
    remember("zoe@example.com", "Secret#Four");
    QCOMPARE(entries(),
             (QStringList{t("Asha@Example.com/Secret#One"), t("ravi@example.com/Secret#Three"),
                          t("zoe@example.com/Secret#Four")}));

    // Positions count from 0, so 1 is the second entry, ravi. The entry after it moves up and the
    // list shrinks from three to two.
    QVERIFY(owner ? kv::RememberedLogins::removeAdminLoginAt(1)
                  : kv::RememberedLogins::removeCashierLoginAt(1));
    QCOMPARE(entries(),
             (QStringList{t("Asha@Example.com/Secret#One"), t("zoe@example.com/Secret#Four")}));

    // The box file holds no password in clear, and they read back after a restart.
    const QString file = owner ? kv::Boxes::getAdminLoginData()->box()->dataFilePath()
                               : kv::Boxes::getCashierWaiterLoginData()->box()->dataFilePath();
    // The store is closed before the file is read, which makes the check look at what is really on
    // disk. The path was fetched beforehand because it comes from the open box.
    kv::BoxStore::instance().reset();
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    // The user name is stored readable. Finding it proves that the right file was read and that
    // the search works; without that, the missing passwords below would prove nothing.
    QVERIFY(bytes.contains("zoe@example.com"));
    // The list includes the password of the ignored duplicate and that of the removed entry, so
    // neither may linger in the file.
    for (const char* secret : {"Secret#One", "Secret#Two", "Secret#Three", "Secret#Four"}) {
        QVERIFY2(!bytes.contains(secret), secret);
        const QString text = t(secret);
        // Searches for the two-byte form in which QString holds text, which the plain search would
        // miss. size() counts UTF-16 units, so a password of 10 characters is looked for as 20
        // bytes.
        QVERIFY2(!bytes.contains(
                     QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)),
                 secret);
    }
    // Opens the same folder again, as a restart would. The passwords must come back in full, so
    // they have to be stored in a form that can be reversed.
    QVERIFY(kv::Boxes::openAll(env.dataFolder()));
    QCOMPARE(entries(),
             (QStringList{t("Asha@Example.com/Secret#One"), t("zoe@example.com/Secret#Four")}));
}

// The expected queries are written out byte for byte, including the order of the parameters. A
// change in encoding or order fails here even if the back end would still decode the same values.
void LoginProviderTest::requestQueries_data() {
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<int>("micros");
    QTest::addColumn<QByteArray>("query");

    const QDateTime march(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::LocalTime);
    // Midnight with 5 seconds and 7 milliseconds tests the zero padding: the time must read
    // 00:00:05.007, not 0:0:5.7.
    const QDateTime newYearsEve(QDate(2024, 12, 31), QTime(0, 0, 5, 7), Qt::LocalTime);
    // A space must become %20 and a plus sign %2B, since a form decoder reads a bare plus as a
    // space. The accented letter becomes its two UTF-8 bytes, %C3%A9.
    QTest::newRow("owner, microseconds, characters that need encoding")
        << true << t("ana b+c@x.com") << t("p&w=d %#+\u00e9") << march << 456
        << QByteArray("email_id=ana%20b%2Bc%40x.com&pwd=p%26w%3Dd%20%25%23%2B%C3%A9"
                      "&device_type=0&device_id=1234"
                      "&login_datetime=2024-03-05%2014%3A07%3A09.123456");
    QTest::newRow("owner, no microseconds: three fraction digits")
        << true << t("owner@example.com") << t("x") << newYearsEve << 0
        << QByteArray("email_id=owner%40example.com&pwd=x&device_type=0&device_id=1234"
                      "&login_datetime=2024-12-31%2000%3A00%3A05.007");
    // A single microsecond is enough to switch from three to six fraction digits, with leading
    // zeros: 7 milliseconds and 1 microsecond give .007001, while the row above ends at .007.
    QTest::newRow("owner, one microsecond")
        << true << t("o@x.io") << t("y") << newYearsEve << 1
        << QByteArray("email_id=o%40x.io&pwd=y&device_type=0&device_id=1234"
                      "&login_datetime=2024-12-31%2000%3A00%3A05.007001");
    // The staff query carries neither device fields nor a time, so the clock has no influence on
    // this row.
    QTest::newRow("staff") << false << t("Ana Maria") << t("12 34&") << march << 0
                           << QByteArray("user_name=Ana%20Maria&password=12%2034%26");
}

void LoginProviderTest::requestQueries() {
    QFETCH(bool, owner);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QDateTime, at);
    QFETCH(int, micros);
    Env& env = *m_env;
    // The clock is replaced so that the time in the query is known in advance. It captures by
    // value because the provider keeps it after this function has returned, until cleanup()
    // destroys the Env.
    env.provider->setClock([at, micros] { return localTime(at.date(), at.time(), micros); });
    QWidget* page = env.showSignInPage(false);
    if (owner) {
        env.provider->adminEmailController().setText(name);
        env.provider->adminPasswordController().setText(password);
        env.run(env.provider->loginButtonOnclick(page, false));
    } else {
        env.provider->cashierNameController().setText(name);
        env.provider->cashierPasswordController().setText(password);
        env.run(env.provider->userLoginButtonOnclick(page, false));
    }

    const auto requests =
        env.backend.requestsTo(owner ? kvtest::ownerLoginPath() : kvtest::staffLoginPath());
    // Only the request matters in this test. Most names here belong to no account, so the outcome
    // of the sign-in is deliberately not compared.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    // Compared before any decoding, so the two checks that follow cannot hide a wrong encoding
    // that happens to decode to the right value.
    QTEST(requests[0].rawQuery, "query");
    // Decoded as the back end decodes it, every value arrives as typed.
    QCOMPARE(requests[0].queryValue(owner ? t("email_id") : t("user_name")), name);
    QCOMPARE(requests[0].queryValue(owner ? t("pwd") : t("password")), password);
    // The name and password travel in the query alone, and a login request carries no
    // Authorization header.
    QVERIFY(requests[0].header("Authorization").isEmpty());
}

void LoginProviderTest::addressesUseHttpsWithoutScheme() {
    // The setting holds a bare host name, as an installer might type it. It is overridden before
    // the two calls because the addresses are built from it.
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl),
                              t("pos-api.example.com"));
    const QUrl staff = kv::LoginRequests::staffLoginAddress(t("a"), t("1"));
    const QUrl owner = kv::LoginRequests::ownerLoginAddress(t("a@b.co"), t("p"), {});
    // Without an added scheme, QUrl would take a bare host name for a relative path, so the paths
    // checked below also prove that the host was separated from the path.
    QCOMPARE(staff.scheme(), t("https"));
    QCOMPARE(owner.scheme(), t("https"));
    QCOMPARE(staff.path(), t("/api/UserMaster/LoginPOSUser"));
    QCOMPARE(owner.path(), t("/api/UserMaster/AdminUserPOSLogin"));
}

void LoginProviderTest::demoShopOffersTheInstalledVersion() {
    // The standalone back end must not greet every demo run with an update prompt.
    AppPref::setWindowsVersion();
    // Ties the version the test back end offers to the one the application stores for itself, so
    // the two have to be raised together.
    QCOMPARE(textPref(AppPref::getWindowsVersion()),
             QString::fromStdString(kvtest::buildDesktopVersion()));
}

// The rows cover success, refusal, a failed request and the offline fallback, as each takes a
// different way through the code and could write different lines. One refused password holds a
// space and a plus sign, so its encoded form differs from the typed one.
void LoginProviderTest::noSecretOnDiagnosticLines_data() {
    QTest::addColumn<QString>("kind"); // owner, staff or demo
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("earlierSignIn");
    QTest::addColumn<QString>("password");

    QTest::newRow("owner success") << t("owner") << Script::Accounts << false << OwnerPassword;
    QTest::newRow("owner refused")
        << t("owner") << Script::Accounts << false << t("Wrong Pass+word!");
    QTest::newRow("owner unreachable")
        << t("owner") << Script::Unreachable << false << OwnerPassword;
    QTest::newRow("staff success") << t("staff") << Script::Accounts << false << t("864209");
    QTest::newRow("staff status 500") << t("staff") << Script::Status500 << false << t("864209");
    QTest::newRow("staff refused") << t("staff") << Script::Accounts << false << t("97531");
    // The only row with a record stored beforehand, so the fallback compares the PIN with its
    // verifier while the lines are being captured.
    QTest::newRow("staff offline fallback")
        << t("staff") << Script::Unreachable << true << t("2468");
    QTest::newRow("demo success") << t("demo") << Script::Accounts << false << t("864209");
}

void LoginProviderTest::noSecretOnDiagnosticLines() {
    QFETCH(QString, kind);
    QFETCH(Script, script);
    QFETCH(bool, earlierSignIn);
    QFETCH(QString, password);
    Env& env = *m_env;
    if (earlierSignIn) seedEarlierStaffSignIn();
    QWidget* page = env.showSignInPage(false);

    QStringList lines;
    g_lines = &lines;
    // No check macro stands between here and the line that puts the old handler back. A check
    // failing in between would return early and leave g_lines pointing at a destroyed list.
    g_previous = qInstallMessageHandler(captureLine);
    env.apply(script, kind == u"owner" ? kvtest::ownerLoginPath() : kvtest::staffLoginPath());
    if (kind == u"owner") {
        env.provider->adminEmailController().setText(t("owner@example.com"));
        env.provider->adminPasswordController().setText(password);
        // Remembering is switched on so that the lines written while a login is being stored are
        // captured too.
        env.run(env.provider->loginButtonOnclick(page, true));
    } else if (kind == u"staff") {
        const QString user = earlierSignIn ? t("democashier") : t("asha.k");
        env.provider->cashierNameController().setText(user);
        env.provider->cashierPasswordController().setText(password);
        env.run(env.provider->userLoginButtonOnclick(page, true));
    } else {
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserName), t("asha.k"));
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::DemoUserPassword), password);
        env.run(env.provider->demoLoginButtonOnclick(page));
    }
    (void)env.takeToasts();
    // The handler is put back before the checks begin, because a failing check leaves the function
    // and also prints messages of its own, which must not land in the list.
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;

    QVERIFY(!lines.isEmpty()); // the run did write its requests
    // A logged address would hold the password in percent-encoded form, where a space reads %20
    // and a plus sign %2B. Searching for the typed form alone would miss it.
    QStringList secrets{password, QString::fromLatin1(QUrl::toPercentEncoding(password))};
    // The verifier counts as a secret as well. It exists only when a staff sign-in stored one or
    // the row seeded it, so it is added only if present.
    if (const auto verifier = AppPref::getUserPasswordData()) secrets << *verifier;
    for (const QString& line : std::as_const(lines))
        for (const QString& secret : std::as_const(secrets))
            QVERIFY2(!line.contains(secret), qPrintable(line));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it, where the class is already known.
QTEST_MAIN(LoginProviderTest)
#include "login_provider_test.moc"
