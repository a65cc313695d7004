#include "foundation/connectivity_source.h"

#include <QDebug>
#include <QNetworkInformation>
#include <QTimer>

namespace kv {

ConnectivitySource::~ConnectivitySource() = default;

namespace {

// Qt reports reachability and the transport separately; the listeners want one kind.
QString kindOf(QNetworkInformation* info) {
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return QStringLiteral("none");
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::WiFi:
        return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Cellular:
        return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::Bluetooth:
        return QStringLiteral("bluetooth");
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return QStringLiteral("other");
}

class PlatformConnectivitySource : public ConnectivitySource {
public:
    void start() override {
        if (!QNetworkInformation::loadBackendByFeatures(
                QNetworkInformation::Feature::Reachability)) {
            qDebug() << "No connectivity service on this platform; staying online";
            return;
        }
        QNetworkInformation* info = QNetworkInformation::instance();
        auto report = [this, info] {
            // While the backend cannot tell, it says nothing that should move the flag.
            if (info->reachability() == QNetworkInformation::Reachability::Unknown) return;
            emit connectivityChanged(kindOf(info));
        };
        connect(info, &QNetworkInformation::reachabilityChanged, this, report);
        connect(info, &QNetworkInformation::transportMediumChanged, this, report);
        // The present state counts like a change, delivered after the caller has returned.
        QTimer::singleShot(0, this, report);
    }
};

} // namespace

std::unique_ptr<ConnectivitySource> ConnectivitySource::createPlatformSource() {
    return std::make_unique<PlatformConnectivitySource>();
}

} // namespace kv
