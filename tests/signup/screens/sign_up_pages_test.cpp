// The sign-up form pages, desktop and phone: the live e-mail check, the restaurant type-ahead
// over the place search, the form's rules and CONTINUE, against the local back end.
#include "signup_screens_fixture.h"

#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/settings.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/place_search_endpoints.h"
#include "local_backend/signup_endpoints.h"
#include "signup/otp_verification_provider.h"
#include "signup/screens/email_address_text_form_field.h"
#include "signup/screens/sign_up_form.h"
#include "signup/screens/sign_up_m.h"
#include "signup/screens/sign_up_page.h"
#include "signup/screens/sign_up_restaurant_field.h"
#include "signup/screens/signup_screen_hooks.h"
#include "signup/screens/snack_bar.h"
#include "signup/signup_provider.h"

#include <QAbstractButton>
#include <QGeoPositionInfoSource>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace signuptest;
using kvtest::PlaceSearchService;
using kvtest::SignupService;

namespace {

// Request counts in the tests are taken against these paths on the first back end. Place searches
// go to another host and are counted through searches() instead.
const QString emailCheckPath = t("/api/KavrelloWD/CheckEmailAvailability");
const QString subdomainPath = t("/api/KavrelloWD/CheckSubdomainAvailability");
const QString otpPath = t("/api/KavrelloWD/sendOTP_Email");

// The sign-up service on the first back end, the place search on a host of its own, and the
// device position fixed by the settings or absent.
struct FormRun : SignupRun {
    // Being a host of its own, it keeps its recorded searches when a test calls
    // backend.clearRequests(), so search counts run from the start of a run while back-end counts
    // restart.
    kvtest::LocalBackend placesHost;
    SignupService signups{backend, std::make_shared<kvtest::OwnerAccounts>()};
    // Optional because the service is built in the constructor body, once placesHost has started.
    // Declared after placesHost, it is also destroyed before the host it was given.
    std::optional<PlaceSearchService> places;

    explicit FormRun(bool position = true) {
        QVERIFY(placesHost.start());
        places.emplace(placesHost, PlaceSearchService::demoKey());
        // The type-ahead takes its address and key from the settings, so these overrides send it
        // to the local host.
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchUrl), placesHost.baseUrl());
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchKey), PlaceSearchService::demoKey());
        // Only the true case sets the coordinates and the false case clears nothing, so a run
        // without a position depends on the previous run's destructor having removed them.
        if (position) {
            kv::Settings::setOverride(t(kv::Settings::LocationLatitude), t("23.0225"));
            kv::Settings::setOverride(t(kv::Settings::LocationLongitude), t("72.5714"));
        }
        kv::installSignupScreens();
        registry->add<kv::signupProvider>(t("signupProvider"));
        // The code page that CONTINUE opens uses the application-wide one.
        registry->add<kv::otpVerificationProvider>(t("otpVerificationProvider"));
        // No platform source either: without the settings there is no position at all.
        signup().locationService().setSourceFactory(
            [](QObject*) -> QGeoPositionInfoSource* { return nullptr; });
    }
    // The page is closed before the overrides go, so whatever still runs while closing sees the
    // settings the test ran with. The overrides are static state that outlives this object; left
    // in place, they would hand a later FormRun(false) a position.
    ~FormRun() override {
        closeDown();
        kv::Settings::clearOverrides();
    }

    // Looked up in the registry at each call, so it is usable only after the constructor has added
    // the provider; the tests and the open page then look at the same state.
    kv::signupProvider& signup() { return kv::AppRegistry::get<kv::signupProvider>(); }
    kv::SignUpForm* openForm(Layout layout, Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The welcome page lies beneath, as when its "Sign up" opened the form.
        auto* welcome = new kv::PlaceholderPage(t("WelcomePage"), nullptr);
        // Both pages hold the same kind of form, and handing out the form rather than the page
        // lets one test body serve either layout.
        kv::SignUpForm* form = layout == Layout::Phone
                                   ? open<kv::SignUpM>(phoneSize, direction, welcome)->form()
                                   : open<kv::SignUpPage>(desktopSize, direction, welcome)->form();
        // Waits here so that requests started by the opening are over before a test clears or
        // counts its own.
        answered();
        return form;
    }
    // Found by object name at each call instead of being kept, so no pointer to a field outlives
    // its page.
    kv::SignUpRestaurantField* restaurant() {
        return shown<kv::SignUpRestaurantField>("restaurantNameField");
    }
    kv::EmailAddressTextFormField* email() {
        return shown<kv::EmailAddressTextFormField>("emailField");
    }
    QList<kvtest::RecordedRequest> searches() const {
        return placesHost.requestsTo(PlaceSearchService::path());
    }
    // Leaves the e-mail and the phone number untouched and picks no place, so the restaurant name
    // is merely typed. Consent comes last, which wakes CONTINUE.
    void fillForm(kv::SignUpForm* form) {
        typeInto("fullNameEdit", t("Asha Patel"));
        typeInto("restaurantNameEdit", t("Asha"));
        answered();
        click(form->consentBox());
    }
};

// Names come in row order, read from the accessible name, the same text that a pick is expected to
// put into the name field.
QStringList rowNames(kv::SignUpRestaurantField* field) {
    QStringList names;
    for (QAbstractButton* row : field->suggestionRows())
        names << row->accessibleName();
    return names;
}

// Lists the keys themselves so that a test can tell a parameter that was not sent from one sent
// with an empty value.
QStringList queryKeys(const kvtest::RecordedRequest& request) {
    QStringList keys;
    for (const auto& item : request.queryItems)
        keys << item.first;
    return keys;
}

} // namespace

// Qt Test runs each private slot, calling a slot once per row of the _data slot that shares its
// name. Each body that needs a form builds its own FormRun, so no provider state or recorded
// request carries over from one row to the next.
class SignUpPagesTest : public QObject {
    Q_OBJECT
private slots:
    void emailExpression_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << t("asha@kitchen.com") << true;
        // Blanks at either end do not spoil an address, while the blank within the name in a later
        // row does.
        QTest::newRow("blanks around") << t("  asha@kitchen.in ") << true;
        QTest::newRow("comma before @") << t("as,ha@kitchen.com") << true;
        QTest::newRow("plus and dots") << t("a.sha+pos@kitchen.co") << true;
        QTest::newRow("tail not looked at") << t("asha@kitchen.com## ;x") << true;
        // The hyphen comes before the dot is reached, so the domain does not match. The emailCheck
        // row "invalid" uses the same rule to get a refused address.
        QTest::newRow("hyphen in the domain") << t("asha@my-kitchen.com") << false;
        // In ".c0m" the digit cuts the ending down to the single letter "c", which is too short;
        // ".co" and ".in" show that two letters do.
        QTest::newRow("one letter after the dot") << t("asha@kitchen.c0m") << false;
        QTest::newRow("no dot") << t("asha@kitchen") << false;
        QTest::newRow("no name") << t("@kitchen.com") << false;
        QTest::newRow("accented name") << t("ash\u00e4@kitchen.com") << false;
        QTest::newRow("blank inside the start") << t("as ha@kitchen.com") << false;
        QTest::newRow("empty") << t("") << false;
    }
    void emailExpression() {
        // The rule is a static function, so it is judged directly, without a form or a back end.
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(kv::EmailAddressTextFormField::isAcceptedAddress(text), accepted);
    }

    // What typing an address shows: the error line, the taken row and the requests sent.
    void emailCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("registered"); // the back end already knows the address
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("takenRow");
        QTest::addColumn<int>("checks");
        // The count covers the last key press alone, not the whole typing.
        QTest::newRow("free") << t("asha@kitchen.com") << false << t("") << false << 1;
        // A taken address gives no error line; the row tells the owner instead, though the field
        // still counts as being in error.
        QTest::newRow("taken") << t("asha@kitchen.com") << true << t("") << true << 1;
        // A refused address is stopped in the page, so the back end gets no check at all.
        QTest::newRow("invalid") << t("asha@kit-chen.com") << false
                                 << t("Enter valid email address") << false << 0;
    }
    void emailCheck() {
        QFETCH(QString, typed);
        QFETCH(bool, registered);
        QFETCH(QString, error);
        QFETCH(bool, takenRow);
        QFETCH(int, checks);
        FormRun run;
        if (registered)
            run.signups.script(t("CheckEmailAvailability"),
                               firstEnvelope(SignupService::emailTakenMessage()),
                               SignupService::Times::Always);
        kv::SignUpForm* form = run.openForm(Layout::Desktop);
        // Only the whole address is judged: each key press sends its own check.
        auto* edit = run.email()->edit();
        edit->setFocus();
        QTest::keyClicks(edit, typed.left(typed.size() - 1));
        run.answered();
        run.backend.clearRequests();
        QTest::keyClicks(edit, typed.right(1));
        run.answered();
        QCOMPARE(run.requestsTo(emailCheckPath), checks);
        QCOMPARE(run.email()->shownError(), error);
        QCOMPARE(form->isTakenRowShown(), takenRow);
        // The field is in error for either reason: the back end knows the address, or the
        // expression refused it and there is an error line.
        QCOMPARE(run.email()->isInErrorState(), registered || !error.isEmpty());
        QVERIFY(!run.email()->isSpinnerShown());
    }

    // The spinner shows while a check runs and goes when it ends, also when the check failed
    // (a status other than 200) or could not be sent at all.
    void emailCheckEndsTheSpinner_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("answered") << t("none");
        QTest::newRow("status 500") << t("status");
        QTest::newRow("cannot be sent") << t("unsent");
    }
    void emailCheckEndsTheSpinner() {
        QFETCH(QString, failure);
        FormRun run;
        kv::SignUpForm* form = run.openForm(Layout::Phone);
        // The failures are scripted before any typing, because the address typed below is already
        // complete enough to send a check.
        if (failure == u"status")
            run.signups.script(t("CheckEmailAvailability"), Answer::withStatus(500));
        if (failure == u"unsent")
            run.signups.script(t("CheckEmailAvailability"), Answer::drop(),
                               SignupService::Times::Always);
        auto* edit = run.email()->edit();
        edit->setFocus();
        QTest::keyClicks(edit, t("asha@kitchen.co"));
        run.answered();
        if (failure == u"none") {
            // Delayed only after the earlier check has been answered, so the one sent for "m"
            // stays open for 1500 ms and the spinner can be seen before the answer arrives.
            run.signups.delay(t("CheckEmailAvailability"), 1500);
            QTest::keyClick(edit, Qt::Key_M);
            QVERIFY(run.email()->isSpinnerShown());
        }
        // The limit is far above the 1500 ms delay, so the slow answer has time to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(!run.email()->isSpinnerShown(), 10000);
        QVERIFY(!run.signup().isCheckingEmailAddress());
        // A check that fails or cannot be sent leaves the taken row shown, just as a taken address
        // does; the row is absent only when the check was answered with the address free.
        QCOMPARE(form->isTakenRowShown(), failure != u"none");
    }

    // The name step: the subdomain, the subdomain checks and the place searches sent, with and
    // without a position.
    void nameStep_data() {
        QTest::addColumn<bool>("position");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("subdomain");
        QTest::addColumn<int>("subdomainChecks");
        QTest::addColumn<int>("searches");
        // Three characters already give a subdomain, but neither the check nor the search starts
        // before the fourth.
        QTest::newRow("three characters") << true << t("Joe") << t("joe") << 0 << 0;
        QTest::newRow("four characters") << true << t("Joes") << t("joes") << 1 << 1;
        // Letters are lowered and everything else here is dropped, the accented letter included:
        // "Joe's Café & Bar" loses the apostrophe, the "é", the blanks and the "&" and becomes
        // "joescafbar".
        QTest::newRow("punctuation dropped")
            << true << t("Joe's Caf\u00e9 & Bar") << t("joescafbar") << 1 << 1;
        // Without a position the typed name gives no subdomain and so nothing to check, yet the
        // search still goes out, since a pick is then the way to a place.
        QTest::newRow("no position, no subdomain") << false << t("Joes") << t("") << 0 << 1;
        QTest::newRow("no position, three characters") << false << t("Joe") << t("") << 0 << 0;
    }
    void nameStep() {
        QFETCH(bool, position);
        QFETCH(QString, typed);
        QFETCH(QString, subdomain);
        QFETCH(int, subdomainChecks);
        QFETCH(int, searches);
        FormRun run(position);
        run.openForm(Layout::Phone);
        // This empties the first back end only. The search count below therefore also requires
        // that opening the form sent no search.
        run.backend.clearRequests();
        // The whole name in one change, as a paste gives it: one step.
        auto* edit = run.restaurant()->edit();
        edit->setFocus();
        // In Qt, setText() does not emit textEdited(), so the signal is sent by hand to pass for
        // the owner's edit. Key by key, the longer name would search at each length from four on,
        // not once.
        edit->setText(typed);
        emit edit->textEdited(typed);
        run.answered();
        QCOMPARE(run.signup().shopSubdomain(), subdomain);
        QCOMPARE(run.requestsTo(subdomainPath), subdomainChecks);
        QCOMPARE(int(run.searches().size()), searches);
        QCOMPARE(run.signup().restaurantNameController().text(), typed);
    }

    // The box keeps three of the matches; the search sends the position only when there is one;
    // a pick fills the name, the address and the coordinates, and checks the subdomain.
    void typeAheadAndPick_data() {
        QTest::addColumn<bool>("position");
        QTest::newRow("with a position") << true;
        QTest::newRow("without a position") << false;
    }
    void typeAheadAndPick() {
        QFETCH(bool, position);
        FormRun run(position);
        run.openForm(Layout::Desktop);
        // The note is shown exactly when there is no position, so its emptiness equals the flag.
        QCOMPARE(run.restaurant()->shownNote().isEmpty(), position);
        run.typeInto("restaurantNameEdit", t("Ahmedabad"));
        QTRY_COMPARE_WITH_TIMEOUT(run.restaurant()->suggestionRows().size(), 3, 10000);
        const auto searches = run.searches();
        // "Ahmedabad" has nine letters; lengths 4 to 9 send one search each, which makes six.
        QCOMPARE(int(searches.size()), 6); // from the fourth character on
        const QStringList keys = queryKeys(searches.last());
        QCOMPARE(keys.contains(t("location")), position);
        QCOMPARE(keys.contains(t("radius")), position);
        QCOMPARE(searches.last().queryValue(t("region")), t(""));
        const QStringList names = rowNames(run.restaurant());
        QCOMPARE(names.size(), 3);
        // The form follows the box to its end, so every row is in view.
        QScrollBar* bar = run.shown<QScrollArea>("signUpScroll")->verticalScrollBar();
        // Waits for something to scroll first: with a maximum of 0, the next comparison would hold
        // at 0 without the form having moved.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The provider's scroll controller must agree with the real scroll bar, since the two are
        // separate records of one position.
        QCOMPARE(run.signup().formScrollController().offset(), bar->maximum());

        // Drops the subdomain checks caused by typing, so that the count below belongs to the
        // pick. The six searches are on the other host and stay.
        run.backend.clearRequests();
        // The second row is used so that a pick which took the first match regardless would be
        // noticed. Its name is read before the click, because the pick closes the box.
        QAbstractButton* second = run.restaurant()->suggestionRows().at(1);
        const QString picked = second->accessibleName();
        run.click(second);
        run.answered();
        QCOMPARE(run.fieldText("restaurantNameEdit"), picked);
        // Here the subdomain is set in both rows, also without a position, where typing alone
        // gives none.
        QCOMPARE(run.signup().shopSubdomain(), kv::signupProvider::subdomainOf(picked));
        QCOMPARE(run.requestsTo(subdomainPath), 1);
        QVERIFY(!run.restaurant()->isBoxShown());
        QVERIFY(run.signup().selectedLatitude().has_value());
        QVERIFY(run.signup().selectedLongitude().has_value());
        QVERIFY(!run.signup().formattedAddress().isEmpty());
        const auto demo = PlaceSearchService::demoPlaces();
        // The expected values are taken from the demo place with the picked name, so the test
        // holds no coordinates or address of its own.
        const auto place = std::find_if(demo.begin(), demo.end(), [&](const auto& p) {
            return QString::fromStdString(p.name) == picked;
        });
        QVERIFY(place != demo.end());
        QCOMPARE(*run.signup().selectedLatitude(), place->lat);
        // Must be the address of the picked place itself; an address from another row would pass
        // the emptiness check above.
        QCOMPARE(run.signup().formattedAddress(), QString::fromStdString(place->address));
        // The picked name is not the owner's typing: no further search.
        QCOMPARE(int(run.searches().size()), 0 + 6);
        // A pick gives what the missing position would have given.
        QVERIFY(run.restaurant()->shownNote().isEmpty());
    }

    void searchFailureShowsInTheBox() {
        FormRun run;
        run.openForm(Layout::Phone);
        // Typing sends six searches, so each has to fail; a later one that succeeded would put
        // rows in the box in place of the message.
        run.places->script(Answer::withStatus(500), PlaceSearchService::Times::Always);
        run.typeInto("restaurantNameEdit", t("Ahmedabad"));
        QTRY_COMPARE_WITH_TIMEOUT(run.restaurant()->boxMessage(), t("Failed to load predictions"),
                                  10000);
        QVERIFY(run.restaurant()->suggestionRows().isEmpty());
    }

    // CONTINUE's rules per layout; when they pass, the code page of the layout opens over the
    // form, which stays beneath.
    void continueRules_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("restaurantName");
        // "-" stands for a field nobody touched, which the rules treat differently from a number
        // that is too short.
        QTest::addColumn<QString>("number"); // "-" never edited
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("restaurantError");
        QTest::addColumn<QString>("mobileError");
        // The object name of the topmost route after CONTINUE: a code page when the rules pass,
        // the form itself when they refuse.
        QTest::addColumn<QString>("top");
        const auto D = Layout::Desktop;
        const auto P = Layout::Phone;
        const QString none;
        const QString noName = t("Enter Full Name..");
        const QString noRestaurant = t("Enter Restaurant Name..");
        QTest::newRow("desktop, all given") << D << t("Asha") << t("Asha's") << t("9876543210")
                                            << none << none << none << t("OtpVerificationPage");
        // The desktop form lets an empty restaurant name through, while the phone form refuses it
        // in the row "phone, empty restaurant".
        QTest::newRow("desktop, empty restaurant, number untouched")
            << D << t("Asha") << t("") << t("-") << none << none << none
            << t("OtpVerificationPage");
        QTest::newRow("desktop, no name")
            << D << t("") << t("") << t("-") << noName << none << none << t("SignUpPage");
        // Five digits are refused once typed, although leaving the number out altogether is
        // accepted.
        QTest::newRow("desktop, short number")
            << D << t("Asha") << t("") << t("98765") << none << none << t("Invalid Mobile Number")
            << t("SignUpPage");
        QTest::newRow("phone, all given") << P << t("Asha") << t("Asha's") << t("9876543210")
                                          << none << none << none << t("OtpVerificationPageM");
        QTest::newRow("phone, empty restaurant")
            << P << t("Asha") << t("") << t("-") << none << noRestaurant << none << t("SignUpM");
        // Both errors are expected together: the missing name does not stop the restaurant rule
        // from being looked at.
        QTest::newRow("phone, nothing")
            << P << t("") << t("") << t("-") << noName << noRestaurant << none << t("SignUpM");
    }
    void continueRules() {
        QFETCH(Layout, layout);
        QFETCH(QString, fullName);
        QFETCH(QString, restaurantName);
        QFETCH(QString, number);
        QFETCH(QString, nameError);
        QFETCH(QString, restaurantError);
        QFETCH(QString, mobileError);
        QFETCH(QString, top);
        FormRun run;
        // A taken address does not hold CONTINUE back.
        run.signups.script(t("CheckEmailAvailability"),
                           firstEnvelope(SignupService::emailTakenMessage()),
                           SignupService::Times::Always);
        kv::SignUpForm* form = run.openForm(layout);
        run.typeInto("fullNameEdit", fullName);
        run.typeInto("emailEdit", t("asha@kitchen.com"));
        run.typeInto("restaurantNameEdit", restaurantName);
        // For "-" nothing is typed at all, so the field stays as the form opened it.
        if (number != u"-") run.typeInto("phoneNumberInput", number);
        run.answered();
        QVERIFY(form->isTakenRowShown());

        // Unticked, CONTINUE is greyed and does nothing.
        QVERIFY(!form->continueButton()->isEnabled());
        run.click(form->continueButton());
        QCOMPARE(run.window.navigator()->topRoute()->widget()->objectName(),
                 layout == Layout::Phone ? t("SignUpM") : t("SignUpPage"));
        // No rule may have run yet: in the rows without a name, a click that got through would
        // already have put the error here.
        QCOMPARE(form->fullNameError(), QString());

        run.click(form->consentBox());
        // The box shows the tick a person just gave it, and CONTINUE wakes at once.
        QVERIFY(qobject_cast<CustomSquareCheckBox*>(form->consentBox())->value());
        QVERIFY(form->continueButton()->isEnabled());
        run.click(form->continueButton());
        // The route change has to finish before the list of routes is read.
        run.settle();
        QCOMPARE(run.routes().last(), top);
        if (top.startsWith(u"Otp")) {
            // The form stays beneath the code page; the code is mailed once, by the code page.
            QCOMPARE(run.routes().at(run.routes().size() - 2),
                     layout == Layout::Phone ? t("SignUpM") : t("SignUpPage"));
            run.answered();
            // Read after the code page's requests have been answered, so a second mail sent by the
            // form would show up as 2.
            QCOMPARE(run.requestsTo(otpPath), 1);
            if (number != u"-") {
                // The country code is kept apart from the number: "9876543210" typed into the
                // field is stored as it stands, beside "+91".
                QCOMPARE(run.signup().countryCode(), t("+91"));
                QCOMPARE(run.signup().mobileNumber(), number);
            }
            return;
        }
        // Reached only when CONTINUE refused; all three error lines are compared, so an error that
        // does not belong to the row is caught as well.
        QCOMPARE(form->fullNameError(), nameError);
        QCOMPARE(form->restaurantField()->shownError(), restaurantError);
        QCOMPARE(form->mobileError(), mobileError);
    }

    // Without a position the page says how to find the place, and CONTINUE refuses before any
    // code is mailed until a place is picked.
    void noPositionRefusesUntilAPick() {
        FormRun run(false);
        kv::SignUpForm* form = run.openForm(Layout::Desktop);
        // The wording is checked once against the literal text; after that the field and the snack
        // bar are compared with the same string.
        const QString note = kv::SignUpRestaurantField::noPositionText();
        QCOMPARE(note, t("We could not find your location. Type your restaurant's name or address "
                         "and pick it from the list."));
        QCOMPARE(run.restaurant()->shownNote(), note);
        // Name, restaurant and consent are given, so the missing place is what is left to hold
        // CONTINUE back.
        run.fillForm(form);
        run.click(form->continueButton());
        QCOMPARE(run.routes().last(), t("SignUpPage"));
        QCOMPARE(run.requestsTo(otpPath), 0);
        // Exactly one snack bar, so that first() below can only be the one raised by this click.
        QVERIFY(run.window.widget()->findChildren<kv::SnackBar*>().size() == 1);
        QCOMPARE(run.window.widget()->findChildren<kv::SnackBar*>().first()->message(), note);
        QCOMPARE(run.restaurant()->shownNote(), note);

        run.typeInto("restaurantNameEdit", t("Ahmedabad"));
        QTRY_COMPARE_WITH_TIMEOUT(run.restaurant()->suggestionRows().size(), 3, 10000);
        // The picked place brings its own coordinates, which is why the note disappears and the
        // next CONTINUE goes through.
        run.click(run.restaurant()->suggestionRows().first());
        run.answered();
        QCOMPARE(run.restaurant()->shownNote(), QString());
        // Consent was given before the refused attempt and still stands, so one more click is
        // enough.
        run.click(form->continueButton());
        QCOMPARE(run.routes(),
                 (QStringList{t("WelcomePage"), t("SignUpPage"), t("OtpVerificationPage")}));
    }

    // Where the page's own ways out lead: "Back", the back arrow and " SIGN IN" replace the form;
    // "Login" of the taken-address row opens the role choice over it.
    void waysOut_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("control");
        // The whole stack is listed, which tells replacing from opening on top: with a replaced
        // form two routes remain, with an opened page there are three.
        QTest::addColumn<QStringList>("routes");
        const auto D = Layout::Desktop;
        const auto P = Layout::Phone;
        QTest::newRow("desktop Back")
            << D << t("backButton") << QStringList{t("WelcomePage"), t("dashboardPage")};
        QTest::newRow("desktop Login")
            << D << t("emailTakenLogin")
            << QStringList{t("WelcomePage"), t("SignUpPage"), t("LoginDashboardPage")};
        QTest::newRow("phone back arrow")
            << P << t("backArrow") << QStringList{t("WelcomePage"), t("DashBoardPageM")};
        QTest::newRow("phone SIGN IN")
            << P << t("signInLink") << QStringList{t("WelcomePage"), t("LoginScreenM")};
        QTest::newRow("phone Login")
            << P << t("emailTakenLogin")
            << QStringList{t("WelcomePage"), t("SignUpM"), t("LoginScreenM")};
    }
    void waysOut() {
        QFETCH(Layout, layout);
        QFETCH(QString, control);
        QFETCH(QStringList, routes);
        FormRun run;
        // The "Login" control belongs to the taken-address row, so the address must be reported as
        // taken; the other controls are tried in the same state.
        run.signups.script(t("CheckEmailAvailability"),
                           firstEnvelope(SignupService::emailTakenMessage()),
                           SignupService::Times::Always);
        run.openForm(layout);
        run.typeInto("emailEdit", t("asha@kitchen.com"));
        run.answered();
        // The byte array made by toLatin1() lives until the end of this statement, so the pointer
        // is valid for the duration of the call.
        run.click(control.toLatin1().constData());
        run.answered();
        QCOMPARE(run.routes(), routes);
    }

    void snapshots_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("desktop ltr") << Layout::Desktop << Qt::LeftToRight;
        QTest::newRow("desktop rtl") << Layout::Desktop << Qt::RightToLeft;
        QTest::newRow("phone ltr") << Layout::Phone << Qt::LeftToRight;
        QTest::newRow("phone rtl") << Layout::Phone << Qt::RightToLeft;
    }
    void snapshots() {
        QFETCH(Layout, layout);
        QFETCH(Qt::LayoutDirection, direction);
        // Without a position, and with "asha@kitchen" lacking its dot, the picture is taken of a
        // form that has an e-mail error and an open suggestion box as well as filled fields.
        FormRun run(false);
        kv::SignUpForm* form = run.openForm(layout, direction);
        run.typeInto("fullNameEdit", t("Asha Patel"));
        run.typeInto("emailEdit", t("asha@kitchen"));
        run.typeInto("restaurantNameEdit", t("Ahmedabad"));
        // The rows arrive from the search after the typing, so the picture has to wait for all
        // three.
        QTRY_COMPARE_WITH_TIMEOUT(run.restaurant()->suggestionRows().size(), 3, 10000);
        run.click(form->consentBox());
        run.answered();
        const QSize size = layout == Layout::Phone ? phoneSize : desktopSize;
        // The name tells only the layout; the direction is handed over separately, as both
        // directions of a layout use the same name.
        run.snapshot(layout == Layout::Phone ? t("sign_up_m") : t("sign_up_page"), size, direction);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SignUpPagesTest)
#include "sign_up_pages_test.moc"
