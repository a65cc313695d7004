// What the online-order card, dialog and status-control tests share: the local back end with the
// shop's order-management service, the registry with both online states and the printer
// service, and a window with a route stack and toast clocks that move only when told.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/platform_toast.h"
#include "foundation/screens/toast_overlay.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_ordering_provider.h"
#include "online/online_test_fixture.h"
#include "online/orders_api_service.h"
#include "printing/printer_provider.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace onlinetest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// The outcome of a task started from test code, read once the test has driven it to its end.
template <typename T> struct Outcome {
    bool done = false;
    T value{};
};
template <typename T>
QCoro::Task<void> collectInto(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    T value = co_await std::move(task);
    outcome->value = std::move(value);
    outcome->done = true;
}
template <typename T> std::shared_ptr<Outcome<T>> start(QCoro::Task<T>&& task) {
    auto outcome = std::make_shared<Outcome<T>>();
    [[maybe_unused]] auto running = collectInto(std::move(task), outcome);
    return outcome;
}

struct OnlineScreens {
    kvtest::OnlineTestFixture net;
    std::optional<kv::AppRegistry> registry;
    kvtest::OnlineOrderService* service = nullptr;
    kvtest::PageWindow window;
    QWidget* page = nullptr;
    QVBoxLayout* pageLayout = nullptr;
    kvtest::ManualToastScheduler* shortToastClock = new kvtest::ManualToastScheduler;
    bool shortClockHanded = false;
    // The messages of both overlays in the order they showed, which the window's own record of
    // its overlay alone cannot give.
    QStringList toasts;

    OnlineScreens() {
        QVERIFY(net.start());
        kv::AppLocalizations::setCurrentLocale(u"en");
        service = new kvtest::OnlineOrderService(*net.backend, t("12 & 3"), net.backend.get());
        registry.emplace();
        registry->add<kv::OnlineOrderingProvider>(t("OnlineOrderingProvider"));
        registry->add<kv::OrdersApiService>(t("OrdersApiService"));
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
    }
    ~OnlineScreens() {
        if (!shortClockHanded) delete shortToastClock;
        window.close();
        registry.reset();
        kv::AppLocalizations::setCurrentLocale(u"en");
        net.stop();
    }

    kv::OnlineOrderingProvider& desktopState() {
        return kv::AppRegistry::get<kv::OnlineOrderingProvider>();
    }
    kv::OrdersApiService& phoneState() { return kv::AppRegistry::get<kv::OrdersApiService>(); }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    kvtest::LocalBackend& backend() { return *net.backend; }

    // A shown window holding a route stack with one light page; cards go into the page.
    QWidget* show(QSize size = kvtest::desktopWindow,
                  Qt::LayoutDirection direction = Qt::LeftToRight) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        kv::Navigator* navigator = window.build();
        page = new QWidget;
        page->setObjectName(t("testPage"));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        page->setPalette(palette);
        pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(16, 16, 16, 16);
        navigator->push(page);
        window.stage(size, direction);
        ToastOverlay* messenger = window.addToasts();
        auto* shortToasts = PlatformToast::install(
            window.widget(), std::unique_ptr<ToastScheduler>(shortToastClock));
        shortClockHanded = true;
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << request.message; });
        QObject::connect(&shortToasts->queue(), &ToastQueue::shown, shortToasts,
                         [this](const ToastRequest& request) { toasts << request.message; });
        return page;
    }

    // Lets every toast asked for so far show, in order, and gives their messages.
    QStringList takeToasts() {
        window.toastClock().advance(60000);
        shortToastClock->advance(60000);
        const QStringList out = toasts;
        toasts.clear();
        return out;
    }

    // The visible widget of that name anywhere in the window.
    template <typename T = QWidget> T* shown(const char* name) const {
        const QList<T*> found = window.widget()->findChildren<T*>(t(name));
        for (T* widget : found)
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    QString textOf(const char* name) const {
        const QLabel* label = shown<QLabel>(name);
        return label ? label->text() : t("<none>");
    }
    bool click(const char* name) {
        QWidget* widget = shown(name);
        if (!widget) return false;
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
        return true;
    }
    // A tap on the dim barrier, beside the top dialog.
    void tapOutside() {
        window.tapBarrier();
        settle();
    }

    // Runs what is ready until the condition holds (requests to the local back end need a few
    // turns of the loop), at most timeoutMs.
    bool settleUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return QTest::qWaitFor(done, timeoutMs);
    }
    void settle() { kvtest::settle(); }

    // The requests that reached the order-management service, as "Path?rawQuery", lists left out.
    QStringList actions() const {
        QStringList out;
        for (const auto& request : net.backend->requests()) {
            const QString name = request.path.section(u'/', -1);
            if (name == u"GetDashboardNewOrdersWD" || name == u"PendingOrdersWDDriver" ||
                name == u"DeliveredOrdersForPosOnlineOrderWD")
                continue;
            out << name + u'?' + QString::fromLatin1(request.rawQuery);
        }
        return out;
    }
    // The list requests in the order sent: "new", "inProgress", "delivered <date>".
    QStringList listFetches() const {
        QStringList out;
        for (const auto& request : net.backend->requests()) {
            const QString name = request.path.section(u'/', -1);
            if (name == u"GetDashboardNewOrdersWD")
                out << t("new");
            else if (name == u"PendingOrdersWDDriver")
                out << t("inProgress");
            else if (name == u"DeliveredOrdersForPosOnlineOrderWD")
                out << t("delivered ") + request.queryValue(t("order_date"));
        }
        return out;
    }
};

} // namespace onlinetest
