#include "foundation/screens/floating_banner.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

FloatingBanner::FloatingBanner(const QString& message, Qt::Alignment textAlignment, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(message, this)) {
    setObjectName(QStringLiteral("validationBanner"));
    // The banner takes the presses on its own area, so a swipe over it reaches its messenger and
    // not the dialog under it; the text inside lets them through to it.
    m_label->setObjectName(QStringLiteral("validationBannerText"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setWordWrap(true);
    m_label->setAlignment(textAlignment | Qt::AlignVCenter);
    m_label->setFont(KitFonts::poppins(14));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);
}

QString FloatingBanner::message() const {
    return m_label->text();
}

QColor FloatingBanner::color() const {
    return QColor::fromRgba(MaterialColors::red500);
}

int FloatingBanner::heightFor(int width) const {
    return qMax(48, m_label->heightForWidth(qMax(1, width - 32)) + 28);
}

void FloatingBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A floating bar sits at elevation 6: a thin shadow under it.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 5, 5);
    painter.setBrush(color());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 5, 5);
}
