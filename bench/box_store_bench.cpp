// The box store against SQLite (WAL, synchronous=OFF, one transaction per write) on the same
// settled-order records of about 2 KB: single stores, opening and reading back, compaction.
// Both sides serialise records with the box store's own record codec and read them back into the
// same ordered_json form, so the figures compare the storage engines. Opening runs with one
// thread (values built on first read) and with the store's default threads (a large box built
// while it opens); the argument of a box benchmark is that thread count, 0 for the default.
// Run by hand, pinned (taskset -c 5,6); a summary of the figures and ratios follows the table.
#include "box_bench_support.h"

#include "foundation/box_frame_codec.h"
#include "foundation/box_record_adapters.h"
#include "foundation/box_store.h"
#include "foundation/box_value_codec.h"
#include "foundation/memory_tuning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using nlohmann::ordered_json;

namespace {

// The timed loops, the rate counters, the length check on opening and the superseded count
// expected by the compaction set-up all use this number, so a change here moves them together.
constexpr int kRecords = 10000;

using kvbench::encodeRecord;
using kvbench::fail;
using kvbench::freshStore;
using kvbench::kBox;

// Reverses encodeRecord: reads one encoded value from the blob and hands back the record it holds,
// or null when the bytes do not read as a value. It looks up adapters in the shared store, so
// freshStore must have registered them first.
std::shared_ptr<kv::BoxRecord> decodeRecord(const void* data, int size) {
    const char* p = static_cast<const char*>(data);
    kv::BoxBinaryReader reader(p, p + size, &kv::BoxStore::instance().adapters());
    kv::BoxValue value;
    if (!reader.readValue(value)) return nullptr;
    return value.record();
}

// ---- SQLite ----

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // WAL appends each commit to a log, and synchronous=OFF leaves out the waits for the disk,
        // so the SQLite figures hold no flush time.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(
            db, "CREATE TABLE IF NOT EXISTS orders (key TEXT PRIMARY KEY, value BLOB NOT NULL)",
            nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses to close a connection that still has a prepared statement, so the
    // functions that prepare one on this connection finalize it before the Db goes out of scope.
    ~Db() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Writes each record in a transaction of its own, encoding included, as the box side does one put
// per record. Keys are the positions "0", "1" and so on, so a second call over the same list
// replaces the rows instead of adding any; valueOffset makes the two passes differ.
void sqliteStoreAll(Db& db,
                    const std::vector<std::shared_ptr<kv::OfflinePastOrdersListModel>>& orders,
                    int valueOffset = 0) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO orders (key, value) VALUES (?, ?)", -1,
                       &insert, nullptr);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const std::string key = std::to_string(i);
        // The record is changed in place through its shared pointer, so whoever else holds it sees
        // the new text. With valueOffset 1 the field becomes "1".
        orders[i]->orderObject["change_amount"] = std::to_string(valueOffset);
        const std::string value = encodeRecord(*orders[i]);
        db.exec("BEGIN");
        // The bindings outlive this turn of the loop while key and value do not, so
        // SQLITE_TRANSIENT has SQLite take its own copy of both.
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can take new bindings; without this the next
        // record's binds would be refused.
        sqlite3_reset(insert);
        db.exec("COMMIT");
    }
    sqlite3_finalize(insert);
}

// Built on the first call and kept until the program ends. The vector holds shared pointers, so
// copying it copies the pointers and not the records.
const std::vector<std::shared_ptr<kv::OfflinePastOrdersListModel>>& orders() {
    static const auto all = kvbench::settledOrders(kRecords);
    return all;
}

// ---- the benchmarks ----

void BM_Store_BoxStore(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for each iteration, so every put adds a key that the box does not have yet
        // and none replaces an earlier record.
        QTemporaryDir dir;
        auto& store = freshStore(dir.path());
        auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox);
        if (!box) return fail(state, box.errorMessage());
        state.ResumeTiming();
        for (int i = 0; i < kRecords; ++i) {
            const auto& order = orders()[std::size_t(i)];
            if (auto s = box->put(order->orderNumber, order); !s)
                return fail(state, s.errorMessage());
        }
        state.PauseTiming();
        // The store lets go of its box before dir goes out of scope and deletes the folder under
        // it.
        store.reset();
        state.ResumeTiming();
    }
    // An iteration-invariant rate multiplies the value by the iterations and divides by the
    // measured time: 5 iterations of 10,000 records in 2 s give 25,000 records/s.
    state.counters["records/s"] =
        benchmark::Counter(double(kRecords), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Store_SQLite(benchmark::State& state) {
    freshStore(QString()); // the record codec needs the adapters
    auto copies = orders();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        {
            // The timer runs only after the database is open and its table made, and stops before
            // the inner block closes it, so the figure covers the writes alone.
            Db db(dir.filePath(QStringLiteral("orders.db")));
            state.ResumeTiming();
            sqliteStoreAll(db, copies);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(kRecords), benchmark::Counter::kIsIterationInvariantRate);
}

// Writes the 10,000 records into a fresh box file once.
bool prepareBox(benchmark::State& state, kv::BoxStore& store) {
    // On a failure the error is already reported through the state, so a caller has only to return
    // when this gives false.
    auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox);
    if (!box) {
        fail(state, box.errorMessage());
        return false;
    }
    for (const auto& order : orders()) {
        if (auto s = box->put(order->orderNumber, order); !s) {
            fail(state, s.errorMessage());
            return false;
        }
    }
    state.counters["file MB"] = double(QFileInfo(box->box()->dataFilePath()).size()) / 1e6;
    // Closed again so that the first measured openBox has to load the box from its file.
    store.closeAll();
    return true;
}

// The benchmark's argument: the threads the store may use at opening (0: its default).
void setThreads(benchmark::State& state, kv::BoxStore& store) {
    // The argument is applied after prepareBox has filled the file, so it bears on the measured
    // openings. The counter shows the count in force, which for argument 0 is the store's own.
    if (state.range(0) > 0) store.setParallelism(int(state.range(0)));
    state.counters["threads"] = store.parallelism();
}

// Opening alone: every frame checked and the index built; with one thread the records are left
// to build on first read, with more a large box is built while it opens.
void BM_Open_BoxStore(benchmark::State& state) {
    QTemporaryDir dir;
    auto& store = freshStore(dir.path());
    if (!prepareBox(state, store)) return;
    setThreads(state, store);
    for (auto _ : state) {
        auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox);
        // The length check makes sure that the time measured is that of a complete opening, with
        // all 10,000 records found.
        if (!box || box->length() != kRecords) return fail(state, QStringLiteral("open"));
        state.PauseTiming();
        // Without closing, the next iteration would find the box already open. The timer is paused
        // because closing is no part of the figure.
        store.closeAll();
        state.ResumeTiming();
    }
    store.reset();
}

void BM_OpenAndRead_BoxStore(benchmark::State& state) {
    QTemporaryDir dir;
    auto& store = freshStore(dir.path());
    if (!prepareBox(state, store)) return;
    setThreads(state, store);
    // The two phases, in ms per iteration, as counters beside the total.
    double openMs = 0, readMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox);
        if (!box) return fail(state, box.errorMessage());
        auto t1 = std::chrono::steady_clock::now();
        std::size_t keys = 0;
        // Walking values() and asking each record for its size makes sure that records left
        // unbuilt at opening are built here. With 25 fields in each order the sum is 250,000.
        for (const auto& order : box->values())
            keys += order->orderObject.size();
        auto t2 = std::chrono::steady_clock::now();
        openMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        readMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Marks the sum as used, so the compiler cannot drop the loop that computes it.
        benchmark::DoNotOptimize(keys);
        state.PauseTiming();
        store.closeAll();
        state.ResumeTiming();
    }
    // The sums run over all iterations; dividing gives the mean of one, so 300 ms over 10
    // iterations shows as 30.
    state.counters["open ms"] = openMs / double(state.iterations());
    state.counters["read ms"] = readMs / double(state.iterations());
    store.reset();
}

void BM_OpenAndRead_SQLite(benchmark::State& state) {
    QTemporaryDir dir;
    freshStore(QString());
    const QString path = dir.filePath(QStringLiteral("orders.db"));
    {
        auto copies = orders();
        Db db(path);
        sqliteStoreAll(db, copies);
        // Moves the log's content into the database file and empties the log, so the timed
        // openings read from the main file. The block then closes the connection before the loop
        // starts.
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    for (auto _ : state) {
        // Opened inside the loop and with the timer running, because the box side's figure
        // includes opening too.
        Db db(path);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db.db, "SELECT key, value FROM orders", -1, &select, nullptr);
        // The same in-memory result as the box: records by key.
        std::map<std::string, std::shared_ptr<kv::BoxRecord>> records;
        // The column pointers hold only until the next step, so the key is copied into a string
        // and the blob decoded within the same turn.
        while (sqlite3_step(select) == SQLITE_ROW) {
            records.emplace(
                reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                decodeRecord(sqlite3_column_blob(select, 1), sqlite3_column_bytes(select, 1)));
        }
        sqlite3_finalize(select);
        std::size_t keys = 0;
        // The cast relies on the table holding nothing but the settled orders that sqliteStoreAll
        // wrote.
        for (const auto& [k, r] : records)
            keys += static_cast<kv::OfflinePastOrdersListModel&>(*r).orderObject.size();
        benchmark::DoNotOptimize(keys);
        state.PauseTiming();
        // Freeing the records is left out of the time, as closing the store is on the box side.
        records.clear();
        state.ResumeTiming();
    }
    kv::BoxStore::instance().reset();
}

// 10,000 live entries behind 10,000 superseded frames, written straight as frames so no
// automatic compaction runs before the measured one.
void BM_Compact_BoxStore(benchmark::State& state) {
    QTemporaryDir dir;
    auto& store = freshStore(dir.path());
    std::string bytes;
    auto copies = orders();
    // Both rounds append frames for the same keys, so the 10,000 of round 1 supersede those of
    // round 0, and the buffer ends with 20,000 frames.
    for (int round = 0; round < 2; ++round) {
        for (const auto& order : copies) {
            order->orderObject["change_amount"] = std::to_string(round);
            const kv::BoxValue value(order);
            if (auto s =
                    kv::BoxFrameCodec::encode(bytes, order->orderNumber, &value, &store.adapters());
                !s)
                return fail(state, s.errorMessage());
        }
    }
    QDir().mkpath(dir.path());
    // This must be the very name openBox gives the box's file. Under another name the frames would
    // not be found, and the superseded count below would stop the run.
    const QString path = dir.filePath(kBox.toLower() + kv::BoxStore::dataExtension());
    for (auto _ : state) {
        state.PauseTiming();
        // The box is closed before its file is overwritten. Each iteration needs the file written
        // anew, since the compaction before it removed the superseded frames.
        store.closeAll();
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(state, path);
            f.write(bytes.data(), qint64(bytes.size()));
        }
        auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox);
        // Confirms that all 10,000 superseded frames are still there after opening, so the
        // measured call has the full work to do.
        if (!box || box->box()->supersededCount() != kRecords)
            return fail(state, QStringLiteral("set-up"));
        state.ResumeTiming();
        if (auto s = box->box()->compact(); !s) return fail(state, s.errorMessage());
    }
    store.reset();
}

void BM_Compact_SQLite(benchmark::State& state) {
    freshStore(QString());
    auto copies = orders();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        {
            Db db(dir.filePath(QStringLiteral("orders.db")));
            // The second pass replaces every row of the first, the counterpart of the superseded
            // frames in the box file.
            sqliteStoreAll(db, copies, 0);
            sqliteStoreAll(db, copies, 1);
            state.ResumeTiming();
            // Both steps count as SQLite's compaction: the checkpoint brings the log into the
            // database file, and VACUUM rebuilds the database without its unused pages.
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            db.exec("VACUUM");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    kv::BoxStore::instance().reset();
}

BENCHMARK(BM_Store_BoxStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Store_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
// The arguments become part of the reported name, as in
// "BM_Open_BoxStore/1/iterations:10/real_time", which the summary searches for. Real time is used
// because work on the store's other threads would not show in the main thread's CPU time.
BENCHMARK(BM_Open_BoxStore)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();
BENCHMARK(BM_OpenAndRead_BoxStore)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();
BENCHMARK(BM_OpenAndRead_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Compact_BoxStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Compact_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints the console table, then one line per pair: SQLite's time over the box store's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps each run's real time under its full name, leaving out runs that ended in an error. The
    // times are in milliseconds only because every benchmark above is registered with that unit.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred) m_ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nSummary (%d records of about 2 KB; ratio = SQLite time / box store time)\n",
                    kRecords);
        // Gives the first time whose name starts with the prefix, or 0 when there is none, as
        // after a filter or a failed run. The lines below print only when the times they need are
        // above 0.
        auto find = [this](const std::string& prefix) {
            for (const auto& [name, ms] : m_ms)
                if (name.rfind(prefix, 0) == 0) return ms;
            return 0.0;
        };
        const double sqlRead = find("BM_OpenAndRead_SQLite/");
        for (const char* threads : {"1", "0"}) {
            const std::string label =
                std::string(threads) == "1" ? "one thread" : "default threads";
            // The closing slash ends the argument, so "/1/" could not also match a thread count
            // such as 10.
            const double open = find(std::string("BM_Open_BoxStore/") + threads + "/");
            const double read = find(std::string("BM_OpenAndRead_BoxStore/") + threads + "/");
            if (open > 0)
                std::printf("  Open         box store %8.1f ms (%s)\n", open, label.c_str());
            if (read > 0 && sqlRead > 0)
                std::printf("  OpenAndRead  box store %8.1f ms   SQLite %8.1f ms   ratio %.2f (%s; "
                            "aims: under 50 ms, ratio at least 2)\n",
                            read, sqlRead, sqlRead / read, label.c_str());
        }
        for (const char* what : {"Store", "Compact"}) {
            // These benchmarks take no argument, so "iterations:" follows the name directly. A box
            // time of 100 ms against 400 ms for SQLite prints a ratio of 4.00; above 1 the box
            // store is the faster.
            const double b = find(std::string("BM_") + what + "_BoxStore/iterations:");
            const double s = find(std::string("BM_") + what + "_SQLite/iterations:");
            if (b > 0 && s > 0)
                std::printf("  %-12s box store %8.1f ms   SQLite %8.1f ms   ratio %.2f\n", what, b,
                            s, s / b);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv) {
    kv::tuneMemoryAllocator(); // as the application runs
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter takes the place of the default one: it receives the runs as they finish, and
    // its Finalize prints the summary after the last.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
