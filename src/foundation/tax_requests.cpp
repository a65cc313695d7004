/*
 * Builds the addresses of the tax endpoints and turns their HTTP answers into list data. Most
 * failures become a one-text list flagged true, so a caller gets a list either way and tells the
 * two apart by the flag.
 */
#include "foundation/tax_requests.h"

#include "foundation/api_response.h"
#include "foundation/new_api_reponse.h"

#include <QDebug>

namespace kv::taxrequests {

using Json = nlohmann::ordered_json;

QUrl address(const char* endpoint, const QueryItems& query) {
    return BackendUrls::address(
        Backend::Second, QStringLiteral("/api/TaxMaster/") + QString::fromLatin1(endpoint), query);
}

QueryItem item(const char* name, const QString& value) {
    return {QString::fromLatin1(name), value};
}

QString shopValue(const std::optional<QString>& shopId) {
    // Yields the four letters null, not an empty value.
    return shopId.value_or(QStringLiteral("null"));
}

void logAddress(const QUrl& url) {
    qDebug().noquote() << diagnosticPath(url);
}

QString refusedText() {
    return QStringLiteral("Status Code is not 200");
}

Api::TaxAnswer fallback(const QString& text) {
    return {Json::array({text.toStdString()}), true};
}

Result<Api::TaxAnswer> dataAnswer(const Result<HttpAnswer>& answer) {
    // Comes first because the status and text exist only when the request itself succeeded.
    if (!answer) return fallback(answer.errorMessage());
    if (answer->statusCode != 200) return fallback(refusedText());
    qDebug().noquote() << QStringLiteral("Successfully completed");
    const auto json = parseAnswerJson(answer->text);
    if (!json) return fallback(json.errorMessage());
    auto envelope = NewApiReponse::fromJson(*json);
    // Unlike the failures above, a body that parses but does not fit the envelope is passed on as
    // an error, without a fallback list.
    if (!envelope) return envelope.error();
    return Api::TaxAnswer{std::move(envelope->data), false};
}

} // namespace kv::taxrequests
