// The npm socket.io v4 test server (tools/realtime_peer) as a child process the test drives.
#pragma once

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace kvtest {

// Keeps the server's records of what clients did and sends it the commands that make it emit,
// drop or disconnect clients, and stop and start listening. The process ends with the object.
class SocketIoPeer : public QObject {
    Q_OBJECT
public:
    // Without node the peer cannot run; the tests skip with this in their message.
    static bool nodeAvailable();
    static QString nodeMissingMessage();

    explicit SocketIoPeer(QObject* parent = nullptr);
    ~SocketIoPeer() override;

    // Starts the server on a free port (extra arguments as "--ping-interval", "300") and waits
    // until it listens. False with `error` filled when it does not come up.
    bool start(QString* error, const QStringList& extraArguments = {});
    quint16 port() const { return m_port; }
    // "ws://127.0.0.1:<port>", the form of the real-time server setting.
    QString setting() const;

    // Commands; each waits for the server's one-line reply.
    bool emitToAll(const QString& event, const QString& jsonArgument = QString());
    bool dropAll();
    bool kickAll();
    bool sendRaw(const QString& text);
    bool stopListening();
    bool startListening();

    // Every record so far (each a JSON object with "kind").
    QList<nlohmann::ordered_json> records();
    // Records of one kind ("connect", "event", "disconnect", "pong"), of one event name when
    // given.
    QList<nlohmann::ordered_json> records(const char* kind, const QString& event = QString());
    int count(const char* kind, const QString& event = QString());
    QStringList replies() const { return m_replies; }

private:
    bool command(const QString& line, const QString& replyPrefix, int timeoutMs = 10000);
    void readOutput();

    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_buffer;
    QList<nlohmann::ordered_json> m_records;
    QStringList m_replies;
};

} // namespace kvtest
