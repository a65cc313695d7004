// The device position for sign-up: permission, one position request with a time-out, and the
// reverse geocoding a desktop does not have.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QGeoPositionInfoSource;

namespace kv {

enum class LocationPermission { Denied, DeniedForever, WhileInUse, Always };

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// One address found by reverse geocoding.
struct Placemark {
    QString country;
    QString administrativeArea;
    QString locality;
    QString subLocality;
    QString postalCode;
};

// Where a position comes from, in this order: the settings location_latitude and
// location_longitude when both are valid (permission granted, the position at once); else the
// platform's default position source (permission granted, one request that fails at the
// time-out); else permission denied. A desktop never asks the person, so requesting the
// permission answers what checking it answers.
class LocationService : public QObject {
    Q_OBJECT
public:
    // Debian 12's geoclue2 source exists without its daemon and only ever answers at the
    // time-out, so the wait must stay short.
    static constexpr int DefaultTimeoutMs = 10000;

    // Makes the position source, parented to the given object; null when the platform has none.
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;

    explicit LocationService(QObject* parent = nullptr);

    // Tests hand in a simulated source and a shorter wait.
    void setSourceFactory(SourceFactory factory);
    void setTimeoutMs(int ms);
    int timeoutMs() const { return m_timeoutMs; }

    // Both settings present and within range, or nothing.
    static std::optional<GeoPosition> configuredPosition();

    LocationPermission checkPermission();
    LocationPermission requestPermission() { return checkPermission(); }
    static bool isGranted(LocationPermission permission) {
        return permission == LocationPermission::WhileInUse ||
               permission == LocationPermission::Always;
    }

    // The configured position, else one request to the source; an error when there is no source,
    // the source fails or the time-out passes first.
    QCoro::Task<Result<GeoPosition>> getCurrentPosition();

    // There is no reverse geocoding on a desktop: always an error.
    QCoro::Task<Result<QList<Placemark>>> placemarkFromCoordinates(double latitude,
                                                                   double longitude);

private:
    QGeoPositionInfoSource* makeSource();

    SourceFactory m_factory;
    int m_timeoutMs = DefaultTimeoutMs;
};

QString permissionName(LocationPermission permission);

} // namespace kv
