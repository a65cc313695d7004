// The small pieces the staff cards and their dialogs draw with: a label that cuts its text, the
// kit's labels, buttons and dividers in the staff screens' styles, and the PIN mask.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringView>

class QPushButton;

namespace kv::staff {

// A label that, when cutting is on, keeps to one line and shows its text cut with "…" where it
// does not fit; text() stays whole, displayedText() is what a person sees. Its alignment follows
// the layout's direction, not the text's: QLabel alone would set a Latin name or a number against
// the left edge of an Arabic screen.
class CutLabel : public QLabel {
    Q_OBJECT
public:
    explicit CutLabel(const QString& text = QString(), bool cut = true, QWidget* parent = nullptr);

    bool cuts() const { return m_cut; }
    QString displayedText() const;
    QSize minimumSizeHint() const override;
    // Leading and trailing as the layout direction reads them.
    void setLogicalAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyAlignment();

    bool m_cut;
    Qt::Alignment m_logical = Qt::AlignLeading | Qt::AlignVCenter;
};

// The catalogue's text of a message when the screen's texts are localised, else the English.
QString staffText(bool localised, QStringView english);

CutLabel* staffLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                     const QColor& colour, bool cut = false);

// Filled, optionally outlined, with the label's colour; named for the tests and tools.
QPushButton* staffButton(const QString& objectName, const QString& label, const QColor& fill,
                         const QColor& labelColour, const QColor& outline = QColor());

QWidget* staffDivider(const QColor& colour, int thickness = 1);

// One mask character per character of the PIN, whatever its shape.
QString maskedPin(const QString& pin);

// The orange of the cards' edit button.
inline constexpr QRgb staffEditOrange = 0xFFFF8B26;

} // namespace kv::staff
