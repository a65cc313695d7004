// The staff forms' shared state: the edit forms' fields, the owner and manager role list and the
// one role selection every role choice writes.
#pragma once

#include "foundation/staff_records.h"
#include "foundation/text_field_model.h"

#include <QList>
#include <QString>

namespace kv {

class AppLocalizations;

namespace staff {

// Process-wide and made at first use: an edit form fills them from its member when it opens and
// clears them after its update, so only one edit form is open at a time.
class StaffHelper {
public:
    static TextFieldModel& userNameController();
    static TextFieldModel& firstNameController();
    static TextFieldModel& lastNameController();
    static TextFieldModel& pinController();
    static TextFieldModel& emailController();
    static TextFieldModel& numberController();
    static TextFieldModel& idController();

    struct RoleEntry {
        QString name;
        QString value;
    };
    // The owner and manager edit dialogs' role choice: Owner, Manager, Cashier, Waiter.
    static const QList<RoleEntry>& roleList();

    // Fills the seven fields in the edit forms' order.
    static void fill(const StaffMember& member);
    static void clearAll();
};

// The role picked last in any staff role choice: a role id from the add forms, a role name from
// the owner and manager edit dialogs, empty for none.
TextFieldModel& selectedRole();

// The role id the add forms may send: selectedRole when it is the id of a role in the list they
// show, else nothing (a name left by an edit dialog counts as no role).
std::optional<std::int64_t> selectedRoleId(const QList<StaffRole>& roles);

// What a role choice shows for a role: "Cashier" or "Waiter" (localised) by the lower-cased type
// name, else the type name as sent.
QString roleLabel(const StaffRole& role, const AppLocalizations& texts);

} // namespace staff
} // namespace kv
