/*
 * Completes each permission question at once with `always` and a position request with an error,
 * so callers written for phones run on without a prompt.
 */
#include "printing/location_permission.h"

namespace kv {

QString locationPermissionText(LocationPermissionAnswer answer) {
    switch (answer) {
    case LocationPermissionAnswer::denied:
        return QStringLiteral("denied");
    case LocationPermissionAnswer::deniedForever:
        return QStringLiteral("deniedForever");
    case LocationPermissionAnswer::whileInUse:
        return QStringLiteral("whileInUse");
    case LocationPermissionAnswer::always:
        return QStringLiteral("always");
    case LocationPermissionAnswer::unableToDetermine:
        break;
    }
    // Reached for unableToDetermine and for a number outside the enumerators, so each path returns
    // a text.
    return QStringLiteral("unableToDetermine");
}

QCoro::Task<LocationPermissionAnswer> LocationPermission::checkPermission() {
    co_return LocationPermissionAnswer::always;
}

QCoro::Task<LocationPermissionAnswer> LocationPermission::requestPermission() {
    co_return LocationPermissionAnswer::always;
}

QCoro::Task<Result<QString>> LocationPermission::getCurrentPosition() {
    co_return Error{QStringLiteral("no position on this machine")};
}

LocationPermission& LocationPermission::platform() {
    // Built once, on the first call, and shared by its callers, who get a reference and must not
    // delete it.
    static LocationPermission desktop;
    return desktop;
}

} // namespace kv
