/*
 * Draws and validates the text fields of a form. A CustomFormField stacks a line edit over an
 * error label; its validate() asks FormValidation for a verdict and passes the result to both. The
 * line edit rebuilds its style sheet when focus or the error state changes, and paints its own
 * label over the finished field. KitForm holds guarded pointers to the fields, so it finds and
 * validates those that still exist without owning them.
 */
#include "foundation/screens/custom_form_field.h"

#include "foundation/custom_colors.h"
#include "foundation/form_validation.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Used both as the style sheet's top margin and as the label's offset in paintEvent; the two must
// agree for the label to sit on the border.
constexpr int labelLift = 8; // room above the outline for the floating label
const QColor errorColor = QColor::fromRgba(0xFFD32F2F);

} // namespace

LabelledLineEdit::LabelledLineEdit(const QString& label, QWidget* parent)
    : QLineEdit(parent), m_label(label) {
    setAccessibleName(label);
    restyle();
}

void LabelledLineEdit::setErrorShown(bool shown) {
    m_error = shown;
    restyle();
}

void LabelledLineEdit::setLabelIndent(int indent) {
    m_labelIndent = indent;
    // The indent affects only the resting label and not the style sheet, so a repaint is enough.
    update();
}

void LabelledLineEdit::restyle() {
    const CustomColors colors;
    // An error outranks focus, and either one widens the border from 1 px to 2 px. Each arg() call
    // fills the lowest numbered placeholders left, so the order of the calls matters.
    const QString border = m_error      ? errorColor.name()
                           : hasFocus() ? colors.primaryColor.name()
                                        : colors.fieldBorderColor.name();
    setStyleSheet(QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: 4px;"
                                 " padding: 10px; margin-top: %3px; background: white; }"
                                 "QLineEdit:disabled { border-color: %4; color: %5; }")
                      .arg(hasFocus() || m_error ? 2 : 1)
                      .arg(border)
                      .arg(labelLift)
                      .arg(colors.disabledGreyColor.name(), colors.mutedGreyColor.name()));
}

void LabelledLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    restyle();
}

void LabelledLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    restyle();
}

void LabelledLineEdit::paintEvent(QPaintEvent* event) {
    // The field is painted first, because the label has to cover part of its border.
    QLineEdit::paintEvent(event);
    if (m_label.isEmpty()) return;
    QPainter painter(this);
    const CustomColors colors;
    const bool floating = hasFocus() || !text().isEmpty();
    QFont font = this->font();
    // pixelSize() is -1 for a font sized in points, hence the fallback of 11. Otherwise the label
    // takes three quarters of the size, but at least 9: 16 gives 12, and 10 gives 9 rather than 7.
    if (floating) font.setPixelSize(qMax(9, font.pixelSize() > 0 ? font.pixelSize() * 3 / 4 : 11));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect box = rect().adjusted(0, labelLift, 0, 0);
    QRect area;
    if (floating) {
        const int width = metrics.horizontalAdvance(m_label) + 8;
        // Centres the label on the outline's top edge: with a text height of 16 it spans y 0 to 16
        // around labelLift, 8. The white fill then breaks the border behind the text.
        area =
            QStyle::visualRect(layoutDirection(), rect(),
                               QRect(8, labelLift - metrics.height() / 2, width, metrics.height()));
        painter.fillRect(area, Qt::white);
    } else {
        area = QStyle::visualRect(layoutDirection(), rect(),
                                  box.adjusted(11 + m_labelIndent, 0, -11, 0));
    }
    painter.setPen(m_error                  ? errorColor
                   : floating && hasFocus() ? colors.primaryColor
                                            : colors.mutedGreyColor);
    // The label reads in its own direction: an English label on a right-to-left form keeps its
    // full stop at the end.
    painter.setLayoutDirection(m_label.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(
        area,
        (floating ? Qt::AlignHCenter : QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft)) |
            Qt::AlignVCenter,
        m_label);
}

CustomFormField::CustomFormField(const QString& fieldName, const QString& label, bool enabled,
                                 const QString& initialValue, bool isNumber, QWidget* parent)
    : QWidget(parent), m_fieldName(fieldName), m_isNumber(isNumber),
      m_edit(new LabelledLineEdit(label)), m_error(new QLabel) {
    setObjectName(fieldName);
    m_edit->setObjectName(fieldName + QStringLiteral("Input"));
    // Set before textChanged is connected, so the initial value does not emit changed(); a later
    // setText() with a different text does.
    m_edit->setText(initialValue);
    m_edit->setEnabled(enabled);
    m_edit->setInputMethodHints(isNumber ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    m_error->setObjectName(fieldName + QStringLiteral("Error"));
    styleFieldErrorLabel(m_error);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
    connect(m_edit, &QLineEdit::textChanged, this, &CustomFormField::changed);
}

QString CustomFormField::text() const {
    return m_edit->text();
}

void CustomFormField::setText(const QString& text) {
    m_edit->setText(text);
}

bool CustomFormField::validate() {
    // The input hint only advises an on-screen keyboard, so the number rule has to be checked here
    // as well.
    const auto error = FormValidation::validate(m_edit->text(), m_isNumber, m_edit->isEnabled());
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_edit->setErrorShown(error.has_value());
    return !error;
}

QString CustomFormField::errorText() const {
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // a parent is not on screen, and would lose the error.
    return m_error->isHidden() ? QString() : m_error->text();
}

void KitForm::addField(CustomFormField* field) {
    m_fields.append(field);
}

CustomFormField* KitForm::field(const QString& fieldName) const {
    // The first field registered under a name wins; a field that has been deleted reads as null
    // and is skipped.
    for (const auto& field : m_fields)
        if (field && field->fieldName() == fieldName) return field;
    return nullptr;
}

QString KitForm::value(const QString& fieldName) const {
    const CustomFormField* found = field(fieldName);
    return found ? found->text() : QString();
}

bool KitForm::validate() {
    bool allPass = true;
    // The loop does not stop at the first failure, so that each live field updates its own error.
    // A form without fields passes.
    for (const auto& field : m_fields)
        if (field && !field->validate()) allPass = false;
    return allPass;
}

QColor fieldErrorColor() {
    return errorColor;
}

void styleFieldErrorLabel(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, errorColor);
    label->setPalette(palette);
    QFont small = label->font();
    small.setPixelSize(12);
    label->setFont(small);
    label->setContentsMargins(12, 2, 12, 0);
    // Starts hidden, so errorText() is empty until a validation fails.
    label->hide();
}
