// The BLE printer tab of the desktop. (stand-in until built)
#pragma once

#include "printing/screens/device_tab_placeholders.h"

namespace kv {

KV_DEVICE_TAB_PLACEHOLDER(AvailableBluetoothDevices)

} // namespace kv
