// The menu download, the offline menu and the shop details, against the local back end.
#include "menu_fixture.h"

#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::menuCategory;
using kvtest::plainItem;
using kvtest::text;
using kvtest::waitForTask;

namespace {

// The middle category is empty on purpose: it must stay in the list but add nothing to the items
// gathered from all categories, which are a, b and c.
Json threeCategories() {
    return Json::array(
        {menuCategory(1, "One", Json::array({plainItem(1, "a", 10), plainItem(2, "b", 20)})),
         menuCategory(2, "Two", Json::array()),
         menuCategory(3, "Three", Json::array({plainItem(3, "c", 30)}))});
}

// Gives as many categories as asked, with one item in each, so the number of categories and the
// number of items are the same. A count of 0 gives an empty list.
Json categories(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(menuCategory(i, "C", Json::array({plainItem(i, "item", i)})));
    return list;
}

// Keeps the order of the items, so comparing with a list of names checks the order too.
QStringList names(const QList<kv::MenuItem>& items) {
    QStringList out;
    for (const auto& item : items)
        out.push_back(item.itemName());
    return out;
}

// The details as the shop endpoint answers them. The keys must stay spelled as they are here,
// since the hub looks them up by these names. The empty ShopLogo means that no picture is to be
// fetched.
Json shop() {
    return {{"ShopName", "Kavrello Kitchen"},
            {"currency_symbol", "AED"},
            {"websitename", "kk"},
            {"ShopAddress", "1 Road"},
            {"ShopOwenerEmail", "o@example.com"},
            {"MobileNo", "98000"},
            {"item_code_type", 0},
            {"country_code", "+91"},
            {"ShopLogo", ""},
            {"shop_country", "India"}};
}

} // namespace

// Runs the order hub over real requests to a back end in the test process. A test sets the answer
// for a path, starts the hub's task, waits for it, and then looks at the hub's lists, the box
// store, the preferences and the requests that arrived.
class MenuDownloadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> m_fx;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // Valid between init and cleanup, which build and destroy the hub around each test.
    kv::MenuScreenProvider& hub() { return *m_fx->hub; }

    // Starts the download and waits for its task, so a test sees the hub as it is after the
    // outcome.
    kv::Status download(const QString& shopId = QStringLiteral("12")) {
        return waitForTask(hub().getRestaurantMenu(shopId));
    }
    // The stored menu as JSON text, or a null text when the box holds none. Text makes the
    // comparison cover key order and number kinds as well.
    QString storedText() {
        const auto record = m_fx->storedMenu();
        return record ? text(record->menuCategoryList) : QString();
    }
    // Reads the store by its raw key and not through a getter, so the tests also hold the key
    // names under which the values are kept.
    QString pref(const char* key) {
        return kv::AppPref::textOrNull(kv::AppPref::store().getString(QString::fromLatin1(key)));
    }

private slots:
    // Every test gets its own home folder, boxes, preferences and server, so no answer or stored
    // menu reaches the next one. The server must be running before it is put in place as the back
    // ends.
    void init() {
        m_fx = std::make_unique<kvtest::HubFixture>();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
    }
    // The hub goes first, so that it is gone before the server it talks to.
    void cleanup() {
        m_fx.reset();
        m_backend.reset();
    }

    void downloadShowsAndStoresTheMenu() {
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(threeCategories()));
        // The shop id holds a space, an ampersand and an equals sign. Unescaped, it would be split
        // into the id "S 1" and a second parameter x.
        QVERIFY(download(QStringLiteral("S 1&x=y")).ok());

        const auto requests = m_backend->requestsTo(kvtest::menuPath());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].queryValue(QStringLiteral("shop_id")), QStringLiteral("S 1&x=y"));
        // The raw query shows the escaping itself: the space is %20 and not a plus sign, & is %26
        // and = is %3D.
        QCOMPARE(requests[0].rawQuery, QByteArrayLiteral("shop_id=S%201%26x%3Dy"));

        // Three categories from the answer and the "All Items" entry put before them.
        QCOMPARE(hub().categoryList().size(), 4);
        const auto all = hub().categoryList()[0];
        // The items of "All Items" are those of the categories in their order: two from One, none
        // from Two, one from Three.
        Json allItems = Json::array();
        for (const auto& item :
             {threeCategories()[0]["ItemListWidget"][0], threeCategories()[0]["ItemListWidget"][1],
              threeCategories()[2]["ItemListWidget"][0]})
            allItems.push_back(item);
        // The keys must stand in this order, because the two sides are compared as text and
        // ordered_json keeps the order of insertion.
        const Json expectedAll = {{"CategryId", 11111},  {"CategryName", "All Items"},
                                  {"CategryImage", ""},  {"Description", ""},
                                  {"ItemList", nullptr}, {"ItemListWidget", allItems}};
        QCOMPARE(text(all.json()), text(expectedAll));
        QCOMPARE(hub().selectedCategoryIndex(), 0);
        QCOMPARE(names(hub().categoryItemList()),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QVERIFY(!hub().isMenuLoading());
        // The menu is stored as it is shown, with "All Items" already in it, so reading it back
        // needs no second pass to build that entry.
        QCOMPARE(storedText(), text(hub().categoryListJson()));

        // A later run reads the same menu back from the box file.
        kv::BoxStore::instance().reset();
        // The store was emptied and is now opened again from the same folder, so what follows
        // comes from the file. The first hub serves from here on only for the list it holds in
        // memory.
        QVERIFY(kv::Boxes::openAll(m_fx->dataFolder()).ok());
        kv::MenuScreenProvider reopened;
        reopened.getRestaurantMenuFromDatabase();
        QCOMPARE(text(reopened.categoryListJson()), text(hub().categoryListJson()));
        // Index 3 is the category Three, since "All Items" takes index 0 and moves the others up
        // by one.
        reopened.getCategoryItemsList(3);
        QCOMPARE(names(reopened.shownItemList()), QStringList{QStringLiteral("c")});
    }

    void allItemsUpToFifty_data() {
        QTest::addColumn<int>("count");
        // Length of the shown list, with "All Items" counted where there is one.
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("allItems");
        QTest::newRow("1") << 1 << 2 << true;
        // 50 categories and the added entry make 51, the same length as 51 categories without it
        // in the next row; the last column tells the two apart.
        QTest::newRow("50") << 50 << 51 << true;
        QTest::newRow("51") << 51 << 51 << false;
        QTest::newRow("empty list") << 0 << 0 << false;
    }
    void allItemsUpToFifty() {
        QFETCH(int, count);
        QFETCH(int, entries);
        QFETCH(bool, allItems);
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(categories(count)));
        QVERIFY(download().ok());
        QCOMPARE(hub().categoryList().size(), entries);
        // The check for an empty list comes first, since the row with no categories has no entry 0
        // to ask.
        QCOMPARE(!hub().categoryList().isEmpty() && hub().categoryList()[0].isAllItems(), allItems);
        // Index 0 is selected either way. With "All Items" it shows every item; without it, the
        // one item of the first category, or none for an empty menu.
        QCOMPARE(hub().categoryItemList().size(), allItems ? count : qMin(count, 1));
        QVERIFY(hub().selectedCategory().isNull() == (count == 0));
    }

    // A failed download puts the previous menu back and leaves the stored one alone.
    void failedDownloadKeepsThePreviousMenu_data() {
        QTest::addColumn<int>("kind"); // 0 answer, 1 dropped connection
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no answer") << 1 << QByteArray();
        QTest::newRow("not JSON") << 0 << QByteArrayLiteral("<html>busy</html>");
        // The answer carries the menu as a text inside JSON, so data is encoded twice. Passing a
        // dump gives a proper menu text, while passing a JSON value directly gives data of the
        // wrong kind.
        const auto envelope = [](const Json& data) {
            return QByteArray::fromStdString(Json{{"message", "ok"}, {"data", data}}.dump());
        };
        QTest::newRow("data not a text") << 0 << envelope({{"CategoryList", Json::array()}});
        QTest::newRow("data not JSON") << 0 << envelope("{oops");
        QTest::newRow("CategoryList not a list")
            << 0 << envelope(Json{{"CategoryList", Json::object()}}.dump());
        // Written by hand, because 1e400 fits no double and so could not be put into a Json value
        // and dumped.
        QTest::newRow("number out of range")
            << 0 << envelope("{\"CategoryList\":[{\"ItemListWidget\":[{\"Price\":1e400}]}]}");
        // Here the envelope is whole and the menu text inside it breaks off. In the next row the
        // menu text is complete, but the envelope loses its last two bytes, the closing quote and
        // brace.
        QTest::newRow("data cut short")
            << 0 << envelope("{\"CategoryList\":[{\"ItemListWidget\":[");
        QTest::newRow("envelope cut short")
            << 0 << envelope(Json{{"CategoryList", threeCategories()}}.dump()).chopped(2);
        QTest::newRow("category without item list")
            << 0
            << envelope(Json{
                   {"CategoryList", Json::array({{{"CategryId", 1}, {"ItemListWidget", nullptr}}})}}
                            .dump());
    }
    void failedDownloadKeepsThePreviousMenu() {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        // The good answer stays set for the path, and the bad one is queued later for the second
        // download alone.
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(threeCategories()));
        QVERIFY(download().ok());
        // Moves away from index 0, which a download selects by itself. Otherwise a failed download
        // that reset the selection would look the same as one that kept it.
        hub().getCategoryItemsList(3);
        const QString before = storedText();

        if (kind == 1) {
            // Qt sends once more when a connection closes unanswered.
            m_backend->queueAnswer(kvtest::menuPath(), Answer::drop());
            // With a single drop, the repeated request would get the good answer still set for the
            // path, and the download would succeed.
            m_backend->queueAnswer(kvtest::menuPath(), Answer::drop());
        } else {
            m_backend->queueAnswer(kvtest::menuPath(),
                                   Answer::bytes(body, QByteArrayLiteral("application/json")));
        }
        QVERIFY(!download().ok());
        QVERIFY(!hub().isMenuLoading());
        // Four things must survive: the shown list, the selected index, the items under it and the
        // stored record.
        QCOMPARE(text(hub().categoryListJson()), before);
        QCOMPARE(hub().selectedCategoryIndex(), 3);
        QCOMPARE(names(hub().categoryItemList()), QStringList{QStringLiteral("c")});
        QCOMPARE(storedText(), before);
    }

    // The box keeps only the last menu, so opening it reads one menu, not every one downloaded.
    void downloadsLeaveOneMenuInTheBox() {
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(categories(2)));
        QVERIFY(download().ok());
        // The second menu differs from the first, so a stale first one would be noticed after
        // reopening.
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(threeCategories()));
        QVERIFY(download().ok());
        // Both downloads store under one key, so the second leaves the first record superseded
        // until the file is compacted. Zero shows that this has happened by the time the task
        // ends.
        QCOMPARE(hub().menuBox().box()->supersededCount(), 0);
        const QString shown = text(hub().categoryListJson());

        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_fx->dataFolder()).ok());
        kv::MenuScreenProvider reopened;
        // Counted again after reading the file, which shows that the old record is gone from the
        // disk too and not just from the count in memory.
        QCOMPARE(reopened.menuBox().box()->supersededCount(), 0);
        QCOMPARE(reopened.menuBox().length(), 1);
        reopened.getRestaurantMenuFromDatabase();
        QCOMPARE(text(reopened.categoryListJson()), shown);
    }

    // A compaction that fails costs only time: the download stands and the box keeps the new
    // menu after the old one.
    void failedCompactionKeepsTheDownload() {
        // Stands in for a disk that fails when data is to be forced out to it.
        struct FailingSyncer : kv::BoxFileSyncer {
            kv::Status syncData(int) override { return kv::Error{QStringLiteral("disk gone")}; }
        };
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(categories(2)));
        QVERIFY(download().ok());
        // Put in after the first download, so that the failure meets the second one, which has an
        // old record to clear away.
        kv::BoxStore::instance().setFileSyncer(std::make_shared<FailingSyncer>());
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(threeCategories()));
        QVERIFY(download().ok());
        // The box store is one instance shared by all tests, so the failing syncer must not stay
        // in it.
        kv::BoxStore::instance().setFileSyncer(nullptr);
        // The old menu is still in the file, since nothing compacted it away.
        QCOMPARE(hub().menuBox().box()->supersededCount(), 1);
        const QString shown = text(hub().categoryListJson());
        QCOMPARE(storedText(), shown);

        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_fx->dataFolder()).ok());
        kv::MenuScreenProvider reopened;
        reopened.getRestaurantMenuFromDatabase();
        // Two records with the same key are in the file, and the later one wins when it is read.
        QCOMPARE(text(reopened.categoryListJson()), shown);
    }

    // The body is read by its named charset, else as UTF-8 when it is valid, else as Latin-1.
    void answerCharsets_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        const QString cafe = QStringLiteral("caf\u00e9");
        QTest::newRow("utf-8") << QByteArrayLiteral("application/json")
                               << QByteArrayLiteral("caf\xc3\xa9") << cafe;
        QTest::newRow("latin-1 named") << QByteArrayLiteral("application/json; charset=latin1")
                                       << QByteArrayLiteral("caf\xe9") << cafe;
        QTest::newRow("not utf-8, unnamed")
            << QByteArrayLiteral("application/json") << QByteArrayLiteral("caf\xe9") << cafe;
        // A named charset is kept to even when the bytes do not fit it: e9 becomes the replacement
        // character and is not read again as Latin-1, unlike in the unnamed row above.
        QTest::newRow("not utf-8, named utf-8")
            << QByteArrayLiteral("application/json; charset=utf-8") << QByteArrayLiteral("caf\xe9")
            << QStringLiteral("caf\ufffd");
    }
    void answerCharsets() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        // The name goes in as a mark and is swapped for the raw bytes after the dump, because
        // nlohmann's dump throws on a text that is not valid UTF-8.
        const Json menu =
            Json::array({menuCategory(1, "One", Json::array({plainItem(1, "@name@", 10)}))});
        QByteArray body = kvtest::menuAnswer(menu).body;
        body.replace("@name@", name);
        m_backend->setAnswer(kvtest::menuPath(), Answer::bytes(body, contentType));
        QVERIFY(download().ok());
        QCOMPARE(names(hub().categoryItemList()), QStringList{expected});
        QCOMPARE(storedText(), text(hub().categoryListJson()));
    }

    void noStoredMenuGivesAnEmptyView() {
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        hub().getRestaurantMenuFromDatabase();
        // Listeners are told once even when nothing is stored, so a view that waits for the signal
        // can show its empty state.
        QCOMPARE(changed.count(), 1);
        QVERIFY(hub().categoryList().isEmpty());
        QVERIFY(hub().categoryItemList().isEmpty());
        // Index 0 does not exist in an empty list. Choosing it must leave the shown items empty,
        // and the search by item code below must end without an error too.
        hub().getCategoryItemsList(0);
        QVERIFY(hub().shownItemList().isEmpty());
        QVERIFY(waitForTask(hub().itemCodeSearchFilter(QStringLiteral("1"), true)).ok());
    }

    void currencyIsWrittenOnlyWhenNoneIsStored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        // The null text stands for a preference that was never set; the download then writes
        // "Rs.".
        QTest::newRow("none") << QString() << "Rs.";
        QTest::newRow("the shop's own") << "AED"
                                        << "AED";
    }
    void currencyIsWrittenOnlyWhenNoneIsStored() {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        // Tests for null and not for empty, so the first row leaves the preference unset.
        if (!stored.isNull()) kv::AppPref::setShopCurrency(stored);
        m_backend->setAnswer(kvtest::menuPath(), kvtest::menuAnswer(threeCategories()));
        QVERIFY(download().ok());
        QCOMPARE(kv::AppPref::textOrNull(kv::AppPref::getShopCurrency()), after);
    }

    void shopDetailsFillThePreferences() {
        // The ampersand in the id must arrive as %26 and not begin a second parameter.
        kv::AppPref::setShopId(QStringLiteral("7&8"));
        m_backend->setAnswer(kvtest::shopDetailsPath(), kvtest::shopDetailsAnswer(shop()));
        QVERIFY(waitForTask(hub().getRestaurantDetails()).ok());
        const auto requests = m_backend->requestsTo(kvtest::shopDetailsPath());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].rawQuery, QByteArrayLiteral("shopId=7%268"));
        QCOMPARE(pref("shopName"), QStringLiteral("Kavrello Kitchen"));
        QCOMPARE(pref("shopCurrency"), QStringLiteral("AED"));
        QCOMPARE(pref("shopWebsite"), QStringLiteral("kk"));
        QCOMPARE(pref("shopAddress"), QStringLiteral("1 Road"));
        QCOMPARE(pref("shopEmail"), QStringLiteral("o@example.com"));
        QCOMPARE(pref("shopNumber"), QStringLiteral("98000"));
        // The answer has the number 0, which is kept as the text "0" and not taken for a missing
        // value.
        QCOMPARE(pref("shortCodeSearchType"), QStringLiteral("0"));
        // The dialling code +91 is turned into the country code IN.
        QCOMPARE(pref("shopCountryCode"), QStringLiteral("IN"));
        // An empty logo name must not lead to a request for the folder's bare path.
        QVERIFY(m_backend->requestsTo(kvtest::logoPath(QString())).isEmpty());
    }

    // Absent and null texts leave the preferences as they were; the rest is still written.
    void shopDetailsSkipAbsentTexts() {
        kv::AppPref::setShopName(QStringLiteral("Old Name"));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        Json partial = shop();
        partial.erase("ShopName");
        // A null value, next to the absent ShopName above: both must leave the stored text alone.
        partial["currency_symbol"] = nullptr;
        partial.erase("item_code_type");
        // Dialling code +64 is shared by New Zealand and Pitcairn, and the lookup is held to PN.
        // As shop_country still says India, this also shows that the country code comes from
        // country_code.
        partial["country_code"] = "+64";
        partial.erase("ShopLogo");
        m_backend->setAnswer(kvtest::shopDetailsPath(), kvtest::shopDetailsAnswer(partial));
        QVERIFY(waitForTask(hub().getRestaurantDetails()).ok());
        QCOMPARE(pref("shopName"), QStringLiteral("Old Name"));
        QCOMPARE(pref("shopCurrency"), QStringLiteral("Rs."));
        QCOMPARE(pref("shopAddress"), QStringLiteral("1 Road"));
        // Unlike the shop name, the missing item_code_type reads back as the text "null".
        QCOMPARE(pref("shortCodeSearchType"), QStringLiteral("null"));
        QCOMPARE(pref("shopCountryCode"), QStringLiteral("PN"));
    }

    void unreadableShopDetailsWriteNothing() {
        kv::AppPref::setShopName(QStringLiteral("Old Name"));
        // The envelope is sound but its data is no map, so the task must fail before it touches a
        // preference.
        m_backend->setAnswer(kvtest::shopDetailsPath(),
                             Answer::json(kvtest::apiEnvelope("not a map")));
        QVERIFY(!waitForTask(hub().getRestaurantDetails()).ok());
        QCOMPARE(pref("shopName"), QStringLiteral("Old Name"));
    }

    // Each request with a logo adds one record; a failed picture adds none.
    void shopLogo() {
        const QByteArray png = kvtest::solidPng(8, 0x0AA89E);
        Json details = shop();
        // The space in the name checks that the path is escaped on the way to the server.
        details["ShopLogo"] = "my logo.png";
        m_backend->setAnswer(kvtest::shopDetailsPath(), kvtest::shopDetailsAnswer(details));
        m_backend->setAnswer(kvtest::logoPath(QStringLiteral("my logo.png")),
                             Answer::bytes(png, QByteArrayLiteral("image/png")));
        auto logos = kv::Boxes::getShopLogo();
        QVERIFY(logos.ok());
        // The picture has its own signal, which may come after the details task has ended, so the
        // test cannot rely on that task alone.
        QSignalSpy fetched(&hub(), &kv::MenuScreenProvider::shopLogoFetched);
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(waitForTask(hub().getRestaurantDetails()).ok());
            // wait sees only signals sent after it is called. If the picture was already there, it
            // times out and the count decides.
            QVERIFY(fetched.wait(5000) || fetched.count() == round);
            QCOMPARE(fetched.last().at(0).toBool(), true);
            // Two rounds with the same picture give two records: the second is added and does not
            // replace the first.
            QCOMPARE(logos->length(), round);
        }
        QCOMPARE(logos->getAt(1).value()->logoBytes, png);

        // Replaces the good picture for the third request. The details still succeed and the
        // signal still comes, now with false.
        m_backend->setAnswer(kvtest::logoPath(QStringLiteral("my logo.png")),
                             Answer::withStatus(404));
        QVERIFY(waitForTask(hub().getRestaurantDetails()).ok());
        QVERIFY(fetched.wait(5000) || fetched.count() == 3);
        QCOMPARE(fetched.last().at(0).toBool(), false);
        QCOMPARE(logos->length(), 2);
        // Three fetches for three rounds, so a picture that is already stored does not spare the
        // request.
        QCOMPARE(m_backend->requestsTo(kvtest::logoPath(QStringLiteral("my logo.png"))).size(), 3);
    }
};

QTEST_GUILESS_MAIN(MenuDownloadTest)
#include "menu_download_test.moc"
