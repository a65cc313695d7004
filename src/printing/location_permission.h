// The location permission that phones ask for before a Bluetooth scan, and the current position.
// The desktop needs neither: its stand-in grants the permission and knows no position.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QString>

namespace kv {

enum class LocationPermissionAnswer {
    denied,
    deniedForever,
    whileInUse,
    always,
    unableToDetermine
};

// "denied", "deniedForever", "whileInUse", "always", "unableToDetermine".
QString locationPermissionText(LocationPermissionAnswer answer);

class LocationPermission {
public:
    virtual ~LocationPermission() = default;
    virtual QCoro::Task<LocationPermissionAnswer> checkPermission();
    virtual QCoro::Task<LocationPermissionAnswer> requestPermission();
    // The position as text; an error where there is none.
    virtual QCoro::Task<Result<QString>> getCurrentPosition();

    // The one this machine has.
    static LocationPermission& platform();
};

} // namespace kv
