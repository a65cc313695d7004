/*
 * Sends GET requests and turns each answer into the part of the envelope its caller wants. The
 * four coroutines share one path: the address text becomes a QUrl, httpGet brings an answer or a
 * transport error, the status is compared with 200, and decodedOffLoop runs one of the two readers
 * below on the body. They part ways in the fallback for a refused status and in how far the
 * envelope is unpacked. No state is kept between calls.
 */
#include "foundation/get_api_service.h"

#include "foundation/json_decode.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "foundation/worker_thread.h"

#include <QUrl>

namespace kv {
namespace {

QUrl requestUrl(const QString& text) {
    return QUrl(text, QUrl::TolerantMode);
}

// The body straight from its UTF-8 to JSON, without a round trip through UTF-16.
Result<nlohmann::ordered_json> answerJson(const HttpAnswer& answer) {
    return decodeJson(decodeResponseUtf8(answer.body, answer.contentType));
}

// Bad JSON and an envelope that fromJson refuses both leave here as an error, so the callers need
// a single check after decoding. It is handed over as a plain function and works from the answer
// alone.
Result<ApiResponse> answerEnvelope(const HttpAnswer& answer) {
    const auto json = answerJson(answer);
    if (!json) return json.error();
    return ApiResponse::fromJson(*json);
}

} // namespace

ApiResponse GetApiService::errorEnvelope() {
    ApiResponse response;
    response.message = QStringLiteral("error");
    response.data = "";
    response.count = QString();
    response.responseCode = "0";
    return response;
}

// The address is taken by value because the coroutine outlives the call that starts it: a
// reference could dangle after the first suspension.
QCoro::Task<Result<nlohmann::ordered_json>> GetApiService::dataFromGetAPI(QString url,
                                                                          RequestEffect effect) {
    QUrl address = requestUrl(url);
    const auto answer = co_await httpGet(std::move(address), effect, AnswerText::Skipped);
    if (!answer) co_return answer.error();
    // The status is checked before decoding, so the body of an error page is never parsed.
    if (answer->statusCode != 200) co_return Error{QStringLiteral("Failed to load..!!")};
    auto decoding = decodedOffLoop(*answer, answerEnvelope);
    auto envelope = co_await std::move(decoding);
    if (!envelope) co_return envelope.error();
    co_return std::move(envelope->data);
}

QCoro::Task<Result<ApiResponse>> GetApiService::responseFromGetAPI(QString url,
                                                                   RequestEffect effect) {
    QUrl address = requestUrl(url);
    const auto answer = co_await httpGet(std::move(address), effect, AnswerText::Skipped);
    if (!answer) co_return answer.error();
    // A refused status comes back as a successful Result here, so a caller has to look into the
    // envelope as well as at the Result.
    if (answer->statusCode != 200) co_return errorEnvelope();
    auto envelope = decodedOffLoop(*answer, answerEnvelope);
    co_return co_await std::move(envelope);
}

QCoro::Task<Result<QString>> GetApiService::messageFromGetAPI(QString url, RequestEffect effect) {
    QUrl address = requestUrl(url);
    const auto answer = co_await httpGet(std::move(address), effect, AnswerText::Skipped);
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200)
        co_return QStringLiteral("there is some error in shortening the url");
    auto decoding = decodedOffLoop(*answer, answerEnvelope);
    const auto envelope = co_await std::move(decoding);
    if (!envelope) co_return envelope.error();
    co_return envelope->message;
}

QCoro::Task<Result<nlohmann::ordered_json>> GetApiService::dataFromGetNewAPI(QString url,
                                                                             RequestEffect effect) {
    QUrl address = requestUrl(url);
    const auto answer = co_await httpGet(std::move(address), effect, AnswerText::Skipped);
    // The failure text becomes the only element of a list, and the Result itself counts as a
    // success.
    if (!answer) co_return nlohmann::ordered_json::array({answer.errorMessage().toStdString()});
    if (answer->statusCode != 200)
        co_return nlohmann::ordered_json::array({"Status Code is not 200"});
    // Only the JSON step runs here, not answerEnvelope: malformed JSON must become a list, while
    // an envelope refused by fromJson below stays an error.
    auto decoding = decodedOffLoop(*answer, answerJson);
    const auto json = co_await std::move(decoding);
    if (!json) co_return nlohmann::ordered_json::array({json.errorMessage().toStdString()});
    auto envelope = NewApiReponse::fromJson(*json);
    if (!envelope) co_return envelope.error();
    co_return std::move(envelope->data);
}

} // namespace kv
