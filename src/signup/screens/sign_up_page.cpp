/*
 * Builds the desktop sign-up page as a white scrolling column of logo, title and form, which is
 * then handed to SignInLeftPane to share the page with its pane. The form works on the provider
 * from AppRegistry and reports button presses by signals, which are turned into page changes here.
 * Each resize passes the window width on to the form.
 */
#include "signup/screens/sign_up_page.h"

#include "foundation/app_registry.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/sign_in_form.h"
#include "shell/screens/sign_in_left_pane.h"
#include "signup/screens/sign_up_form.h"
#include "signup/signup_provider.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

SignUpPage::SignUpPage(QWidget* parent)
    : QWidget(parent), m_signup(AppRegistry::get<signupProvider>()) {
    setObjectName(QStringLiteral("SignUpPage"));
    // Without this flag the white Window colour set below would not be painted, as a plain child
    // widget does not fill its own background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("signUpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("signUpContent"));
    // The selector names this one widget, so the white background does not spread to the fields
    // inside it.
    content->setStyleSheet(QStringLiteral("QWidget#signUpContent { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(10);
    auto* logo = new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), QSize(150, 40));
    logo->setObjectName(QStringLiteral("appLogo"));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Sign up"));
    title->setObjectName(QStringLiteral("signUpTitle"));
    title->setFont(KitFonts::poppins(26, 700));
    title->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    // The false picks the desktop form, which offers "Back" in place of the sign-in line; hence no
    // handler for signInPressed below.
    m_form = new SignUpForm(m_signup, false);
    column->addWidget(m_form, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);
    SignUpForm::bindScroll(scroll, m_signup.formScrollController());
    SignInLeftPane::splitPage(this, scroll);

    connect(m_form, &SignUpForm::backPressed, this,
            [this] { SignInNavigation::replaceOwnPage(this, new dashboardPage); });
    // The role choice opens over the form, which stays beneath.
    connect(m_form, &SignUpForm::loginPressed, this,
            [this] { SignInNavigation::pushPage(this, new LoginDashboardPage); });
    SignUpForm::checkPermissionWhenShown(this, m_signup);
}

// The form sizes its fields from the top-level window, not from the part of the page it stands in.
void SignUpPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_form->fitToWindowWidth(window()->width());
}

} // namespace kv
