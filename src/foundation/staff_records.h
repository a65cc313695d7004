// The staff accounts of the second back end: a member of the staff list, a role of the role list
// and the body that adds or changes a member.
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace kv {

// The text a screen shows or a form is filled with for one value of a record: a missing value
// and null are empty (never the text "null", which an update would send back), a text is
// itself, numbers take the project's number text, anything else its JSON text.
QString staffValueText(const nlohmann::ordered_json& record, const char* key);

// One account as the staff list sends it. The record is kept whole; the screens read it by key.
class StaffMember {
public:
    using Json = nlohmann::ordered_json;

    explicit StaffMember(Json record) : m_record(std::move(record)) {}

    // The entry at a position of a staff list, when the list is a list, the position lies in it
    // and the entry is a record. The fallback list of a refused request holds a text there.
    static std::optional<StaffMember> at(const Json& list, int position);

    const Json& record() const { return m_record; }
    QString text(const char* key) const { return staffValueText(m_record, key); }

    QString id() const { return text("id"); }
    QString userName() const { return text("user_name"); }
    QString firstName() const { return text("first_name"); }
    QString lastName() const { return text("last_name"); }
    QString emailId() const { return text("email_id"); }
    QString password() const { return text("password"); }
    QString userMobileNo() const { return text("user_mobile_no"); }

    // "user_type" as sent; nullopt when it is absent or null, which gives the member no card.
    std::optional<Json> userType() const;
    // The role id an update of this member sends: "user_type" when it is an integer (or a text
    // of one), else the cashier's 1 so the key keeps its integer type.
    std::int64_t roleIdForUpdate() const;

private:
    Json m_record;
};

// One entry of the role list.
struct StaffRole {
    QString id;       // "id" as text: the value of the role choice
    QString typeName; // "type_name" as sent

    // The roles of a role list, in its order. Entries that are no record or carry no usable id
    // (the refused request's fallback text among them) are left out.
    static QList<StaffRole> listOf(const nlohmann::ordered_json& list);
    // Whether the text is the id of one of the roles.
    static bool contains(const QList<StaffRole>& roles, const QString& id);
};

// The body of an insert (no id) or an update ("id" first). Keys in the back end's order.
struct StaffSaveRequest {
    std::optional<std::int64_t> id;
    QString userName;
    QString emailId;
    QString password;
    QString firstName;
    QString lastName;
    std::int64_t userTypeId = 0;
    std::optional<QString> shopId; // null in the body when no shop is stored
    std::int64_t status = 1;
    QString userMobileNo;

    nlohmann::ordered_json toJson() const;
};

} // namespace kv
