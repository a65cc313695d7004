// The start-up steps that come before the root: data folder, stores, window, and how a failed step
// is told.
#pragma once

#include "foundation/result.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QScreen;
class QWidget;

namespace kv {

struct BoxRepair;

// The application's own version, the build's project version.
QString buildVersion();

// "<documents>/KavrelloPOS", joined with the platform's separator.
QString dataFolderPath();

// Creates the data folder with its missing parents; an error names the folder.
Status createDataFolder(const QString& path);

// Preferences, local notifications and the box store, in that order, each finished before the
// next. Nothing is written when a step fails.
Status openStores(const QString& dataFolder);

// The counter's full-screen window, or the same program in a phone-sized window.
enum class FormFactor { Desktop, Phone };

// "--phone" among the command-line arguments, else the setting form_factor ("phone"); the desktop
// otherwise.
FormFactor formFactorFrom(const QStringList& arguments);

// A portrait phone, 412 x 915, or the screen's free area where that is smaller.
QSize phoneWindowSize(const QScreen* screen);

// Shows the main window in its form factor. The desktop: at least 800 x 600 and full screen. The
// phone: a phone-sized window the person can resize, with no minimum and no full screen, so it can
// be narrower than the phone layout's limit.
void showMainWindow(QWidget& window, FormFactor formFactor);

// A message box is shown only where a person can answer it: not with KAVRELLO_NO_DIALOGS=1 and
// not on the offscreen or minimal platforms, so tests never wait on a dialog.
bool startupDialogsAllowed();

// What the person is told of the boxes repaired while the stores opened: which box, how many
// records could not be read and where the copy of its file as it was lies. Empty when none was.
QString storeRepairMessage(const QList<BoxRepair>& repairs);

// Takes the repairs the box store made while opening and tells them once, in the kit's message
// dialog over `context`'s page. The dialog is a route of the application's own pages, so nothing
// waits on it, in tests neither.
void tellStoreRepairs(QWidget* context);

// Tells why the application cannot start: always on stderr, and in a message box when allowed.
void reportStartupFailure(const QString& cause);

} // namespace kv
