/*
 * Builds the JSON answers for sign-in, version check and tables, and checks sign-ins against two
 * account lists. LoginService registers one handler per sign-in path; each handler reads the query
 * values, looks for a matching account and wraps its entry with loginAccepted, or answers with
 * loginRefused. The lists are read afresh on each request and shared by pointer, so changes made
 * elsewhere count from the next sign-in.
 */
#include "local_backend/login_endpoints.h"

#include <algorithm>

namespace kvtest {

using Json = nlohmann::ordered_json;

QString ownerLoginPath() {
    return QStringLiteral("/api/UserMaster/AdminUserPOSLogin");
}
QString staffLoginPath() {
    return QStringLiteral("/api/UserMaster/LoginPOSUser");
}
QString versionPath() {
    return QStringLiteral("/api/KavrelloWD/GetPOSVersion");
}
QString tableListPath() {
    return QStringLiteral("/api/TableMaster/GetAllTableList");
}

QString tableSavePath() {
    return QStringLiteral("/api/TableMaster/SaveDineInTable");
}

Answer tableSaved(const std::string& message) {
    return Answer::json(newApiEnvelope(nullptr, true, message));
}

Answer loginAccepted(const Json& entry) {
    return Answer::json({{"message", "Success"}, {"data", Json::array({entry})}});
}

// Sent with HTTP status 200 like an accepted sign-in, so the client has to tell them apart by the
// message and the empty "data".
Answer loginRefused(const std::string& message) {
    return Answer::json({{"message", message}, {"data", Json::array()}});
}

// Every owner gets the same user_id of 1; the shop id and the e-mail are what differ. The e-mail
// is the stored spelling, not the one typed.
Json ownerEntry(const OwnerLogin& owner) {
    return {{"user_id", 1},
            {"email_id", owner.email},
            {"shop_id", owner.shopId},
            {"user_type", 0},
            {"status", 1}};
}

Json staffEntry(const StaffLogin& staff) {
    return {{"user_id", staff.id},           {"user_name", staff.userName},
            {"first_name", staff.firstName}, {"last_name", staff.lastName},
            {"user_type", staff.userType},   {"status", staff.status},
            {"shop_id", staff.shopId}};
}

// The info array is dumped to text first, so "data" is a JSON string with escaped quotes and the
// client has to parse twice.
Answer versionAnswer(const std::string& desktopVersion, int updateType) {
    const Json info = Json::array({{{"app_id", "kavrello_pos"},
                                    {"w_desktop_version", desktopVersion},
                                    {"update_type", updateType}}});
    return Answer::json(apiEnvelope(info.dump()));
}

std::string buildDesktopVersion() {
    return "1.13";
}

// Ids follow the list's order from 1, so "A", "B" get 1 and 2, and reordering the list changes
// them. No tables gives an empty array, not null.
Answer tableListAnswer(const QList<QString>& tableNumbers, const Json& shopId) {
    Json list = Json::array();
    int id = 1;
    for (const QString& number : tableNumbers)
        list.push_back(
            {{"table_id", id++}, {"table_no", number.toStdString()}, {"shop_id", shopId}});
    return Answer::json(newApiEnvelope(list));
}

namespace {
bool sameEmail(const std::string& known, const QString& wanted) {
    return QString::fromStdString(known).trimmed().compare(wanted.trimmed(), Qt::CaseInsensitive) ==
           0;
}
} // namespace

const OwnerLogin* OwnerAccounts::findByEmail(const QString& email) const {
    for (const auto& owner : m_owners)
        if (sameEmail(owner.email, email)) return &owner;
    return nullptr;
}

// The pointer leads into the list itself, so changes through it apply to the next sign-in. Don't
// keep it across an add, which may move the elements.
OwnerLogin* OwnerAccounts::findByEmail(const QString& email) {
    for (auto& owner : m_owners)
        if (sameEmail(owner.email, email)) return &owner;
    return nullptr;
}

// An id that is already taken is replaced as well: with ids 1, 2 and 5 in the list, adding another
// 2 stores it as 6. Callers should use the returned id, not the one they passed.
int StaffAccounts::add(StaffLogin staff) {
    if (staff.id <= 0 || find(staff.id)) staff.id = nextId();
    m_staff.append(std::move(staff));
    return m_staff.constLast().id;
}

// Points into the list, so use it before the next add. Null when no account has the id.
StaffLogin* StaffAccounts::find(int id) {
    for (auto& staff : m_staff)
        if (staff.id == id) return &staff;
    return nullptr;
}

const StaffLogin* StaffAccounts::find(int id) const {
    for (const auto& staff : m_staff)
        if (staff.id == id) return &staff;
    return nullptr;
}

// add keeps ids unique but not user names; with duplicates the first one added wins.
const StaffLogin* StaffAccounts::findByUserName(const QString& userName) const {
    for (const auto& staff : m_staff)
        if (QString::fromStdString(staff.userName).compare(userName, Qt::CaseInsensitive) == 0)
            return &staff;
    return nullptr;
}

// One above the highest id, so gaps are not filled: 1, 2 and 5 give 6, and an empty list gives 1.
int StaffAccounts::nextId() const {
    int last = 0;
    for (const auto& staff : m_staff)
        last = std::max(last, staff.id);
    return last + 1;
}

// The handlers capture this object, so it has to live as long as the back end serves requests;
// making it a child of the back end ensures that.
LoginService::LoginService(LocalBackend& backend, QObject* parent) : QObject(parent) {
    backend.setHandler(ownerLoginPath(),
                       [this](const RecordedRequest& r) { return ownerLogin(r); });
    backend.setHandler(staffLoginPath(),
                       [this](const RecordedRequest& r) { return staffLogin(r); });
}

// The search goes on after a matching e-mail with a wrong password, so owners sharing an e-mail
// can each sign in with their own password.
Answer LoginService::ownerLogin(const RecordedRequest& request) const {
    const QString email = request.queryValue(QStringLiteral("email_id"));
    const QString password = request.queryValue(QStringLiteral("pwd"));
    for (const auto& owner : m_owners->all())
        if (QString::fromStdString(owner.email).compare(email, Qt::CaseInsensitive) == 0 &&
            QString::fromStdString(owner.password) == password)
            return loginAccepted(ownerEntry(owner));
    return loginRefused();
}

// The account's status plays no part in the match; it travels in the entry for the client to
// judge.
Answer LoginService::staffLogin(const RecordedRequest& request) const {
    const QString userName = request.queryValue(QStringLiteral("user_name"));
    const QString password = request.queryValue(QStringLiteral("password"));
    for (const auto& staff : m_staff->all())
        if (QString::fromStdString(staff.userName).compare(userName, Qt::CaseInsensitive) == 0 &&
            QString::fromStdString(staff.password) == password)
            return loginAccepted(staffEntry(staff));
    return loginRefused();
}

} // namespace kvtest
