/*
 * Reads staff accounts and roles out of loosely typed JSON lists and builds the body that saves an
 * account. Entries are checked for being objects before they are wrapped, so the accessors can
 * look up keys directly. Role ids pass through integerOf(), which lets a number and its text form
 * count as the same id.
 */
#include "foundation/staff_records.h"

#include "foundation/record_text.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Accepts 3 and "3"; a real such as 3.0, a boolean or a text such as "3.0" gives nullopt.
std::optional<std::int64_t> integerOf(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) return static_cast<std::int64_t>(value.get<std::uint64_t>());
    if (value.is_string()) {
        bool ok = false;
        const qint64 number = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return number;
    }
    return std::nullopt;
}

} // namespace

QString staffValueText(const Json& record, const char* key) {
    return recordValueText(record, key);
}

std::optional<StaffMember> StaffMember::at(const Json& list, int position) {
    // The sign is tested before the cast, because a negative position would turn into a huge
    // unsigned index.
    if (!list.is_array() || position < 0 || static_cast<std::size_t>(position) >= list.size())
        return std::nullopt;
    const Json& entry = list[static_cast<std::size_t>(position)];
    if (!entry.is_object()) return std::nullopt;
    return StaffMember(entry);
}

std::optional<Json> StaffMember::userType() const {
    const auto found = m_record.find("user_type");
    if (found == m_record.end() || found->is_null()) return std::nullopt;
    return *found;
}

std::int64_t StaffMember::roleIdForUpdate() const {
    const auto type = userType();
    if (!type) return 1;
    return integerOf(*type).value_or(1);
}

QList<StaffRole> StaffRole::listOf(const Json& list) {
    QList<StaffRole> roles;
    if (!list.is_array()) return roles;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        if (id == entry.end() || !integerOf(*id)) continue;
        // The id is rewritten from its integer value, so a sent "02" is listed as "2", and
        // contains(), which compares texts exactly, finds only "2".
        roles.append({QString::number(*integerOf(*id)), staffValueText(entry, "type_name")});
    }
    return roles;
}

bool StaffRole::contains(const QList<StaffRole>& roles, const QString& id) {
    for (const StaffRole& role : roles)
        if (role.id == id) return true;
    return false;
}

Json StaffSaveRequest::toJson() const {
    Json body = Json::object();
    // An insert leaves the key out altogether rather than sending null. ordered_json keeps
    // insertion order, so the order of these assignments is the order in the body.
    if (id) body["id"] = *id;
    body["user_name"] = userName.toStdString();
    body["email_id"] = emailId.toStdString();
    body["password"] = password.toStdString();
    body["first_name"] = firstName.toStdString();
    body["last_name"] = lastName.toStdString();
    body["userTypeId"] = userTypeId;
    body["shop_id"] = shopId ? Json(shopId->toStdString()) : Json(nullptr);
    body["status"] = status;
    body["user_mobile_no"] = userMobileNo.toStdString();
    return body;
}

} // namespace kv
