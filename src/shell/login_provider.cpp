/*
 * Runs the owner, staff and demonstration sign-ins as coroutines, from the login texts to the
 * stored sign-in state and the opened home screen. Each sends a request, reads the answer, writes
 * preferences and fetches shop data, and puts early writes back when that fetch fails. Staff and
 * demonstration share signInStaff, which shows nothing and returns an outcome that its callers
 * turn into a message, an offline attempt or the cashier home. The provider may be destroyed
 * during a wait, so a guarded pointer is checked after each one before members are used.
 */
#include "shell/login_provider.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "foundation/shop_hand_over.h"
#include "menu/menu_screen_provider.h"
#include "shell/login_remembered.h"
#include "shell/login_requests.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QList>
#include <QPair>
#include <QPointer>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Held as a function-local static, so it is constructed on first use and can be set or read
// whatever the order in which other static objects start.
LoginViewFactory& defaultViewFactory() {
    static LoginViewFactory factory;
    return factory;
}

// Shows nothing: a provider nobody gave screens to still runs its sign-ins.
class SilentLoginView final : public LoginView {
public:
    void showAlert(const QString&, const QString&) override {}
    void showSuccessToast(const QString&) override {}
    void showFailedToast(const QString&) override {}
    void openHome(Home) override {}
};

// Preference values as they were before a sign-in wrote them, so a sign-in that fails part-way
// can put them back.
class PrefSnapshot {
public:
    // Reads the values at construction, so a snapshot has to be made before the first write it is
    // meant to undo.
    explicit PrefSnapshot(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            const QString name = QString::fromLatin1(key);
            m_values.append({name, AppPref::store().rawValue(name)});
        }
    }
    void restore() const {
        PreferencesStore& store = AppPref::store();
        // Null, boolean and string values are put back here; a key holding another kind needs its
        // own branch before it joins a snapshot.
        for (const auto& [key, value] : m_values) {
            // Null stands for a key that had no value, so it is removed rather than written.
            if (value.is_null())
                (void)store.remove(key);
            else if (value.is_boolean())
                (void)store.setBool(key, value.get<bool>());
            else if (value.is_string())
                (void)store.setString(key, QString::fromStdString(value.get<std::string>()));
        }
    }

private:
    QList<QPair<QString, Json>> m_values;
};

QString kavrelloTitle() {
    return QStringLiteral("Kavrello POS Dashboard");
}

QString loginSuccessText() {
    return AppLocalizations::of()->text(u"Login Successfully") + QStringLiteral("..!!");
}

// Why a sign-in could not be made, in words the person can act on.
QString signInFailureText(RequestFailure failure) {
    switch (failure) {
    case RequestFailure::NoConnection:
        return l10n(
            u"The server could not be reached. Check the internet connection and try again.");
    case RequestFailure::NoAnswer:
        return l10n(u"The server did not answer. Please try again.");
    case RequestFailure::Unreadable:
        break;
    }
    return l10n(u"The server's answer could not be read. Please try again later.");
}

// A sign-in request whose answer was not given or cannot be read: why, for the person.
RequestFailure failureOfAnswer(const Result<HttpAnswer>& reply) {
    // A reply that arrived can only have failed in the reading; without one, the request's own
    // error gives the reason.
    return reply ? RequestFailure::Unreadable : requestFailureOf(reply.error());
}

} // namespace

// Marks a sign-in as running for as long as its coroutine lives.
struct LoginProvider::RunningMark {
    // Make the mark only after testing m_signInRunning: its destructor clears the flag, so a mark
    // made by a rejected press would end the running sign-in's claim.
    explicit RunningMark(LoginProvider* provider) : m_provider(provider) {
        provider->m_signInRunning = true;
    }
    ~RunningMark() {
        // The coroutine can outlive the provider, in which case the guarded pointer is null and
        // there is no flag left to clear.
        if (m_provider) m_provider->m_signInRunning = false;
    }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    QPointer<LoginProvider> m_provider;
};

// The default factory is copied here, so replacing it later leaves this provider's views as they
// are.
LoginProvider::LoginProvider(QObject* parent)
    : QObject(parent), m_viewFactory(defaultViewFactory()),
      m_clock([] { return std::chrono::system_clock::now(); }) {}

LoginProvider::~LoginProvider() = default;

void LoginProvider::setDefaultViewFactory(LoginViewFactory factory) {
    defaultViewFactory() = std::move(factory);
}

// The result is never null: a missing factory and a factory that returns nothing both lead to the
// silent view. Callers rely on this and use the view unchecked.
std::unique_ptr<LoginView> LoginProvider::viewFor(QWidget* context) const {
    if (m_viewFactory)
        if (auto view = m_viewFactory(context)) return view;
    return std::make_unique<SilentLoginView>();
}

void LoginProvider::setLoading(bool on) {
    m_isLoading = on;
    emit changed();
}

QCoro::Task<void> LoginProvider::loginButtonOnclick(QWidget* context, bool rememberMe) {
    // Nothing suspends between this test and the mark, so two presses handled one after the other
    // cannot both get through.
    if (m_signInRunning) co_return;
    RunningMark running(this);
    QPointer<LoginProvider> self(this);
    std::unique_ptr<LoginView> view = viewFor(context);
    // The texts are copied before the first wait, so the login sent and the login remembered are
    // the same even if the fields change meanwhile.
    const QString email = m_adminEmailController.text();
    const QString password = m_adminPasswordController.text();

    QUrl address = LoginRequests::ownerLoginAddress(email, password, m_clock());
    auto reply = co_await httpGet(std::move(address), AnswerText::Skipped);
    if (!self) co_return;
    // Nothing is written before an answer is read; the page says why the sign-in was not made.
    auto answer = reply ? LoginRequests::readAnswer(*reply) : Result<Json>(reply.error());
    if (!answer) {
        qDebug().noquote() << answer.errorMessage();
        view->showFailedToast(signInFailureText(failureOfAnswer(reply)));
        co_return;
    }
    if (!LoginRequests::isAccepted(*answer)) {
        qDebug().noquote() << QStringLiteral("Owner sign-in refused");
        view->showAlert(kavrelloTitle(), QStringLiteral("Invalid Email Address or Password...!"));
        setLoading(false);
        co_return;
    }
    qDebug().noquote() << QStringLiteral("Owner sign-in accepted");
    // Unlike the staff path, the owner path turns the busy state on only after acceptance, so the
    // request itself runs without it.
    setLoading(true);

    // From here on a failure takes the sign-in state back to what it was before this attempt.
    const PrefSnapshot before({"shopId", "isAdminLogin", "isSignUpDone", "isUserLogin"});
    // Ends the busy state through this provider, so after a wait it may be called only once self
    // has been checked. The state is restored before the person is told.
    auto fail = [&](const Error& why) {
        qDebug().noquote() << QStringLiteral("Owner sign-in failed: ") + why.message;
        before.restore();
        setLoading(false);
        view->showFailedToast(signInFailureText(requestFailureOf(why)));
    };
    const auto shopId = LoginRequests::ownerShopId(*answer);
    if (!shopId) {
        fail(shopId.error());
        co_return;
    }
    // These writes come before the fetch because getRestaurantDetails is given no shop id of its
    // own; they stay provisional until it succeeds.
    AppPref::setShopId(*shopId);
    AppPref::setIsAdminLogin(true);
    AppPref::setIsSignUpDone();
    AppPref::setIsUserLogin(false);

    const Status details = co_await AppRegistry::get<MenuScreenProvider>().getRestaurantDetails();
    if (!self) co_return;
    if (!details) {
        fail(details.error());
        co_return;
    }
    // The objects that still serve the shop signed in before take this one.
    ShopHandOver::run();
    // The login that was accepted, not what the fields hold now: they stay editable meanwhile.
    if (rememberMe) rememberOwner(email, password);
    m_adminEmailController.clear();
    m_adminPasswordController.clear();
    setLoading(false);
    view->openHome(LoginView::Home::Owner);
    view->showSuccessToast(loginSuccessText());
}

// Takes the texts by value because the coroutine needs them after its waits, when a caller's
// strings might be gone. It touches neither the busy state nor a view, so both are left to the
// caller for every outcome.
QCoro::Task<LoginProvider::StaffAttempt> LoginProvider::signInStaff(QString userName,
                                                                    QString password, bool demo) {
    QPointer<LoginProvider> self(this);
    QUrl address = LoginRequests::staffLoginAddress(userName, password);
    auto reply = co_await httpGet(std::move(address), AnswerText::Skipped);
    // Gone tells the caller that the provider no longer exists, so it must return without using a
    // member.
    if (!self) co_return StaffAttempt{StaffOutcome::Gone};
    auto answer = reply ? LoginRequests::readAnswer(*reply) : Result<Json>(reply.error());
    if (!answer) {
        qDebug().noquote() << answer.errorMessage();
        co_return StaffAttempt{StaffOutcome::Failed, failureOfAnswer(reply)};
    }
    if (!LoginRequests::isAccepted(*answer)) {
        qDebug().noquote() << QStringLiteral("Staff sign-in refused");
        co_return StaffAttempt{StaffOutcome::Refused};
    }
    // The whole account is read before anything is written, so a malformed one writes nothing.
    const auto account = LoginRequests::staffAccount(*answer);
    if (!account) {
        qDebug().noquote() << QStringLiteral("Staff sign-in failed: ") + account.errorMessage();
        // No reason is given, so the attempt keeps its default of Unreadable, which fits an
        // accepted answer whose account could not be read.
        co_return StaffAttempt{StaffOutcome::Failed};
    }
    if (!account->enabled) {
        qDebug().noquote() << QStringLiteral("Staff account disabled");
        co_return StaffAttempt{StaffOutcome::Disabled};
    }
    qDebug().noquote() << QStringLiteral("Staff sign-in accepted");

    // A failed download must not leave the device on a shop the staff member never entered.
    const PrefSnapshot before({"shopId"});
    AppPref::setShopId(account->shopId);
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    // The shop details come second: their currency replaces the one the menu download writes.
    Status fetched = co_await hub.getRestaurantMenu(account->shopId);
    if (!self) co_return StaffAttempt{StaffOutcome::Gone};
    // The details are fetched only after the menu succeeded, and fetched then holds the first
    // failure or the result of the second download.
    if (fetched) {
        fetched = co_await hub.getRestaurantDetails();
        if (!self) co_return StaffAttempt{StaffOutcome::Gone};
    }
    if (!fetched) {
        qDebug().noquote() << QStringLiteral("Staff sign-in failed: ") + fetched.errorMessage();
        before.restore();
        co_return StaffAttempt{StaffOutcome::Failed, requestFailureOf(fetched.error())};
    }

    // Both downloads have succeeded and no wait follows, so the sign-in state below is written in
    // one go.
    AppPref::setIsUserLogin(true);
    AppPref::setIsDemoMode();
    AppPref::setIsAdminLogin(false);
    AppPref::setIsSignUpDone();
    AppPref::setUserName(account->userName);
    AppPref::setUserType(account->userType);
    AppPref::setUserCode(account->userCode);
    AppPref::setUserLoginOnce();
    ShopHandOver::run();
    // offlineStaffLoginAccepted refuses when no name is recorded, so removing these two values
    // closes the offline way in, although the login-once mark has just been set.
    if (demo) {
        // No offline staff sign-in may succeed until the next online one.
        (void)AppPref::store().remove(QStringLiteral("userNameData"));
        (void)AppPref::store().remove(QStringLiteral("userPasswordData"));
    } else {
        // Stored in lower case because the offline check lower-cases the typed name: a sign-in as
        // "Anna" is later matched by "ANNA". The password is kept as typed.
        AppPref::setUserNameData(userName.toLower());
        AppPref::setUserPasswordData(password);
    }
    co_return StaffAttempt{StaffOutcome::SignedIn};
}

QCoro::Task<void> LoginProvider::userLoginButtonOnclick(QWidget* context, bool rememberMe) {
    if (m_signInRunning) co_return;
    RunningMark running(this);
    QPointer<LoginProvider> self(this);
    std::unique_ptr<LoginView> view = viewFor(context);
    const QString userName = m_cashierNameController.text();
    const QString password = m_cashierPasswordController.text();
    setLoading(true);

    const StaffAttempt attempt = co_await signInStaff(userName, password, false);
    if (!self || attempt.outcome == StaffOutcome::Gone) co_return;
    // Refusals are handled before the offline attempt, so an account the server has just turned
    // down or disabled cannot get in with its recorded login.
    if (reportStaffRefusal(*view, attempt.outcome)) co_return;
    if (attempt.outcome == StaffOutcome::Failed) {
        // The fallback ends the busy state on both of its ways out, so nothing is left to do here.
        // A login accepted offline is not added to the remembered ones.
        staffOfflineFallback(*view, userName, password, attempt.failure);
        co_return;
    }
    if (rememberMe) rememberCashier(userName, password);
    openCashierHome(*view);
}

QCoro::Task<void> LoginProvider::demoLoginButtonOnclick(QWidget* context) {
    if (m_signInRunning) co_return;
    RunningMark running(this);
    QPointer<LoginProvider> self(this);
    std::unique_ptr<LoginView> view = viewFor(context);
    const QString userName = Settings::value(Settings::DemoUserName);
    const QString password = Settings::value(Settings::DemoUserPassword);
    // Both values are needed. The test comes before the busy state is turned on, so this way out
    // has nothing to turn off.
    if (userName.isEmpty() || password.isEmpty()) {
        qDebug().noquote() << QStringLiteral("The demonstration account is not configured");
        view->showFailedToast(QStringLiteral("The demo is not available on this installation..!!"));
        co_return;
    }

    // The welcome page shows the busy sign while the demonstration signs in, so a press is
    // seen to be taken and no second one can be made.
    setLoading(true);
    // The last argument makes signInStaff drop the recorded offline login instead of storing the
    // demonstration account as one.
    const StaffAttempt attempt = co_await signInStaff(userName, password, true);
    if (!self || attempt.outcome == StaffOutcome::Gone) co_return;
    if (reportStaffRefusal(*view, attempt.outcome)) co_return;
    // Gone, Refused and Disabled have returned by now, so this is a Failed attempt. The
    // demonstration has no offline fallback and only reports the reason.
    if (attempt.outcome != StaffOutcome::SignedIn) {
        // The welcome page stays, and says why the demonstration could not start.
        setLoading(false);
        view->showFailedToast(signInFailureText(attempt.failure));
        co_return;
    }
    openCashierHome(*view);
}

// For SignedIn, Failed and Gone it returns false and changes nothing, so the busy state stays on
// and the caller has to end it.
bool LoginProvider::reportStaffRefusal(LoginView& view, StaffOutcome outcome) {
    if (outcome == StaffOutcome::Refused) {
        setLoading(false);
        view.showAlert(kavrelloTitle(), QStringLiteral("Invalid Username or Password...!"));
        return true;
    }
    if (outcome == StaffOutcome::Disabled) {
        setLoading(false);
        view.showFailedToast(QStringLiteral("Your Account is Disable..!!"));
        return true;
    }
    return false;
}

void LoginProvider::openCashierHome(LoginView& view) {
    m_cashierNameController.clear();
    m_cashierPasswordController.clear();
    setLoading(false);
    view.openHome(LoginView::Home::Cashier);
    view.showSuccessToast(loginSuccessText());
    // The task is dropped on purpose: a QCoro task starts when called and runs on without its
    // handle, so the home screen does not wait for the tables.
    [[maybe_unused]] auto tables = AppRegistry::get<TablesProvider>().getAllTableList();
}

bool LoginProvider::offlineStaffLoginAccepted(const QString& typedName,
                                              const QString& typedPassword) {
    // Needs an earlier online staff sign-in on this device, which signInStaff marks once its
    // downloads have succeeded.
    if (AppPref::getUserLoginOnce() != QStringLiteral("true")) return false;
    const auto recordedName = AppPref::getUserNameData();
    // An absent or empty recorded name refuses outright, so an empty typed name cannot match an
    // empty record.
    if (!recordedName || recordedName->isEmpty() || *recordedName != typedName.toLower())
        return false;
    // An empty, malformed or clear-text value left by an earlier installation never verifies.
    return AppPref::checkUserPasswordData(typedPassword);
}

void LoginProvider::staffOfflineFallback(LoginView& view, const QString& userName,
                                         const QString& password, RequestFailure failure) {
    if (offlineStaffLoginAccepted(userName, password)) {
        qDebug().noquote() << QStringLiteral("Offline staff sign-in accepted");
        // This is the only preference written here; the shop and the user details stay as they
        // were stored.
        AppPref::setIsUserLogin(true);
        view.openHome(LoginView::Home::Cashier);
        m_cashierNameController.clear();
        m_cashierPasswordController.clear();
        setLoading(false);
        return;
    }
    qDebug().noquote() << QStringLiteral("Offline staff sign-in refused");
    setLoading(false);
    GeneralProvider& general = AppRegistry::get<GeneralProvider>();
    // Asked for just before isOnline is read, so that the message does not rest on an older state.
    general.checkNetwork();
    // A device without a connection says so; one with a connection names what went wrong.
    view.showFailedToast(general.isOnline() ? signInFailureText(failure)
                                            : QStringLiteral("No Internet Connection!"));
}

void LoginProvider::startLogin(QWidget* context, bool rememberMe) {
    // The coroutine runs up to its first wait inside this call, then goes on without the dropped
    // task.
    [[maybe_unused]] auto task = loginButtonOnclick(context, rememberMe);
}

void LoginProvider::startUserLogin(QWidget* context, bool rememberMe) {
    [[maybe_unused]] auto task = userLoginButtonOnclick(context, rememberMe);
}

void LoginProvider::startDemoLogin(QWidget* context) {
    [[maybe_unused]] auto task = demoLoginButtonOnclick(context);
}

void LoginProvider::rememberOwner(const QString& email, const QString& password) {
    // A login that was already there is a success carrying false, so only a real error is logged.
    // An error does not undo the sign-in, which goes on without the record.
    const auto added = RememberedLogins::addAdminLogin(email, password);
    if (!added)
        qDebug().noquote() << QStringLiteral("Login not remembered: ") + added.errorMessage();
    emit changed();
}

void LoginProvider::rememberCashier(const QString& userName, const QString& password) {
    const auto added = RememberedLogins::addCashierLogin(userName, password);
    if (!added)
        qDebug().noquote() << QStringLiteral("Login not remembered: ") + added.errorMessage();
    emit changed();
}

void LoginProvider::insertIntoOfflineLoginDatabase() {
    // Takes the fields as they stand now, whereas a sign-in remembers the copies made at its
    // start.
    rememberOwner(m_adminEmailController.text(), m_adminPasswordController.text());
}

void LoginProvider::insertIntoOfflineCashierLoginDatabase() {
    rememberCashier(m_cashierNameController.text(), m_cashierPasswordController.text());
}

void LoginProvider::showPasswordText() {
    m_isPasswordHidden = !m_isPasswordHidden;
    emit changed();
}

} // namespace kv
