// The process-wide store of named boxes: its data folder, the registered record adapters and
// the open boxes, looked up by name.
#pragma once

#include "foundation/box.h"
#include "foundation/box_adapter.h"
#include "foundation/box_file.h"
#include "foundation/result.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

namespace kv {

// A box that opened without some damaged frames of its file: the person is told which box, how
// many records could not be read and where the copy of the file as it was lies.
struct BoxRepair {
    QString box;
    int unreadableRecords = 0;
    QString copyPath;
    bool operator==(const BoxRepair&) const = default;
};

class BoxStore {
public:
    static BoxStore& instance();

    // File extensions of a box's data file, compaction file and lock file.
    static QString dataExtension() { return QStringLiteral(".kvbox"); }
    static QString compactionExtension() { return QStringLiteral(".kvcompact"); }
    static QString lockExtension() { return QStringLiteral(".lock"); }

    // The folder every box keeps its files in, taken as given; file names are joined to it with
    // the platform separator. It is created when a box opens.
    void setHome(const QString& folder) { m_home = folder; }
    QString home() const { return m_home; }

    // Refuses an id outside 0 to 223 and one already registered.
    Status registerAdapter(std::shared_ptr<const BoxAdapter> adapter);
    bool isAdapterRegistered(int typeId) const { return m_adapters.contains(typeId); }
    const BoxAdapterRegistry& adapters() const { return m_adapters; }

    // Opens the box (names are not case-sensitive) and reads its file into memory. A box that is
    // already open is returned as it is, unless it was opened for another record type; asked
    // for as durable, it stays durable from then on.
    Result<Box*> openBox(const QString& name, int recordTypeId = Box::kAnyRecordType,
                         BoxDurability durability = BoxDurability::Buffered);
    template <typename T>
    Result<TypedBox<T>> openBox(const QString& name,
                                BoxDurability durability = BoxDurability::Buffered) {
        auto opened = openBox(name, T::kTypeId, durability);
        if (!opened) return opened.error();
        return TypedBox<T>(opened.value());
    }

    // An open box; an error when it is not open or open for another record type.
    // kAnyRecordType accepts a box of any type.
    Result<Box*> box(const QString& name, int recordTypeId = Box::kAnyRecordType) const;
    template <typename T> Result<TypedBox<T>> box(const QString& name) const {
        auto found = box(name, T::kTypeId);
        if (!found) return found.error();
        return TypedBox<T>(found.value());
    }
    bool isBoxOpen(const QString& name) const;

    // The application never closes a box; these serve tests and tools that run several stores
    // one after another in one process.
    void closeBox(const QString& name);
    void closeAll();
    // Closes every box and forgets the adapters, the data folder, the repairs not yet taken and
    // any writer or syncer set for tests.
    void reset();

    // How many threads may build the values of a large box while it opens (at most 8; the
    // opening thread counts as one). With 1, every box builds each value on its first read
    // instead, on the thread that reads it. The threads only decode bytes into new values and
    // have all ended before the opening returns.
    void setParallelism(int threads);
    int parallelism() const { return m_parallelism; }
    static constexpr int kMaxParallelism = 8;

    // The repairs made while opening boxes, oldest first; taking them empties the list, so each
    // is told once.
    const QList<BoxRepair>& repairs() const { return m_repairs; }
    QList<BoxRepair> takeRepairs();

    // Tests put in a writer that fails at a chosen byte; nullptr brings back the normal one.
    void setFileWriter(std::shared_ptr<BoxFileWriter> writer);
    BoxFileWriter& fileWriter() { return *m_writer; }
    // Tests put in a syncer that watches or fails the flushes; nullptr brings back the normal one.
    void setFileSyncer(std::shared_ptr<BoxFileSyncer> syncer);
    BoxFileSyncer& fileSyncer() { return *m_syncer; }

private:
    friend class Box;
    BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    QString m_home;
    BoxAdapterRegistry m_adapters;
    std::map<QString, std::unique_ptr<Box>> m_boxes;
    std::shared_ptr<BoxFileWriter> m_writer;
    std::shared_ptr<BoxFileSyncer> m_syncer;
    int m_parallelism;
    QList<BoxRepair> m_repairs;
};

} // namespace kv
