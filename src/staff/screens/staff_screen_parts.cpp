/*
 * Builds the small widgets the staff screens draw with and the PIN mask. CutLabel keeps its whole
 * text and shortens it only when painting, while its alignment is recomputed from the logical one
 * whenever that or the layout direction changes. The helper functions return new widgets without a
 * parent of their own choosing, so the caller places them.
 */
#include "staff/screens/staff_screen_parts.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace kv::staff {

CutLabel::CutLabel(const QString& text, bool cut, QWidget* parent)
    : QLabel(text, parent), m_cut(cut) {
    // Plain text keeps a name with markup characters from being read as rich text, and matches
    // what paintEvent draws.
    setTextFormat(Qt::PlainText);
    applyAlignment();
}

void CutLabel::setLogicalAlignment(Qt::Alignment alignment) {
    m_logical = alignment;
    applyAlignment();
}

void CutLabel::applyAlignment() {
    // visualAlignment has already turned leading into left or right; AlignAbsolute stops Qt from
    // mirroring it a second time.
    setAlignment(QStyle::visualAlignment(layoutDirection(), m_logical) | Qt::AlignAbsolute);
}

void CutLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) applyAlignment();
    QLabel::changeEvent(event);
}

QString CutLabel::displayedText() const {
    if (!m_cut) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// Without the smaller width a layout would hold the label at its full text width and nothing would
// ever be cut. The height stays QLabel's own.
QSize CutLabel::minimumSizeHint() const {
    if (!m_cut) return QLabel::minimumSizeHint();
    // A cut label may shrink to its ellipsis.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2,
            QLabel::minimumSizeHint().height()};
}

void CutLabel::paintEvent(QPaintEvent* event) {
    if (!m_cut) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // This path bypasses QLabel's painting, so the colour set through the palette has to be
    // applied by hand.
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), displayedText());
}

QString staffText(bool localised, QStringView english) {
    return localised ? AppLocalizations::of()->text(english) : english.toString();
}

CutLabel* staffLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                     const QColor& colour, bool cut) {
    auto* label = new CutLabel(text, cut);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QPushButton* staffButton(const QString& objectName, const QString& label, const QColor& fill,
                         const QColor& labelColour, const QColor& outline) {
    QPushButton* button =
        AlertDialogPanel::actionButton(label, fill, labelColour, 6, 14, 500, outline);
    button->setObjectName(objectName);
    return button;
}

QWidget* staffDivider(const QColor& colour, int thickness) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("staffDivider"));
    line->setFixedHeight(thickness);
    // A plain QWidget paints its palette's Window colour only with auto fill on; without it the
    // line would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

// The length is kept: "1234" gives "****", and an empty PIN gives an empty string.
QString maskedPin(const QString& pin) {
    return QString(pin.size(), u'*');
}

} // namespace kv::staff
