// The add-staff dialog of both layouts, the form state it edits (owned by the staff list, so
// entries survive Cancel) and the short success dialog after an add.
#pragma once

#include "foundation/async_task.h"
#include "foundation/staff_records.h"
#include "foundation/text_field_model.h"
#include "staff/screens/staff_form_fields.h"
#include "staff/staff_user_name_check.h"

#include "foundation/screens/alert_dialog_panel.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>

class BusySpinner;
class PhoneNumberField;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {

class AdminProvider;
class Route;
class StaffUserNameTextFormField;

namespace staff {

// The add dialog's entries and its running insert. The staff list's state makes one and keeps it
// while the page is shown; the chosen role is the process-wide selectedRole().
class StaffAddForm : public QObject {
    Q_OBJECT
public:
    explicit StaffAddForm(AdminProvider& provider, QObject* parent = nullptr);

    TextFieldModel pinController;
    TextFieldModel userNameController;
    TextFieldModel firstNameController;
    TextFieldModel lastNameController;
    TextFieldModel emailController;
    TextFieldModel numberController;

    StaffUserNameCheck& userNameCheck() { return m_check; }
    AdminProvider& provider() const { return m_provider; }
    bool isInserting() const { return m_inserting; }

    // Empties every entry and the chosen role, in the order an add does it.
    void clearAfterAdd();

signals:
    // An Add press has been handled (refused or sent): the staff list draws itself again.
    void handled();
    // The insert was accepted: the form is empty and the dialog closed.
    void added();

private:
    friend class StaffAddDialog;
    AdminProvider& m_provider;
    StaffUserNameCheck m_check;
    bool m_inserting = false;
};

// One dialog for both layouts; the layout picks the title picture, the role box's width and the
// country picker's width. Each draw (opening, each AdminProvider announcement, each role pick)
// asks for the role list again and shows the newest answer; the list last received stays in use
// while a newer one is awaited.
//
// Object names: "addStaffDialog" (the card), "addStaffLoading" (progress before the first
// roles), "addStaffRolesError" (a failed role request's text), "addStaffTitle",
// "addStaffTitlePicture", "addStaffUserName" (see StaffUserNameTextFormField),
// "addStaffTakenNote", "addStaffFirstName", "addStaffLastName" (with "...Error" message lines),
// "addStaffRole" (the drop-down), "addStaffMobile" (the phone-number field) with
// "addStaffMobileError", "addStaffEmail", "addStaffPin" with "addStaffPinError",
// "addStaffCancel", "addStaffSubmit".
class StaffAddDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    StaffAddDialog(StaffAddForm& form, StaffLayout layout, int windowWidth,
                   QWidget* parent = nullptr);

    // Opens the dialog over the context's page; a tap outside closes it.
    static Route* open(QWidget* context, StaffAddForm& form, StaffLayout layout);

    StaffLayout staffLayout() const { return m_layout; }
    QComboBox* roleBox() const { return m_role; }
    PhoneNumberField* mobileField() const { return m_mobile; }
    StaffUserNameTextFormField* userNameField() const { return m_userName; }
    // The roles the drop-down offers now.
    const QList<StaffRole>& roles() const { return m_roles; }
    bool hasRoles() const { return m_hasRoles; }

    // What a press of Add does; a press while the insert runs does nothing.
    QCoro::Task<> add();

    QSize sizeHint() const override;

signals:
    // A role-list answer has been drawn (tests wait on it).
    void rolesDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildForm(int windowWidth);
    void redraw();
    QCoro::Task<> loadRoles(std::uint64_t generation);
    void showRoles();
    void showState();
    bool validateAll();
    bool validateMobile();
    void refit();

    StaffAddForm& m_form;
    StaffLayout m_layout;
    int m_width;
    QList<StaffRole> m_roles;
    bool m_hasRoles = false;
    QString m_rolesError;
    std::uint64_t m_rolesGeneration = 0;

    BusySpinner* m_loading = nullptr;
    QLabel* m_rolesErrorLabel = nullptr;
    QWidget* m_formView = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    StaffUserNameTextFormField* m_userName = nullptr;
    QLabel* m_takenNote = nullptr;
    StaffTextField* m_firstName = nullptr;
    StaffTextField* m_lastName = nullptr;
    QComboBox* m_role = nullptr;
    PhoneNumberField* m_mobile = nullptr;
    QLabel* m_mobileError = nullptr;
    StaffTextField* m_email = nullptr;
    StaffPinField* m_pin = nullptr;
};

// "Staff added successfully..!!" under its picture, with no button: it closes itself after
// 1500 ms unless a tap outside closed it before. Object name "staffAddedDialog".
class StaffAddedDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    static constexpr int shownMs = 1500;

    explicit StaffAddedDialog(QWidget* parent = nullptr);

    // Opens it over the context's page and runs `redraw` as it opens and again when it closes
    // (by itself or by a tap); the caller's guard decides whether the list is still there.
    static Route* show(QWidget* context, std::function<void()> redraw);
};

} // namespace staff
} // namespace kv
