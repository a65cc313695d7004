/*
 * Runs the owner sign-up: it finds the device's position and address, turns the restaurant name
 * into a subdomain, mails a one-time code, and sends the sign-up and forgotten-password requests.
 * State sits in members, and changed() tells the pages to read them again. Requests that show a
 * result make their view before suspending, and code that resumes after a wait checks a guarded
 * pointer before it touches the provider. signup() numbers its attempts, and
 * shopLastIdForPassword() lets the password step wait for the latest one to end.
 */
#include "signup/signup_provider.h"

#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/number_text.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>

namespace kv {
namespace {

// viewFor() looks this up at each call instead of keeping a copy, so a factory installed later
// serves existing providers too.
SignupViewFactory& defaultSignupViewFactory() {
    static SignupViewFactory factory;
    return factory;
}

QString networkProblemText() {
    return QString::fromLatin1(signupProvider::NetworkProblemText);
}

// The backend's code counts as success only as the text "1"; a JSON number 1 is refused.
bool isTextOne(const nlohmann::ordered_json& code) {
    return code.is_string() && code.get<std::string>() == "1";
}

QString responseCodeText(const nlohmann::ordered_json& code) {
    return QString::fromStdString(jsonText(code));
}

QString jsonMessage(const ApiResponse& response) {
    return response.message;
}

} // namespace

signupProvider::signupProvider(QObject* parent) : QObject(parent) {
    // Registers the enum so that it can pass as a signal argument through queued connections.
    qRegisterMetaType<kv::SignupAttempt>();
}

void signupProvider::setDefaultViewFactory(SignupViewFactory factory) {
    defaultSignupViewFactory() = std::move(factory);
}

std::unique_ptr<SignupView> signupProvider::viewFor(QWidget* context) const {
    if (!context || !defaultSignupViewFactory()) return nullptr;
    return defaultSignupViewFactory()(context);
}

// A permission already held leads straight to a position request; a denied one is asked for first,
// and a grant then does the same. The local asked records whether a position request was started.
QCoro::Task<> signupProvider::checkPermission(QWidget* context) {
    LocationPermission permission = m_locationService.checkPermission();
    qDebug().noquote() << QStringLiteral("Location permission:") << permissionName(permission);
    bool asked = false;
    if (permission == LocationPermission::Denied) {
        permission = m_locationService.requestPermission();
        if (permission == LocationPermission::DeniedForever) {
            permission = m_locationService.requestPermission();
        } else if (LocationService::isGranted(permission)) {
            getCurrentLocation(context);
            asked = true;
        }
    } else if (LocationService::isGranted(permission)) {
        getCurrentLocation(context);
        asked = true;
    } else if (permission == LocationPermission::DeniedForever) {
        [[maybe_unused]] const auto again = m_locationService.requestPermission();
    }
    qDebug().noquote() << QStringLiteral("Location permission:") << permissionName(permission);
    // The position is marked unavailable only when no request was started and no earlier position
    // is known; the last test avoids a repeated signal.
    if (!asked && !m_currentLatitude && !m_positionUnavailable) {
        m_positionUnavailable = true;
        emit changed();
    }
    // Nothing above waits, so this co_return is what makes the function a coroutine and lets it
    // give back a Task.
    co_return;
}

void signupProvider::getCurrentLocation(QWidget* context) {
    const otpVerificationProvider::DialogHandle dialog = m_loaderProvider.openCustomDialog(context);
    // Set before locate() is called, because that coroutine starts at once and might reach its
    // end, which clears the flag, before control returns here.
    m_locating = true;
    [[maybe_unused]] auto task = locate(dialog);
    emit changed();
}

QCoro::Task<> signupProvider::locate(otpVerificationProvider::DialogHandle dialog) {
    QPointer<signupProvider> self = this;
    auto request = m_locationService.getCurrentPosition();
    const Result<GeoPosition> position = co_await std::move(request);
    // The provider can be deleted during the wait, and touching a member after that would be
    // invalid.
    if (!self) co_return;
    if (position) {
        m_currentLatitude = position->latitude;
        m_currentLongitude = position->longitude;
        m_positionUnavailable = false;
        const double latitude = position->latitude;
        const double longitude = position->longitude;
        co_await getSelectedAddressFromLatLng(latitude, longitude);
        if (!self) co_return;
    } else {
        qDebug().noquote() << QStringLiteral("Position request failed:") << position.errorMessage();
        // A position found earlier stays in use when a later request fails.
        if (!m_currentLatitude) m_positionUnavailable = true;
    }
    otpVerificationProvider::closeCustomDialog(dialog);
    // Cleared before the signals, so a listener that asks sees the search as ended.
    m_locating = false;
    emit changed();
    emit positionRequestFinished();
}

QCoro::Task<> signupProvider::getSelectedAddressFromLatLng(double latitude, double longitude) {
    QPointer<signupProvider> self = this;
    auto lookup = m_locationService.placemarkFromCoordinates(latitude, longitude);
    const auto places = co_await std::move(lookup);
    if (!self) co_return;
    // On a failed or empty lookup the address members keep their earlier values, and the callers,
    // locate() and signup(), carry on.
    if (!places || places->isEmpty()) {
        qDebug().noquote() << QStringLiteral("Address lookup failed:")
                           << (places ? QStringLiteral("no address") : places.errorMessage());
        emit changed();
        co_return;
    }
    const Placemark& first = places->first();
    m_country = first.country;
    m_stateName = first.administrativeArea;
    m_city = first.locality;
    m_area = first.subLocality;
    m_pincode = first.postalCode;
    emit changed();
}

// The picked coordinates go into their own pair, which signup() prefers to the device's position.
// setrName() comes last, so its changed() finds everything else already stored.
void signupProvider::selectPlace(const PlaceSuggestion& place) {
    m_selectedLatitude = place.latitude();
    m_selectedLongitude = place.longitude();
    m_formattedAddress = place.formattedAddress();
    m_restaurantNameController.setText(place.name());
    setrName(place.name());
}

// Keeps ASCII letters and digits and lowers them: "Café No. 7" becomes "cafno7". A name without
// any such character gives an empty text.
QString signupProvider::subdomainOf(const QString& name) {
    QString kept;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    return kept.toLower().trimmed();
}

void signupProvider::setrName(const QString& name) {
    m_shopSubdomain = subdomainOf(name);
    emit changed();
}

QCoro::Task<> signupProvider::CheckSubdomainAvailability() {
    QPointer<signupProvider> self = this;
    const QueryItems query{{QStringLiteral("subdomain"), m_shopSubdomain}};
    QString url = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/CheckSubdomainAvailability"), query);
    const auto message = co_await GetApiService::messageFromGetAPI(std::move(url));
    if (!message)
        qDebug().noquote() << QStringLiteral("Subdomain check failed:") << message.errorMessage();
    if (self) emit changed();
}

void signupProvider::setMobileNumber(const QString& text) {
    m_mobileNumber = text;
    emit changed();
}

void signupProvider::setCountryCode(const QString& text) {
    m_countryCode = text;
    emit changed();
}

void signupProvider::updateValidationMsg(const std::optional<QString>& message) {
    m_validationMsg = message;
    emit changed();
}

void signupProvider::enableCustomErrorVisiblity() {
    m_isCustomErrorVisible = true;
    emit changed();
}

void signupProvider::disableCustomErrorVisiblity() {
    m_isCustomErrorVisible = false;
    emit changed();
}

void signupProvider::enableCheckingEmailAddressAvalablity() {
    m_isCheckingEmailAddress = true;
    emit changed();
}

void signupProvider::disableCheckingEmailAddressAvalablity() {
    m_isCheckingEmailAddress = false;
    emit changed();
}

// bounded(899999) gives 0 to 899998, so the code runs from 100000 to 999998 and has six digits; a
// draw of 23456 yields 123456.
int signupProvider::generateOTP() {
    // The code is the only proof of the mailbox, so it comes from the system's secure source.
    const int code = 100000 + int(QRandomGenerator::system()->bounded(899999));
    AppPref::setEmailOTP(QString::number(code));
    return code;
}

QCoro::Task<> signupProvider::sendEmailOTP(QWidget* context) {
    QPointer<signupProvider> self = this;
    const std::unique_ptr<SignupView> view = viewFor(context);
    // The code is written to the preferences before the request goes out, so it is already there
    // when the mail arrives.
    const int code = generateOTP();
    const QueryItems query{{QStringLiteral("email"), m_emailController.text()},
                           {QStringLiteral("otp"), QString::number(code)},
                           {QStringLiteral("name"), m_fullNameController.text()}};
    // The address carries the code: the request layer logs its path only.
    QString url = BackendUrls::addressText(Backend::First,
                                           QStringLiteral("/api/KavrelloWD/sendOTP_Email"), query);
    const auto response =
        co_await GetApiService::responseFromGetAPI(std::move(url), RequestEffect::Changes);
    if (!self) co_return;
    // Both must hold: the request came through, and the backend's own code reports success.
    const bool sent = response && isTextOne(response->responseCode);
    qDebug().noquote() << QStringLiteral("Email OTP Response : ")
                       << (response ? responseCodeText(response->responseCode)
                                    : response.errorMessage());
    if (view) {
        if (sent)
            view->showSuccessToast(QStringLiteral("OTP Sent!"));
        else
            view->showFailedToast(QStringLiteral("Try Again After Some Time!"));
    }
    emit changed();
}

// Attempts may overlap: if number 1 fails after number 2 began, m_attemptSerial is 2, so the
// failure neither changes the state nor sends a signal.
void signupProvider::setAttempt(int serial, SignupAttempt attempt) {
    // An earlier attempt that ends after a later one began says nothing about the latest.
    if (serial != m_attemptSerial) return;
    m_attempt = attempt;
    emit signupAttemptChanged(attempt);
}

// The reason goes to the log and the returned error, while the user sees one general text. An
// overtaken attempt still shows that text, though setAttempt() ignores its state.
Status signupProvider::failSignup(int serial, SignupView* view, const QString& reason) {
    qDebug().noquote() << QStringLiteral("Sign-up failed:") << reason;
    if (view) view->showSnackBar(networkProblemText());
    setAttempt(serial, SignupAttempt::Failed);
    return Error{reason};
}

QCoro::Task<Status> signupProvider::signup(QWidget* context) {
    QPointer<signupProvider> self = this;
    const std::unique_ptr<SignupView> view = viewFor(context);
    const int serial = ++m_attemptSerial;
    // Set before the first wait, so a password request made meanwhile finds Pending and waits for
    // the outcome.
    setAttempt(serial, SignupAttempt::Pending);

    const QString subdomain = subdomainOf(m_restaurantNameController.text());
    // If either half is missing both are replaced, so this step does not pair a picked latitude
    // with the device's longitude.
    if (!m_selectedLongitude || !m_selectedLatitude) {
        m_selectedLatitude = m_currentLatitude;
        m_selectedLongitude = m_currentLongitude;
    }
    if (!m_selectedLatitude || !m_selectedLongitude)
        co_return failSignup(serial, view.get(), QStringLiteral("No coordinates for the new shop"));
    // Local copies, because selectPlace() may change the members during the waits below, and the
    // lookup and the query must use the same point.
    const double latitude = *m_selectedLatitude;
    const double longitude = *m_selectedLongitude;
    co_await getSelectedAddressFromLatLng(latitude, longitude);
    if (!self) co_return Error{QStringLiteral("Sign-up abandoned")};

    // Built after the lookup because it carries the address members that the lookup fills.
    const QueryItems query{
        {QStringLiteral("fname"), m_fullNameController.text().trimmed()},
        {QStringLiteral("lname"), QString()},
        {QStringLiteral("uemail"), m_emailController.text().trimmed()},
        {QStringLiteral("shopname"), m_restaurantNameController.text().trimmed()},
        {QStringLiteral("subdomain"), subdomain},
        {QStringLiteral("new_subdomain"), subdomain},
        {QStringLiteral("country_code"), m_countryCode},
        {QStringLiteral("txt_user_mobileno"), m_mobileNumber},
        {QStringLiteral("txt_user_promocode"), m_promoCodeController.text()},
        {QStringLiteral("txt_country"), m_country},
        {QStringLiteral("txt_state"), m_stateName},
        {QStringLiteral("txt_city"), m_city},
        {QStringLiteral("txt_area"), m_area},
        {QStringLiteral("txt_pincode"), m_pincode},
        {QStringLiteral("txt_latitude"), numberQText(latitude)},
        {QStringLiteral("txt_longitude"), numberQText(longitude)},
        {QStringLiteral("txt_address"), m_formattedAddress},
    };
    const QUrl address = BackendUrls::address(
        Backend::First, QStringLiteral("/api/KavrelloWD/SaveFreeRestaurantWebsiteWD"), query);
    // The values are the owner's personal details: the path alone goes to the diagnostics.
    qDebug().noquote() << QStringLiteral("###Signup URL: ") << diagnosticPath(address);

    QString url = address.toString(QUrl::FullyEncoded);
    const auto data =
        co_await GetApiService::dataFromGetAPI(std::move(url), RequestEffect::Changes);
    if (!self) co_return Error{QStringLiteral("Sign-up abandoned")};
    if (!data) co_return failSignup(serial, view.get(), data.errorMessage());
    // The answer has to be text, and not empty, to count as a shop id; anything else ends as a
    // failure before a preference is written.
    if (!data->is_string())
        co_return failSignup(serial, view.get(),
                             QStringLiteral("The sign-up answer's data is not text"));

    m_lastId = QString::fromStdString(data->get<std::string>());
    qDebug().noquote() << QStringLiteral("Last Id : ") << m_lastId;
    if (m_lastId.isEmpty())
        co_return failSignup(serial, view.get(),
                             QStringLiteral("The sign-up answer holds no shop id"));

    AppPref::setSubdomain(m_shopSubdomain);
    AppPref::setShopLastID(m_lastId);
    AppPref::setShopEmail(m_emailController.text());
    AppPref::setShopName(m_restaurantNameController.text());
    AppPref::setShopCountry(m_country);
    // Has to precede setAttempt(), whose signal can resume shopLastIdForPassword(), which reads
    // this id. The serial test keeps an overtaken attempt from supplying it.
    if (serial == m_attemptSerial) m_attemptLastId = m_lastId;
    setAttempt(serial, SignupAttempt::Succeeded);
    if (view) view->replaceWithPasswordPage();
    co_return Status::success();
}

QCoro::Task<std::optional<QString>> signupProvider::shopLastIdForPassword() {
    QPointer<signupProvider> self = this;
    // A wake-up need not mean the end: starting a second attempt also emits the signal, with
    // Pending, so the state is tested again.
    while (self && m_attempt == SignupAttempt::Pending)
        co_await qCoro(this, &signupProvider::signupAttemptChanged);
    if (!self) co_return std::nullopt;
    switch (m_attempt) {
    case SignupAttempt::None:
        co_return AppPref::getShopLastID();
    case SignupAttempt::Succeeded:
        co_return m_attemptLastId;
    // The loop above ends only when the state is no longer Pending, so what arrives here is a
    // failed attempt, answered with nullopt.
    case SignupAttempt::Pending:
    case SignupAttempt::Failed:
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<> signupProvider::sendForgotPasswordLink(QWidget* context) {
    QPointer<signupProvider> self = this;
    const std::unique_ptr<SignupView> view = viewFor(context);
    m_isForgotPasswordLoading = true;
    emit changed();
    const QueryItems query{{QStringLiteral("emailId"), m_forgotPasswordEmailController.text()},
                           {QStringLiteral("subDomain"), QString()}};
    QString url = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloRMS/ForgetPasswordWD"), query);
    const auto response =
        co_await GetApiService::responseFromGetAPI(std::move(url), RequestEffect::Changes);
    if (!self) co_return;
    if (response)
        qDebug().noquote() << responseCodeText(response->responseCode);
    else
        qDebug().noquote() << QStringLiteral("Forgotten-password request failed:")
                           << response.errorMessage();
    // The loading state ends before the toasts, on success and failure alike.
    m_isForgotPasswordLoading = false;
    emit changed();
    // There are three outcomes: no response, a response with the text code "1", and any other
    // code, for which the backend's message is shown as a failure.
    if (view) {
        if (!response)
            view->showFailedToast(QStringLiteral("Check Internet Connection"));
        else if (isTextOne(response->responseCode))
            view->showSuccessToast(jsonMessage(*response));
        else
            view->showFailedToast(jsonMessage(*response));
    }
    // The e-mail field is emptied whatever the outcome, so another try needs the address typed
    // again.
    m_forgotPasswordEmailController.clear();
}

} // namespace kv
