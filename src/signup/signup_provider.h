// The one state of the owner sign-up: what the sign-up and forgotten-password forms hold, the
// device position and picked place, and the sign-up requests to the first back end.
#pragma once

#include "foundation/async_task.h"
#include "foundation/location_service.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "signup/otp_verification_provider.h"
#include "signup/place_search.h"
#include "foundation/form_parts.h"
#include "signup/signup_view.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace kv {

// The latest sign-up request of this run, as the password step sees it.
enum class SignupAttempt {
    None,      // no sign-up this run: the password step reads the stored "shop_last_id"
    Pending,   // under way: the password step waits for it
    Failed,    // ended without a shop id: the password step refuses
    Succeeded, // ended with a shop id, stored as "shop_last_id"
};

class signupProvider : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NetworkProblemText = "Network problem try again";

    explicit signupProvider(QObject* parent = nullptr);

    // Positions.
    std::optional<double> currentLatitude() const { return m_currentLatitude; }
    std::optional<double> currentLongitude() const { return m_currentLongitude; }
    std::optional<double> selectedLatitude() const { return m_selectedLatitude; }
    std::optional<double> selectedLongitude() const { return m_selectedLongitude; }
    // True once the position steps have ended without a position (no permission, the request
    // failed or timed out) while none is known: the page says how to find the place instead.
    bool isPositionUnavailable() const { return m_positionUnavailable; }
    // Whether signup has coordinates to send: a picked place's, else the device position. The
    // sign-up page refuses CONTINUE without them, before any code is mailed.
    bool hasSignupCoordinates() const {
        return (m_selectedLatitude && m_selectedLongitude) ||
               (m_currentLatitude && m_currentLongitude);
    }
    // The position request is under way (its busy dialog is open).
    bool isLocating() const { return m_locating; }

    // Forms, focus and scroll view.
    FormKey& signUpFormKey() { return m_signUpFormKey; }
    FormKey& signUpFormKeyM() { return m_signUpFormKeyM; }
    FormKey& forgotPasswordFormKey() { return m_forgotPasswordFormKey; }
    FocusNode& restaurantNameFocusNode() { return m_restaurantNameFocusNode; }
    ScrollController& formScrollController() { return m_formScrollController; }

    // Flags.
    bool isForgotPasswordLoading() const { return m_isForgotPasswordLoading; }
    bool isCustomErrorVisible() const { return m_isCustomErrorVisible; }
    bool isCheckingEmailAddress() const { return m_isCheckingEmailAddress; }

    // Texts.
    const QString& mobileNumber() const { return m_mobileNumber; }
    const QString& countryCode() const { return m_countryCode; }
    const QString& shopSubdomain() const { return m_shopSubdomain; }
    const QString& lastId() const { return m_lastId; }
    const QString& formattedAddress() const { return m_formattedAddress; }
    const QString& country() const { return m_country; }
    const QString& stateName() const { return m_stateName; }
    const QString& city() const { return m_city; }
    const QString& area() const { return m_area; }
    const QString& pincode() const { return m_pincode; }
    const QString& region() const { return m_region; }
    const std::optional<QString>& validationMsg() const { return m_validationMsg; }

    // Its own busy dialog, not the application-wide one.
    otpVerificationProvider& loaderProvider() { return m_loaderProvider; }

    // Field texts, bound to by the pages.
    TextFieldModel& restaurantNameController() { return m_restaurantNameController; }
    TextFieldModel& emailController() { return m_emailController; }
    TextFieldModel& fullNameController() { return m_fullNameController; }
    TextFieldModel& mobileNumberController() { return m_mobileNumberController; }
    TextFieldModel& promoCodeController() { return m_promoCodeController; }
    TextFieldModel& forgotPasswordEmailController() { return m_forgotPasswordEmailController; }

    // The device position comes from here; tests point it at a simulated source.
    LocationService& locationService() { return m_locationService; }

    // Permission steps; asks for the position when permission is granted.
    QCoro::Task<> checkPermission(QWidget* context);
    // Opens the busy dialog over the context's page, starts the position request and returns at
    // once; the dialog closes (that one dialog) when the position or its failure arrives.
    void getCurrentLocation(QWidget* context);
    // Reverse geocoding into the five address parts; on failure they keep their values.
    QCoro::Task<> getSelectedAddressFromLatLng(double latitude, double longitude);

    // A pick from the suggestions: its coordinates, address, name and subdomain.
    void selectPlace(const PlaceSuggestion& place);

    // Letters and digits only (ASCII), lower case.
    static QString subdomainOf(const QString& name);
    void setrName(const QString& name);
    QCoro::Task<> CheckSubdomainAvailability();
    void setMobileNumber(const QString& text);
    void setCountryCode(const QString& text);
    void updateValidationMsg(const std::optional<QString>& message);
    void enableCustomErrorVisiblity();
    void disableCustomErrorVisiblity();
    void enableCheckingEmailAddressAvalablity();
    void disableCheckingEmailAddressAvalablity();

    // A new six-digit code from 100000 to 999998, stored protected as "emailOTP".
    int generateOTP();
    // Mails a new code; the toast tells how it went.
    QCoro::Task<> sendEmailOTP(QWidget* context);
    // The sign-up request. Without both coordinates, with a status other than 200, a "data" that
    // is not text or an empty one, it shows "Network problem try again" on the current page and
    // ends with an error. With a shop id it stores the five preferences and puts the password
    // page in place of the context's page (nothing when that page has gone).
    QCoro::Task<Status> signup(QWidget* context);
    // Clears its field after every answer, and when the request cannot be sent.
    QCoro::Task<> sendForgotPasswordLink(QWidget* context);

    // The latest sign-up attempt of this run.
    SignupAttempt signupAttempt() const { return m_attempt; }
    // What the password step sends as "shop_last_id": no attempt this run, the stored preference
    // (absent when there is none); while an attempt is pending, that attempt's outcome once it
    // ends; after a failed attempt nothing (the step refuses with "Network problem try again");
    // after a successful one its shop id.
    QCoro::Task<std::optional<QString>> shopLastIdForPassword();

    // The screens library installs the view that shows toasts, the snack bar and the password
    // page; without one a request shows nothing.
    static void setDefaultViewFactory(SignupViewFactory factory);

signals:
    void changed();
    // Each change of signupAttempt().
    void signupAttemptChanged(kv::SignupAttempt attempt);
    // The position request has ended, with a position or without.
    void positionRequestFinished();

private:
    std::unique_ptr<SignupView> viewFor(QWidget* context) const;
    QCoro::Task<> locate(otpVerificationProvider::DialogHandle dialog);
    void setAttempt(int serial, SignupAttempt attempt);
    Status failSignup(int serial, SignupView* view, const QString& reason);

    std::optional<double> m_currentLatitude;
    std::optional<double> m_currentLongitude;
    std::optional<double> m_selectedLatitude;
    std::optional<double> m_selectedLongitude;
    FormKey m_signUpFormKey;
    FormKey m_signUpFormKeyM;
    FormKey m_forgotPasswordFormKey;
    FocusNode m_restaurantNameFocusNode;
    bool m_isForgotPasswordLoading = false;
    bool m_isCustomErrorVisible = false;
    bool m_isCheckingEmailAddress = false;
    QString m_mobileNumber;
    QString m_countryCode;
    QString m_shopSubdomain;
    QString m_lastId;
    QString m_formattedAddress;
    QString m_country;
    QString m_stateName;
    QString m_city;
    QString m_area;
    QString m_pincode;
    QString m_region;
    std::optional<QString> m_validationMsg;
    otpVerificationProvider m_loaderProvider;
    TextFieldModel m_restaurantNameController;
    TextFieldModel m_emailController;
    ScrollController m_formScrollController;
    TextFieldModel m_fullNameController;
    TextFieldModel m_mobileNumberController;
    TextFieldModel m_promoCodeController;
    TextFieldModel m_forgotPasswordEmailController;

    LocationService m_locationService;
    bool m_positionUnavailable = false;
    bool m_locating = false;
    SignupAttempt m_attempt = SignupAttempt::None;
    int m_attemptSerial = 0;
    QString m_attemptLastId; // the shop id of the latest attempt, when it succeeded
};

} // namespace kv

Q_DECLARE_METATYPE(kv::SignupAttempt)
