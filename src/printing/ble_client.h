// What printing needs of Bluetooth Low Energy: connected devices, their services and
// characteristics, acknowledged writes, scans, connects and the switch-on request. The platform
// client and the tests' fake implement it.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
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

// One device a scan has seen. Two results are the same device when their identifiers are equal.
struct BleScanResult {
    QString name;       // empty when the device gives none
    QString identifier; // the system's identifier text (the address)
    bool operator==(const BleScanResult&) const = default;
};
// Every result of the running scan so far, in the order the scan saw them.
using BleScanReport = QList<BleScanResult>;
using BleScanListener = std::function<void(const BleScanReport&)>;

struct BleScanListeners;

// One listener of a client's scan reports; destroying it ends the listening, so no report
// reaches the listener after that (also when the client is gone first).
class BleScanSubscription {
public:
    ~BleScanSubscription();
    BleScanSubscription(const BleScanSubscription&) = delete;
    BleScanSubscription& operator=(const BleScanSubscription&) = delete;

private:
    friend class BleClient;
    BleScanSubscription(std::weak_ptr<BleScanListeners> listeners, int id);
    std::weak_ptr<BleScanListeners> m_listeners;
    int m_id;
};

class BleClient {
public:
    BleClient();
    virtual ~BleClient();

    // The devices connected to the system right now.
    virtual QCoro::Task<Result<BleDeviceList>> systemDevices() = 0;

    // Starts a scan that ends by itself once `timeout` has passed; completes when the scan runs
    // (or could not start). A scan started while one runs takes its place, with no results yet.
    // Results come to the subscribers of the scan reports. The defaults: no scanning here.
    virtual QCoro::Task<Status> startScan(std::chrono::milliseconds timeout);
    // Ends the running scan, if any; no report of it comes after this.
    virtual void stopScan();
    // Connects the device of that identifier (no automatic reconnection), within the client's
    // own time-out.
    virtual QCoro::Task<Status> connectDevice(QString identifier);
    virtual QCoro::Task<Status> disconnectDevice(QString identifier);
    // Asks the system to switch Bluetooth on; answers the text "true" when it is on, any other
    // text when it is not (no adapter, refused, no answer).
    virtual QCoro::Task<QString> enableBluetooth();

    // The lasting stream of scan reports: every report of every scan, until the subscription
    // is destroyed.
    [[nodiscard]] std::unique_ptr<BleScanSubscription>
    subscribeScanReports(BleScanListener listener);

protected:
    // Hands the report to every current subscriber; one that ends its own or another's
    // subscription meanwhile is safe.
    void publishScanReport(const BleScanReport& report);

private:
    std::shared_ptr<BleScanListeners> m_listeners;
};

} // namespace kv
