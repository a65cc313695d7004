// The signed-in order screen to its first painted frame, offscreen, against a bare window of 1000
// push buttons measured the same way in the same run. The stored boxes hold a menu of 200
// categories of 25 items, 10000 settled orders and 50 tables; they are written once per process
// in a temporary folder through the application's own stores.
//
// One sample: the frame (window, route stack, cashier home with its closed drawer and the order
// screen) is made and shown, and events are processed until the frame that painted the menu's
// item tiles has settled (see processUntilSettled); the time runs from the first constructor to
// the end of the last pass that painted or laid out. The reference, a window with a grid of 1000
// push buttons, is timed the same way. "BM_OrderScreen" is the first showing after a start (the
// boxes just opened, their records not yet read); "ShownAgain" finds the records read before;
// "BM_OpenBoxes" times the box store's opening alone. Run by hand, pinned to one core
// (`taskset -c 4 build/bench/bench/order_screen_bench`); it prints the medians of all samples
// and the ratios to the reference at the end. KV_BENCH_PICTURE=<folder> saves each settled frame.
// "BM_Cashier/..." then times what a cashier does next, at menus of 50 to 50,000 items in both
// layouts (order_screen_interactions.cpp), and prints its own table and aims last;
// `--benchmark_filter=BM_Cashier` runs those alone.
#include "box_bench_support.h"
#include "order_screen_frames.h"
#include "order_screen_interactions.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/general_provider.h"
#include "foundation/memory_tuning.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "harness/test_folders.h"
#include "history/order_details_provider.h"
#include "local_backend/menu_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "online/online_ordering_provider.h"
#include "printing/printer_provider.h"
#include "shell/screens/home_page.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCategories = 200;
constexpr int kItemsPerCategory = 25;
constexpr int kSettledOrders = 10000;
constexpr int kTables = 50;
constexpr int kReferenceButtons = 1000;
constexpr int kReferenceColumns = 40;
const char* const kReferenceName = "reference: 1000 push buttons";
const char* const kPairedReferenceName = "reference before each first";
const char* const kPairedAgainName = "reference before each again";
const QSize kWindowSize(1280, 800);

QString text(const char* value) {
    return QString::fromUtf8(value);
}

// The boxes as a signed-in cashier's machine holds them, written once.
struct StoredBoxes {
    kvtest::TestFolders folders;
    QString error;

    StoredBoxes() {
        using kv::AppPref;
        AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        if (!AppPref::init()) error = text("preferences");
        AppPref::setWindowsVersion();
        AppPref::setIsSignUpDone();
        AppPref::setIsUserLogin(true);
        AppPref::setUserType(text("1"));
        AppPref::setUserName(text("cashier1"));
        AppPref::setShopId(text("12"));
        AppPref::setShopName(text("Spice Route Kitchen"));
        AppPref::setShopCurrency(text("Rs."));
        if (error.isEmpty()) write();
    }
    QString dataFolder() const { return folders.documents() + text("/KavrelloPOS"); }

    void write() {
        auto& store = kv::BoxStore::instance();
        store.reset();
        if (auto opened = kv::Boxes::openAll(dataFolder()); !opened) {
            error = opened.errorMessage();
            return;
        }
        auto menu = std::make_shared<kv::OfflineMenuDataModel>();
        menu->menuCategoryList = kvtest::generatedMenu(kCategories, kItemsPerCategory);
        auto menuBox = store.box<kv::OfflineMenuDataModel>(kv::Boxes::offlineHiveDatabase());
        if (!menuBox || !menuBox->put(kv::BoxKey(kv::Boxes::offlineMenuKey()), menu)) {
            error = text("menu box");
            return;
        }

        if (auto failed = kvbench::putCounterBoxes(store, kSettledOrders, kTables)) error = *failed;
    }

    // The store as a fresh start finds it: every box read again from its file.
    bool reopen() {
        kv::BoxStore::instance().reset();
        return kv::Boxes::openAll(dataFolder()).ok();
    }
};

StoredBoxes& boxes() {
    static StoredBoxes instance;
    return instance;
}

using kvbench::Clock;
using kvbench::FrameWatch;
using kvbench::median;
using kvbench::processCpuSeconds;

// When the watched widget was first painted, and when the screen had settled: the end of the
// last pass of event processing that painted or laid out anything, once two passes in a row after
// the watched paint did neither. The first frame is often drawn over a layout still in motion (a
// region hidden while its data came in); the settled frame is the one the cashier looks at.
struct FrameTimes {
    Clock::time_point firstPaint;
    Clock::time_point settled;
    double settledCpu = 0;
};

std::optional<FrameTimes> processUntilSettled(const FrameWatch& watch) {
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    FrameTimes times;
    int quietPasses = 0;
    while (quietPasses < 2) {
        if (Clock::now() > giveUp) return std::nullopt;
        const int before = watch.activity();
        const bool paintedBefore = watch.targetPainted();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto now = Clock::now();
        if (!paintedBefore && watch.targetPainted()) times.firstPaint = now;
        if (watch.activity() != before) {
            times.settled = now;
            times.settledCpu = processCpuSeconds();
            quietPasses = 0;
        } else if (watch.targetPainted()) {
            ++quietPasses;
        }
    }
    return times;
}

// Every sample's times by benchmark, for the summary at the end.
struct Samples {
    std::vector<double> firstPaintMs;
    std::vector<double> settledMs;
    std::vector<double> cpuMs;
};
std::map<std::string, Samples>& samples() {
    static std::map<std::string, Samples> all;
    return all;
}

// The application's state objects the cashier frame reaches, fresh for each sample as at a
// start; made lazily by their first lookup, as in the application.
std::optional<kv::AppRegistry>& registry() {
    static std::optional<kv::AppRegistry> instance;
    return instance;
}
void freshRegistry() {
    registry().reset();
    registry().emplace();
    kvbench::addCashierState(*registry());
}

std::unique_ptr<QWidget> cashierWindow() {
    return kvbench::cashierWindowWith(new kv::HomePage);
}

// 40 columns of 25 buttons filling the same window: the buttons may shrink below their natural
// width, as the order screen's tiles fit its window, so both frames cover the same pixels.
std::unique_ptr<QWidget> referenceWindow() {
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    grid->setSpacing(2);
    for (int i = 0; i < kReferenceButtons; ++i) {
        auto* button = new QPushButton(QString::number(i + 1));
        button->setMinimumSize(1, 1);
        grid->addWidget(button, i / kReferenceColumns, i % kReferenceColumns);
    }
    return window;
}

// One showing, from the first constructor to the settled frame.
struct Showing {
    std::unique_ptr<QWidget> window;
    std::optional<FrameTimes> times;
    Clock::time_point start;
    double cpuStart = 0;
};

Showing show(const char* paintedClass, std::unique_ptr<QWidget> (*build)()) {
    FrameWatch watch(paintedClass);
    Showing showing;
    showing.cpuStart = processCpuSeconds();
    showing.start = Clock::now();
    showing.window = build();
    if (!showing.window) return showing;
    showing.window->resize(kWindowSize);
    showing.window->show();
    showing.times = processUntilSettled(watch);
    return showing;
}

// Entry points of their own, so a callgrind run tells the instructions of the two kinds of
// showing apart: `callgrind_annotate --inclusive=yes` lists showReference() and showOrderScreen()
// with their instruction counts, which divided by their calls give a repeatable ratio.
[[gnu::noinline]] Showing showReference() {
    return show("QPushButton", referenceWindow);
}
[[gnu::noinline]] Showing showOrderScreen() {
    return show("kv::ItemCard", cashierWindow);
}

// Keeps a showing's figures, then deletes its window outside the time. Gives the time in
// seconds, nothing when the showing failed (the benchmark then ends with the error).
std::optional<double> keep(benchmark::State& state, const char* sampleName, Showing showing) {
    if (!showing.window) {
        state.SkipWithError("the window was not built");
        return std::nullopt;
    }
    if (showing.times && qEnvironmentVariableIsSet("KV_BENCH_PICTURE")) {
        // What the settled frame shows, for a person to look at.
        showing.window->grab().save(qEnvironmentVariable("KV_BENCH_PICTURE") + u'/' +
                                    QString::fromUtf8(sampleName).replace(u' ', u'_') +
                                    text(".png"));
    }
    showing.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (!showing.times) {
        state.SkipWithError("no frame was painted");
        return std::nullopt;
    }
    const auto ms = [&showing](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - showing.start).count();
    };
    auto& mine = samples()[sampleName];
    mine.firstPaintMs.push_back(ms(showing.times->firstPaint));
    mine.settledMs.push_back(ms(showing.times->settled));
    mine.cpuMs.push_back((showing.times->settledCpu - showing.cpuStart) * 1000.0);
    return ms(showing.times->settled) / 1000.0;
}

void setTime(benchmark::State& state, std::optional<double> seconds) {
    if (seconds) state.SetIterationTime(*seconds);
}

void BM_ReferenceButtonGrid(benchmark::State& state) {
    for (auto _ : state)
        setTime(state, keep(state, kReferenceName, showReference()));
}

// The first showing after a start: the boxes were just opened, so the screen is the first to
// read the menu record from its box. Each sample follows a sample of the reference, so a change
// of the machine's pace between benchmarks does not enter the ratio of the two.
void BM_OrderScreen(benchmark::State& state) {
    if (!boxes().error.isEmpty()) return kvbench::fail(state, boxes().error);
    for (auto _ : state) {
        state.PauseTiming();
        if (!keep(state, kPairedReferenceName, showReference())) return;
        registry().reset();
        if (!boxes().reopen()) return kvbench::fail(state, text("the boxes did not open"));
        freshRegistry();
        state.ResumeTiming();
        setTime(state, keep(state, "order screen", showOrderScreen()));
    }
    registry().reset();
}

// A later showing: the records were read before and stay in the open boxes.
void BM_OrderScreenShownAgain(benchmark::State& state) {
    if (!boxes().error.isEmpty()) return kvbench::fail(state, boxes().error);
    for (auto _ : state) {
        state.PauseTiming();
        if (!keep(state, kPairedAgainName, showReference())) return;
        freshRegistry();
        state.ResumeTiming();
        setTime(state, keep(state, "order screen shown again", showOrderScreen()));
    }
    registry().reset();
}

// The box store's share of a start, for comparison: the nine boxes opened from their files.
void BM_OpenBoxes(benchmark::State& state) {
    if (!boxes().error.isEmpty()) return kvbench::fail(state, boxes().error);
    for (auto _ : state) {
        state.PauseTiming();
        registry().reset();
        kv::BoxStore::instance().reset();
        state.ResumeTiming();
        const double cpuStart = processCpuSeconds();
        const auto start = Clock::now();
        if (!boxes().reopen()) return kvbench::fail(state, text("the boxes did not open"));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        auto& mine = samples()["opening the nine boxes"];
        mine.settledMs.push_back(ms);
        mine.firstPaintMs.push_back(ms);
        mine.cpuMs.push_back((processCpuSeconds() - cpuStart) * 1000.0);
    }
}

void printSummary() {
    const auto found = samples().find(kReferenceName);
    const Samples* reference = found == samples().end() ? nullptr : &found->second;
    std::printf("\nmedians over all samples: settled frame (first paint of the watched widget) / "
                "process CPU to the settled frame\n");
    for (const auto& [name, s] : samples()) {
        std::printf("  %-32s %8.2f ms (%7.2f ms) / CPU %8.2f ms  [%zu samples]", name.c_str(),
                    median(s.settledMs), median(s.firstPaintMs), median(s.cpuMs),
                    s.settledMs.size());
        if (reference && &s != reference && !s.cpuMs.empty())
            std::printf("  ratio %.2f (CPU %.2f)",
                        median(s.settledMs) / median(reference->settledMs),
                        median(s.cpuMs) / median(reference->cpuMs));
        std::printf("\n");
    }
    // Each showing against the reference sample just before it.
    const auto pairedRatio = [](const char* screenName, const char* referenceName) {
        const auto screen = samples().find(screenName);
        const auto paired = samples().find(referenceName);
        if (screen == samples().end() || paired == samples().end()) return;
        std::vector<double> wallRatios;
        std::vector<double> cpuRatios;
        const std::size_t n =
            std::min(paired->second.settledMs.size(), screen->second.settledMs.size());
        for (std::size_t i = 0; i < n; ++i) {
            wallRatios.push_back(screen->second.settledMs[i] / paired->second.settledMs[i]);
            cpuRatios.push_back(screen->second.cpuMs[i] / paired->second.cpuMs[i]);
        }
        std::printf(
            "  %-32s against the reference sample before it: median ratio %.2f (CPU %.2f)\n",
            screenName, median(wallRatios), median(cpuRatios));
    };
    pairedRatio("order screen", kPairedReferenceName);
    pairedRatio("order screen shown again", kPairedAgainName);
    std::printf("aim: the order screen within 1.5x of the reference\n");
}

} // namespace

BENCHMARK(BM_ReferenceButtonGrid)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OrderScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OrderScreenShownAgain)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenBoxes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The offscreen platform says once per window that it cannot pass size hints on.
QtMessageHandler standardHandler = nullptr;
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (message.contains(u"propagateSizeHints")) return;
    if (standardHandler) standardHandler(type, context, message);
}

// One untimed showing of each window, so font, style and picture caches are warm for every
// sample.
void warmUp() {
    for (const bool screen : {false, true}) {
        if (screen) freshRegistry();
        std::unique_ptr<QWidget> window = screen ? cashierWindow() : referenceWindow();
        window->resize(kWindowSize);
        window->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    registry().reset();
}

int main(int argc, char** argv) {
    kv::tuneMemoryAllocator(); // as the application runs
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standardHandler = qInstallMessageHandler(quietOffscreenNotes);
    KitFonts::install();
    // The screens write a diagnostic line per request and check; keep them out of the figures.
    QLoggingCategory::setFilterRules(text("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (!boxes().error.isEmpty()) {
        std::fprintf(stderr, "the stored boxes were not written: %s\n", qPrintable(boxes().error));
        return 1;
    }
    warmUp();
    kvbench::registerInteractionBenchmarks(boxes().folders.root());
    benchmark::RunSpecifiedBenchmarks();
    kvbench::endInteractionBenchmarks();
    benchmark::Shutdown();
    printSummary();
    kvbench::printInteractionSummary();
    return 0;
}
