/*
 * Asks the first back end for the application's version data, which arrives wrapped twice: the
 * envelope's "data" is itself a JSON text that must decode to a list. A failed request, a refused
 * status or malformed JSON comes back as a successful list of one text, while well-formed JSON of
 * the wrong shape is an error.
 */
#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/diagnostic_text.h"
#include "foundation/my_http_overrides.h"

#include <QDebug>

namespace kv {
namespace {

nlohmann::ordered_json oneText(const QString& text) {
    return nlohmann::ordered_json::array({text.toStdString()});
}

} // namespace

QCoro::Task<Result<nlohmann::ordered_json>> Api::updateWindows() {
    const QUrl url =
        BackendUrls::address(Backend::First, QStringLiteral("/api/KavrelloWD/GetPOSVersion"),
                             {{QStringLiteral("app_id"), QStringLiteral("kavrello_pos")}});
    qDebug().noquote() << diagnosticPath(url);
    const auto answer = co_await httpGet(url);
    if (!answer) co_return oneText(answer.errorMessage());
    if (answer->statusCode != 200) {
        qDebug().noquote() << answerSummary(answer->text);
        co_return oneText(QStringLiteral("Status Code is not 200"));
    }
    qDebug().noquote() << QStringLiteral("Successfully completed:") << answerSummary(answer->text);
    // Only "data" is needed, so the envelope is read as plain JSON and a missing "message" does
    // not matter.
    const auto envelope = parseAnswerJson(answer->text);
    if (!envelope) co_return oneText(envelope.errorMessage());
    if (!envelope->is_object())
        co_return Error{QStringLiteral("The version answer is no envelope")};
    const auto data = envelope->find("data");
    // A "data" of "[1, 2]" in quotes goes on to be decoded, while a bare [1, 2] is refused here.
    if (data == envelope->end() || !data->is_string())
        co_return Error{QStringLiteral("The version answer's data is not a text")};
    const QString dataText = QString::fromStdString(data->get<std::string>());
    qDebug().noquote() << QStringLiteral("Version data: %1 characters").arg(dataText.size());
    const auto decoded = parseAnswerJson(dataText);
    if (!decoded) co_return oneText(decoded.errorMessage());
    if (!decoded->is_array()) co_return Error{QStringLiteral("The version data is not a list")};
    co_return std::move(decoded).value();
}

} // namespace kv
