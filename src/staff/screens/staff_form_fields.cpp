/*
 * Supplies the inputs of the staff forms and ties each to a text model. The text and PIN fields
 * pair an edit with a hidden error line, which validate fills or clears and errorText reads back.
 * Whatever is typed, pasted or committed by an input method in the PIN box passes through one
 * filter that keeps digits and stops at four. The mobile field takes its number from the model
 * once and afterwards only writes changes back.
 */
#include "staff/screens/staff_form_fields.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/text_field_binding.h"
#include "foundation/text_field_model.h"
#include "staff/screens/staff_screen_parts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::staff {

namespace {

// Made without a parent; the field's layout takes it over when it is added.
QLabel* errorLine() {
    auto* label = new QLabel;
    styleFieldErrorLabel(label);
    label->hide();
    return label;
}

// An empty message hides the line and clears the outline, so one call serves both results of a
// check.
void showError(QLabel* line, QWidget* field, const QString& message) {
    line->setText(message);
    line->setVisible(!message.isEmpty());
    // The PIN field holds a PinLineEdit instead of a LabelledLineEdit, so the search finds nothing
    // there and only the line changes.
    if (auto* edit = field->findChild<LabelledLineEdit*>()) edit->setErrorShown(!message.isEmpty());
}

} // namespace

StaffTextField::StaffTextField(const QString& objectName, const QString& label,
                               const QString& requiredMessage, QWidget* parent)
    : QWidget(parent), m_edit(new LabelledLineEdit(label)), m_error(errorLine()),
      m_requiredMessage(requiredMessage) {
    // The plain name goes to the edit: "staffIdInput" gives "staffIdInputField" for the whole
    // widget and "staffIdInputError" for the message.
    setObjectName(objectName + QStringLiteral("Field"));
    m_edit->setObjectName(objectName);
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
}

QString StaffTextField::text() const {
    return m_edit->text();
}

void StaffTextField::setText(const QString& text) {
    m_edit->setText(text);
}

bool StaffTextField::validate() {
    // A field without a required message passes even when empty.
    const bool passes = m_requiredMessage.isEmpty() || !m_edit->text().isEmpty();
    showError(m_error, this, passes ? QString() : m_requiredMessage);
    return passes;
}

QString StaffTextField::errorText() const {
    // isVisibleTo asks whether the line would show if this field did, so a message is reported
    // even while the dialog is not on screen; isVisible would be false then.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void StaffTextField::bind(TextFieldModel& model) {
    bindTextField(m_edit, model);
}

PinLineEdit::PinLineEdit(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    // These only advise an on-screen keyboard; the digits rule itself is kept in acceptable.
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Pasting goes through the key handler below, so the menu's paste would bypass the rule.
    setContextMenuPolicy(Qt::NoContextMenu);
}

// Returns the part of the new text that may go in. With "12" in the box and "3a45" typed, the
// digits are "345", two places are left and "34" comes back.
QString PinLineEdit::acceptable(const QString& typed) const {
    QString digits;
    // A plain range test, because QChar::isDigit would also accept the digits of other scripts.
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9') digits.append(c);
    // Selected characters are about to be replaced, so they do not count: "1234" with "34"
    // selected leaves room for two.
    const qsizetype kept = text().size() - selectedText().size();
    // Text set from a model can be longer than four. The floor of zero matters because left
    // returns the whole string for a negative length.
    const qsizetype room = std::max<qsizetype>(0, 4 - kept);
    return digits.left(room);
}

void PinLineEdit::insertTyped(const QString& typed) {
    const QString fits = acceptable(typed);
    // QLineEdit::insert deletes the selection even for empty text, so a refused letter must not
    // reach it.
    if (!fits.isEmpty()) insert(fits);
}

void PinLineEdit::keyPressEvent(QKeyEvent* event) {
    // Tested first because the paste shortcut carries a modifier and would otherwise go to the
    // base class, past the filter.
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            insertTyped(clipboard->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Backspace, arrows and Enter have no printable text, so they keep their usual behaviour in
    // the base class.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (!printable || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insertTyped(typed);
    // Accepted even when nothing was inserted, so a refused key does not travel on to the parent
    // widget.
    event->accept();
}

void PinLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is filtered; events that carry none go to the base class.
    if (!event->commitString().isEmpty()) {
        insertTyped(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

StaffPinField::StaffPinField(const QString& label, QWidget* parent)
    : QWidget(parent), m_edit(new PinLineEdit), m_error(errorLine()) {
    setObjectName(QStringLiteral("pinField"));
    m_edit->setObjectName(QStringLiteral("pinInput"));
    m_edit->setPlaceholderText(QStringLiteral("Enter 4 digits"));
    // The caption is a separate label, so the edit needs the name itself for screen readers.
    m_edit->setAccessibleName(label);
    m_error->setObjectName(QStringLiteral("pinError"));
    // Set at the form's leading edge whatever the label's own language.
    auto* caption = new CutLabel(label, false);
    caption->setObjectName(QStringLiteral("pinLabel"));
    // Drawn as the outlined fields around it.
    const CustomColors colors;
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 10px;"
                       " background: white; }"
                       "QLineEdit:focus { border: 2px solid %2; }")
            .arg(colors.fieldBorderColor.name(), colors.primaryColor.name()));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colors.mutedGreyColor);
    caption->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
}

QString StaffPinField::text() const {
    return m_edit->text();
}

bool StaffPinField::validate() {
    // Only an empty box fails here; the limit of four is kept by PinLineEdit as the text goes in.
    const bool passes = !m_edit->text().isEmpty();
    showError(m_error, this, passes ? QString() : QStringLiteral("Enter First Pin..!!"));
    return passes;
}

QString StaffPinField::errorText() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void StaffPinField::bind(TextFieldModel& model) {
    bindTextField(m_edit, model);
}

// Returns a field without a parent, which the caller has to add to a layout.
PhoneNumberField* staffMobileField(const QString& label, TextFieldModel& model,
                                   std::function<int(int)> pickerWidth) {
    auto* field = new PhoneNumberField(label, QStringLiteral("IN"));
    field->setObjectName(QStringLiteral("mobileField"));
    field->setSearchHint(QStringLiteral("Search country"));
    field->setPickerWidth(std::move(pickerWidth));
    // The staff rule lets an empty number pass; only a wrong length is named.
    field->setEmptyNumberMessage(QString());
    // Set before the connection below, so this first value is not written back to the model.
    field->setNumber(model.text());
    // The model is the context object, so the connection ends with it and the captured reference
    // is not used afterwards.
    QObject::connect(field, &PhoneNumberField::changed, &model,
                     [&model](const PhoneNumber& number) { model.setText(number.number); });
    return field;
}

} // namespace kv::staff
