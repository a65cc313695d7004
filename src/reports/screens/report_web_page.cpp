/*
 * Decides for each main-frame navigation of a report view whether it loads here, goes to the
 * system's browser or is dropped. The page judges its own navigations directly, while a request
 * for a new window gets a short-lived page that only catches the target address and then applies
 * the same address test.
 */
#include "reports/screens/report_web_page.h"

#include "foundation/backend_urls.h"
#include "shell/screens/contact_info_card.h"

#include <QDebug>

namespace kv {
namespace {

// Makes written and implied ports equal: https without a port and https with :443 both give 443.
// Another scheme without a port gives -1.
int portOf(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

void openElsewhere(const QUrl& url, bool followed) {
    // Only the address's host is named: its path and query can carry what the page put there.
    if (followed) {
        qDebug().noquote() << "A report page's link to" << url.host()
                           << "goes to the system's browser";
        SupportLinks::open(url);
    } else {
        qDebug().noquote() << "A report page's navigation to" << url.host() << "was refused";
    }
}

// Stands for the window a link asked for, only long enough to learn where the link leads.
class ReportLinkWindow : public QWebEnginePage {
public:
    // The opener is also the parent, so this page cannot outlive the pointer it keeps.
    explicit ReportLinkWindow(QWebEnginePage* opener) : QWebEnginePage(opener), m_opener(opener) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame) return false;
        if (ReportWebPage::isOnFirstBackend(url))
            m_opener->load(url);
        else
            openElsewhere(url, type == NavigationTypeLinkClicked ||
                                   type == NavigationTypeFormSubmitted ||
                                   type == NavigationTypeTyped);
        // Deletion waits for the event loop because the engine is still inside this call;
        // returning false keeps the target from loading here.
        deleteLater();
        return false;
    }

private:
    QWebEnginePage* m_opener;
};

} // namespace

ReportWebPage::ReportWebPage(QObject* parent) : QWebEnginePage(parent) {}

bool ReportWebPage::isOnFirstBackend(const QUrl& address) {
    const auto base = BackendUrls::baseAddress(Backend::First);
    if (!base) return false;
    const QUrl home(base.value());
    // Path and query are not compared, so any page under the same scheme, host and port passes.
    return address.isValid() && address.scheme() == home.scheme() &&
           address.host() == home.host() && portOf(address) == portOf(home);
}

bool ReportWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                            bool isMainFrame) {
    if (!isMainFrame || isOnFirstBackend(url)) return true;
    openElsewhere(url, type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted);
    return false;
}

QWebEnginePage* ReportWebPage::createWindow(WebWindowType) {
    return new ReportLinkWindow(this);
}

} // namespace kv
