/*
 * Builds the two sign-in addresses and turns the answers into a shop id or a staff account. An
 * answer goes through readAnswer first, whose object is then handed to isAccepted and to
 * ownerShopId or staffAccount. Both of those take the first entry of "data" through firstDataEntry
 * and the shop through shopIdOf, passing an Error on unchanged. No state is kept between calls, so
 * the order of calls is up to the caller, and neither reader checks "message" itself.
 */
#include "shell/login_requests.h"

#include "foundation/backend_urls.h"
#include "foundation/json_decode.h"
#include "foundation/number_text.h"

#include <QDateTime>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

Result<Json> firstDataEntry(const Json& answer) {
    const auto data = answer.find("data");
    // The order of the tests matters: the element at 0 may be read only once the value is known to
    // be a non-empty array. find gives end() for a value that is not an object, so such an answer
    // ends in the error too.
    if (data == answer.end() || !data->is_array() || data->empty() || !(*data)[0].is_object())
        return Error{QStringLiteral("The sign-in answer holds no account")};
    return (*data)[0];
}

Result<QString> shopIdOf(const Json& entry) {
    const auto shopId = entry.find("shop_id");
    // Arrays, objects and null are refused here because jsonText would turn them into text as
    // well, and null would become a shop called "null". The number 42 and the text "42" both give
    // "42".
    if (shopId == entry.end() || shopId->is_null() || shopId->is_structured())
        return Error{QStringLiteral("The sign-in answer names no shop")};
    return LoginRequests::jsonText(*shopId);
}

QString firstLetter(const Json& name) {
    // Null has to be caught before jsonText, which would return "null" and so add the initial "N".
    if (name.is_null()) return {};
    const QString text = LoginRequests::jsonText(name);
    if (text.isEmpty()) return {};
    // A character outside the basic plane takes two UTF-16 units, and cutting after the first
    // would leave half a character.
    const int length = text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1;
    return text.left(length).toUpper();
}

} // namespace

QString LoginRequests::loginDateTime(TimePoint at) {
    using namespace std::chrono;
    // Counted in whole microseconds because QDateTime holds milliseconds only; the remainder is
    // appended as text further down.
    const qint64 micros = duration_cast<microseconds>(at.time_since_epoch()).count();
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    // Division truncates towards zero, so -1 microsecond gives millis 0 and rest -1. The
    // correction makes that millis -1 and rest 999, which prints as ".999999" in the second before
    // the epoch.
    if (rest < 0) { // before 1970: floor, so the fraction still counts forward
        rest += 1000;
        --millis;
    }
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime)
                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Padded to three digits so that the places keep their value: 120 ms and 7 µs give ".120007",
    // not ".1207".
    if (rest != 0) text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text;
}

QUrl LoginRequests::ownerLoginAddress(const QString& email, const QString& password, TimePoint at) {
    return BackendUrls::address(Backend::Second, ownerLoginPath(),
                                {{QStringLiteral("email_id"), email},
                                 {QStringLiteral("pwd"), password},
                                 {QStringLiteral("device_type"), QStringLiteral("0")},
                                 {QStringLiteral("device_id"), QStringLiteral("1234")},
                                 {QStringLiteral("login_datetime"), loginDateTime(at)}});
}

QUrl LoginRequests::staffLoginAddress(const QString& userName, const QString& password) {
    return BackendUrls::address(
        Backend::Second, staffLoginPath(),
        {{QStringLiteral("user_name"), userName}, {QStringLiteral("password"), password}});
}

Result<Json> LoginRequests::readAnswer(const HttpAnswer& answer) {
    // Straight from the body's UTF-8, without a round trip through UTF-16.
    auto json = decodeJson(decodeResponseUtf8(answer.body, answer.contentType));
    // The failed decode is tested first, since json may be dereferenced only when it holds a
    // value.
    if (!json || !json->is_object())
        return Error{QStringLiteral("The sign-in answer is not a JSON object")};
    return json;
}

bool LoginRequests::isAccepted(const Json& answer) {
    const auto message = answer.find("message");
    return message != answer.end() && message->is_string() && *message == "Success";
}

Result<QString> LoginRequests::ownerShopId(const Json& answer) {
    auto entry = firstDataEntry(answer);
    if (!entry) return entry.error();
    return shopIdOf(*entry);
}

Result<StaffAccount> LoginRequests::staffAccount(const Json& answer) {
    auto entry = firstDataEntry(answer);
    if (!entry) return entry.error();
    const Json& account = *entry;
    StaffAccount out;
    const auto status = account.find("status");
    // The number 1 only: the text "1" is a disabled account.
    out.enabled = status != account.end() && status->is_number() && *status == 1;
    // A disabled account is a successful result with blank fields, not an error. Returning here
    // means its shop and user name are not checked, so callers must look at enabled before using
    // the rest.
    if (!out.enabled) return out;

    auto shopId = shopIdOf(account);
    if (!shopId) return shopId.error();
    out.shopId = *shopId;
    const auto userName = account.find("user_name");
    if (userName == account.end() || !userName->is_string())
        return Error{QStringLiteral("The sign-in answer's user name is not a text")};
    out.userName = QString::fromStdString(userName->get<std::string>());
    // A "user_type" that is missing or null becomes the text "null", because the default passed to
    // value is a null Json. value needs an object, which firstDataEntry has already made sure of.
    out.userType = jsonText(account.value("user_type", Json()));
    out.userCode =
        initials(account.value("first_name", Json()), account.value("last_name", Json()));
    return out;
}

QString LoginRequests::jsonText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::number_integer:
        return QString::fromStdString(numberText(value.get<std::int64_t>()));
    // Kept apart from the signed case because an unsigned value above INT64_MAX would not fit an
    // int64.
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return QString::fromStdString(numberText(value.get<double>()));
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
        return QStringLiteral("null");
    // Arrays and objects come out as their compact JSON text.
    default:
        return QString::fromStdString(value.dump());
    }
}

// "ann" and "Lee" give "AL"; if the first name is null, only "L" is left.
QString LoginRequests::initials(const Json& firstName, const Json& lastName) {
    return firstLetter(firstName) + firstLetter(lastName);
}

} // namespace kv
