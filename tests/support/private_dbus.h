// A D-Bus daemon of the test's own, so that peers can be put on a bus without the system's.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kvtest {

// dbus-daemon in the foreground with its own configuration, listening on a socket in a temporary
// folder; anyone connected may own any name and send anything. Stops with the object.
class PrivateDbus {
public:
    PrivateDbus() = default;
    ~PrivateDbus();
    PrivateDbus(const PrivateDbus&) = delete;
    PrivateDbus& operator=(const PrivateDbus&) = delete;

    // Starts the daemon and reads its address. False with `error` filled when it does not come up.
    bool start(QString* error);
    // Closes the connections opened through connect(), then ends the daemon.
    void stop();

    QString address() const { return m_address; }
    // A new connection to the bus, under a name of its own.
    QDBusConnection connect(const QString& name);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace kvtest
