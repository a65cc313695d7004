// The paired Bluetooth printer tab of both layouts. (stand-in until built)
#pragma once

#include "printing/screens/device_tab_placeholders.h"

namespace kv {

KV_DEVICE_TAB_PLACEHOLDER(PairedBluetoothDevicesM)

} // namespace kv
