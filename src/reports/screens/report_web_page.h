// The web page of a report view: it stays on the first back end's address, and a link of a report
// page to anywhere else opens in the system's browser.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace kv {

// Navigations of the main frame are kept to the scheme, host and port of the first back end's
// base address (the setting first_backend_url). A link elsewhere that the person follows, or a
// form they send elsewhere, goes to the system's browser (SupportLinks::open) and the view stays
// where it was; a redirect or a script that leads elsewhere is refused. A link that asks for a
// window of its own opens the same way: elsewhere in the browser, on the back end in this view.
// With the setting unset nothing is on the back end, so nothing loads. Frames inside a page are
// the page's own business.
class ReportWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ReportWebPage(QObject* parent = nullptr);

    // Same scheme, host and port (the scheme's default where none is written) as the first back
    // end's base address.
    static bool isOnFirstBackend(const QUrl& address);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

} // namespace kv
