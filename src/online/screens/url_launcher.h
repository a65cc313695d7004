// Opens telephone and e-mail links with the system's handlers; tests put a recording launcher
// in its place.
#pragma once

#include <QString>
#include <QUrl>

namespace kv {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Whether the system has something that opens this link.
    virtual bool canOpen(const QUrl& url) const = 0;
    // Hands the link to the system; false when nothing took it.
    virtual bool open(const QUrl& url) = 0;

    // The launcher in use: the installed one, else the system's.
    static UrlLauncher& current();
    // Puts a launcher in place of the system's (the caller keeps ownership); null restores the
    // system's.
    static void install(UrlLauncher* launcher);
};

// "tel:" with "+" and the number. Only the characters a dialler reads (digits, "+", "*", "#")
// are kept, so the number's text can never add a host, query or fragment to the link.
QUrl telephoneLink(const QString& mobileNo);
// "mailto:" with the address as the link's path.
QUrl emailLink(const QString& emailId);

} // namespace kv
