// One open box: a keyed collection held in memory and kept in an append-only file of checksummed
// frames; plus the typed view the application uses and the self-saving record base.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box_frame_codec.h"
#include "foundation/box_key.h"
#include "foundation/box_value.h"
#include "foundation/result.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Box;
class BoxStore;
struct BoxAsyncJob;

// Whether a box's writes must survive a power cut. A durable box flushes each write to the disk
// before reporting it done; a buffered one leaves that to the system, which a crash of the
// process alone never costs anything.
enum class BoxDurability { Buffered, Durable };

// What listeners of a box hear: a key with its new value, or its deletion.
struct BoxEvent {
    BoxKey key;
    BoxValue value;
    bool deleted = false;
};

// A record that remembers the one box and key it was stored under and can store itself again.
class SelfSavingBoxRecord : public BoxRecord {
public:
    SelfSavingBoxRecord* asSelfSaving() override { return this; }
    // Stores the record again under its own key; an error when it was never stored (or was
    // deleted since) or its box is closed.
    Status save();
    bool isInBox() const { return m_key.has_value() && !m_box.isNull(); }
    Box* box() const { return m_box.data(); }
    std::optional<BoxKey> key() const { return m_key; }

private:
    friend class Box;
    QPointer<Box> m_box;
    std::optional<BoxKey> m_key;
};

class Box : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnyRecordType = -1;
    ~Box() override;

    // The lower-cased name, as used for files and look-ups.
    const QString& name() const { return m_name; }
    // The record type the box was opened for, or kAnyRecordType.
    int recordTypeId() const { return m_recordTypeId; }
    bool isOpen() const { return m_fd >= 0; }
    BoxDurability durability() const { return m_durability; }

    // A value loaded at opening is read from the data file and built when it is first asked
    // for, and the box keeps that object; later reads never touch the file. The file is read
    // again with its checksum, so one changed or cut behind the box's back gives an error
    // (and a warning), and the value is tried again at the next read. A large box opened with
    // several threads allowed (BoxStore::setParallelism) has every value built when it opens.
    // Null when the key is absent or its stored value can no longer be read.
    BoxValue get(const BoxKey& key) const;
    // Null when the key is absent; an error when its stored value can no longer be read.
    Result<BoxValue> read(const BoxKey& key) const;
    bool containsKey(const BoxKey& key) const { return m_entries.count(key) != 0; }
    int length() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // In key order: integer keys ascending, then text keys by UTF-16 code units.
    QList<BoxKey> keys() const;
    QList<BoxValue> values() const;
    Result<BoxKey> keyAt(int index) const;
    Result<BoxValue> getAt(int index) const;

    // Each changing operation is one file write, finished when it returns (for a durable box,
    // flushed to the disk). The memory changes first; a failed write or flush puts memory and
    // file back as they were and nobody is notified.
    Status put(const BoxKey& key, const BoxValue& value);
    Status putAll(const QList<QPair<BoxKey, BoxValue>>& entries);
    // Stores under the next automatic key (one above the largest integer key seen) and gives it.
    Result<std::uint32_t> add(const BoxValue& value);
    // Writes nothing when the key is absent.
    Status deleteKey(const BoxKey& key);
    Status deleteAt(int index);
    // Empties the box and its file; gives the number of entries removed. When a durable box's
    // flush fails after the cut, the box is still empty (as its file is) and the error says the
    // emptying may not survive a power cut.
    Result<int> clear();
    // Rewrites the file with one frame per live entry. Runs by itself when superseded frames
    // pile up.
    Status compact();

    // put() for a record so large that encoding it would stop the event loop: the value is
    // encoded, written and flushed on a worker thread while the loop turns, with the guarantees
    // of put() (one checksummed frame, flushed before it counts, memory changed only once the
    // write is safe, a failed write cut off). Until it completes every other change of this box
    // waits for it (a put, a delete, a clear, a compaction, the closing): they block until the
    // worker is done, and then land after it. Reads meanwhile see the box as it was. The value
    // must not change until the task completes.
    QCoro::Task<Status> putAsync(BoxKey key, BoxValue value);
    // compact() with its copy and flushes on a worker thread, waited for as putAsync() is.
    QCoro::Task<Status> compactAsync();
    bool writeInFlight() const { return m_inFlight != nullptr; }

    int supersededCount() const { return m_superseded; }
    std::int64_t writeOffset() const { return m_writeOffset; }
    QString dataFilePath() const;
    QString compactionFilePath() const;
    QString lockFilePath() const;

signals:
    void changed(const kv::BoxEvent& event);

private:
    friend class BoxStore;
    friend class SelfSavingBoxRecord;

    struct Entry {
        // Until first read, a value loaded at opening is only the place of its validated bytes
        // in its frame; reading builds it once and the box keeps that object.
        mutable BoxValue value;
        std::uint32_t rawStart = 0;        // from the start of the frame
        mutable std::uint32_t rawSize = 0; // 0 once built: a value has at least its type code
        std::int64_t offset = -1;
        std::uint32_t length = 0;
        bool pending() const { return rawSize != 0; }
    };
    using Entries = std::map<BoxKey, Entry>;
    struct Change {
        BoxKey key;
        std::optional<BoxValue> value; // none: delete
    };

    Box(BoxStore& store, QString name, int recordTypeId, QString folder, BoxDurability durability);
    Status open();
    // The steps of open(), in their order. Those after the lock leave the box to be closed when
    // they fail; `namesChanged` is set when a file of the box gets a new name in the folder.
    Status makeDataFolder();
    Status takeLock();
    Status loadFile(bool& namesChanged);
    Status settleLeftovers(bool& namesChanged);
    // Gives the size of the data file, created when there is none.
    Result<std::int64_t> openDataFile();
    // Loads the frames from the file's start and gives where the sound ones end.
    Result<std::int64_t> loadFrames(std::int64_t fileSize);
    // Loads the sound frames after the damage at the write offset, keeps the file as it was
    // aside and writes the box afresh (damage only at the end is cut off).
    Status recover(std::int64_t fileSize);
    // Owes the folder a flush for the names opening made, and tries it at once.
    void syncNewNames(bool folderExisted);
    // Takes a loaded frame into the entries (boxsalvage::FrameSink).
    void takeFrame(BoxFrameCodec::LoadedFrame&& frame, const char* bytes, std::int64_t bytesStart);
    Error cannotOpen(const QString& why) const;
    // Copies the frames of the live entries, in file order, into a new file put in place of
    // the data file (the folder is not flushed).
    Status rewriteLive();
    // The entries that have a frame in the file, in the order of their frames.
    std::vector<Entry*> liveInFileOrder();
    static std::vector<std::pair<std::int64_t, std::uint32_t>>
    framesOf(const std::vector<Entry*>& live);
    // After a compaction: the frames of `live` lie back to back from the file's start, in order.
    void placeAtStart(const std::vector<Entry*>& live);
    void close();
    // Waits for the write in flight, if any, and applies its outcome; `closing` leaves out the
    // compaction it may owe.
    void settle(bool closing = false);
    // Makes the job the write in flight, runs it on its worker and gives its outcome once it is
    // applied (by this wait or by a change that had to wait for it).
    QCoro::Task<Status> runInFlight(std::shared_ptr<BoxAsyncJob> job);
    Status applyPut(BoxAsyncJob& job, bool closing);
    Status applyCompaction(BoxAsyncJob& job);
    Status write(std::vector<Change> changes);
    // Flushes the data file of a durable box, and the folder when a flush of it is owed.
    Status syncWritten();
    Status checkRecordOwnership(const std::vector<Change>& changes) const;
    void link(const BoxValue& value, const BoxKey& key);
    void unlink(const BoxValue& value);
    // The entry's value, built first when it is not yet; nullptr when its bytes cannot be read.
    const BoxValue* valueOf(const BoxKey& key, const Entry& entry, Error* error = nullptr) const;
    // Builds a value not built yet from its frame's bytes as read from the file (`available` of
    // them, which may fall short of the frame when the file was cut).
    Result<bool> build(const BoxKey& key, const Entry& entry, const char* frame,
                       std::size_t available) const;
    void buildAllPending() const;
    bool compactionDue() const;
    const std::vector<Entries::const_iterator>& order() const;
    void invalidateOrder() { m_orderValid = false; }

    BoxStore& m_store;
    QString m_name;
    int m_recordTypeId;
    QString m_folder;
    BoxDurability m_durability;
    int m_fd = -1;
    int m_lockFd = -1;
    mutable std::size_t m_pending = 0;
    Entries m_entries;
    mutable std::vector<Entries::const_iterator> m_order;
    mutable bool m_orderValid = false;
    int m_superseded = 0;
    std::int64_t m_autoKey = -1;
    std::int64_t m_writeOffset = 0;
    bool m_compactionBroken = false;
    // Folders of a durable box in which a file was created or renamed but whose flush failed;
    // no write reports success before they are flushed.
    QStringList m_unsyncedFolders;
    std::string m_buffer;
    std::shared_ptr<BoxAsyncJob> m_inFlight;
};

// A box seen through the one record type it holds. Handles stay safe after the box closes:
// every operation then fails (reads give nothing).
template <typename T> class TypedBox {
public:
    TypedBox() = default;
    explicit TypedBox(Box* box) : m_box(box) {}

    Box* box() const { return m_box.data(); }
    bool isOpen() const { return m_box && m_box->isOpen(); }

    std::shared_ptr<T> get(const BoxKey& key) const {
        return m_box ? m_box->get(key).template recordAs<T>() : nullptr;
    }
    bool containsKey(const BoxKey& key) const { return m_box && m_box->containsKey(key); }
    int length() const { return m_box ? m_box->length() : 0; }
    bool isEmpty() const { return length() == 0; }
    QList<BoxKey> keys() const { return m_box ? m_box->keys() : QList<BoxKey>(); }
    QList<std::shared_ptr<T>> values() const {
        QList<std::shared_ptr<T>> out;
        if (!m_box) return out;
        const auto all = m_box->values();
        out.reserve(all.size());
        for (const auto& v : all)
            out.push_back(v.template recordAs<T>());
        return out;
    }
    Result<BoxKey> keyAt(int index) const {
        if (!m_box) return closed();
        return m_box->keyAt(index);
    }
    Result<std::shared_ptr<T>> getAt(int index) const {
        if (!m_box) return closed();
        auto v = m_box->getAt(index);
        if (!v) return v.error();
        return v.value().template recordAs<T>();
    }

    Status put(const BoxKey& key, std::shared_ptr<T> record) {
        if (!m_box) return closed();
        return m_box->put(key, BoxValue(std::move(record)));
    }
    QCoro::Task<Status> putAsync(BoxKey key, std::shared_ptr<T> record) {
        if (!m_box) co_return closed();
        auto put = m_box->putAsync(std::move(key), BoxValue(std::move(record)));
        co_return co_await std::move(put);
    }
    Status putAll(const QList<QPair<BoxKey, std::shared_ptr<T>>>& entries) {
        if (!m_box) return closed();
        QList<QPair<BoxKey, BoxValue>> values;
        values.reserve(entries.size());
        for (const auto& [k, v] : entries)
            values.push_back({k, BoxValue(v)});
        return m_box->putAll(values);
    }
    Result<std::uint32_t> add(std::shared_ptr<T> record) {
        if (!m_box) return closed();
        return m_box->add(BoxValue(std::move(record)));
    }
    Status deleteKey(const BoxKey& key) {
        if (!m_box) return closed();
        return m_box->deleteKey(key);
    }
    Status deleteAt(int index) {
        if (!m_box) return closed();
        return m_box->deleteAt(index);
    }
    Result<int> clear() {
        if (!m_box) return closed();
        return m_box->clear();
    }

private:
    static Error closed() { return Error{QStringLiteral("the box is closed")}; }
    QPointer<Box> m_box;
};

} // namespace kv
