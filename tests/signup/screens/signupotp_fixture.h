// What the code, forgotten-password and account-deletion page tests share: the local back end's
// sign-up service with one registered owner and shop 101, the sign-up state objects registered as
// the application registers them, and the screens' busy dialog, toasts and page change.
#pragma once

#include "foundation/app_registry.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/signup_endpoints.h"
#include "shell/login_provider.h"
#include "signup/otp_verification_provider.h"
#include "signup/screens/otp_verification_page.h"
#include "signup/screens/otp_verification_page_m.h"
#include "signup/screens/signup_screen_hooks.h"
#include "signup/set_password_provider.h"
#include "signup/signup_provider.h"
#include "signup_page_layout.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"

#include <QFile>

#include <memory>

namespace otptest {

using Json = nlohmann::ordered_json;
using kvtest::Answer;

using kvtest::t;

using signuptest::desktopSize;
using signuptest::Layout;
using signuptest::phoneSize;
inline const QString ownerEmail = t("owner@kavrello.test");
inline const QString newEmail = t("nia@kitchen.test");

// The desktop code page as the form makes it, on the registered sign-up state, so a window can
// make it without arguments.
class DesktopOtpPage : public kv::OtpVerificationPage {
public:
    DesktopOtpPage() : kv::OtpVerificationPage(kv::AppRegistry::get<kv::signupProvider>()) {}
};

struct OtpRun : kvtest::OwnerPageRun {
    std::shared_ptr<kvtest::OwnerAccounts> owners = std::make_shared<kvtest::OwnerAccounts>();
    std::unique_ptr<kvtest::SignupService> service;

    OtpRun() {
        owners->add({ownerEmail.toStdString(), "secret1", 101});
        service = std::make_unique<kvtest::SignupService>(backend, owners);
        service->addShop(
            101, {{"shop_id", 101}, {"shop_name", "Demo Diner"}, {"MobileNo", "9876543210"}},
            "demodiner");
        startBackend();
        kv::installSignupScreens();
        kv::AppPref::setShopName(t("Demo Diner"));
        registry->add<kv::LoginProvider>(t("LoginProvider"));
        registry->add<kv::signupProvider>(t("signupProvider"));
        registry->add<kv::otpVerificationProvider>(t("otpVerificationProvider"));
        registry->add<kv::SetPasswordProvider>(t("SetPasswordProvider"));
    }
    ~OtpRun() override { closeDown(); }

    kv::signupProvider& signup() { return kv::AppRegistry::get<kv::signupProvider>(); }

    // The sign-up form as an owner leaves it: a new address, a name and a picked place.
    void fillForm() {
        kv::signupProvider& state = signup();
        state.emailController().setText(newEmail);
        state.fullNameController().setText(t("Nia Owner"));
        state.setCountryCode(t("+91"));
        state.setMobileNumber(t("9123456780"));
        kv::PlaceSuggestion place;
        place.json = {{"name", "Nia's Kitchen"},
                      {"formatted_address", "1 Market Road"},
                      {"geometry", {{"location", {{"lat", 23.0}, {"lng", 72.5714}}}}}};
        state.selectPlace(place);
    }

    // The code page over a stand-in of the filled-in form.
    kv::OtpVerificationBase* openCodePage(Layout layout,
                                          Qt::LayoutDirection direction = Qt::LeftToRight) {
        fillForm();
        auto* form = new kv::PlaceholderPage(t("SignUpPage"), nullptr);
        if (layout == Layout::Phone)
            return open<kv::OtpVerificationPageM>(phoneSize, direction, form);
        return open<DesktopOtpPage>(desktopSize, direction, form);
    }

    bool busyDialogShown() const { return shown(t("signupBusyDialog")) != nullptr; }

    QString preferencesFileText() const {
        QFile file(kv::AppPref::store().filePath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
};

} // namespace otptest
