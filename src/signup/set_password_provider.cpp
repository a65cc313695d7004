/*
 * Holds the two password texts with their flags and carries out the password request that ends the
 * owner's sign-up. Typing goes through setters that emit changed(). updateRestaurantPassword()
 * waits for the sign-up attempt to end, sends its id with the password, stores the new shop id,
 * reads the shop's details, hands the id to the objects that serve a shop, writes the remaining
 * preferences and opens the sign-in page. The id has to be stored before it is handed over,
 * because those objects read it from the preferences.
 */
#include "signup/set_password_provider.h"

#include "catalogue/general_helper.h"
#include "foundation/api.h"
#include "foundation/api_response.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "signup/dashboard_provider.h"
#include "signup/signup_provider.h"
#include "tax/bulk_edit_provider.h"

#include <QDebug>
#include <QPointer>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// A function-local static is built at first use, so the factory can be installed from any start-up
// code without regard to initialisation order.
SetPasswordViewFactory& defaultPasswordViewFactory() {
    static SetPasswordViewFactory factory;
    return factory;
}

// The "last_id" the password request sends: with no sign-up attempt this run, the stored
// "shop_last_id" (the text null when unset); while this run's latest attempt is pending, its
// outcome once it ends; after it failed nullopt, and no request may go.
QCoro::Task<std::optional<QString>> awaitSignupOutcome() {
    AppRegistry* registry = AppRegistry::current();
    // isCreated() is asked before object(), so the provider is fetched only once it exists.
    if (!registry || !registry->isCreated<signupProvider>() ||
        registry->object<signupProvider>().signupAttempt() == SignupAttempt::None)
        co_return AppPref::textOrNull(AppPref::getShopLastID());
    signupProvider& signup = registry->object<signupProvider>();
    co_return co_await signup.shopLastIdForPassword();
}

// The currency symbol of a shop record's JSON text; "Rs." for a record without one and for any
// read that failed.
QString currencyOf(const Result<QString>& details) {
    const QString fallback = QStringLiteral("Rs.");
    if (!details) return fallback;
    // The details arrive as text that itself holds JSON, so they are parsed here; each failed step
    // falls back to the same symbol.
    const auto record = parseAnswerJson(*details);
    if (!record || !record->is_object()) return fallback;
    const auto symbol = record->find("currency_symbol");
    if (symbol == record->end() || !symbol->is_string()) return fallback;
    return QString::fromStdString(symbol->get<std::string>());
}

// The registered objects that serve one shop read the stored "shopId" again, in this order, and
// the new shop's category list is started.
void handShopIdOver() {
    AppRegistry::get<GeneralHelper>().setShopId();
    AppRegistry::get<DashboardProvider>().setShopId();
    AppRegistry::get<BulkEditProvider>().setShopId();
    // The task is not awaited: a QCoro coroutine starts at the call and runs on after its Task
    // object is dropped.
    [[maybe_unused]] auto categories = AppRegistry::get<GeneralHelper>().getCategoryData();
}

} // namespace

SetPasswordProvider::SetPasswordProvider(QObject* parent)
    : QObject(parent), m_viewFactory(defaultPasswordViewFactory()) {}

SetPasswordProvider::~SetPasswordProvider() = default;

// Providers copy the factory when constructed, so those that already exist keep the one they have.
void SetPasswordProvider::setDefaultViewFactory(SetPasswordViewFactory factory) {
    defaultPasswordViewFactory() = std::move(factory);
}

std::unique_ptr<SetPasswordView> SetPasswordProvider::viewFor(QWidget* context) const {
    if (!m_viewFactory) return nullptr;
    return m_viewFactory(context);
}

void SetPasswordProvider::changePasswordVisiblity() {
    m_passwordVisible = !m_passwordVisible;
    emit changed();
}

void SetPasswordProvider::changeConfirmPasswordVisiblity() {
    m_confirmPasswordVisible = !m_confirmPasswordVisible;
    emit changed();
}

void SetPasswordProvider::enableConfirmPasswordErrorVisible() {
    m_confirmPasswordErrorVisible = true;
    emit changed();
}

void SetPasswordProvider::disableConfirmPasswordErrorVisible() {
    m_confirmPasswordErrorVisible = false;
    emit changed();
}

void SetPasswordProvider::setPassword(const QString& password) {
    m_password = password;
    emit changed();
}

void SetPasswordProvider::setConfirmPassword(const QString& confirmPassword) {
    m_confirmPassword = confirmPassword;
    emit changed();
}

void SetPasswordProvider::setErrorMessage(std::optional<QString> message) {
    m_errorMessage = std::move(message);
    emit changed();
}

void SetPasswordProvider::passwordTyped(const QString& text) {
    if (text.isEmpty()) {
        setPassword(text);
    } else if (text.size() < 6) {
        // An empty text is still a set optional, so "abc" puts the field in error, while the
        // nullopt below clears it from six characters on.
        setErrorMessage(QString());
        setPassword(text);
    } else {
        setPassword(text);
        setErrorMessage(std::nullopt);
    }
}

void SetPasswordProvider::confirmPasswordTyped(const QString& text) {
    if (text.isEmpty() || text == m_password) {
        setConfirmPassword(text);
        disableConfirmPasswordErrorVisible();
    } else {
        enableConfirmPasswordErrorVisible();
        setConfirmPassword(text);
    }
}

bool SetPasswordProvider::canSubmit() const {
    // The texts are compared afresh here; the error flags play no part.
    return !m_password.isEmpty() && m_password == m_confirmPassword;
}

void SetPasswordProvider::startUpdateRestaurantPassword(QWidget* context) {
    [[maybe_unused]] auto task = updateRestaurantPassword(context);
}

QCoro::Task<Result<QString>> SetPasswordProvider::getRestaurantDetail(QString shopId) {
    const QString address = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS"),
        {{QStringLiteral("shopId"), shopId}});
    qDebug().noquote() << QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS");
    const auto data = co_await GetApiService::dataFromGetAPI(address);
    if (!data) co_return data.error();
    if (!data->is_string()) co_return Error{QStringLiteral("The shop details are no text")};
    co_return QString::fromStdString(data->get<std::string>());
}

void SetPasswordProvider::setShopId() {
    handShopIdOver();
}

QCoro::Task<Status> SetPasswordProvider::updateRestaurantPassword(QWidget* context) {
    // The flag is tested and set before the first co_await, so a second press finds it set and
    // sends nothing.
    if (m_updating) co_return Error{QStringLiteral("A password request is already running")};
    m_updating = true;
    emit changed();
    const QPointer<SetPasswordProvider> self(this);
    // Runs when the coroutine ends, by whichever co_return, and does nothing if the provider was
    // deleted meanwhile.
    OnExit done([self] {
        if (!self) return;
        self->m_updating = false;
        emit self->changed();
    });
    // Made before the first suspension, while the pressing page still exists; the password is
    // copied so that later typing cannot alter this request.
    const std::unique_ptr<SetPasswordView> view = viewFor(context);
    const QString password = m_password;

    // From here on the coroutine touches no member except through the guarded clean-up above, so
    // it can finish after the provider is gone.
    const std::optional<QString> lastId = co_await awaitSignupOutcome();
    if (!lastId) {
        if (view) view->showSnackBar(networkProblemText());
        co_return Error{QStringLiteral("The sign-up did not go through")};
    }
    // The address carries the password: no diagnostic line names it.
    const QString address = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/UpdateFreeRestaurantWebsiteRMS"),
        {{QStringLiteral("last_id"), *lastId}, {QStringLiteral("password"), password}});
    const auto data = co_await GetApiService::dataFromGetAPI(address, RequestEffect::Changes);
    // A failed request, data that is no text and an empty text all become an empty answer, which
    // is handled as one refusal.
    const QString answer =
        data && data->is_string() ? QString::fromStdString(data->get<std::string>()) : QString();
    if (answer.isEmpty()) {
        if (view) view->showSnackBar(networkProblemText());
        co_return Error{data ? QStringLiteral("The password was refused") : data.errorMessage()};
    }

    // The id is the part before the first bar: "57|abc" gives "57", and an answer without a bar is
    // taken whole.
    const QString shopId = answer.section(u'|', 0, 0);
    AppPref::setShopId(shopId);
    const auto details = co_await getRestaurantDetail(shopId);
    // The objects served the old shop until now; they read the new one from the preferences.
    handShopIdOver();
    DashboardProvider& dashboard = AppRegistry::get<DashboardProvider>();
    const Status status = co_await dashboard.getDashboardSetupData();
    // A failed read is only logged: the password request has already succeeded, so the step goes
    // on.
    if (!status) qDebug().noquote() << status.errorMessage();
    // details may hold an error here; currencyOf() then yields its fallback.
    AppPref::setShopCurrency(currencyOf(details));
    AppPref::setIsSetupDone(false);
    AppPref::setIsRestaurantPasswordSet(true);
    AppPref::setIsRestaurantLogin(true);
    if (view) view->closeEmailSheet();
    {
        Api api;
        [[maybe_unused]] auto businessType = api.postBusinesstype();
    }
    if (view) view->openOwnerSignInAlone();
    co_return Status::success();
}

} // namespace kv
