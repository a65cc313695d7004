// The price of a write that survives a power cut: settled-order records of about 2 KB stored one
// by one in a durable box (each write flushed) and in SQLite (WAL, synchronous=FULL, one
// transaction per write), with a buffered box beside them for scale. Flushes cost what the disk
// makes them cost, so run it by hand on the disk the shop would use: the files go to the folder
// in KV_BENCH_DIR, else to the system's temporary folder.
#include "box_bench_support.h"

#include "foundation/box_record_adapters.h"
#include "foundation/box_store.h"
#include "foundation/box_value_codec.h"
#include "foundation/memory_tuning.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using nlohmann::ordered_json;

namespace {

constexpr int kWrites = 500;

using kvbench::encodeRecord;
using kvbench::fail;
using kvbench::freshStore;
using kvbench::kBox;

const std::vector<std::shared_ptr<kv::OfflinePastOrdersListModel>>& orders() {
    static const auto all = kvbench::settledOrders(kWrites);
    return all;
}

std::unique_ptr<QTemporaryDir> benchDir() {
    const QByteArray base = qgetenv("KV_BENCH_DIR");
    if (base.isEmpty()) return std::make_unique<QTemporaryDir>();
    return std::make_unique<QTemporaryDir>(
        QDir(QFile::decodeName(base)).filePath(QStringLiteral("kv-durability-XXXXXX")));
}

void storeInBox(benchmark::State& state, kv::BoxDurability durability) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = benchDir();
        auto& store = freshStore(dir->path());
        auto box = store.openBox<kv::OfflinePastOrdersListModel>(kBox, durability);
        if (!box) return fail(state, box.errorMessage());
        state.ResumeTiming();
        for (const auto& order : orders()) {
            if (auto s = box->put(order->orderNumber, order); !s)
                return fail(state, s.errorMessage());
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["writes/s"] =
        benchmark::Counter(double(kWrites), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DurableWrite_BoxStore(benchmark::State& state) {
    storeInBox(state, kv::BoxDurability::Durable);
}

void BM_BufferedWrite_BoxStore(benchmark::State& state) {
    storeInBox(state, kv::BoxDurability::Buffered);
}

void BM_DurableWrite_SQLite(benchmark::State& state) {
    freshStore(QString()); // the record codec needs the adapters
    // Both sides store the same bytes: the box store's own record encoding.
    std::vector<std::string> values;
    for (const auto& order : orders())
        values.push_back(encodeRecord(*order));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = benchDir();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dir->filePath(QStringLiteral("orders.db"))).constData(),
                     &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "CREATE TABLE orders (key TEXT PRIMARY KEY, value BLOB NOT NULL)", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO orders (key, value) VALUES (?, ?)", -1,
                           &insert, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = std::to_string(i);
            const std::string& value = values[std::size_t(i)];
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
            const int stepped = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (stepped != SQLITE_DONE ||
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                const QString why = QString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_finalize(insert);
                sqlite3_close(db);
                return fail(state, why);
            }
        }
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["writes/s"] =
        benchmark::Counter(double(kWrites), benchmark::Counter::kIsIterationInvariantRate);
    kv::BoxStore::instance().reset();
}

BENCHMARK(BM_DurableWrite_BoxStore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DurableWrite_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BufferedWrite_BoxStore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Prints the console table, then the time of one write on each side and their ratio.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred) m_ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto perWrite = [this](const std::string& prefix) {
            for (const auto& [name, ms] : m_ms)
                if (name.rfind(prefix, 0) == 0) return ms * 1000.0 / kWrites;
            return 0.0;
        };
        const double box = perWrite("BM_DurableWrite_BoxStore/");
        const double sql = perWrite("BM_DurableWrite_SQLite/");
        const double buffered = perWrite("BM_BufferedWrite_BoxStore/");
        std::printf("\nOne write of a settled order of about 2 KB (%d writes per run)\n", kWrites);
        std::printf("  durable box %9.1f us   SQLite FULL %9.1f us   ratio %.2f (SQLite / box)\n",
                    box, sql, box > 0 ? sql / box : 0.0);
        std::printf("  buffered box %8.1f us   (no flush, for scale)\n", buffered);
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv) {
    kv::tuneMemoryAllocator(); // as the application runs
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
