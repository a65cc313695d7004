// The network printer tab of the phone: the desktop tab's behaviour, with the phone's sample order.
#pragma once

#include "printing/screens/available_lan_devices.h"

namespace kv {

class LanDevicesM : public AvailableLanDevices {
    Q_OBJECT
public:
    explicit LanDevicesM(QWidget* parent = nullptr);
};

} // namespace kv
