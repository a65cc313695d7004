/*
 * Looks up restaurants by text and returns them as suggestions that keep the answer's JSON and
 * read their fields on demand. getSuggestion runs the whole path: it checks the text and the two
 * settings, builds the query, sends it, and has the body cut down to a bounded list. Text that is
 * too short or a missing setting gives an empty list without a request, while a failed request or
 * an unusable answer gives an error.
 */
#include "signup/place_search.h"

#include "foundation/json_decode.h"
#include "foundation/my_http_overrides.h"
#include "foundation/number_text.h"
#include "foundation/settings.h"

#include <QDebug>

namespace kv {
namespace {

// A missing key or a value of another kind gives an empty text, so an incomplete result can still
// be listed.
QString placeText(const nlohmann::ordered_json& json, const char* key) {
    if (!json.is_object()) return {};
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

// Goes down through "geometry" and "location" and checks each level, because find and get are only
// usable on the right kind of value. Whole numbers are accepted as well, so a "lat" of 12 gives
// 12.0.
std::optional<double> placeCoordinate(const nlohmann::ordered_json& json, const char* key) {
    if (!json.is_object()) return std::nullopt;
    const auto geometry = json.find("geometry");
    if (geometry == json.end() || !geometry->is_object()) return std::nullopt;
    const auto location = geometry->find("location");
    if (location == geometry->end() || !location->is_object()) return std::nullopt;
    const auto value = location->find(key);
    if (value == location->end() || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

Error predictionsFailed() {
    return Error{QStringLiteral("Failed to load predictions")};
}

} // namespace

QString PlaceSuggestion::name() const {
    return placeText(json, "name");
}
QString PlaceSuggestion::formattedAddress() const {
    return placeText(json, "formatted_address");
}
std::optional<double> PlaceSuggestion::latitude() const {
    return placeCoordinate(json, "lat");
}
std::optional<double> PlaceSuggestion::longitude() const {
    return placeCoordinate(json, "lng");
}

namespace place_search {

Result<QString> baseAddress() {
    QString text = Settings::value(Settings::PlaceSearchUrl).trimmed();
    if (text.isEmpty()) return Error{QStringLiteral("The place search address is not set")};
    if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
    // The search path is joined on as plain text later, and the check below allows no path at all,
    // so even a single closing slash would fail it.
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only scheme, host and port may remain. A path, query, fragment or user name would end up in
    // front of the search path and change where the request goes.
    if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return Error{QStringLiteral("The place search address is not an http(s) address")};
    return text;
}

// Only the length after trimming is checked; whether the key is accepted shows in the answer to
// the request.
Result<QString> key() {
    const QString text = Settings::value(Settings::PlaceSearchKey).trimmed();
    if (text.size() != KeyLength)
        return Error{QStringLiteral("The place search key is not set or not %1 characters long")
                         .arg(KeyLength)};
    return text;
}

QueryItems query(const QString& text, std::optional<double> latitude,
                 std::optional<double> longitude, const QString& region, const QString& key) {
    QueryItems items{{QStringLiteral("query"), text},
                     {QStringLiteral("region"), region},
                     {QStringLiteral("type"), QStringLiteral("restaurant")},
                     {QStringLiteral("key"), key}};
    // The position is sent only as a pair: a latitude without a longitude is ignored, and the
    // search then relies on the region alone. The two are joined as "12.5,77.25", and the radius
    // goes along only when there is a centre for it.
    if (latitude && longitude) {
        items.append(
            {QStringLiteral("location"), numberQText(*latitude) + u',' + numberQText(*longitude)});
        items.append({QStringLiteral("radius"), QStringLiteral("2000")});
    }
    return items;
}

Result<QList<PlaceSuggestion>> suggestionsOf(const QString& body) {
    // Bounded before anything is built: the kept results are copied, which recurses once a level.
    auto json = decodeJson(body);
    if (!json) return json.error();
    if (!json->is_object()) return Error{QStringLiteral("The answer is not a JSON object")};
    const auto results = json->find("results");
    if (results == json->end() || !results->is_array())
        return Error{QStringLiteral("The answer's \"results\" is missing or not a list")};
    QList<PlaceSuggestion> kept;
    for (auto& element : *results) {
        // Tested before each append, so the list never exceeds the maximum. The first results are
        // kept in the order of the answer and the rest are ignored.
        if (kept.size() == MaximumResults) break;
        // The element is moved out of the decoded answer, which is not read again afterwards.
        kept.append(PlaceSuggestion{std::move(element)});
    }
    return kept;
}

} // namespace place_search

QCoro::Task<Result<QList<PlaceSuggestion>>> getSuggestion(QString text,
                                                          std::optional<double> latitude,
                                                          std::optional<double> longitude,
                                                          QString region) {
    // An empty list, not an error, so a person who has just begun typing sees no failure.
    if (text.size() < place_search::MinimumLength) co_return QList<PlaceSuggestion>{};
    const auto base = place_search::baseAddress();
    const auto key = place_search::key();
    // Missing settings switch the search off quietly: the reason is only logged, and when both are
    // missing the address is the one named.
    if (!base || !key) {
        qInfo().noquote() << QStringLiteral("Place search is off:")
                          << (base ? key.errorMessage() : base.errorMessage());
        co_return QList<PlaceSuggestion>{};
    }
    const QueryItems items = place_search::query(text, latitude, longitude, region, *key);
    // The key is a query value of this address, so only its path reaches the diagnostics.
    QUrl address(*base + QString::fromLatin1(place_search::Path), QUrl::TolerantMode);
    // The query is already percent-encoded, so it is set in strict mode, which takes it as it
    // stands and repairs nothing.
    address.setQuery(QString::fromLatin1(BackendUrls::encodedQuery(items)), QUrl::StrictMode);
    qDebug().noquote() << QStringLiteral("Place search:") << diagnosticPath(address);

    const auto answer = co_await httpGet(std::move(address));
    // A request that got no answer keeps its own error; another status or an unusable body ends in
    // the common message.
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200) co_return predictionsFailed();
    auto kept = place_search::suggestionsOf(answer->text);
    if (!kept) {
        // The person sees the one message the form knows; the reason, with the answer's size and
        // never its text, goes to the diagnostics.
        qDebug().noquote() << QStringLiteral("Place search answer refused: %1 (%2 characters)")
                                  .arg(kept.errorMessage())
                                  .arg(answer->text.size());
        co_return predictionsFailed();
    }
    // The move hands the list over without copying the JSON of each suggestion.
    co_return std::move(*kept);
}

} // namespace kv
