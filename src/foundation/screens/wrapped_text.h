// A wrapping text label that asks for a chosen width and the height its text needs there.
#pragma once

#include <QLabel>

namespace kv {

// QLabel guesses a width for wrapped text; dialogs sized by their hint need a width they chose.
class WrappedText : public QLabel {
    Q_OBJECT
public:
    WrappedText(const QString& text, const QFont& font, const QColor& color, int preferredWidth,
                Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter,
                QWidget* parent = nullptr);

    void setPreferredWidth(int width);
    int preferredWidth() const { return m_preferredWidth; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_preferredWidth;
};

} // namespace kv
