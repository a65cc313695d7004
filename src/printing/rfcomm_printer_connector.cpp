/*
 * Drives one Bluetooth serial link at a time through coroutines that suspend on socket signals.
 * connectPrinter reuses the socket for the same address or replaces it, and awaitConnected waits
 * for the outcome; send then queues bytes and waits for the socket's buffer to drain. m_socket can
 * change during a suspension, so a waiting coroutine holds its own QPointer and compares it with
 * m_socket before it closes anything. fail() records the message and closes the link, so the next
 * connect starts with a fresh socket.
 */
#include "printing/rfcomm_printer_connector.h"

#include "printing/printer_wait.h"

#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QDeadlineTimer>
#include <QDebug>

namespace kv {

namespace {

// The states in which a connect is still under way; any other state, closing included, ends the
// wait in awaitConnected.
bool isLinking(QBluetoothSocket::SocketState state) {
    return state == QBluetoothSocket::SocketState::ServiceLookupState ||
           state == QBluetoothSocket::SocketState::ConnectingState;
}

QString notForUsb() {
    return QStringLiteral("USB printers are not reached over Bluetooth");
}

} // namespace

RfcommPrinterConnector::~RfcommPrinterConnector() {
    close();
}

bool RfcommPrinterConnector::isConnected() const {
    return m_socket && m_socket->state() == QBluetoothSocket::SocketState::ConnectedState;
}

QCoro::Task<QList<SystemPrinter>> RfcommPrinterConnector::usbPrinters() {
    co_return QList<SystemPrinter>();
}

QCoro::Task<bool> RfcommPrinterConnector::connectPrinter(PrinterInput input, PrinterKind kind) {
    if (kind != PrinterKind::Bluetooth) {
        m_lastError = notForUsb();
        co_return false;
    }
    const QBluetoothAddress address(input.address.trimmed());
    // Text that does not parse gives a null address. The check comes before close(), so a bad
    // address leaves an existing link as it was.
    if (address.isNull()) {
        m_lastError = QStringLiteral("\"%1\" of %2 is not a Bluetooth address")
                          .arg(input.address, input.name);
        co_return false;
    }
    // A socket for this address that is neither connected nor linking falls through and is
    // replaced below.
    if (m_socket && m_address == address) {
        if (isConnected()) co_return true;
        // A connect already under way to this printer (an earlier ticket's) is waited for,
        // rather than broken off and started again.
        if (isLinking(m_socket->state())) {
            auto linking = awaitConnected(m_socket);
            const bool linked = co_await std::move(linking);
            co_return linked;
        }
    }
    close();
    m_address = address;
    m_socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
    // The Serial Port Profile, 00001101-0000-1000-8000-00805F9B34FB: the system looks up the
    // printer's RFCOMM channel for it.
    const QBluetoothUuid serialPort(QBluetoothUuid::ServiceClassUuid::SerialPort);
    // Keeps this attempt's own socket, since another call may put a new one in m_socket while this
    // one waits.
    QPointer<QBluetoothSocket> socket = m_socket;
    socket->connectToService(address, serialPort);
    auto linking = awaitConnected(socket);
    const bool linked = co_await std::move(linking);
    co_return linked;
}

QCoro::Task<bool> RfcommPrinterConnector::awaitConnected(QPointer<QBluetoothSocket> socket) {
    if (socket && isLinking(socket->state())) {
        PrinterWait wait;
        PrinterWait* waiting = &wait;
        QObject::connect(socket, &QBluetoothSocket::stateChanged, waiting, &PrinterWait::wake);
        QObject::connect(socket, &QBluetoothSocket::errorOccurred, waiting, &PrinterWait::wake);
        QObject::connect(socket, &QObject::destroyed, waiting, &PrinterWait::wake);
        // The service lookup and the connect are two states of one link; the time-out covers both.
        const QDeadlineTimer deadline(m_connectTimeout);
        // A wake is not yet an outcome: the change from service lookup to connecting also fires
        // stateChanged, so the state is read again.
        while (socket && isLinking(socket->state()) && !deadline.hasExpired()) {
            const std::chrono::milliseconds remaining(deadline.remainingTime());
            auto woken = waitForWake(waiting, remaining);
            co_await std::move(woken);
        }
    }
    if (socket && socket->state() == QBluetoothSocket::SocketState::ConnectedState) co_return true;
    // The socket is no longer the current one, so only the message is set; fail() would close the
    // link that took its place.
    if (socket != m_socket) {
        m_lastError = QStringLiteral("The link was replaced by another printer's");
        co_return false;
    }
    // A plain time-out leaves the socket without an error of its own, so the message is built from
    // the address and the limit.
    fail(socket && socket->error() != QBluetoothSocket::SocketError::NoSocketError
             ? socket->errorString()
             : QStringLiteral("No Bluetooth link to %1 within %2 ms")
                   .arg(m_address.toString())
                   .arg(m_connectTimeout.count()));
    co_return false;
}

QCoro::Task<bool> RfcommPrinterConnector::send(QByteArray bytes, PrinterKind kind) {
    if (kind != PrinterKind::Bluetooth) {
        m_lastError = notForUsb();
        co_return false;
    }
    if (!isConnected()) {
        m_lastError = QStringLiteral("No Bluetooth printer is connected");
        co_return false;
    }
    QPointer<QBluetoothSocket> socket = m_socket;
    // write() only queues the bytes; a smaller count than asked for, or -1, ends the link at once.
    if (socket->write(bytes) != bytes.size()) {
        fail(socket->errorString());
        co_return false;
    }
    PrinterWait wait;
    PrinterWait* waiting = &wait;
    qint64 written = 0;
    // The wait object is the connection's context, so the connection ends with it and the lambda
    // cannot outlive the counter it captures by reference.
    QObject::connect(socket, &QBluetoothSocket::bytesWritten, waiting,
                     [&written, waiting](qint64 n) {
                         written += n;
                         waiting->wake();
                     });
    QObject::connect(socket, &QBluetoothSocket::errorOccurred, waiting, &PrinterWait::wake);
    QObject::connect(socket, &QBluetoothSocket::disconnected, waiting, &PrinterWait::wake);
    QObject::connect(socket, &QObject::destroyed, waiting, &PrinterWait::wake);
    // The time-out bounds each pause, not the whole job. With a limit of 5 s, a job of 12 s
    // succeeds as long as some bytes leave within every 5 s.
    while (socket && socket->state() == QBluetoothSocket::SocketState::ConnectedState &&
           socket->bytesToWrite() > 0) {
        const qint64 before = written;
        auto woken = waitForWake(waiting, m_stallTimeout);
        co_await std::move(woken);
        // The counter did not move during the wait though the link is still up, which counts as a
        // stall.
        if (written == before && socket &&
            socket->state() == QBluetoothSocket::SocketState::ConnectedState) {
            if (socket == m_socket)
                fail(QStringLiteral("The printer took no bytes for %1 ms")
                         .arg(m_stallTimeout.count()));
            co_return false;
        }
    }
    // The loop ends when the buffer is empty or the link is lost, so a link still connected here
    // means all bytes were handed on.
    if (socket && socket->state() == QBluetoothSocket::SocketState::ConnectedState) co_return true;
    if (socket == m_socket)
        fail(socket ? socket->errorString() : QStringLiteral("The Bluetooth link closed"));
    co_return false;
}

void RfcommPrinterConnector::fail(const QString& message) {
    m_lastError = message.isEmpty() ? QStringLiteral("The Bluetooth link failed") : message;
    qDebug().noquote() << "Bluetooth printer" << m_address.toString() << ":" << m_lastError;
    close();
}

void RfcommPrinterConnector::close() {
    if (!m_socket) return;
    QBluetoothSocket* socket = m_socket;
    // Cleared before abort(), whose signals can wake a waiting coroutine; that coroutine then sees
    // its socket is not the current one and leaves the connector's link alone.
    m_socket = nullptr;
    socket->abort();
    // Deletion is deferred because close() can run while one of this socket's own signals is being
    // delivered.
    socket->deleteLater();
}

} // namespace kv
