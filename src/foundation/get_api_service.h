// The four generic GET requests of both back ends, each with its own fallback for a failed answer.
#pragma once

#include "foundation/api_response.h"
#include "foundation/async_task.h"
#include "foundation/my_http_overrides.h"
#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// Each takes the full, already encoded request address (BackendUrls::addressText / withQuery).
// Only status 200 is a success; 201 and 204 take the failure path like any other status.
// An address that changes something on the server (a save, an e-mail sent) passes
// RequestEffect::Changes, so it is never sent twice for one call.
class GetApiService {
public:
    // First back end. 200: the envelope's "data". Other status: the error "Failed to load..!!".
    // Transport failures and unreadable answers are errors too.
    static QCoro::Task<Result<nlohmann::ordered_json>>
    dataFromGetAPI(QString url, RequestEffect effect = RequestEffect::Reads);

    // First back end. 200: the whole envelope. Other status: the envelope {"message": "error",
    // "data": "", "count": "", "response_code": "0"}. Transport failures and unreadable answers
    // are errors.
    static QCoro::Task<Result<ApiResponse>>
    responseFromGetAPI(QString url, RequestEffect effect = RequestEffect::Reads);

    // First back end. 200: the envelope's "message". Other status: the text
    // "there is some error in shortening the url". Transport failures and unreadable answers are
    // errors.
    static QCoro::Task<Result<QString>>
    messageFromGetAPI(QString url, RequestEffect effect = RequestEffect::Reads);

    // Second back end. 200: the envelope's "data". Other status: ["Status Code is not 200"].
    // No connection, a time-out or malformed JSON: a list holding that one failure's text.
    // An answer that is not an object or has members of the wrong kinds is an error.
    static QCoro::Task<Result<nlohmann::ordered_json>>
    dataFromGetNewAPI(QString url, RequestEffect effect = RequestEffect::Reads);

    static ApiResponse errorEnvelope();
};

} // namespace kv
