// The fields the staff add and edit dialogs share: a text field with its required message, the
// PIN field and the mobile-number field, each bound to a text model the form state owns.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

class LabelledLineEdit;
class PhoneNumberField;
class QLabel;

namespace kv {

class TextFieldModel;

namespace staff {

// Which layout a staff screen is drawn for; each page and dialog picks it when it opens.
enum class StaffLayout { Desktop, Phone };

// A labelled, outlined line edit with the message line under it. An empty required message
// makes the field optional.
class StaffTextField : public QWidget {
    Q_OBJECT
public:
    StaffTextField(const QString& objectName, const QString& label, const QString& requiredMessage,
                   QWidget* parent = nullptr);

    LabelledLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);
    // Shows the required message under an empty field, or clears it; true when the field passes.
    bool validate();
    QString errorText() const;
    // Ties the field to a model: shows its text and writes edits back.
    void bind(TextFieldModel& model);

private:
    LabelledLineEdit* m_edit;
    QLabel* m_error;
    QString m_requiredMessage;
};

// The PIN entry: obscured, and the user can type only digits and at most four of them. A PIN put
// in by code (a stored one of another shape) stays as it is, and can still be shortened.
class PinLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PinLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The digits of `typed` that still fit in four characters once the selection is replaced.
    QString acceptable(const QString& typed) const;
    void insertTyped(const QString& typed);
};

// "Enter Pin No" with the hint "Enter 4 digits" and the message "Enter First Pin..!!".
class StaffPinField : public QWidget {
    Q_OBJECT
public:
    explicit StaffPinField(const QString& label, QWidget* parent = nullptr);

    PinLineEdit* edit() const { return m_edit; }
    QString text() const;
    bool validate();
    QString errorText() const;
    void bind(TextFieldModel& model);

private:
    PinLineEdit* m_edit;
    QLabel* m_error;
};

// The mobile-number field of the staff forms: India first, "Search country" in its picker, the
// number checked only for its length (an empty number passes), the picker as wide as the
// caller's rule gives it.
PhoneNumberField* staffMobileField(const QString& label, TextFieldModel& model,
                                   std::function<int(int windowWidth)> pickerWidth);

} // namespace staff
} // namespace kv
