// The phone menu page as a cashier drives it at phone width: both layouts, the code and name
// searches, the new-order badge and the requests behind it, the pull-down offline and online, an
// empty start, and pictures in English and Arabic.
#include "checkout_fixture.h"
#include "foundation/my_http_overrides.h"

#include "foundation/screens/pull_to_refresh.h"
#include "foundation/settings.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "local_backend/online_order_endpoints.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "online/orders_api_service.h"
#include "online/screens/online_order_page_m.h"
#include "ordering/screens/menu_screen_m.h"
#include "ordering/screens/menu_screen_widgets.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <memory>

using checkouttest::Json;
using checkouttest::part;
using checkouttest::shows;
using kv::MenuScreenButton;
using kv::MenuScreenM;

namespace {

// Drives the phone menu page with key presses, clicks and pulls, and compares what the grid, the
// fields and the cart hold and what a local back end was asked. Whatever must be in place at
// opening, such as the menu type, the web orders or the stored menu, is set between the PhoneMenu
// constructor and open(). The searches and the cart go through the run's hub(), so a test can act
// on the page and check the hub. The new-order count takes its own path: the back end answers,
// OrdersApiService signals changed, and the page's badge follows.
const QString newOrdersPath = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");

// Names in the order of the grid's tiles, so a comparison checks order as well as content. The
// cast is unchecked and holds only while each tile is an ItemCard.
QStringList gridNames(const MenuScreenM* page) {
    QStringList names;
    for (QWidget* tile : page->itemGrid()->tiles())
        names << static_cast<kv::ItemCard*>(tile)->nameText();
    return names;
}

// One text per cart line, the name running straight into the quantity: one unit of Paneer Tikka
// reads "Paneer Tikkax1". A doubled add shows either as another line or as a higher number.
QStringList cartNames(kv::MenuScreenProvider& hub) {
    QStringList names;
    for (const auto& line : hub.cartItemList())
        names << QStringLiteral("%1x%2").arg(line.orderItemName()).arg(line.orderItemQty());
    return names;
}

// The code is stored as text, so "12" and "AB1" take the same way through the search.
Json coded(int id, const char* name, const char* code) {
    Json item = menutest::item(id, name, 50);
    item["item_code"] = code;
    return item;
}

// Snacks first (selected on opening), then Desserts.
Json searchMenu() {
    // The codes are picked for the search rows: 12 is also contained in 123, 7 is carried by two
    // items, and AB1 has letters. Pandan Cake sits in the other category so that a name search for
    // "pan" would betray itself if it left Snacks.
    return Json::array(
        {menutest::category(1, "Snacks",
                            Json::array({coded(1, "Paneer Tikka", "12"), coded(2, "Samosa", "123"),
                                         coded(3, "Pancake", "7"), coded(4, "Masala Tea", "7"),
                                         coded(5, "Kachori", "AB1")})),
         menutest::category(
             2, "Desserts",
             Json::array({coded(6, "Pandan Cake", "30"), coded(7, "Kulfi", "31")}))});
}

// The cashier's run with the application-wide new-order state and a local back end whose
// order-management service holds the shop's web orders.
struct PhoneMenu : checkouttest::Checkout {
    std::unique_ptr<kvtest::LocalBackend> backend = std::make_unique<kvtest::LocalBackend>();
    // Held as a plain pointer and not deleted here; it is built on the back end and is used only
    // while that lives.
    kvtest::OnlineOrderService* orders = nullptr;
    MenuScreenM* page = nullptr;

    explicit PhoneMenu(const Json& categories = menutest::menuCategories()) : Checkout(categories) {
        // QVERIFY returns from the constructor when it fails, so orders stays null if the back end
        // doesn't start. The back end is put to use before OrdersApiService is registered, so the
        // service finds it in place.
        QVERIFY(backend->start());
        backend->useAsBackends();
        // The shop number here is the one the badge test expects in the ShopId of the page's
        // request.
        orders = new kvtest::OnlineOrderService(*backend, QStringLiteral("42"), backend.get());
        registry->add<kv::OrdersApiService>(QStringLiteral("OrdersApiService"));
    }
    ~PhoneMenu() {
        // The new-order request the page sent last ends while its back end still answers.
        [[maybe_unused]] const bool settled =
            QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, 15000);
        // The back end is a member of this struct, so it is destroyed right after this body and
        // before the parts of Checkout. The page's window is therefore closed here and not left to
        // the base.
        pageWindow.close();
        kv::Settings::clearOverrides();
    }

    // The page as the ordering tabs make it, once its loading has run.
    MenuScreenM* open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The locale is set before the page is built, so the page finds it when it makes its
        // texts.
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        show(kvtest::phoneWindow, direction);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        page = new MenuScreenM;
        pageLayout->addWidget(page);
        // QVERIFY returns without a value, which a function with a result can't do. A page that
        // never finishes loading is therefore only warned about and still returned, and the
        // caller's own checks have to fail.
        if (!QTest::qWaitFor([this] { return !page->isScreenLoading(); }))
            qWarning("still loading");
        settle();
        return page;
    }
    int newOrderRequests() const { return int(backend->requestsTo(newOrdersPath).size()); }
    kv::OrdersApiService& newOrders() { return kv::AppRegistry::get<kv::OrdersApiService>(); }
};

} // namespace

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so the
// two must be renamed together. Each run builds a new PhoneMenu.
class MenuScreenMTest : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsMenuType_data() {
        QTest::addColumn<QString>("menuType"); // "-": unset
        QTest::addColumn<bool>("vertical");
        QTest::newRow("unset") << QStringLiteral("-") << false;
        QTest::newRow("h") << QStringLiteral("h") << false;
        QTest::newRow("other text") << QStringLiteral("x") << false;
        // The value is compared with its case: only a lower-case "v" gives the strip, and other
        // text falls back to the side pane.
        QTest::newRow("upper case V") << QStringLiteral("V") << false;
        QTest::newRow("v") << QStringLiteral("v") << true;
    }
    void layoutFollowsMenuType() {
        QFETCH(QString, menuType);
        QFETCH(bool, vertical);
        PhoneMenu run;
        // Set before open(), because the page keeps the layout it started with, as the end of this
        // test checks.
        if (menuType != u"-") kv::AppPref::setMenuType(menuType);
        auto* page = run.open();
        QCOMPARE(page->isVerticalMenu(), vertical);
        QCOMPARE(shows(page, "categoriesHeading"), !vertical);
        QCOMPARE(shows(page, "categoryStrip"), vertical);
        QCOMPARE(page->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile")).size(), 4);

        // Tiles in two or three columns, 5 wide to 6 high, 3 apart.
        const auto tiles = page->itemGrid()->tiles();
        QCOMPARE(tiles.size(), 6); // "All Items"
        const int columns = vertical ? 3 : 2;
        // The last tile of the first row shares its y with tile 0 and the next one starts a row:
        // tiles 1 and 2 with two columns, tiles 2 and 3 with three.
        QCOMPARE(tiles[columns - 1]->y(), tiles[0]->y());
        QVERIFY(tiles[columns]->y() > tiles[0]->y());
        // QRect::right() is x + width - 1, hence the extra 1: a tile at 0 that is 100 wide has
        // right 99, and a neighbour at 103 gives 103 - 99 - 1 = 3.
        QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 3);
        // Whole-number division rounds down: a width of 100 gives 120, and 101 gives 606 / 5 =
        // 121.
        QCOMPARE(tiles[0]->height(), tiles[0]->width() * 6 / 5);
        // The item pane takes five sevenths beside the side pane, the whole width without it.
        const QWidget* items = part<QWidget>(page, "itemsRegion");
        // Two pixels of slack cover the rounding of the split: a page 390 wide gives 1950 / 7 =
        // 278, so 276 to 280 pass.
        if (vertical)
            QCOMPARE(items->width(), page->width());
        else
            QVERIFY(qAbs(items->width() - page->width() * 5 / 7) <= 2);

        // A later change of the preference waits for the next page.
        kv::AppPref::setMenuType(vertical ? QStringLiteral("h") : QStringLiteral("v"));
        run.hub().notifyListeners();
        QCOMPARE(page->isVerticalMenu(), vertical);
    }

    void codeFieldKeyboard_data() {
        QTest::addColumn<QString>("searchType"); // "-": unset
        QTest::addColumn<bool>("digits");
        QTest::newRow("unset") << QStringLiteral("-") << false;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("1") << QStringLiteral("1") << false;
    }
    void codeFieldKeyboard() {
        QFETCH(QString, searchType);
        QFETCH(bool, digits);
        PhoneMenu run;
        auto* page = run.open();
        auto* code = part<QLineEdit>(page, "itemCodeField");
        QCOMPARE(code->placeholderText(), QStringLiteral("Code here.."));
        // In each row the page opens with the preference unset, so a digits hint seen later can
        // come only from the change below.
        QVERIFY(!code->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
        // Read again at each drawing.
        if (searchType != u"-") kv::AppPref::setShortCodeSearchType(searchType);
        run.hub().notifyListeners();
        QCOMPARE(code->inputMethodHints().testFlag(Qt::ImhDigitsOnly), digits);
    }

    void codeSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("enters"); // 0 none, 1 one Enter, 2 one Enter delivered twice
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QString>("field");
        // The whole of Snacks, the selected category. It is expected again after an Enter that
        // adds something, because that also clears the search.
        const QStringList all{QStringLiteral("Paneer Tikka"), QStringLiteral("Samosa"),
                              QStringLiteral("Pancake"), QStringLiteral("Masala Tea"),
                              QStringLiteral("Kachori")};
        QTest::newRow("12 shows 12 and 123")
            << QStringLiteral("12") << 0
            << QStringList{QStringLiteral("Paneer Tikka"), QStringLiteral("Samosa")}
            << QStringList() << QStringLiteral("12");
        // Typing filters by "contains", but Enter takes only a code equal to the text, so Samosa
        // with 123 stays out of the cart.
        QTest::newRow("Enter on 12 adds only 12")
            << QStringLiteral("12") << 1 << all << QStringList{QStringLiteral("Paneer Tikkax1")}
            << QString();
        // The first delivery adds the item and the second must not add another, so the quantity
        // stays 1.
        QTest::newRow("one Enter as key-down and submit adds once")
            << QStringLiteral("12") << 2 << all << QStringList{QStringLiteral("Paneer Tikkax1")}
            << QString();
        // Enter adds each item whose code is equal, one unit apiece and in menu order, instead of
        // stopping at the first.
        QTest::newRow("two items coded 7")
            << QStringLiteral("7") << 1 << all
            << QStringList{QStringLiteral("Pancakex1"), QStringLiteral("Masala Teax1")}
            << QString();
        QTest::newRow("ab finds AB1")
            << QStringLiteral("ab") << 0 << QStringList{QStringLiteral("Kachori")} << QStringList()
            << QStringLiteral("ab");
        // The filter ignores case but the match on Enter doesn't: "ab1" still shows Kachori, yet
        // nothing is added, and text and filter stay for the cashier to correct.
        QTest::newRow("Enter on ab1 adds nothing")
            << QStringLiteral("ab1") << 1 << QStringList{QStringLiteral("Kachori")} << QStringList()
            << QStringLiteral("ab1");
        QTest::newRow("Enter on AB1 adds it")
            << QStringLiteral("AB1") << 1 << all << QStringList{QStringLiteral("Kachorix1")}
            << QString();
        QTest::newRow("no code matches")
            << QStringLiteral("9") << 1 << QStringList() << QStringList() << QStringLiteral("9");
    }
    void codeSearch() {
        QFETCH(QString, typed);
        QFETCH(int, enters);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, cart);
        QFETCH(QString, field);
        PhoneMenu run(searchMenu());
        auto* page = run.open();
        auto* code = part<QLineEdit>(page, "itemCodeField");
        QTest::keyClicks(code, typed);
        if (enters >= 1) QTest::keyClick(code, Qt::Key_Return);
        // The platform's submit of the same Enter arrives after the key-down.
        if (enters == 2) emit code->returnPressed();
        QCOMPARE(gridNames(page), shown);
        QCOMPARE(cartNames(run.hub()), cart);
        QCOMPARE(code->text(), field);
        // The visible field and the hub's text controller must agree, also after the search has
        // been cleared.
        QCOMPARE(run.hub().itemCodeController().text(), field);
        QCOMPARE(shows(page, "noItemFound"), shown.isEmpty());
    }

    void codeMatchWithOptionsOpensTheCustomisationPopUp() {
        PhoneMenu run;
        auto* page = run.open();
        run.hub().getCategoryItemsList(menutest::Pizza);
        auto* code = part<QLineEdit>(page, "itemCodeField");
        QTest::keyClicks(code, QStringLiteral("201"));
        // Key_Enter is the keypad's key, while codeSearch presses Key_Return; both have to work.
        QTest::keyClick(code, Qt::Key_Enter);
        run.settle();
        auto* popUp = run.top<kv::ItemCustomizationPopUp>();
        QVERIFY(popUp);
        QCOMPARE(popUp->headerName(), QStringLiteral("Farmhouse Pizza"));
        // The item waits for its options, so the cart is still empty although the code field has
        // already been cleared.
        QCOMPARE(run.hub().cartItemCount(), 0);
        QCOMPARE(code->text(), QString());
    }

    void nameSearchStaysInTheSelectedCategory() {
        PhoneMenu run(searchMenu());
        auto* page = run.open();
        auto* name = part<QLineEdit>(page, "itemNameField");
        QCOMPARE(name->placeholderText(), QStringLiteral("Items here.."));
        // Upper case finds both names that contain "pan" in Snacks. Pandan Cake would match too,
        // but belongs to Desserts.
        QTest::keyClicks(name, QStringLiteral("PAN"));
        QCOMPARE(gridNames(page),
                 (QStringList{QStringLiteral("Paneer Tikka"), QStringLiteral("Pancake")}));
        QTest::keyClicks(name, QStringLiteral("x"));
        QVERIFY(shows(page, "noItemFound"));

        // Another category shows its whole list; the field keeps its text.
        const auto tiles = page->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile"));
        // This menu is stored without "All Items" in front, so tile 0 is Snacks and tile 1 is
        // Desserts.
        QTest::mouseClick(tiles[1], Qt::LeftButton);
        QCOMPARE(gridNames(page),
                 (QStringList{QStringLiteral("Pandan Cake"), QStringLiteral("Kulfi")}));
        QCOMPARE(name->text(), QStringLiteral("PANx"));
        QVERIFY(tiles[1]->isChecked());
        QVERIFY(!tiles[0]->isChecked());
    }

    void badgeShowsTheNewOrderCount_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }
    void badgeShowsTheNewOrderCount() {
        QFETCH(int, count);
        PhoneMenu run;
        for (int i = 0; i < count; ++i)
            run.orders->addWebOrder(kvtest::demoWebOrder(900 + i));
        // The spy has to exist before open(), since an answer can arrive while the page is still
        // loading.
        QSignalSpy answers(&run.newOrders(), &kv::OrdersApiService::changed);
        auto* page = run.open();
        auto* button = part<MenuScreenButton>(page, "onlineOrdersButton");
        QCOMPARE(button->text(), QStringLiteral("Online Orders"));
        // With no orders the badge could read 0 before any answer, so the test waits for one
        // before it compares.
        QTRY_VERIFY(answers.count() >= 1);
        QCOMPARE(run.newOrders().newOrderCount(), count);
        QCOMPARE(button->badgeCount(), count);
        QCOMPARE(
            run.backend->requestsTo(newOrdersPath).first().queryValue(QStringLiteral("ShopId")),
            QStringLiteral("42"));

        // The button opens the phone online-orders page over the home frame.
        QTest::mouseClick(button, Qt::LeftButton);
        run.settle();
        QVERIFY(run.top<kv::OnlineOrderPageM>());
    }

    // Asked when shown and at the end of loading; painting, resizing and the answers' own
    // notifications ask nothing more. Each search keystroke asks once.
    void newOrdersAreAskedOnlyOnThePagesOwnRebuilds() {
        PhoneMenu run;
        run.orders->addWebOrder(kvtest::demoWebOrder(901));
        QSignalSpy answers(&run.newOrders(), &kv::OrdersApiService::changed);
        auto* page = run.open();
        // One answer for the showing and one for the end of loading.
        QTRY_COMPARE(answers.count(), 2);
        QCOMPARE(run.newOrderRequests(), 2);

        run.window()->resize(380, 760);
        page->grab();
        page->repaint();
        run.hub().notifyListeners();
        // A request that must not happen can't be waited for, so the test leaves half a second for
        // a stray one to turn up.
        QTest::qWait(500);
        QCOMPARE(run.newOrderRequests(), 2);
        QCOMPARE(answers.count(), 2);

        QTest::keyClicks(part<QLineEdit>(page, "itemNameField"), QStringLiteral("sa"));
        QTest::keyClicks(part<QLineEdit>(page, "itemCodeField"), QStringLiteral("1"));
        // Three keystrokes, "s", "a" and "1", on top of the first two requests make five.
        QTRY_COMPARE(answers.count(), 5);
        QCOMPARE(run.newOrderRequests(), 5);
    }

    void pullDownOffline() {
        PhoneMenu run;
        auto* page = run.open();
        run.hub().getCategoryItemsList(menutest::Pizza);
        // The loss of the connection is delivered before the pull, so the refresh ends with the
        // toast and sends no menu request.
        run.connectivity->deliver(QStringLiteral("none"));
        page->pullToRefresh()->refresh();
        run.settle();
        QCOMPARE(run.takeToasts(), QStringList{QStringLiteral("Check Internet Connection")});
        QVERIFY(!page->pullToRefresh()->isRefreshing());
        QVERIFY(run.backend->requestsTo(kvtest::menuPath()).isEmpty());
        QCOMPARE(run.hub().categoryList().size(), 4);
        // Pizza stays selected with its single item, unlike after a successful download, which
        // goes back to the first category.
        QCOMPARE(gridNames(page), QStringList{QStringLiteral("Farmhouse Pizza")});
    }

    void pullDownOnlineShowsTheDownloadedMenu() {
        PhoneMenu run;
        // The delay of 100 ms keeps the refresh running long enough for the spinner checks to see
        // it before the answer is in.
        run.backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(searchMenu()).delayed(100));
        auto* page = run.open();
        run.hub().getCategoryItemsList(menutest::Pizza);
        page->pullToRefresh()->refresh();
        QVERIFY(page->pullToRefresh()->isRefreshing());
        QVERIFY(shows(page, "categorySpinner"));
        QVERIFY(!shows(page, "categoryList"));
        QTRY_VERIFY(!page->pullToRefresh()->isRefreshing());
        QVERIFY(run.takeToasts().isEmpty());
        QCOMPARE(run.backend->requestsTo(kvtest::menuPath()).size(), 1);
        const auto tiles = page->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile"));
        QCOMPARE(tiles.size(), 3); // "All Items", Snacks, Desserts
        QVERIFY(tiles[0]->isChecked());
        // "All Items" holds the five Snacks and the two Desserts.
        QCOMPARE(gridNames(page).size(), 7);
        QVERIFY(!shows(page, "categorySpinner"));
    }

    void loadingShowsThePlaceholderUntilTheStoredMenuIsIn() {
        PhoneMenu run;
        // open() would wait until loading is over, so this test shows the window itself and looks
        // at the page straight after its constructor.
        run.show(kvtest::phoneWindow);
        auto* page = new MenuScreenM;
        QVERIFY(page->isScreenLoading());
        const QWidget* placeholder = part<QWidget>(page, "menuScreenMPlaceholder");
        // isVisibleTo(page) tells whether the widget would show once the page does, so it works
        // here before the page is in the window.
        QVERIFY(placeholder->isVisibleTo(page));
        QVERIFY(!part<QWidget>(page, "menuScreenMContent")->isVisibleTo(page));
        run.pageLayout->addWidget(page);
        QTRY_VERIFY(!page->isScreenLoading());
        QVERIFY(!placeholder->isVisibleTo(page));
        QCOMPARE(gridNames(page).size(), 6);
    }

    void firstStartWithoutStoredMenu() {
        PhoneMenu run;
        // The fixture has already stored a menu, so it is removed before the page opens and reads
        // the box.
        QVERIFY(run.hub().menuBox().deleteKey(kv::BoxKey(kv::Boxes::offlineMenuKey())));
        auto* page = run.open();
        QVERIFY(page->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile")).isEmpty());
        QVERIFY(shows(page, "noItemFound"));
        QCOMPARE(part<QLabel>(page, "noItemFound")->text(), QStringLiteral("No Item Found"));
        QVERIFY(gridNames(page).isEmpty());
    }

    void snapshots_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("arabic");
        // The four rows get their tags from snapshotName, and the test saves each picture under
        // its tag, so the tags must stay distinct.
        for (bool vertical : {false, true})
            for (bool arabic : {false, true})
                QTest::newRow(qPrintable(kvtest::snapshotName(
                    vertical ? QStringLiteral("menu-m-strip") : QStringLiteral("menu-m-side"),
                    kvtest::phoneWindow, arabic ? Qt::RightToLeft : Qt::LeftToRight)))
                    << vertical << arabic;
    }
    void snapshots() {
        QFETCH(bool, vertical);
        QFETCH(bool, arabic);
        PhoneMenu run;
        for (int i = 0; i < 3; ++i)
            run.orders->addWebOrder(kvtest::demoWebOrder(900 + i));
        kv::AppPref::setMenuType(vertical ? QStringLiteral("v") : QStringLiteral("h"));
        auto* page = run.open(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The picture is taken only after the count has arrived, so that the badge can be on it.
        QTRY_COMPARE(run.newOrders().newOrderCount(), 3);
        run.settle();
        QCOMPARE(page->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const auto saved =
            kvtest::saveSnapshot(run.window(), QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        // Only that a file with content was written is checked; the picture itself is compared
        // with nothing here.
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

// Makes the QApplication that widgets need and runs the slots. The .moc file is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MenuScreenMTest)
#include "menu_screen_m_test.moc"
