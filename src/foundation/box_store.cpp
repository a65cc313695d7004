/*
 * Keeps the open boxes in a map under their lower-case names and hands out plain pointers to them,
 * while the map alone owns them. Adapters and the data folder must be set before a typed box is
 * opened, since openBox() checks both before it builds a Box and lets it read its file. The boxes
 * share the store's writer, syncer and thread limit. A pointer from openBox() or box() stays valid
 * until closeBox(), closeAll() or reset() destroys that box; opening others does not move it.
 */
#include "foundation/box_store.h"

#include <algorithm>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#endif

namespace kv {

Status BoxAdapterRegistry::add(std::shared_ptr<const BoxAdapter> adapter) {
    if (!adapter) return Error{QStringLiteral("no adapter given")};
    const int id = adapter->typeId();
    // Checked before the lookup below, because the id is used directly as an index into the
    // adapter table.
    if (id < 0 || id > kMaxTypeId)
        return Error{
            QStringLiteral("record type id %1 is outside 0 to %2").arg(id).arg(kMaxTypeId)};
    if (m_adapters[id])
        return Error{QStringLiteral("an adapter for record type %1 is already registered").arg(id)};
    m_adapters[id] = std::move(adapter);
    return {};
}

namespace {

// The processors this process may run on, which a pinned process has fewer of than the machine.
int defaultParallelism() {
    // May be 0 when the count is unknown; the clamp below turns that into 1.
    int processors = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Process id 0 asks about the calling thread. When the call fails, the machine's count stands.
    // Pinned to 2 of 16 processors the result is 2; unpinned on all 16 it is clamped to 8.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) processors = CPU_COUNT(&allowed);
#endif
    return std::clamp(processors, 1, BoxStore::kMaxParallelism);
}

} // namespace

BoxStore::BoxStore()
    : m_writer(std::make_shared<BoxFileWriter>()), m_syncer(std::make_shared<BoxFileSyncer>()),
      m_parallelism(defaultParallelism()) {}

void BoxStore::setParallelism(int threads) {
    m_parallelism = std::clamp(threads, 1, kMaxParallelism);
}

BoxStore& BoxStore::instance() {
    static BoxStore store;
    return store;
}

Status BoxStore::registerAdapter(std::shared_ptr<const BoxAdapter> adapter) {
    return m_adapters.add(std::move(adapter));
}

// Runs in two halves: a box already open is matched and perhaps made durable, otherwise the
// adapter and folder are checked before a new one is built.
Result<Box*> BoxStore::openBox(const QString& name, int recordTypeId, BoxDurability durability) {
    const QString key = name.toLower();
    // The name becomes part of file names, so a separator in it could lead outside the data
    // folder.
    if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')))
        return Error{QStringLiteral("\"%1\" is not a box name").arg(name)};
    if (auto it = m_boxes.find(key); it != m_boxes.end()) {
        // An exact match, unlike in box(): kAnyRecordType does not fit a box opened for a
        // particular type.
        if (it->second->recordTypeId() != recordTypeId)
            return Error{QStringLiteral("the box \"%1\" is already open for record type %2")
                             .arg(key)
                             .arg(it->second->recordTypeId())};
        // Goes one way only: a Buffered request for a durable box leaves it durable.
        if (durability == BoxDurability::Durable && it->second->m_durability != durability) {
            // Whatever it wrote before was never flushed, nor the name of a file it made.
            it->second->m_durability = durability;
            it->second->m_unsyncedFolders << it->second->m_folder;
            if (auto s = it->second->syncWritten(); !s) return s.error();
        }
        return it->second.get();
    }
    if (recordTypeId != Box::kAnyRecordType && !m_adapters.contains(recordTypeId))
        return Error{QStringLiteral("the box \"%1\" cannot open: record type %2 is not registered")
                         .arg(key)
                         .arg(recordTypeId)};
    if (m_home.isEmpty())
        return Error{QStringLiteral("the box \"%1\" cannot open: no data folder is set").arg(key)};
    std::unique_ptr<Box> box(new Box(*this, key, recordTypeId, m_home, durability));
    // The box enters the map only once it has opened. On an error the unique_ptr destroys it and
    // the name stays free for another attempt.
    if (auto s = box->open(); !s) return s.error();
    Box* opened = box.get();
    m_boxes.emplace(key, std::move(box));
    return opened;
}

Result<Box*> BoxStore::box(const QString& name, int recordTypeId) const {
    const QString key = name.toLower();
    auto it = m_boxes.find(key);
    if (it == m_boxes.end()) return Error{QStringLiteral("the box \"%1\" is not open").arg(key)};
    if (recordTypeId != Box::kAnyRecordType && it->second->recordTypeId() != recordTypeId)
        return Error{QStringLiteral("the box \"%1\" holds record type %2, not %3")
                         .arg(key)
                         .arg(it->second->recordTypeId())
                         .arg(recordTypeId)};
    return it->second.get();
}

bool BoxStore::isBoxOpen(const QString& name) const {
    return m_boxes.count(name.toLower()) != 0;
}

// Destroys the box, so pointers to it and TypedBox wrappers around it must no longer be used. A
// name that is not open is ignored.
void BoxStore::closeBox(const QString& name) {
    m_boxes.erase(name.toLower());
}

void BoxStore::closeAll() {
    m_boxes.clear();
}

void BoxStore::reset() {
    // Boxes go first, while the adapters, writer and syncer they were opened with are still in
    // place.
    closeAll();
    m_adapters.clear();
    m_home.clear();
    m_writer = std::make_shared<BoxFileWriter>();
    m_syncer = std::make_shared<BoxFileSyncer>();
    m_parallelism = defaultParallelism();
    m_repairs.clear();
}

QList<BoxRepair> BoxStore::takeRepairs() {
    return std::exchange(m_repairs, {});
}

void BoxStore::setFileSyncer(std::shared_ptr<BoxFileSyncer> syncer) {
    m_syncer = syncer ? std::move(syncer) : std::make_shared<BoxFileSyncer>();
}

void BoxStore::setFileWriter(std::shared_ptr<BoxFileWriter> writer) {
    m_writer = writer ? std::move(writer) : std::make_shared<BoxFileWriter>();
}

} // namespace kv
