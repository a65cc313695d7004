/*
 * Builds the sign-up form for both layouts on top of the state held by signupProvider. The name
 * and promo edits are bound to the provider's text models, the mobile number is copied into it on
 * each edit, and the provider's changed signal comes back through refresh(). CONTINUE goes through
 * the consent, the form key's validator and the coordinates before it pushes the code page. The
 * constructor sets no widths, so the owner has to call fitToWindowWidth() with the window's width.
 * Two helpers serve the surrounding page: one ties its scroll bar to a ScrollController, the other
 * starts the permission check.
 */
#include "signup/screens/sign_up_form.h"

#include "foundation/phone_countries.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/text_field_binding.h"
#include "shell/screens/sign_in_form.h"
#include "signup/screens/email_address_text_form_field.h"
#include "signup/screens/otp_verification_page.h"
#include "signup/screens/otp_verification_page_m.h"
#include "signup/screens/sign_up_form_style.h"
#include "signup/screens/sign_up_restaurant_field.h"
#include "signup/screens/snack_bar.h"
#include "signup/signup_provider.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

QLabel* caption(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(KitFonts::poppins(14, 500));
    label->setAlignment(signup_form::leading());
    label->setStyleSheet(QStringLiteral("color: black;"));
    return label;
}

// The edit is tied to the provider's model here, so pressContinue() has no name or promo code to
// copy.
QLineEdit* plainEdit(const char* name, const QString& hint, TextFieldModel& model) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    signup_form::styleEdit(edit);
    bindTextField(edit, model);
    return edit;
}

// A flat button without border or padding, so that it sits in a line of text like a word of the
// sentence.
QPushButton* linkButton(const QString& text, const char* name, const QColor& color) {
    auto* link = new QPushButton(text);
    link->setObjectName(QString::fromLatin1(name));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(KitFonts::poppins(13, 600));
    link->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; color: %1; }").arg(color.name()));
    return link;
}

} // namespace

SignUpForm::SignUpForm(signupProvider& signup, bool phone, QWidget* parent)
    : QWidget(parent), m_signup(&signup), m_phone(phone) {
    setObjectName(QStringLiteral("signUpForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Remembers each row in m_sized, where fitToWindowWidth() finds it. Rows are centred, not
    // stretched, so it is that shared fixed width which makes their edges line up.
    const auto add = [&](QWidget* widget, bool sized = true) {
        column->addWidget(widget, 0, Qt::AlignHCenter);
        if (sized) m_sized << widget;
    };
    const auto gap = [&] { column->addSpacing(8); };

    add(caption(QStringLiteral("Full Name"), "fullNameLabel"));
    m_fullName = plainEdit("fullNameEdit", QStringLiteral("Enter Your Full Name"),
                           signup.fullNameController());
    add(m_fullName);
    m_fullNameError = signup_form::errorLine(QStringLiteral("fullNameError"));
    add(m_fullNameError);
    gap();

    add(caption(QStringLiteral("Email Address"), "emailLabel"));
    // This key is separate from the one formKey() returns, which gets its validator at the end of
    // the constructor.
    m_email = new EmailAddressTextFormField(signup, *new FormKey(this));
    add(m_email);
    // Always part of the layout; refresh() shows or hides it as the provider's
    // isCustomErrorVisible() says.
    m_takenRow = new QWidget;
    m_takenRow->setObjectName(QStringLiteral("emailTakenRow"));
    auto* taken = new QHBoxLayout(m_takenRow);
    taken->setContentsMargins(0, 0, 0, 0);
    taken->setSpacing(0);
    auto* takenText = new QLabel(QStringLiteral("Email address already exists. Please "));
    takenText->setObjectName(QStringLiteral("emailTakenText"));
    takenText->setFont(KitFonts::poppins(12));
    takenText->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    taken->addWidget(takenText);
    QPushButton* login =
        linkButton(QStringLiteral("Login"), "emailTakenLogin", signup_form::errorRed());
    connect(login, &QPushButton::clicked, this, &SignUpForm::loginPressed);
    taken->addWidget(login);
    taken->addStretch(1);
    add(m_takenRow);
    gap();

    add(caption(QStringLiteral("Restaurant Name"), "restaurantNameLabel"));
    m_restaurant = new SignUpRestaurantField(signup);
    add(m_restaurant);
    gap();

    add(caption(QStringLiteral("Mobile Number"), "mobileLabel"));
    m_mobile =
        new PhoneNumberField(QStringLiteral("Enter Your Mobile Number"), QStringLiteral("IN"));
    m_mobile->setObjectName(QStringLiteral("mobileField"));
    m_mobile->setSearchHint(QStringLiteral("Search country"));
    m_mobile->setEmptyNumberMessage(QStringLiteral("Enter Valid Number"));
    m_mobile->setInvalidLengthMessage(QStringLiteral("Invalid Mobile Number"));
    // Given a width of 400, the phone picker is 350 wide; given 1200, the picker of the other
    // layout is 480.
    m_mobile->setPickerWidth(
        [phone](int width) { return phone ? width - 50 : static_cast<int>(width / 2.5); });
    // The stored number is put in, and remembered in the next line, before the signal is
    // connected. Filling the field therefore does not count as an edit and writes nothing back to
    // the provider.
    m_mobile->setNumber(signup.mobileNumberController().text());
    m_lastNumber = signup.mobileNumberController().text();
    connect(m_mobile, &PhoneNumberField::changed, this, [this](const PhoneNumber& number) {
        // Choosing another country alone changes neither value.
        if (!m_signup || number.number == m_lastNumber) return;
        // Remembered before the provider is written to, so a further signal with the same number
        // stops at the test above. The dial code is stored only along with a changed number: after
        // a switch of country it reaches the provider with the next digit typed or deleted.
        m_lastNumber = number.number;
        // Logs the dial code and how many characters the number has, not the number itself.
        qDebug().noquote() << number.dialCode << number.number.size() << "digits";
        m_signup->mobileNumberController().setText(number.number);
        m_signup->setCountryCode(number.dialCode);
        m_signup->setMobileNumber(number.number);
    });
    // Finishing the restaurant field moves the focus on to the number. The connection is made
    // here, once both fields exist.
    connect(m_restaurant, &SignUpRestaurantField::editingDone, this,
            [this] { m_mobile->numberEdit()->setFocus(); });
    add(m_mobile);
    gap();

    add(caption(QStringLiteral("Promo Code (Optional)"), "promoCodeLabel"));
    m_promo = plainEdit("promoCodeEdit", QStringLiteral("Enter Promo Code"),
                        signup.promoCodeController());
    add(m_promo);
    gap();

    auto* consentRow = new QWidget;
    consentRow->setObjectName(QStringLiteral("consentRow"));
    auto* consentLine = new QHBoxLayout(consentRow);
    consentLine->setContentsMargins(0, 0, 0, 0);
    consentLine->setSpacing(10);
    auto* consent = new CustomSquareCheckBox(false, {});
    connect(consent, &CustomSquareCheckBox::changed, this, [this, consent](bool value) {
        // The box shows what it is given: follow the click.
        consent->setValue(value);
        // The answer is kept in the form only and is not passed to the provider. refresh() then
        // turns CONTINUE on or off to match.
        m_consentChecked = value;
        refresh();
    });
    consent->setObjectName(QStringLiteral("consentBox"));
    m_consent = consent;
    consentLine->addWidget(consent, 0, Qt::AlignTop);
    auto* consentText = new QLabel(QStringLiteral(
        "I allow Kavrello to contact and email\nme to help me grow my business online"));
    consentText->setObjectName(QStringLiteral("consentText"));
    consentText->setFont(KitFonts::poppins(12));
    consentText->setStyleSheet(QStringLiteral("color: #555A64;"));
    consentText->setAlignment(signup_form::leading());
    consentLine->addWidget(consentText, 1);
    KitAccessible::setCaption(consent, consentText);
    add(consentRow);
    gap();

    const QColor primary = signup_form::primary();
    m_continue = signInButton(QStringLiteral("CONTINUE"), primary, Qt::white);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    // The greyed label says the consent is missing.
    m_continue->setStyleSheet(m_continue->styleSheet() +
                              QStringLiteral("QPushButton:disabled { color: #B8C2C1; }"));
    connect(m_continue, &QPushButton::clicked, this, &SignUpForm::pressContinue);
    // On the phone CONTINUE is a row of its own and takes the full form width. In the other layout
    // it shares a row with Back: at a form width of 374, the gap of 14 leaves 180 for each button.
    if (phone) {
        add(m_continue);
        auto* signInLine = new QWidget;
        signInLine->setObjectName(QStringLiteral("signInLine"));
        auto* line = new QHBoxLayout(signInLine);
        line->setContentsMargins(0, 4, 0, 0);
        line->setSpacing(0);
        line->addStretch(1);
        auto* already = new QLabel(QStringLiteral("Already have an acoount? "));
        already->setFont(KitFonts::poppins(13));
        already->setStyleSheet(QStringLiteral("color: #555A64;"));
        line->addWidget(already);
        QPushButton* signIn = linkButton(QStringLiteral(" SIGN IN"), "signInLink", primary);
        connect(signIn, &QPushButton::clicked, this, &SignUpForm::signInPressed);
        line->addWidget(signIn);
        line->addStretch(1);
        add(signInLine);
    } else {
        auto* buttons = new QWidget;
        buttons->setObjectName(QStringLiteral("formButtons"));
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        QPushButton* back = signInButton(QStringLiteral("Back"), Qt::white, primary, primary);
        back->setObjectName(QStringLiteral("backButton"));
        connect(back, &QPushButton::clicked, this, &SignUpForm::backPressed);
        row->addWidget(back, 1);
        row->addWidget(m_continue, 1);
        add(buttons);
    }

    // The provider's key runs this form's validate(), which is how pressContinue() reaches it. The
    // first refresh() also belongs at the end, since it uses m_continue and m_takenRow, and both
    // must exist by then.
    formKey().setValidator([this] { return validate(); });
    connect(&signup, &signupProvider::changed, this, &SignUpForm::refresh);
    refresh();
}

// Keeps the bar and the controller in step both ways: requests move the bar, and each move of the
// bar, by the user too, is reported back as the offset. The bar and the controller are the
// contexts of the connections, so these end with whichever goes first.
void SignUpForm::bindScroll(QScrollArea* scroll, ScrollController& controller) {
    QScrollBar* bar = scroll->verticalScrollBar();
    // A request for the end holds while what just opened (the suggestions) grows the form.
    auto* followEnd = new QTimer(bar);
    // The timer has no timeout handler: only isActive() is used, as a window of 600 ms after a
    // request for the end. Say the maximum is 300 and 9999 is requested: the bar goes to 300, and
    // if the form then grows to a maximum of 520 within that time, the bar follows to 520. A
    // request for 100 stops the timer, so later growth leaves the bar alone. When the form fits
    // and the maximum is 0, offset 0 counts as the end as well.
    followEnd->setSingleShot(true);
    makePrecise(*followEnd).setInterval(600);
    QObject::connect(&controller, &ScrollController::scrollRequested, bar,
                     [bar, followEnd](int offset) {
                         if (offset >= bar->maximum())
                             followEnd->start();
                         else
                             followEnd->stop();
                         bar->setValue(qBound(bar->minimum(), offset, bar->maximum()));
                     });
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, followEnd](int, int maximum) {
        if (followEnd->isActive()) bar->setValue(maximum);
    });
    QObject::connect(bar, &QScrollBar::valueChanged, &controller,
                     [&controller](int value) { controller.setOffset(value); });
}

// Puts the check off until control is back in the event loop, so it does not run while the page is
// still being constructed. With the page as context the call is dropped if the page goes first,
// and the guarded pointer covers the provider.
void SignUpForm::checkPermissionWhenShown(QWidget* page, signupProvider& signup) {
    QPointer<signupProvider> state = &signup;
    QTimer::singleShot(0, page, [page, state] {
        if (state) [[maybe_unused]]
            auto steps = state->checkPermission(page);
    });
}

// Needs a provider: the constructor has one by reference, and pressContinue() tests m_signup
// before it calls this.
FormKey& SignUpForm::formKey() const {
    return m_phone ? m_signup->signUpFormKeyM() : m_signup->signUpFormKey();
}

// Sets or clears the name's message and red state on every run, so an error from an earlier press
// disappears once the name is filled in.
bool SignUpForm::validate() {
    bool passes = true;
    const bool nameGiven = !m_fullName->text().isEmpty();
    m_fullNameError->setText(nameGiven ? QString() : fullNameRuleText());
    m_fullNameError->setVisible(!nameGiven);
    signup_form::setErrorState(m_fullName, !nameGiven);
    passes = nameGiven;
    // The call stands to the left of && so that it runs even when the name has already failed.
    // With the operands swapped, an empty name would keep the restaurant's error from showing
    // until the next press.
    passes = m_restaurant->validate(m_phone) && passes;
    // A number never edited shows no message and passes.
    passes = m_mobile->errorText().isEmpty() && passes;
    return passes;
}

// The tests go from the cheapest to the last obstacle, and each one leaves the user on the form. A
// click cannot arrive without consent, since the button is disabled then; the first test covers a
// call from elsewhere.
void SignUpForm::pressContinue() {
    if (!m_consentChecked || !m_signup) return;
    if (!formKey().validate()) return;
    // Sign-up cannot be sent without coordinates: say so before a code is mailed for nothing.
    if (!m_signup->hasSignupCoordinates()) {
        // The refusal appears twice, at the field and in a snack bar on the window, so it is
        // noticed even when the field is scrolled out of view.
        m_restaurant->showRefusal();
        SnackBar::show(window(), SignUpRestaurantField::noPositionText());
        return;
    }
    // The two page classes are different pointer types, and the conditional operator needs a
    // common one, hence the cast to QWidget.
    QWidget* next = m_phone ? static_cast<QWidget*>(new OtpVerificationPageM)
                            : new OtpVerificationPage(*m_signup);
    SignInNavigation::pushPage(this, next);
}

// Runs from the constructor, from the consent box and on each change of the provider. The button
// is set before the provider is tested, so it follows the consent even when there is no provider.
void SignUpForm::refresh() {
    m_continue->setEnabled(m_consentChecked);
    if (!m_signup) return;
    m_takenRow->setVisible(m_signup->isCustomErrorVisible());
}

// Takes 80 % of the window on the phone and 26 % otherwise, rounded down and not below 240. A
// phone window of 400 gives 320; in the other layout 1440 gives 374, and 800 would give 208 and so
// becomes 240. It has to be called again whenever the window's width changes.
void SignUpForm::fitToWindowWidth(int windowWidth) {
    const int width = qMax(240, static_cast<int>(windowWidth * (m_phone ? 0.80 : 0.26)));
    for (QWidget* widget : std::as_const(m_sized))
        widget->setFixedWidth(width);
}

// isVisibleTo() asks whether the line would show if the form did, so the answer also holds before
// the form is on screen, where isVisible() would be false.
QString SignUpForm::fullNameError() const {
    return m_fullNameError->isVisibleTo(this) ? m_fullNameError->text() : QString();
}

QString SignUpForm::mobileError() const {
    return m_mobile->errorText();
}

// Judged relative to the form, as in fullNameError(), so it reflects what refresh() last set even
// while the form is hidden.
bool SignUpForm::isTakenRowShown() const {
    return m_takenRow->isVisibleTo(this);
}

} // namespace kv
