// The BLE printer tab of the phone: the desktop tab with the phone's toast at each scan, the BLE
// test ticket on the device itself, and the scan stopped when the tab closes.
#pragma once

#include "printing/screens/available_bluetooth_devices.h"

namespace kv {

class BluetoothDevicesM : public AvailableBluetoothDevices {
    Q_OBJECT
public:
    explicit BluetoothDevicesM(QWidget* parent = nullptr);
};

} // namespace kv
