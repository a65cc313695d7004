// What the catalogue request and state tests share: a fresh home with shop id "7", the local back
// end as both back ends, the toasts and banners captured, and golden request files.
#pragma once

#include "catalogue/general_helper.h"
#include "catalogue/service.h"
#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace kvtest {

inline const QString MenuMaster = QStringLiteral("/api/MenuMaster/");
inline const QString BulkEdit = QStringLiteral("/api/BulkEdit/");

class CatalogueFixture {
public:
    CatalogueFixture() {
        AppPref::resetForTests();
        m_ok = AppPref::init().ok() && backend.start() && AppPref::setShopId(QStringLiteral("7"));
        backend.useAsBackends();
        kv::Service::setToastSink([this](const QString& message) { toasts.append(message); });
        kv::GeneralHelper::setBannerSink(
            [this](QPointer<QWidget>, const QString& message) { banners.append(message); });
    }
    ~CatalogueFixture() {
        kv::Service::setToastSink({});
        kv::GeneralHelper::setBannerSink({});
        AppPref::resetForTests();
    }
    bool ready() const { return m_ok; }

    // A picture of our own: bytes that only need to survive the base64 round trip.
    QString writePicture(const QString& name, int size = 48) const {
        QByteArray bytes;
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>((i * 37 + 11) % 256));
        const QString path = folders.root() + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    // Method, path, raw query and body of every request, one block per request: the golden form.
    QByteArray requestLog() const {
        QByteArray log;
        for (const RecordedRequest& request : backend.requests()) {
            log += request.method + ' ' + request.path.toUtf8();
            if (!request.rawQuery.isEmpty()) log += '?' + request.rawQuery;
            log += '\n';
            if (!request.body.isEmpty()) log += request.body + '\n';
        }
        return log;
    }

    QStringList paths() const {
        QStringList out;
        for (const RecordedRequest& request : backend.requests())
            out.append(request.path);
        return out;
    }

    TestFolders folders;
    LocalBackend backend;
    QStringList toasts;
    QStringList banners;

private:
    using AppPref = kv::AppPref;
    bool m_ok = false;
};

inline QString catalogueCaseFile(const QString& name) {
    return qEnvironmentVariable("KV_SOURCE_DIR") + QStringLiteral("/tests/catalogue/cases/") +
           name + QStringLiteral("/requests.txt");
}

// Empty when actual matches the case's requests.txt byte for byte, else where they part.
// KV_REWRITE_GOLDEN=1 writes the file afresh instead.
inline QString catalogueGoldenMismatch(const QString& name, const QByteArray& actual) {
    const QString path = catalogueCaseFile(name);
    if (qEnvironmentVariableIntValue("KV_REWRITE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(actual) != actual.size())
            return QStringLiteral("could not rewrite ") + path;
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: no requests.txt (KV_REWRITE_GOLDEN=1 writes it)").arg(name);
    const QByteArray expected = in.readAll();
    if (expected == actual) return {};
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    return QStringLiteral("%1: differs at byte %2\n  expected: %3\n  actual:   %4")
        .arg(name)
        .arg(at)
        .arg(QString::fromUtf8(expected.mid(std::max<qsizetype>(0, at - 20), 80)),
             QString::fromUtf8(actual.mid(std::max<qsizetype>(0, at - 20), 80)));
}

} // namespace kvtest
