#include "support/fake_bluez.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace kvtest {

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ObjectList = QMap<QDBusObjectPath, Interfaces>;

const QString adapterPath = QStringLiteral("/org/bluez/hci0");

QString hexHandle(int handle) {
    return QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0'));
}

} // namespace

FakeBluez::FakeBluez(QDBusConnection bus) : m_bus(std::move(bus)) {
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ObjectList>();
    m_objects[adapterPath][QStringLiteral("org.bluez.Adapter1")] = {
        {QStringLiteral("Address"), QStringLiteral("00:1A:7D:DA:71:13")},
        {QStringLiteral("Powered"), true}};
}

FakeBluez::~FakeBluez() {
    if (!m_registered) return;
    m_bus.unregisterService(QStringLiteral("org.bluez"));
    m_bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
}

bool FakeBluez::start(QString* error) {
    if (!m_bus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath)) {
        *error = QStringLiteral("cannot register the objects: %1").arg(m_bus.lastError().message());
        return false;
    }
    if (!m_bus.registerService(QStringLiteral("org.bluez"))) {
        m_bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        *error = QStringLiteral("cannot own org.bluez: %1").arg(m_bus.lastError().message());
        return false;
    }
    m_registered = true;
    return true;
}

QString FakeBluez::addDevice(const QString& address, const QString& name, bool connected,
                             bool paired) {
    const QString path = adapterPath + QStringLiteral("/dev_") +
                         QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));
    QVariantMap properties{
        {QStringLiteral("Address"), address},
        {QStringLiteral("Adapter"), QVariant::fromValue(QDBusObjectPath(adapterPath))},
        {QStringLiteral("Connected"), connected},
        {QStringLiteral("Paired"), paired},
        {QStringLiteral("ServicesResolved"), connected}};
    if (!name.isEmpty()) properties.insert(QStringLiteral("Name"), name);
    m_objects[path][QStringLiteral("org.bluez.Device1")] = properties;
    return path;
}

QString FakeBluez::addService(const QString& devicePath, int handle) {
    const QString path = devicePath + QStringLiteral("/service") + hexHandle(handle);
    m_objects[path][QStringLiteral("org.bluez.GattService1")] = {
        {QStringLiteral("UUID"), QStringLiteral("000018f0-0000-1000-8000-00805f9b34fb")},
        {QStringLiteral("Device"), QVariant::fromValue(QDBusObjectPath(devicePath))},
        {QStringLiteral("Primary"), true}};
    return path;
}

FakeBluez::Characteristic* FakeBluez::addCharacteristic(const QString& servicePath, int handle,
                                                        const QStringList& flags, Answer answer,
                                                        int failAt) {
    const QString path = servicePath + QStringLiteral("/char") + hexHandle(handle);
    m_objects[path][QStringLiteral("org.bluez.GattCharacteristic1")] = {
        {QStringLiteral("UUID"), QStringLiteral("00002af1-0000-1000-8000-00805f9b34fb")},
        {QStringLiteral("Service"), QVariant::fromValue(QDBusObjectPath(servicePath))},
        {QStringLiteral("Flags"), flags}};
    auto characteristic = std::make_shared<Characteristic>();
    characteristic->path = path;
    characteristic->answer = answer;
    characteristic->failAt = failAt;
    m_characteristics.insert(path, characteristic);
    return characteristic.get();
}

void FakeBluez::setProperty(const QString& path, const QString& interface, const QString& name,
                            const QVariant& value, bool announce) {
    m_objects[path][interface][name] = value;
    if (!announce) return;
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << interface << QVariantMap{{name, value}} << QStringList();
    m_bus.send(signal);
}

void FakeBluez::changeAfterNextAnswer(const QString& devicePath, const QString& name,
                                      const QVariant& value) {
    m_afterAnswer.append({devicePath, name, value});
}

QString FakeBluez::introspect(const QString& path) const {
    Q_UNUSED(path);
    return QString();
}

bool FakeBluez::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    Q_UNUSED(connection);
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (message.path() == QLatin1String("/") &&
        message.interface() == QLatin1String("org.freedesktop.DBus.ObjectManager") &&
        message.member() == QLatin1String("GetManagedObjects")) {
        if (m_objectListSilent) {
            message.setDelayedReply(true);
            return true;
        }
        ObjectList objects;
        for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it)
            objects.insert(QDBusObjectPath(it.key()), it.value());
        m_bus.send(message.createReply(QVariant::fromValue(objects)));
        const QList<PendingChange> changes = std::exchange(m_afterAnswer, {});
        for (const PendingChange& change : changes)
            setProperty(change.path, QStringLiteral("org.bluez.Device1"), change.name, change.value,
                        true);
        return true;
    }
    if (message.interface() == QLatin1String("org.bluez.GattCharacteristic1") &&
        message.member() == QLatin1String("WriteValue"))
        return answerWrite(message);
    m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No such method here")));
    return true;
}

bool FakeBluez::answerWrite(const QDBusMessage& message) {
    const auto found = m_characteristics.constFind(message.path());
    if (found == m_characteristics.constEnd() || message.signature() != QLatin1String("aya{sv}")) {
        m_bus.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            QStringLiteral("WriteValue takes ay and a{sv} on a characteristic")));
        return true;
    }
    Characteristic& characteristic = **found;
    const int chunk = int(characteristic.offered.size());
    const QByteArray value = message.arguments().at(0).toByteArray();
    characteristic.offered.append(value);
    characteristic.options.append(
        qdbus_cast<QVariantMap>(message.arguments().at(1).value<QDBusArgument>()));
    switch (characteristic.answer) {
    case Answer::Accept:
        break;
    case Answer::Refuse:
        m_bus.send(message.createErrorReply(QStringLiteral("org.bluez.Error.NotPermitted"),
                                            QStringLiteral("Write not permitted")));
        return true;
    case Answer::NeverAnswer:
        message.setDelayedReply(true);
        return true;
    case Answer::FailAtChunk:
        if (chunk == characteristic.failAt) {
            m_bus.send(message.createErrorReply(QStringLiteral("org.bluez.Error.Failed"),
                                                QStringLiteral("Not connected")));
            return true;
        }
        break;
    }
    characteristic.accepted.append(value);
    m_bus.send(message.createReply());
    return true;
}

} // namespace kvtest
