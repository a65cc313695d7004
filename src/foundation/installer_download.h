// Fetches the desktop installer from the first back end into the documents folder, whole or not
// at all.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

namespace kv {

class InstallerDownload {
public:
    // "<documents>/kavrello_pos.exe", joined with the platform's separator.
    static QString installerPath();
    // The first back end's "/windows-pos/kavrello-pos.exe".
    static QUrl installerAddress();

    // GETs the installer without following redirects: anything but a 2xx answer, a redirect
    // included, and any transport failure is an error, and then nothing is written. The bytes go
    // to a temporary file beside the target that is renamed over it only once it is complete, so
    // an existing installer is either replaced whole or left as it was. Completes with the path.
    static QCoro::Task<Result<QString>> download(QString targetPath);

    // Writes the bytes to the target through a temporary file and renames it over the target.
    static Status writeWhole(const QString& targetPath, QByteArrayView bytes);

    // Every byte of the file goes through this writer; tests swap in one that fails at a chosen
    // byte, like a disk that fills up. It answers the bytes written, or -1.
    using ChunkWriter = std::function<qint64(QIODevice& file, QByteArrayView chunk)>;
    static void setChunkWriter(ChunkWriter writer);
    static void resetChunkWriter();
};

} // namespace kv
