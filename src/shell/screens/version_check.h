// The desktop version check that the cashier frame and the owner home run whenever they are made.
#pragma once

#include "foundation/async_task.h"

#include <QString>

#include <functional>

class QWidget;

namespace kv {

enum class VersionCheckOutcome {
    UpToDate,       // the installed version is the one on offer; nothing shown
    OptionalPrompt, // the optional-update dialog was opened
    RequiredPrompt, // the required-update dialog was opened
    Failed,         // request or answer failed, or the page went away; nothing shown
};

struct VersionCheckOptions {
    // The cashier frame writes "version : <installed>" when nothing is to be done; the owner home
    // writes nothing.
    bool reportUpToDate = true;
    // Receives the offered version as soon as it is read (the page's latestVersion); called only
    // while the page lives.
    std::function<void(const QString&)> keepLatestVersion;
};

// Asks the first back end for the offered desktop version and opens the required or optional
// update dialog over the page when the installed "windowsVersion" differs by text. Never fails:
// every failure ends in the diagnostic line "Error checking for updates : ..." and shows nothing,
// as does a page closed before the answer came.
QCoro::Task<VersionCheckOutcome> checkForUpdates(QWidget* page, VersionCheckOptions options);

} // namespace kv
