#include "printing/network_printer_client.h"

#include "foundation/precise_pause.h"
#include "printing/printer_wait.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QTcpSocket>

#include <chrono>

namespace kv {

// One job's place in the line of jobs to one printer address.
class NetworkPrinterTurn : public QObject {
    Q_OBJECT
public:
    bool hasEnded() const { return m_ended; }
    void end() {
        if (m_ended) return;
        m_ended = true;
        emit ended();
    }

signals:
    void ended();

private:
    bool m_ended = false;
};

namespace {

// The latest turn taken for each address, so that the next job knows whom to wait for.
QHash<QString, QPointer<NetworkPrinterTurn>>& latestTurns() {
    static QHash<QString, QPointer<NetworkPrinterTurn>> turns;
    return turns;
}

} // namespace

QString NetworkPrinterClient::successMessage() {
    return QStringLiteral("Success");
}

QString NetworkPrinterClient::timeoutMessage() {
    return QStringLiteral("Error. Printer connection timeout");
}

NetworkPrinterClient::NetworkPrinterClient(QObject* parent) : QObject(parent) {}

NetworkPrinterClient::~NetworkPrinterClient() {
    closeNow();
}

bool NetworkPrinterClient::isConnected() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<QString> NetworkPrinterClient::connectToPrinter(QString host) {
    closeNow();
    m_jobError.clear();

    const QString address = host + QLatin1Char(':') + QString::number(m_port);
    QPointer<NetworkPrinterTurn> before = latestTurns().value(address);
    auto* turn = new NetworkPrinterTurn;
    turn->setParent(this);
    m_turn = turn;
    latestTurns().insert(address, m_turn);
    if (before && !before->hasEnded()) {
        // The wake-up goes through a waiter of this job's own: a wake queued on the earlier turn
        // would be lost if the turn were deleted before it was delivered (a nested event loop
        // that runs deferred deletes first does that), and this job would wait for ever.
        PrinterWait turnWait;
        PrinterWait* waitingTurn = &turnWait;
        connect(before.data(), &NetworkPrinterTurn::ended, waitingTurn, &PrinterWait::wake);
        connect(before.data(), &QObject::destroyed, waitingTurn, &PrinterWait::wake);
        auto earlierEnded = waitForWake(waitingTurn, std::chrono::milliseconds(-1));
        co_await std::move(earlierEnded);
    }

    m_socket = new QTcpSocket(this);
    PrinterWait wait;
    PrinterWait* waiting = &wait;
    connect(m_socket, &QAbstractSocket::connected, waiting, &PrinterWait::wake);
    connect(m_socket, &QAbstractSocket::errorOccurred, waiting, &PrinterWait::wake);
    m_socket->connectToHost(host, m_port);
    if (m_socket->state() != QAbstractSocket::UnconnectedState &&
        m_socket->state() != QAbstractSocket::ConnectedState) {
        auto connecting = waitForWake(waiting, std::chrono::milliseconds(m_connectTimeoutMs));
        co_await std::move(connecting);
    }
    if (!isConnected()) {
        closeNow();
        co_return timeoutMessage();
    }

    disconnect(m_socket, nullptr, waiting, nullptr);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (!m_disconnecting) noteJobError(m_socket->errorString());
    });
    connect(m_socket, &QAbstractSocket::disconnected, this, [this] {
        if (!m_disconnecting) noteJobError(QStringLiteral("The printer closed the connection"));
    });
    m_queuedBytes = 0;
    m_sentBytes = 0;
    connect(m_socket, &QAbstractSocket::bytesWritten, this,
            [this](qint64 written) { m_sentBytes += written; });
    // ESC @: the printer starts from its power-on settings whatever the last job left behind.
    const QByteArray reset("\x1b\x40", 2);
    m_queuedBytes += reset.size();
    m_socket->write(reset);
    co_return successMessage();
}

Status NetworkPrinterClient::write(const QByteArray& bytes) {
    if (!m_jobError.isEmpty()) {
        const QString message = m_jobError;
        closeNow();
        return Error{message};
    }
    if (!isConnected()) {
        closeNow();
        return Error{QStringLiteral("Not connected to the printer")};
    }
    m_queuedBytes += bytes.size();
    if (m_socket->write(bytes) != bytes.size()) {
        const QString message = m_socket->errorString();
        closeNow();
        return Error{message};
    }
    return Status::success();
}

QCoro::Task<Status> NetworkPrinterClient::disconnectAfterDelay() {
    if (m_disconnectDelayMs > 0) {
        auto pause = pauseFor(std::chrono::milliseconds(m_disconnectDelayMs));
        co_await std::move(pause);
    }
    auto closing = disconnectFromPrinter();
    const Status status = co_await std::move(closing);
    co_return status;
}

QCoro::Task<Status> NetworkPrinterClient::disconnectFromPrinter() {
    if (!m_socket) {
        endTurn();
        co_return Status::success();
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        noteJobError(QStringLiteral("The printer closed the connection"));
    m_disconnecting = true;
    if (m_jobError.isEmpty()) {
        PrinterWait wait;
        PrinterWait* waiting = &wait;
        connect(m_socket, &QAbstractSocket::disconnected, waiting, &PrinterWait::wake);
        connect(m_socket, &QAbstractSocket::errorOccurred, waiting, &PrinterWait::wake);
        // Sends what is still queued before the close; a printer that stops reading must not
        // hold the address for ever, so the wait has the connect's bound.
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState) {
            auto closing = waitForWake(waiting, std::chrono::milliseconds(m_connectTimeoutMs));
            co_await std::move(closing);
        }
        // A connection that ended, or was cut, before every byte went out is a failed job,
        // whatever state the socket is left in.
        if (m_socket && ((m_socket->state() != QAbstractSocket::UnconnectedState &&
                          m_socket->bytesToWrite() > 0) ||
                         m_sentBytes < m_queuedBytes))
            noteJobError(QStringLiteral("The printer did not take the whole job"));
    }
    const QString error = m_jobError;
    closeNow();
    if (!error.isEmpty()) co_return Error{error};
    co_return Status::success();
}

QCoro::Task<Status> NetworkPrinterClient::printJob(QString host, QByteArray bytes) {
    auto connecting = connectToPrinter(host);
    const QString answer = co_await std::move(connecting);
    if (answer != successMessage()) co_return Error{answer};
    const Status written = write(bytes);
    if (!written) co_return written;
    auto finishing = disconnectAfterDelay();
    const Status status = co_await std::move(finishing);
    co_return status;
}

void NetworkPrinterClient::noteJobError(const QString& message) {
    if (m_jobError.isEmpty()) m_jobError = message;
}

void NetworkPrinterClient::closeNow() {
    if (m_socket) {
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_disconnecting = false;
    endTurn();
}

void NetworkPrinterClient::endTurn() {
    if (!m_turn) return;
    NetworkPrinterTurn* turn = m_turn.data();
    m_turn = nullptr;
    for (auto it = latestTurns().begin(); it != latestTurns().end();) {
        if (it.value() == turn || it.value().isNull())
            it = latestTurns().erase(it);
        else
            ++it;
    }
    // The turn is this client's child, and a client may go while its turn is being ended: the
    // turn leaves it and goes once its signal is out.
    turn->setParent(nullptr);
    turn->end();
    turn->deleteLater();
}

} // namespace kv

#include "network_printer_client.moc"
