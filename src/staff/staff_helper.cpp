/*
 * Keeps the staff forms' text in function-local statics, so every caller reads and writes the same
 * seven fields and the same role selection for the whole run. fill copies a member into the fields
 * and clearAll empties them. Neither touches the role selection, which selectedRoleId turns into
 * an id only after checking it against the roles passed in.
 */
#include "staff/staff_helper.h"

#include "foundation/app_localizations.h"

namespace kv::staff {

namespace {

// The index is not checked, so callers must stay within 0 to 6.
TextFieldModel& field(int which) {
    static TextFieldModel fields[7];
    return fields[which];
}

} // namespace

TextFieldModel& StaffHelper::userNameController() {
    return field(0);
}
TextFieldModel& StaffHelper::firstNameController() {
    return field(1);
}
TextFieldModel& StaffHelper::lastNameController() {
    return field(2);
}
TextFieldModel& StaffHelper::pinController() {
    return field(3);
}
TextFieldModel& StaffHelper::emailController() {
    return field(4);
}
TextFieldModel& StaffHelper::numberController() {
    return field(5);
}
TextFieldModel& StaffHelper::idController() {
    return field(6);
}

const QList<StaffHelper::RoleEntry>& StaffHelper::roleList() {
    static const QList<RoleEntry> roles = {
        {QStringLiteral("Owner"), QStringLiteral("Owner")},
        {QStringLiteral("Manager"), QStringLiteral("Manager")},
        {QStringLiteral("Cashier"), QStringLiteral("Cashier")},
        {QStringLiteral("Waiter"), QStringLiteral("Waiter")},
    };
    return roles;
}

void StaffHelper::fill(const StaffMember& member) {
    userNameController().setText(member.userName());
    firstNameController().setText(member.firstName());
    lastNameController().setText(member.lastName());
    idController().setText(member.id());
    numberController().setText(member.userMobileNo());
    emailController().setText(member.emailId());
    pinController().setText(member.password());
}

void StaffHelper::clearAll() {
    // The bound must match the size of the array in field.
    for (int i = 0; i < 7; ++i)
        field(i).clear();
}

TextFieldModel& selectedRole() {
    static TextFieldModel role;
    return role;
}

std::optional<std::int64_t> selectedRoleId(const QList<StaffRole>& roles) {
    const QString picked = selectedRole().text();
    if (picked.isEmpty() || !StaffRole::contains(roles, picked)) return std::nullopt;
    bool ok = false;
    const qint64 id = picked.toLongLong(&ok);
    // Being in the list is not enough: an id that does not parse as a 64-bit decimal number also
    // gives nothing.
    if (!ok) return std::nullopt;
    return id;
}

QString roleLabel(const StaffRole& role, const AppLocalizations& texts) {
    // "CASHIER" and "cashier" both give the localised label, while "Manager" comes back unchanged.
    const QString lower = role.typeName.toLower();
    if (lower == u"cashier") return texts.text(u"Cashier");
    if (lower == u"waiter") return texts.text(u"Waiter");
    return role.typeName;
}

} // namespace kv::staff
