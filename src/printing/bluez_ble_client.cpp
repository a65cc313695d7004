/*
 * Implements the Bluetooth client on BlueZ's D-Bus objects. An operation first fetches a snapshot
 * of those objects, picks the adapter or device path from it and then works on that path. A scan
 * is an object of its own that turns D-Bus signals into growing reports, published through the
 * client until its timer or stopScan ends it. Connected devices are handed out as objects that
 * find their services on request, down to characteristics that write over the bus. Since the
 * client can be stopped or destroyed while startScan waits, that method tests a generation number
 * and a lifetime token after its waits.
 */
#include "printing/bluez_ble_client.h"

#include "foundation/precise_pause.h"
#include "printing/bluez_objects.h"
#include "printing/printer_wait.h"

#include <QCoro/QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTimer>

#include <functional>
#include <optional>

namespace kv {

// One discovery: the devices seen so far, from BlueZ's signals, until it is finished.
class BluezScan : public QObject {
    Q_OBJECT
public:
    // Nothing runs yet. The caller first calls remember(), then listen(), then asks BlueZ to
    // discover, and starts the timer with begin() last.
    BluezScan(QDBusConnection bus, QString adapter,
              std::function<void(const BleScanReport&)> publish)
        : m_bus(std::move(bus)), m_adapter(std::move(adapter)), m_publish(std::move(publish)) {
        makePrecise(m_timer).setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &BluezScan::finish);
    }

    // The devices BlueZ already holds: each becomes a result when it advertises again.
    void remember(const BluezObjects& objects) {
        // Done before listening, because propertiesChanged ignores a device that is not in
        // m_known.
        for (const QString& path : objects.pathsWith(bluez::deviceInterface()))
            if (ownDevice(path)) know(path, objects.properties(path, bluez::deviceInterface()));
    }

    // Takes both signals or neither. The empty path in the second connection matches every object,
    // as the paths of devices still to be found are not known yet.
    bool listen() {
        m_listening =
            m_bus.connect(bluez::service(), QStringLiteral("/"), bluez::objectManagerInterface(),
                          QStringLiteral("InterfacesAdded"), this, addedSlot()) &&
            m_bus.connect(bluez::service(), QString(), bluez::propertiesInterface(),
                          QStringLiteral("PropertiesChanged"), this, changedSlot());
        // The first connection may have succeeded before the second failed, so it is undone here.
        if (!m_listening) unlisten();
        return m_listening;
    }

    // BlueZ was asked to discover, so finishing must ask it to stop.
    void setDiscoveryAsked(bool asked) { m_discoveryAsked = asked; }
    // Called once BlueZ has accepted the discovery, so the time-out does not include the waiting
    // for its answers.
    void begin(std::chrono::milliseconds timeout) { m_timer.start(timeout); }

    // No result after this; BlueZ is asked to stop discovering. Safe to call more than once.
    void finish() {
        if (m_finished) return;
        m_finished = true;
        m_timer.stop();
        unlisten();
        // A scan that failed before StartDiscovery has nothing to stop at BlueZ.
        if (!m_discoveryAsked) return;
        QDBusMessage stop =
            QDBusMessage::createMethodCall(bluez::service(), m_adapter, bluez::adapterInterface(),
                                           QStringLiteral("StopDiscovery"));
        // Sent without waiting for the reply, since this also runs from the client's destructor,
        // where nothing can be awaited.
        m_bus.send(stop);
    }

public slots:
    void interfacesAdded(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        // The finished flag drops a signal that was already on its way when the scan ended; the
        // size test guards the two arguments read below.
        if (m_finished || arguments.size() < 2) return;
        const QString path = arguments.at(0).value<QDBusObjectPath>().path();
        const BluezInterfaces interfaces = BluezObjects::interfacesOf(arguments.at(1));
        if (!ownDevice(path) || !interfaces.contains(bluez::deviceInterface())) return;
        // BlueZ adds a device while discovering because it has just heard it.
        if (know(path, interfaces.value(bluez::deviceInterface()))) see(path);
    }

    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated, const QDBusMessage& message) {
        Q_UNUSED(invalidated);
        const QString path = message.path();
        if (m_finished || interface != bluez::deviceInterface() || !ownDevice(path)) return;
        const Result<QString> name = BluezObjects::text(changed, QStringLiteral("Name"), path);
        // Presence is tested separately, so a change that does not carry the name leaves the known
        // one alone.
        const bool named = name.ok() && changed.contains(QStringLiteral("Name"));
        if (named && m_known.contains(path)) m_known[path].name = *name;
        // m_seen and m_results grow together, so a position in one is valid in the other; -1 means
        // the device has not been reported yet.
        const int at = m_seen.indexOf(path);
        if (at >= 0) {
            // Only a different name is worth a new report; a device already seen that merely
            // changes its signal strength would otherwise publish the same list again and again.
            if (named && m_results[at].name != *name) {
                m_results[at].name = *name;
                m_publish(m_results);
            }
            return;
        }
        // A fresh advertisement of a device BlueZ held already.
        if (changed.contains(QStringLiteral("RSSI")) && m_known.contains(path)) see(path);
    }

private:
    // Connecting and disconnecting need the same slot text, so both take it from here.
    static const char* addedSlot() { return SLOT(interfacesAdded(QDBusMessage)); }
    static const char* changedSlot() {
        return SLOT(propertiesChanged(QString, QVariantMap, QStringList, QDBusMessage));
    }

    // The slash matters: without it the adapter /org/bluez/hci1 would also claim the devices below
    // /org/bluez/hci10.
    bool ownDevice(const QString& path) const {
        return path.startsWith(m_adapter + QLatin1Char('/'));
    }

    // False for a device whose properties cannot be read; it is left out.
    bool know(const QString& path, const QVariantMap& properties) {
        const Result<QString> name = BluezObjects::text(properties, QStringLiteral("Name"), path);
        const Result<QString> address =
            BluezObjects::text(properties, QStringLiteral("Address"), path, true);
        // Returns before m_known is touched, so an unreadable update does not replace what was
        // known of the device.
        if (!name || !address) return false;
        m_known.insert(path, {*name, *address});
        return true;
    }

    // The path must already be in m_known, or an empty result would be appended. A device is added
    // once per scan, in the order of first sight.
    void see(const QString& path) {
        if (m_seen.contains(path)) return;
        m_seen.append(path);
        m_results.append(m_known.value(path));
        m_publish(m_results);
    }

    // Disconnecting a signal that was not connected only returns false, so this also serves a
    // listen() that succeeded by half.
    void unlisten() {
        m_bus.disconnect(bluez::service(), QStringLiteral("/"), bluez::objectManagerInterface(),
                         QStringLiteral("InterfacesAdded"), this, addedSlot());
        m_bus.disconnect(bluez::service(), QString(), bluez::propertiesInterface(),
                         QStringLiteral("PropertiesChanged"), this, changedSlot());
    }

    QDBusConnection m_bus;
    QString m_adapter;
    // Calls into the client, which is why the client's destructor has to finish the scan first.
    std::function<void(const BleScanReport&)> m_publish;
    QTimer m_timer;
    // By object path, with devices BlueZ held before the scan included; being here does not mean
    // that the device has been seen.
    QMap<QString, BleScanResult> m_known;
    QStringList m_seen; // paths of the results, in the same order
    BleScanReport m_results;
    bool m_listening = false;
    bool m_discoveryAsked = false;
    bool m_finished = false;
};

// Follows a device's property changes during a discovery and keeps the outcome, since a change
// can arrive before the discovery has read the device's state.
class BluezDeviceWatch : public QObject {
    Q_OBJECT
public:
    // Null until the services are resolved (true) or the device disconnected (false).
    std::optional<bool> outcome() const { return m_outcome; }

signals:
    // Emitted at most once, because the outcome no longer changes after it is set.
    void settled();

public slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated) {
        Q_UNUSED(invalidated);
        // The first outcome stands: a disconnection after the services were resolved is not
        // recorded here.
        if (interface != bluez::deviceInterface() || m_outcome) return;
        const QVariant resolved = changed.value(QStringLiteral("ServicesResolved"));
        const QVariant connected = changed.value(QStringLiteral("Connected"));
        // The type test tells a missing property from a false one. A missing key gives an invalid
        // variant whose toBool() is also false, so without the test any unrelated change would
        // count as a disconnection. When both properties arrive together, a disconnection wins.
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

// Copied out of one snapshot; later changes of the device do not reach it.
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
        // One device that cannot be read fails the whole list, whereas a scan merely leaves such a
        // device out.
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

// Holds its own handle on the bus and the path, so it can still write after the device object that
// listed it is gone.
class BluezCharacteristic : public BleCharacteristic {
public:
    BluezCharacteristic(QDBusConnection bus, QString path, BleCharacteristicProperties properties)
        : m_bus(std::move(bus)), m_path(std::move(path)), m_properties(properties) {}

    BleCharacteristicProperties properties() const override { return m_properties; }

    // The value is taken by copy and so stays alive in the coroutine while the reply is awaited.
    // The time-out is raised to at least 1 ms, because QtDBus reads -1 as its own default.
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
        // A refusal by the device and a time-out both arrive as an error message instead of a
        // reply, so one test covers them.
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

// A device that was connected when it was listed. It may have gone since, so discoverServices
// checks the connection again.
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
        // The watch is connected before the state is fetched. If the services were resolved
        // between a fetch and a later connection, the signal would be missed and the wait below
        // would run to its end.
        BluezDeviceWatch watch;
        PrinterWait wait;
        PrinterWait* waiting = &wait;
        QObject::connect(&watch, &BluezDeviceWatch::settled, waiting, &PrinterWait::wake);
        const QString changedSignal = QStringLiteral("PropertiesChanged");
        const char* slot = SLOT(propertiesChanged(QString, QVariantMap, QStringList));
        if (!m_bus.connect(bluez::service(), m_entry.path, bluez::propertiesInterface(),
                           changedSignal, &watch, slot))
            co_return Error{BluezObjects::unavailableMessage()};
        // Runs on every way out below, and before the watch it refers to is destroyed, as locals
        // go in reverse order.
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
            // An outcome that came during the fetch is used at once; its signal is not sent a
            // second time and could not end a wait started now.
            if (!watch.outcome()) {
                auto resolving = waitForWake(waiting, m_resolveTimeout);
                co_await std::move(resolving);
            }
            // Still no outcome after the wait means that the time ran out.
            if (!watch.outcome())
                co_return Error{QStringLiteral("Bluetooth did not read the services of %1 within "
                                               "%2 ms")
                                    .arg(m_entry.address)
                                    .arg(m_resolveTimeout.count())};
            if (!*watch.outcome()) co_return notConnected();
            // The first snapshot was taken before the services were resolved, so the objects are
            // read again to include them.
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
        // An object that is no longer in the snapshot has no properties, and is reported like a
        // device that is present but disconnected.
        if (properties.isEmpty()) return notConnected();
        const Result<bool> connected =
            BluezObjects::flag(properties, QStringLiteral("Connected"), m_entry.path);
        if (!connected) return connected.error();
        if (!*connected) return notConnected();
        return BluezObjects::flag(properties, QStringLiteral("ServicesResolved"), m_entry.path);
    }

    // The device's services and each one's characteristics, both in path order.
    Result<BleServiceList> servicesIn(const BluezObjects& objects) const {
        // The snapshot covers the objects of all devices. A service names its device and a
        // characteristic names its service, so both loops select by these back references instead
        // of by path prefixes.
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
                // An unreadable reference or flag list fails the discovery, so a characteristic is
                // not silently left out.
                if (!service) return service.error();
                if (*service != path) continue;
                const Result<QStringList> flags =
                    BluezObjects::texts(properties, QStringLiteral("Flags"), characteristicPath);
                if (!flags) return flags.error();
                // Whole flags are compared: a characteristic with only "write-without-response"
                // gets write false, although the text begins with "write".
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

    // A copy that refers to the same connection, so the device does not depend on the client that
    // listed it.
    QDBusConnection m_bus;
    BluezDeviceEntry m_entry;
    std::chrono::milliseconds m_queryTimeout;
    std::chrono::milliseconds m_resolveTimeout;
};

} // namespace

BluezBleClient::BluezBleClient(QDBusConnection bus) : m_bus(std::move(bus)) {}

BluezBleClient::~BluezBleClient() {
    // Without this BlueZ would be left discovering, and the scan's callback would point at a
    // client that is gone.
    stopScan();
}

QCoro::Task<Result<QString>> BluezBleClient::adapterPath() {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    const QList<QString> adapters = objects->pathsWith(bluez::adapterInterface());
    if (adapters.isEmpty()) co_return Error{QStringLiteral("There is no Bluetooth adapter")};
    // With several adapters the first path is taken, the same choice startScan makes, so scanning
    // and switching on concern the same adapter.
    co_return adapters.first();
}

QCoro::Task<Status> BluezBleClient::startScan(std::chrono::milliseconds timeout) {
    // Taken before the first wait, because the client can be destroyed during any wait and its
    // members may then no longer be read.
    const std::weak_ptr<int> alive = m_alive;
    stopScan();
    // Read after stopScan has raised it. If it was 4, this call holds 5; another startScan makes
    // it 6, and this one then ends at its next check.
    const int generation = m_scanGeneration;
    const Error gone{QStringLiteral("The scan was stopped")};
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    // The lifetime is tested first, so the generation is not read from a destroyed client.
    if (alive.expired() || generation != m_scanGeneration) co_return gone;
    if (!objects) co_return objects.error();
    const QList<QString> adapters = objects->pathsWith(bluez::adapterInterface());
    if (adapters.isEmpty()) co_return Error{QStringLiteral("There is no Bluetooth adapter")};
    const QString adapter = adapters.first();

    auto scan = std::make_unique<BluezScan>(
        m_bus, adapter, [this](const BleScanReport& report) { publishScanReport(report); });
    scan->remember(*objects);
    if (!scan->listen()) co_return Error{BluezObjects::unavailableMessage()};
    // Used below only after superseded() has answered false: stopScan raises the generation
    // whenever it gives the scan up, so until then the pointer is valid.
    BluezScan* current = scan.get();
    // Handed over before the calls below, so that a stop during their waits finds the scan and
    // ends it.
    m_scan = std::move(scan);

    // Whether the scan this call made is still the running one; a later start or a stop may
    // have come while BlueZ answered.
    const auto superseded = [&alive, generation, this] {
        return alive.expired() || generation != m_scanGeneration;
    };
    // Limits the discovery to Low Energy devices, leaving out those of classic Bluetooth.
    QVariantMap filter;
    filter.insert(QStringLiteral("Transport"), QStringLiteral("le"));
    const QVariantList filterArguments{QVariant::fromValue(filter)};
    auto filtering =
        BluezObjects::call(m_bus, adapter, bluez::adapterInterface(),
                           QStringLiteral("SetDiscoveryFilter"), filterArguments, m_queryTimeout);
    const QDBusMessage filtered = co_await std::move(filtering);
    // No cleanup is needed here, because whatever superseded this call has already stopped its
    // scan.
    if (superseded()) co_return gone;
    if (filtered.type() != QDBusMessage::ReplyMessage) {
        // Discovery has not been asked for yet, so this only ends the listening and sends no
        // StopDiscovery.
        stopScan();
        co_return BluezObjects::callError(filtered.errorName(), filtered.errorMessage());
    }
    // Set before the call and not after its reply: a stop that comes during the wait must still
    // send StopDiscovery, or BlueZ could go on discovering for nobody.
    current->setDiscoveryAsked(true);
    const QVariantList none;
    auto starting = BluezObjects::call(m_bus, adapter, bluez::adapterInterface(),
                                       QStringLiteral("StartDiscovery"), none, m_queryTimeout);
    const QDBusMessage started = co_await std::move(starting);
    if (superseded()) co_return gone;
    if (started.type() != QDBusMessage::ReplyMessage) {
        // Withdrawn so that stopScan does not send StopDiscovery for a start that failed.
        current->setDiscoveryAsked(false);
        stopScan();
        co_return BluezObjects::callError(started.errorName(), started.errorMessage());
    }
    current->begin(timeout);
    co_return Status::success();
}

void BluezBleClient::stopScan() {
    // Raised even when no scan is held, because a startScan may still be waiting for its first
    // snapshot and has to learn that it was stopped.
    ++m_scanGeneration;
    if (!m_scan) return;
    // Finished at once although the deletion comes later, so nothing more is published in between.
    m_scan->finish();
    // A listener may stop the scan from inside one of its reports; it is deleted only after that.
    m_scan.release()->deleteLater();
}

// Finds the device's path by its address and calls the member on it. doneError is the error that
// says the wanted state already holds, so connecting a device that is already connected succeeds.
QCoro::Task<Status> BluezBleClient::deviceCall(QString identifier, QString member,
                                               QString doneError) {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    QString path;
    for (const QString& candidate : objects->pathsWith(bluez::deviceInterface())) {
        const QVariant address = objects->properties(candidate, bluez::deviceInterface())
                                     .value(QStringLiteral("Address"));
        // A device without a text address is passed over here instead of failing the call for the
        // one that is wanted. The comparison is exact, letter case included.
        if (address.metaType() == QMetaType::fromType<QString>() &&
            address.toString() == identifier) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        co_return Error{QStringLiteral("%1 is not known to Bluetooth").arg(identifier)};
    const QVariantList none;
    // Bounded by the connect time-out, while the snapshot above had the query time-out.
    auto calling =
        BluezObjects::call(m_bus, path, bluez::deviceInterface(), member, none, m_connectTimeout);
    const QDBusMessage reply = co_await std::move(calling);
    if (reply.type() == QDBusMessage::ReplyMessage || reply.errorName() == doneError)
        co_return Status::success();
    co_return BluezObjects::callError(reply.errorName(), reply.errorMessage());
}

QCoro::Task<Status> BluezBleClient::connectDevice(QString identifier) {
    auto calling = deviceCall(std::move(identifier), QStringLiteral("Connect"),
                              QStringLiteral("org.bluez.Error.AlreadyConnected"));
    co_return co_await std::move(calling);
}

QCoro::Task<Status> BluezBleClient::disconnectDevice(QString identifier) {
    auto calling = deviceCall(std::move(identifier), QStringLiteral("Disconnect"),
                              QStringLiteral("org.bluez.Error.NotConnected"));
    co_return co_await std::move(calling);
}

QCoro::Task<QString> BluezBleClient::enableBluetooth() {
    const QString off = QStringLiteral("false");
    auto finding = adapterPath();
    const Result<QString> adapter = co_await std::move(finding);
    // Every failure on the way, a missing adapter included, is answered with "false"; no error
    // text reaches the caller.
    if (!adapter) co_return off;
    const QString powered = QStringLiteral("Powered");
    const QVariantList getArguments{bluez::adapterInterface(), powered};
    auto reading = BluezObjects::call(m_bus, *adapter, bluez::propertiesInterface(),
                                      QStringLiteral("Get"), getArguments, m_queryTimeout);
    QDBusMessage value = co_await std::move(reading);
    // The Get reply wraps the property in a D-Bus variant, which is opened before the type is
    // tested. An error, an empty reply or another type counts as off.
    const auto isOn = [](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
        QVariant answer = reply.arguments().constFirst();
        if (answer.metaType() == QMetaType::fromType<QDBusVariant>())
            answer = answer.value<QDBusVariant>().variant();
        return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
    };
    // An adapter that is already on is not asked to switch.
    if (isOn(value)) co_return QStringLiteral("true");
    // The Set method expects its value as a D-Bus variant; a bare bool would be sent with another
    // signature.
    const QVariantList setArguments{bluez::adapterInterface(), powered,
                                    QVariant::fromValue(QDBusVariant(true))};
    auto switching = BluezObjects::call(m_bus, *adapter, bluez::propertiesInterface(),
                                        QStringLiteral("Set"), setArguments, m_queryTimeout);
    const QDBusMessage switched = co_await std::move(switching);
    if (switched.type() != QDBusMessage::ReplyMessage) co_return off;
    auto rereading = BluezObjects::call(m_bus, *adapter, bluez::propertiesInterface(),
                                        QStringLiteral("Get"), getArguments, m_queryTimeout);
    // The reply to Set only says that the request was accepted, so the answer comes from reading
    // the property once more.
    value = co_await std::move(rereading);
    co_return isOn(value) ? QStringLiteral("true") : off;
}

QCoro::Task<Result<BleDeviceList>> BluezBleClient::systemDevices() {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    const Result<QList<BluezDeviceEntry>> connected =
        devicesWith(*objects, QStringLiteral("Connected"));
    if (!connected) co_return connected.error();
    BleDeviceList devices;
    // Services are not read here; each device fetches them itself when discoverServices is called.
    for (const BluezDeviceEntry& entry : *connected)
        devices.append(
            std::make_shared<BluezDevice>(m_bus, entry, m_queryTimeout, m_resolveTimeout));
    co_return devices;
}

QCoro::Task<Result<QList<PairedBluetoothDevice>>> BluezBleClient::pairedDevices() {
    auto reading = BluezObjects::fetch(m_bus, m_queryTimeout);
    const Result<BluezObjects> objects = co_await std::move(reading);
    if (!objects) co_return objects.error();
    // Paired devices are listed whether or not they are connected, unlike in systemDevices.
    const Result<QList<BluezDeviceEntry>> paired = devicesWith(*objects, QStringLiteral("Paired"));
    if (!paired) co_return paired.error();
    QList<PairedBluetoothDevice> devices;
    for (const BluezDeviceEntry& entry : *paired)
        devices.append({entry.name, entry.address});
    co_return devices;
}

} // namespace kv

#include "bluez_ble_client.moc"
