/*
 * Builds the two entry columns, wires their buttons and paints the pill-shaped role tile. Each
 * column function makes a fresh widget, fills it from top to bottom between two stretches, and
 * connects its clicks to lambdas that act on the given page. The phone flag chooses both the sizes
 * and the pages a click leads to, so one function serves both layouts. The page is the context of
 * every connection, so it must exist before its column is built, and a click can no longer reach a
 * lambda once the page is destroyed.
 */
#include "shell/screens/welcome_contents.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "shell/login_provider.h"
#include "shell/screens/admin_login_page.h"
#include "shell/screens/admin_login_screen_m.h"
#include "shell/screens/cashier_login_page.h"
#include "shell/screens/cashier_login_screen.h"
#include "shell/screens/dash_board_page_m.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/login_screen_m.h"
#include "shell/screens/sign_in_form.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kv {
namespace {

// The label is made without a parent; the layout it is added to hands it to the column's widget,
// which then owns it. The name is read as Latin-1 and only identifies the label as an object, it
// is never shown.
QLabel* heading(const QString& content, int pixelSize, int weight, const char* name) {
    auto* label = new QLabel(content);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: black;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Gives back two things: the widget as the result and its layout through the reference, whose old
// value is overwritten. The stretch added here is the upper half of the vertical centring; the
// caller must add the second one after its last item, or the contents sink to the bottom.
QWidget* column(QVBoxLayout*& layout) {
    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("pageColumn"));
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    layout->addStretch(1);
    return widget;
}

// The minimum is the smaller of the width and 240, so it can never exceed the maximum: 360 gives a
// range of 240 to 360, while 160 gives exactly 160. Returning the same widget lets the call stand
// inside addWidget.
QWidget* limitWidth(QWidget* widget, int width) {
    widget->setMaximumWidth(width);
    widget->setMinimumWidth(qMin(width, 240));
    return widget;
}

} // namespace

// The old selection and cart are cleared and the screen is chosen before the sign-in starts, so
// the demonstration does not begin with what an earlier session left selected.
void startWatchDemo(QWidget* page) {
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    MenuScreenProvider& hub = AppRegistry::get<MenuScreenProvider>();
    hub.updateSelectedTableNumber(QString());
    hub.clearCartItems();
    AppRegistry::get<GeneralProvider>().setVisibleScreen(QStringLiteral("OrderingPage"));
    AppRegistry::get<LoginProvider>().startDemoLogin(page);
}

// The page only receives the clicks and is not made the parent here: the returned widget has no
// parent until the caller places it.
QWidget* welcomeColumn(QWidget* page, bool phone) {
    const CustomColors colors;
    QVBoxLayout* layout = nullptr;
    QWidget* widget = column(layout);
    layout->addWidget(signInLogo(phone ? 96 : 88), 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(heading(QStringLiteral("Welcome to"), phone ? 30 : 34, 600, "welcomeTo"));
    layout->addWidget(heading(QStringLiteral("Kavrello POS"), phone ? 30 : 34, 700, "welcomeName"));
    layout->addSpacing(18);

    QPushButton* signUp = signInButton(QStringLiteral("Sign up"), colors.primaryColor, Qt::white);
    signUp->setObjectName(QStringLiteral("signUpButton"));
    QPushButton* login = signInButton(QStringLiteral("Login"), colors.quickSettleColor, Qt::white);
    login->setObjectName(QStringLiteral("loginButton"));
    QPushButton* demo = signInButton(QStringLiteral("Watch Demo"), Qt::white, colors.primaryColor,
                                     colors.primaryColor, 3);
    demo->setObjectName(QStringLiteral("watchDemoButton"));
    // With a horizontal alignment the layout gives a button its preferred width instead of the
    // whole row, and limitWidth keeps that between 240 and 360.
    for (QPushButton* button : {signUp, login, demo})
        layout->addWidget(limitWidth(button, 360), 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // The next page is built inside the click, so nothing is made for a choice the person does not
    // take.
    QObject::connect(signUp, &QPushButton::clicked, page, [page, phone] {
        SignInNavigation::replaceOwnPage(page, SharedPages::make(SharedPages::Page::SignUp, phone));
    });
    QObject::connect(login, &QPushButton::clicked, page, [page, phone] {
        if (phone)
            SignInNavigation::replaceOwnPage(page, new LoginScreenM);
        else
            SignInNavigation::replaceOwnPage(page, new LoginDashboardPage);
    });
    QObject::connect(demo, &QPushButton::clicked, page, [page] { startWatchDemo(page); });
    return widget;
}

QWidget* roleChoiceColumn(QWidget* page, bool phone) {
    const CustomColors colors;
    QVBoxLayout* layout = nullptr;
    QWidget* widget = column(layout);
    layout->addWidget(signInLogo(phone ? 96 : 88), 0, Qt::AlignHCenter);
    layout->addWidget(heading(QStringLiteral("Welcome"), phone ? 32 : 34, 700, "roleWelcome"));
    layout->addWidget(heading(QStringLiteral("Please Choose your Role!"), 18, 700, "roleQuestion"));
    layout->addSpacing(14);

    auto* admin = new RoleTile(QStringLiteral("Admin"), QStringLiteral(":/assets/signin_admin.svg"),
                               colors.lightGreyColor);
    admin->setObjectName(QStringLiteral("adminTile"));
    auto* staff = new RoleTile(QStringLiteral("Cashier | Waiter"),
                               QStringLiteral(":/assets/signin_cashier.svg"), QColor(0xDDE8FF));
    staff->setObjectName(QStringLiteral("staffTile"));
    layout->addWidget(limitWidth(admin, 360), 0, Qt::AlignHCenter);
    layout->addWidget(limitWidth(staff, 360), 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    QPushButton* back = signInButton(QStringLiteral("Back"), Qt::white, colors.primaryColor,
                                     colors.fieldBorderColor);
    back->setObjectName(QStringLiteral("backButton"));
    layout->addWidget(limitWidth(back, 160), 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // The phone layout pushes the sign-in page, while the desktop layout puts it in place of this
    // one; the staff tile below follows the same rule.
    QObject::connect(admin, &QAbstractButton::clicked, page, [page, phone] {
        if (phone)
            SignInNavigation::pushPage(page, new AdminLoginScreenM);
        else
            SignInNavigation::replaceOwnPage(page, new AdminLoginPage);
    });
    QObject::connect(staff, &QAbstractButton::clicked, page, [page, phone] {
        if (phone)
            SignInNavigation::pushPage(page, new CashierLoginScreen);
        else
            SignInNavigation::replaceOwnPage(page, new CashierLoginPage);
    });
    // Back makes a new first page in both layouts instead of returning to an earlier one, so it
    // works whichever way this page was reached.
    QObject::connect(back, &QPushButton::clicked, page, [page, phone] {
        if (phone)
            SignInNavigation::replaceOwnPage(page, new DashBoardPageM);
        else
            SignInNavigation::replaceOwnPage(page, new dashboardPage);
    });
    return widget;
}

// Text and font are stored in the base button and read back by paintEvent. The fixed vertical
// policy holds the tile at the 64 pixels of sizeHint, and its preferred width of 320 fits the 240
// to 360 that limitWidth allows.
RoleTile::RoleTile(const QString& label, const QString& picture, const QColor& fill,
                   QWidget* parent)
    : QAbstractButton(parent), m_picture(picture), m_fill(fill) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFonts::poppins(17, 600));
    setMinimumHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// QAbstractButton draws nothing itself, so the fill, the badge, the picture and the label are all
// painted here, in that order, each over the one before.
void RoleTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so that the smoothed edge is not cut off. A tile of 320
    // by 64 gives a pill of 318 by 62, and the radius of 31 makes both ends half circles.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_fill.darker(108) : m_fill);
    painter.drawRoundedRect(pill, radius, radius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The badge keeps 6 pixels to the top, the bottom and the starting end: a pill 62 high gives a
    // badge of 50, and the inset of 9 leaves 32 for the picture. From right to left it is measured
    // from the right edge instead.
    const qreal badgeSize = pill.height() - 12;
    const qreal badgeX = rtl ? pill.right() - 6 - badgeSize : pill.left() + 6;
    const QRectF badge(badgeX, pill.top() + 6, badgeSize, badgeSize);
    painter.setBrush(Qt::white);
    painter.drawEllipse(badge);
    SvgPicture::paint(painter, m_picture, badge.adjusted(9, 9, -9, -9));

    painter.setPen(Qt::black);
    painter.setFont(font());
    // The label begins 74 pixels in for a badge of 50: the 6 before it, the badge, and 18 of
    // space. The far end keeps 24, and the two margins change sides from right to left.
    QRectF textRect = pill.adjusted(badgeSize + 24, 0, -24, 0);
    if (rtl) textRect = pill.adjusted(24, 0, -(badgeSize + 24), 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, text());
}

} // namespace kv
