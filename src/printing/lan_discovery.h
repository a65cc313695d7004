// Finds the hosts of one /24 subnet that accept a TCP connection on the printer port.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kv {

// The subnet to scan for a stored network printer address: the text before its last point, when
// that text is three decimal numbers of 0 to 255 ("192.168.1" for "192.168.1.50"). Anything else
// (a host name, "1.2", "192.168.256.1") has no subnet, so no scan can reach a host the user did
// not mean.
std::optional<QString> lanSubnetOf(const QString& printerAddress);
// The 255 addresses of a scan of `subnet`: subnet.1 to subnet.255.
QStringList lanHostAddresses(const QString& subnet);

// A scan of one subnet. Results come one per host as its probe ends, then finished() once every
// probe has ended. Starting a scan ends the earlier one: none of its results come after that.
class LanDiscovery : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LanDiscovery() override = default;

    // `subnet` must come from lanSubnetOf().
    virtual void discover(const QString& subnet) = 0;
    // Ends the running scan, if any, without further results.
    virtual void stop() = 0;

signals:
    // `accepted`: the host took the connection (which was closed at once).
    void result(const QString& address, bool accepted);
    void finished();
};

// The real scan: one QTcpSocket per host, all 255 at once, each given up after the time-out.
class TcpLanDiscovery : public LanDiscovery {
    Q_OBJECT
public:
    static constexpr quint16 PrinterPort = 9100;
    static constexpr int ProbeTimeoutMs = 3000;

    explicit TcpLanDiscovery(QObject* parent = nullptr);
    ~TcpLanDiscovery() override;

    void setPort(quint16 port) { m_port = port; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    void discover(const QString& subnet) override;
    void stop() override;

private:
    class Scan;
    quint16 m_port = PrinterPort;
    int m_timeoutMs = ProbeTimeoutMs;
    std::unique_ptr<Scan> m_scan;
};

} // namespace kv
