// A bare HTTP server on 127.0.0.1 that answers every request in one chosen way a faulty server or
// network would: whole, cut short, never, or closed at once; a large body is sent a slice at a time
// as fast as the client takes it, and the server notes how much it had sent when the client left.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace kvtest {

class RawHttpServer : public QObject {
public:
    enum class Sending {
        WithLength, // Content-Length, then the whole body
        UntilClose, // no length: the body ends when the server closes the connection
        CutShort,   // a Content-Length twice the body's, then a close after the body
        Never,      // the request is read and never answered
        Close,      // the request is read and the connection closed without a word
    };

    Sending sending = Sending::WithLength;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;  // sent first
    qint64 size = 0;  // the whole body's size: past `body`, blanks
    qint64 sent = 0;  // bytes the client has taken
    int requests = 0; // requests read
    bool clientLeftEarly = false;

    bool start() {
        connect(&m_server, &QTcpServer::newConnection, this, &RawHttpServer::accept);
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    QUrl url(const QString& path) const { return QUrl(baseUrl() + path); }
    qint64 total() const { return std::max<qint64>(size, body.size()); }

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            auto queued = std::make_shared<qint64>(0);
            auto answered = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket, request, queued, answered] {
                        if (*answered) return;
                        request->append(socket->readAll());
                        if (!request->contains("\r\n\r\n")) return;
                        *answered = true;
                        ++requests;
                        answer(*socket, queued);
                    });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, queued] {
                if (*queued < total() && sending != Sending::CutShort &&
                    sending != Sending::Never && sending != Sending::Close)
                    clientLeftEarly = true;
                socket->deleteLater();
            });
        }
    }
    void answer(QTcpSocket& socket, const std::shared_ptr<qint64>& queued) {
        if (sending == Sending::Never) return;
        if (sending == Sending::Close) {
            socket.disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\n";
        if (sending == Sending::WithLength)
            head += "Content-Length: " + QByteArray::number(total()) + "\r\n";
        if (sending == Sending::CutShort)
            head += "Content-Length: " + QByteArray::number(total() * 2) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket.write(head);
        connect(&socket, &QTcpSocket::bytesWritten, this,
                [this, &socket, queued] { pump(socket, *queued); });
        pump(socket, *queued);
    }
    void pump(QTcpSocket& socket, qint64& queued) {
        static const QByteArray blanks(64 * 1024, ' ');
        while (socket.bytesToWrite() < 4 * blanks.size() && queued < total()) {
            if (queued < body.size()) {
                const qint64 count = std::min<qint64>(blanks.size(), body.size() - queued);
                socket.write(body.constData() + queued, count);
                queued += count;
                continue;
            }
            const qint64 count = std::min<qint64>(blanks.size(), total() - queued);
            socket.write(blanks.constData(), count);
            queued += count;
        }
        sent = std::max(sent, queued - socket.bytesToWrite());
        if (queued >= total() && socket.bytesToWrite() == 0) socket.disconnectFromHost();
    }

    QTcpServer m_server;
};

} // namespace kvtest
