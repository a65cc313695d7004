// The order hub on a large menu: 200 categories of 25 items, each with two sizes, two add-on
// groups and a preference group, served by the local back end. Download to the stored offline
// record, reopening the box and loading the menu, one keystroke of the code search over all 5000
// items, adding 200 lines to the cart and building the order object of those lines. Run by hand
// (best in a Release build); report medians.
#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "menu/menu_screen_provider.h"
#include "support/local_backend/local_backend.h"
#include "support/local_backend/menu_endpoints.h"
#include "support/local_backend/task_wait.h"
#include "support/test_folders.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>

using nlohmann::ordered_json;

namespace {

constexpr int kCategories = 200;
constexpr int kItemsPerCategory = 25;

struct BenchWorld {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    ordered_json menu = kvtest::generatedMenu(kCategories, kItemsPerCategory);
    std::unique_ptr<kv::MenuScreenProvider> hub;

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
    void openBoxes() {
        hub.reset();
        kv::BoxStore::instance().reset();
        (void)kv::Boxes::openAll(dataFolder());
        hub = std::make_unique<kv::MenuScreenProvider>();
    }
    // A menu of more than 50 categories has no "All Items"; this one is built here, so the
    // search runs over all 5000 items as a menu of up to 50 categories would let it.
    void loadWithAllItems() {
        auto record = std::make_shared<kv::OfflineMenuDataModel>();
        record->menuCategoryList = menu;
        record->menuCategoryList.insert(record->menuCategoryList.begin(),
                                        kv::MenuCategory::buildAllItems(menu));
        (void)hub->menuBox().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record);
        hub->getRestaurantMenuFromDatabase();
        hub->getCategoryItemsList(0);
    }
};

BenchWorld& world() {
    static BenchWorld instance;
    return instance;
}

void BM_DownloadToStoredRecord(benchmark::State& state) {
    auto& w = world();
    for (auto _ : state) {
        const auto status = kvtest::waitForTask(w.hub->getRestaurantMenu(QStringLiteral("12")));
        if (!status) state.SkipWithError("download failed");
    }
    state.counters["items"] = kCategories * kItemsPerCategory;
}

void BM_ReopenAndLoadMenu(benchmark::State& state) {
    auto& w = world();
    (void)kvtest::waitForTask(w.hub->getRestaurantMenu(QStringLiteral("12")));
    for (auto _ : state) {
        w.openBoxes();
        w.hub->getRestaurantMenuFromDatabase();
        w.hub->getCategoryItemsList(0);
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
    state.counters["shown"] = static_cast<double>(w.hub->shownItemList().size());
}

void BM_AddTwoHundredLines(benchmark::State& state) {
    auto& w = world();
    w.loadWithAllItems();
    const QList<kv::MenuItem> items = w.hub->categoryItemList();
    for (auto _ : state) {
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
    w.hub->clearCartItems();
    for (int i = 0; i < 200; ++i)
        (void)w.hub->addPlainItem(items[i]);
    for (auto _ : state) {
        auto order = w.hub->getOrderObj();
        benchmark::DoNotOptimize(order.size());
    }
}

} // namespace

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
    for (int kot = 0; kot < 4; ++kot) {
        w.hub->clearCartItems();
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The hub writes a diagnostic line per request; keep them out of the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
