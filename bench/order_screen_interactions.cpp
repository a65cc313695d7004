// The order screen as a cashier works it after sign-in. The stored boxes hold a big shop's menu
// (kvtest::bigShopMenu, with "All Items" in front as a download leaves it) of 50, 500, 5,000 or
// 50,000 items, 10,000 settled orders and 50 tables. For each size and layout (desktop 1280 x 800,
// phone 412 x 915) the steps run in this order on one window:
//   start to the order screen: the boxes opened from their files, the state objects made and the
//     cashier frame built and shown, until the frame that painted the item tiles has settled;
//   category to category, "All Items" to a category, and a category back to "All Items";
//   the first, second and a later keystroke of the code search in "All Items" ("1", "12", "123");
//   the first and a later keystroke of the name search in "All Items" ("p", then "pan");
//   the tap on a plain item's tile that adds it to the cart.
// Each step is timed from its input (a press on a tile, a key in a field) to the end of the last
// pass of event processing that painted or laid out anything, once the screen has stayed still
// for two passes and 25 ms; widgets deleted later go within that time, as the event loop would
// delete them. The drawing of the text fields themselves does not count (a field's clear button
// fades in for 150 ms after its first character, whatever the menu). What a step needs first (the
// category, emptied fields, the keys before) is set up outside the time. The peak memory of a size
// and layout covers its start and all its steps. KV_BENCH_ITEMS=50,5000 picks the sizes;
// KV_BENCH_SAMPLES sets the samples per step (5; the start takes 3 at most); KV_BENCH_GIVE_UP_S how
// long a step may take before it fails (60). KV_BENCH_PICTURE=<folder> saves the settled frame of
// each start.
#include "order_screen_interactions.h"

#include "box_bench_support.h"
#include "order_screen_frames.h"

#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/general_provider.h"
#include "foundation/screens/navigator.h"
#include "history/order_details_provider.h"
#include "local_backend/menu_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_card.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "printing/printer_provider.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "tables/tables_provider.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvbench {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kSettledOrders = 10000;
constexpr int kTables = 50;
constexpr int kStartSamples = 3;
const QSize kDesktopWindow(1280, 800);
const QSize kPhoneWindow(412, 915);
const QString kAllItems = QStringLiteral("All Items");
const QString kFirstCategory = QStringLiteral("Category 1");
const QString kSecondCategory = QStringLiteral("Category 2");

QString text(const char* value) {
    return QString::fromUtf8(value);
}

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

std::vector<int> menuSizes() {
    std::vector<int> sizes;
    const QString wanted = qEnvironmentVariable("KV_BENCH_ITEMS", text("50,500,5000,50000"));
    for (const QString& part : wanted.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int items = part.trimmed().toInt(&ok);
        if (ok && items > 0) sizes.push_back(items);
    }
    return sizes;
}

const char* layoutName(bool phone) {
    return phone ? "phone" : "desktop";
}

// ---- Figures ----

struct Figures {
    std::vector<std::string> steps;                                  // in the order they ran
    std::map<std::string, std::map<int, std::vector<double>>> ms[2]; // [phone][step][items]
    std::map<int, double> peakMb[2];                                 // [phone][items]
    std::map<int, double> baseMb[2]; // resident before the start, the same way
    bool peakReset = true;
};
Figures& figures() {
    static Figures all;
    return all;
}

// The samples of a step at a size; nothing when it has none.
const std::vector<double>* samplesOf(bool phone, const std::string& step, int items) {
    const auto& bySteps = figures().ms[phone];
    const auto found = bySteps.find(step);
    if (found == bySteps.end()) return nullptr;
    const auto at = found->second.find(items);
    return at == found->second.end() || at->second.empty() ? nullptr : &at->second;
}

void record(bool phone, const std::string& step, int items, double ms) {
    auto& steps = figures().steps;
    if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
    figures().ms[phone][step][items].push_back(ms);
}

// ---- The shop's boxes, written once per menu size ----

QString g_scratch;

struct Shop {
    int items = 0;
    QString dataFolder;
    QString error;
};
Shop& shop() {
    static Shop current;
    return current;
}

bool writeShop(int items) {
    Shop& current = shop();
    if (current.items == items) return current.error.isEmpty();
    if (!current.dataFolder.isEmpty()) QDir(current.dataFolder).removeRecursively();
    current = Shop{items, g_scratch + QStringLiteral("/menu-%1/KavrelloPOS").arg(items), {}};
    auto& store = kv::BoxStore::instance();
    store.reset();
    if (auto opened = kv::Boxes::openAll(current.dataFolder); !opened) {
        current.error = opened.errorMessage();
        return false;
    }
    {
        Json list = kvtest::bigShopMenu(items, kvtest::bigShopCategories(items));
        // As a download leaves it: "All Items" in front of its 1 to 50 categories.
        list.insert(list.begin(), kv::MenuCategory::buildAllItems(list));
        auto menu = std::make_shared<kv::OfflineMenuDataModel>();
        menu->menuCategoryList = std::move(list);
        auto box = store.box<kv::OfflineMenuDataModel>(kv::Boxes::offlineHiveDatabase());
        if (!box || !box->put(kv::BoxKey(kv::Boxes::offlineMenuKey()), menu)) {
            current.error = text("menu box");
            return false;
        }
    }
    if (auto failed = putCounterBoxes(store, kSettledOrders, kTables)) {
        current.error = *failed;
        return false;
    }
    // A start finds them in their files.
    store.reset();
    return true;
}

// ---- The window of one size and layout ----

struct Session {
    int items = 0;
    bool phone = false;
    std::unique_ptr<QWidget> window;
    std::optional<kv::AppRegistry> registry;
};
Session& session() {
    static Session current;
    return current;
}

// As the application ends: the window, the state objects, then the open boxes.
void closeWindow() {
    Session& s = session();
    s.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.registry.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    kv::BoxStore::instance().reset();
}

// The state objects the cashier frames reach, fresh as at a start; each is made at its first
// lookup.
void freshRegistry() {
    Session& s = session();
    s.registry.reset();
    s.registry.emplace();
    addCashierState(*s.registry);
    // The phone frame asks for new web orders.
    s.registry->add<kv::OrdersApiService>(text("OrdersApiService"));
}

std::unique_ptr<QWidget> cashierWindow(bool phone) {
    if (phone) return cashierWindowWith(new kv::HomePageM);
    return cashierWindowWith(new kv::HomePage);
}

// Processes events until the screen is still: two passes in a row that neither painted nor laid
// out, 25 ms after the last that did. With a watched class, stillness counts only once a widget of
// it has painted. Gives the end of the last pass that painted or laid out (the moment the
// processing began when none did); nothing when the screen did not settle in time.
std::optional<Clock::time_point> settle(const FrameWatch& watch, bool needsTarget) {
    const auto giveUp = Clock::now() + std::chrono::seconds(envNumber("KV_BENCH_GIVE_UP_S", 60));
    auto last = Clock::now();
    int quiet = 0;
    for (;;) {
        if (Clock::now() > giveUp) return std::nullopt;
        const int before = watch.activity();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto now = Clock::now();
        if (watch.activity() != before) {
            last = now;
            quiet = 0;
        } else if (!needsTarget || watch.targetPainted()) {
            if (++quiet >= 2 && msBetween(last, now) >= 25) return last;
        }
    }
}

bool settled() {
    FrameWatch watch(nullptr, FrameWatch::Fields::Ignored);
    return settle(watch, false).has_value();
}

// ---- What the cashier touches ----

QWidget* menuPage() {
    Session& s = session();
    if (!s.window) return nullptr;
    return s.window->findChild<QWidget*>(s.phone ? text("MenuScreenM") : text("MenuScreen"));
}

kv::MenuScreenButton* categoryTile(const QString& name) {
    QWidget* page = menuPage();
    if (!page) return nullptr;
    for (auto* tile : page->findChildren<kv::MenuScreenButton*>(text("categoryTile")))
        if (tile->text() == name && tile->isVisibleTo(page)) return tile;
    return nullptr;
}

QLineEdit* field(const char* name) {
    QWidget* page = menuPage();
    return page ? page->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
}

kv::ItemCard* itemTile(int position) {
    QWidget* page = menuPage();
    if (!page) return nullptr;
    for (auto* card : page->findChildren<kv::ItemCard*>())
        if (card->position() == position && card->isVisibleTo(page)) return card;
    return nullptr;
}

bool press(QWidget* widget) {
    if (!widget) return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

bool emptied(const char* name) {
    QLineEdit* edit = field(name);
    if (!edit) return false;
    if (edit->text().isEmpty()) return true;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    return settled();
}

bool typed(const char* name, const QString& keys) {
    QLineEdit* edit = field(name);
    if (!edit) return false;
    QTest::keyClicks(edit, keys);
    return settled();
}

// The category selected, both searches empty, so the grid shows the whole category.
bool showing(const QString& category) {
    if (!emptied("itemCodeField") || !emptied("itemNameField")) return false;
    const auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
    if (hub.selectedCategory().categryName() == category) return true;
    return press(categoryTile(category)) && settled();
}

// ---- The steps ----

// prepare sets the screen up outside the time and gives the timed input, or nothing when a
// widget it needs is missing.
using Input = std::function<void()>;
struct Step {
    const char* name;
    std::function<std::optional<Input>()> prepare;
};

std::optional<Input> pressTile(kv::MenuScreenButton* tile) {
    if (!tile) return std::nullopt;
    return [tile] { QTest::mouseClick(tile, Qt::LeftButton); };
}

std::optional<Input> keys(const char* name, const QString& keys) {
    QLineEdit* edit = field(name);
    if (!edit) return std::nullopt;
    return [edit, keys] { QTest::keyClicks(edit, keys); };
}

const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"category to category",
         [] {
             if (!showing(kFirstCategory)) return std::optional<Input>();
             return pressTile(categoryTile(kSecondCategory));
         }},
        {"All Items to a category",
         [] {
             if (!showing(kAllItems)) return std::optional<Input>();
             return pressTile(categoryTile(kFirstCategory));
         }},
        {"a category to All Items",
         [] {
             if (!showing(kFirstCategory)) return std::optional<Input>();
             return pressTile(categoryTile(kAllItems));
         }},
        {"code search: first keystroke",
         [] {
             if (!showing(kAllItems)) return std::optional<Input>();
             return keys("itemCodeField", text("1"));
         }},
        {"code search: second keystroke",
         [] {
             if (!showing(kAllItems) || !typed("itemCodeField", text("1")))
                 return std::optional<Input>();
             return keys("itemCodeField", text("2"));
         }},
        {"code search: later keystroke",
         [] {
             if (!showing(kAllItems) || !typed("itemCodeField", text("12")))
                 return std::optional<Input>();
             return keys("itemCodeField", text("3"));
         }},
        {"name search: first keystroke",
         [] {
             if (!showing(kAllItems)) return std::optional<Input>();
             return keys("itemNameField", text("p"));
         }},
        {"name search: later keystroke",
         [] {
             if (!showing(kAllItems) || !typed("itemNameField", text("pa")))
                 return std::optional<Input>();
             return keys("itemNameField", text("n"));
         }},
        {"tap adding an item to the cart",
         [] {
             if (!showing(kAllItems)) return std::optional<Input>();
             kv::ItemCard* tile = itemTile(0); // the first item of the menu is a plain one
             if (!tile) return std::optional<Input>();
             return std::optional<Input>([tile] { QTest::mouseClick(tile, Qt::LeftButton); });
         }},
    };
    return all;
}

void skip(benchmark::State& state, const QString& why) {
    state.SkipWithError(why.toStdString().c_str());
}

// ---- The benchmarks ----

void runStart(benchmark::State& state, int items, bool phone) {
    closeWindow();
    if (!writeShop(items)) return skip(state, text("the boxes were not written: ") + shop().error);
    Session& s = session();
    s.items = items;
    s.phone = phone;
    figures().peakReset = restartPeakMemory() && figures().peakReset;
    figures().baseMb[phone][items] = residentMb();
    for (auto _ : state) {
        closeWindow();
        FrameWatch watch("kv::ItemCard");
        const auto start = Clock::now();
        if (!kv::Boxes::openAll(shop().dataFolder))
            return skip(state, text("the boxes did not open"));
        freshRegistry();
        s.window = cashierWindow(phone);
        s.window->resize(phone ? kPhoneWindow : kDesktopWindow);
        s.window->show();
        const auto end = settle(watch, true);
        if (!end) {
            closeWindow();
            return skip(state, text("the order screen did not settle"));
        }
        const double ms = msBetween(start, *end);
        state.SetIterationTime(ms / 1000.0);
        record(phone, "start to the order screen", items, ms);
    }
    if (qEnvironmentVariableIsSet("KV_BENCH_PICTURE") && s.window)
        s.window->grab().save(qEnvironmentVariable("KV_BENCH_PICTURE") +
                              QStringLiteral("/%1-%2.png").arg(text(layoutName(phone))).arg(items));
}

void runStep(benchmark::State& state, const Step& step) {
    Session& s = session();
    if (!s.window) return skip(state, text("no order screen"));
    for (auto _ : state) {
        const auto input = step.prepare();
        if (!input) return skip(state, text("a widget of this step is missing"));
        FrameWatch watch(nullptr, FrameWatch::Fields::Ignored);
        const auto start = Clock::now();
        (*input)();
        const auto end = settle(watch, false);
        if (!end) return skip(state, text("the screen did not settle"));
        const double ms = msBetween(start, *end);
        state.SetIterationTime(ms / 1000.0);
        record(s.phone, step.name, s.items, ms);
    }
}

void runPeakMemory(benchmark::State& state, int items, bool phone) {
    double peak = -1;
    for (auto _ : state) {
        peak = peakResidentMb();
        state.SetIterationTime(0.000001);
    }
    state.counters["peak_MB"] = peak;
    figures().peakMb[phone][items] = peak;
    closeWindow();
    // The next size writes its own boxes.
    if (phone) {
        if (!shop().dataFolder.isEmpty()) QDir(shop().dataFolder).removeRecursively();
        shop() = Shop{};
    }
}

std::string slug(const char* name) {
    std::string out;
    for (const char* c = name; *c; ++c)
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

} // namespace

void registerInteractionBenchmarks(const QString& scratchFolder) {
    g_scratch = scratchFolder;
    const int samples = envNumber("KV_BENCH_SAMPLES", 5);
    for (const int items : menuSizes()) {
        for (const bool phone : {false, true}) {
            const std::string prefix =
                std::string("BM_Cashier/") + layoutName(phone) + "/" + std::to_string(items) + "/";
            benchmark::RegisterBenchmark(
                (prefix + "start").c_str(),
                [items, phone](benchmark::State& state) { runStart(state, items, phone); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(std::min(samples, kStartSamples));
            for (const Step& step : steps())
                benchmark::RegisterBenchmark(
                    (prefix + slug(step.name)).c_str(),
                    [&step](benchmark::State& state) { runStep(state, step); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(samples);
            benchmark::RegisterBenchmark(
                (prefix + "peak_memory").c_str(),
                [items, phone](benchmark::State& state) { runPeakMemory(state, items, phone); })
                ->UseManualTime()
                ->Iterations(1);
        }
    }
}

void endInteractionBenchmarks() {
    closeWindow();
}

void printInteractionSummary() {
    const Figures& all = figures();
    if (all.steps.empty()) return;
    const std::vector<int> sizes = menuSizes();
    std::printf("\nthe cashier's steps: median ms from the input to the settled frame, by menu "
                "items (%d settled orders stored)\n",
                kSettledOrders);
    for (const bool phone : {false, true}) {
        std::printf("  %-34s", layoutName(phone));
        for (const int items : sizes)
            std::printf(" %9d", items);
        std::printf("\n");
        for (const std::string& step : all.steps) {
            std::printf("    %-32s", step.c_str());
            for (const int items : sizes) {
                const std::vector<double>* samples = samplesOf(phone, step, items);
                if (samples)
                    std::printf(" %9.1f", median(*samples));
                else
                    std::printf(" %9s", "-");
            }
            std::printf("\n");
        }
        const auto memoryRow = [&sizes](const char* name, const std::map<int, double>& mb) {
            std::printf("    %-32s", name);
            for (const int items : sizes) {
                const auto at = mb.find(items);
                if (at != mb.end() && at->second >= 0)
                    std::printf(" %9.0f", at->second);
                else
                    std::printf(" %9s", "-");
            }
            std::printf("\n");
        };
        memoryRow("peak memory (MB)", all.peakMb[phone]);
        memoryRow("  of it resident before (MB)", all.baseMb[phone]);
    }
    if (!all.peakReset)
        std::printf(
            "  (the peak could not be restarted per size: each is the run's peak so far)\n");

    // The aims at 5,000 items: each step under 50 ms and within twice its time at 500 items, the
    // start under 600 ms, the peak under 200 MB.
    constexpr int kAt = 5000;
    constexpr int kBase = 500;
    std::printf("aims at %d items: each step < 50 ms and <= 2x its time at %d items; start < "
                "600 ms; peak memory < 200 MB\n",
                kAt, kBase);
    int missed = 0;
    int checked = 0;
    for (const bool phone : {false, true}) {
        for (const std::string& step : all.steps) {
            const std::vector<double>* at = samplesOf(phone, step, kAt);
            if (!at) continue;
            const double ms = median(*at);
            const bool start = step == "start to the order screen";
            bool ok = ms < (start ? 600.0 : 50.0);
            char growth[64] = "";
            const std::vector<double>* base = samplesOf(phone, step, kBase);
            if (!start && base) {
                const double ratio = ms / std::max(median(*base), 0.001);
                ok = ok && ratio <= 2.0;
                std::snprintf(growth, sizeof growth, " (x%.2f of %d items)", ratio, kBase);
            }
            ++checked;
            if (!ok) ++missed;
            std::printf("  %-4s %-8s %-32s %8.1f ms%s\n", ok ? "ok" : "MISS", layoutName(phone),
                        step.c_str(), ms, growth);
        }
        const auto peak = all.peakMb[phone].find(kAt);
        if (peak != all.peakMb[phone].end() && peak->second >= 0) {
            const bool ok = peak->second < 200.0;
            ++checked;
            if (!ok) ++missed;
            std::printf("  %-4s %-8s %-32s %8.0f MB\n", ok ? "ok" : "MISS", layoutName(phone),
                        "peak memory", peak->second);
        }
    }
    if (checked > 0) std::printf("  %d of %d aims met\n", checked - missed, checked);
}

} // namespace kvbench
