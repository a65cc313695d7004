/*
 * Runs a node script as a child process and talks to it in lines of text: commands go to its
 * standard input, and its standard output carries both replies and JSON records. readOutput()
 * sorts that output into two lists, which command() and records() then search. start() has to
 * succeed before the other commands make sense, since it launches the process and learns the port.
 */
#include "support/socket_io_peer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace kvtest {
namespace {

QString nodeProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("node"));
}

QString peerFolder() {
    return qEnvironmentVariable("KV_SOURCE_DIR") + QStringLiteral("/tools/realtime_peer");
}

} // namespace

bool SocketIoPeer::nodeAvailable() {
    return !nodeProgram().isEmpty();
}

QString SocketIoPeer::nodeMissingMessage() {
    return QStringLiteral("node is not installed; scripts/setup.sh installs it and the npm "
                          "socket.io peer");
}

SocketIoPeer::SocketIoPeer(QObject* parent) : QObject(parent) {
    // The server's error output goes straight to the test's own, so it can be seen and does not
    // mix with the lines that readOutput() parses.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &SocketIoPeer::readOutput);
}

// Asks the server to quit, gives it up to five seconds, then kills it and waits again, so that a
// hung server does not outlive the test.
SocketIoPeer::~SocketIoPeer() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SocketIoPeer::start(QString* error, const QStringList& extraArguments) {
    const QString folder = peerFolder();
    if (qEnvironmentVariable("KV_SOURCE_DIR").isEmpty()) {
        *error = QStringLiteral("KV_SOURCE_DIR is not set (CTest sets it to the source folder)");
        return false;
    }
    if (!QFileInfo::exists(folder + QStringLiteral("/node_modules/socket.io/package.json"))) {
        *error = QStringLiteral("socket.io is not installed in %1: run scripts/setup.sh (npm ci)")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    m_process.setWorkingDirectory(folder);
    // Port 0 lets the system pick a free port, so parallel tests do not collide; the server's
    // first reply tells which one it got.
    m_process.start(nodeProgram(), QStringList{QStringLiteral("server.js"),
                                               QStringLiteral("--port"), QStringLiteral("0")} +
                                       extraArguments);
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("node did not start: %1").arg(m_process.errorString());
        return false;
    }
    // The empty line sends nothing and just waits for the message that the server prints by itself
    // once it listens.
    if (!command(QString(), QStringLiteral("listening "), 20000)) {
        *error = QStringLiteral("the socket.io peer did not report that it listens");
        return false;
    }
    // "listening " is ten characters long, so "listening 40123" leaves "40123". Text that is no
    // valid port converts to 0 and makes start() return false.
    m_port = m_replies.constLast().mid(10).toUShort();
    return m_port != 0;
}

QString SocketIoPeer::setting() const {
    return QStringLiteral("ws://127.0.0.1:%1").arg(m_port);
}

bool SocketIoPeer::emitToAll(const QString& event, const QString& jsonArgument) {
    QString line = QStringLiteral("emit ") + event;
    if (!jsonArgument.isEmpty()) line += u' ' + jsonArgument;
    return command(line, QStringLiteral("emitted "));
}

bool SocketIoPeer::dropAll() {
    return command(QStringLiteral("drop"), QStringLiteral("dropped "));
}
bool SocketIoPeer::kickAll() {
    return command(QStringLiteral("kick"), QStringLiteral("kicked "));
}

bool SocketIoPeer::sendRaw(const QString& text) {
    return command(QStringLiteral("raw ") + text, QStringLiteral("sent "));
}

bool SocketIoPeer::stopListening() {
    return command(QStringLiteral("stop"), QStringLiteral("stopped"));
}

bool SocketIoPeer::startListening() {
    return command(QStringLiteral("start"), QStringLiteral("listening "));
}

// Sends one line and waits for a reply that begins with the prefix. False means that the time ran
// out or the process ended.
bool SocketIoPeer::command(const QString& line, const QString& replyPrefix, int timeoutMs) {
    // Replies are kept for the object's whole life, so the search starts at the old size.
    // Otherwise a second drop would be satisfied at once by the "dropped " line of the first.
    const qsizetype before = m_replies.size();
    if (!line.isEmpty()) m_process.write(line.toUtf8() + '\n');
    // Waits on the event loop, so the clients under test keep running meanwhile.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (qsizetype i = before; i < m_replies.size(); ++i)
            if (m_replies.at(i).startsWith(replyPrefix)) return true;
        // Checked after the replies, so an answer read before the process ended still counts.
        if (m_process.state() == QProcess::NotRunning) return false;
        QTest::qWait(10);
    }
    return false;
}

void SocketIoPeer::readOutput() {
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end;
    // Output arrives in arbitrary pieces, so only complete lines are taken. After "sent 1\n{\"ki"
    // the reply "sent 1" is stored and the rest stays in the buffer until its line break comes.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (line.startsWith('{')) {
            // The last argument turns exceptions off: a malformed line comes back as discarded and
            // is dropped.
            auto record =
                nlohmann::ordered_json::parse(line.constBegin(), line.constEnd(), nullptr, false);
            if (!record.is_discarded()) m_records.append(std::move(record));
        } else if (!line.isEmpty()) {
            m_replies.append(QString::fromUtf8(line));
        }
    }
}

QList<nlohmann::ordered_json> SocketIoPeer::records() {
    // Picks up output that has arrived in the process but not yet been handled through the signal.
    readOutput();
    return m_records;
}

QList<nlohmann::ordered_json> SocketIoPeer::records(const char* kind, const QString& event) {
    QList<nlohmann::ordered_json> out;
    const std::string eventName = event.toStdString();
    for (const auto& record : records()) {
        // A record without the field reads as an empty string, so it does not match and does not
        // throw.
        if (record.value("kind", std::string()) != kind) continue;
        if (!event.isEmpty() && record.value("event", std::string()) != eventName) continue;
        out.append(record);
    }
    return out;
}

int SocketIoPeer::count(const char* kind, const QString& event) {
    return static_cast<int>(records(kind, event).size());
}

} // namespace kvtest
