/*
 * Runs a dbus-daemon on a configuration written to a temporary folder and hands out Qt connections
 * to it. start() learns the bus address from the daemon's first output line, and connect() uses
 * that address, so start() must succeed first. The connection names are kept so that stop() can
 * close them before the daemon ends.
 */
#include "support/private_dbus.h"

#include "support/end_process.h"

#include <QFile>
#include <QStandardPaths>

namespace kvtest {

PrivateDbus::~PrivateDbus() {
    stop();
}

bool PrivateDbus::start(QString* error) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        *error = QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    // unix:dir lets the daemon choose the socket's name inside the folder, so the full address is
    // known only once it prints it.
    const QString configuration =
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
            .arg(m_dir.path());
    QFile file(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration.toUtf8()) < 0) {
        *error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    // Closing flushes the buffered text to disk before the daemon reads the file.
    file.close();

    m_daemon.start(program, {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                             QStringLiteral("--config-file=") + file.fileName()});
    // Output can arrive in pieces, so this waits for a whole line. It gives up when the daemon
    // exits or 10 seconds pass without new output, which leaves the address empty.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        *error = QStringLiteral("dbus-daemon gave no address: %1")
                     .arg(QString::fromUtf8(m_daemon.readAllStandardError()));
        stop();
        return false;
    }
    return true;
}

// The name is Qt's process-wide key for the connection, not a name owned on the bus.
QDBusConnection PrivateDbus::connect(const QString& name) {
    m_connections.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

void PrivateDbus::stop() {
    for (const QString& name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_connections.clear();
    endProcess(m_daemon);
}

} // namespace kvtest
