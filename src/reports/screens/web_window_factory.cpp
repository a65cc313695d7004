/*
 * Sends each request for a report window to an installed opener or, without one, to a new
 * top-level web view. Real windows are kept as guarded pointers in one shared list: a window that
 * is closed deletes itself and leaves a null entry, which openWindows skips and the next opening
 * removes. Opening a real window also makes sure that closeAll runs when the application quits.
 */
#include "reports/screens/web_window_factory.h"

#include "reports/screens/report_web_page.h"

#include <QCoreApplication>
#include <QWebEngineView>

namespace kv {
namespace {

WebWindowFactory::Opener& installedOpener() {
    static WebWindowFactory::Opener opener;
    return opener;
}

QList<QPointer<QWebEngineView>>& windows() {
    static QList<QPointer<QWebEngineView>> list;
    return list;
}

// The engine's pages must go before the application object does: the run's end closes whatever
// the cashier left open.
void closeWindowsAtQuit() {
    static QPointer<QCoreApplication> watched;
    QCoreApplication* app = QCoreApplication::instance();
    // Connects once per application object. The guarded pointer turns null when that object is
    // gone, so a later one gets a connection of its own.
    if (!app || watched == app) return;
    watched = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &WebWindowFactory::closeAll);
}

} // namespace

void WebWindowFactory::open(const QUrl& address) {
    if (const Opener& opener = installedOpener())
        opener(address);
    else
        openWebWindow(address);
}

void WebWindowFactory::setOpener(Opener opener) {
    installedOpener() = std::move(opener);
}

QWebEngineView* WebWindowFactory::openWebWindow(const QUrl& address) {
    closeWindowsAtQuit();
    auto* view = new QWebEngineView;
    view->setObjectName(QStringLiteral("reportWebWindow"));
    view->setPage(new ReportWebPage(view));
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->resize(1280, 720);
    view->show();
    windows().removeAll(nullptr);
    windows().append(view);
    view->load(address);
    return view;
}

QList<QWebEngineView*> WebWindowFactory::openWindows() {
    QList<QWebEngineView*> open;
    for (const QPointer<QWebEngineView>& view : std::as_const(windows()))
        if (view) open.append(view.data());
    return open;
}

void WebWindowFactory::closeAll() {
    // The shared list is emptied before any window is deleted, so code that runs during a deletion
    // finds no half-closed windows in it.
    const QList<QPointer<QWebEngineView>> open = std::exchange(windows(), {});
    for (const QPointer<QWebEngineView>& view : open)
        delete view.data();
}

} // namespace kv
