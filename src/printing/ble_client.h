// What printing needs of Bluetooth Low Energy: connected devices, their services and
// characteristics, and acknowledged writes. The platform client and the tests' fake implement it.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace kv {

struct BleCharacteristicProperties {
    bool write = false;
    bool writeWithoutResponse = false;
};

class BleCharacteristic {
public:
    virtual ~BleCharacteristic() = default;
    virtual BleCharacteristicProperties properties() const = 0;
    // Writes one value (long writes allowed) and completes when the device acknowledges it;
    // a refusal, a lost device or no answer within the time-out is an error.
    virtual QCoro::Task<Status> write(QByteArray value, std::chrono::milliseconds timeout) = 0;
};

class BleService {
public:
    virtual ~BleService() = default;
    // In the order the device reports them.
    virtual QList<std::shared_ptr<BleCharacteristic>> characteristics() const = 0;
};

class BleDevice {
public:
    virtual ~BleDevice() = default;
    // The advertised name; empty when the device has none.
    virtual QString name() const = 0;
    // The system's identifier text of the device.
    virtual QString identifier() const = 0;
    virtual QCoro::Task<Result<QList<std::shared_ptr<BleService>>>> discoverServices() = 0;
};

using BleDeviceList = QList<std::shared_ptr<BleDevice>>;

class BleClient {
public:
    virtual ~BleClient() = default;
    // The devices connected to the system right now.
    virtual QCoro::Task<Result<BleDeviceList>> systemDevices() = 0;
};

} // namespace kv
