// What every request under "/api/TaxMaster/" shares: its address and the reading of a list answer.
#pragma once

#include "foundation/api.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"
#include "foundation/result.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace kv::taxrequests {

// The second back end's address of the endpoint with the query in the given order.
QUrl address(const char* endpoint, const QueryItems& query = {});
QueryItem item(const char* name, const QString& value);
// An absent shop id is the text null in a query.
QString shopValue(const std::optional<QString>& shopId);
// Only the path reaches the diagnostics: query values (shop ids, labels, numbers) never do.
void logAddress(const QUrl& url);

QString refusedText(); // "Status Code is not 200"
// The one-text fallback list.
Api::TaxAnswer fallback(const QString& text);
// The "data" of a 200 answer in the second back end's envelope; the fallback list for another
// status, a transport failure or a body that is no JSON; the error for an envelope with members
// of the wrong kinds.
Result<Api::TaxAnswer> dataAnswer(const Result<HttpAnswer>& answer);

} // namespace kv::taxrequests
