/*
 * Takes a start from the data folder to a visible window, and tells the person when a step fails.
 * The folder must exist before openStores opens the boxes in it, and tellStoreRepairs comes after
 * that, since the repairs are made while the boxes open. The steps that can fail return a Status
 * whose message is a bare clause, which reportStartupFailure sets into its own sentence. The form
 * factor chosen from arguments and settings decides how showMainWindow sizes the window.
 */
#include "app/startup.h"

#include "foundation/app_folders.h"
#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/installer_download.h"
#include "foundation/local_notifications.h"
#include "foundation/private_files.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/settings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace kv {

// KV_APP_VERSION has to be a quoted string literal, as QStringLiteral builds the text at compile
// time.
QString buildVersion() {
    return QStringLiteral(KV_APP_VERSION);
}

QString dataFolderPath() {
    return AppFolders::documents() + QDir::separator() + QStringLiteral("KavrelloPOS");
}

// Success is judged by the folder being there afterwards, not by what makeFolder answered. A
// failed makeFolder with the folder present only leads to the warning below, while a plain file of
// that name is an error.
Status createDataFolder(const QString& path) {
    const Status made = PrivateFiles::makeFolder(path);
    if (!QFileInfo(path).isDir()) {
        qDebug() << "Creating the data folder failed:" << QDir::toNativeSeparators(path);
        return Error{QStringLiteral("the data folder %1 cannot be created")
                         .arg(QDir::toNativeSeparators(path))};
    }
    qDebug() << "Data folder created:" << QDir::toNativeSeparators(path);
    // The boxes hold customers' names, telephones and addresses: an earlier version left them
    // and their copies readable by every account, and so did the installer it downloaded.
    Status privateFiles = made ? PrivateFiles::makeTree(path) : made;
    // Each step runs only if the one before it succeeded, so privateFiles still holds the first
    // failure when the warning is written.
    if (privateFiles) privateFiles = PrivateFiles::makeFileAt(InstallerDownload::installerPath());
    if (!privateFiles)
        qWarning().noquote() << "Some files are readable by other accounts:"
                             << privateFiles.errorMessage();
    return {};
}

// Only the preferences and the boxes can end this with an error; the notification step has no part
// in the result.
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

// The argument wins over the setting. It must match exactly, so "--Phone" does not count, while a
// setting of " Phone " does after trimming and lowering. mid(1) leaves out the program's own name.
FormFactor formFactorFrom(const QStringList& arguments) {
    if (arguments.mid(1).contains(QStringLiteral("--phone"))) return FormFactor::Phone;
    const QString setting = Settings::value(Settings::FormFactor).trimmed().toLower();
    return setting == u"phone" ? FormFactor::Phone : FormFactor::Desktop;
}

// Width and height are limited separately: a free area of 1366 x 768 gives 412 x 768, not a
// scaled-down phone.
QSize phoneWindowSize(const QScreen* screen) {
    const QSize phone(412, 915);
    if (!screen) return phone;
    return phone.boundedTo(screen->availableGeometry().size());
}

void showMainWindow(QWidget& window, FormFactor formFactor) {
    // Both sources may give null, so each use of screen below is guarded; without one the window
    // is still sized and shown.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (formFactor == FormFactor::Phone) {
        // An earlier minimum would hold the window above the phone size, so it is lifted before
        // the resize.
        window.setMinimumSize(0, 0);
        window.resize(phoneWindowSize(screen));
        if (screen) {
            // Centres by the size the window has after the resize. A free area of 1920 x 1040 at
            // the origin puts a 412 x 915 window at (754, 62).
            QRect frame(QPoint(), window.size());
            frame.moveCenter(screen->availableGeometry().center());
            window.move(frame.topLeft());
        }
        window.showNormal();
        return;
    }
    window.setMinimumSize(800, 600);
    // Without a window manager full screen is not granted; covering the screen looks the same.
    if (screen) window.setGeometry(screen->geometry());
    window.showFullScreen();
}

bool startupDialogsAllowed() {
    // Only the exact value "1" turns the dialogs off; "0" or "true" leaves them on.
    if (qEnvironmentVariable("KAVRELLO_NO_DIALOGS") == QStringLiteral("1")) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

// Gives one paragraph for each repair, with a blank line between. The three texts go in by a
// single arg call, so a "%1" inside a box name or path is not taken for a placeholder.
QString storeRepairMessage(const QList<BoxRepair>& repairs) {
    QStringList lines;
    for (const BoxRepair& repair : repairs)
        lines << QStringLiteral("The local store \"%1\" was damaged and has been repaired: %2 "
                                "could not be read. A copy of the file as it was is kept at %3.")
                     .arg(repair.box,
                          repair.unreadableRecords == 1
                              ? QStringLiteral("1 record")
                              : QStringLiteral("%1 records").arg(repair.unreadableRecords),
                          QDir::toNativeSeparators(repair.copyPath));
    return lines.join(QStringLiteral("\n\n"));
}

void tellStoreRepairs(QWidget* context) {
    const QList<BoxRepair> repairs = BoxStore::instance().takeRepairs();
    if (repairs.isEmpty()) return;
    CustomAlertDialog().showCustomAlertDialog(context, QStringLiteral("Local store repaired"),
                                              storeRepairMessage(repairs));
}

// The cause should have no capital or full stop: "the data folder X cannot be created" becomes
// "Kavrello POS cannot start: the data folder X cannot be created."
void reportStartupFailure(const QString& cause) {
    const QString message = QStringLiteral("Kavrello POS cannot start: %1.").arg(cause);
    // Written and flushed before the message box, which blocks until it is answered.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (startupDialogsAllowed())
        QMessageBox::critical(nullptr, QStringLiteral("KavrelloPOS"), message);
}

} // namespace kv
