/*
 * Puts the phone sign-up page together: the page paints a two-tone background, and over it lie a
 * strip with the arrow and title and a rounded sheet that scrolls the form. Neither the strip nor
 * the sheet is in a layout, so the resize handler places both by hand and passes the window width
 * on to the form. The form and the scroll position work on the provider taken from AppRegistry,
 * and the form's signals are turned into page changes here.
 */
#include "signup/screens/sign_up_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "shell/screens/dash_board_page_m.h"
#include "shell/screens/login_screen_m.h"
#include "shell/screens/sign_in_form.h"
#include "signup/screens/sign_up_form.h"
#include "signup/signup_provider.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// White with rounded top corners, over the band.
class SignUpSheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws the outline from the bottom left up, across and down again. Each top corner is a
    // quadratic curve whose control point is the box's own corner, starting 28 pixels below it and
    // ending 28 pixels beside it. The area outside the curves stays unpainted, so the page's
    // colour shows there.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF box = rect();
        const qreal r = 28;
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + r);
        path.quadTo(box.left(), box.top(), box.left() + r, box.top());
        path.lineTo(box.right() - r, box.top());
        path.quadTo(box.right(), box.top(), box.right(), box.top() + r);
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
        painter.fillPath(path, Qt::white);
    }
};

} // namespace

SignUpM::SignUpM(QWidget* parent) : QWidget(parent), m_signup(AppRegistry::get<signupProvider>()) {
    setObjectName(QStringLiteral("SignUpM"));

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("signUpBand"));
    auto* bandRow = new QHBoxLayout(m_band);
    bandRow->setContentsMargins(8, 14, 16, 0);
    bandRow->setSpacing(6);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("backArrow"));
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    // The arrow points to where the page came from: the leading side.
    QPixmap arrow = QIcon(QStringLiteral(":/assets/signup_back.svg")).pixmap(QSize(26, 26));
    if (layoutDirection() == Qt::RightToLeft)
        arrow = QPixmap::fromImage(arrow.toImage().mirrored(true, false));
    back->setIcon(QIcon(arrow));
    back->setIconSize(QSize(26, 26));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    // The arrow stands directly on the coloured background, so the button draws no frame or fill
    // of its own.
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    bandRow->addWidget(back, 0, Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("Sign up"));
    title->setObjectName(QStringLiteral("signUpTitle"));
    title->setFont(KitFonts::poppins(24, 700));
    title->setStyleSheet(QStringLiteral("color: white;"));
    bandRow->addWidget(title, 0, Qt::AlignTop);
    bandRow->addStretch(1);

    m_sheet = new SignUpSheet(this);
    m_sheet->setObjectName(QStringLiteral("signUpSheet"));
    auto* sheetColumn = new QVBoxLayout(m_sheet);
    sheetColumn->setContentsMargins(0, 20, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("signUpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, which is why no horizontal bar is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("signUpContent"));
    content->setStyleSheet(QStringLiteral("QWidget#signUpContent { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 24);
    m_form = new SignUpForm(m_signup, true);
    column->addWidget(m_form, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);
    sheetColumn->addWidget(scroll);
    SignUpForm::bindScroll(scroll, m_signup.formScrollController());

    connect(back, &QToolButton::clicked, this,
            [this] { SignInNavigation::replaceOwnPage(this, new DashBoardPageM); });
    connect(m_form, &SignUpForm::signInPressed, this,
            [this] { SignInNavigation::replaceOwnPage(this, new LoginScreenM); });
    connect(m_form, &SignUpForm::loginPressed, this,
            [this] { SignInNavigation::pushPage(this, new LoginScreenM); });
    SignUpForm::checkPermissionWhenShown(this, m_signup);
}

// Colours the upper half over a white ground. At a height of 800 the colour reaches down to 400
// while the sheet starts at 128, so the sheet's cut corners have colour behind them.
void SignUpM::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), height() / 2), CustomColors().primaryColor);
}

// Multiplying before dividing keeps the share in whole numbers: a height of 800 gives 12800 / 100
// = 128, leaving 672 for the sheet, whereas 16 / 100 alone would be 0. The form gets the width of
// the top-level window, not of this page.
void SignUpM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The band is half the window high; the sheet starts at 16 % of it.
    const int top = height() * 16 / 100;
    m_band->setGeometry(0, 0, width(), top);
    m_sheet->setGeometry(0, top, width(), height() - top);
    m_form->fitToWindowWidth(window()->width());
}

} // namespace kv
