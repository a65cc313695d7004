/*
 * Builds the Bluetooth printer tab in its phone variant under its own object name.
 */
#include "printing/screens/bluetooth_devices_m.h"

namespace kv {

BluetoothDevicesM::BluetoothDevicesM(QWidget* parent)
    : AvailableBluetoothDevices(SampleTestOrder::Variant::Phone, parent) {
    setObjectName(QStringLiteral("bluetoothDevicesM"));
}

} // namespace kv
