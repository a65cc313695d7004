/*
 * Downloads the installer into memory, then writes it in chunks through a QSaveFile that takes the
 * target's place on commit. The download checks the address first, awaits the reply, sorts out the
 * status and hands the body to writeWhole, whose error text it wraps in its own. Chunks pass
 * through one process-wide writer function that can be swapped.
 */
#include "foundation/installer_download.h"

#include "foundation/app_folders.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"
#include "foundation/private_files.h"

#include <QDebug>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace kv {
namespace {

// Large enough to keep the number of writes small, small enough that a failing disk shows early.
constexpr qsizetype ChunkSize = 1 << 20;

qint64 plainWrite(QIODevice& file, QByteArrayView chunk) {
    return file.write(chunk.data(), chunk.size());
}

// The function-local static is returned by reference, so the setters below assign to the very
// object writeWhole calls. Swap it before a write begins, since it is looked up anew for each
// chunk.
InstallerDownload::ChunkWriter& chunkWriter() {
    static InstallerDownload::ChunkWriter writer = plainWrite;
    return writer;
}

} // namespace

QString InstallerDownload::installerPath() {
    return AppFolders::documents() + QDir::separator() + QStringLiteral("kavrello_pos.exe");
}

QUrl InstallerDownload::installerAddress() {
    return BackendUrls::address(Backend::First, QStringLiteral("/windows-pos/kavrello-pos.exe"));
}

// An empty function stands for the plain writer, because calling an empty std::function would
// throw in the middle of a write.
void InstallerDownload::setChunkWriter(ChunkWriter writer) {
    chunkWriter() = writer ? std::move(writer) : ChunkWriter(plainWrite);
}

void InstallerDownload::resetChunkWriter() {
    chunkWriter() = plainWrite;
}

// Each return before the commit leaves the target as it was, since QSaveFile drops its temporary
// file when it is destroyed uncommitted. With no bytes the loop is skipped and the commit puts an
// empty file in place.
Status InstallerDownload::writeWhole(const QString& targetPath, QByteArrayView bytes) {
    const QString shown = QDir::toNativeSeparators(targetPath);
    QSaveFile file(targetPath);
    // Without this a folder that forbids the temporary file would get the bytes written in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Error{QStringLiteral("the installer cannot be written to %1: %2")
                         .arg(shown, file.errorString())};
    // A program another account could have replaced is not one to run.
    if (Status made = PrivateFiles::makeFile(int(file.handle()), targetPath); !made)
        qWarning().noquote() << made.errorMessage();
    // The last chunk is cut to what is left: 2500000 bytes go out as 1048576, 1048576 and 402848.
    for (qsizetype at = 0; at < bytes.size(); at += ChunkSize) {
        const QByteArrayView chunk = bytes.sliced(at, qMin(ChunkSize, bytes.size() - at));
        // A short count is a failure just like -1; the rest of the chunk is not tried again.
        if (chunkWriter()(file, chunk) != chunk.size()) {
            // The cause is copied before the cancel so that it describes the failed write.
            const QString cause = file.errorString();
            file.cancelWriting();
            return Error{QStringLiteral("the installer cannot be written to %1: %2")
                             .arg(shown, cause.isEmpty() ? QStringLiteral("write failed") : cause)};
        }
    }
    // The commit can still fail, on a late write error or on the rename, so success is known only
    // after it.
    if (!file.commit())
        return Error{QStringLiteral("the installer cannot be written to %1: %2")
                         .arg(shown, file.errorString())};
    return {};
}

QCoro::Task<Result<QString>> InstallerDownload::download(QString targetPath) {
    const QUrl url = installerAddress();
    const QString path = diagnosticPath(url);
    // An address that is not set ends here, before any request is made.
    if (auto problem = BackendUrls::unsetProblem(url))
        co_return Error{QStringLiteral("Download of %1 failed: %2").arg(path, *problem)};

    QNetworkRequest request(url);
    // A redirect would take the installer from wherever the answer points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The time-out counts time without data, so a slow but moving download goes on.
    const int timeoutMs = requestTimeoutMs();
    request.setTransferTimeout(timeoutMs);

    std::unique_ptr<QNetworkReply, ReplyLaterDeleter> reply(
        MyHttpOverrides::createHttpClient()->get(request));
    // The await ends on failure as well as on success, so the outcome has to be read from the
    // reply below.
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer came. Qt reports a transfer time-out as a cancelled
    // operation, which is why that error is worded as missing data.
    if (!status.isValid())
        co_return Error{QStringLiteral("Download of %1 failed: %2")
                            .arg(path, reply->error() == QNetworkReply::OperationCanceledError
                                           ? QStringLiteral("no data for %1 ms").arg(timeoutMs)
                                           : reply->errorString())};
    const int code = status.toInt();
    // Redirects are not followed, so a 302 arrives here as the answer itself and fails with "the
    // server answered 302".
    if (code < 200 || code > 299)
        co_return Error{
            QStringLiteral("Download of %1 failed: the server answered %2").arg(path).arg(code)};
    const QByteArray bytes = reply->readAll();
    if (Status written = writeWhole(targetPath, bytes); !written)
        co_return Error{
            QStringLiteral("Download of %1 failed: %2").arg(path, written.errorMessage())};
    co_return targetPath;
}

} // namespace kv
