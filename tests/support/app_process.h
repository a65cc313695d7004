// The real application as a process of its own, over folders of a test's own.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kvtest {

// Documents, application data and settings under `root`, offscreen, without dialogs, ending the
// run by itself after `quitAfterMs`.
inline QProcessEnvironment appEnvironment(const QString& root, int quitAfterMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KAVRELLO_DOCUMENTS_DIR"), root + QStringLiteral("/Documents"));
    env.insert(QStringLiteral("KAVRELLO_APPDATA_DIR"), root + QStringLiteral("/AppData"));
    env.insert(QStringLiteral("KAVRELLO_CONFIG_DIR"), root + QStringLiteral("/Config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KAVRELLO_NO_DIALOGS"), QStringLiteral("1"));
    env.insert(QStringLiteral("KAVRELLO_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    return env;
}

} // namespace kvtest
