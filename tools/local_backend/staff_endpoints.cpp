/*
 * Answers the staff requests of the local back end from the account list it shares with the
 * sign-in service. The constructor walks one route table and registers a handler for each row with
 * the scripting layer, where a test can put a prepared or delayed answer in place of the plain
 * one. Handlers check the request first and touch the accounts last, so a refused request leaves
 * the list as it was. A disabled member is only marked, and the listing filters on that mark.
 */
#include "local_backend/staff_endpoints.h"

#include <climits>

namespace kvtest {
namespace {

using Json = nlohmann::ordered_json;

// The first back end's envelope with a message and no data; refusals keep status 200 there.
Answer firstBackendMessage(const std::string& message, int status = 200) {
    // Successes and refusals get the same envelope here, so a reader can tell them apart only by
    // the text and the HTTP status.
    return Answer::json(apiEnvelope(nullptr, message), status);
}

Answer badBody(const std::string& what) {
    return firstBackendMessage(what, 400);
}

// Shop ids arrive as numbers or texts; both forms of 101 name the same shop. An account made
// with no shop belongs to none.
bool sameShop(const Json& accountShop, const QString& shopId) {
    // The comparison is by exact text: an account whose shop is the text "101" matches a request
    // for "101" but not one for "0101".
    if (accountShop.is_string())
        return QString::fromStdString(accountShop.get<std::string>()) == shopId;
    // Dumping an integer gives its plain decimal digits, so the number 101 becomes "101" and
    // compares like the text form.
    if (accountShop.is_number_integer())
        return QString::fromStdString(accountShop.dump()) == shopId;
    return false;
}

// The status is JSON and may be a number or a text: 0, "0" and null count as off, 1 and "1" as on.
// deleteUser writes the number 0 and insertUser the number 1, and listing relies on this to leave
// disabled members out.
bool isEnabled(const StaffLogin& staff) {
    if (staff.status.is_number()) return staff.status.get<double>() != 0;
    if (staff.status.is_string()) return staff.status.get<std::string>() != "0";
    return !staff.status.is_null();
}

// The body of an insert or update: a JSON object sent as JSON.
std::optional<Json> jsonBody(const RecordedRequest& request) {
    // Only the start is compared, in lower case, so "Application/JSON; charset=utf-8" passes as
    // well.
    if (!request.header("Content-Type").toLower().startsWith("application/json"))
        return std::nullopt;
    // The last argument turns parse exceptions off. Malformed text then gives a discarded value,
    // which is no object, so the one check below refuses both broken JSON and JSON of another
    // kind.
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

// A missing key and a value of another type both give nullopt. An empty text is returned as a
// value, so a caller that needs some content has to test for that itself, as readFields does for
// the user name and the password.
std::optional<std::string> textField(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<int> intField(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_number_integer()) return std::nullopt;
    // The value is read as 64 bits before the range check, so 4294967297 is refused instead of
    // being narrowed to 1.
    const auto value = found->get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

} // namespace

const std::vector<StaffService::Route>& StaffService::routes() {
    // Built once, on the first call. The constructor registers from this table and endpoints()
    // lists from it, so a new handler needs a row here to be reachable.
    static const std::vector<Route> table = {
        {"GetAllPOSUserforShop", &StaffService::getAllForShop},
        {"GetAllPOSUserType", &StaffService::getUserTypes},
        {"CheckPOSUsername", &StaffService::checkUserName},
        {"InsertPOSUser", &StaffService::insertUser},
        {"UpdatePOSUser", &StaffService::updateUser},
        {"DeletePOSUser", &StaffService::deleteUser},
    };
    return table;
}

// Passes on the sign-in's own shared pointer, not a copy of the accounts, so a change made through
// either service is seen by both.
StaffService::StaffService(LocalBackend& backend, const LoginService& logins, QObject* parent)
    : StaffService(backend, logins.staffAccounts(), parent) {}

StaffService::StaffService(LocalBackend& backend, std::shared_ptr<StaffAccounts> accounts,
                           QObject* parent)
    : QObject(parent), m_backend(backend), m_accounts(std::move(accounts)) {
    for (const Route& route : routes())
        install(QString::fromLatin1(route.endpoint), route.handler);
}

QString StaffService::pathOf(const QString& endpoint) {
    // Both forms end in the same path, so script and delay accept "DeletePOSUser" as well as
    // "/api/UserMaster/DeletePOSUser" and reach the handler that install registered.
    if (endpoint.startsWith(u'/')) return endpoint;
    return QStringLiteral("/api/UserMaster/") + endpoint;
}

QList<QString> StaffService::endpoints() {
    QList<QString> names;
    for (const Route& route : routes())
        names.append(QString::fromLatin1(route.endpoint));
    return names;
}

std::string StaffService::addedMessage() {
    return "Staff added successfully";
}
std::string StaffService::updatedMessage() {
    return "Staff updated successfully";
}
std::string StaffService::disabledMessage() {
    return "Staff disabled successfully";
}
std::string StaffService::notFoundMessage() {
    return "Staff not found";
}
std::string StaffService::availableMessage() {
    return "Username is available...";
}
std::string StaffService::takenMessage() {
    return "Username is already exist..!!";
}

void StaffService::install(const QString& endpoint, Handler handler) {
    // The lambda holds a plain `this`, so it may run only while the service lives.
    m_scripts.install(m_backend, pathOf(endpoint), [this, handler](const RecordedRequest& request) {
        return (this->*handler)(request);
    });
}

void StaffService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts.script(pathOf(endpoint), std::move(answer), times);
}

void StaffService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts.delay(pathOf(endpoint), ms, times);
}

void StaffService::clearScripts() {
    m_scripts.clear();
}

// The role is called "user_type" here but "userTypeId" in the insert and update bodies. Status and
// shop go out in the JSON form they are stored in.
Json StaffService::memberEntry(const StaffLogin& staff) {
    return {{"id", staff.id},
            {"user_name", staff.userName},
            {"first_name", staff.firstName},
            {"last_name", staff.lastName},
            {"email_id", staff.email},
            {"password", staff.password},
            {"user_mobile_no", staff.mobile},
            {"user_type", staff.userType},
            {"status", staff.status},
            {"shop_id", staff.shopId}};
}

// Reads the accounts anew at each call and keeps their order. A shop without enabled members gives
// an empty array, not null.
Json StaffService::listing(const QString& shopId) const {
    Json list = Json::array();
    for (const auto& staff : m_accounts->all())
        if (isEnabled(staff) && sameShop(staff.shopId, shopId)) list.push_back(memberEntry(staff));
    return list;
}

// The ids are 1, 2 and 4, so a role's position in the array is not its id.
Json StaffService::userTypes() {
    return Json::array({{{"id", 1}, {"type_name", "Cashier"}},
                        {{"id", 2}, {"type_name", "Waiter"}},
                        {{"id", 4}, {"type_name", "Manager"}}});
}

// All fields are read, then checked, and only then copied, so a refusal leaves `staff` untouched.
// nullopt means success. The order of the checks decides the message: a body lacking both user
// name and password is told about the user name.
std::optional<Answer> StaffService::readFields(const Json& body, StaffLogin& staff) {
    const auto userName = textField(body, "user_name");
    const auto email = textField(body, "email_id");
    const auto password = textField(body, "password");
    const auto firstName = textField(body, "first_name");
    const auto lastName = textField(body, "last_name");
    const auto mobile = textField(body, "user_mobile_no");
    const auto userType = intField(body, "userTypeId");
    if (!userName || userName->empty()) return badBody("user_name is required");
    if (!password || password->empty()) return badBody("password is required");
    if (!email || !firstName || !lastName || !mobile)
        return badBody("email_id, first_name, last_name and user_mobile_no are required");
    if (!userType) return badBody("userTypeId must be a number");
    const auto shop = body.find("shop_id");
    // The key must be present, but null is accepted as its value: that makes an account which
    // belongs to no shop.
    if (shop == body.end() || !(shop->is_string() || shop->is_number_integer() || shop->is_null()))
        return badBody("shop_id is required");
    // Only the form of the status is checked; its value is not copied into `staff`. An insert sets
    // its own status and an update keeps the stored one.
    if (!intField(body, "status")) return badBody("status must be a number");
    staff.userName = *userName;
    staff.email = *email;
    staff.password = *password;
    staff.firstName = *firstName;
    staff.lastName = *lastName;
    staff.mobile = *mobile;
    staff.userType = *userType;
    staff.shopId = *shop;
    // The shop column holds numbers: a shop sent as the text "101" reads back as 101.
    if (shop->is_string()) {
        // A text that is no whole number leaves `ok` false, and the shop then stays the text that
        // was copied above.
        bool ok = false;
        const qint64 number = QString::fromStdString(shop->get<std::string>()).toLongLong(&ok);
        if (ok) staff.shopId = number;
    }
    return std::nullopt;
}

Answer StaffService::getAllForShop(const RecordedRequest& request) {
    if (!request.hasQueryItem(QStringLiteral("shop_id")))
        return Answer::json(newApiEnvelope(nullptr, false, "shop_id is required", 400), 400);
    return Answer::json(newApiEnvelope(listing(request.queryValue(QStringLiteral("shop_id")))));
}

Answer StaffService::getUserTypes(const RecordedRequest&) {
    return Answer::json(newApiEnvelope(userTypes()));
}

Answer StaffService::checkUserName(const RecordedRequest& request) {
    if (!request.hasQueryItem(QStringLiteral("user_name"))) return badBody("user_name is required");
    // A taken and a free name get the same status, so the message text carries the whole result.
    const bool taken =
        m_accounts->findByUserName(request.queryValue(QStringLiteral("user_name"))) != nullptr;
    return firstBackendMessage(taken ? takenMessage() : availableMessage());
}

Answer StaffService::insertUser(const RecordedRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody("A JSON object is required");
    StaffLogin staff;
    if (auto refusal = readFields(*body, staff)) return *refusal;
    // The name is checked before the account is added, because a later sign-in or name check looks
    // accounts up by it.
    if (m_accounts->findByUserName(QString::fromStdString(staff.userName)))
        return firstBackendMessage(takenMessage());
    // Overrides what the body said: a member sent with status 0 still starts enabled. Id 0 asks
    // the account list to give the next free id.
    staff.status = 1;
    staff.id = 0;
    m_accounts->add(std::move(staff));
    return firstBackendMessage(addedMessage());
}

Answer StaffService::updateUser(const RecordedRequest& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody("A JSON object is required");
    // The id and the other fields are checked before the lookup, so a malformed body for an
    // unknown member answers 400, and 404 needs a well-formed one.
    const auto id = intField(*body, "id");
    if (!id) return badBody("id must be a number");
    StaffLogin changed;
    if (auto refusal = readFields(*body, changed)) return *refusal;
    // This points at the stored account, so the assignments below are the save itself. The new
    // values wait in `changed` until the last refusal is behind.
    StaffLogin* staff = m_accounts->find(*id);
    if (!staff) return firstBackendMessage(notFoundMessage(), 404);
    // Another account holding the name refuses the change; the member's own name in another
    // case is no clash.
    const StaffLogin* holder = m_accounts->findByUserName(QString::fromStdString(changed.userName));
    if (holder && holder->id != staff->id) return firstBackendMessage(takenMessage());
    // The shop and the status stay: a member moves to no other shop, and only the disabling
    // switches one off.
    staff->userName = changed.userName;
    staff->email = changed.email;
    staff->password = changed.password;
    staff->firstName = changed.firstName;
    staff->lastName = changed.lastName;
    staff->mobile = changed.mobile;
    staff->userType = changed.userType;
    return firstBackendMessage(updatedMessage());
}

Answer StaffService::deleteUser(const RecordedRequest& request) {
    bool ok = false;
    // A missing or non-numeric id leaves `ok` false and gets the same 404 as an id that no account
    // has.
    const int id = request.queryValue(QStringLiteral("id")).toInt(&ok);
    StaffLogin* staff = ok ? m_accounts->find(id) : nullptr;
    if (!staff) return Answer::json(newApiEnvelope(nullptr, false, notFoundMessage(), 404), 404);
    // isEnabled reads this 0 as off, so the next listing leaves the member out while the account
    // keeps its id and its other fields.
    staff->status = 0;
    return Answer::json(newApiEnvelope(nullptr, true, disabledMessage()));
}

} // namespace kvtest
