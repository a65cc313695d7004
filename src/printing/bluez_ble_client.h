// The Bluetooth LE client of Linux: BlueZ's devices, services and writes over its D-Bus interface.
#pragma once

#include "printing/ble_client.h"

#include <QDBusConnection>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace kv {

class BluezScan;

// A device the system has paired, as the paired Bluetooth printer tab lists it.
struct PairedBluetoothDevice {
    QString name;    // empty when the device reported none
    QString address; // "00:11:22:33:44:55"
};

// Reads BlueZ's object tree afresh at every call, so a device connected or paired meanwhile is
// seen at once. A device's name is its "Name" as the device reported it, empty when it reported
// none; BlueZ's "Alias" is not used, because for a device without a name it holds the address,
// and the BLE send matches printers by the name the device itself gives. Every call is bounded:
// no BlueZ on the bus (or no bus) answers unavailableMessage() at once, and a BlueZ that does not
// answer fails at the query time-out.
//
// A scan is BlueZ discovery on the first adapter, filtered to LE: a device is a result once
// BlueZ adds it or reports a fresh advertisement of it (RSSI), and a report goes out whenever
// a result is added or its name arrives.
class BluezBleClient : public BleClient {
public:
    static constexpr std::chrono::milliseconds defaultQueryTimeout{5000};
    // A little longer than BlueZ's own LE connection attempt, so that BlueZ's answer is heard.
    static constexpr std::chrono::milliseconds defaultConnectTimeout{20000};
    // How long a discovery waits for BlueZ to finish reading a device's attribute table after it
    // connected.
    static constexpr std::chrono::milliseconds defaultResolveTimeout{10000};

    explicit BluezBleClient(QDBusConnection bus = QDBusConnection::systemBus());

    void setQueryTimeout(std::chrono::milliseconds timeout) { m_queryTimeout = timeout; }
    void setResolveTimeout(std::chrono::milliseconds timeout) { m_resolveTimeout = timeout; }
    // Bounds a connect or disconnect call.
    void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    ~BluezBleClient() override;

    // The devices whose "Connected" is true, in BlueZ's path order.
    QCoro::Task<Result<BleDeviceList>> systemDevices() override;
    // The devices whose "Paired" is true, in BlueZ's path order.
    QCoro::Task<Result<QList<PairedBluetoothDevice>>> pairedDevices();

    // No adapter on the bus: an error, at once.
    QCoro::Task<Status> startScan(std::chrono::milliseconds timeout) override;
    void stopScan() override;
    // By the device's address; an address BlueZ does not know is an error. A device already
    // connected (disconnected) counts as done.
    QCoro::Task<Status> connectDevice(QString identifier) override;
    QCoro::Task<Status> disconnectDevice(QString identifier) override;
    // Powers the adapter when it is off; "true" once it is powered, else "false".
    QCoro::Task<QString> enableBluetooth() override;

private:
    // The first adapter's path, or an error naming why there is none.
    QCoro::Task<Result<QString>> adapterPath();
    QCoro::Task<Status> deviceCall(QString identifier, QString member, QString doneError);

    QDBusConnection m_bus;
    std::chrono::milliseconds m_queryTimeout = defaultQueryTimeout;
    std::chrono::milliseconds m_resolveTimeout = defaultResolveTimeout;
    std::chrono::milliseconds m_connectTimeout = defaultConnectTimeout;
    std::unique_ptr<BluezScan> m_scan;
    int m_scanGeneration = 0; // moves on at every start and stop
    // Coroutines that outlive the client see it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace kv
