// BlueZ's object tree as one answer of its object manager, with typed reads of the properties.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>

namespace kv {

// The names BlueZ publishes on D-Bus.
namespace bluez {
inline QString service() {
    return QStringLiteral("org.bluez");
}
inline QString adapterInterface() {
    return QStringLiteral("org.bluez.Adapter1");
}
inline QString deviceInterface() {
    return QStringLiteral("org.bluez.Device1");
}
inline QString gattServiceInterface() {
    return QStringLiteral("org.bluez.GattService1");
}
inline QString gattCharacteristicInterface() {
    return QStringLiteral("org.bluez.GattCharacteristic1");
}
inline QString objectManagerInterface() {
    return QStringLiteral("org.freedesktop.DBus.ObjectManager");
}
inline QString propertiesInterface() {
    return QStringLiteral("org.freedesktop.DBus.Properties");
}
} // namespace bluez

// Interface name to its properties, for one object.
using BluezInterfaces = QMap<QString, QVariantMap>;

// Every object BlueZ exports, by path; QMap keeps them in path order, which for BlueZ's
// zero-padded handles ("service000c", "char000d") is the order of the device's attribute table.
class BluezObjects {
public:
    // "Bluetooth is not available": the bus is not there or nobody on it is BlueZ.
    static QString unavailableMessage();

    // One GetManagedObjects call, answered within the time-out or failed.
    static QCoro::Task<Result<BluezObjects>> fetch(QDBusConnection bus,
                                                   std::chrono::milliseconds timeout);

    // The objects that carry the interface, in path order.
    QList<QString> pathsWith(const QString& interface) const;
    // The properties of the object's interface; empty when it has none.
    QVariantMap properties(const QString& path, const QString& interface) const;

    // Typed reads. A missing property gives the fallback; one of another type is an error, as
    // is a missing property read with `required`.
    static Result<QString> text(const QVariantMap& properties, const QString& name,
                                const QString& path, bool required = false);
    static Result<bool> flag(const QVariantMap& properties, const QString& name,
                             const QString& path);
    static Result<QStringList> texts(const QVariantMap& properties, const QString& name,
                                     const QString& path);
    static Result<QString> objectPath(const QVariantMap& properties, const QString& name,
                                      const QString& path);

    // One method call on a BlueZ object, bounded by the time-out: the reply, or an error
    // message (no bus: the bus's own "Disconnected" error). callError() reads a failure.
    static QCoro::Task<QDBusMessage> call(QDBusConnection bus, QString path, QString interface,
                                          QString member, QVariantList arguments,
                                          std::chrono::milliseconds timeout);
    // Reads one interface's properties out of an InterfacesAdded-style map argument.
    static BluezInterfaces interfacesOf(const QVariant& argument);

    // The error of a failed D-Bus answer: unavailableMessage() when BlueZ is not on the bus,
    // else the error's own text.
    static Error callError(const QString& name, const QString& message);

private:
    QMap<QString, BluezInterfaces> m_objects;
};

} // namespace kv
