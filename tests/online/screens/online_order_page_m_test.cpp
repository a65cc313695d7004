// The phone online-orders page against the local order-management service: the tab titles, the
// new-order sound as the preferences file records it, the foreground refetch, each tab's
// requests, the delivered tab's date filter, and snapshots at phone width.
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/background_service.h"
#include "foundation/my_http_overrides.h"
#include "foundation/notification_sound.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_order_requests.h"
#include "online/online_test_fixture.h"
#include "online/orders_api_service.h"
#include "online/screens/online_order_page_m.h"
#include "online/screens/online_order_tabs_m.h"
#include "online/screens/order_list_card_m.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <optional>

using Json = nlohmann::ordered_json;
using kv::OnlineOrderRequests;
using kv::OrderDetail;

namespace {

using kvtest::t;

Json webOrder(int id, const char* payment = "Online") {
    Json order = kvtest::demoWebOrder(id);
    order["Payment_method"] = payment;
    return order;
}

Json mixedPaymentOrders(int from, int count) {
    Json orders = Json::array();
    for (int i = 0; i < count; ++i)
        orders.push_back(webOrder(from + i, i % 2 ? "Cash" : "Online"));
    return orders;
}

// "PlaySound" as the preferences file holds it: "-" absent, else "true" or "false".
QString playSoundInFile() {
    QFile file(kv::AppPref::store().filePath());
    if (!file.open(QIODevice::ReadOnly)) return t("-");
    const Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
    const auto found = stored.find("kvprefs.PlaySound");
    return found == stored.end() ? t("-") : QString::fromStdString(found->dump());
}

// One run of the phone side: the shop's order service on the local back end, the registry with
// the application-wide OrdersApiService, and a phone window with a route stack.
struct PhonePage {
    kvtest::OnlineTestFixture net;
    kvtest::OnlineOrderService* shop = nullptr;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    QPointer<kv::OnlineOrderPageM> page;
    std::optional<QSignalSpy> changes;

    bool start() {
        if (!net.start()) return false;
        kv::AppLocalizations::setCurrentLocale(u"en");
        kv::AppPref::setShopName(t("Spice Garden Family Restaurant & Bar"));
        kv::AppPref::setUserName(t("asha"));
        kv::AppPref::setUserType(t("1"));
        shop = new kvtest::OnlineOrderService(*net.backend, t("12 & 3"), net.backend.get());
        registry.emplace();
        registry->add<kv::OrdersApiService>(t("OrdersApiService"));
        return true;
    }
    ~PhonePage() {
        changes.reset();
        window.close();
        registry.reset();
        net.stop();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    kv::OrdersApiService& service() { return kv::AppRegistry::get<kv::OrdersApiService>(); }

    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        kv::Navigator* navigator = window.build();
        navigator->push(new QWidget);
        window.stage(kvtest::phoneWindow, direction);
        changes.emplace(&service(), &kv::OrdersApiService::changed);
        page = new kv::OnlineOrderPageM;
        navigator->push(page);
        settle();
    }
    void settle() { kvtest::settle(); }

    int requestCount(const QString& path) const {
        return int(net.backend->requestsTo(path).size());
    }
    // Waits until the New Order tab's start has stored its three lists (each announces its
    // change) and sent its delivery status look-up.
    bool startFetched() {
        return QTest::qWaitFor([this] {
            return changes && changes->size() >= 3 &&
                   requestCount(OnlineOrderRequests::deliveryStatusPath()) > 0;
        });
    }
    QStringList tabTexts() const {
        QStringList out;
        for (int i = 0; i < page->tabBar()->count(); ++i)
            out << page->tabBar()->tabText(i);
        return out;
    }
    void clickTab(int index) {
        QTabBar* bar = page->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    template <typename T> T* shown(const char* name) const {
        for (T* widget : window.widget()->findChildren<T*>(t(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void clickMute() {
        auto* mute = shown<QPushButton>("onlineTabMute");
        QVERIFY(mute);
        QTest::mouseClick(mute, Qt::LeftButton);
    }
    QList<kv::OrderListCardM*> cards() const {
        QList<kv::OrderListCardM*> out;
        for (auto* card : page->currentTab()->findChildren<kv::OrderListCardM*>())
            out << card;
        return out;
    }
    // Fetches the new orders again as the 60-second refresh or a card would.
    bool refetch() { return kvtest::waitForTask(service().setNewOrderData()).ok(); }
};

QString todayText() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class OnlineOrderPageMTest : public QObject {
    Q_OBJECT

private slots:
    void init() { kv::OnlineOrderPageM::setNewOrderRefreshInterval(std::chrono::seconds(60)); }
    void cleanup() { kv::NotificationSound::setAudioPlayer(nullptr); }

    // Counts of new, in-progress and delivered orders give the three titles, with no blank
    // before the parenthesis; the role reads "Cashier" for role id 1 only.
    void titles_data() {
        QTest::addColumn<int>("newCount");
        QTest::addColumn<int>("inProgressCount");
        QTest::addColumn<int>("deliveredCount");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("role");
        QTest::newRow("none") << 0 << 0 << 0 << t("1")
                              << QStringList{t("New Order"), t("In Progress"), t("Delivered")}
                              << t("Cashier");
        QTest::newRow("some of each")
            << 3 << 2 << 5 << t("2")
            << QStringList{t("New Order(3)"), t("In Progress(2)"), t("Delivered(5)")}
            << t("Waiter");
    }
    void titles() {
        QFETCH(int, newCount);
        QFETCH(int, inProgressCount);
        QFETCH(int, deliveredCount);
        QFETCH(QString, userType);
        PhonePage run;
        QVERIFY(run.start());
        kv::AppPref::setUserType(userType);
        for (const Json& order : mixedPaymentOrders(100, newCount))
            run.shop->addWebOrder(order);
        run.net.backend->setAnswer(
            OnlineOrderRequests::inProgressPath(),
            kvtest::onlineOrderListAnswer(mixedPaymentOrders(200, inProgressCount)));
        run.net.backend->setAnswer(
            OnlineOrderRequests::deliveredPath(),
            kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, deliveredCount)));
        run.open();
        QVERIFY(run.startFetched());
        run.settle();
        QTEST(run.tabTexts(), "titles");
        QCOMPARE(run.page->newOrderTitle(), run.tabTexts()[0]);
        QTEST(run.shown<QLabel>("onlinePageRole")->text(), "role");
        QCOMPARE(run.shown<QLabel>("onlinePageUserName")->text(), t("asha"));
        QCOMPARE(run.cards().size(), newCount);
    }

    // The sound cycle as the preferences file records it, with the desktop's unsupported
    // background service: its stop request is skipped and every other step of Mute runs.
    void soundCycle() {
        PhonePage run;
        QVERIFY(run.start());
        QVERIFY(!kv::BackgroundService::instance().isSupported());
        run.shop->addWebOrder(webOrder(101));
        run.shop->addWebOrder(webOrder(102));
        run.open();
        QVERIFY(run.startFetched());
        auto& service = run.service();
        // The first fetch with orders asks for the sound once.
        QCOMPARE(playSoundInFile(), t("true"));
        QVERIFY(service.isSoundPlaying());

        // The task clears the flag when it starts the sound; the same orders ask for nothing.
        kv::AppPref::store().setBool(t("PlaySound"), false);
        QVERIFY(run.refetch());
        QCOMPARE(playSoundInFile(), t("false"));

        kv::AppPref::store().setBool(t("PlaySound"), true);
        run.clickMute();
        QCOMPARE(playSoundInFile(), t("false"));
        QVERIFY(!service.isSoundPlaying());
        QCOMPARE(service.acknowledgedOrderCount(), 2);
        QVERIFY(run.refetch());
        QCOMPARE(playSoundInFile(), t("false"));

        run.shop->addWebOrder(webOrder(103));
        QVERIFY(run.refetch());
        QCOMPARE(playSoundInFile(), t("true"));
        QVERIFY(service.isSoundPlaying());

        // Accepting the last orders stops the sound once; the next order is announced without
        // Mute.
        for (const char* id : {"101", "102", "103"})
            QCOMPARE(kvtest::waitForTask(service.acceptOrder(t(id), t("10:0 14 Feb 2024"))),
                     t("Order Approved Successfully"));
        QVERIFY(run.refetch());
        QCOMPARE(service.newOrderCount(), 0);
        QCOMPARE(playSoundInFile(), t("false"));
        QVERIFY(!service.isSoundPlaying());
        QCOMPARE(run.tabTexts()[0], t("New Order"));
        // Stopped once: further drawings without orders leave the flag alone.
        kv::AppPref::store().setBool(t("PlaySound"), true);
        QVERIFY(run.refetch());
        QCOMPARE(playSoundInFile(), t("true"));
        kv::AppPref::store().setBool(t("PlaySound"), false);

        run.shop->addWebOrder(webOrder(104));
        QVERIFY(run.refetch());
        QCOMPARE(playSoundInFile(), t("true"));
        QCOMPARE(run.tabTexts()[0], t("New Order(1)"));
    }

    // Back in the foreground the new orders are fetched again and the first title follows;
    // a change that is no return fetches nothing.
    void foregroundRefetch() {
        PhonePage run;
        QVERIFY(run.start());
        run.shop->addWebOrder(webOrder(101));
        run.open();
        QVERIFY(run.startFetched());
        QCOMPARE(run.tabTexts()[0], t("New Order(1)"));
        run.shop->addWebOrder(webOrder(102));
        run.shop->addWebOrder(webOrder(103));
        const int before = run.requestCount(OnlineOrderRequests::newOrdersPath());

        emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(run.tabTexts()[0], t("New Order(3)"));
        QCOMPARE(run.requestCount(OnlineOrderRequests::newOrdersPath()), before + 1);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        run.settle();
        QCOMPARE(run.requestCount(OnlineOrderRequests::newOrdersPath()), before + 1);
    }

    // The New Order tab's start, then each tab's own list when it comes into view; painting and
    // resizing fetch nothing.
    void tabRequests() {
        PhonePage run;
        QVERIFY(run.start());
        run.shop->addWebOrder(webOrder(101));
        run.shop->addWebOrder(webOrder(102));
        run.net.backend->setAnswer(OnlineOrderRequests::inProgressPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(200, 3)));
        run.net.backend->setAnswer(OnlineOrderRequests::deliveredPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, 1)));
        run.open();
        QVERIFY(run.startFetched());
        // The new orders first; the other three go out together once they have come.
        QStringList paths;
        for (const auto& request : run.net.backend->requests())
            paths << request.path;
        QCOMPARE(paths.value(0), OnlineOrderRequests::newOrdersPath());
        QStringList rest = paths.mid(1);
        rest.sort();
        QStringList expected{OnlineOrderRequests::inProgressPath(),
                             OnlineOrderRequests::deliveredPath(),
                             OnlineOrderRequests::deliveryStatusPath()};
        expected.sort();
        QCOMPARE(rest, expected);
        QCOMPARE(run.net.backend->requests()[0].queryValue(t("ShopId")), t("12 & 3"));
        const auto delivered = run.net.backend->requestsTo(OnlineOrderRequests::deliveredPath());
        QCOMPARE(delivered[0].queryValue(t("order_date")), todayText());
        auto* newTab = qobject_cast<kv::NewOrderPageM*>(run.page->currentTab());
        QVERIFY(newTab);
        QCOMPARE(newTab->refreshTimer().interval(), 60000);
        QVERIFY(newTab->refreshTimer().isActive());
        QCOMPARE(run.cards().size(), 2);
        for (auto* card : run.cards())
            QCOMPARE(card->kind(), OrderDetail::newOrder);
        QCOMPARE(kv::onlineOrderId(run.cards()[1]->order()), t("102"));

        const auto expectTab = [&](int index, const QString& path, OrderDetail kind, int cards) {
            run.net.backend->clearRequests();
            run.clickTab(index);
            QTRY_VERIFY(!run.page->currentTab()->isLoading());
            QCOMPARE(run.requestCount(path), 1);
            QCOMPARE(run.net.backend->requests().size(), 1);
            QCOMPARE(run.cards().size(), cards);
            for (auto* card : run.cards())
                QCOMPARE(card->kind(), kind);
        };
        expectTab(1, OnlineOrderRequests::inProgressPath(), OrderDetail::inProgress, 3);
        expectTab(2, OnlineOrderRequests::deliveredPath(), OrderDetail::delivered, 1);
        QCOMPARE(run.net.backend->requests()[0].queryValue(t("shopId")), t("12 & 3"));

        // A fetch shows the busy animation as it starts; none starts here.
        run.window.widget()->resize(380, 760);
        run.page->repaint();
        run.settle();
        QVERIFY(!run.page->currentTab()->isLoading());
        // The application-wide counts stay today's whatever the tab fetched.
        QCOMPARE(run.tabTexts(),
                 (QStringList{t("New Order(2)"), t("In Progress(3)"), t("Delivered(1)")}));
    }

    // The page opens on the tab a card last chose; its back arrow closes it, and the closed
    // page no longer follows the application's returns to the foreground.
    void opensOnChosenTabAndCloses() {
        PhonePage run;
        QVERIFY(run.start());
        run.service().setSelectedTabIndex(2);
        run.open();
        QCOMPARE(run.page->tabBar()->currentIndex(), 2);
        QVERIFY(qobject_cast<kv::DeliveredPageM*>(run.page->currentTab()));
        QTRY_VERIFY(!run.page->currentTab()->isLoading());

        QTest::mouseClick(run.shown<QPushButton>("onlinePageBack"), Qt::LeftButton);
        QTRY_VERIFY(!run.page);
        QCOMPARE(run.window.navigator()->depth(), 1);
        const int before = run.requestCount(OnlineOrderRequests::newOrdersPath());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        run.settle();
        QCOMPARE(run.requestCount(OnlineOrderRequests::newOrdersPath()), before);
    }

    // A short refresh interval shows the New Order tab fetching again after its last drawing.
    void newOrdersRefresh() {
        kv::OnlineOrderPageM::setNewOrderRefreshInterval(std::chrono::milliseconds(5));
        PhonePage run;
        QVERIFY(run.start());
        run.open();
        QVERIFY(run.startFetched());
        run.shop->addWebOrder(webOrder(101));
        QTRY_COMPARE(run.tabTexts()[0], t("New Order(1)"));
        QVERIFY(run.requestCount(OnlineOrderRequests::newOrdersPath()) >= 2);
    }

    // Answers that come late, many times over so that a fault of one timing shows under the
    // sanitizers: the Delivered tab's two lists answered in reverse order show the newer one; a
    // tab replaced, and the page closed, while their lists are held take the late answers
    // without a fault.
    void lateAnswers() {
        PhonePage run;
        QVERIFY(run.start());
        run.net.backend->setAnswer(OnlineOrderRequests::deliveredPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(400, 3)));
        run.net.backend->setAnswer(OnlineOrderRequests::inProgressPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(200, 2)));
        run.open();
        QVERIFY(run.startFetched());
        const auto settled = [&run] {
            QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
            QTRY_VERIFY(run.page && !run.page->currentTab()->isLoading());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        for (int round = 0; round < 20; ++round) {
            run.clickTab(2);
            settled();
            // A change of the orders fetches the tab's list again; the first of two is held.
            kvtest::AnswerHold older;
            run.net.backend->queueAnswer(
                OnlineOrderRequests::deliveredPath(),
                kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, 1)).heldBy(&older));
            [[maybe_unused]] auto first = run.service().setNewOrderData();
            QTRY_COMPARE(older.held(), 1);
            [[maybe_unused]] auto second = run.service().setNewOrderData();
            QTRY_VERIFY(run.cards().size() == 3 && !run.page->currentTab()->isLoading());
            older.release();
            settled();
            QCOMPARE(run.cards().size(), 3);

            // The In Progress tab, replaced by another while its list is held.
            kvtest::AnswerHold replaced;
            run.net.backend->queueAnswer(
                OnlineOrderRequests::inProgressPath(),
                kvtest::onlineOrderListAnswer(mixedPaymentOrders(500, 4)).heldBy(&replaced));
            run.clickTab(1);
            QTRY_COMPARE(replaced.held(), 1);
            run.clickTab(round % 2 ? 0 : 2);
            replaced.release();
            settled();
            QVERIFY(!qobject_cast<kv::InProgressPageM*>(run.page->currentTab()));
        }
        // The page closed while its Delivered list is held.
        kvtest::AnswerHold closing;
        run.net.backend->queueAnswer(
            OnlineOrderRequests::deliveredPath(),
            kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, 1)).heldBy(&closing));
        run.clickTab(0);
        run.clickTab(2);
        QTRY_COMPARE(closing.held(), 1);
        QTest::mouseClick(run.shown<QPushButton>("onlinePageBack"), Qt::LeftButton);
        QTRY_VERIFY(!run.page);
        closing.release();
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        QCOMPARE(run.window.navigator()->depth(), 1);
    }

    // "Date Filter" until a day is picked between 1 January 2000 and the tab's opening; the
    // picked day's list, "NO ORDER FOUND" for a day without deliveries; a new showing of the tab
    // starts over on today.
    void deliveredDateFilter() {
        PhonePage run;
        QVERIFY(run.start());
        run.net.backend->setHandler(
            OnlineOrderRequests::deliveredPath(), [](const kvtest::RecordedRequest& request) {
                const QDate day = QDate::currentDate();
                const QString today =
                    QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
                const bool hasOrders = request.queryValue(t("order_date")) == today ||
                                       request.queryValue(t("order_date")) == todayText();
                return kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, hasOrders ? 2 : 0));
            });
        run.open();
        QVERIFY(run.startFetched());
        run.clickTab(2);
        QTRY_VERIFY(!run.page->currentTab()->isLoading());
        auto* box = run.shown<QPushButton>("deliveredDateFilter");
        QVERIFY(box);
        QCOMPARE(box->text(), t("Date Filter"));
        QCOMPARE(run.cards().size(), 2);

        QTest::mouseClick(box, Qt::LeftButton);
        run.settle();
        auto* calendar = run.shown<QCalendarWidget>("datePickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        const QDate picked = QDate::currentDate().addDays(-3);
        calendar->setSelectedDate(picked);
        run.net.backend->clearRequests();
        QTest::mouseClick(run.shown<QPushButton>("datePickerOk"), Qt::LeftButton);
        QTRY_VERIFY(run.requestCount(OnlineOrderRequests::deliveredPath()) == 1);
        QTRY_VERIFY(!run.page->currentTab()->isLoading());
        const QString pickedText = picked.toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(box->text(), pickedText);
        QCOMPARE(run.net.backend->requests()[0].queryValue(t("order_date")), pickedText);
        QCOMPARE(run.cards().size(), 0);
        // The list it replaces may still be on its way out: wait for the shown one.
        NotFound* empty = nullptr;
        const auto shownNotFound = [&] {
            empty = nullptr;
            for (NotFound* found : run.page->currentTab()->findChildren<NotFound*>())
                if (found->isVisible()) empty = found;
            return empty != nullptr;
        };
        QTRY_VERIFY(shownNotFound());
        QCOMPARE(empty->text(), t("NO ORDER FOUND"));

        run.clickTab(0);
        run.clickTab(2);
        QTRY_VERIFY(!run.page->currentTab()->isLoading());
        QCOMPARE(run.shown<QPushButton>("deliveredDateFilter")->text(), t("Date Filter"));
        QCOMPARE(run.cards().size(), 2);
    }

    // A horizontal drag over the tab moves one tab on in the reading direction; a short or
    // steep one, or one past the last tab, changes nothing.
    void swipeSwitchesTabs_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("fromX");
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("toY");
        QTest::addColumn<int>("tab");
        QTest::newRow("left to right, finger to the left")
            << int(Qt::LeftToRight) << 320 << 60 << 300 << 1;
        QTest::newRow("left to right, before the first")
            << int(Qt::LeftToRight) << 60 << 320 << 300 << 0;
        QTest::newRow("too short") << int(Qt::LeftToRight) << 200 << 160 << 300 << 0;
        QTest::newRow("too steep") << int(Qt::LeftToRight) << 320 << 200 << 500 << 0;
        QTest::newRow("right to left, finger to the right")
            << int(Qt::RightToLeft) << 60 << 320 << 300 << 1;
    }
    void swipeSwitchesTabs() {
        QFETCH(int, direction);
        QFETCH(int, fromX);
        QFETCH(int, toX);
        QFETCH(int, toY);
        PhonePage run;
        QVERIFY(run.start());
        run.open(Qt::LayoutDirection(direction));
        QVERIFY(run.startFetched());
        QWidget* tab = run.page->currentTab();
        QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(fromX, 300));
        QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(toX, toY));
        run.settle();
        QTEST(run.page->tabBar()->currentIndex(), "tab");
        if (run.page->tabBar()->currentIndex() == 1)
            QVERIFY(qobject_cast<kv::InProgressPageM*>(run.page->currentTab()));
    }

    void snapshots_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("direction");
        const char* names[] = {"online_page_m_new", "online_page_m_in_progress",
                               "online_page_m_delivered"};
        for (int tab = 0; tab < 3; ++tab)
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name =
                    kvtest::snapshotName(t(names[tab]), kvtest::phoneWindow, direction);
                QTest::newRow(name.toUtf8().constData()) << tab << int(direction);
            }
    }
    void snapshots() {
        QFETCH(int, tab);
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        KitFonts::install();
        PhonePage run;
        QVERIFY(run.start());
        if (layout == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        for (const Json& order : mixedPaymentOrders(101, 3))
            run.shop->addWebOrder(order);
        run.net.backend->setAnswer(OnlineOrderRequests::inProgressPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(200, 2)));
        run.net.backend->setAnswer(OnlineOrderRequests::deliveredPath(),
                                   kvtest::onlineOrderListAnswer(mixedPaymentOrders(300, 5)));
        run.open(layout);
        QVERIFY(run.startFetched());
        if (tab > 0) run.clickTab(tab);
        QTRY_VERIFY(!run.page->currentTab()->isLoading());
        run.settle();
        QVERIFY(
            kvtest::saveSnapshot(run.window.widget(), QString::fromUtf8(QTest::currentDataTag())));
    }
};

QTEST_MAIN(OnlineOrderPageMTest)
#include "online_order_page_m_test.moc"
