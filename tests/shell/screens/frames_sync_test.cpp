// Sync Orders and Sync Menu from the desktop frame, the staff dashboard and the phone frame,
// against the local back end: the progress dialog always closes, success is told only when it is
// true, and a failed menu download keeps the stored menu.
#include "frames_fixture.h"

#include "foundation/box_records.h"
#include "local_backend/menu_endpoints.h"
#include "local_backend/order_endpoints.h"
#include "menu/menu_fixture.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/user_dashboard_page.h"

using framestest::Frames;
using framestest::Json;
using framestest::t;
using kvtest::Answer;

namespace {

// Stores orders or a menu, scripts the local back end's answers, shows one of three pages and taps
// its sync control. Afterwards it compares the toast, the route depth, the requests received and
// what the boxes hold. The Pages table drives both data functions, and a row carries only the
// page's name, which kindOf() turns back into the names of its controls. Answers, stored records
// and the offline state are all in place before the page is shown, since the tap may start a
// request at once.
enum class Reply { Accept, Refuse, ServerError };

// Where a page keeps its sync control, and how its offline toast reads.
struct PageKind {
    // The name is also the value of the page column and the prefix of the row names, and
    // showPage() and tap() compare against it.
    const char* name;
    const char* syncOrders;
    const char* syncMenu;
    bool drawer;
};
const PageKind Pages[] = {
    {"frame", "syncOrdersButton", "syncMenuButton", false},
    {"dashboard", "drawerSyncOrders", "drawerSyncMenu", true},
    {"phone", "drawerSyncOrders", "drawerSyncMenu", true},
};

// An array holding one category. The menu test compares it as a whole: a successful download must
// leave something different in the box, a failed one exactly this.
Json storedMenu() {
    return Json::array({{{"CategryId", 9},
                         {"CategryName", "Stored"},
                         {"CategryImage", ""},
                         {"Description", ""},
                         {"ItemList", nullptr},
                         {"ItemListWidget", Json::array()}}});
}

} // namespace

// Registers the type the replies column carries. The macro specialises a Qt template, so it stands
// outside any namespace.
Q_DECLARE_METATYPE(QList<Reply>)

class FramesSyncTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Frames> f;

    QWidget* showPage(const QString& page) {
        if (page == u"frame") return f->show<kv::HomePage>();
        if (page == u"dashboard") return f->show<kv::UserDashboardPage>();
        // Any name other than the two above ends here, so a new entry in Pages needs its own
        // branch.
        return f->show<kv::HomePageM>(kvtest::phoneWindow);
    }
    void tap(const QString& page, const char* control) {
        // The desktop frame has its sync buttons on the page itself; on the other two they are
        // drawer entries, which click() finds only once the drawer is open.
        if (page != u"frame") f->click(t("drawerButton"));
        f->click(QString::fromLatin1(control));
    }
    static const PageKind& kindOf(const QString& page) {
        for (const PageKind& kind : Pages)
            if (page == QString::fromLatin1(kind.name)) return kind;
        return Pages[0];
    }
    // Gives every record of the past order box, synced or not; the caller counts by isSynced.
    QList<std::shared_ptr<kv::OfflinePastOrdersListModel>> settled() {
        return f->hub().pastOrderBox().values();
    }

private slots:
    void init() {
        f = std::make_unique<Frames>();
        kv::AppPref::setIsDemoMode(); // "Sync Orders" shows on the frame while this reads false
    }
    void cleanup() { f.reset(); }

    void syncOrders_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("orders");
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("toast");
        // Orders still unsynced at the end. With two orders and one refused, 1 is left and the
        // toast uses the singular; with two server errors, 2 are left and it uses the plural.
        QTest::addColumn<int>("left");
        const QString success = t("All Orders Sync Successfully!");
        for (const PageKind& kind : Pages) {
            const QString page = QString::fromLatin1(kind.name);
            const auto row = [&](const char* name) {
                // QTestData cannot be copied, so the lambda hands out its address and the rows
                // stream into what it points to. The temporary name may go at the end of the
                // statement because newRow() keeps its own copy.
                return &QTest::newRow(qPrintable(page + t(": ") + t(name)));
            };
            // The dashboard's offline toast has no "!".
            *row("offline") << page << true << 1 << QList<Reply>()
                            << (page == u"dashboard" ? t("Check Internet Connection")
                                                     : t("Check Internet Connection!"))
                            << 1;
            *row("all accepted") << page << false << 2 << QList<Reply>{Reply::Accept, Reply::Accept}
                                 << success << 0;
            *row("one refused") << page << false << 2 << QList<Reply>{Reply::Accept, Reply::Refuse}
                                << t("1 order is not synced yet") << 1;
            *row("server errors") << page << false << 2
                                  << QList<Reply>{Reply::ServerError, Reply::ServerError}
                                  << t("2 orders are not synced yet") << 2;
            *row("nothing to send") << page << false << 0 << QList<Reply>() << success << 0;
        }
    }
    void syncOrders() {
        QFETCH(QString, page);
        QFETCH(bool, offline);
        QFETCH(int, orders);
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, toast);
        QFETCH(int, left);
        for (int i = 0; i < orders; ++i) {
            // Two orders get the numbers 501 and 502, so the second is stored beside the first and
            // does not replace it.
            const QString number = QString::number(501 + i);
            const Json order = {{"order_id", number.toStdString()}, {"total_amount", "10.00"}};
            QVERIFY(f->hub().insertIntoPastOrderDatabase(
                number, QString::fromStdString(order.dump()), t("asha"), false));
        }
        for (const Reply reply : replies) {
            // Held back a little, so the progress dialog is seen while the upload runs.
            const Answer answer = reply == Reply::Accept   ? kvtest::placeOrderAccepted(9000)
                                  : reply == Reply::Refuse ? kvtest::placeOrderRefused()
                                                           : Answer::withStatus(500);
            // Queued answers are used up one per request, so the order of the replies is the order
            // in which uploads meet them.
            f->backend.queueAnswer(kvtest::placeOrderPath(), answer.delayed(50));
        }
        if (offline) f->goOffline();
        QWidget* shown = showPage(page);
        tap(page, kindOf(page).syncOrders);
        if (!offline && orders > 0)
            QCOMPARE(f->topWidget()->objectName(), t("syncOrdersProgressDialog"));
        // Back at depth 1 the progress dialog is gone. This has to be waited for before the top
        // widget is compared with the page.
        QTRY_COMPARE(f->page->navigator()->depth(), 1);
        // The whole list is compared, so a second toast, such as a success next to a failure,
        // fails the row.
        QTRY_COMPARE(f->shownToasts(), QStringList{toast});
        QCOMPARE(f->topWidget(), shown);
        // One request per order: after a first server error the second order is still sent, giving
        // 2, and neither is tried again.
        QCOMPARE(f->backend.requestsTo(kvtest::placeOrderPath()).size(),
                 offline ? 0 : int(replies.size()));
        int unsynced = 0;
        for (const auto& record : settled())
            unsynced += record->isSynced ? 0 : 1;
        QCOMPARE(unsynced, left);
    }

    void syncMenu_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("outcome"); // "offline", "ok", "fail"
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("requests");
        // Whether another page stands on top afterwards; only the desktop frame after a successful
        // download expects it.
        QTest::addColumn<bool>("newFrame");
        const QString ok = t("Menu Updated Successfully..!!");
        const QString failed = t("Menu could not be updated");
        for (const PageKind& kind : Pages) {
            const QString page = QString::fromLatin1(kind.name);
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(page + t(": ") + t(name)));
            };
            // The dashboard's drawer entry does not look at the online flag first.
            if (page == u"dashboard")
                *row("offline flag") << page << t("offline") << failed << 1 << false;
            else
                *row("offline") << page << t("offline") << t("Check Internet Connection!") << 0
                                << false;
            *row("downloaded") << page << t("ok") << ok << 1 << (page == u"frame");
            *row("failed") << page << t("fail") << failed << 1 << false;
        }
    }
    void syncMenu() {
        QFETCH(QString, page);
        QFETCH(QString, outcome);
        QFETCH(QString, toast);
        QFETCH(int, requests);
        QFETCH(bool, newFrame);
        QVERIFY(kvtest::storeOfflineMenu(storedMenu()));
        // Loads the stored menu into the hub first, so that a failed download has a list on screen
        // that it could wrongly empty.
        f->hub().getRestaurantMenuFromDatabase();
        if (outcome == u"ok")
            f->backend.setAnswer(kvtest::menuPath(), kvtest::menuAnswer(kvtest::demoMenu()));
        else
            f->backend.setAnswer(kvtest::menuPath(), Answer::withStatus(500));
        // Only the connectivity state changes; the back end still answers, here with 500. That is
        // why the dashboard, which sends anyway, expects one request and the failure toast.
        if (outcome == u"offline") f->goOffline();

        // The desktop frame may be deleted when it is replaced. A QPointer then turns null and
        // differs from the new top widget, where a raw pointer would dangle.
        QPointer<QWidget> shown = showPage(page);
        tap(page, kindOf(page).syncMenu);
        // Nothing is told before the download has ended.
        QTRY_COMPARE(f->backend.requestsTo(kvtest::menuPath()).size(), requests);
        QTRY_COMPARE(f->shownToasts(), QStringList{toast});
        // The loading flag must be cleared after a failure too, not just after a success.
        QVERIFY(!f->hub().isMenuLoading());
        QCOMPARE(f->topWidget() != shown.data(), newFrame);
        QCOMPARE(f->page->navigator()->depth(), 1);
        // Read from the box and not from the hub's list, so this checks what was stored and not
        // what is displayed.
        const auto stored = f->hub().menuBox().get(kv::BoxKey(kv::Boxes::offlineMenuKey()));
        QVERIFY(stored);
        if (outcome == u"ok") {
            QVERIFY(stored->menuCategoryList != storedMenu());
        } else {
            // The stored menu and the menu on screen are the ones from before.
            QVERIFY(stored->menuCategoryList == storedMenu());
            QVERIFY(!f->hub().categoryList().isEmpty());
        }
        // The replacement must again be a desktop frame; a changed pointer alone would also fit
        // some other page.
        if (outcome == u"ok" && page == u"frame")
            QVERIFY(qobject_cast<kv::HomePage*>(f->topWidget()));
    }
};

QTEST_MAIN(FramesSyncTest)
#include "frames_sync_test.moc"
