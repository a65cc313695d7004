#include "app/startup.h"

#include "foundation/app_folders.h"
#include "foundation/app_pref.h"
#include "foundation/boxes.h"
#include "foundation/local_notifications.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace kv {

QString buildVersion() {
    return QStringLiteral(KV_APP_VERSION);
}

QString dataFolderPath() {
    return AppFolders::documents() + QDir::separator() + QStringLiteral("KavrelloPOS");
}

Status createDataFolder(const QString& path) {
    QDir().mkpath(path);
    if (!QFileInfo(path).isDir()) {
        qDebug() << "Creating the data folder failed:" << QDir::toNativeSeparators(path);
        return Error{QStringLiteral("the data folder %1 cannot be created")
                         .arg(QDir::toNativeSeparators(path))};
    }
    qDebug() << "Data folder created:" << QDir::toNativeSeparators(path);
    return {};
}

Status openStores(const QString& dataFolder) {
    if (Status prefs = AppPref::init(); !prefs)
        return Error{
            QStringLiteral("the preferences cannot be opened: %1").arg(prefs.errorMessage())};

    // The phone parts of the facility (channel, permissions) do not exist on the desktop.
    LocalNotifications::instance().initialize(LocalNotifications::startupSettings(),
                                              &notificationTapBackground);

    // A box locked by a running instance or a damaged box file ends start-up here.
    if (Status boxes = Boxes::openAll(dataFolder); !boxes)
        return Error{
            QStringLiteral("the local store cannot be opened: %1").arg(boxes.errorMessage())};
    return {};
}

bool startupDialogsAllowed() {
    if (qEnvironmentVariable("KAVRELLO_NO_DIALOGS") == QStringLiteral("1")) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

void reportStartupFailure(const QString& cause) {
    const QString message = QStringLiteral("Kavrello POS cannot start: %1.").arg(cause);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (startupDialogsAllowed())
        QMessageBox::critical(nullptr, QStringLiteral("KavrelloPOS"), message);
}

} // namespace kv
