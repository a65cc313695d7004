/*
 * Plays Bluetooth devices by script: calls note that they were made, then answer as the test has
 * set them to. Connecting and disconnecting edit the same `devices` list that systemDevices()
 * reports, so a later query shows their effect. A pending call waits on m_wake until
 * finishPending() stores its outcome, which needs a running event loop.
 */
#include "support/fake_ble.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <algorithm>

namespace kvtest {

// Each call counts as one chunk, numbered from 0 and kept in m_offered whatever the answer;
// m_accepted gets only those that succeed. With m_failAt at 2, chunks 0 and 1 pass, the third
// fails and later ones pass again.
QCoro::Task<kv::Status> FakeBleCharacteristic::write(QByteArray value,
                                                     std::chrono::milliseconds timeout) {
    const int chunk = int(m_offered.size());
    m_offered.append(value);
    m_lastTimeout = timeout;
    switch (m_answer) {
    case Answer::Accept:
        break;
    case Answer::Refuse:
        co_return kv::Error{QStringLiteral("write not permitted")};
    case Answer::TimeOut:
        // Waits out the caller's whole time-out in real time, so tests should pass a short one.
        co_await QCoro::sleepFor(timeout);
        co_return kv::Error{QStringLiteral("write timed out")};
    case Answer::FailAtChunk:
        if (chunk == m_failAt) co_return kv::Error{QStringLiteral("device disconnected")};
        break;
    }
    m_accepted.append(value);
    co_return kv::Status::success();
}

// The device and the caller share the service, so the test can keep hold of what the device will
// hand out.
std::shared_ptr<FakeBleService>
FakeBleDevice::addService(QList<std::shared_ptr<kv::BleCharacteristic>> characteristics) {
    auto service = std::make_shared<FakeBleService>(std::move(characteristics));
    m_services.append(service);
    return service;
}

QCoro::Task<kv::Result<QList<std::shared_ptr<kv::BleService>>>> FakeBleDevice::discoverServices() {
    ++m_discoveries;
    if (m_discoveryError) co_return kv::Error{*m_discoveryError};
    // A copy: co_return would move out of a member (GCC 12), emptying the device.
    QList<std::shared_ptr<kv::BleService>> services = m_services;
    co_return services;
}

QCoro::Task<kv::Result<kv::BleDeviceList>> FakeBleClient::systemDevices() {
    ++systemQueries;
    if (queryError) co_return kv::Error{*queryError};
    kv::BleDeviceList answer = devices;
    co_return answer;
}

} // namespace kvtest

namespace kvtest {

QCoro::Task<kv::Status> FakeBleClient::startScan(std::chrono::milliseconds timeout) {
    ++scansStarted;
    lastScanTimeout = timeout;
    if (scanError) co_return kv::Error{*scanError};
    const QList<kv::BleScanReport> reports = scanReports;
    // Reports go out from a later turn of the event loop, after startScan() has returned. They are
    // the ones set at the time of the call.
    QTimer::singleShot(0, &m_wake, [this, reports] {
        for (const kv::BleScanReport& one : reports)
            report(one);
    });
    co_return kv::Status::success();
}

// Only counts: reports already scheduled by startScan() still go out.
void FakeBleClient::stopScan() {
    ++scansStopped;
}

void FakeBleClient::report(const kv::BleScanReport& report) {
    // Names are stored before publishing, so a listener that connects at once gets a device with
    // its reported name.
    for (const kv::BleScanResult& result : report)
        m_names.insert(result.identifier, result.name);
    publishScanReport(report);
}

QCoro::Task<kv::Status> FakeBleClient::connectDevice(QString identifier) {
    connectRequests.append(identifier);
    auto answering = answer(identifier, connectAnswers.value(identifier, Answer::Accept), true);
    co_return co_await std::move(answering);
}

QCoro::Task<kv::Status> FakeBleClient::disconnectDevice(QString identifier) {
    disconnectRequests.append(identifier);
    auto answering = answer(identifier, disconnectAnswers.value(identifier, Answer::Accept), false);
    co_return co_await std::move(answering);
}

QCoro::Task<kv::Status> FakeBleClient::answer(QString identifier, Answer how, bool connecting) {
    if (how == Answer::Pending) {
        ++m_pending;
        // Drops an outcome left from an earlier call, so finishPending() works only after the
        // pending call has begun.
        m_outcomes.remove(identifier);
        // All pending calls share m_wake. If A and B wait and B is finished, A may wake too, finds
        // no outcome of its own and waits again.
        while (!m_outcomes.contains(identifier)) {
            auto waiting = kv::waitForWake(&m_wake, std::chrono::milliseconds(-1));
            co_await std::move(waiting);
        }
        --m_pending;
        how = m_outcomes.value(identifier) ? Answer::Accept : Answer::Refuse;
    }
    if (how == Answer::Refuse)
        co_return kv::Error{connecting ? QStringLiteral("connection refused")
                                       : QStringLiteral("disconnection refused")};
    const auto same = [&identifier](const std::shared_ptr<kv::BleDevice>& device) {
        return device->identifier() == identifier;
    };
    const bool present = std::any_of(devices.cbegin(), devices.cend(), same);
    // Connecting a device already listed succeeds without a second entry, and disconnecting an
    // absent one succeeds too. A refusal has returned by now and leaves the list as it was.
    if (connecting && !present)
        devices.append(std::make_shared<FakeBleDevice>(m_names.value(identifier), identifier));
    if (!connecting) devices.removeIf(same);
    co_return kv::Status::success();
}

// The outcome must be stored before the wake, or the waiting call would find nothing and go back
// to waiting.
void FakeBleClient::finishPending(const QString& identifier, bool succeed) {
    m_outcomes.insert(identifier, succeed);
    m_wake.wake();
}

QCoro::Task<QString> FakeBleClient::enableBluetooth() {
    ++switchOnRequests;
    const QString answer = switchOnAnswer;
    co_return answer;
}

} // namespace kvtest
