// What the Bluetooth print tests share: the ticket bytes they send and the BlueZ device interface
// the fake BlueZ serves.
#pragma once

#include <QByteArray>
#include <QString>

namespace bluetoothtest {

// A ticket of this many bytes, counting through 0..250 so a chunk out of place shows.
inline QByteArray ticketBytes(int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char(i % 251));
    return bytes;
}

inline const QString device1 = QStringLiteral("org.bluez.Device1");

} // namespace bluetoothtest
