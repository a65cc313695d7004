/*
 * Keeps files and folders accessible to their owner alone, using POSIX calls. The functions that
 * tighten an existing entry read its mode, work out the same mode without group and other access,
 * and change it only if the two differ. They share that rule, whether they start from a path, an
 * open descriptor or a whole tree. Errors come back as a Status with the path and the system's
 * reason, and the caller decides whether to go on.
 */
#include "foundation/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

Error privateFailure(const QString& what, const QString& path, int error) {
    return Error{QStringLiteral("%1 \"%2\" failed: %3")
                     .arg(what, path, QString::fromLocal8Bit(std::strerror(error)))};
}

// Only ever takes bits away: a file or folder its owner made read-only stays read-only.
mode_t ownerOnly(const struct stat& st) {
    // Keeps the three owner bits as they are: 0644 becomes 0600, 0755 becomes 0700, and 0500 stays
    // 0500.
    return st.st_mode & S_IRWXU;
}

Status chmodIfNeeded(const QByteArray& name, const struct stat& st, const QString& shown) {
    const mode_t wanted = ownerOnly(st);
    // The mask also covers setuid, setgid and sticky, so 02700 still counts as needing a change.
    // Skipping the call when nothing differs matters because chmod fails for anyone but the owner,
    // even with an unchanged mode.
    if ((st.st_mode & 07777) == wanted) return {};
    if (::chmod(name.constData(), wanted) != 0)
        return privateFailure(QStringLiteral("making private"), shown, errno);
    return {};
}

// Depth-first through one folder; the first failure is kept, the rest of the tree is still done
// so one odd file does not leave everything else readable.
Status makeTreeAt(const QByteArray& name, const QString& shown, int depth) {
    struct stat st;
    // lstat looks at a link itself, so links fall through to the "neither file nor folder" case
    // and are not followed out of the tree.
    if (::lstat(name.constData(), &st) != 0)
        return privateFailure(QStringLiteral("reading"), shown, errno);
    if (S_ISREG(st.st_mode)) return chmodIfNeeded(name, st, shown);
    if (!S_ISDIR(st.st_mode)) return {};
    Status first = chmodIfNeeded(name, st, shown);
    // The application's folders are shallow; a loop through bind mounts must still end.
    if (depth > 32) return first;
    DIR* dir = ::opendir(name.constData());
    if (!dir)
        return first ? Status(privateFailure(QStringLiteral("listing"), shown, errno)) : first;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // The path is built from the raw bytes of the entry, since a name that does not decode
        // cleanly could not be turned back; the decoded form serves messages only.
        const QByteArray child = name + '/' + entry->d_name;
        Status s = makeTreeAt(child, QFile::decodeName(child), depth + 1);
        if (first && !s) first = s;
    }
    ::closedir(dir);
    return first;
}

} // namespace

// The mask holds for the whole process and for files made after the call: a requested 0666 ends up
// as 0600.
void PrivateFiles::restrictNewFiles() {
    ::umask(077);
}

Status PrivateFiles::makeFolder(const QString& path) {
    if (path.isEmpty()) return Error{QStringLiteral("no folder given")};
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    // The missing folders, innermost last, so each is made inside one that exists.
    QStringList missing;
    // Climbs until something exists. With only /a present, /a/b/c yields /a/b and then /a/b/c. The
    // root is its own parent, so the check inside ends the climb there.
    for (QString at = absolute; !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at) break;
    }
    for (const QString& folder : std::as_const(missing)) {
        // EEXIST is fine, as another process may have made the folder meanwhile; the check below
        // still makes sure it is a folder.
        if (::mkdir(QFile::encodeName(folder).constData(), kFolderMode) != 0 && errno != EEXIST)
            return privateFailure(QStringLiteral("creating the folder"), folder, errno);
    }
    const QByteArray name = QFile::encodeName(absolute);
    struct stat st;
    // Unlike the tree walk, stat follows links, so a link to a folder is accepted and its target
    // is made private.
    if (::stat(name.constData(), &st) != 0)
        return privateFailure(QStringLiteral("creating the folder"), absolute, errno);
    if (!S_ISDIR(st.st_mode)) return Error{QStringLiteral("\"%1\" is not a folder").arg(absolute)};
    return chmodIfNeeded(name, st, absolute);
}

// Works on the descriptor, because a file still being saved may not have its final name yet; the
// path is used for messages only.
Status PrivateFiles::makeFile(int fd, const QString& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return privateFailure(QStringLiteral("reading"), path, errno);
    if ((st.st_mode & 07777) == ownerOnly(st)) return {};
    if (::fchmod(fd, ownerOnly(st)) != 0)
        return privateFailure(QStringLiteral("making private"), path, errno);
    return {};
}

Status PrivateFiles::makeFileAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        // A file that does not exist has nothing to protect and counts as success.
        if (errno == ENOENT) return {};
        return privateFailure(QStringLiteral("reading"), path, errno);
    }
    if (!S_ISREG(st.st_mode)) return {};
    return chmodIfNeeded(name, st, path);
}

Status PrivateFiles::makeTree(const QString& path) {
    return makeTreeAt(QFile::encodeName(path), path, 0);
}

} // namespace kv
