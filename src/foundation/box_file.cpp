/*
 * Wraps the POSIX file calls of the box store so that a failure comes back as an error with the
 * system's own text. Reads and writes name their offset and leave the descriptor's file position
 * alone, so callers keep track of where they are. The writer and the syncer are virtual and hold
 * no state; copy() takes the writer as an argument, so a replaced one is used there too.
 */
#include "foundation/box_file.h"

#include "foundation/private_files.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The error number is a parameter because cleanup between the failing call and this one may
// overwrite errno. The three texts are filled in by one arg() call, so a path that contains "%3"
// is left as it is.
Error failure(const QString& what, const QString& path, int error) {
    return Error{QStringLiteral("%1 \"%2\" failed: %3").arg(what, path, systemError(error))};
}

} // namespace

// pwrite may take fewer bytes than asked: if 4 of 10 bytes at offset 100 are written, the loop
// goes on with 6 at 104. After an error the bytes already written stay in the file, and cutting
// them off is up to the caller.
Status BoxFileWriter::writeAt(int fd, std::int64_t offset, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{QStringLiteral("writing the box file failed: %1").arg(systemError(errno))};
        }
        // Without this a call that makes no progress would repeat forever.
        if (n == 0)
            return Error{QStringLiteral("writing the box file failed: nothing was written")};
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return {};
}

Status BoxFileSyncer::syncData(int fd) {
    return boxfile::sync(fd);
}

Status BoxFileSyncer::syncFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure(QStringLiteral("opening the folder"), folder, errno);
    const int rc = ::fsync(fd);
    // Kept before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0) return failure(QStringLiteral("flushing the folder"), folder, error);
    return {};
}

namespace boxfile {

// ReadWrite fails when the file is missing, CreateReadWrite keeps what an existing file holds, and
// CreateEmpty drops it at once. The caller owns the descriptor.
Result<int> open(const QString& path, OpenMode mode) {
    int flags = O_RDWR | O_CLOEXEC;
    if (mode != OpenMode::ReadWrite) flags |= O_CREAT;
    if (mode == OpenMode::CreateEmpty) flags |= O_TRUNC;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), flags, PrivateFiles::kFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure(QStringLiteral("opening"), path, errno);
    // A file an earlier version made kept the mode it was made with. A folder that takes no
    // modes (a foreign file system) still holds the box: the warning says what is missing.
    if (auto s = PrivateFiles::makeFile(fd, path); !s) qWarning().noquote() << s.errorMessage();
    return fd;
}

// Resets the caller's descriptor to -1, so a second call does nothing and cannot close a number
// the system has since reused.
void close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// True for a folder as well; a path that cannot be examined, for lack of permission for example,
// counts as absent.
bool exists(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

Result<std::int64_t> size(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Error{
            QStringLiteral("reading the box file size failed: %1").arg(systemError(errno))};
    return static_cast<std::int64_t>(st.st_size);
}

Status readAt(int fd, std::int64_t offset, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{QStringLiteral("reading the box file failed: %1").arg(systemError(errno))};
        }
        // pread gives 0 at the end of the file. The buffer may be partly filled by then.
        if (n == 0) return Error{QStringLiteral("the box file ends before the expected data")};
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return {};
}

Result<std::size_t> readUpTo(int fd, std::int64_t offset, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, data + done, size - done, static_cast<off_t>(offset) + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{QStringLiteral("reading the box file failed: %1").arg(systemError(errno))};
        }
        // Here the end of the file is a normal outcome: asking for 100 bytes when 30 are left
        // gives 30.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

Status truncate(int fd, std::int64_t size) {
    int rc;
    do {
        rc = ::ftruncate(fd, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return Error{QStringLiteral("cutting the box file failed: %1").arg(systemError(errno))};
    return {};
}

Status sync(int fd) {
    int rc;
    do {
        // fdatasync leaves out metadata such as timestamps but does flush a changed file size,
        // without which appended bytes could not be found again.
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return Error{QStringLiteral("flushing the box file failed: %1").arg(systemError(errno))};
    return {};
}

Status lockExclusive(int fd, const QString& path) {
    int rc;
    do {
        // The lock lasts until the descriptor is closed, so the caller has to keep it open as long
        // as it needs the box.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return {};
    if (errno == EWOULDBLOCK)
        return Error{
            QStringLiteral("the box is in use by another process (lock \"%1\" is held)").arg(path)};
    return failure(QStringLiteral("locking"), path, errno);
}

Status rename(const QString& from, const QString& to) {
    // An existing file at the new name is replaced in one step. The change of name is certain to
    // survive a power cut only after the folder is flushed.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Error{QStringLiteral("renaming \"%1\" to \"%2\" failed: %3")
                         .arg(from, to, systemError(errno))};
    return {};
}

Status remove(const QString& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return failure(QStringLiteral("deleting"), path, errno);
    return {};
}

// The two paths must name different files, since opening the target empties it. The folder of the
// new file is not flushed here.
Status copy(const QString& from, const QString& to, BoxFileWriter& writer) {
    auto in = open(from, OpenMode::ReadWrite);
    if (!in) return in.error();
    int inFd = in.value();
    auto out = open(to, OpenMode::CreateEmpty);
    if (!out) {
        close(inFd);
        return out.error();
    }
    int outFd = out.value();
    std::vector<char> buffer(1 << 20);
    std::int64_t offset = 0;
    Status status;
    for (;;) {
        const ssize_t n = ::pread(inFd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = failure(QStringLiteral("reading"), from, errno);
            break;
        }
        if (n == 0) break;
        status = writer.writeAt(outFd, offset, buffer.data(), static_cast<std::size_t>(n));
        if (!status) break;
        offset += n;
    }
    // The copy is reported done only once its bytes are flushed.
    if (status) status = sync(outFd);
    close(inFd);
    close(outFd);
    // An incomplete copy is not left behind. The result of the deletion is dropped so that the
    // first error reaches the caller.
    if (!status) (void)remove(to);
    return status;
}

} // namespace boxfile
} // namespace kv
