// A loopback stand-in for the place search's text search, so sign-up can suggest restaurants with
// no outside service.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/scripted_answers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace kvtest {

// Answers "/maps/api/place/textsearch/json" from a small fixed list of places, in the shape of
// the real service: {"html_attributions": [], "results": [...], "status": ...}, each result with
// "name", "formatted_address", "geometry" → "location" → "lat"/"lng", "place_id" and "types".
// Run it on a LocalBackend of its own, so it has its own base address.
//
// How it reads a request:
// - "key" must equal the service's key, else status 200 with "status" "REQUEST_DENIED", an
//   "error_message" and no results, as the real service refuses a wrong key.
// - "query" is split into words; a place matches when every word is in its name or address,
//   regardless of case. A missing or blank query answers "INVALID_REQUEST", no match
//   "ZERO_RESULTS".
// - "location" ("<lat>,<lng>") sorts the matches by distance; with "radius" (metres) too, places
//   farther away are left out (the real service only prefers near places; a fixed list is
//   easier to test with a hard edge). A malformed location or radius answers "INVALID_REQUEST".
// - "region" and "type" are taken and not used: every place is a restaurant.
class PlaceSearchService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    struct Place {
        std::string name, address;
        double lat = 0, lng = 0;
    };

    PlaceSearchService(LocalBackend& backend, QString key, QObject* parent = nullptr);

    static QString path(); // "/maps/api/place/textsearch/json"
    // A key of the real key's length (39 characters) for the demo and tests.
    static QString demoKey();
    // The demo's fixed position, near most of the demo places.
    static double demoLatitude();  // 23.0225
    static double demoLongitude(); // 72.5714
    // Five places within 2 km of the demo position, one farther in the same city, one in
    // another city and one in another country.
    static QList<Place> demoPlaces();
    void setPlaces(QList<Place> places) { m_places = std::move(places); }
    const QList<Place>& places() const { return m_places; }

    // Great-circle distance in metres.
    static double distanceMetres(double lat1, double lng1, double lat2, double lng2);

    // Scripted answers, as the other services take them.
    using Times = ScriptedAnswers::Times;
    void script(Answer answer, Times times = Times::Next);
    void delay(int ms, Times times = Times::Next);
    void clearScripts() { m_scripts.clear(); }

private:
    Answer search(const RecordedRequest& request) const;

    QString m_key;
    QList<Place> m_places = demoPlaces();
    ScriptedAnswers m_scripts;
};

} // namespace kvtest
