/*
 * A word-wrapping QLabel whose size hints come from a chosen width and the height the text takes
 * at it.
 */
#include "foundation/screens/wrapped_text.h"

namespace kv {

WrappedText::WrappedText(const QString& text, const QFont& font, const QColor& color,
                         int preferredWidth, Qt::Alignment alignment, QWidget* parent)
    : QLabel(text, parent), m_preferredWidth(preferredWidth) {
    setFont(font);
    setWordWrap(true);
    setAlignment(alignment);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets layouts ask for the height at the width they actually give.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedText::setPreferredWidth(int width) {
    m_preferredWidth = width;
    // Makes the parent layout read the hints again.
    updateGeometry();
}

QSize WrappedText::sizeHint() const {
    return {m_preferredWidth, heightForWidth(m_preferredWidth)};
}

QSize WrappedText::minimumSizeHint() const {
    // Narrower windows may squeeze it; it wraps onto more lines then.
    const int width = qMin(m_preferredWidth, 120);
    // A preferred 300 gives a minimum of 120, a preferred 80 stays 80.
    return {width, heightForWidth(width)};
}

} // namespace kv
