// Reading the catalogue requests and writing their answers the way the second back end does.
#pragma once

#include "local_backend/local_backend.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

using Json = nlohmann::ordered_json;

// Strings come back without JSON quotes and null as empty text. Other values come as their JSON
// form, so 5 gives "5" and true gives "true".
inline std::string catalogueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// Accepts a JSON integer or its decimal text, so 12 and "12" both give 12. Empty text, "12a",
// 12.5, booleans and null give no id. Zero and negative numbers pass, so callers needing a
// narrower range test it themselves.
inline std::optional<qint64> catalogueIdOf(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (!value.is_string()) return std::nullopt;
    bool ok = false;
    const qint64 id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// A whole number sent as text or number, kept as a JSON integer.
inline std::optional<Json> catalogueCountOf(const Json& value) {
    const auto id = catalogueIdOf(value);
    if (!id || *id < 0) return std::nullopt;
    return Json(*id);
}

// Takes 0 or 1 as number or text. JSON true and false are refused, because catalogueIdOf reads no
// booleans.
inline std::optional<int> catalogueFlagOf(const Json& value) {
    const auto id = catalogueIdOf(value);
    if (!id || (*id != 0 && *id != 1)) return std::nullopt;
    return int(*id);
}

// A price sent as text ("120", "30.5") or number, kept as the JSON number it reads as.
inline std::optional<Json> cataloguePriceOf(const Json& value) {
    Json number = value;
    if (value.is_string()) {
        // With exceptions off, text that is not JSON comes back discarded instead of throwing.
        // Text can also parse to something other than a number, such as "[1]", which the next test
        // refuses.
        number = Json::parse(value.get<std::string>(), nullptr, false);
        if (number.is_discarded()) return std::nullopt;
    }
    if (!number.is_number()) return std::nullopt;
    // The double serves only the range test. The parsed value itself is returned, so "120" stays
    // an integer and "30.5" a fraction.
    const double amount = number.get<double>();
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    return number;
}

// Returns a reference into object, or to one shared null when the key is absent, so callers can
// test the type without looking for the key first. The object must outlive the reference, so don't
// pass a temporary and keep the result.
inline const Json& catalogueField(const Json& object, const char* key) {
    static const Json missing;
    const auto it = object.find(key);
    return it == object.end() ? missing : *it;
}

// True only for a string with something besides white space. Callers rely on it before
// get<std::string>.
inline bool catalogueHasText(const Json& object, const char* key) {
    const Json& value = catalogueField(object, key);
    return value.is_string() &&
           !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
}

inline std::optional<Json> catalogueBodyOf(const RecordedRequest& request) {
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    // A failed parse is not an object either, so broken JSON and a bare array or number end the
    // same way.
    if (!body.is_object()) return std::nullopt;
    return body;
}

inline std::optional<qint64> catalogueQueryId(const RecordedRequest& request, const char* name) {
    // The query text is wrapped as a JSON string so that it follows the same rules as an id in a
    // body.
    return catalogueIdOf(Json(request.queryValue(QString::fromLatin1(name)).toStdString()));
}

inline std::optional<int> catalogueQueryFlag(const RecordedRequest& request, const char* name) {
    return catalogueFlagOf(Json(request.queryValue(QString::fromLatin1(name)).toStdString()));
}

inline Answer catalogueDone(const Json& data, const std::string& message = "Success") {
    return Answer::json(newApiEnvelope(data, true, message, 200));
}

inline Answer catalogueRefused(int status, const std::string& message) {
    // The status goes out twice, inside the envelope and as the status of the answer itself.
    return Answer::json(newApiEnvelope(nullptr, false, message, status), status);
}

inline Answer catalogueBadBody() {
    return catalogueRefused(400, "The request body is not a JSON object");
}

// The stored file's type from its first bytes, so a picture is served as what it is.
inline QByteArray catalogueImageType(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG")) return QByteArrayLiteral("image/png");
    if (bytes.startsWith("\xFF\xD8")) return QByteArrayLiteral("image/jpeg");
    return QByteArrayLiteral("application/octet-stream");
}

// Gives bytes only when the whole text decodes. One invalid character fails it all, and so does a
// result with no bytes.
inline std::optional<QByteArray> catalogueDecodedBase64(const Json& value) {
    if (!value.is_string() || value.get<std::string>().empty()) return std::nullopt;
    auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(value.get<std::string>()),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    return decoded.decoded;
}

// Reads ids parted by commas. Empty text is a valid empty list. Check ok before using the result:
// "3,x,5" gives 3, 0, 5 with ok false, since a bad part still adds its 0.
inline std::vector<qint64> catalogueIdsJoined(const std::string& joined, bool* ok) {
    std::vector<qint64> ids;
    *ok = true;
    if (joined.empty()) return ids;
    const auto parts = QString::fromStdString(joined).split(u',');
    for (const QString& part : parts) {
        bool partOk = false;
        const qint64 id = part.toLongLong(&partOk);
        if (!partOk) *ok = false;
        ids.push_back(id);
    }
    return ids;
}

// Returns a pointer into the list, or null when no record has the id. Adding to or erasing from
// the list can leave that pointer dangling, so look the record up again afterwards.
template <typename List>
inline auto catalogueFind(List& list, qint64 id) -> decltype(&list.front()) {
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& r) { return r.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// A status change: the record's on/off field from the "status" query.
template <typename Record>
Answer catalogueStatusChanged(Record* record, std::optional<int> status, int Record::*field,
                              const char* missing) {
    // The record is tested before the status, so an unknown id with a bad status gives 404.
    if (!record) return catalogueRefused(404, missing);
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    record->*field = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

} // namespace kvtest
