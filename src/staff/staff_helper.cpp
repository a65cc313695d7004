#include "staff/staff_helper.h"

#include "foundation/app_localizations.h"

namespace kv::staff {

namespace {

TextFieldModel& field(int which) {
    static TextFieldModel fields[7];
    return fields[which];
}

} // namespace

TextFieldModel& Helper::userNameController() {
    return field(0);
}
TextFieldModel& Helper::firstNameController() {
    return field(1);
}
TextFieldModel& Helper::lastNameController() {
    return field(2);
}
TextFieldModel& Helper::pinController() {
    return field(3);
}
TextFieldModel& Helper::emailController() {
    return field(4);
}
TextFieldModel& Helper::numberController() {
    return field(5);
}
TextFieldModel& Helper::idController() {
    return field(6);
}

const QList<Helper::RoleEntry>& Helper::roleList() {
    static const QList<RoleEntry> roles = {
        {QStringLiteral("Owner"), QStringLiteral("Owner")},
        {QStringLiteral("Manager"), QStringLiteral("Manager")},
        {QStringLiteral("Cashier"), QStringLiteral("Cashier")},
        {QStringLiteral("Waiter"), QStringLiteral("Waiter")},
    };
    return roles;
}

void Helper::fill(const StaffMember& member) {
    userNameController().setText(member.userName());
    firstNameController().setText(member.firstName());
    lastNameController().setText(member.lastName());
    idController().setText(member.id());
    numberController().setText(member.userMobileNo());
    emailController().setText(member.emailId());
    pinController().setText(member.password());
}

void Helper::clearAll() {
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
    if (!ok) return std::nullopt;
    return id;
}

QString roleLabel(const StaffRole& role, const AppLocalizations& texts) {
    const QString lower = role.typeName.toLower();
    if (lower == u"cashier") return texts.text(u"Cashier");
    if (lower == u"waiter") return texts.text(u"Waiter");
    return role.typeName;
}

} // namespace kv::staff
