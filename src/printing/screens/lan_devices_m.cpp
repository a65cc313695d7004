/*
 * Builds the network printer tab in its phone variant.
 */
#include "printing/screens/lan_devices_m.h"

namespace kv {

LanDevicesM::LanDevicesM(QWidget* parent)
    : AvailableLanDevices(SampleTestOrder::Variant::Phone, parent) {
    setObjectName(QStringLiteral("lanDevicesM"));
}

} // namespace kv
