/*
 * Builds telephone and e-mail links and opens links through a replaceable launcher, the desktop's
 * by default.
 */
#include "online/screens/url_launcher.h"

#include <QDesktopServices>

namespace kv {
namespace {

class UrlLauncherSystemSide final : public UrlLauncher {
public:
    bool canOpen(const QUrl& url) const override {
        return url.isValid() && !url.scheme().isEmpty();
    }
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

UrlLauncher* urlLauncherInstalled = nullptr;

} // namespace

UrlLauncher& UrlLauncher::current() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static UrlLauncherSystemSide system;
    return urlLauncherInstalled ? *urlLauncherInstalled : system;
}

void UrlLauncher::install(UrlLauncher* launcher) {
    // Only the pointer is kept, so the launcher must outlive its installation.
    urlLauncherInstalled = launcher;
}

QUrl telephoneLink(const QString& mobileNo) {
    QString dialled = QStringLiteral("+");
    // Spaces, brackets and hyphens drop out: "12 (34)-5" gives "tel:+12345".
    for (const QChar c : mobileNo)
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'*' || c == u'#') dialled += c;
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(dialled);
    return link;
}

QUrl emailLink(const QString& emailId) {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(emailId);
    return link;
}

} // namespace kv
