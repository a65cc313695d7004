// The order hub on a large menu: 200 categories of 25 items, each with two sizes, two add-on
// groups and a preference group, served by the local back end. Download to the stored offline
// record, reopening the box and loading the menu, one keystroke of the code search over all 5000
// items, adding 200 lines to the cart and building the order object of those lines. Run by hand
// (best in a Release build, pinned to one core); report medians.
//
// After the Google Benchmark cases it times the download and the reopening phase by phase and
// prints the medians beside the aims of the two paths (--phase_rounds=N, 0 to skip).
#include "foundation/answer_bound.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/memory_tuning.h"
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "menu/envelope_data_reader.h"
#include "menu/json_tree_reader.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

// The product, 200 * 25 = 5000, must stay at 200 or more, because the cart benchmarks index the
// first 200 entries of the list of all items.
constexpr int kCategories = 200;
constexpr int kItemsPerCategory = 25;

// Members are destroyed in reverse order, so the hub goes first, while the back end and the
// folders it was set up on still exist. Keep it declared last.
struct BenchWorld {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    ordered_json menu = kvtest::generatedMenu(kCategories, kItemsPerCategory);
    std::unique_ptr<kv::MenuScreenProvider> hub;

    // The preferences are filled before openBoxes() makes the hub, and the back end is started
    // before its address is handed out. No menu is stored here; each benchmark downloads or puts
    // its own.
    BenchWorld() {
        kv::AppPref::resetForTests();
        (void)kv::AppPref::init();
        kv::AppPref::setShopId(QStringLiteral("12"));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        openBoxes();
        backend.start();
        backend.useAsBackends();
        backend.setAnswer(kvtest::menuPath(), kvtest::menuAnswer(menu));
    }
    QString dataFolder() const { return folders.documents() + QStringLiteral("/KavrelloPOS"); }
    // The hub works on boxes of the shared store, so it is let go before the store is reset.
    // Afterwards hub is null until openBoxes() or reopenFigures() makes a new one.
    void closeBoxes() {
        hub.reset();
        kv::BoxStore::instance().reset();
    }
    // Closing first makes this callable at any time; when the boxes are already closed there is
    // next to nothing left to let go.
    void openBoxes() {
        closeBoxes();
        (void)kv::Boxes::openAll(dataFolder());
        hub = std::make_unique<kv::MenuScreenProvider>();
    }
    // A menu of more than 50 categories has no "All Items"; this one is built here, so the
    // search runs over all 5000 items as a menu of up to 50 categories would let it.
    void loadWithAllItems() {
        // The generated menu is copied into the new record, so the shared one keeps its 200
        // categories and repeated calls do not pile up extra entries. The built category goes to
        // the front, which gives 201 entries and makes index 0 below select it.
        auto record = std::make_shared<kv::OfflineMenuDataModel>();
        record->menuCategoryList = menu;
        record->menuCategoryList.insert(record->menuCategoryList.begin(),
                                        kv::MenuCategory::buildAllItems(menu));
        (void)hub->menuBox().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record);
        // The put alone changes the box; this call makes the hub take its view from the new
        // record.
        hub->getRestaurantMenuFromDatabase();
        hub->getCategoryItemsList(0);
    }
    bool download() {
        return kvtest::waitForTask(hub->getRestaurantMenu(QStringLiteral("12"))).ok();
    }
    void reopenAndLoad() {
        openBoxes();
        hub->getRestaurantMenuFromDatabase();
        hub->getCategoryItemsList(0);
    }
};

// Built on the first call, so after main() has made the application object. All benchmarks and the
// phase figures share it, and menu and cart carry over from one to the next, so each must set up
// the state it needs.
BenchWorld& world() {
    static BenchWorld instance;
    return instance;
}

void BM_DownloadToStoredRecord(benchmark::State& state) {
    auto& w = world();
    for (auto _ : state) {
        if (!w.download()) state.SkipWithError("download failed");
    }
    state.counters["items"] = kCategories * kItemsPerCategory;
}

void BM_ReopenAndLoadMenu(benchmark::State& state) {
    // The download before the loop makes sure the box file holds the plain menu, even when a
    // filter runs this benchmark alone or another one stored the menu with all items.
    auto& w = world();
    (void)w.download();
    for (auto _ : state) {
        // Letting go of the former run's boxes is that run's cost at its end, not this start's.
        state.PauseTiming();
        w.closeBoxes();
        state.ResumeTiming();
        // This passes through closeBoxes() once more, but the hub is already null and the store
        // reset, so the time is that of opening and loading.
        w.reopenAndLoad();
        benchmark::DoNotOptimize(w.hub->shownItemList().size());
    }
}

void BM_CodeSearchKeystroke(benchmark::State& state) {
    auto& w = world();
    w.loadWithAllItems();
    for (auto _ : state) {
        const auto status =
            kvtest::waitForTask(w.hub->itemCodeSearchFilter(QStringLiteral("12"), false));
        benchmark::DoNotOptimize(status.ok());
    }
    // Read after the loop: the number of matches of the last search, to be seen beside the time it
    // took.
    state.counters["shown"] = static_cast<double>(w.hub->shownItemList().size());
}

void BM_AddTwoHundredLines(benchmark::State& state) {
    auto& w = world();
    w.loadWithAllItems();
    // Being const, the list is indexed without Qt's check for a needed detach, which would
    // otherwise be part of each timed access.
    const QList<kv::MenuItem> items = w.hub->categoryItemList();
    for (auto _ : state) {
        // Clearing is inside the timing, so from the second iteration on the figure includes
        // dropping the 200 lines of the one before.
        w.hub->clearCartItems();
        for (int i = 0; i < 200; ++i)
            (void)w.hub->addPlainItem(items[i]);
        benchmark::DoNotOptimize(w.hub->cartGrandTotal());
    }
}

void BM_BuildOrderObjectOfTwoHundredLines(benchmark::State& state) {
    auto& w = world();
    w.loadWithAllItems();
    const QList<kv::MenuItem> items = w.hub->categoryItemList();
    // The cart is emptied of what an earlier benchmark left and filled once before the loop, so
    // only building the object is timed.
    w.hub->clearCartItems();
    for (int i = 0; i < 200; ++i)
        (void)w.hub->addPlainItem(items[i]);
    for (auto _ : state) {
        auto order = w.hub->getOrderObj();
        benchmark::DoNotOptimize(order.size());
    }
}

} // namespace

// A fixed count of 10 iterations in 3 repetitions gives 30 timed downloads; only the aggregates
// over the repetitions are reported. The cases without Iterations() leave the count to the
// library.
BENCHMARK(BM_DownloadToStoredRecord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReopenAndLoadMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CodeSearchKeystroke)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AddTwoHundredLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildOrderObjectOfTwoHundredLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The settle path of an open order: 200 lines in four KOTs merged into the final order object.
void BM_FinalOrderObjectOfFourKots(benchmark::State& state) {
    auto& w = world();
    w.loadWithAllItems();
    const QList<kv::MenuItem> items = w.hub->categoryItemList();
    const QString number = QStringLiteral("4242");
    // The first batch has to insert the order, since the three later ones update it by its number.
    // The cart is cleared before each, so a batch brings just its own 50 lines.
    for (int kot = 0; kot < 4; ++kot) {
        w.hub->clearCartItems();
        // The modulo makes later batches repeat earlier items: batch 0 takes 0 to 49, batch 1
        // takes 50 to 99, batch 2 takes 100 to 119 and then 0 to 29, batch 3 takes 30 to 79. The
        // 200 lines thus cover 120 items, and 80 of them name an item already ordered.
        for (int i = 0; i < 50; ++i)
            (void)w.hub->addPlainItem(items[(kot * 50 + i) % 120]);
        if (kot == 0)
            (void)kvtest::waitForTask(
                w.hub->insertIntoOfflineOrderList(number, w.hub->getOrderObj(), false));
        else
            (void)w.hub->updateOfflineOrderStatus(number, w.hub->cartItemList(),
                                                  w.hub->cartTaxList(), w.hub->cartTotalAmount());
    }
    for (auto _ : state) {
        auto order = w.hub->getFinalTakeAwayOrderObj(number, true);
        benchmark::DoNotOptimize(order.ok());
    }
}
BENCHMARK(BM_FinalOrderObjectOfFourKots)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- phase figures ----

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because it sorts. An even count averages the two middle values, so 4, 1, 3, 2 gives
// (2 + 3) / 2 = 2.5; no values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One path timed phase by phase; the end-to-end figure is taken on the path as the application
// runs it, the phases on the same steps taken one by one.
struct PathFigures {
    const char* name;
    double aimMs;
    // A vector instead of a map, so the phases print in the order they were first timed, which is
    // the order of the path.
    std::vector<std::pair<const char*, std::vector<double>>> phases;
    std::vector<double> endToEnd;
    std::vector<double> closing; // the former run let go: its end's cost, outside the aim

    // Finds the samples of a label by its text, adding an empty entry on first use. The reference
    // points into the vector and a new label may move its entries, so use it at once and do not
    // keep it.
    std::vector<double>& phase(const char* label) {
        for (auto& [name, values] : phases)
            if (std::strcmp(name, label) == 0) return values;
        phases.emplace_back(label, std::vector<double>());
        return phases.back().second;
    }
    double endToEndMedian() const { return median(endToEnd); }
    // The comparison is strict: a median equal to the aim is not met.
    bool met() const { return endToEndMedian() < aimMs; }
    void print() const {
        std::printf("\n%s (medians)\n", name);
        // A sum of medians is not the median of the sums, and the phases come from other rounds
        // than the end-to-end samples, so the two totals may differ.
        double sum = 0;
        for (const auto& [label, values] : phases) {
            const double m = median(values);
            sum += m;
            std::printf("  %-46s %8.2f ms\n", label, m);
        }
        std::printf("  %-46s %8.2f ms\n", "sum of the phases", sum);
        if (!closing.empty())
            std::printf("  %-46s %8.2f ms   (before the start, not in the aim)\n",
                        "closing the former run (hub and boxes let go)", median(closing));
        std::printf("  %-46s %8.2f ms   aim < %.0f ms: %s (%.2f of the aim)\n", "end to end",
                    endToEndMedian(), aimMs, met() ? "met" : "NOT met", endToEndMedian() / aimMs);
    }
};

// Shop and path must stay those that download() asks for, or the phases would describe another
// request than the end-to-end figure.
QUrl menuUrl() {
    return kv::BackendUrls::address(kv::Backend::First,
                                    QStringLiteral("/api/KavrelloWD/GetRestaurantMenuForPOS"),
                                    {{QStringLiteral("shop_id"), QStringLiteral("12")}});
}

PathFigures downloadFigures(BenchWorld& w, int rounds) {
    PathFigures f{"Menu download on loopback -> stored record", 100, {}, {}, {}};
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        if (!w.download()) std::fprintf(stderr, "the menu download failed\n");
        f.endToEnd.push_back(msSince(start));
    }
    // The steps of getRestaurantMenu one by one.
    for (int i = 0; i < rounds; ++i) {
        // Each phase is recorded before its result is checked, and a failed step ends the round,
        // so later phases can hold fewer samples than there were rounds.
        auto start = Clock::now();
        auto answer = kvtest::waitForTask(
            kv::httpGet(menuUrl(), kv::AnswerBounds::menu, kv::AnswerText::Skipped));
        f.phase("request -> answer bytes").push_back(msSince(start));
        if (!answer) {
            std::fprintf(stderr, "the menu request failed\n");
            continue;
        }
        start = Clock::now();
        // Kept in a named variable because the string_view below only borrows its bytes.
        const QByteArray utf8 = kv::decodeResponseUtf8(answer->body, answer->contentType);
        auto dataText = kv::readEnvelopeDataText(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        f.phase("envelope -> \"data\" text").push_back(msSince(start));
        if (!dataText) {
            std::fprintf(stderr, "the menu answer has no plain \"data\" text\n");
            continue;
        }
        start = Clock::now();
        auto tree = kv::readJsonTree(*dataText);
        f.phase("\"data\" text -> category list").push_back(msSince(start));
        if (!tree || !tree->contains("CategoryList")) {
            std::fprintf(stderr, "the menu did not decode\n");
            continue;
        }
        start = Clock::now();
        auto record = std::make_shared<kv::OfflineMenuDataModel>();
        // Moved, not copied, so the record takes over the category list and the tree keeps only an
        // empty value in its place. The key is known to exist from the check above.
        record->menuCategoryList = std::move((*tree)["CategoryList"]);
        (void)w.hub->menuBox().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record);
        f.phase("record -> box file").push_back(msSince(start));
        start = Clock::now();
        if (auto compacted = w.hub->menuBox().box()->compact(); !compacted)
            std::fprintf(stderr, "compaction failed\n");
        f.phase("compacting the menu box").push_back(msSince(start));
        start = Clock::now();
        // Assigning an error destroys the answer held until now, so freeing its body is timed here
        // instead of at the end of the round.
        answer = kv::Error{};
        dataText.reset();
        tree.reset();
        f.phase("dropping the answer").push_back(msSince(start));
        start = Clock::now();
        record.reset();
        w.hub->getRestaurantMenuFromDatabase(); // the view lets go of the former menu
        f.phase("view of the new menu, former one dropped").push_back(msSince(start));
    }
    return f;
}

PathFigures reopenFigures(BenchWorld& w, int rounds) {
    PathFigures f{"Reopen the boxes + load the menu", 60, {}, {}, {}};
    (void)w.download();
    for (int i = 0; i < rounds; ++i) {
        // Each sample needs a fully loaded former run that has just been closed, so that the timed
        // call starts without hub or open boxes.
        w.reopenAndLoad();
        w.closeBoxes(); // the former run's end, timed apart below
        auto start = Clock::now();
        w.reopenAndLoad();
        f.endToEnd.push_back(msSince(start));
    }
    for (int i = 0; i < rounds; ++i) {
        w.reopenAndLoad();
        auto start = Clock::now();
        w.closeBoxes();
        f.closing.push_back(msSince(start));
        start = Clock::now();
        (void)kv::Boxes::openAll(w.dataFolder());
        f.phase("opening the nine boxes").push_back(msSince(start));
        start = Clock::now();
        // Reading the record here first keeps that read out of the hub phase. The local pointer
        // holds the record until the round ends, so letting go of it falls outside the timed
        // phases.
        auto menuBox = kv::BoxStore::instance().box<kv::OfflineMenuDataModel>(
            kv::Boxes::offlineHiveDatabase());
        auto record =
            menuBox ? menuBox.value().get(kv::BoxKey(kv::Boxes::offlineMenuKey())) : nullptr;
        f.phase("reading the menu record").push_back(msSince(start));
        start = Clock::now();
        w.hub = std::make_unique<kv::MenuScreenProvider>();
        w.hub->getRestaurantMenuFromDatabase();
        w.hub->getCategoryItemsList(0);
        f.phase("hub: menu view of the record").push_back(msSince(start));
        benchmark::DoNotOptimize(record.get());
    }
    // The file name is the box name in lower case plus the store's extension. The size is printed
    // while measuring, so it appears above both tables.
    const QFileInfo file(kv::BoxStore::instance().home() + QStringLiteral("/") +
                         kv::Boxes::offlineHiveDatabase().toLower() +
                         kv::BoxStore::dataExtension());
    std::printf("\nmenu box file: %lld bytes\n", static_cast<long long>(file.size()));
    return f;
}

// Takes the flag out of argv by moving the other arguments down, so the benchmark library does not
// see it. With "bench --phase_rounds=5 --benchmark_filter=X" argc goes from 3 to 2, the filter
// moves to index 1 and 5 is returned. The last of several flags wins, and text that is no number
// gives 0, which skips the phase figures.
int takePhaseRounds(int* argc, char** argv) {
    int rounds = 15;
    const char* flag = "--phase_rounds=";
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            rounds = std::atoi(argv[i] + std::strlen(flag));
        else
            argv[out++] = argv[i];
    }
    *argc = out;
    return rounds;
}

} // namespace

int main(int argc, char** argv) {
    kv::tuneMemoryAllocator(); // as the application runs
    // Must exist before world() is first called, as the back end and the waiting for tasks rely on
    // Qt's event handling.
    QCoreApplication app(argc, argv);
    // The hub writes a diagnostic line per request; keep them out of the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int phaseRounds = takePhaseRounds(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (phaseRounds <= 0) return 0;

    auto& w = world();
    // Both paths are measured before either table is printed, so console output of the tables does
    // not fall between them.
    const PathFigures download = downloadFigures(w, phaseRounds);
    const PathFigures reopen = reopenFigures(w, phaseRounds);
    download.print();
    reopen.print();
    std::printf("\nAims (%d rounds each, medians):\n", phaseRounds);
    for (const PathFigures* f : {&download, &reopen})
        std::printf("  %-46s %8.2f ms  < %5.0f ms  %s\n", f->name, f->endToEndMedian(), f->aimMs,
                    f->met() ? "met" : "NOT met");
    return 0;
}
