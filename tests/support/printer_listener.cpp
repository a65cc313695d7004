#include "support/printer_listener.h"

#include <QTcpSocket>
#include <QTest>

#include <chrono>

namespace kvtest {

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

PrinterListener::PrinterListener(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &PrinterListener::accept);
}

PrinterListener::~PrinterListener() {
    close();
}

void PrinterListener::setMode(Mode mode, qint64 dropAfterBytes) {
    const bool wasStalling = m_mode == Mode::StallConnect;
    m_mode = mode;
    m_dropAfterBytes = dropAfterBytes;
    // The accept queue's length is fixed when listening starts, so a change to or from a full
    // queue listens again on the same port.
    if (m_server.isListening() && (wasStalling || mode == Mode::StallConnect)) {
        const quint16 port = m_port;
        close();
        listen(port);
    }
}

bool PrinterListener::listen(quint16 port) {
    // With a queue of length 0 the kernel holds one finished handshake and drops every further
    // SYN while nobody accepts, so a client's connect neither succeeds nor is refused.
    m_server.setListenBacklogSize(m_mode == Mode::StallConnect ? 0 : 50);
    if (!m_server.listen(m_host, port)) return false;
    m_port = m_server.serverPort();
    if (m_mode == Mode::StallConnect) {
        m_server.pauseAccepting();
        return fillAcceptQueue();
    }
    return true;
}

bool PrinterListener::fillAcceptQueue() {
    for (int i = 0; i < 4; ++i) {
        auto* filler = new QTcpSocket(this);
        m_fillers << filler;
        filler->connectToHost(m_host, m_port);
        if (!filler->waitForConnected(100)) return true;
    }
    return false;
}

void PrinterListener::close() {
    m_server.close();
    for (QTcpSocket* filler : std::as_const(m_fillers)) {
        filler->abort();
        filler->deleteLater();
    }
    m_fillers.clear();
}

int PrinterListener::closedCount() const {
    int count = 0;
    for (const Connection& connection : m_connections)
        if (connection.closedNs >= 0) ++count;
    return count;
}

bool PrinterListener::waitForClosed(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return closedCount() >= count; }, timeoutMs);
}

void PrinterListener::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        const int index = int(m_connections.size());
        Connection connection;
        connection.connectedNs = nowNs();
        m_connections << connection;
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, index] {
            if (m_mode == Mode::Print) readFrom(socket, index);
            markClosed(index);
        });
        switch (m_mode) {
        case Mode::DropOnAccept:
            socket->abort();
            markClosed(index);
            break;
        case Mode::StallRead:
            // Qt would otherwise go on taking bytes off the network into the socket's own
            // buffer, unread; a printer that stops reading takes nothing more.
            socket->setReadBufferSize(1);
            break;
        case Mode::StallConnect:
            break;
        case Mode::Print:
        case Mode::DropAfterBytes:
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket, index] { readFrom(socket, index); });
            readFrom(socket, index);
            break;
        }
    }
}

void PrinterListener::readFrom(QTcpSocket* socket, int index) {
    Connection& connection = m_connections[index];
    if (connection.closedNs >= 0) return;
    qint64 wanted = socket->bytesAvailable();
    if (m_mode == Mode::DropAfterBytes)
        wanted = qMin(wanted, m_dropAfterBytes - connection.bytes.size());
    if (wanted > 0) {
        const QByteArray bytes = socket->read(wanted);
        connection.bytes += bytes;
        connection.chunks << Chunk{nowNs(), bytes};
    }
    if (m_mode == Mode::DropAfterBytes && connection.bytes.size() >= m_dropAfterBytes) {
        socket->abort();
        markClosed(index);
    }
}

void PrinterListener::markClosed(int index) {
    Connection& connection = m_connections[index];
    if (connection.closedNs < 0) connection.closedNs = nowNs();
}

} // namespace kvtest
