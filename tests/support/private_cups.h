// A CUPS spooler of the test's own: cupsd in the foreground with its folders in a temporary one.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

// Listens on 127.0.0.1 on a free port and lets localhost do anything without authentication.
// Runs as the current user (as root its back ends run as the spooler's usual "lp" user); stops
// with the object.
class PrivateCups {
public:
    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts cupsd and waits until it answers. False with `error` filled (with cupsd's error log)
    // when it does not come up.
    bool start(QString* error);
    void stop();

    // Adds an enabled raw queue (no filter, no driver) that sends its jobs to `deviceUri`.
    bool addRawQueue(const QString& name, const QString& deviceUri, QString* error);

    // "127.0.0.1:<port>", the form of the setting "cups_server".
    QString server() const;
    QString errorLog() const;

private:
    bool writeConfiguration(QString* error);

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    quint16 m_port = 0;
};

} // namespace kvtest
