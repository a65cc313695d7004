// The Bluetooth LE client of Linux: BlueZ's devices, services and writes over its D-Bus interface.
#pragma once

#include "printing/ble_client.h"

#include <QDBusConnection>
#include <QList>
#include <QString>

#include <chrono>

namespace kv {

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
class BluezBleClient : public BleClient {
public:
    static constexpr std::chrono::milliseconds defaultQueryTimeout{5000};
    // How long a discovery waits for BlueZ to finish reading a device's attribute table after it
    // connected.
    static constexpr std::chrono::milliseconds defaultResolveTimeout{10000};

    explicit BluezBleClient(QDBusConnection bus = QDBusConnection::systemBus());

    void setQueryTimeout(std::chrono::milliseconds timeout) { m_queryTimeout = timeout; }
    void setResolveTimeout(std::chrono::milliseconds timeout) { m_resolveTimeout = timeout; }

    // The devices whose "Connected" is true, in BlueZ's path order.
    QCoro::Task<Result<BleDeviceList>> systemDevices() override;
    // The devices whose "Paired" is true, in BlueZ's path order.
    QCoro::Task<Result<QList<PairedBluetoothDevice>>> pairedDevices();

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_queryTimeout = defaultQueryTimeout;
    std::chrono::milliseconds m_resolveTimeout = defaultResolveTimeout;
};

} // namespace kv
