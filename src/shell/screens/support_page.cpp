/*
 * Lays out a coloured bar above two contact cards and keeps the bar's back arrow in step with the
 * navigator. The arrow starts hidden; the first show that finds a navigator subscribes to its
 * route changes, and each change or later show decides again whether the arrow is visible. A press
 * on it closes the page's own route.
 */
#include "shell/screens/support_page.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/settings.h"
#include "shell/screens/contact_info_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// The bar's back arrow, white, pointing to the start of the reading direction.
class BackArrow : public QToolButton {
public:
    BackArrow() {
        setObjectName(QStringLiteral("supportBack"));
        setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 44);
        setAutoRaise(true);
    }

protected:
    // Draws the whole button itself and leaves out the base class, so no style frame or hover
    // effect appears.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Mirrors the drawing about the vertical middle, so one set of coordinates serves both
        // directions: in the 44 wide button the tip at x = 13 lands at 44 - 13 = 31.
        if (layoutDirection() == Qt::RightToLeft) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cy = height() / 2.0;
        painter.drawLine(QPointF(13, cy), QPointF(31, cy));
        QPainterPath head;
        head.moveTo(21, cy - 8);
        head.lineTo(13, cy);
        head.lineTo(21, cy + 8);
        painter.drawPath(head);
    }
};

} // namespace

SupportPage::SupportPage(QWidget* parent) : QWidget(parent) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("SupportPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("supportBar"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(barPalette);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 0, 16, 0);
    m_back = new BackArrow;
    // Hidden explicitly, so that showing the page does not reveal the arrow before updateBack has
    // decided.
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    barRow->addWidget(m_back);
    auto* title = new QLabel(texts->text(u"Need Help") + QStringLiteral("?"));
    title->setObjectName(QStringLiteral("supportTitle"));
    title->setFont(KitFonts::poppins(20, 600));
    title->setStyleSheet(QStringLiteral("color: white;"));
    barRow->addWidget(title, 1);
    layout->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 24, 20, 24);
    body->setSpacing(16);
    auto* heading = new QLabel(texts->text(u"Contact Us"));
    heading->setObjectName(QStringLiteral("contactUsHeading"));
    heading->setFont(KitFonts::poppins(20, 700));
    body->addWidget(heading);
    // Both contacts are read from the settings once, while the page is built.
    auto* phone = new ContactInfoCard(QStringLiteral(":/assets/signin_call.svg"),
                                      QStringLiteral("Customer Support"),
                                      Settings::value(Settings::SupportPhoneNumber));
    phone->setObjectName(QStringLiteral("supportPhoneCard"));
    body->addWidget(phone);
    auto* mail = new ContactInfoCard(QStringLiteral(":/assets/signin_email.svg"),
                                     QStringLiteral("Email Address"),
                                     Settings::value(Settings::SupportEmailAddress));
    mail->setObjectName(QStringLiteral("supportEmailCard"));
    body->addWidget(mail);
    body->addStretch(1);
    layout->addLayout(body, 1);
}

void SupportPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page is shown while it is being pushed, before its route is on the stack.
    Navigator* navigator = Navigator::of(this);
    // A page can be shown many times, so the flag keeps the connection single. It is set only once
    // a navigator is found; a show without one leaves the next show to try again. With the page as
    // context, the connection ends when the page is destroyed.
    if (navigator && !m_watching) {
        m_watching = true;
        connect(navigator, &Navigator::routesChanged, this, [this] { updateBack(); });
    }
    updateBack();
}

void SupportPage::updateBack() {
    // The arrow only when a page lies beneath this one.
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    // indexOf gives -1 while the route is not yet on the stack and 0 for the bottom page, and both
    // hide the arrow; from 1 upwards there is a page to return to. The first two tests cover a
    // page outside a navigator.
    m_back->setVisible(navigator && own && navigator->routes().indexOf(own) > 0);
}

} // namespace kv
