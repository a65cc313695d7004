// File work of the box store: descriptors, positional reads and writes, truncation, the
// exclusive lock, and the writer and syncer that tests replace to make a write or a flush fail.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kv {

// Every byte the store puts into a file goes through one writer.
class BoxFileWriter {
public:
    virtual ~BoxFileWriter() = default;
    // Writes all of `data` at `offset` of the open file `fd`; a short write is a failure.
    virtual Status writeAt(int fd, std::int64_t offset, const char* data, std::size_t size);
};

// Every flush the store asks of the disk goes through one syncer. A box whose data must
// survive a power cut reports a write as done only after these have returned.
class BoxFileSyncer {
public:
    virtual ~BoxFileSyncer() = default;
    // The bytes written to the open file `fd`, and whatever is needed to read them back.
    virtual Status syncData(int fd);
    // The names in `folder`, so a file just created or renamed there is found after a
    // power cut.
    virtual Status syncFolder(const QString& folder);
};

namespace boxfile {

enum class OpenMode { ReadWrite, CreateReadWrite, CreateEmpty };

Result<int> open(const QString& path, OpenMode mode);
void close(int& fd);
bool exists(const QString& path);
Result<std::int64_t> size(int fd);
// Reads exactly `size` bytes at `offset`; fewer means the file ended early.
Status readAt(int fd, std::int64_t offset, char* data, std::size_t size);
// Reads up to `size` bytes at `offset` and gives the number read, short only at the file's end.
Result<std::size_t> readUpTo(int fd, std::int64_t offset, char* data, std::size_t size);
Status truncate(int fd, std::int64_t size);
Status sync(int fd);
// An exclusive lock on the whole file that fails at once when another process holds it.
Status lockExclusive(int fd, const QString& path);
Status rename(const QString& from, const QString& to);
Status remove(const QString& path);
// A byte copy, made by `writer`, of the whole file at `from` into a new file `to`.
Status copy(const QString& from, const QString& to, BoxFileWriter& writer);

} // namespace boxfile
} // namespace kv
