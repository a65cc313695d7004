// What the online-orders screen tests share: the cashier's state objects, the local back end
// with the order-management service of the shop "42", plain pages standing in for the pages the
// screen opens, and the screen shown over a first page.
#pragma once

#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "local_backend/local_backend.h"
#include "local_backend/online_order_endpoints.h"
#include "menu/screens/menu_screens_fixture.h"
#include "online/online_ordering_provider.h"
#include "online/screens/order_list_card.h"
#include "online/screens/pos_list_screen.h"
#include "online/screens/pos_list_tabs.h"
#include "printing/printer_provider.h"

#include <QPushButton>

#include <memory>
#include <optional>

namespace postest {

using menutest::Json;
using menutest::t;

inline const QString NewOrdersPath = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");
inline const QString PendingPath = QStringLiteral("/api/KavrelloRMS/PendingOrdersWDDriver");
inline const QString DeliveredPath =
    QStringLiteral("/api/KavrelloRMS/DeliveredOrdersForPosOnlineOrderWD");

// A web order of the shop with that id and order type.
inline Json webOrder(int id, const char* method = "Home Delivery") {
    return {{"OrderId", std::to_string(id)}, {"UserName", "Meera Shah"},
            {"Delivery_method", method},     {"token_no", ""},
            {"Payment_method", "Online"},    {"Currency", "Rs."},
            {"totalAmount", 252.0},          {"OrderItemList", Json::array()}};
}

inline Json webOrders(int first, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(webOrder(first + i));
    return list;
}

struct PosListRun : menutest::MenuScreens {
    kvtest::LocalBackend backend;
    kvtest::OnlineOrderService* service = nullptr;
    QPointer<kv::PosListScreen> screen;
    // The real-time connection's settings for the screens opened from now on; the product's
    // when unset.
    std::optional<kv::SocketIoOptions> channelOptions;

    PosListRun() {
        QVERIFY(backend.start());
        backend.useAsBackends();
        service = new kvtest::OnlineOrderService(backend, t("42"), &backend);
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        registry->add<kv::OnlineOrderingProvider>(t("OnlineOrderingProvider"));
        kv::AppPref::setUserName(t("cashier1"));
        kv::AppPref::setUserType(t("1"));
        using Page = kv::SharedPages::Page;
        const std::pair<Page, const char*> standIns[] = {
            {Page::CashierHome, "homeStandIn"},
            {Page::StaffDashboard, "staffDashboardStandIn"},
            {Page::Reports, "reportsStandIn"},
            {Page::Inventory, "inventoryStandIn"},
            {Page::Help, "helpStandIn"}};
        for (const auto& [page, name] : standIns) {
            const QString objectName = t(name);
            kv::SharedPages::set(page, [objectName](bool) {
                auto* widget = new QWidget;
                widget->setObjectName(objectName);
                return widget;
            });
        }
    }
    ~PosListRun() {
        // The screen goes with the window, before the back end and the state objects.
        pageWindow.close();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
    }

    kv::OnlineOrderingProvider& ordering() {
        return kv::AppRegistry::get<kv::OnlineOrderingProvider>();
    }

    // The window, then the screen pushed over its first page.
    kv::PosListScreen* open(QSize size = kvtest::desktopWindow,
                            Qt::LayoutDirection direction = Qt::LeftToRight) {
        show(size, direction);
        return push(make());
    }
    kv::PosListScreen* make() const {
        return channelOptions ? new kv::PosListScreen(*channelOptions) : new kv::PosListScreen;
    }
    // The same, and waits until the set-up's three lists are stored and the New tab shows.
    kv::PosListScreen* openSetUp(QSize size = kvtest::desktopWindow,
                                 Qt::LayoutDirection direction = Qt::LeftToRight) {
        int stored = 0;
        QObject counter;
        QObject::connect(&ordering(), &kv::OnlineOrderingProvider::changed, &counter,
                         [&stored] { ++stored; });
        kv::PosListScreen* opened = open(size, direction);
        const bool done = QTest::qWaitFor(
            [&] { return stored >= 3 && opened->shownTab() && !opened->shownTab()->isBusy(); },
            10000);
        settle();
        return done ? opened : nullptr;
    }
    // Every toast shown until the first `count` have come.
    QStringList waitForToasts(int count) {
        QStringList seen;
        const bool enough = QTest::qWaitFor(
            [&] {
                seen += takeToasts();
                return seen.size() >= count;
            },
            10000);
        Q_UNUSED(enough); // the caller compares what came
        return seen;
    }
    kv::PosListScreen* push(kv::PosListScreen* fresh) {
        screen = fresh;
        navigator()->push(fresh);
        settle();
        return fresh;
    }
    // The screen shown again in place of itself.
    kv::PosListScreen* reopen() {
        auto* fresh = make();
        navigator()->replace(kv::Navigator::routeOf(screen), fresh);
        screen = fresh;
        settle();
        return fresh;
    }

    int requestCount(const QString& path) const { return int(backend.requestsTo(path).size()); }

    QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(t(name)); }
    void tap(const char* name) {
        auto* found = screen->findChild<QAbstractButton*>(t(name));
        QVERIFY2(found, name);
        QTest::mouseClick(found, Qt::LeftButton);
        settle();
    }
    QString topName() const {
        return navigator()->topRoute() ? navigator()->topRoute()->widget()->objectName()
                                       : QString();
    }
    QList<kv::OrderListCard*> cards() const {
        return screen && screen->shownTab() ? screen->shownTab()->cards()
                                            : QList<kv::OrderListCard*>();
    }
    QStringList cardIds() const {
        QStringList ids;
        for (auto* card : cards())
            ids << kv::onlineOrderId(card->order());
        return ids;
    }
};

} // namespace postest
