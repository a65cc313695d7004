#include "support/fake_ble.h"

#include <QCoro/QCoroTimer>

namespace kvtest {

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
        co_await QCoro::sleepFor(timeout);
        co_return kv::Error{QStringLiteral("write timed out")};
    case Answer::FailAtChunk:
        if (chunk == m_failAt) co_return kv::Error{QStringLiteral("device disconnected")};
        break;
    }
    m_accepted.append(value);
    co_return kv::Status::success();
}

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
    if (queryError) co_return kv::Error{*queryError};
    kv::BleDeviceList answer = devices;
    co_return answer;
}

} // namespace kvtest
