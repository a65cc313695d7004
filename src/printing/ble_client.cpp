/*
 * Keeps a client's scan listeners and gives the default answers of a client that cannot scan or
 * connect. The client shares ownership of the listener table while a subscription holds it weakly,
 * so the two can be destroyed in either order.
 */
#include "printing/ble_client.h"

#include <QMap>

namespace kv {

struct BleScanListeners {
    QMap<int, BleScanListener> listeners;
    // Ids only grow, so a listener added during a report is not taken for one that has just ended.
    int next = 0;
};

BleScanSubscription::BleScanSubscription(std::weak_ptr<BleScanListeners> listeners, int id)
    : m_listeners(std::move(listeners)), m_id(id) {}

BleScanSubscription::~BleScanSubscription() {
    if (const auto listeners = m_listeners.lock()) listeners->listeners.remove(m_id);
}

BleClient::BleClient() : m_listeners(std::make_shared<BleScanListeners>()) {}

BleClient::~BleClient() = default;

QCoro::Task<Status> BleClient::startScan(std::chrono::milliseconds timeout) {
    Q_UNUSED(timeout);
    co_return Error{QStringLiteral("Bluetooth scanning is not available")};
}

void BleClient::stopScan() {}

QCoro::Task<Status> BleClient::connectDevice(QString identifier) {
    co_return Error{QStringLiteral("cannot connect %1 here").arg(identifier)};
}

QCoro::Task<Status> BleClient::disconnectDevice(QString identifier) {
    co_return Error{QStringLiteral("cannot disconnect %1 here").arg(identifier)};
}

QCoro::Task<QString> BleClient::enableBluetooth() {
    co_return QStringLiteral("false");
}

std::unique_ptr<BleScanSubscription> BleClient::subscribeScanReports(BleScanListener listener) {
    const int id = m_listeners->next++;
    m_listeners->listeners.insert(id, std::move(listener));
    return std::unique_ptr<BleScanSubscription>(new BleScanSubscription(m_listeners, id));
}

void BleClient::publishScanReport(const BleScanReport& report) {
    // A copy of the ids: a listener may end subscriptions, its own included.
    const QList<int> ids = m_listeners->listeners.keys();
    // Holds the table in case a listener destroys the client during the report.
    const std::shared_ptr<BleScanListeners> keep = m_listeners;
    for (int id : ids) {
        const auto found = keep->listeners.constFind(id);
        if (found == keep->listeners.constEnd()) continue;
        // Copied because the listener may remove its own entry, and with it the stored function,
        // while it runs.
        const BleScanListener listener = *found;
        if (listener) listener(report);
    }
}

} // namespace kv
