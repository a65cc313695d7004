// Opens a report in a desktop web window of its own: one new window for every request.
#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>

#include <functional>

class QWebEngineView;

namespace kv {

class WebWindowFactory {
public:
    // What opening a window means; tests install one that records the addresses.
    using Opener = std::function<void(const QUrl& address)>;

    // Creates a new window and, once it exists, loads the address into it; the caller's page
    // stays as it is. Each call makes another window, also for an address already shown.
    static void open(const QUrl& address);

    // Replaces how windows are opened; an empty opener brings back the real windows.
    static void setOpener(Opener opener);

    // The real window: a top-level web view named "reportWebWindow", 1280 x 720, with an empty
    // title (the page's own title does not become the window's), deleted when it is closed; like
    // the phone page it stays on the first back end (ReportWebPage).
    static QWebEngineView* openWebWindow(const QUrl& address);
    // The real windows still open, oldest first.
    static QList<QWebEngineView*> openWindows();
    // Closes every real window still open and deletes it at once (before the application ends,
    // so no web page outlives the engine's profile).
    static void closeAll();
};

} // namespace kv
