#include "foundation/box.h"

#include "foundation/box_frame_codec.h"
#include "foundation/box_salvage.h"
#include "foundation/box_store.h"
#include "foundation/box_thread_crew.h"
#include "foundation/box_value_codec.h"
#include "foundation/private_files.h"
#include "foundation/worker_thread.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace kv {

namespace {

constexpr int kCompactionMinSuperseded = 60;
constexpr double kCompactionRatio = 0.15;
constexpr std::size_t kCompactionChunk = 64000;
constexpr std::size_t kInitialBuffer = 4096;
// Values not built yet are read back in windows of this size when the whole box is wanted.
constexpr std::size_t kReadWindow = 256 << 10;
// Opening reads the file in windows of these sizes: small ones when it only checks the frames,
// so the window stays in the caches, and larger ones when it builds them on several threads,
// so each window gives the threads enough to do.
constexpr std::int64_t kOpeningWindow = 256 << 10;
constexpr std::int64_t kBuildingWindow = 1 << 20;
// From this size on, a box opened with more than one thread allowed is built while it opens.
constexpr std::int64_t kBuildAtOpeningMinimum = 2 << 20;

// Grows the frame buffer to the next power of two at or above twice the size in use, so one
// large write does not leave a huge buffer behind for ever.
void settleBuffer(std::string& buffer) {
    if (buffer.capacity() > 4 * std::max(buffer.size(), kInitialBuffer)) {
        std::string fresh;
        buffer.swap(fresh);
    }
    buffer.clear();
    if (buffer.capacity() < kInitialBuffer) buffer.reserve(kInitialBuffer);
}

// The window of the data file that opening loads from: it holds `size` bytes of the file from
// `start` on.
struct OpeningWindow {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::int64_t start = 0;
    std::size_t size = 0;

    // Reads `preferred` bytes from `at` on (fewer at the file's end); a frame longer than that
    // gets a window of its own.
    Status fill(int fd, std::int64_t at, std::int64_t fileSize, std::int64_t preferred) {
        std::size_t want = static_cast<std::size_t>(std::min(preferred, fileSize - at));
        if (fileSize - at >= 4) {
            char lengthBytes[4];
            if (auto s = boxfile::readAt(fd, at, lengthBytes, 4); !s) return s;
            const std::uint32_t length = qFromLittleEndian<std::uint32_t>(lengthBytes);
            if (length > want && length <= fileSize - at) want = length;
        }
        if (want > capacity) {
            bytes = std::make_unique_for_overwrite<char[]>(want);
            capacity = want;
        }
        if (auto s = boxfile::readAt(fd, at, bytes.get(), want); !s) return s;
        start = at;
        size = want;
        return {};
    }

    // Whether loading that stopped at `stopped` stopped at damage, and not at a frame that runs
    // past the window's end (it is then read again from its start).
    bool stopsAtDamage(std::int64_t stopped, std::int64_t fileSize) const {
        const std::int64_t end = start + static_cast<std::int64_t>(size);
        if (stopped >= end) return false;
        const std::int64_t left = end - stopped;
        const char* at = bytes.get() + (stopped - start);
        const bool runsPast =
            left < 4 || qFromLittleEndian<std::uint32_t>(at) > static_cast<std::uint64_t>(left);
        return !runsPast || end == fileSize;
    }
};

// What a copy of the live frames into a new data file gave: the new file's descriptor once it is
// in place of the old one (-1 when it could not be opened after the rename), and its size.
struct LiveCopy {
    Status status;
    bool renamed = false;
    int fd = -1;
    std::int64_t size = 0;
};

// Copies frames (offset and length, in file order) of the data file `fd` byte for byte into a
// new file at `compactPath`, flushes it and puts it in place of `dataPath`. Reads go through a
// window of the data file and writes leave in chunks of at least 64,000 bytes. The old
// descriptor is left open: the caller closes it once it takes the new one.
LiveCopy copyLiveFrames(int fd, const std::vector<std::pair<std::int64_t, std::uint32_t>>& frames,
                        const QString& compactPath, const QString& dataPath, BoxFileWriter& writer,
                        BoxFileSyncer& syncer) {
    LiveCopy copy;
    auto out = boxfile::open(compactPath, boxfile::OpenMode::CreateEmpty);
    if (!out) {
        copy.status = out.error();
        return copy;
    }
    int outFd = out.value();
    auto abandon = [&](const QString& why) {
        boxfile::close(outFd);
        (void)boxfile::remove(compactPath);
        copy.status = Error{why};
        return copy;
    };
    auto dataSize = boxfile::size(fd);
    if (!dataSize) return abandon(dataSize.errorMessage());
    const std::int64_t fileSize = dataSize.value();
    std::string window;
    std::int64_t windowStart = 0;
    std::string pending;
    pending.reserve(2 * kCompactionChunk);
    std::int64_t written = 0;
    for (const auto& [offset, length] : frames) {
        const std::int64_t end = offset + length;
        if (length > kCompactionChunk) {
            const std::size_t at = pending.size();
            pending.resize(at + length);
            if (auto s = boxfile::readAt(fd, offset, pending.data() + at, length); !s)
                return abandon(s.errorMessage());
        } else {
            if (offset < windowStart ||
                end > windowStart + static_cast<std::int64_t>(window.size())) {
                const std::int64_t available = std::min<std::int64_t>(
                    static_cast<std::int64_t>(kCompactionChunk), fileSize - offset);
                if (available < length)
                    return abandon(
                        QStringLiteral("the data file ends before the frame at %1").arg(offset));
                window.resize(static_cast<std::size_t>(available));
                if (auto s = boxfile::readAt(fd, offset, window.data(), window.size()); !s)
                    return abandon(s.errorMessage());
                windowStart = offset;
            }
            pending.append(window.data() + (offset - windowStart), length);
        }
        if (pending.size() >= kCompactionChunk) {
            if (auto s = writer.writeAt(outFd, written, pending.data(), pending.size()); !s)
                return abandon(s.errorMessage());
            written += static_cast<std::int64_t>(pending.size());
            pending.clear();
        }
    }
    if (!pending.empty()) {
        if (auto s = writer.writeAt(outFd, written, pending.data(), pending.size()); !s)
            return abandon(s.errorMessage());
        written += static_cast<std::int64_t>(pending.size());
    }
    // The rename must never put a file in place whose bytes are still only in memory.
    if (auto s = syncer.syncData(outFd); !s) return abandon(s.errorMessage());
    boxfile::close(outFd);

    if (auto s = boxfile::rename(compactPath, dataPath); !s) {
        (void)boxfile::remove(compactPath);
        copy.status = s;
        return copy;
    }
    copy.renamed = true;
    copy.size = written;
    auto reopened = boxfile::open(dataPath, boxfile::OpenMode::ReadWrite);
    // Otherwise the compacted file is in place and complete, but this run can no longer write
    // to it.
    if (!reopened)
        copy.status = reopened.error();
    else
        copy.fd = reopened.value();
    return copy;
}

} // namespace

// A write handed to a worker thread. The worker touches only what the job holds (its own copies
// of the descriptor, the offset, the writer and syncer, the folders owed a flush); the box takes
// the outcome on its own thread, in settle().
struct BoxAsyncJob {
    enum class Kind { Put, Compaction };
    Kind kind = Kind::Put;
    std::thread thread;
    QPromise<void> promise;
    std::function<void()> work;
    // What the job was given.
    BoxKey key;
    BoxValue value;
    int fd = -1;
    std::int64_t offset = 0;
    bool durable = false;
    QStringList folders;
    std::shared_ptr<BoxFileWriter> writer;
    std::shared_ptr<BoxFileSyncer> syncer;
    // What the worker found.
    Status written;
    bool encoded = false;
    std::uint32_t length = 0;
    // A compaction's frames, in file order, and its new file.
    std::vector<std::pair<std::int64_t, std::uint32_t>> frames;
    LiveCopy copied;
    // Set once the box has taken the outcome.
    bool settled = false;
    Status result;
};

Status SelfSavingBoxRecord::save() {
    if (!m_key) return Error{QStringLiteral("the record was never stored in a box")};
    if (!m_box) return Error{QStringLiteral("the record's box is closed")};
    return m_box->put(*m_key, BoxValue(shared_from_this()));
}

Box::Box(BoxStore& store, QString name, int recordTypeId, QString folder, BoxDurability durability)
    : m_store(store), m_name(std::move(name)), m_recordTypeId(recordTypeId),
      m_folder(std::move(folder)), m_durability(durability) {}

Box::~Box() {
    close();
}

QString Box::dataFilePath() const {
    return QDir(m_folder).filePath(m_name + BoxStore::dataExtension());
}
QString Box::compactionFilePath() const {
    return QDir(m_folder).filePath(m_name + BoxStore::compactionExtension());
}
QString Box::lockFilePath() const {
    return QDir(m_folder).filePath(m_name + BoxStore::lockExtension());
}

Status Box::open() {
    const bool folderExisted = QDir(m_folder).exists();
    if (auto s = makeDataFolder(); !s) return s;
    // The lock comes first, so a second process never renames or deletes files of a box that
    // is open elsewhere.
    if (auto s = takeLock(); !s) return s;
    // A name made here must reach the disk before a durable box reports its first write done.
    bool namesChanged = !folderExisted;
    if (auto s = loadFile(namesChanged); !s) {
        m_entries.clear();
        m_pending = 0;
        close();
        return s;
    }
    if (m_durability == BoxDurability::Durable && namesChanged) syncNewNames(folderExisted);
    return {};
}

Status Box::makeDataFolder() {
    auto made = PrivateFiles::makeFolder(m_folder);
    if (made) return {};
    if (!QFileInfo(m_folder).isDir())
        return Error{QStringLiteral("the data folder \"%1\" cannot be created: %2")
                         .arg(m_folder, made.errorMessage())};
    qWarning().noquote() << made.errorMessage();
    return {};
}

Status Box::takeLock() {
    auto lock = boxfile::open(lockFilePath(), boxfile::OpenMode::CreateEmpty);
    if (!lock) return lock.error();
    m_lockFd = lock.value();
    if (auto s = boxfile::lockExclusive(m_lockFd, lockFilePath()); !s) {
        // The lock file belongs to the process that holds it: leave it in place.
        boxfile::close(m_lockFd);
        return s;
    }
    return {};
}

Status Box::loadFile(bool& namesChanged) {
    if (auto s = settleLeftovers(namesChanged); !s) return s;
    auto fileSize = openDataFile();
    if (!fileSize) return fileSize.error();
    auto loaded = loadFrames(fileSize.value());
    if (!loaded) return cannotOpen(loaded.errorMessage());
    m_writeOffset = loaded.value();
    if (m_writeOffset >= fileSize.value()) return {};
    if (auto s = recover(fileSize.value()); !s) return s;
    namesChanged = true;
    return {};
}

// A compaction cut short leaves its new file beside the data file: unfinished while the data
// file is still there, complete (only its rename was left) once it is gone.
Status Box::settleLeftovers(bool& namesChanged) {
    const QString dataPath = dataFilePath();
    const QString compactPath = compactionFilePath();
    if (boxfile::exists(dataPath))
        return boxfile::exists(compactPath) ? boxfile::remove(compactPath) : Status();
    namesChanged = true;
    if (!boxfile::exists(compactPath)) return {};
    qDebug().noquote() << QStringLiteral("Restoring compacted file.");
    return boxfile::rename(compactPath, dataPath);
}

Result<std::int64_t> Box::openDataFile() {
    auto fd = boxfile::open(dataFilePath(), boxfile::OpenMode::CreateReadWrite);
    if (!fd) return fd.error();
    m_fd = fd.value();
    return boxfile::size(m_fd);
}

Result<std::int64_t> Box::loadFrames(std::int64_t fileSize) {
    // The file is read in windows, never mapped, so nothing can fault when another process
    // cuts it later. A large box opened with several threads allowed is built while it opens:
    // each window is checked and decoded in one pass, its values built on those threads. Any
    // other box is only checked as reading would check it, so a box that opens can always be
    // read, and builds each value when it is first read.
    const int threads = m_store.parallelism();
    const bool buildNow = fileSize >= kBuildAtOpeningMinimum && threads > 1;
    std::optional<BoxThreadCrew> crew;
    if (buildNow) crew.emplace(threads);
    OpeningWindow window;
    auto sink = [&](BoxFrameCodec::LoadedFrame&& frame) {
        takeFrame(std::move(frame), window.bytes.get(), window.start);
    };
    std::int64_t p = 0;
    while (p < fileSize) {
        if (auto s = window.fill(m_fd, p, fileSize, buildNow ? kBuildingWindow : kOpeningWindow);
            !s)
            return s.error();
        const auto size = static_cast<std::int64_t>(window.size);
        auto loaded = buildNow ? BoxFrameCodec::loadOnThreads(window.bytes.get(), size,
                                                              &m_store.adapters(), sink, &*crew, p)
                               : BoxFrameCodec::load(window.bytes.get(), size, &m_store.adapters(),
                                                     sink, BoxFrameCodec::LoadMode::Validate, p);
        if (!loaded) return loaded.error();
        const std::int64_t stopped = loaded.value();
        if (stopped == p) break;
        p = stopped;
        if (window.stopsAtDamage(stopped, fileSize)) break;
    }
    return p;
}

void Box::takeFrame(BoxFrameCodec::LoadedFrame&& frame, const char* bytes,
                    std::int64_t bytesStart) {
    const auto rawStart =
        frame.raw ? static_cast<std::uint32_t>(frame.raw - (bytes + (frame.offset - bytesStart)))
                  : 0;
    auto it = m_entries.lower_bound(frame.key);
    const bool present = it != m_entries.end() && it->first == frame.key;
    if (present && it->second.pending()) --m_pending;
    if (frame.deletion) {
        if (present) {
            unlink(it->second.value);
            m_entries.erase(it);
            ++m_superseded;
        }
        return;
    }
    if (frame.key.isInteger() && frame.key.toInteger() > m_autoKey)
        m_autoKey = frame.key.toInteger();
    Entry entry{std::move(frame.value), rawStart, frame.rawSize, frame.offset, frame.length};
    if (entry.pending()) ++m_pending;
    if (present) {
        ++m_superseded;
        unlink(it->second.value);
        it->second = std::move(entry);
    } else {
        it = m_entries.emplace_hint(it, std::move(frame.key), std::move(entry));
    }
    link(it->second.value, it->first);
}

Status Box::recover(std::int64_t fileSize) {
    qWarning().noquote() << QStringLiteral("Recovering corrupted box.");
    auto salvaged = boxsalvage::loadAfterDamage(
        m_fd, m_writeOffset, fileSize, m_store.adapters(),
        [this](BoxFrameCodec::LoadedFrame&& frame, const char* bytes, std::int64_t bytesStart) {
            takeFrame(std::move(frame), bytes, bytesStart);
        });
    if (!salvaged) return cannotOpen(salvaged.errorMessage());
    // The file as it was stays beside the box, for recovery by hand of what could not be read.
    auto copy = boxsalvage::setAside(dataFilePath(), m_store.fileWriter());
    // Sound frames after the damage are kept by writing the box afresh; damage only at the end
    // is cut off.
    Status s = !copy                      ? Status(copy.error())
               : salvaged.value().resumed ? rewriteLive()
                                          : boxfile::truncate(m_fd, m_writeOffset);
    // The copy stays: a rewrite that failed after its rename leaves it the only record of the
    // damaged file.
    if (!s)
        return cannotOpen(
            QStringLiteral("its damaged frames could not be set aside: %1").arg(s.errorMessage()));
    if (const int unreadable = salvaged.value().unreadable; unreadable > 0) {
        qWarning().noquote() << QStringLiteral("Box \"%1\": %2 damaged record(s) left out, the "
                                               "file as it was is kept at %3")
                                    .arg(m_name)
                                    .arg(unreadable)
                                    .arg(copy.value());
        m_store.m_repairs.append(BoxRepair{m_name, unreadable, copy.value()});
    }
    return {};
}

void Box::syncNewNames(bool folderExisted) {
    m_unsyncedFolders << m_folder;
    if (!folderExisted) m_unsyncedFolders << QDir(m_folder).absoluteFilePath(QStringLiteral(".."));
    // A failure here is owed to the first write, which fails in its turn if it persists.
    if (auto s = syncWritten(); !s) qWarning().noquote() << s.errorMessage();
}

Error Box::cannotOpen(const QString& why) const {
    return Error{QStringLiteral("the box \"%1\" cannot open: %2").arg(m_name, why)};
}

Status Box::syncWritten() {
    if (m_durability != BoxDurability::Durable) return {};
    BoxFileSyncer& syncer = m_store.fileSyncer();
    if (auto s = syncer.syncData(m_fd); !s) return s;
    while (!m_unsyncedFolders.isEmpty()) {
        if (auto s = syncer.syncFolder(m_unsyncedFolders.first()); !s) return s;
        m_unsyncedFolders.removeFirst();
    }
    return {};
}

void Box::close() {
    // A write in flight finishes first, so what it reported stored is in the file.
    settle(true);
    boxfile::close(m_fd);
    // The lock file stays: deleting it while locked would let a process that opens the name
    // afterwards lock a new file while another still holds the old one, and both would write
    // the box. Closing the handle is what releases the lock.
    boxfile::close(m_lockFd);
}

const BoxValue* Box::valueOf(const BoxKey& key, const Entry& entry, Error* error) const {
    if (!entry.pending()) return &entry.value;
    std::string frame(entry.length, '\0');
    auto read = boxfile::readUpTo(m_fd, entry.offset, frame.data(), frame.size());
    auto built = read ? build(key, entry, frame.data(), read.value()) : Result<bool>(read.error());
    if (built) return &entry.value;
    if (error) *error = built.error();
    return nullptr;
}

Result<bool> Box::build(const BoxKey& key, const Entry& entry, const char* frame,
                        std::size_t available) const {
    // Opening checked these bytes, so only a change to the file behind the box's back fails
    // here; the entry stays unbuilt and is tried again at the next read.
    auto unreadable = [&](const QString& why) {
        const QString message = QStringLiteral("the value under \"%1\" in box \"%2\" cannot be "
                                               "read: %3")
                                    .arg(key.toString(), m_name, why);
        qWarning().noquote() << message;
        return Error{message};
    };
    if (available < entry.length)
        return unreadable(
            QStringLiteral("the data file ends before its frame at %1").arg(entry.offset));
    if (qFromLittleEndian<std::uint32_t>(frame) != entry.length ||
        boxCrc32(frame, entry.length - 4) !=
            qFromLittleEndian<std::uint32_t>(frame + entry.length - 4))
        return unreadable(
            QStringLiteral("its frame at %1 was changed since the box opened").arg(entry.offset));
    auto decoded =
        BoxFrameCodec::decodeValue(frame + entry.rawStart, entry.rawSize, &m_store.adapters());
    if (!decoded) return unreadable(decoded.errorMessage());
    entry.value = std::move(decoded.value());
    entry.rawSize = 0;
    --m_pending;
    const_cast<Box*>(this)->link(entry.value, key);
    return true;
}

BoxValue Box::get(const BoxKey& key) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return BoxValue();
    const BoxValue* value = valueOf(it->first, it->second);
    return value ? *value : BoxValue();
}

Result<BoxValue> Box::read(const BoxKey& key) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return BoxValue();
    Error error;
    const BoxValue* value = valueOf(it->first, it->second, &error);
    if (!value) return error;
    return *value;
}

const std::vector<Box::Entries::const_iterator>& Box::order() const {
    if (!m_orderValid) {
        m_order.clear();
        m_order.reserve(m_entries.size());
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            m_order.push_back(it);
        m_orderValid = true;
    }
    return m_order;
}

QList<BoxKey> Box::keys() const {
    QList<BoxKey> out;
    out.reserve(length());
    for (const auto& [key, entry] : m_entries)
        out.push_back(key);
    return out;
}

void Box::buildAllPending() const {
    if (m_pending == 0) return;
    // In file order: a walk over the image from front to back is far kinder to the caches
    // than one in key order.
    std::vector<Entries::const_iterator> pending;
    pending.reserve(m_pending);
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->second.pending()) pending.push_back(it);
    std::sort(pending.begin(), pending.end(),
              [](const auto& a, const auto& b) { return a->second.offset < b->second.offset; });
    std::string window;
    std::int64_t windowStart = 0;
    std::size_t windowSize = 0;
    for (const auto& it : pending) {
        const Entry& entry = it->second;
        if (entry.offset < windowStart ||
            entry.offset + entry.length > windowStart + std::int64_t(windowSize)) {
            window.resize(std::max<std::size_t>(kReadWindow, entry.length));
            auto read = boxfile::readUpTo(m_fd, entry.offset, window.data(), window.size());
            windowStart = entry.offset;
            windowSize = read ? read.value() : 0;
            if (!read) {
                qWarning().noquote() << read.errorMessage();
                continue;
            }
        }
        const auto at = static_cast<std::size_t>(entry.offset - windowStart);
        (void)build(it->first, entry, window.data() + at, windowSize - at);
    }
}

QList<BoxValue> Box::values() const {
    buildAllPending();
    QList<BoxValue> out;
    out.reserve(length());
    for (const auto& [key, entry] : m_entries) {
        // One that cannot be read was reported while building.
        out.push_back(entry.pending() ? BoxValue() : entry.value);
    }
    return out;
}

Result<BoxKey> Box::keyAt(int index) const {
    if (index < 0 || index >= length())
        return Error{
            QStringLiteral("no entry at position %1 of box \"%2\"").arg(index).arg(m_name)};
    return order()[static_cast<std::size_t>(index)]->first;
}

Result<BoxValue> Box::getAt(int index) const {
    if (index < 0 || index >= length())
        return Error{
            QStringLiteral("no entry at position %1 of box \"%2\"").arg(index).arg(m_name)};
    const auto it = order()[static_cast<std::size_t>(index)];
    Error error;
    const BoxValue* value = valueOf(it->first, it->second, &error);
    if (!value) return error;
    return *value;
}

Status Box::put(const BoxKey& key, const BoxValue& value) {
    return write({Change{key, value}});
}

Status Box::putAll(const QList<QPair<BoxKey, BoxValue>>& entries) {
    std::vector<Change> changes;
    changes.reserve(static_cast<std::size_t>(entries.size()));
    for (const auto& [key, value] : entries)
        changes.push_back(Change{key, value});
    return write(std::move(changes));
}

Result<std::uint32_t> Box::add(const BoxValue& value) {
    if (m_autoKey >= static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        return Error{QStringLiteral("the box \"%1\" has no automatic key left").arg(m_name)};
    const auto key = static_cast<std::uint32_t>(m_autoKey + 1);
    if (auto s = write({Change{BoxKey(key), value}}); !s) return s.error();
    return key;
}

Status Box::deleteKey(const BoxKey& key) {
    return write({Change{key, std::nullopt}});
}

Status Box::deleteAt(int index) {
    auto key = keyAt(index);
    if (!key) return key.error();
    return deleteKey(key.value());
}

Status Box::checkRecordOwnership(const std::vector<Change>& changes) const {
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto& change = changes[i];
        if (!change.value) continue;
        auto record = change.value->record();
        SelfSavingBoxRecord* own = record ? record->asSelfSaving() : nullptr;
        if (!own) continue;
        if (own->m_key && own->m_box && (own->m_box.data() != this || !(*own->m_key == change.key)))
            return Error{QStringLiteral("the record already belongs to box \"%1\" under key "
                                        "\"%2\"; it cannot be stored under \"%3\" in \"%4\"")
                             .arg(own->m_box->name(), own->m_key->toString(), change.key.toString(),
                                  m_name)};
        for (std::size_t j = 0; j < i; ++j) {
            if (changes[j].value && changes[j].value->record() == record &&
                !(changes[j].key == change.key))
                return Error{QStringLiteral("one record cannot be stored under two keys")};
        }
    }
    return {};
}

void Box::link(const BoxValue& value, const BoxKey& key) {
    auto record = value.record();
    if (SelfSavingBoxRecord* own = record ? record->asSelfSaving() : nullptr) {
        own->m_box = this;
        own->m_key = key;
    }
}

void Box::unlink(const BoxValue& value) {
    auto record = value.record();
    if (SelfSavingBoxRecord* own = record ? record->asSelfSaving() : nullptr) {
        if (own->m_box.data() == this) {
            own->m_box.clear();
            own->m_key.reset();
        }
    }
}

bool Box::compactionDue() const {
    if (m_superseded <= kCompactionMinSuperseded) return false;
    if (m_entries.empty()) return true;
    return static_cast<double>(m_superseded) / static_cast<double>(m_entries.size()) >
           kCompactionRatio;
}

Status Box::write(std::vector<Change> changes) {
    settle();
    if (!isOpen()) return Error{QStringLiteral("the box \"%1\" is closed").arg(m_name)};

    // A deletion of an absent key makes no frame.
    std::erase_if(changes, [this](const Change& c) { return !c.value && !containsKey(c.key); });
    if (changes.empty()) return {};
    if (auto s = checkRecordOwnership(changes); !s) return s;

    // Encoding first: a value that cannot be stored leaves memory and file untouched.
    settleBuffer(m_buffer);
    std::vector<std::uint32_t> frameLengths;
    frameLengths.reserve(changes.size());
    for (const auto& change : changes) {
        const std::size_t before = m_buffer.size();
        if (auto s = BoxFrameCodec::encode(
                m_buffer, change.key, change.value ? &*change.value : nullptr, &m_store.adapters());
            !s)
            return s;
        frameLengths.push_back(static_cast<std::uint32_t>(m_buffer.size() - before));
    }

    struct Undo {
        BoxKey key;
        std::optional<Entry> former;
    };
    std::vector<Undo> undo;
    undo.reserve(changes.size());
    const int supersededBefore = m_superseded;
    const std::int64_t autoKeyBefore = m_autoKey;
    for (const auto& change : changes) {
        auto it = m_entries.find(change.key);
        Undo u{change.key, std::nullopt};
        if (it != m_entries.end()) {
            u.former = it->second;
            ++m_superseded;
            if (it->second.pending()) --m_pending;
        }
        if (!change.value) {
            if (it != m_entries.end()) {
                unlink(it->second.value);
                m_entries.erase(it);
                invalidateOrder();
            }
        } else {
            if (it != m_entries.end()) {
                if (!(it->second.value.record() &&
                      it->second.value.record() == change.value->record()))
                    unlink(it->second.value);
                it->second = Entry{*change.value, 0, 0, -1, 0};
            } else {
                it = m_entries.emplace(change.key, Entry{*change.value, 0, 0, -1, 0}).first;
                invalidateOrder();
            }
            link(it->second.value, change.key);
            if (change.key.isInteger() && change.key.toInteger() > m_autoKey)
                m_autoKey = change.key.toInteger();
        }
        undo.push_back(std::move(u));
    }

    Status written =
        m_store.fileWriter().writeAt(m_fd, m_writeOffset, m_buffer.data(), m_buffer.size());
    // A flush that fails leaves it unknown what reached the disk, and asking again may succeed
    // without writing anything (the system can drop the failed pages), so it fails the write.
    if (written) written = syncWritten();
    if (!written) {
        // Cut off whatever part of the buffer reached the file, so no frame of a failed
        // operation can come back at the next opening.
        if (auto cut = boxfile::truncate(m_fd, m_writeOffset); !cut)
            qWarning().noquote() << QStringLiteral("The box \"%1\" keeps the frames of a failed "
                                                   "write: %2")
                                        .arg(m_name, cut.errorMessage());
        for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
            auto it = m_entries.find(u->key);
            if (it != m_entries.end()) {
                unlink(it->second.value);
                if (!u->former) {
                    m_entries.erase(it);
                    invalidateOrder();
                } else {
                    it->second = *u->former;
                }
            } else if (u->former) {
                it = m_entries.emplace(u->key, *u->former).first;
                invalidateOrder();
            }
            if (u->former) {
                link(u->former->value, u->key);
                if (u->former->pending()) ++m_pending;
            }
        }
        m_superseded = supersededBefore;
        m_autoKey = autoKeyBefore;
        return Error{
            QStringLiteral("storing in box \"%1\" failed: %2").arg(m_name, written.errorMessage()),
            ErrorKind::NotStored};
    }

    std::int64_t offset = m_writeOffset;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].value) {
            auto it = m_entries.find(changes[i].key);
            // A later change in the same operation may have deleted the key again.
            if (it != m_entries.end()) {
                it->second.offset = offset;
                it->second.length = frameLengths[i];
            }
        }
        offset += frameLengths[i];
    }
    m_writeOffset = offset;

    Status result;
    if (!m_compactionBroken && compactionDue()) {
        result = compact();
        if (!result) m_compactionBroken = true;
    }

    for (const auto& change : changes) {
        if (change.value)
            emit changed(BoxEvent{change.key, *change.value, false});
        else
            emit changed(BoxEvent{change.key, BoxValue(), true});
    }
    return result;
}

Result<int> Box::clear() {
    settle();
    if (!isOpen()) return Error{QStringLiteral("the box \"%1\" is closed").arg(m_name)};
    if (auto s = boxfile::truncate(m_fd, 0); !s)
        return Error{
            QStringLiteral("emptying box \"%1\" failed: %2").arg(m_name, s.errorMessage())};
    m_writeOffset = 0;
    // The cut cannot be taken back, so memory follows the file whether or not it reaches the
    // disk.
    const Status synced = syncWritten();
    Entries removed;
    removed.swap(m_entries);
    invalidateOrder();
    m_superseded = 0;
    m_autoKey = -1;
    m_pending = 0;
    for (auto& [key, entry] : removed)
        unlink(entry.value);
    for (const auto& [key, entry] : removed)
        emit changed(BoxEvent{key, BoxValue(), true});
    if (!synced)
        return Error{QStringLiteral("emptying box \"%1\" may not survive a power cut: %2")
                         .arg(m_name, synced.errorMessage())};
    return static_cast<int>(removed.size());
}

Status Box::compact() {
    settle();
    if (!isOpen()) return Error{QStringLiteral("the box \"%1\" is closed").arg(m_name)};
    if (auto s = rewriteLive(); !s) return s;
    // Until the folder holds the new name on the disk, a power cut could bring back the old
    // file without the writes that follow.
    if (m_durability == BoxDurability::Durable) {
        m_unsyncedFolders << m_folder;
        if (auto s = syncWritten(); !s)
            return Error{
                QStringLiteral("compacting box \"%1\" failed: %2").arg(m_name, s.errorMessage())};
    }
    return {};
}

namespace {

// Runs the job's work on a thread of its own; on this one when the system gives no thread, so
// the write still happens (the loop then waits for it, as put() makes it).
void startJob(const std::shared_ptr<BoxAsyncJob>& job) {
    job->thread = startWorker(job->promise, [job] {
        try {
            job->work();
        } catch (const std::exception& e) {
            job->written = Error{QString::fromUtf8(e.what()), ErrorKind::NotStored};
        }
    });
}

} // namespace

void Box::settle(bool closing) {
    if (!m_inFlight) return;
    const std::shared_ptr<BoxAsyncJob> job = std::move(m_inFlight);
    m_inFlight.reset();
    if (job->thread.joinable()) job->thread.join();
    job->result =
        job->kind == BoxAsyncJob::Kind::Put ? applyPut(*job, closing) : applyCompaction(*job);
    job->settled = true;
}

QCoro::Task<Status> Box::runInFlight(std::shared_ptr<BoxAsyncJob> job) {
    m_inFlight = job;
    startJob(job);
    QPointer<Box> self(this);
    QFuture<void> done = job->promise.future();
    co_await done;
    if (self && self->m_inFlight == job) self->settle();
    co_return job->result;
}

QCoro::Task<Status> Box::putAsync(BoxKey key, BoxValue value) {
    // A write still in flight lands first.
    settle();
    if (!isOpen()) co_return Error{QStringLiteral("the box \"%1\" is closed").arg(m_name)};
    std::vector<Change> changes{Change{key, value}};
    if (auto s = checkRecordOwnership(changes); !s) co_return s;

    auto job = std::make_shared<BoxAsyncJob>();
    job->key = std::move(key);
    job->value = std::move(value);
    job->fd = m_fd;
    job->offset = m_writeOffset;
    job->durable = m_durability == BoxDurability::Durable;
    job->folders = m_unsyncedFolders;
    job->writer = m_store.m_writer;
    job->syncer = m_store.m_syncer;
    const BoxAdapterRegistry* adapters = &m_store.adapters();
    const QString name = m_name;
    BoxAsyncJob* j = job.get();
    job->work = [j, adapters, name] {
        std::string buffer;
        if (auto s = BoxFrameCodec::encode(buffer, j->key, &j->value, adapters); !s) {
            j->written = s;
            return;
        }
        j->encoded = true;
        j->length = static_cast<std::uint32_t>(buffer.size());
        Status written = j->writer->writeAt(j->fd, j->offset, buffer.data(), buffer.size());
        if (written && j->durable) written = j->syncer->syncData(j->fd);
        for (const QString& folder : j->folders) {
            if (!written || !j->durable) break;
            written = j->syncer->syncFolder(folder);
        }
        if (!written) {
            // As put(): no frame of a failed write may come back at the next opening.
            if (auto cut = boxfile::truncate(j->fd, j->offset); !cut)
                qWarning().noquote() << QStringLiteral("The box \"%1\" keeps the frames of a "
                                                       "failed write: %2")
                                            .arg(name, cut.errorMessage());
            j->written = Error{QStringLiteral("storing in box \"%1\" failed: %2")
                                   .arg(name, written.errorMessage()),
                               ErrorKind::NotStored};
        }
    };
    auto run = runInFlight(std::move(job));
    co_return co_await std::move(run);
}

Status Box::applyPut(BoxAsyncJob& job, bool closing) {
    if (!job.written) return job.written;
    if (job.durable) {
        // The folders given to the worker were flushed; any added since are still owed.
        for (const QString& folder : job.folders)
            m_unsyncedFolders.removeOne(folder);
    }
    auto it = m_entries.find(job.key);
    if (it != m_entries.end()) {
        ++m_superseded;
        if (it->second.pending()) --m_pending;
        if (!(it->second.value.record() && it->second.value.record() == job.value.record()))
            unlink(it->second.value);
        it->second = Entry{job.value, 0, 0, job.offset, job.length};
    } else {
        it = m_entries.emplace(job.key, Entry{job.value, 0, 0, job.offset, job.length}).first;
        invalidateOrder();
    }
    link(it->second.value, job.key);
    if (job.key.isInteger() && job.key.toInteger() > m_autoKey) m_autoKey = job.key.toInteger();
    m_writeOffset = job.offset + job.length;

    Status result;
    if (!closing && !m_compactionBroken && compactionDue()) {
        result = compact();
        if (!result) m_compactionBroken = true;
    }
    emit changed(BoxEvent{job.key, job.value, false});
    return result;
}

QCoro::Task<Status> Box::compactAsync() {
    settle();
    if (!isOpen()) co_return Error{QStringLiteral("the box \"%1\" is closed").arg(m_name)};
    auto job = std::make_shared<BoxAsyncJob>();
    job->kind = BoxAsyncJob::Kind::Compaction;
    job->frames = framesOf(liveInFileOrder());
    job->fd = m_fd;
    job->durable = m_durability == BoxDurability::Durable;
    // Until the folder holds the new name on the disk, a power cut could bring back the old
    // file without the writes that follow.
    job->folders = m_unsyncedFolders;
    if (job->durable && !job->folders.contains(m_folder)) job->folders << m_folder;
    job->writer = m_store.m_writer;
    job->syncer = m_store.m_syncer;
    const QString compactPath = compactionFilePath();
    const QString dataPath = dataFilePath();
    BoxAsyncJob* j = job.get();
    job->work = [j, compactPath, dataPath] {
        j->copied = copyLiveFrames(j->fd, j->frames, compactPath, dataPath, *j->writer, *j->syncer);
        j->written = j->copied.status;
        for (const QString& folder : j->folders) {
            if (!j->written || !j->durable) break;
            j->written = j->syncer->syncFolder(folder);
        }
    };
    auto run = runInFlight(std::move(job));
    co_return co_await std::move(run);
}

Status Box::applyCompaction(BoxAsyncJob& job) {
    const LiveCopy& copy = job.copied;
    if (copy.renamed) {
        boxfile::close(m_fd);
        m_fd = copy.fd;
        // The new file's frames, in the order of the old one's.
        placeAtStart(liveInFileOrder());
        if (job.durable && copy.status) {
            m_unsyncedFolders << m_folder;
            // What the worker flushed is no longer owed.
            if (job.written)
                for (const QString& folder : job.folders)
                    m_unsyncedFolders.removeAll(folder);
        }
    }
    if (!job.written)
        return Error{QStringLiteral("compacting box \"%1\" failed: %2")
                         .arg(m_name, job.written.errorMessage())};
    return {};
}

std::vector<Box::Entry*> Box::liveInFileOrder() {
    std::vector<Entry*> live;
    live.reserve(m_entries.size());
    for (auto& [key, entry] : m_entries)
        if (entry.offset >= 0) live.push_back(&entry);
    std::sort(live.begin(), live.end(),
              [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    return live;
}

std::vector<std::pair<std::int64_t, std::uint32_t>> Box::framesOf(const std::vector<Entry*>& live) {
    std::vector<std::pair<std::int64_t, std::uint32_t>> frames;
    frames.reserve(live.size());
    for (const Entry* entry : live)
        frames.emplace_back(entry->offset, entry->length);
    return frames;
}

void Box::placeAtStart(const std::vector<Entry*>& live) {
    std::int64_t offset = 0;
    for (Entry* entry : live) {
        entry->offset = offset;
        offset += entry->length;
    }
    m_writeOffset = offset;
    m_superseded = 0;
}

Status Box::rewriteLive() {
    const std::vector<Entry*> live = liveInFileOrder();
    const auto frames = framesOf(live);

    LiveCopy copy = copyLiveFrames(m_fd, frames, compactionFilePath(), dataFilePath(),
                                   m_store.fileWriter(), m_store.fileSyncer());
    if (copy.renamed) {
        boxfile::close(m_fd);
        m_fd = copy.fd;
    }
    if (!copy.status)
        return Error{QStringLiteral("compacting box \"%1\" failed: %2")
                         .arg(m_name, copy.status.errorMessage())};

    placeAtStart(live);
    return {};
}

} // namespace kv
