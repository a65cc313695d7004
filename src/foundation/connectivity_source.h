// Where the application hears of connectivity changes: the platform's service in the product, a
// fake in tests.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace kv {

// Delivers connection kinds as texts: "none", "wifi", "ethernet", "mobile", "vpn", "bluetooth",
// "other". start() is called once by the listener; a source may deliver the present kind then.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ConnectivitySource() override;

    virtual void start() = 0;

    // The platform's source (Qt's network information service). When the platform has no
    // backend it delivers nothing.
    static std::unique_ptr<ConnectivitySource> createPlatformSource();

signals:
    void connectivityChanged(const QString& kind);
};

// A source driven by hand, for tests and for runs without a platform service.
class ManualConnectivitySource : public ConnectivitySource {
    Q_OBJECT
public:
    using ConnectivitySource::ConnectivitySource;
    void start() override { ++m_starts; }
    void deliver(const QString& kind) { emit connectivityChanged(kind); }
    int startCount() const { return m_starts; }

private:
    int m_starts = 0;
};

} // namespace kv
