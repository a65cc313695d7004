// Bluetooth LE devices for tests: named devices whose characteristics accept, refuse, time out
// or fail at a chosen chunk, each recording what was written to it; and a client with scripted
// scans, connects, disconnects and switch-on answers that counts what it was asked.
#pragma once

#include "printing/ble_client.h"

#include "printing/printer_wait.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace kvtest {

class FakeBleCharacteristic : public kv::BleCharacteristic {
public:
    enum class Answer { Accept, Refuse, TimeOut, FailAtChunk };

    // FailAtChunk accepts the writes before chunk failAt (counted from 0) and refuses that one.
    // TimeOut never answers: it fails once the time-out it is given has passed.
    FakeBleCharacteristic(Answer answer, kv::BleCharacteristicProperties properties, int failAt = 0)
        : m_answer(answer), m_properties(properties), m_failAt(failAt) {}

    kv::BleCharacteristicProperties properties() const override { return m_properties; }
    QCoro::Task<kv::Status> write(QByteArray value, std::chrono::milliseconds timeout) override;

    // Every value offered, accepted or not, in order.
    const QList<QByteArray>& offered() const { return m_offered; }
    // The accepted values joined: what the printer got through this characteristic.
    QByteArray accepted() const { return m_accepted; }
    std::optional<std::chrono::milliseconds> lastTimeout() const { return m_lastTimeout; }

private:
    Answer m_answer;
    kv::BleCharacteristicProperties m_properties;
    int m_failAt;
    QList<QByteArray> m_offered;
    QByteArray m_accepted;
    std::optional<std::chrono::milliseconds> m_lastTimeout;
};

class FakeBleService : public kv::BleService {
public:
    explicit FakeBleService(QList<std::shared_ptr<kv::BleCharacteristic>> characteristics)
        : m_characteristics(std::move(characteristics)) {}
    QList<std::shared_ptr<kv::BleCharacteristic>> characteristics() const override {
        return m_characteristics;
    }

private:
    QList<std::shared_ptr<kv::BleCharacteristic>> m_characteristics;
};

class FakeBleDevice : public kv::BleDevice {
public:
    FakeBleDevice(QString name, QString identifier = QString())
        : m_name(std::move(name)), m_identifier(std::move(identifier)) {}

    // One service with these characteristics.
    std::shared_ptr<FakeBleService>
    addService(QList<std::shared_ptr<kv::BleCharacteristic>> characteristics);
    // Discovery then fails with this message.
    void failDiscovery(const QString& message) { m_discoveryError = message; }
    int discoveries() const { return m_discoveries; }

    QString name() const override { return m_name; }
    QString identifier() const override { return m_identifier; }
    QCoro::Task<kv::Result<QList<std::shared_ptr<kv::BleService>>>> discoverServices() override;

private:
    QString m_name;
    QString m_identifier;
    QList<std::shared_ptr<kv::BleService>> m_services;
    std::optional<QString> m_discoveryError;
    int m_discoveries = 0;
};

class FakeBleClient : public kv::BleClient {
public:
    // Accept: done (a connect adds the device to `devices`, a disconnect takes it out);
    // Refuse: an error; Pending: waits until finishPending().
    enum class Answer { Accept, Refuse, Pending };

    kv::BleDeviceList devices;
    // The system-devices query then fails with this message.
    std::optional<QString> queryError;
    int systemQueries = 0;

    // Each scan that starts hands these reports out on the next turn of the event loop, in
    // order; report() hands one out at once. A start fails with `scanError` when it is set.
    QList<kv::BleScanReport> scanReports;
    std::optional<QString> scanError;
    int scansStarted = 0;
    int scansStopped = 0;
    std::optional<std::chrono::milliseconds> lastScanTimeout;

    // By identifier; Accept when not set.
    QMap<QString, Answer> connectAnswers;
    QMap<QString, Answer> disconnectAnswers;
    QStringList connectRequests;    // identifiers, in the order asked
    QStringList disconnectRequests; // identifiers, in the order asked

    QString switchOnAnswer = QStringLiteral("true");
    int switchOnRequests = 0;

    QCoro::Task<kv::Result<kv::BleDeviceList>> systemDevices() override;
    QCoro::Task<kv::Status> startScan(std::chrono::milliseconds timeout) override;
    void stopScan() override;
    QCoro::Task<kv::Status> connectDevice(QString identifier) override;
    QCoro::Task<kv::Status> disconnectDevice(QString identifier) override;
    QCoro::Task<QString> enableBluetooth() override;

    void report(const kv::BleScanReport& report);
    // Ends every pending connect and disconnect of the identifier with that outcome.
    void finishPending(const QString& identifier, bool succeed);
    int pendingCount() const { return m_pending; }

private:
    QCoro::Task<kv::Status> answer(QString identifier, Answer answer, bool connecting);

    QMap<QString, QString> m_names; // identifier to the name last reported for it
    QMap<QString, bool> m_outcomes; // finished pending calls, by identifier
    kv::PrinterWait m_wake;         // also the context of the scripted reports
    int m_pending = 0;
};

} // namespace kvtest
