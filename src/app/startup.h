// The start-up steps that come before the root: data folder, stores, window, and how a failed step
// is told.
#pragma once

#include "foundation/result.h"

#include <QString>

namespace kv {

// The application's own version, the build's project version.
QString buildVersion();

// "<documents>/KavrelloPOS", joined with the platform's separator.
QString dataFolderPath();

// Creates the data folder with its missing parents; an error names the folder.
Status createDataFolder(const QString& path);

// Preferences, local notifications and the box store, in that order, each finished before the
// next. Nothing is written when a step fails.
Status openStores(const QString& dataFolder);

// A message box is shown only where a person can answer it: not with KAVRELLO_NO_DIALOGS=1 and
// not on the offscreen or minimal platforms, so tests never wait on a dialog.
bool startupDialogsAllowed();

// Tells why the application cannot start: always on stderr, and in a message box when allowed.
void reportStartupFailure(const QString& cause);

} // namespace kv
