/*
 * Joins a line edit for the digits, a country button laid over its leading edge and an error label
 * below. Each country change runs through applyCountry, which updates the button, the length limit
 * and the geometry. The user's typing sets m_userTyped, and from then on showCheck also judges the
 * number after a country change. setCountry and setNumber emit neither changed nor countryChanged;
 * those come from typing and from the picker.
 */
#include "foundation/screens/phone_number_field.h"

#include "foundation/screens/country_picker.h"
#include "foundation/screens/custom_form_field.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int labelLift = 8; // the line edit's room for its floating label

} // namespace

// The button is created as a child of m_edit, so m_edit must stay declared before m_countryButton:
// members are initialised in declaration order.
PhoneNumberField::PhoneNumberField(const QString& label, const QString& initialCountryCode,
                                   QWidget* parent)
    : QWidget(parent),
      m_country(PhoneCountries::byCode(initialCountryCode).value_or(PhoneCountries::fallback())),
      m_edit(new LabelledLineEdit(label)), m_countryButton(new QPushButton(m_edit)),
      m_error(new QLabel) {
    setObjectName(QStringLiteral("phoneNumberField"));
    m_edit->setObjectName(QStringLiteral("phoneNumberInput"));
    m_edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_countryButton->setObjectName(QStringLiteral("phoneCountryButton"));
    m_countryButton->setFlat(true);
    m_countryButton->setCursor(Qt::PointingHandCursor);
    m_countryButton->setFocusPolicy(Qt::TabFocus);
    m_countryButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 0 6px; }"));
    m_error->setObjectName(QStringLiteral("phoneNumberError"));
    styleFieldErrorLabel(m_error);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);

    connect(m_countryButton, &QPushButton::clicked, this, [this] { openCountryPicker(); });
    // textEdited fires for the user's edits but not for setText, which is what keeps setNumber
    // from raising messages.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_userTyped = true;
        showCheck();
        emit changed(phoneNumber());
    });
    applyCountry(m_country);
}

QString PhoneNumberField::number() const {
    return m_edit->text();
}

void PhoneNumberField::setNumber(const QString& number) {
    m_edit->setText(number);
}

PhoneNumber PhoneNumberField::phoneNumber() const {
    return {m_country.dialCode, m_edit->text(), m_country.code};
}

void PhoneNumberField::setCountry(const QString& countryCode) {
    applyCountry(PhoneCountries::byCode(countryCode).value_or(PhoneCountries::fallback()));
}

void PhoneNumberField::applyCountry(const PhoneCountry& country) {
    m_country = country;
    // Arrow after the code, as a drop-down; a two-letter tag stands in for the flag.
    m_countryButton->setText(country.code + QStringLiteral("  ") + country.dialCode +
                             QStringLiteral(" \u25BE"));
    m_countryButton->setAccessibleName(country.name + QStringLiteral(" ") + country.dialCode);
    // A lower limit cuts the text already there: ten digits under a limit of 8 keep the first
    // eight. So this comes before the check and before the picker's changed signal.
    m_edit->setMaxLength(country.maxLength);
    // The new text changes the button's width, and the digits' margin depends on it.
    placeButton();
    if (m_userTyped) showCheck();
}

CountryPicker* PhoneNumberField::openCountryPicker() {
    const int windowWidth = window() ? window()->width() : 0;
    const int width = m_pickerWidth ? m_pickerWidth(windowWidth) : 250;
    auto* picker = new CountryPicker(this, m_searchHint, width);
    connect(picker, &CountryPicker::countryChosen, this, [this](const PhoneCountry& country) {
        applyCountry(country);
        emit countryChanged(country);
        emit changed(phoneNumber());
    });
    picker->open();
    return picker;
}

QString PhoneNumberField::errorText() const {
    // isHidden() reads the label's own flag, so an error is still reported while the surrounding
    // page is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

// No value from validate means no error. The label's text, its visibility and the edit's error
// look are set together so they cannot disagree.
void PhoneNumberField::showCheck() {
    const auto error =
        PhoneCountries::validate(m_country, m_edit->text(), m_emptyMessage, m_lengthMessage);
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_edit->setErrorShown(error.has_value());
}

// With a button hint 80 wide and an edit 300 x 56, the button gets x 2, y 10, width 80 and height
// 44, the label indent is 82 and the digits' margin 74. Right to left, visualRect mirrors the
// button to x = 218.
void PhoneNumberField::placeButton() {
    const QSize hint = m_countryButton->sizeHint();
    const int height = qMax(0, m_edit->height() - labelLift - 4);
    const QRect logical(2, labelLift + 2, hint.width(), height);
    m_countryButton->setGeometry(QStyle::visualRect(layoutDirection(), m_edit->rect(), logical));
    m_edit->setLabelIndent(hint.width() + 2);
    // The field's own padding already separates the digits from the button.
    const int indent = qMax(0, hint.width() - 6);
    // Digits read left to right in every language; in Arabic they still sit next to the button.
    if (layoutDirection() == Qt::RightToLeft) {
        m_edit->setTextMargins(0, 0, indent, 0);
        // AlignAbsolute keeps Qt from swapping left and right in a right-to-left layout.
        m_edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    } else {
        m_edit->setTextMargins(indent, 0, 0, 0);
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
}

void PhoneNumberField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button is in no layout, so it must be placed by hand after each resize.
    placeButton();
}

void PhoneNumberField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) placeButton();
}
