/*
 * Finds the device position from two settings or, failing that, from one request to a position
 * source. checkPermission and getCurrentPosition follow the same order, and each makes its own
 * short-lived source through the factory. A PositionWait gathers the source's signals and a timer
 * into one result, which the coroutine awaits.
 */
#include "foundation/location_service.h"

#include "foundation/precise_pause.h"
#include "foundation/settings.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>

namespace kv {
namespace {

std::optional<double> settingDegrees(const char* key, double limit) {
    bool ok = false;
    const double value = Settings::value(key).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return value;
}

// Ends once: the first of a position, a source error and the time-out.
class PositionWait : public QObject {
    Q_OBJECT
public:
    explicit PositionWait(QGeoPositionInfoSource* source, int timeoutMs) {
        connect(source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo& info) {
                    // An invalid update does not end the wait; a later one may still bring a
                    // position.
                    if (!info.isValid()) return;
                    const QGeoCoordinate at = info.coordinate();
                    end(GeoPosition{at.latitude(), at.longitude()});
                });
        connect(
            source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                end(Error{error == QGeoPositionInfoSource::UpdateTimeoutError
                              ? QStringLiteral("No position before the time-out")
                              : QStringLiteral("The position source failed (%1)").arg(int(error))});
            });
        makePrecise(m_timer).setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { end(Error{QStringLiteral("No position before the time-out")}); });
        // The wait has its own timer, so it ends even if the source never reports a time-out.
        m_timer.start(timeoutMs);
    }
    bool isDone() const { return m_result.has_value(); }
    // Call it only once isDone is true, as the optional is read unchecked.
    Result<GeoPosition> result() const { return *m_result; }

signals:
    void done();

private:
    void end(Result<GeoPosition> result) {
        // The source and the timer may both report, so whatever comes after the first result is
        // dropped. The result is stored before the signal because the awaiting coroutine reads it
        // on resuming.
        if (m_result) return;
        m_result = std::move(result);
        m_timer.stop();
        emit done();
    }

    QTimer m_timer;
    std::optional<Result<GeoPosition>> m_result;
};

} // namespace

QString permissionName(LocationPermission permission) {
    switch (permission) {
    case LocationPermission::Denied:
        return QStringLiteral("denied");
    case LocationPermission::DeniedForever:
        return QStringLiteral("deniedForever");
    case LocationPermission::WhileInUse:
        return QStringLiteral("whileInUse");
    case LocationPermission::Always:
        return QStringLiteral("always");
    }
    // Reached only by a value outside the enum, and gives a null string.
    return {};
}

LocationService::LocationService(QObject* parent)
    : QObject(parent),
      m_factory([](QObject* owner) { return QGeoPositionInfoSource::createDefaultSource(owner); }) {
}

void LocationService::setSourceFactory(SourceFactory factory) {
    m_factory = std::move(factory);
}

// Zero or a negative number brings back the default.
void LocationService::setTimeoutMs(int ms) {
    m_timeoutMs = ms > 0 ? ms : DefaultTimeoutMs;
}

// One valid setting is not enough: a latitude without a longitude counts as no position.
std::optional<GeoPosition> LocationService::configuredPosition() {
    const auto latitude = settingDegrees(Settings::LocationLatitude, 90);
    const auto longitude = settingDegrees(Settings::LocationLongitude, 180);
    if (!latitude || !longitude) return std::nullopt;
    return GeoPosition{*latitude, *longitude};
}

QGeoPositionInfoSource* LocationService::makeSource() {
    return m_factory ? m_factory(this) : nullptr;
}

LocationPermission LocationService::checkPermission() {
    if (configuredPosition()) return LocationPermission::WhileInUse;
    // The source is made only to learn whether there is one, and is deleted on return.
    std::unique_ptr<QGeoPositionInfoSource> source(makeSource());
    return source ? LocationPermission::WhileInUse : LocationPermission::Denied;
}

QCoro::Task<Result<GeoPosition>> LocationService::getCurrentPosition() {
    if (const auto fixed = configuredPosition()) co_return *fixed;
    // The source is a child of this service. If it is deleted with the service during the wait,
    // the QPointer turns null and the cleanup deletes nothing.
    QPointer<QGeoPositionInfoSource> source = makeSource();
    if (!source) co_return Error{QStringLiteral("No position source on this device")};
    auto cleanup = OnExit([source] { delete source.data(); });
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    // Built before the request so that a signal sent from within requestUpdate is caught. Being
    // declared after the cleanup, it is also destroyed before the source is deleted.
    PositionWait wait(source, m_timeoutMs);
    source->requestUpdate(m_timeoutMs);
    // If the source has already answered, done was emitted before anyone listened, and awaiting it
    // would never end.
    if (!wait.isDone()) co_await qCoro(&wait, &PositionWait::done);
    co_return wait.result();
}

QCoro::Task<Result<QList<Placemark>>> LocationService::placemarkFromCoordinates(double, double) {
    co_return Error{QStringLiteral("No reverse geocoding on this platform")};
}

} // namespace kv

#include "location_service.moc"
