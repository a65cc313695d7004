/*
 * Builds the request addresses of the two back ends from a base address in the settings, a path
 * and a percent-encoded query. baseAddress() checks and tidies the setting, and address() and
 * fileAddress() join their parts onto its result. No result is cached, so a changed setting counts
 * from the next call. Without a usable setting, address() still returns a URL, marked by its
 * scheme, which unsetProblem() later turns into an error text.
 */
#include "foundation/backend_urls.h"

#include "foundation/settings.h"

namespace kv {
namespace {

const char* settingKey(Backend backend) {
    return backend == Backend::First ? Settings::FirstBackendUrl : Settings::SecondBackendUrl;
}

// The host records which back end was meant, because unsetProblem() has only the URL to go by.
QUrl unsetAddress(Backend backend, const QString& path, const QByteArray& query) {
    QUrl url;
    url.setScheme(QString::fromLatin1(BackendUrls::UnsetScheme));
    url.setHost(backend == Backend::First ? QStringLiteral("first") : QStringLiteral("second"));
    url.setPath(path);
    if (!query.isEmpty()) url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace

QString BackendUrls::settingName(Backend backend) {
    return QString::fromLatin1(settingKey(backend));
}

std::optional<QString> BackendUrls::unsetProblem(const QUrl& url) {
    if (url.scheme() != QLatin1String(UnsetScheme)) return std::nullopt;
    const Backend backend = url.host() == u"first" ? Backend::First : Backend::Second;
    // The setting is read again here and may have become valid since the URL was built; then there
    // is no error to quote and the fixed text is returned.
    return baseAddress(backend).ok()
               ? QStringLiteral("The back-end address was not set when this request was built")
               : baseAddress(backend).errorMessage();
}

Result<QString> BackendUrls::baseAddress(Backend backend) {
    QString text = Settings::value(settingKey(backend)).trimmed();
    if (text.isEmpty())
        return Error{
            QStringLiteral("The back-end address setting %1 is not set").arg(settingName(backend))};
    if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
    while (text.endsWith(u'/'))
        text.chop(1);

    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return Error{QStringLiteral("The back-end address setting %1 is not an http(s) address")
                         .arg(settingName(backend))};
    return text;
}

QByteArray BackendUrls::encodeQueryComponent(const QString& text) {
    // toPercentEncoding keeps exactly the RFC 3986 unreserved set when nothing is excluded.
    return QUrl::toPercentEncoding(text);
}

QByteArray BackendUrls::encodedQuery(const QueryItems& query) {
    QByteArray out;
    for (const auto& item : query) {
        // Order and duplicate names are kept: a = "1" and b = "x&y" give "a=1&b=x%26y".
        if (!out.isEmpty()) out += '&';
        out += encodeQueryComponent(item.name);
        out += '=';
        out += encodeQueryComponent(item.value);
    }
    return out;
}

QUrl BackendUrls::address(Backend backend, const QString& path, const QueryItems& query) {
    const QByteArray encoded = encodedQuery(query);
    const auto base = baseAddress(backend);
    if (!base) return unsetAddress(backend, path, encoded);
    // The base ends without a slash, so the path must start with one, or it would run into the
    // host name or port.
    QUrl url(*base + path, QUrl::TolerantMode);
    // StrictMode keeps every percent sequence as written; QUrlQuery would leave "+" and other
    // sub-delimiters bare, which servers read as a blank or a separator.
    if (!query.isEmpty()) url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

QString BackendUrls::addressText(Backend backend, const QString& path, const QueryItems& query) {
    return address(backend, path, query).toString(QUrl::FullyEncoded);
}

QString BackendUrls::withQuery(const QString& address, const QueryItems& query) {
    if (query.isEmpty()) return address;
    return address + u'?' + QString::fromLatin1(encodedQuery(query));
}

QUrl BackendUrls::fileAddress(Backend backend, const QString& folder, const QString& fileName) {
    const Result<QString> base = baseAddress(backend);
    if (!base) return {};
    // Only the file name is encoded, "a/b?.png" becoming "a%2Fb%3F.png"; the folder goes in as it
    // stands, so slashes in it separate segments.
    const QByteArray segment = QUrl::toPercentEncoding(fileName);
    return QUrl::fromEncoded(base.value().toUtf8() + '/' + folder.toUtf8() + '/' + segment,
                             QUrl::StrictMode);
}

} // namespace kv
