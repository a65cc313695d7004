// The sign-in requests of the second back end and the reading of their answers.
#pragma once

#include "foundation/my_http_overrides.h"
#include "foundation/result.h"

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>

namespace kv {

// The staff member an accepted staff answer names. Only an enabled account carries the rest.
struct StaffAccount {
    bool enabled = false;
    QString shopId;
    QString userName;
    QString userType;
    QString userCode; // the initials
};

class LoginRequests {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static QString ownerLoginPath() { return QStringLiteral("/api/UserMaster/AdminUserPOSLogin"); }
    static QString staffLoginPath() { return QStringLiteral("/api/UserMaster/LoginPOSUser"); }

    // Local time as "yyyy-MM-dd HH:mm:ss.mmm", with three more digits for the microseconds when
    // they are not zero; no time zone.
    static QString loginDateTime(TimePoint at);

    // GET addresses with every value percent-encoded in the order the back end expects.
    static QUrl ownerLoginAddress(const QString& email, const QString& password, TimePoint at);
    static QUrl staffLoginAddress(const QString& userName, const QString& password);

    // The body as a JSON object; an error when it is not JSON (nesting past kJsonMaxNesting
    // included) or not an object.
    static Result<nlohmann::ordered_json> readAnswer(const HttpAnswer& answer);
    // "message" is exactly "Success".
    static bool isAccepted(const nlohmann::ordered_json& answer);
    // The owner answer's shop id. An error when "data" has no first entry or it names no shop.
    static Result<QString> ownerShopId(const nlohmann::ordered_json& answer);
    // An error when "data" has no first entry, it names no shop, or an enabled account's
    // "user_name" is not a text.
    static Result<StaffAccount> staffAccount(const nlohmann::ordered_json& answer);

    // A value as the back end's fields are stored: texts as they are, numbers as number texts.
    static QString jsonText(const nlohmann::ordered_json& value);
    // First letter of each name, upper-cased; an empty or absent name adds nothing.
    static QString initials(const nlohmann::ordered_json& firstName,
                            const nlohmann::ordered_json& lastName);
};

} // namespace kv
