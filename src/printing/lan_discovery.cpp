#include "printing/lan_discovery.h"

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>

namespace kv {

std::optional<QString> lanSubnetOf(const QString& printerAddress) {
    const qsizetype lastPoint = printerAddress.lastIndexOf(QLatin1Char('.'));
    if (lastPoint < 0) return std::nullopt;
    const QString subnet = printerAddress.left(lastPoint);
    const QStringList parts = subnet.split(QLatin1Char('.'));
    if (parts.size() != 3) return std::nullopt;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        if (part.toInt() > 255) return std::nullopt;
    }
    return subnet;
}

QStringList lanHostAddresses(const QString& subnet) {
    QStringList addresses;
    addresses.reserve(255);
    for (int host = 1; host <= 255; ++host)
        addresses.append(subnet + QLatin1Char('.') + QString::number(host));
    return addresses;
}

// One scan's sockets. Deleting it aborts every probe still open, silently.
class TcpLanDiscovery::Scan : public QObject {
public:
    Scan(TcpLanDiscovery* owner, const QString& subnet, quint16 port, int timeoutMs)
        : m_owner(owner) {
        // The probe goes to the numbers themselves, never through a name lookup; leading zeros
        // would otherwise read as octal to some resolvers.
        const QStringList parts = subnet.split(QLatin1Char('.'));
        const quint32 base =
            (parts[0].toUInt() << 24) | (parts[1].toUInt() << 16) | (parts[2].toUInt() << 8);
        m_timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early; a host is given up at its time-out, not before.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Scan::giveUp);
        const QStringList addresses = lanHostAddresses(subnet);
        for (int host = 1; host <= 255; ++host) {
            auto* socket = new QTcpSocket(this);
            m_open.append(socket);
            const QString address = addresses[host - 1];
            connect(socket, &QTcpSocket::connected, this,
                    [this, socket, address] { end(socket, address, true); });
            connect(socket, &QTcpSocket::errorOccurred, this,
                    [this, socket, address] { end(socket, address, false); });
            socket->setProperty("lanAddress", address);
            socket->connectToHost(QHostAddress(base | quint32(host)), port);
        }
        m_starting = false;
        m_timer.start(timeoutMs);
        finishIfDone();
    }

    // No result after this; the sockets close silently.
    void cancel() {
        m_stopped = true;
        m_timer.stop();
        for (QTcpSocket* socket : std::as_const(m_open)) {
            socket->disconnect(this);
            socket->abort();
        }
        m_open.clear();
    }

private:
    void end(QTcpSocket* socket, const QString& address, bool accepted) {
        if (!m_open.removeOne(socket)) return;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        report(address, accepted);
    }

    void giveUp() {
        const QList<QTcpSocket*> late = m_open;
        for (QTcpSocket* socket : late)
            end(socket, socket->property("lanAddress").toString(), false);
    }

    // A listener may start a new scan from a result, which cancels this one.
    void report(const QString& address, bool accepted) {
        if (m_stopped) return;
        emit m_owner->result(address, accepted);
        finishIfDone();
    }

    void finishIfDone() {
        if (m_stopped || m_starting || m_finished || !m_open.isEmpty()) return;
        m_finished = true;
        m_timer.stop();
        emit m_owner->finished();
    }

    TcpLanDiscovery* m_owner;
    QTimer m_timer;
    QList<QTcpSocket*> m_open;
    bool m_starting = true;
    bool m_stopped = false;
    bool m_finished = false;
};

TcpLanDiscovery::TcpLanDiscovery(QObject* parent) : LanDiscovery(parent) {}

TcpLanDiscovery::~TcpLanDiscovery() {
    if (m_scan) m_scan->cancel();
}

void TcpLanDiscovery::discover(const QString& subnet) {
    stop();
    m_scan = std::make_unique<Scan>(this, subnet, m_port, m_timeoutMs);
}

void TcpLanDiscovery::stop() {
    if (!m_scan) return;
    m_scan->cancel();
    // A scan may be stopped from inside one of its own results; it is deleted only after that.
    m_scan.release()->deleteLater();
}

} // namespace kv
