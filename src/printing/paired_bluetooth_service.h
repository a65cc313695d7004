// The classic Bluetooth devices the system has paired, and what it tells of them while a screen
// listens: the service behind the paired Bluetooth printer tab.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/bluez_ble_client.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

class QDBusMessage;

namespace kv {

class PairedBluetoothService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the service's link to the system so that its events start; the tab starts it and
    // does not wait. An error means no events will come; reading the devices still answers.
    virtual QCoro::Task<Status> init() = 0;
    // The paired devices in the system's order.
    virtual QCoro::Task<Result<QList<PairedBluetoothDevice>>> getPairedBluetoothDevices() = 0;

signals:
    // The "connection_status" stream: a paired device connected or went away.
    void connectionStatus(const QString& address, bool connected);
    // The "recieved_message_events" stream: a message a paired device sent.
    void recievedMessageEvents(const QByteArray& message);
};

// BlueZ on a D-Bus connection (the system bus in the application). Its events are the
// "Connected" changes of paired devices. BlueZ hands no device messages to this desktop (an open
// serial link belongs to whoever opened it), so recievedMessageEvents() is never emitted here.
// Without BlueZ on the bus, or without a bus, every answer is an error at once.
class BluezPairedBluetoothService : public PairedBluetoothService {
    Q_OBJECT
public:
    explicit BluezPairedBluetoothService(QDBusConnection bus = QDBusConnection::systemBus(),
                                         QObject* parent = nullptr);
    ~BluezPairedBluetoothService() override;

    void setQueryTimeout(std::chrono::milliseconds timeout);

    QCoro::Task<Status> init() override;
    QCoro::Task<Result<QList<PairedBluetoothDevice>>> getPairedBluetoothDevices() override;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated, const QDBusMessage& message);

private:
    // Emits connectionStatus() when the device at the path is paired.
    QCoro::Task<void> announceIfPaired(QString path, bool connected);
    void stopListening();

    QDBusConnection m_bus;
    BluezBleClient m_client;
    std::chrono::milliseconds m_queryTimeout = BluezBleClient::defaultQueryTimeout;
    bool m_listening = false;
};

} // namespace kv
