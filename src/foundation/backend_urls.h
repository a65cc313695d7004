// Request addresses of the two back ends: base addresses from the settings, encoded queries.
#pragma once

#include "foundation/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

enum class Backend { First, Second };

struct QueryItem {
    QString name;
    QString value;
};
using QueryItems = QList<QueryItem>;

class BackendUrls {
public:
    // Scheme "unset" marks an address whose base-address setting is missing or unusable; the
    // request helper fails such a request with a clear error instead of sending it anywhere.
    static constexpr const char* UnsetScheme = "kv-unset";

    // "scheme://host[:port]" without a trailing slash. A setting written without a scheme gets
    // https: both back ends carry passwords and PINs, so plain http has to be asked for.
    static Result<QString> baseAddress(Backend backend);
    static QString settingName(Backend backend);
    // Why an address built without its base address cannot be sent; nullopt for other addresses.
    static std::optional<QString> unsetProblem(const QUrl& url);

    // Base address + path + "?" + the encoded query. With the base address unset the result
    // carries UnsetScheme, so the request fails and names the missing setting.
    static QUrl address(Backend backend, const QString& path, const QueryItems& query = {});
    // The same, as the fully encoded text that GetApiService and the features pass around.
    static QString addressText(Backend backend, const QString& path, const QueryItems& query = {});

    // Base address + "/" + folder + "/" + the file name as one encoded path segment: whatever
    // the server named a file, "/" and "?" in it never reach another address. Empty with the
    // base address unset.
    static QUrl fileAddress(Backend backend, const QString& folder, const QString& fileName);

    // Appends the encoded query to an address that has none yet (UrlPath constants).
    static QString withQuery(const QString& address, const QueryItems& query);

    // RFC 3986 query component: only letters, digits, "-", "_", "." and "~" stay; every other
    // byte of the UTF-8 form becomes %XX, so "+", "&", "=", "#" and blanks stay inside the value.
    static QByteArray encodeQueryComponent(const QString& text);
    static QByteArray encodedQuery(const QueryItems& query);
};

} // namespace kv
