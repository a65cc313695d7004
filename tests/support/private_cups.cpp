/*
 * Brings up a real cupsd for a test, with its configuration, spool and logs inside one temporary
 * folder. start() finds the program, picks a port, writes two configuration files that carry the
 * port and folder, launches the daemon and probes the port until a connection succeeds.
 * addRawQueue() then runs lpadmin against that same port, so it needs a successful start() first.
 * Failures are reported through the error string, with cupsd's own log added once the daemon has
 * been launched.
 */
#include "support/private_cups.h"

#include "support/end_process.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace kvtest {

namespace {

// Listening on port 0 makes the system pick an unused port. The probe stops listening when it goes
// out of scope, which frees that port for cupsd to bind. 0 means that no port could be had.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

// An ordinary user's PATH often lacks the sbin folders where cupsd and lpadmin live, so these are
// searched second. The result is empty when neither search finds the program.
QString findSystemProgram(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name,
            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

} // namespace

PrivateCups::~PrivateCups() {
    stop();
}

QString PrivateCups::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// Reads the path that the ErrorLog line in writeConfiguration() names; the two must change
// together. A log that cannot be opened gives a placeholder, so callers can put the result
// straight into a message.
QString PrivateCups::errorLog() const {
    QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("(no error log)");
    return QString::fromUtf8(file.readAll());
}

// Needs m_port already chosen and m_dir valid, since both are written into the files.
bool PrivateCups::writeConfiguration(QString* error) {
    // Run as root, cupsd hands its back ends to the "lp" user, which must reach the spool.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    const QDir root(m_dir.path());
    for (const char* folder : {"cache", "state", "log", "spool", "spool/tmp"}) {
        if (!root.mkpath(QString::fromLatin1(folder))) {
            *error = QStringLiteral("cannot make %1 in %2")
                         .arg(QString::fromLatin1(folder), m_dir.path());
            return false;
        }
    }
    const QString cupsd =
        QStringLiteral("Listen 127.0.0.1:%1\n"
                       "LogLevel debug\n"
                       "Browsing No\n"
                       "WebInterface No\n"
                       "DefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow "
                       "127.0.0.1\n  </Limit>\n"
                       "</Policy>\n")
            .arg(m_port);
    const QString p = m_dir.path();
    // One arg() call replaces every %1, so with the folder /tmp/x the spool becomes /tmp/x/spool
    // and the log /tmp/x/log/error_log. FileDevice lets queues print to file: URIs.
    const QString files = QStringLiteral("ServerRoot %1\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "FileDevice Yes\n"
                                         "Sandboxing Relaxed\n")
                              .arg(p);
    if (!writeText(root.filePath(QStringLiteral("cupsd.conf")), cupsd) ||
        !writeText(root.filePath(QStringLiteral("cups-files.conf")), files)) {
        *error = QStringLiteral("cannot write the configuration in %1").arg(p);
        return false;
    }
    return true;
}

bool PrivateCups::start(QString* error) {
    const QString program = findSystemProgram(QStringLiteral("cupsd"));
    if (program.isEmpty()) {
        *error = QStringLiteral("cupsd is not installed (Debian package cups)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    m_port = freePort();
    if (m_port == 0) {
        *error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    if (!writeConfiguration(error)) return false;

    // With both channels merged, the readAll() in the failure message also holds what cupsd wrote
    // to standard error.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so m_cupsd stays the daemon itself and stop() ends the
    // right process. -c and -s replace the system's two configuration files with the private ones.
    m_cupsd.start(program, {QStringLiteral("-f"), QStringLiteral("-c"),
                            m_dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                            m_dir.filePath(QStringLiteral("cups-files.conf"))});
    // A cupsd that has exited also ends the wait, so a bad start fails at once instead of after 15
    // seconds. True therefore means "answering or dead", and the state is checked again below.
    const bool answering = QTest::qWaitFor(
        [&] {
            if (m_cupsd.state() == QProcess::NotRunning) return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            return probe.waitForConnected(100);
        },
        15000);
    // The message is built before stop(), while the state still tells an exited cupsd from one
    // that runs but does not answer.
    if (!answering || m_cupsd.state() == QProcess::NotRunning) {
        *error = QStringLiteral("cupsd did not come up (%1)\n%2\nerror log:\n%3")
                     .arg(m_cupsd.state() == QProcess::NotRunning
                              ? QStringLiteral("exit code %1").arg(m_cupsd.exitCode())
                              : QStringLiteral("no answer on %1").arg(server()),
                          QString::fromUtf8(m_cupsd.readAll()), errorLog());
        stop();
        return false;
    }
    return true;
}

bool PrivateCups::addRawQueue(const QString& name, const QString& deviceUri, QString* error) {
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    // -h directs lpadmin to this cupsd instead of the system's. -E has to follow -p: there it
    // enables the queue and makes it accept jobs, while before -p it would ask for encryption.
    lpadmin.start(findSystemProgram(QStringLiteral("lpadmin")),
                  {QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-v"),
                   deviceUri, QStringLiteral("-E"), QStringLiteral("-m"), QStringLiteral("raw")});
    // Covers a missing lpadmin and a timeout (the wait returns false), a crash, and a refusal by
    // cupsd (nonzero exit code).
    if (!lpadmin.waitForFinished(15000) || lpadmin.exitStatus() != QProcess::NormalExit ||
        lpadmin.exitCode() != 0) {
        *error = QStringLiteral("lpadmin failed: %1\nerror log:\n%2")
                     .arg(QString::fromUtf8(lpadmin.readAll()), errorLog());
        return false;
    }
    return true;
}

// Also runs from the destructor and after a failed start, so the process may never have run or may
// have ended already.
void PrivateCups::stop() {
    endProcess(m_cupsd);
}

} // namespace kvtest
