/*
 * Asks for a registered e-mail address and has the sign-up provider send a forgot-password link.
 * The base class holds the field, its check and a stack of two views, a spinner and a form; the
 * page class arranges the form and hands it over once it is complete. The typed text and the
 * loading state live in the provider, so sending checks the provider's text, and the view is
 * picked again when the provider reports a change.
 */
#include "signup/screens/forgot_password_page.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"
#include "shell/screens/admin_login_page.h"
#include "shell/screens/sign_in_form.h"
#include "shell/screens/sign_in_left_pane.h"
#include "signup/signup_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

// ---- ForgotPasswordBase ----

ForgotPasswordBase::ForgotPasswordBase(QWidget* parent)
    : QWidget(parent), m_provider(AppRegistry::get<signupProvider>()) {
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loader = new QWidget;
    m_loader->setObjectName(QStringLiteral("forgotPasswordLoader"));
    auto* loaderLayout = new QVBoxLayout(m_loader);
    auto* spinner = new BusySpinner(40, CustomColors().primaryColor);
    spinner->setObjectName(QStringLiteral("forgotPasswordSpinner"));
    loaderLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // The first widget added to a stacked layout becomes current, so the spinner is what shows
    // until setForm supplies a form.
    m_stack->addWidget(m_loader);
    // The form key outlives any page: a check from a page that has gone finds nothing valid.
    m_provider.forgotPasswordFormKey().setValidator(
        [page = QPointer<ForgotPasswordBase>(this)] { return page && page->validate(); });
    connect(&m_provider, &signupProvider::changed, this, &ForgotPasswordBase::refresh);
}

// Takes the finished form from the derived constructor. The pointer is set before refresh, which
// does nothing without it, and that call moves the stack from the spinner to the form unless a
// request is already running.
void ForgotPasswordBase::setForm(QWidget* form) {
    m_form = form;
    m_stack->addWidget(form);
    refresh();
}

QWidget* ForgotPasswordBase::makeField() {
    const CustomColors colors;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("forgotPasswordFieldBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("forgotPasswordEmailField"));
    m_field->setPlaceholderText(QStringLiteral("Enter registered email address"));
    m_field->setFont(KitFonts::poppins(14));
    m_field->setMinimumHeight(48);
    m_field->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #9E9E9E; border-radius: 10px; padding: 0 "
                       "12px; background: white; color: black; }"
                       "QLineEdit:focus { border: 2px solid %1; }")
            .arg(colors.primaryColor.name()));
    // validate reads the provider's text and not the field, so without this binding a typed
    // address could still count as empty.
    bindTextField(m_field, m_provider.forgotPasswordEmailController());
    column->addWidget(m_field);
    m_error = new QLabel(QStringLiteral("Enter Registered Email Address.."));
    m_error->setObjectName(QStringLiteral("forgotPasswordError"));
    m_error->setFont(KitFonts::poppins(12));
    m_error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_error->hide();
    column->addWidget(m_error);
    return box;
}

QLabel* ForgotPasswordBase::makeLine(const QString& text, const char* name) {
    auto* line = new QLabel(text);
    line->setObjectName(QString::fromLatin1(name));
    line->setFont(KitFonts::poppins(14));
    line->setStyleSheet(QStringLiteral("color: #555555;"));
    line->setAlignment(Qt::AlignCenter);
    return line;
}

// Builds the two hint lines as separate labels so the break between them is fixed; with wrap each
// may also break within itself where space is narrow.
QWidget* ForgotPasswordBase::makeLines(bool wrap) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("forgotPasswordLines"));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    for (QLabel* line :
         {makeLine(QStringLiteral("Don\u2019t worry! It happens. Please enter the"), "forgotLine1"),
          makeLine(QStringLiteral("email address associated with your account"), "forgotLine2")}) {
        line->setWordWrap(wrap);
        lines->addWidget(line);
    }
    return box;
}

// Tests the label's own hidden flag and not isVisible, so the message is reported even while the
// page is not on screen or the spinner has replaced the form. Without a label the result is empty.
QString ForgotPasswordBase::errorText() const {
    return m_error && !m_error->isHidden() ? m_error->text() : QString();
}

bool ForgotPasswordBase::isShowingLoader() const {
    return m_stack->currentWidget() == m_loader;
}

// Only an empty text fails; the form of the address is not examined here. The error line is
// updated on success as well, so an earlier message goes away on the next valid attempt.
bool ForgotPasswordBase::validate() {
    const bool valid = !m_provider.forgotPasswordEmailController().isEmpty();
    if (m_error) m_error->setVisible(!valid);
    return valid;
}

// The check goes through the form key, whose validator the constructor pointed at validate, and an
// empty address ends here without a request. The returned task is not kept: it goes on running
// without it, and refresh follows the provider's loading flag instead.
void ForgotPasswordBase::send() {
    if (!m_provider.forgotPasswordFormKey().validate()) return;
    [[maybe_unused]] auto request = m_provider.sendForgotPasswordLink(this);
}

void ForgotPasswordBase::refresh() {
    // The provider can report a change before setForm has been called; there is no form to show
    // then, so the spinner stays.
    if (!m_form) return;
    m_stack->setCurrentWidget(m_provider.isForgotPasswordLoading() ? m_loader : m_form);
}

// ---- ForgotPasswordPage ----

ForgotPasswordPage::ForgotPasswordPage(QWidget* parent) : ForgotPasswordBase(parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("ForgotPasswordPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("forgotPasswordScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("forgotPasswordContent"));
    content->setStyleSheet(QStringLiteral("QWidget#forgotPasswordContent { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(12);
    column->addStretch(1);
    auto* appLogo = new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), QSize(150, 40));
    appLogo->setObjectName(QStringLiteral("appLogo"));
    column->addWidget(appLogo, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(QStringLiteral("Forgot your password?"));
    heading->setObjectName(QStringLiteral("forgotPasswordHeading"));
    heading->setFont(KitFonts::poppins(24, 700));
    heading->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signupotp_forgot_password.svg"), QSize(160, 130));
    picture->setObjectName(QStringLiteral("forgotPasswordPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(makeLines(false), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    m_fieldBox = makeField();
    column->addWidget(m_fieldBox, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    QPushButton* back = signInButton(QStringLiteral("BACK"), colors.primaryColor, Qt::white);
    back->setObjectName(QStringLiteral("forgotPasswordBack"));
    back->setFixedSize(154, 54);
    connect(back, &QPushButton::clicked, this,
            [this] { SignInNavigation::replaceOwnPage(this, new AdminLoginPage); });
    QPushButton* sendButton = signInButton(QStringLiteral("SEND"), colors.primaryColor, Qt::white);
    sendButton->setObjectName(QStringLiteral("forgotPasswordSend"));
    sendButton->setFixedSize(154, 54);
    connect(sendButton, &QPushButton::clicked, this, &ForgotPasswordBase::send);
    buttons->addWidget(back);
    buttons->addWidget(sendButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    scroll->setWidget(content);

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("forgotPasswordForm"));
    SignInLeftPane::splitPage(form, scroll);
    setForm(form);
}

void ForgotPasswordPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Gives the box 26 percent of the page width with 260 as the floor, so it starts growing past
    // a width of about 1000: 800 gives 208 and so 260, 1440 gives 374 after the fraction is
    // dropped.
    m_fieldBox->setFixedWidth(qMax(260, width() * 26 / 100));
}

} // namespace kv
