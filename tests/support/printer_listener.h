// A TCP listener standing in for a network receipt printer: it records what each connection sent.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

namespace kvtest {

// Listens on 127.0.0.N (N = 1 unless set) and keeps, per connection, the bytes received and when
// they came. Behaviours a faulty printer shows are switched on by mode. Times are nanoseconds of
// the monotonic clock, comparable across listeners.
class PrinterListener : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Print,          // accept and read everything until the client closes
        StallConnect,   // connects never complete: the accept queue is kept full
        StallRead,      // accept, never read
        DropOnAccept,   // close each connection right after accepting it
        DropAfterBytes, // read `dropAfterBytes` bytes, then close
    };

    struct Chunk {
        qint64 atNs = 0;
        QByteArray bytes;
    };
    struct Connection {
        qint64 connectedNs = -1;
        qint64 closedNs = -1; // -1 while open
        QByteArray bytes;
        QList<Chunk> chunks;
    };

    explicit PrinterListener(QObject* parent = nullptr);
    ~PrinterListener() override;

    void setHostNumber(int n) { m_host = QHostAddress(QStringLiteral("127.0.0.%1").arg(n)); }
    QString host() const { return m_host.toString(); }
    void setMode(Mode mode, qint64 dropAfterBytes = 0);

    // Listens on `port` (0: any free one). False when the port cannot be had.
    bool listen(quint16 port = 0);
    // Stops listening: connects to port() are refused from now on.
    void close();
    quint16 port() const { return m_port; }

    const QList<Connection>& connections() const { return m_connections; }
    int closedCount() const;
    // Processes events until `count` connections have closed, at most `timeoutMs`.
    bool waitForClosed(int count, int timeoutMs = 5000);

private:
    void accept();
    void readFrom(QTcpSocket* socket, int index);
    void markClosed(int index);
    bool fillAcceptQueue();

    QTcpServer m_server;
    QHostAddress m_host{QHostAddress::LocalHost};
    quint16 m_port = 0;
    Mode m_mode = Mode::Print;
    qint64 m_dropAfterBytes = 0;
    QList<Connection> m_connections;
    QList<QTcpSocket*> m_fillers;
};

} // namespace kvtest
