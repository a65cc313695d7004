/*
 * Plays the Bluetooth daemon on a D-Bus connection from an in-memory tree of object path,
 * interface and property, so a client under test talks to it over the bus. Tests fill the tree,
 * then start() puts it on the bus, and from then on each method call arrives at handleMessage(),
 * which picks an answer function by interface. Those functions read and change the same tree that
 * the object list is built from, so a connect or power change shows up in later answers. Scripted
 * answers decide whether a call succeeds, is refused or is left hanging, and counters and logs
 * keep what was asked.
 */
#include "support/fake_bluez.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace kvtest {

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ObjectList = QMap<QDBusObjectPath, Interfaces>;

const QString fakeAdapterPath = QStringLiteral("/org/bluez/hci0");
const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString deviceInterface = QStringLiteral("org.bluez.Device1");

// Pads the handle to four lower-case hex digits, so 42 becomes "002a"; a service at that handle
// gets a path ending in "/service002a".
QString hexHandle(int handle) {
    return QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0'));
}

} // namespace

// Both map types must be known to the D-Bus type system before they can be sent: the full list
// goes into the GetManagedObjects reply and the inner map into InterfacesAdded. Nothing is visible
// on the bus until start().
FakeBluez::FakeBluez(QDBusConnection bus) : m_bus(std::move(bus)) {
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ObjectList>();
    m_objects[fakeAdapterPath][QStringLiteral("org.bluez.Adapter1")] = {
        {QStringLiteral("Address"), QStringLiteral("00:1A:7D:DA:71:13")},
        {QStringLiteral("Powered"), true}};
}

// The connection is a shared handle that can outlive this object, so the name and the object tree
// are given back here. If start() failed or was not called there is nothing to give back.
FakeBluez::~FakeBluez() {
    if (!m_registered) return;
    m_bus.unregisterService(QStringLiteral("org.bluez"));
    m_bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
}

// The objects go up before the name, so a client that reacts to the name appearing can call them
// at once. If the name is refused the tree is taken down again, which leaves the connection free
// for another try.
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

// The path is built from the address with colons turned into underscores, since D-Bus object paths
// do not allow colons; the "Address" property keeps them. Adding the same address again replaces
// the device's whole property map, including values set since.
QString FakeBluez::addDevice(const QString& address, const QString& name, bool connected,
                             bool paired) {
    const QString path = fakeAdapterPath + QStringLiteral("/dev_") +
                         QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));
    QVariantMap properties{
        {QStringLiteral("Address"), address},
        {QStringLiteral("Adapter"), QVariant::fromValue(QDBusObjectPath(fakeAdapterPath))},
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

// Fills two maps under one path: the object tree, which makes the characteristic appear in the
// listing, and m_characteristics, which answerWrite() looks in. The returned pointer is owned by
// the second map, so it stays valid until this object is destroyed or another characteristic is
// added at the same path.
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

// Missing levels are created on the way, so a path or interface that was not added before becomes
// a new object in the next listing. The tree is changed before the signal goes out, so a client
// that reads back on the signal finds the new value.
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

// Only queues the change. Several queued changes are applied in the order they were added, all
// after the same object-list answer.
void FakeBluez::changeAfterNextAnswer(const QString& devicePath, const QString& name,
                                      const QVariant& value) {
    m_afterAnswer.append({devicePath, name, value});
}

QString FakeBluez::introspect(const QString& path) const {
    Q_UNUSED(path);
    return QString();
}

// Returning true tells Qt that the call was dealt with here, which holds for error replies and for
// deliberate silence too; false makes Qt send an error of its own.
bool FakeBluez::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    Q_UNUSED(connection);
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (message.path() == QLatin1String("/") &&
        message.interface() == QLatin1String("org.freedesktop.DBus.ObjectManager") &&
        message.member() == QLatin1String("GetManagedObjects")) {
        if (m_objectListSilent) {
            // Marking the reply as delayed keeps Qt from answering on its own, so the caller waits
            // until its own time-out. Queued changes stay queued, as no list was sent.
            message.setDelayedReply(true);
            return true;
        }
        // The tree is keyed by plain strings, but the reply must carry object paths as keys, so it
        // is copied into the typed map for each answer.
        ObjectList objects;
        for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it)
            objects.insert(QDBusObjectPath(it.key()), it.value());
        m_bus.send(message.createReply(QVariant::fromValue(objects)));
        // The queue is emptied before the changes are applied, so each one fires once. The reply
        // was sent first on the same connection, which is what lets the client see the old value
        // and then the signal.
        const QList<PendingChange> changes = std::exchange(m_afterAnswer, {});
        for (const PendingChange& change : changes)
            setProperty(change.path, QStringLiteral("org.bluez.Device1"), change.name, change.value,
                        true);
        return true;
    }
    if (message.interface() == QLatin1String("org.bluez.GattCharacteristic1") &&
        message.member() == QLatin1String("WriteValue"))
        return answerWrite(message);
    if (message.interface() == adapterInterface) return answerAdapter(message);
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
        return answerProperties(message);
    if (message.interface() == deviceInterface) return answerDevice(message);
    m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No such method here")));
    return true;
}

QString FakeBluez::adapterPath() {
    return fakeAdapterPath;
}

// Takes out the adapter's own entry only: devices below it stay in the listing and no signal is
// sent. A later setPowered() would create the entry again, holding just "Powered".
void FakeBluez::removeAdapter() {
    m_objects.remove(fakeAdapterPath);
}

// Changes the value without a PropertiesChanged signal, so a client notices it only when it reads
// the property or is refused a StartDiscovery. It does not count as a power-on request.
void FakeBluez::setPowered(bool powered) {
    setProperty(fakeAdapterPath, adapterInterface, QStringLiteral("Powered"), powered);
}

QString FakeBluez::advertise(const QString& address, const QString& name) {
    const QString path = fakeAdapterPath + QStringLiteral("/dev_") +
                         QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));
    // For a known device the name argument is ignored and only the signal strength is announced.
    // The value is a qint16 because BlueZ gives RSSI as a 16-bit integer; a plain int would go out
    // with another D-Bus type.
    if (m_objects.value(path).contains(deviceInterface)) {
        setProperty(path, deviceInterface, QStringLiteral("RSSI"), QVariant::fromValue(qint16(-60)),
                    true);
        return path;
    }
    addDevice(address, name, false);
    // Stored before the signal is built, so InterfacesAdded already carries the RSSI along with
    // the other properties.
    m_objects[path][deviceInterface][QStringLiteral("RSSI")] = QVariant::fromValue(qint16(-60));
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("InterfacesAdded"));
    signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(m_objects[path]);
    m_bus.send(signal);
    return path;
}

// Sends only the reply; any change of state is up to the caller, before this call. FailAtChunk
// counts as Refuse here, since there are no chunks to count outside characteristic writes.
void FakeBluez::answerAs(const QDBusMessage& message, Answer answer, const QString& refusal) {
    switch (answer) {
    case Answer::NeverAnswer:
        message.setDelayedReply(true);
        return;
    case Answer::Refuse:
    case Answer::FailAtChunk:
        m_bus.send(message.createErrorReply(QStringLiteral("org.bluez.Error.Failed"), refusal));
        return;
    case Answer::Accept:
        m_bus.send(message.createReply());
        return;
    }
}

bool FakeBluez::answerAdapter(const QDBusMessage& message) {
    if (message.path() != fakeAdapterPath || !m_objects.contains(fakeAdapterPath)) {
        m_bus.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                     QStringLiteral("No such adapter")));
        return true;
    }
    const QString member = message.member();
    // The signature check guarantees that the first argument exists and is a map; any other
    // signature ends in the unknown-method error below. Maps arrive still packed in a
    // QDBusArgument, hence the qdbus_cast.
    if (member == QLatin1String("SetDiscoveryFilter") &&
        message.signature() == QLatin1String("a{sv}")) {
        m_discoveryFilter =
            qdbus_cast<QVariantMap>(message.arguments().at(0).value<QDBusArgument>());
        m_bus.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("StartDiscovery")) {
        if (!m_objects[fakeAdapterPath][adapterInterface]
                 .value(QStringLiteral("Powered"))
                 .toBool()) {
            m_bus.send(message.createErrorReply(QStringLiteral("org.bluez.Error.NotReady"),
                                                QStringLiteral("Resource Not Ready")));
            return true;
        }
        // Starts are counted only when they are accepted, while StopDiscovery counts before it
        // checks. A start followed by two stops gives one start and two stops, the second stop
        // being refused.
        ++m_discoveryStarts;
        m_discovering = true;
        m_bus.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("StopDiscovery")) {
        ++m_discoveryStops;
        if (!m_discovering) {
            m_bus.send(message.createErrorReply(QStringLiteral("org.bluez.Error.Failed"),
                                                QStringLiteral("No discovery started")));
            return true;
        }
        m_discovering = false;
        m_bus.send(message.createReply());
        return true;
    }
    m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No such method here")));
    return true;
}

bool FakeBluez::answerProperties(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    const auto object = m_objects.constFind(message.path());
    // The size check must come first, as it protects the reads of both arguments. A call with a
    // single argument, such as GetAll, is therefore refused here as well.
    if (arguments.size() < 2 || object == m_objects.constEnd() ||
        !object->contains(arguments.at(0).toString())) {
        m_bus.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                     QStringLiteral("No such object or interface")));
        return true;
    }
    const QString interface = arguments.at(0).toString();
    const QString name = arguments.at(1).toString();
    if (message.member() == QLatin1String("Get")) {
        m_bus.send(message.createReply(
            QVariant::fromValue(QDBusVariant(object->value(interface).value(name)))));
        return true;
    }
    if (message.member() == QLatin1String("Set") && interface == adapterInterface &&
        name == QLatin1String("Powered") && arguments.size() == 3) {
        // Each request to set "Powered" is counted, whether it asks for on or off and however it
        // is answered. When accepted, the change signal goes out before the reply, so a client
        // must cope with that order.
        ++m_powerOnRequests;
        const bool on = arguments.at(2).value<QDBusVariant>().variant().toBool();
        if (m_powerOnAnswer == Answer::Accept)
            setProperty(message.path(), interface, name, on, true);
        answerAs(message, m_powerOnAnswer, QStringLiteral("Failed to set Powered"));
        return true;
    }
    m_bus.send(
        message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                 QStringLiteral("Not settable here")));
    return true;
}

bool FakeBluez::answerDevice(const QDBusMessage& message) {
    const QString member = message.member();
    const bool connecting = member == QLatin1String("Connect");
    // value() returns a copy, so asking about an unknown path does not add it to the tree. Calls
    // refused here do not reach the call log.
    if ((!connecting && member != QLatin1String("Disconnect")) ||
        !m_objects.value(message.path()).contains(deviceInterface)) {
        m_bus.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("No such method or device")));
        return true;
    }
    // Logged before the answer is chosen, so refused and hanging calls are recorded too.
    m_deviceCalls.append(member + QLatin1Char(' ') + message.path());
    const Answer answer =
        (connecting ? m_connectAnswers : m_disconnectAnswers).value(message.path(), Answer::Accept);
    // The state changes before the reply, so it is in place once the caller hears of success.
    // "Connected" is announced but "ServicesResolved" is only stored, so a client finds the latter
    // by reading it or listing the objects.
    if (answer == Answer::Accept) {
        setProperty(message.path(), deviceInterface, QStringLiteral("Connected"), connecting, true);
        setProperty(message.path(), deviceInterface, QStringLiteral("ServicesResolved"),
                    connecting);
    }
    answerAs(message, answer,
             connecting ? QStringLiteral("le-connection-abort-by-local")
                        : QStringLiteral("Disconnect failed"));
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
    // Taken before the append, so the first write is chunk 0. The value and its options are
    // recorded before the answer is chosen, which keeps refused and unanswered writes in the
    // record.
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
        // Only the one write fails: with failAt 2, chunks 0 and 1 are accepted, chunk 2 is refused
        // and chunk 3 would be accepted again. Accepted chunks fall through to the append after
        // the switch.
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
