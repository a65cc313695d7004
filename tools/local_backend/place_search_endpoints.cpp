/*
 * Answers a text search for places from a list in memory. A request passes the checks in turn,
 * key, query, location and radius, and the first that fails decides the answer; then the places
 * are filtered, sorted by distance and written out. The handler is installed through m_scripts,
 * and script() and delay() address it under the same path, so all three have to use path().
 */
#include "local_backend/place_search_endpoints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

using Json = nlohmann::ordered_json;

Answer statusOnly(const char* status) {
    return Answer::json(
        {{"html_attributions", Json::array()}, {"results", Json::array()}, {"status", status}});
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

PlaceSearchService::PlaceSearchService(LocalBackend& backend, QString key, QObject* parent)
    : QObject(parent), m_key(std::move(key)) {
    m_scripts.install(backend, path(),
                      [this](const RecordedRequest& request) { return search(request); });
}

QString PlaceSearchService::path() {
    return QStringLiteral("/maps/api/place/textsearch/json");
}

QString PlaceSearchService::demoKey() {
    return QStringLiteral("KavrelloLocalDemoPlaceSearchKey-0000001");
}

double PlaceSearchService::demoLatitude() {
    return 23.0225;
}

double PlaceSearchService::demoLongitude() {
    return 72.5714;
}

// The first six lie within about 3.5 km of the demo position, the last two in Mumbai and London,
// so a radius of a few kilometres leaves those two out. Words such as "Kitchen" occur both near
// and far, which lets a search show the difference.
QList<PlaceSearchService::Place> PlaceSearchService::demoPlaces() {
    return {
        {"Sabarmati Spice Kitchen", "12 Ashram Road, Ahmedabad, Gujarat 380009, India", 23.0300,
         72.5700},
        {"Lal Darwaza Thali House", "4 Relief Road, Ahmedabad, Gujarat 380001, India", 23.0240,
         72.5820},
        {"Riverfront Caf\u00e9 & Grill",
         "Riverfront Walk, Ellisbridge, Ahmedabad, Gujarat 380006, India", 23.0180, 72.5650},
        {"Manek Chowk Snack Corner", "Manek Chowk, Ahmedabad, Gujarat 380001, India", 23.0235,
         72.5880},
        {"Old City Biryani House", "Teen Darwaza, Ahmedabad, Gujarat 380001, India", 23.0250,
         72.5800},
        {"Kankaria Lake Restaurant",
         "Kankaria Lake Front, Maninagar, Ahmedabad, Gujarat 380008, India", 23.0069, 72.6010},
        {"Marine Drive Curry House",
         "Netaji Subhash Chandra Bose Road, Mumbai, Maharashtra 400020, India", 18.9440, 72.8230},
        {"Thames Tandoori Kitchen", "21 Bankside, London SE1 9DT, United Kingdom", 51.5076,
         -0.0994},
    };
}

// The haversine formula on a sphere, with the arguments in degrees. One degree of latitude comes
// to about 111,195 m.
double PlaceSearchService::distanceMetres(double lat1, double lng1, double lat2, double lng2) {
    constexpr double earthRadius = 6371000.0;
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * toRadians;
    const double dLng = (lng2 - lng1) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * std::sin(dLng / 2) *
                         std::sin(dLng / 2);
    // Rounding can lift the root slightly above 1 for points on opposite sides of the globe, and
    // asin would then return NaN.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

void PlaceSearchService::script(Answer answer, Times times) {
    m_scripts.script(path(), std::move(answer), times);
}

void PlaceSearchService::delay(int ms, Times times) {
    m_scripts.delay(path(), ms, times);
}

Answer PlaceSearchService::search(const RecordedRequest& request) const {
    // An empty m_key refuses every request; otherwise a request with an empty key would match it.
    if (m_key.isEmpty() || request.queryValue(QStringLiteral("key")) != m_key)
        return Answer::json({{"error_message", "The provided API key is invalid."},
                             {"html_attributions", Json::array()},
                             {"results", Json::array()},
                             {"status", "REQUEST_DENIED"}});
    const QStringList words =
        request.queryValue(QStringLiteral("query")).split(u' ', Qt::SkipEmptyParts);
    // Empty parts were skipped in the split, so a query of spaces alone ends here as well.
    if (words.isEmpty()) return statusOnly("INVALID_REQUEST");

    std::optional<std::pair<double, double>> centre;
    // A location that is present but unusable is an error, while an absent one just means no
    // distances. It must have exactly two parts: "23.02" and "1,2,3" are both rejected.
    if (request.hasQueryItem(QStringLiteral("location"))) {
        const QStringList parts = request.queryValue(QStringLiteral("location")).split(u',');
        const auto lat = parts.size() == 2 ? number(parts[0]) : std::nullopt;
        const auto lng = parts.size() == 2 ? number(parts[1]) : std::nullopt;
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180)
            return statusOnly("INVALID_REQUEST");
        centre = std::make_pair(*lat, *lng);
    }
    // Checked even without a location, although it then filters nothing.
    std::optional<double> radius;
    if (request.hasQueryItem(QStringLiteral("radius"))) {
        radius = number(request.queryValue(QStringLiteral("radius")));
        if (!radius || *radius <= 0) return statusOnly("INVALID_REQUEST");
    }

    // The pointers stay valid because m_places does not change during the search.
    std::vector<std::pair<double, const Place*>> found; // distance (0 without a centre), place
    for (const Place& place : m_places) {
        const QString haystack =
            QString::fromStdString(place.name) + u' ' + QString::fromStdString(place.address);
        // Each word must occur somewhere in the name or address, in any order and also inside a
        // longer word. In the demo list "house 380001" finds Lal Darwaza Thali House and Old City
        // Biryani House. Accents count: "cafe" does not find "Café".
        const bool matches = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return haystack.contains(word, Qt::CaseInsensitive);
        });
        if (!matches) continue;
        const double distance =
            centre ? distanceMetres(centre->first, centre->second, place.lat, place.lng) : 0;
        // A place exactly at the radius is kept.
        if (centre && radius && distance > *radius) continue;
        found.emplace_back(distance, &place);
    }
    // Stable, so places at equal distance keep their list order; without a centre all distances
    // are 0 and the list order stands.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (found.empty()) return statusOnly("ZERO_RESULTS");

    Json results = Json::array();
    for (const auto& [distance, place] : found) {
        // The position in m_places, not in the results, so a place keeps its id whatever the
        // query: the third is "local-place-3" even when it comes first.
        const qsizetype index = place - m_places.constData();
        results.push_back({{"formatted_address", place->address},
                           {"geometry", {{"location", {{"lat", place->lat}, {"lng", place->lng}}}}},
                           {"name", place->name},
                           {"place_id", "local-place-" + std::to_string(index + 1)},
                           {"types", Json::array({"restaurant", "food"})}});
    }
    return Answer::json(
        {{"html_attributions", Json::array()}, {"results", results}, {"status", "OK"}});
}

} // namespace kvtest
