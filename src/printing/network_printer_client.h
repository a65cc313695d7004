// A raw TCP connection to a network receipt printer: connect, write the ticket bytes, disconnect.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;

namespace kv {

class NetworkPrinterTurn;

// One client holds at most one connection. Jobs to the same address (host and port) wait for each
// other across clients: a printer that gets two connections at once interleaves or drops the
// second ticket, so a second connect starts only once the first job has disconnected, and its own
// connect time-out starts then. The client must outlive the tasks it returns.
class NetworkPrinterClient : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 PrinterPort = 9100;
    static constexpr int ConnectTimeoutMs = 5000;
    // How long a job waits after its last write before it disconnects.
    static constexpr int DisconnectDelayMs = 3000;

    // The answer of a connect that worked.
    static QString successMessage();
    // The answer of a connect that was refused or not made within the time-out.
    static QString timeoutMessage();

    explicit NetworkPrinterClient(QObject* parent = nullptr);
    ~NetworkPrinterClient() override;

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    void setDisconnectDelayMs(int ms) { m_disconnectDelayMs = ms; }

    // Waits for the jobs before it to the same address, then connects within the time-out.
    // Answers successMessage() once connected (the printer-reset command is then on its way), or
    // timeoutMessage().
    QCoro::Task<QString> connectToPrinter(QString host);
    // Queues bytes on the connection. Fails, and closes the connection, when there is none or a
    // network error has already ended the job.
    Status write(const QByteArray& bytes);
    // Waits the disconnect delay, then disconnectFromPrinter().
    QCoro::Task<Status> disconnectAfterDelay();
    // Closes the connection once the queued bytes are out (the connect time-out bounds that wait)
    // and lets the next job to the address connect. Fails when a network error, the printer
    // closing the connection included, came after the connect, or bytes were left unsent. Without
    // a connection there is nothing to close and nothing fails.
    QCoro::Task<Status> disconnectFromPrinter();

    // A whole job: connect, write, wait the disconnect delay, disconnect. Fails with the connect's
    // answer or the network error.
    QCoro::Task<Status> printJob(QString host, QByteArray bytes);

    bool isConnected() const;

private:
    void noteJobError(const QString& message);
    void closeNow();
    void endTurn();

    quint16 m_port = PrinterPort;
    int m_connectTimeoutMs = ConnectTimeoutMs;
    int m_disconnectDelayMs = DisconnectDelayMs;
    QTcpSocket* m_socket = nullptr;
    QPointer<NetworkPrinterTurn> m_turn;
    QString m_jobError;
    bool m_disconnecting = false;
    // What the job queued on the connection and what of it went out to the network.
    qint64 m_queuedBytes = 0;
    qint64 m_sentBytes = 0;
};

} // namespace kv
