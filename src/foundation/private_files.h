// Keeps the application's own files to the account that runs it: customers' names and addresses,
// the shop id and the staff PIN digests are nobody else's to read on a shared counter computer.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <sys/types.h>

namespace kv {

class PrivateFiles {
public:
    // Readable and writable by the owner alone.
    static constexpr mode_t kFileMode = 0600;
    // Listed, entered and written by the owner alone.
    static constexpr mode_t kFolderMode = 0700;

    // Every file and folder this process creates from now on gets no group or other bits,
    // whoever creates it (the web engine's profile, a library's cache, a temporary file).
    static void restrictNewFiles();

    // Files and folders that already exist lose their group and other bits and keep the owner's
    // as they are: what the owner made read-only stays read-only.

    // Creates the folder and its missing parents with kFolderMode, and makes the folder itself
    // private when it already existed. Parents that existed are left as they are: they are
    // not the application's (the home or documents folder).
    static Status makeFolder(const QString& path);
    // Makes an open file private.
    static Status makeFile(int fd, const QString& path);
    // Makes an existing file private; a missing file is no error.
    static Status makeFileAt(const QString& path);
    // The folder, every folder below it and every file in them are made private, so a folder
    // left by an earlier version (files 0644, folders 0755: 0600 and 0700 after) is private once
    // it is opened. Symbolic links are not followed and keep what they point to as it is.
    static Status makeTree(const QString& path);
};

} // namespace kv
