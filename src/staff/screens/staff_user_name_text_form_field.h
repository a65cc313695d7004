// The user-name input of the staff add forms: the outlined "User Name" field over the live
// availability check, with a progress mark while a check runs.
#pragma once

#include <QWidget>

class BusySpinner;
class LabelledLineEdit;
class QLabel;

namespace kv {

class AdminProvider;
class StaffUserNameCheck;
class TextFieldModel;

// The text lives in the form state's model, and the check in the form state too, so a check still
// running when the dialog closes ends (and clears its mark) all the same. What the field shows
// follows AdminProvider: the progress mark while isCheckingUserName, and its own error line
// folded to no height while isCustomErrorVisible, since the form's taken note stands in its place.
//
// Object names: the line edit "addStaffUserName", its message line "addStaffUserNameError", the
// progress mark "addStaffUserNameChecking".
class StaffUserNameTextFormField : public QWidget {
    Q_OBJECT
public:
    StaffUserNameTextFormField(TextFieldModel& userName, StaffUserNameCheck& check,
                               AdminProvider& provider, QWidget* parent = nullptr);

    LabelledLineEdit* edit() const { return m_edit; }
    BusySpinner* progressMark() const { return m_progress; }
    // Shows "Enter First Username.." under an empty field, or clears the message; true when the
    // field passes.
    bool validate();
    // The message under the field as a person sees it (none while folded away).
    QString errorText() const;
    // Reads the provider's flags again.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeProgress();

    AdminProvider& m_provider;
    LabelledLineEdit* m_edit;
    QLabel* m_error;
    BusySpinner* m_progress;
    QString m_message;
};

} // namespace kv
