/*
 * Paints the filled pane and centres the illustration, heading and pitch on it between two
 * stretches. splitPage creates the pane and sets it in a row beside the page's content; after that
 * each resize scales the picture, while the texts keep their font sizes.
 */
#include "shell/screens/sign_in_left_pane.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kv {

QString SignInLeftPane::pitch() {
    return QStringLiteral("Powerful food ordering system for free\n"
                          "to receive orders, reservation, feedback,\n"
                          "coupons and much more.");
}

SignInLeftPane::SignInLeftPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signInLeftPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(18);
    layout->addStretch(1);

    m_picture = new SvgPicture(QStringLiteral(":/assets/signin_illustration.svg"), QSize(400, 320));
    m_picture->setObjectName(QStringLiteral("signInIllustration"));
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);

    auto* title = new QLabel(heading());
    title->setObjectName(QStringLiteral("signInHeading"));
    title->setFont(KitFonts::poppins(26, 600));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);

    auto* text = new QLabel(pitch());
    text->setObjectName(QStringLiteral("signInPitch"));
    text->setFont(KitFonts::poppins(16));
    text->setStyleSheet(QStringLiteral("color: white;"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch(1);
}

// Installs the row as the page's layout, so the page must not have one yet. Adding both widgets to
// the row also makes the page their parent and owner.
void SignInLeftPane::splitPage(QWidget* page, QWidget* content) {
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* pane = new SignInLeftPane;
    // Equal minimum widths let the stretch factors alone share the width 6 : 4.
    pane->setMinimumWidth(0);
    content->setMinimumWidth(0);
    // Ignored drops the width hints of texts and content, which would otherwise upset the shares:
    // a page 1000 wide gives 600 to the pane and 400 to the content.
    pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    row->addWidget(pane, 6);
    row->addWidget(content, 4);
}

void SignInLeftPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CustomColors().primaryColor);
}

void SignInLeftPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // About half the pane's height, never wider than the pane.
    const int height = qMax(80, this->height() / 2);
    // 64 is the two side margins of 32. A pane of 600 by 800 gives height 400 and a picture of 500
    // by 400; at 300 wide it is 236 by 188. The lower bounds keep the size positive in a tiny
    // pane.
    const int width = qMin(this->width() - 64, height * 5 / 4);
    m_picture->setFixedSize(qMax(40, width), qMax(32, width * 4 / 5));
}

} // namespace kv
