#include "printing/bluez_ble_client.h"

#include "printing/bluez_objects.h"
#include "printing/printer_wait.h"

#include <QCoro/QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <optional>

namespace kv {

// Follows a device's property changes during a discovery and keeps the outcome, since a change
// can arrive before the discovery has read the device's state.
class BluezDeviceWatch : public QObject {
    Q_OBJECT
public:
    // Null until the services are resolved (true) or the device disconnected (false).
    std::optional<bool> outcome() const { return m_outcome; }

signals:
    void settled();

public slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated) {
        Q_UNUSED(invalidated);
        if (interface != bluez::deviceInterface() || m_outcome) return;
        const QVariant resolved = changed.value(QStringLiteral("ServicesResolved"));
        const QVariant connected = changed.value(QStringLiteral("Connected"));
        if (connected.metaType() == QMetaType::fromType<bool>() && !connected.toBool())
            m_outcome = false;
        else if (resolved.metaType() == QMetaType::fromType<bool>() && resolved.toBool())
            m_outcome = true;
        else
            return;
        emit settled();
    }

private:
    std::optional<bool> m_outcome;
};

namespace {

struct BluezDeviceEntry {
    QString path;
    QString name;
    QString address;
};

// The devices whose flag property (Connected, Paired) is true.
Result<QList<BluezDeviceEntry>> devicesWith(const BluezObjects& objects, const QString& flagName) {
    QList<BluezDeviceEntry> devices;
    for (const QString& path : objects.pathsWith(bluez::deviceInterface())) {
        const QVariantMap properties = objects.properties(path, bluez::deviceInterface());
        const Result<bool> set = BluezObjects::flag(properties, flagName, path);
        if (!set) return set.error();
        if (!*set) continue;
        const Result<QString> name = BluezObjects::text(properties, QStringLiteral("Name"), path);
        if (!name) return name.error();
        const Result<QString> address =
            BluezObjects::text(properties, QStringLiteral("Address"), path, true);
        if (!address) return address.error();
        devices.append({path, *name, *address});
    }
    return devices;
}

class BluezCharacteristic : public BleCharacteristic {
public:
    BluezCharacteristic(QDBusConnection bus, QString path, BleCharacteristicProperties properties)
        : m_bus(std::move(bus)), m_path(std::move(path)), m_properties(properties) {}

    BleCharacteristicProperties properties() const override { return m_properties; }

    QCoro::Task<Status> write(QByteArray value, std::chrono::milliseconds timeout) override {
        QDBusMessage call = QDBusMessage::createMethodCall(bluez::service(), m_path,
                                                           bluez::gattCharacteristicInterface(),
                                                           QStringLiteral("WriteValue"));
        // "request" is the write the device acknowledges; BlueZ splits a value longer than the
        // link takes into a long write itself.
        QVariantMap options;
        options.insert(QStringLiteral("type"), QStringLiteral("request"));
        call << value << options;
        // D-Bus bounds the call: no answer within the time-out fails it with NoReply.
        const QDBusPendingCall pending =
            m_bus.asyncCall(call, int(std::max<qint64>(1, timeout.count())));
        const QDBusMessage reply = co_await pending;
        if (reply.type() != QDBusMessage::ReplyMessage)
            co_return BluezObjects::callError(reply.errorName(), reply.errorMessage());
        co_return Status::success();
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    BleCharacteristicProperties m_properties;
};

class BluezService : public BleService {
public:
    explicit BluezService(QList<std::shared_ptr<BleCharacteristic>> characteristics)
        : m_characteristics(std::move(characteristics)) {}
    QList<std::shared_ptr<BleCharacteristic>> characteristics() const override {
        return m_characteristics;
    }

private:
    QList<std::shared_ptr<BleCharacteristic>> m_characteristics;
};

using BleServiceList = QList<std::shared_ptr<BleService>>;

class BluezDevice : public BleDevice {
public:
    BluezDevice(QDBusConnection bus, BluezDeviceEntry entry, std::chrono::milliseconds queryTimeout,
                std::chrono::milliseconds resolveTimeout)
        : m_bus(std::move(bus)), m_entry(std::move(entry)), m_queryTimeout(queryTimeout),
          m_resolveTimeout(resolveTimeout) {}

    QString name() const override { return m_entry.name; }
    QString identifier() const override { return m_entry.address; }

    // BlueZ lists a device's services once it has read the attribute table ("ServicesResolved"),
    // which after a fresh connection takes a moment; the discovery waits for that, bounded.
    QCoro::Task<Result<BleServiceList>> discoverServices() override {
        BluezDeviceWatch watch;
        PrinterWait wait;
        PrinterWait* waiting = &wait;
        QObject::connect(&watch, &BluezDeviceWatch::settled, waiting, &PrinterWait::wake);
        const QString changedSignal = QStringLiteral("PropertiesChanged");
        const char* slot = SLOT(propertiesChanged(QString, QVariantMap, QStringList));
        if (!m_bus.connect(bluez::service(), m_entry.path, bluez::propertiesInterface(),
                           changedSignal, &watch, slot))
            co_return Error{BluezObjects::unavailableMessage()};
        OnExit unwatch([&] {
            m_bus.disconnect(bluez::service(), m_entry.path, bluez::propertiesInterface(),
                             changedSignal, &watch, slot);
        });

        auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
        Result<BluezObjects> objects = co_await std::move(reading);
        if (!objects) co_return objects.error();
        const Result<bool> resolved = resolvedIn(*objects);
        if (!resolved) co_return resolved.error();
        if (!*resolved) {
            if (!watch.outcome()) {
                auto resolving = waitForWake(waiting, m_resolveTimeout);
                co_await std::move(resolving);
            }
            if (!watch.outcome())
                co_return Error{QStringLiteral("Bluetooth did not read the services of %1 within "
                                               "%2 ms")
                                    .arg(m_entry.address)
                                    .arg(m_resolveTimeout.count())};
            if (!*watch.outcome()) co_return notConnected();
            auto rereading = BluezObjects::fetch(m_bus, m_queryTimeout);
            objects = co_await std::move(rereading);
            if (!objects) co_return objects.error();
        }
        co_return servicesIn(*objects);
    }

private:
    Error notConnected() const {
        return Error{QStringLiteral("%1 is not connected").arg(m_entry.address)};
    }

    // Whether the services are resolved; an error when the device is gone or not connected.
    Result<bool> resolvedIn(const BluezObjects& objects) const {
        const QVariantMap properties = objects.properties(m_entry.path, bluez::deviceInterface());
        if (properties.isEmpty()) return notConnected();
        const Result<bool> connected =
            BluezObjects::flag(properties, QStringLiteral("Connected"), m_entry.path);
        if (!connected) return connected.error();
        if (!*connected) return notConnected();
        return BluezObjects::flag(properties, QStringLiteral("ServicesResolved"), m_entry.path);
    }

    // The device's services and each one's characteristics, both in path order.
    Result<BleServiceList> servicesIn(const BluezObjects& objects) const {
        const QList<QString> characteristicPaths =
            objects.pathsWith(bluez::gattCharacteristicInterface());
        BleServiceList services;
        for (const QString& path : objects.pathsWith(bluez::gattServiceInterface())) {
            const Result<QString> device =
                BluezObjects::objectPath(objects.properties(path, bluez::gattServiceInterface()),
                                         QStringLiteral("Device"), path);
            if (!device) return device.error();
            if (*device != m_entry.path) continue;
            QList<std::shared_ptr<BleCharacteristic>> characteristics;
            for (const QString& characteristicPath : characteristicPaths) {
                const QVariantMap properties =
                    objects.properties(characteristicPath, bluez::gattCharacteristicInterface());
                const Result<QString> service = BluezObjects::objectPath(
                    properties, QStringLiteral("Service"), characteristicPath);
                if (!service) return service.error();
                if (*service != path) continue;
                const Result<QStringList> flags =
                    BluezObjects::texts(properties, QStringLiteral("Flags"), characteristicPath);
                if (!flags) return flags.error();
                const BleCharacteristicProperties kinds{
                    flags->contains(QStringLiteral("write")),
                    flags->contains(QStringLiteral("write-without-response"))};
                characteristics.append(
                    std::make_shared<BluezCharacteristic>(m_bus, characteristicPath, kinds));
            }
            services.append(std::make_shared<BluezService>(std::move(characteristics)));
        }
        return services;
    }

    QDBusConnection m_bus;
    BluezDeviceEntry m_entry;
    std::chrono::milliseconds m_queryTimeout;
    std::chrono::milliseconds m_resolveTimeout;
};

} // namespace

BluezBleClient::BluezBleClient(QDBusConnection bus) : m_bus(std::move(bus)) {}

QCoro::Task<Result<BleDeviceList>> BluezBleClient::systemDevices() {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    const Result<QList<BluezDeviceEntry>> connected =
        devicesWith(*objects, QStringLiteral("Connected"));
    if (!connected) co_return connected.error();
    BleDeviceList devices;
    for (const BluezDeviceEntry& entry : *connected)
        devices.append(
            std::make_shared<BluezDevice>(m_bus, entry, m_queryTimeout, m_resolveTimeout));
    co_return devices;
}

QCoro::Task<Result<QList<PairedBluetoothDevice>>> BluezBleClient::pairedDevices() {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    const Result<QList<BluezDeviceEntry>> paired = devicesWith(*objects, QStringLiteral("Paired"));
    if (!paired) co_return paired.error();
    QList<PairedBluetoothDevice> devices;
    for (const BluezDeviceEntry& entry : *paired)
        devices.append({entry.name, entry.address});
    co_return devices;
}

} // namespace kv

#include "bluez_ble_client.moc"
