/*
 * Builds the desktop page for choosing a password, on either the shared provider or one of its
 * own. Both constructors only settle what m_provider points to and then call build, which lays out
 * the logos, the titles and the form from addPasswordForm and hands the whole to
 * SignInLeftPane::splitPage.
 */
#include "signup/screens/set_password_page.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/sign_in_form.h"
#include "shell/screens/sign_in_left_pane.h"
#include "signup/screens/set_password_parts.h"
#include "signup/set_password_provider.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

SetPasswordPage::SetPasswordPage(QWidget* parent)
    : QWidget(parent), m_provider(&AppRegistry::get<SetPasswordProvider>()) {
    build();
}

// Members are initialised in the order the header declares them, so m_own must stay declared
// before m_provider: get() has to read the pointer already moved in. The argument must not be
// null, because build uses the provider straight away.
SetPasswordPage::SetPasswordPage(std::unique_ptr<SetPasswordProvider> own, QWidget* parent)
    : QWidget(parent), m_own(std::move(own)), m_provider(m_own.get()) {
    build();
}

// A step still running keeps only what it copied; the fields let go of the provider with it.
SetPasswordPage::~SetPasswordPage() = default;

void SetPasswordPage::build() {
    const CustomColors colors;
    setObjectName(QStringLiteral("SetPasswordPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_provider->setViewFactory(&makeSetPasswordView);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("setPasswordScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("setPasswordContent"));
    // The rule names this one widget, so the white does not spread to the children as a bare
    // background rule would.
    content->setStyleSheet(QStringLiteral("QWidget#setPasswordContent { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(40, 32, 40, 32);
    column->setSpacing(10);
    // Pairs with the stretch that ends addPasswordForm; together they centre the form in a tall
    // window.
    column->addStretch(1);
    auto* appLogo = new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), QSize(150, 40));
    appLogo->setObjectName(QStringLiteral("appLogo"));
    column->addWidget(appLogo, 0, Qt::AlignHCenter);
    column->addWidget(signInLogo(72), 0, Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Set a Password"));
    title->setObjectName(QStringLiteral("setPasswordTitle"));
    title->setFont(KitFonts::poppins(26, 700));
    title->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* line = new QLabel(QStringLiteral("Create a secure password"));
    line->setObjectName(QStringLiteral("setPasswordLine"));
    line->setFont(KitFonts::poppins(15));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(colors.slateColor.name()));
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addSpacing(14);

    // Asks for the desktop variant, with gaps of 4 and 14, and sets both field pointers.
    addPasswordForm(column, this, *m_provider, false, 4, 14, m_password, m_confirmation);
    scroll->setWidget(content);
    SignInLeftPane::splitPage(this, scroll);
}

} // namespace kv
