// A new owner's sign-up on the real window as main starts it, against the demo shop's back end:
// the welcome page's "Sign up", the form at a fixed position with a place picked from the
// suggestions, the e-mail code read from the mail the back end recorded, the password, and the
// new owner's first sign-in; then the services page's "Next" to the set-up checklist.
#include "app_machine.h"

#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "local_backend/place_search_endpoints.h"
#include "local_backend/signup_endpoints.h"
#include "signup/screens/otp_verification_page.h"
#include "signup/screens/sign_up_form.h"
#include "signup/screens/sign_up_page.h"
#include "signup/screens/sign_up_restaurant_field.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using e2etest::Machine;
using e2etest::t;

namespace {

void typeInto(QLineEdit* edit, const QString& text) {
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

class OwnerSignUpE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void newOwnerSignsUpAndSignsIn() {
        Machine machine;
        // The place search on a host of its own, and the position the run command fixes.
        kvtest::LocalBackend places;
        QVERIFY(places.start());
        kvtest::PlaceSearchService search(places, kvtest::PlaceSearchService::demoKey());
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchUrl), places.baseUrl());
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchKey),
                                  kvtest::PlaceSearchService::demoKey());
        kv::Settings::setOverride(t(kv::Settings::LocationLatitude), t("23.0225"));
        kv::Settings::setOverride(t(kv::Settings::LocationLongitude), t("72.5714"));
        QVERIFY(machine.start(kvtest::desktopWindow));
        auto* signups = machine.backend.findChild<kvtest::SignupService*>();
        QVERIFY(signups);

        QTRY_COMPARE(machine.topName(), t("dashboardPage"));
        machine.tap("signUpButton");
        QTRY_COMPARE(machine.topName(), t("SignUpPage"));
        auto* page = qobject_cast<kv::SignUpPage*>(machine.top());
        QVERIFY(page);
        kv::SignUpForm* form = page->form();
        machine.settle();

        // The form: a place picked from the suggestions near the fixed position.
        typeInto(machine.shown<QLineEdit>("fullNameEdit"), t("Asha Patel"));
        typeInto(machine.shown<QLineEdit>("restaurantNameEdit"), t("Sabarmati"));
        QTRY_VERIFY(machine.shown("placeSuggestion"));
        machine.press("placeSuggestion");
        machine.settle();
        QCOMPARE(machine.shown<QLineEdit>("restaurantNameEdit")->text(),
                 t("Sabarmati Spice Kitchen"));
        typeInto(machine.shown<QLineEdit>("emailEdit"), t("asha@example.com"));
        typeInto(machine.shown<QLineEdit>("phoneNumberInput"), t("9812345670"));
        machine.settle();
        QVERIFY(!machine.shown("emailTakenRow"));
        QTest::mouseClick(form->consentBox(), Qt::LeftButton, {},
                          form->consentBox()->rect().center());
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("owner_sign_up_form")));
        QTest::mouseClick(form->continueButton(), Qt::LeftButton);

        // The code page over the form; the code comes from the mail the back end recorded.
        QTRY_COMPARE(machine.topName(), t("OtpVerificationPage"));
        QTRY_VERIFY(!signups->lastCodeFor(t("asha@example.com")).isEmpty());
        machine.settle();
        const QString code = signups->lastCodeFor(t("asha@example.com"));
        QCOMPARE(code.size(), 6);
        auto* entry = machine.shown<kv::OtpCodeEntry>("otpCodeEntry");
        QVERIFY(entry);
        entry->setFocus();
        QTest::keyClicks(entry, code);

        // The sign-up went up with the picked place; the password page took the code page's
        // place.
        QTRY_COMPARE(machine.topName(), t("SetPasswordPage"));
        machine.settle();
        const auto sent = machine.backend.requestsTo(
            kvtest::SignupService::pathOf(t("SaveFreeRestaurantWebsiteWD")));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().queryValue(t("shopname")), t("Sabarmati Spice Kitchen"));
        QCOMPARE(sent.first().queryValue(t("subdomain")), t("sabarmatispicekitchen"));
        QCOMPARE(sent.first().queryValue(t("uemail")), t("asha@example.com"));
        QVERIFY(!sent.first().queryValue(t("txt_latitude")).isEmpty());

        typeInto(machine.shown<QLineEdit>("passwordFieldEdit"), t("Asha#2026"));
        typeInto(machine.shown<QLineEdit>("confirmPasswordFieldEdit"), t("Asha#2026"));
        machine.click("getStartedButton");
        QTRY_COMPARE_WITH_TIMEOUT(machine.topName(), t("AdminLoginPage"), 15000);
        QCOMPARE(machine.root->navigator()->routes().size(), 1);
        machine.settle();

        // The new shop's owner signs in with the e-mail and the password.
        typeInto(machine.find<QLineEdit>("emailFieldEdit"), t("asha@example.com"));
        typeInto(machine.find<QLineEdit>("passwordFieldEdit"), t("Asha#2026"));
        machine.tap("loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(machine.topName(), t("AdminDashboardPage"), 15000);
        machine.settle();
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("owner_sign_up_first_sign_in")));

        // The services page in every page's place, as the new-item flow opens it for a new shop;
        // its "Next" leads on to the set-up checklist.
        machine.root->navigator()->pushAndRemoveUntil(
            kv::SharedPages::make(kv::SharedPages::Page::SelectServices, false),
            kv::removeAllRoutes);
        QTRY_COMPARE(machine.topName(), t("SelectServicesPage"));
        QTRY_VERIFY(machine.shown("selectServicesButton"));
        machine.settle();
        QCOMPARE(machine.shown<QPushButton>("selectServicesButton")->text(), t("Next"));
        machine.click("selectServicesButton");
        QTRY_COMPARE(machine.topName(), t("SetUpPage"));
        QTRY_VERIFY(machine.shown("setUpStep2"));
        machine.settle();
        QCOMPARE(machine.root->navigator()->routes().size(), 1);
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("owner_sign_up_checklist")));
    }
};

QTEST_MAIN(OwnerSignUpE2eTest)
#include "owner_sign_up_e2e_test.moc"
