// The restaurant-name suggestions of the sign-up form: the place search service's text search.
#pragma once

#include "foundation/async_task.h"
#include "foundation/backend_urls.h"
#include "foundation/result.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

// One element of the answer's "results", kept whole.
struct PlaceSuggestion {
    nlohmann::ordered_json json;

    QString name() const;
    QString formattedAddress() const;
    // "geometry" -> "location" -> "lat" / "lng"; absent when not a number.
    std::optional<double> latitude() const;
    std::optional<double> longitude() const;
};

namespace place_search {

inline constexpr const char* Path = "/maps/api/place/textsearch/json";
// Fewer typed characters than this send nothing.
inline constexpr int MinimumLength = 4;
inline constexpr int KeyLength = 39;
inline constexpr int MaximumResults = 3;

// The service's base address ("scheme://host[:port]") and key from the settings; an error when
// either is missing or unusable, which turns the search off.
Result<QString> baseAddress();
Result<QString> key();

// "query", "region", "type", "key", then "location" and "radius" only with both coordinates.
QueryItems query(const QString& text, std::optional<double> latitude,
                 std::optional<double> longitude, const QString& region, const QString& key);

// The first MaximumResults elements of an answer body's "results"; an error naming what is wrong
// when the body is not JSON, nests too deep or has no "results" list.
Result<QList<PlaceSuggestion>> suggestionsOf(const QString& body);

} // namespace place_search

// At most three suggestions for the typed text. Fewer than four characters or the search turned
// off: an empty list and no request. A status other than 200 or an answer without a "results"
// list: the error "Failed to load predictions".
QCoro::Task<Result<QList<PlaceSuggestion>>> getSuggestion(QString text,
                                                          std::optional<double> latitude,
                                                          std::optional<double> longitude,
                                                          QString region);

} // namespace kv
