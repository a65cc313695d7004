/*
 * Lists, saves and deletes staff accounts through the second back end. Each method builds its
 * address and awaits the request, and the status is then checked before the body is parsed. A
 * failed request or an unreadable envelope is an error, but a status other than 200 comes back as
 * an ordinary value: a list of one text for the lists, an empty text for saves and deletion. Saves
 * are read with the first back end's envelope, the other answers with the second's.
 */
#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "foundation/staff_records.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Built outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QUrl staffAddress(const QString& endpoint, const QueryItems& query = {}) {
    return BackendUrls::address(Backend::Second, QStringLiteral("/api/UserMaster/") + endpoint,
                                query);
}

// Without a stored shop id the query carries the literal word "null", so the item is still present
// in the address.
QString shopQueryValue(const std::optional<QString>& shopId) {
    return shopId.value_or(QStringLiteral("null"));
}

// Wraps a notice so that it fits where a list is expected: "x" becomes ["x"].
Json oneText(const char* text) {
    return Json::array({text});
}

// The "data" list of a 200 answer in the second back end's envelope.
Result<Json> listData(const HttpAnswer& answer, const char* refused, const QString& what) {
    // A refused status gives a successful one-text list whatever the body holds, so callers must
    // tell that notice from real rows by its content.
    if (answer.statusCode != 200) return oneText(refused);
    auto envelope = newApiReponseFromJson(answer.text);
    if (!envelope) return envelope.error();
    if (!envelope->data.is_array())
        return Error{QStringLiteral("The %1 answer holds no list").arg(what)};
    // A member of a local is not moved by a plain return, so the explicit move spares a copy of
    // the whole list.
    return std::move(envelope->data);
}

// The message of a 200 save answer, read with the first back end's envelope.
Result<QString> saveMessage(const HttpAnswer& answer) {
    if (answer.statusCode != 200) {
        qDebug().noquote() << QStringLiteral("This url is not valid..!!");
        // The empty text stands for a refused status; callers that treat it as a message would
        // show nothing.
        return QString();
    }
    auto envelope = apiResponseFromJson(answer.text);
    if (!envelope) return envelope.error();
    return envelope->message;
}

QByteArray saveBody(const StaffSaveRequest& request) {
    return QByteArray::fromStdString(jsonText(request.toJson()));
}

// Takes the address and body by value, so the coroutine owns them while it is suspended and the
// caller's variables need not outlive the request.
QCoro::Task<Result<QString>> postSave(QUrl url, QByteArray body) {
    const auto answer = co_await httpPostJson(std::move(url), std::move(body));
    if (!answer) co_return answer.error();
    co_return saveMessage(*answer);
}

} // namespace

QCoro::Task<Result<Json>> Api::getAllPOSUser() {
    const QUrl url = staffAddress(QStringLiteral("GetAllPOSUserforShop"),
                                  {{QStringLiteral("shop_id"), shopQueryValue(storedShopId())}});
    const auto answer = co_await httpGet(url);
    if (!answer) co_return answer.error();
    co_return listData(*answer, "Status Code is not 200", QStringLiteral("staff list"));
}

// Roles are asked for without a shop id, unlike the staff list.
QCoro::Task<Result<Json>> Api::getUserType() {
    const QUrl url = staffAddress(QStringLiteral("GetAllPOSUserType"));
    const auto answer = co_await httpGet(url);
    if (!answer) co_return answer.error();
    co_return listData(*answer, "Status code is not 200", QStringLiteral("role list"));
}

QCoro::Task<Result<QString>> Api::insertStaff(QString userName, QString firstName, QString lastName,
                                              QString pin, QString email, QString mobile,
                                              std::int64_t userTypeId) {
    // The request's id is left at its default here; updateStaff fills it in to name the account
    // being changed.
    StaffSaveRequest request;
    request.userName = userName;
    request.emailId = email;
    request.password = pin;
    request.firstName = firstName;
    request.lastName = lastName;
    request.userTypeId = userTypeId;
    request.shopId = storedShopId();
    request.userMobileNo = mobile;
    QUrl url = staffAddress(QStringLiteral("InsertPOSUser"));
    QByteArray body = saveBody(request);
    co_return co_await postSave(std::move(url), std::move(body));
}

QCoro::Task<Result<QString>> Api::updateStaff(QString userName, QString firstName, QString lastName,
                                              QString pin, QString email, QString mobile,
                                              std::int64_t id, std::int64_t userTypeId) {
    StaffSaveRequest request;
    request.id = id;
    request.userName = userName;
    request.emailId = email;
    request.password = pin;
    request.firstName = firstName;
    request.lastName = lastName;
    request.userTypeId = userTypeId;
    // The shop is read when the call is made and goes into the body before the first suspension,
    // so a shop change during the wait does not affect this save.
    request.shopId = storedShopId();
    request.userMobileNo = mobile;
    QUrl url = staffAddress(QStringLiteral("UpdatePOSUser"));
    QByteArray body = saveBody(request);
    co_return co_await postSave(std::move(url), std::move(body));
}

// Deletion is a GET with the id in the query, hence the RequestEffect::Changes mark that the two
// list requests do not carry.
QCoro::Task<Result<QString>> Api::deleteStaff(QString id) {
    const QUrl url = staffAddress(QStringLiteral("DeletePOSUser"), {{QStringLiteral("id"), id}});
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200) {
        qDebug().noquote() << QStringLiteral("The url is not valid..!!");
        co_return QString();
    }
    // Deletion reads the second back end's envelope, so it cannot share saveMessage, which expects
    // the first one's.
    auto envelope = newApiReponseFromJson(answer->text);
    if (!envelope) co_return envelope.error();
    co_return envelope->message;
}

} // namespace kv
