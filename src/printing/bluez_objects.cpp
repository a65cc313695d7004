/*
 * Reads BlueZ's D-Bus objects into plain maps and turns failed or oddly typed answers into errors.
 * A fetch suspends on one request, checks the reply's type and signature, then copies the whole
 * tree into a path-keyed map, so later lookups touch no bus and show the state at that moment.
 * Property maps taken from that tree or from a signal argument go through the static typed reads,
 * which share one exact type check. Single method calls hand back the raw reply, whose failure is
 * to be put through the same error mapping that the fetch uses.
 */
#include "printing/bluez_objects.h"

#include <QCoro/QCoroDBus>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace kv {

namespace {

// Both values go into one arg() call, so a "%1" inside a name or path is not itself replaced.
Error malformed(const QString& name, const QString& path) {
    return Error{QStringLiteral("Bluetooth answered with a malformed %1 of %2").arg(name, path)};
}

// The value of a property when it holds the type asked for; null when it is missing.
template <typename T>
Result<std::optional<T>> typed(const QVariantMap& properties, const QString& name,
                               const QString& path) {
    // Three outcomes stay apart: an error for a wrong type, an empty optional for a missing
    // property, and the value. Each caller decides what missing means.
    const auto found = properties.constFind(name);
    if (found == properties.constEnd()) return std::optional<T>();
    // The types must be identical, since QVariant would otherwise convert: a "Connected" sent as
    // the string "true" is an error here, not true.
    if (found->metaType() != QMetaType::fromType<T>()) return malformed(name, path);
    return std::optional<T>(found->value<T>());
}

} // namespace

QString BluezObjects::unavailableMessage() {
    return QStringLiteral("Bluetooth is not available");
}

Error BluezObjects::callError(const QString& name, const QString& message) {
    // Names the bus itself gives when nobody owns org.bluez or there is no bus to ask.
    static const QStringList absent{QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                    QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
                                    QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
    // Matching is by error name, as the message text is free-form. Any other failure shows its
    // message, or its name when the message is empty.
    if (absent.contains(name)) return Error{unavailableMessage()};
    return Error{message.isEmpty() ? name : message};
}

// The bus is taken by value because the coroutine's frame must still hold it after the suspension.
QCoro::Task<Result<BluezObjects>> BluezObjects::fetch(QDBusConnection bus,
                                                      std::chrono::milliseconds timeout) {
    if (!bus.isConnected()) co_return Error{unavailableMessage()};
    const QDBusMessage call = QDBusMessage::createMethodCall(bluez::service(), QStringLiteral("/"),
                                                             bluez::objectManagerInterface(),
                                                             QStringLiteral("GetManagedObjects"));
    // At least 1 ms is passed on: 0 becomes 1, and a negative count cannot reach Qt, which reads
    // -1 as its own default time-out.
    const QDBusPendingCall pending = bus.asyncCall(call, int(std::max<qint64>(1, timeout.count())));
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return callError(reply.errorName(), reply.errorMessage());
    // Checked before reading, so a peer that answers in another form gets an error rather than
    // a half-read tree.
    if (reply.signature() != QLatin1String("a{oa{sa{sv}}}"))
        co_return Error{
            QStringLiteral("Bluetooth answered the object list as \"%1\"").arg(reply.signature())};

    BluezObjects objects;
    // The signature check above guarantees exactly one argument, so constFirst() has something to
    // return.
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        BluezInterfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        // Keyed by path, so the order in which BlueZ sent the objects is lost and path order takes
        // its place.
        objects.m_objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    co_return objects;
}

QCoro::Task<QDBusMessage> BluezObjects::call(QDBusConnection bus, QString path, QString interface,
                                             QString member, QVariantList arguments,
                                             std::chrono::milliseconds timeout) {
    // Uses an error name that callError() lists as absent, so a missing bus reads the same to the
    // caller as a missing BlueZ.
    if (!bus.isConnected())
        co_return QDBusMessage::createError(
            QStringLiteral("org.freedesktop.DBus.Error.Disconnected"), unavailableMessage());
    QDBusMessage message =
        QDBusMessage::createMethodCall(bluez::service(), path, interface, member);
    message.setArguments(arguments);
    const QDBusPendingCall pending =
        bus.asyncCall(message, int(std::max<qint64>(1, timeout.count())));
    // Failures and time-outs also arrive here as a message, so the caller must check its type
    // before reading arguments.
    QDBusMessage reply = co_await pending;
    co_return reply;
}

// An argument of another form gives an empty map, which the caller cannot tell from an object
// without interfaces.
BluezInterfaces BluezObjects::interfacesOf(const QVariant& argument) {
    BluezInterfaces interfaces;
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>()) return interfaces;
    const QDBusArgument value = argument.value<QDBusArgument>();
    if (value.currentSignature() != QLatin1String("a{sa{sv}}")) return interfaces;
    value >> interfaces;
    return interfaces;
}

QList<QString> BluezObjects::pathsWith(const QString& interface) const {
    QList<QString> paths;
    for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it)
        if (it->contains(interface)) paths.append(it.key());
    return paths;
}

// An unknown path and a missing interface both fall through to an empty map, on which the typed
// reads then act as if each property were missing.
QVariantMap BluezObjects::properties(const QString& path, const QString& interface) const {
    return m_objects.value(path).value(interface);
}

Result<QString> BluezObjects::text(const QVariantMap& properties, const QString& name,
                                   const QString& path, bool required) {
    auto value = typed<QString>(properties, name, path);
    // Two layers are tested: !value is a wrong type, !*value a missing property. A present but
    // empty string passes even when required.
    if (!value) return value.error();
    if (!*value && required) return malformed(name, path);
    return value->value_or(QString());
}

Result<bool> BluezObjects::flag(const QVariantMap& properties, const QString& name,
                                const QString& path) {
    auto value = typed<bool>(properties, name, path);
    if (!value) return value.error();
    return value->value_or(false);
}

Result<QStringList> BluezObjects::texts(const QVariantMap& properties, const QString& name,
                                        const QString& path) {
    auto value = typed<QStringList>(properties, name, path);
    if (!value) return value.error();
    return value->value_or(QStringList());
}

Result<QString> BluezObjects::objectPath(const QVariantMap& properties, const QString& name,
                                         const QString& path) {
    auto value = typed<QDBusObjectPath>(properties, name, path);
    if (!value) return value.error();
    // A missing path is an error, unlike in flag() and texts(), which fall back to false and an
    // empty list.
    if (!*value) return malformed(name, path);
    return (*value)->path();
}

} // namespace kv
