/*
 * Reports when paired Bluetooth devices connect or go away, and lists the paired ones, through
 * BlueZ on D-Bus. init() subscribes to property changes of every BlueZ object; propertiesChanged()
 * keeps the device changes that carry a boolean "Connected", and announceIfPaired() then reads the
 * objects afresh and emits connectionStatus() for a paired device. Listing goes through m_client
 * and needs no init(). m_listening ties the subscription to its removal in the destructor.
 */
#include "printing/paired_bluetooth_service.h"

#include "printing/bluez_objects.h"

#include <QDBusMessage>
#include <QPointer>

namespace kv {

namespace {

const char* pairedChangedSlot() {
    return SLOT(propertiesChanged(QString, QVariantMap, QStringList, QDBusMessage));
}

QString pairedChangedSignal() {
    return QStringLiteral("PropertiesChanged");
}

} // namespace

BluezPairedBluetoothService::BluezPairedBluetoothService(QDBusConnection bus, QObject* parent)
    : PairedBluetoothService(parent), m_bus(bus), m_client(bus) {}

BluezPairedBluetoothService::~BluezPairedBluetoothService() {
    stopListening();
}

void BluezPairedBluetoothService::setQueryTimeout(std::chrono::milliseconds timeout) {
    // Two reads take this time-out: the fetch in announceIfPaired() and the client's own device
    // query, so both copies must change together.
    m_queryTimeout = timeout;
    m_client.setQueryTimeout(timeout);
}

QCoro::Task<Status> BluezPairedBluetoothService::init() {
    if (m_listening) co_return Status::success();
    if (!m_bus.isConnected()) co_return Error{BluezObjects::unavailableMessage()};
    // Any device's changes: a device paired after this call is followed as well.
    if (!m_bus.connect(bluez::service(), QString(), bluez::propertiesInterface(),
                       pairedChangedSignal(), this, pairedChangedSlot()))
        co_return Error{BluezObjects::unavailableMessage()};
    // Set only once the connect has worked, so stopListening() never removes a subscription that
    // was not made.
    m_listening = true;
    co_return Status::success();
}

QCoro::Task<Result<QList<PairedBluetoothDevice>>>
BluezPairedBluetoothService::getPairedBluetoothDevices() {
    // The client's read holds nothing of this object once started, so the service may go while
    // it runs.
    return m_client.pairedDevices();
}

void BluezPairedBluetoothService::propertiesChanged(const QString& interface,
                                                    const QVariantMap& changed,
                                                    const QStringList& invalidated,
                                                    const QDBusMessage& message) {
    Q_UNUSED(invalidated);
    if (interface != bluez::deviceInterface()) return;
    const QVariant connected = changed.value(QStringLiteral("Connected"));
    // A change without "Connected" yields an invalid QVariant, whose type is not bool, so
    // unrelated property changes end here without a query on the bus.
    if (connected.metaType() != QMetaType::fromType<bool>()) return;
    [[maybe_unused]] auto announcing = announceIfPaired(message.path(), connected.toBool());
}

QCoro::Task<void> BluezPairedBluetoothService::announceIfPaired(QString path, bool connected) {
    // The service may be destroyed while the fetch is awaited; the pointer then turns null and no
    // member is touched.
    QPointer<BluezPairedBluetoothService> self(this);
    // Devices only seen nearby connect and go as well; only the paired ones are this service's.
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!self || !objects) co_return;
    const QVariantMap properties = objects->properties(path, bluez::deviceInterface());
    const Result<bool> paired = BluezObjects::flag(properties, QStringLiteral("Paired"), path);
    if (!paired || !*paired) co_return;
    const Result<QString> address =
        BluezObjects::text(properties, QStringLiteral("Address"), path, true);
    if (!address) co_return;
    emit self->connectionStatus(*address, connected);
}

void BluezPairedBluetoothService::stopListening() {
    if (!m_listening) return;
    m_bus.disconnect(bluez::service(), QString(), bluez::propertiesInterface(),
                     pairedChangedSignal(), this, pairedChangedSlot());
    m_listening = false;
}

} // namespace kv
