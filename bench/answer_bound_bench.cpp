// How long the event loop stops turning while a large answer is received and decoded: a 10 ms
// precise timer runs beside each request and its worst lateness (the longest gap between two of
// its ticks, less the 10 ms) is what a person's input would have waited. Cases, each through the
// application's own path: an ordinary request answered with a 40 MB envelope (refused at its
// bound) and with one just under its bound; the two kinds of list answer near their 16 MB bound,
// the web orders and the catalogue's item list; the menu of a 50,000-item shop and the largest
// menu the menu request takes, downloaded to the order hub's stored record. Run by hand in a
// Release build on two cores (taskset -c 0,1 ./answer_bound_bench); the aim is a worst gap under
// 200 ms.
#include "catalogue/service.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/get_api_service.h"
#include "foundation/memory_tuning.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "online/online_order_requests.h"

// Built without these (as before the bounds), it gives the figures from before.
#if __has_include("menu/menu_answer.h")
#define KV_ANSWER_BOUNDS 1
#include "foundation/answer_bound.h"
#include "menu/json_tree_reader.h"
#include "menu/menu_answer.h"
#endif

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using nlohmann::ordered_json;

namespace {

using Clock = std::chrono::steady_clock;

// The menu request's bound; the bench also builds where it is not there yet, to give the figures
// from before it.
constexpr qint64 kMenuBound = 32 * 1024 * 1024;
#ifdef KV_ANSWER_BOUNDS
static_assert(kv::AnswerBounds::menu.bytes == kMenuBound);
#endif

const QString kProbePath = QStringLiteral("/api/KavrelloWD/GetCountryDetails");
const QString kFullEnvelopePath = QStringLiteral("/api/KavrelloWD/GetPosPastOrder");
const QString kOrderListPath = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");
const QString kItemListPath = QStringLiteral("/api/MenuMaster/GetItemDetailsByShopIdMaster");

// An ordinary answer filled a little under its 4 MB bound.
constexpr std::size_t kOrdinaryAnswerBytes = 3900 * 1024;
// The answers of lists: a little under the 16 MB bound.
constexpr std::size_t kListAnswerBytes = 15 * 1024 * 1024;

// As many entries as fill about `bytes` of JSON text.
ordered_json listOf(std::size_t bytes, const std::function<ordered_json(int)>& entry) {
    ordered_json list = ordered_json::array();
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        ordered_json one = entry(i);
        size += one.dump().size() + 1;
        list.push_back(std::move(one));
    }
    return list;
}

// Web orders of the shape the back end sends.
ordered_json orderList(std::size_t bytes) {
    return listOf(bytes, [](int i) {
        ordered_json order = {{"OrderId", i},
                              {"CustomerName", "Guest " + std::to_string(i)},
                              {"Address", "12 Market Road, Flat " + std::to_string(i)},
                              {"TotalAmount", 450.5},
                              {"OrderStatus", 1},
                              {"Items", ordered_json::array()}};
        for (int k = 0; k < 4; ++k)
            order["Items"].push_back(
                {{"ItemName", "Paneer Tikka"}, {"Quantity", k + 1}, {"Price", 180.0}});
        return order;
    });
}

// The catalogue's item list.
ordered_json itemList(std::size_t bytes) {
    ordered_json items = listOf(bytes, [](int i) {
        return ordered_json{{"item_id", i},
                            {"item_name", "Item " + std::to_string(i)},
                            {"item_code", "C" + std::to_string(i)},
                            {"price", 120.0},
                            {"category_id", i % 40},
                            {"is_active", true},
                            {"description", "Served hot with two sauces"}};
    });
    return {{"success", true}, {"message", "OK"}, {"data", std::move(items)}};
}

// The longest time the event loop did not turn while it ran.
class LoopWatch {
public:
    LoopWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - m_last).count();
            m_worst = std::max(m_worst, gap - 10.0);
            m_last = now;
        });
    }
    void start() {
        m_worst = 0;
        m_last = Clock::now();
        m_timer.start();
    }
    double stop() {
        m_timer.stop();
        const double gap = std::chrono::duration<double, std::milli>(Clock::now() - m_last).count();
        return std::max(m_worst, gap - 10.0);
    }

private:
    QTimer m_timer;
    Clock::time_point m_last;
    double m_worst = 0;
};

// The back end serves from a thread of its own, so what it spends building and sending a large
// answer is not counted as the window's.
struct BenchWorld {
    kvtest::TestFolders folders;
    QThread serverThread;
    QObject serverSide; // lives in serverThread
    kvtest::LocalBackend* backend = nullptr;
    std::unique_ptr<kv::MenuScreenProvider> hub;

    BenchWorld() {
        kv::AppPref::resetForTests();
        (void)kv::AppPref::init();
        kv::AppPref::setShopId(QStringLiteral("12"));
        (void)kv::Boxes::openAll(folders.documents() + QStringLiteral("/KavrelloPOS"));
        hub = std::make_unique<kv::MenuScreenProvider>();
        serverThread.start();
        serverSide.moveToThread(&serverThread);
        onServer([this] {
            backend = new kvtest::LocalBackend;
            backend->start();
            // An envelope of 40 MB: a "data" text that long.
            ordered_json envelope = kvtest::apiEnvelope(std::string(40 * 1024 * 1024, 'x'));
            backend->setAnswer(kProbePath, kvtest::Answer::json(envelope));
            // An ordinary answer a little under its 4 MB bound, its "data" a list of records.
            backend->setAnswer(kFullEnvelopePath, kvtest::Answer::json(kvtest::apiEnvelope(
                                                      itemList(kOrdinaryAnswerBytes).at("data"))));
            // The web orders' "data" is the JSON text of the list, its quotes escaped in the
            // envelope: the list takes a little under four fifths of the answer.
            backend->setAnswer(kOrderListPath, kvtest::Answer::json(kvtest::apiEnvelope(
                                                   orderList(kListAnswerBytes / 5 * 4).dump())));
            backend->setAnswer(kItemListPath, kvtest::Answer::json(itemList(kListAnswerBytes)));
        });
        backend->useAsBackends();
    }
    ~BenchWorld() { stop(); }
    void stop() {
        if (!serverThread.isRunning()) return;
        onServer([this] { delete backend; });
        serverThread.quit();
        serverThread.wait();
    }
    void onServer(const std::function<void()>& job) {
        QMetaObject::invokeMethod(&serverSide, job, Qt::BlockingQueuedConnection);
    }
    QUrl urlOf(const QString& path) const { return QUrl(backend->baseUrl() + path); }
    // Serves the menu of that many items; gives the size of its answer.
    qint64 serveMenu(int items) {
        qint64 size = 0;
        onServer([this, items, &size] {
            kvtest::Answer answer =
                kvtest::menuAnswer(kvtest::bigShopMenu(items, kvtest::bigShopCategories(items)));
            size = answer.body.size();
            backend->setAnswer(kvtest::menuPath(), std::move(answer));
        });
        return size;
    }
};

BenchWorld& world() {
    static BenchWorld instance;
    return instance;
}

// Runs the request once per iteration with the watch beside it; the request tells whether it
// got what it asked for.
void measure(benchmark::State& state, const std::function<bool()>& request) {
    (void)world(); // set up before the watch starts
    LoopWatch watch;
    std::vector<double> gaps;
    bool ok = false;
    for (auto _ : state) {
        watch.start();
        ok = request();
        gaps.push_back(watch.stop());
    }
    state.counters["worst_gap_ms"] = *std::max_element(gaps.begin(), gaps.end());
    state.counters["ok"] = ok ? 1 : 0;
}

template <typename T> bool succeeded(const T& result) {
    if (!result) std::fprintf(stderr, "%s\n", qPrintable(result.errorMessage()));
    return result.ok();
}

// Past the ordinary bound: refused as it arrives.
void BM_FortyMegabyteEnvelope(benchmark::State& state) {
    measure(state, [] {
        return !kvtest::waitForTask(
            kv::GetApiService::responseFromGetAPI(world().urlOf(kProbePath).toString()));
    });
}

void BM_FullOrdinaryAnswer(benchmark::State& state) {
    measure(state, [] {
        const auto answer = kvtest::waitForTask(
            kv::GetApiService::responseFromGetAPI(world().urlOf(kFullEnvelopePath).toString()));
        return succeeded(answer) && answer->data.is_array();
    });
}

void BM_WebOrderList(benchmark::State& state) {
    measure(state, [] {
        const auto orders =
            kvtest::waitForTask(kv::fetchOnlineOrders(world().urlOf(kOrderListPath)));
        return succeeded(orders) && orders->size() > 1000;
    });
}

void BM_CatalogueItemList(benchmark::State& state) {
    kv::Service service;
    measure(state, [&service] {
        const auto list = kvtest::waitForTask(service.getItemData());
        return list.has_value() && list->contains("data");
    });
}

void menuDownload(benchmark::State& state, int items) {
    state.counters["answer_MB"] = double(world().serveMenu(items)) / (1024 * 1024);
    measure(state, [] {
        return succeeded(kvtest::waitForTask(world().hub->getRestaurantMenu(QStringLiteral("12"))));
    });
}

void BM_FiftyThousandItemMenu(benchmark::State& state) {
    menuDownload(state, 50000);
}

// As many items as the menu request takes: the 50,000-item answer scaled up to the bound.
void BM_LargestAllowedMenu(benchmark::State& state) {
    auto& w = world();
    const qint64 fiftyThousand = w.serveMenu(50000);
    int items = int(50000.0 * double(kMenuBound) / double(fiftyThousand) * 0.98);
    state.counters["items"] = items;
    menuDownload(state, items);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

#ifdef KV_ANSWER_BOUNDS
// Where the time of a 50,000-item menu download goes, step by step as the download takes them
// (--phases to print).
void printMenuPhases() {
    auto& w = world();
    w.serveMenu(50000);
    const QUrl url = kv::BackendUrls::address(
        kv::Backend::First, QStringLiteral("/api/KavrelloWD/GetRestaurantMenuForPOS"),
        {{QStringLiteral("shop_id"), QStringLiteral("12")}});
    auto start = Clock::now();
    const auto answer =
        kvtest::waitForTask(kv::httpGet(url, kv::AnswerBounds::menu, kv::AnswerText::Skipped));
    std::printf("request -> answer bytes        %8.1f ms\n", msSince(start));
    if (!answer) return;
    start = Clock::now();
    const QByteArray utf8 = kv::decodeResponseUtf8(answer->body, answer->contentType);
    std::printf("charset check                  %8.1f ms\n", msSince(start));
    start = Clock::now();
    auto dataText =
        kv::menuDataTextOf(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    std::printf("envelope -> \"data\" text       %8.1f ms\n", msSince(start));
    if (!dataText) return;
    start = Clock::now();
    double longestSlice = 0;
    kv::JsonTreeReader reader(*dataText);
    for (;;) {
        const auto slice = Clock::now();
        const auto step = reader.readSome(512 * 1024);
        longestSlice = std::max(longestSlice, msSince(slice));
        if (step != kv::JsonTreeReader::Step::More) break;
    }
    std::printf("\"data\" -> tree, in slices     %8.1f ms (longest slice %.1f ms)\n",
                msSince(start), longestSlice);
    start = Clock::now();
    auto list = kv::menuCategoryListOf(reader.take());
    std::printf("category list checked          %8.1f ms\n", msSince(start));
    if (!list) return;
    start = Clock::now();
    ordered_json allItems = kv::MenuCategory::buildAllItems(*list);
    std::printf("\"All Items\" built              %8.1f ms\n", msSince(start));
    start = Clock::now();
    auto record = std::make_shared<kv::OfflineMenuDataModel>();
    record->menuCategoryList = std::move(*list);
    record->menuCategoryList.insert(record->menuCategoryList.begin(), std::move(allItems));
    (void)w.hub->menuBox().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record);
    std::printf("record -> box file             %8.1f ms\n", msSince(start));
    start = Clock::now();
    if (auto* box = w.hub->menuBox().box(); box && box->supersededCount() > 0) (void)box->compact();
    std::printf("compacting the menu box        %8.1f ms\n", msSince(start));
    start = Clock::now();
    record.reset();
    w.hub->getRestaurantMenuFromDatabase();
    std::printf("view set, former menu dropped  %8.1f ms\n", msSince(start));
}
#else
void printMenuPhases() {}
#endif

} // namespace

BENCHMARK(BM_FortyMegabyteEnvelope)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullOrdinaryAnswer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebOrderList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CatalogueItemList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FiftyThousandItemMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargestAllowedMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    kv::tuneMemoryAllocator(); // as the application runs
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    bool phases = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--phases") phases = true;
    benchmark::Initialize(&argc, argv);
    if (phases) {
        printMenuPhases();
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    world().hub.reset();
    kv::BoxStore::instance().reset();
    world().stop();
    return 0;
}
