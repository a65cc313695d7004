// The order history's list of open KOTs, built from the open orders and tables in the box store.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "history/order_details_provider.h"
#include "local_backend/order_endpoints.h"
#include "support/event_turns.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// Comparing dumps as text pins more than the values: ordered_json writes keys in the order they
// were inserted, so an entry whose keys come in another order differs too, and the text "41" is
// told apart from the number 41.
QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// One item line, kept as parsed JSON. The KOT builders below store it as dumped text, while the
// expected entries hold the array itself, so a match shows that the provider parsed the text.
const Json TeaLines = Json::array({{{"order_itemname", "Tea"}, {"order_item_qty", 2}}});

// A KOT as an open order carries it, with its number under "kot_id" and its lines as text under
// "item_list". It has no time of its own, so the listed time has to come from the order's
// "delivery_datetime".
Json orderKot(const char* id, const char* status = "Cooking") {
    return {{"kot_id", id}, {"item_list", TeaLines.dump()}, {"status", status}};
}

// A KOT as a table carries it. The number is under "kot" and the lines under "orderDetail", unlike
// the KOT of an open order, and it brings its own "dateTime". The provider has to bring both
// shapes to the same "kot_no" and "kot_items".
Json tableKot(const char* id, const char* time) {
    return {{"kot", id},
            {"orderDetail", TeaLines.dump()},
            {"orderTotalAmount", "50.0"},
            {"taxList", "[]"},
            {"dateTime", time},
            {"status", "Cooking"}};
}

// The order object of a settled record. It deliberately holds neither "pos_order_id" nor
// "pos_user_name", so where a test finds one of these, listing has put it there. A payment of 222
// is labelled "Card" and other codes "Cash".
Json settledOrder(const char* method, qint64 payment = 111) {
    return {{"delivery_method", method},
            {"payment_method_id", payment},
            {"payment_method", payment == 222 ? "Card" : "Cash"},
            {"total_amount", "50.00"}};
}

QStringList pastOrderIds(const Json& list) {
    QStringList out;
    for (const auto& entry : list)
        out.push_back(QString::fromStdString(entry.value("pos_order_id", std::string("<none>"))));
    return out;
}

} // namespace

// Runs the provider against real box files in a folder made anew for each test. The preferences
// and the box store are process-wide, so init and cleanup reset them around each test. The tests
// store records through the helpers below, let the provider build its lists, and for writes open
// the boxes again to read what was stored.
class OrderDetailsProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

    // The result is unwrapped without a check, so the boxes have to be open before a helper uses
    // this; init and reopenBoxes see to that through openAll.
    template <typename T> kv::TypedBox<T> box(const QString& name) {
        return kv::BoxStore::instance().box<T>(name).value();
    }
    // Stores an open order under its number, replacing one stored there before. A failing QVERIFY
    // in a helper like this returns from the helper only: the test is marked as failed but its
    // body runs on.
    void storeOpenOrder(const QString& number, const char* method, Json kots, const char* shopId,
                        const char* name = "Ravi") {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        order->kotList = std::move(kots);
        order->customerDetails = {{"user_name", name},
                                  {"user_id", "1234"},
                                  {"user_mobile", "91-98765-IN"},
                                  {"user_email", "r@example.com"},
                                  {"user_type", "G"},
                                  {"user_address", ""}};
        order->orderDetails = {{"currency", "Rs."},
                               {"delivery_method", method},
                               {"delivery_datetime", "15 Dec 2026 06:00 PM"}};
        // Order "41" is the settled one, so storeShop yields both values of the flag: true for the
        // take-away order 41 and false for the delivery 17.
        order->isSettled = number == t("41");
        order->orderNumber = number;
        order->orderShopId = QString::fromUtf8(shopId);
        order->orderUserName = t("cashier1");
        QVERIFY(box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase())
                    .put(kv::BoxKey(number), order));
    }
    // Stores a table under its number, replacing the one there. kotStatusWrites relies on that
    // when it stores table "07" a second time with two KOTs.
    void storeTable(const QString& number, Json kots, const char* shopId,
                    const char* guest = "Asha") {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        // Read before kots is moved into the record further down. A moved-from JSON value is null
        // and counts as empty, so asking later would make a table with KOTs "Available".
        table->tableStatus = kots.empty() ? t("Available") : t("Cooking");
        table->tableNumber = number;
        table->guestName = QString::fromUtf8(guest);
        table->guestMobile = t("91-555-IN");
        table->kotList = std::move(kots);
        // Every table gets the same order number, which differs from the table numbers used here.
        // An entry with "order_id" 345 and "table_no" 07 therefore shows which field each value
        // came from.
        table->orderNumber = kv::BoxValue(t("345"));
        table->tableShopId = QString::fromUtf8(shopId);
        table->guestEmail = t("a@example.com");
        table->tableUserName = t("waiter2");
        // The table keeps this mark as text, while the listed entry is expected to carry the
        // boolean true under "isSettled".
        table->settledMark = t("true");
        QVERIFY(box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                    .put(kv::BoxKey(number), table));
    }
    // The shop's orders: a take-away order of two KOTs, a home-delivery order and a table with
    // one KOT each, and what must stay out: another shop's order and table, a table without KOTs
    // and an order of an order type the history does not list.
    void storeShop() {
        // The user name is left empty so that the entries fall back to "Guest". Two KOTs in one
        // order have to become two entries.
        storeOpenOrder(t("41"), "Take Away", Json::array({orderKot("AB-1"), orderKot("AB-2")}),
                       "12", "");
        storeOpenOrder(t("17"), "Home Delivery", Json::array({orderKot("AB-3", "Delivery")}), "12");
        storeOpenOrder(t("88"), "Take Away", Json::array({orderKot("ZZ-1")}), "99");
        // Differs from a listed type by letter case alone, so its KOT AB-9 staying out shows that
        // the order type is compared exactly.
        storeOpenOrder(t("90"), "take away", Json::array({orderKot("AB-9")}), "12");
        storeTable(t("07"), Json::array({tableKot("AB-4", "15 Dec 2026 06:30 PM")}), "12");
        storeTable(t("08"), Json::array(), "12");
        storeTable(t("09"), Json::array({tableKot("ZZ-2", "15 Dec 2026 06:40 PM")}), "99");
    }
    // Stores a settled order under key, which also becomes its order number. A synced record
    // stands for one the server knows and gets a server id; an unsynced one has an empty id.
    // selectDate depends on this difference, since uploaded records are forgotten there and unsent
    // ones kept.
    void storeSettled(const QString& key, const char* method, const char* shopId = "12",
                      bool synced = false, qint64 payment = 111) {
        auto record = std::make_shared<kv::OfflinePastOrdersListModel>();
        record->orderObject = settledOrder(method, payment);
        record->isSynced = synced;
        record->serverOrderId = synced ? t("9001") : QString();
        record->orderNumber = key;
        record->closedByUserName = t("meera");
        record->orderShopId = QString::fromUtf8(shopId);
        QVERIFY(box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase())
                    .put(kv::BoxKey(key), record));
    }
    // Fetches the record itself, or null when the key is gone, as writesToAGoneRecord checks. To
    // learn what reached the file, call reopenBoxes first; otherwise changes made in memory can
    // show as well.
    std::shared_ptr<kv::OfflinePastOrdersListModel> settled(const QString& key) {
        return box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase())
            .get(kv::BoxKey(key));
    }
    // Closes and opens the store again, so what is read is what reached the files.
    void reopenBoxes() {
        // The folder has to be the one init used, or the boxes would open empty. The preferences
        // are left as they are, so shop "12" stays signed in across the reopening.
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_folders->documents() + t("/KavrelloPOS")));
    }
    static QStringList kotNumbers(const Json& list) {
        QStringList out;
        for (const auto& entry : list)
            out.push_back(QString::fromStdString(entry.at("kot_no").get<std::string>()));
        return out;
    }

private slots:
    // The order matters: the folders come first because the boxes are opened below them, and the
    // shop id is set after the preferences are ready. Shop "12" is the one whose records the lists
    // should show; records of "99" have to stay out.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("12"));
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_folders->documents() + t("/KavrelloPOS")));
    }
    // The date picker and toast maker are static and outlive a test. The ones selectDate sets
    // capture its local variables by reference, so they are cleared here before another test could
    // call them. The box store is reset before the folders holding its files go away.
    void cleanup() {
        kv::OrderDetailsProvider::setDatePicker({});
        kv::OrderDetailsProvider::setFailedToastMaker({});
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void openKotsOfThisShopByOrderType_data() {
        QTest::addColumn<qint64>("orderType");
        QTest::addColumn<QStringList>("kots");
        // The full list is grouped by order type, take-away, then dine-in, then delivery, and does
        // not follow the order numbers: the delivery 17 comes last although its key sorts before
        // 41.
        QTest::newRow("all") << qint64(1)
                             << QStringList{t("AB-1"), t("AB-2"), t("AB-4"), t("AB-3")};
        QTest::newRow("take away") << qint64(2) << QStringList{t("AB-1"), t("AB-2")};
        QTest::newRow("delivery") << qint64(3) << QStringList{t("AB-3")};
        QTest::newRow("dine in") << qint64(4) << QStringList{t("AB-4")};
    }
    void openKotsOfThisShopByOrderType() {
        QFETCH(qint64, orderType);
        storeShop();
        kv::OrderDetailsProvider history;
        history.setSelectedOrderListOrderType(orderType);
        // The spy is created after the order type is set, so the one signal counted below belongs
        // to the rebuild.
        QSignalSpy changed(&history, &kv::OrderDetailsProvider::changed);
        history.initActiveOrdersList();
        QCOMPARE(changed.size(), 1);
        QTEST(kotNumbers(history.activeOrdersList()), "kots");
        // A rebuild replaces the list rather than adding to it.
        history.initActiveOrdersList();
        QTEST(kotNumbers(history.activeOrdersList()), "kots");
    }

    void entriesOfEachOrderKind() {
        storeShop();
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        const Json& list = history.activeOrdersList();
        QCOMPARE(list.size(), std::size_t(4));
        const Json items = TeaLines;
        // The order has an empty user name, so "Guest" stands in for it. The time is that of the
        // order, and a take-away entry carries "table_no" as an empty text.
        const Json takeAway = {{"kot_no", "AB-1"},
                               {"delivery_method", "Take Away"},
                               {"user_name", "Guest"},
                               {"user_mobile", "91-98765-IN"},
                               {"user_email", "r@example.com"},
                               {"captain_name", "cashier1"},
                               {"kot_items", items},
                               {"date_time", "15 Dec 2026 06:00 PM"},
                               {"order_id", "41"},
                               {"order_status", "Cooking"},
                               {"table_no", ""},
                               {"isSettled", true}};
        // Here the time comes from the KOT, the captain from the table's user name and the order
        // id from the table's order number, with the table's own number under "table_no".
        const Json dineIn = {{"kot_no", "AB-4"},
                             {"delivery_method", "Dine In"},
                             {"user_name", "Asha"},
                             {"user_mobile", "91-555-IN"},
                             {"user_email", "a@example.com"},
                             {"captain_name", "waiter2"},
                             {"kot_items", items},
                             {"date_time", "15 Dec 2026 06:30 PM"},
                             {"order_id", "345"},
                             {"order_status", "Cooking"},
                             {"table_no", "07"},
                             {"isSettled", true}};
        // Unlike the other two kinds, a delivery entry has no "table_no" key at all. As the dumps
        // are compared, adding an empty one would fail this test.
        const Json delivery = {{"kot_no", "AB-3"},
                               {"delivery_method", "Home Delivery"},
                               {"user_name", "Ravi"},
                               {"user_mobile", "91-98765-IN"},
                               {"user_email", "r@example.com"},
                               {"captain_name", "cashier1"},
                               {"kot_items", items},
                               {"date_time", "15 Dec 2026 06:00 PM"},
                               {"order_id", "17"},
                               {"order_status", "Delivery"},
                               {"isSettled", false}};
        // Positions follow the grouping of the full list: 0 is AB-1, 2 is AB-4 and 3 is AB-3.
        // Position 1 is AB-2, the second KOT of the same take-away order, and is not compared.
        QCOMPARE(dumped(list[0]), dumped(takeAway));
        QCOMPARE(dumped(list[2]), dumped(dineIn));
        QCOMPARE(dumped(list[3]), dumped(delivery));
    }

    void unnamedTableGuestAndUnreadableLines() {
        // The KOT also lacks "status" and "dateTime", so building the list has to cope with
        // missing keys as well as with lines that do not parse. The entry is still listed, with no
        // items.
        storeTable(t("05"), Json::array({{{"kot", "AB-5"}, {"orderDetail", "not json"}}}), "12",
                   "");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        const Json& list = history.activeOrdersList();
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(dumped(list[0].at("user_name")), t("\"Guest\""));
        QCOMPARE(dumped(list[0].at("kot_items")), t("[]"));
    }

    void noShopSignedInListsOnlyRecordsSayingNull() {
        storeShop();
        // With the preference removed, the records of "12" and "99" both drop out. What still
        // matches is a record whose shop id is the text "null", like the table stored next.
        QVERIFY(kv::AppPref::store().remove(t("shopId")));
        storeTable(t("10"), Json::array({tableKot("AB-6", "15 Dec 2026 07:00 PM")}), "null");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        QCOMPARE(kotNumbers(history.activeOrdersList()), QStringList{t("AB-6")});
    }

    // Box order: text keys by character codes, so "512" comes before "64".
    void openOrdersInKeyOrder() {
        // Stored in the opposite order to the one expected, so the result cannot come from the
        // order of insertion.
        storeOpenOrder(t("64"), "Take Away", Json::array({orderKot("AB-64")}), "12");
        storeOpenOrder(t("512"), "Take Away", Json::array({orderKot("AB-512")}), "12");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        QCOMPARE(kotNumbers(history.displayedActiveOrdersList()),
                 (QStringList{t("AB-512"), t("AB-64")}));
        // A search result shows until the next rebuild, which shows the whole list again.
        history.setDisplayedActiveOrdersList(Json::array());
        QCOMPARE(history.displayedActiveOrdersList().size(), std::size_t(0));
        history.initActiveOrdersList();
        QCOMPARE(kotNumbers(history.displayedActiveOrdersList()),
                 (QStringList{t("AB-512"), t("AB-64")}));
    }

    void pastListByOrderType_data() {
        QTest::addColumn<qint64>("orderType");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("all") << qint64(1) << QStringList{t("20"), t("21"), t("22")};
        QTest::newRow("take away") << qint64(2) << QStringList{t("20")};
        QTest::newRow("delivery") << qint64(3) << QStringList{t("22")};
        QTest::newRow("dine in") << qint64(4) << QStringList{t("21")};
    }
    void pastListByOrderType() {
        QFETCH(qint64, orderType);
        QFETCH(QStringList, keys);
        // The last two records must stay out of every row: 23 belongs to another shop, and 24 has
        // an order type the history does not list, not even under "all".
        storeSettled(t("20"), "Take Away");
        storeSettled(t("21"), "Dine In");
        storeSettled(t("22"), "Home Delivery");
        storeSettled(t("23"), "Take Away", "99");
        storeSettled(t("24"), "Pick Up");
        kv::OrderDetailsProvider history;
        history.setSelectedOrderListOrderType(orderType);
        // Switched on by hand so that the check below sees the rebuild switch it off.
        history.setPastOrdersLoading(true);
        QSignalSpy changed(&history, &kv::OrderDetailsProvider::changed);
        auto rebuilt = history.initPastOrdersKeysList();
        // The task is already finished when it is returned, so the lists can be checked without
        // letting the event loop run.
        QVERIFY(rebuilt.isReady());
        QCOMPARE(changed.size(), 1);
        QVERIFY(!history.isPastOrdersLoading());
        // With no duplicates and no search, the keys, the full list, the collected list and the
        // displayed list agree. duplicateNumbersShownOnce shows where they part.
        QCOMPARE(history.pastOrdersKeysList(), keys);
        QCOMPARE(pastOrderIds(history.pastOrdersList()), keys);
        QCOMPARE(pastOrderIds(history.collectedPastOrdersList()), keys);
        QCOMPARE(pastOrderIds(history.displayedPastOrdersList()), keys);
        // The stored order object had no user name; this one is taken from the record's
        // closedByUserName. The amount passes through as the text it was.
        const Json& first = history.pastOrdersList().at(0);
        QCOMPARE(QString::fromStdString(first.at("pos_user_name").get<std::string>()), t("meera"));
        QCOMPARE(QString::fromStdString(first.at("total_amount").get<std::string>()), t("50.00"));
    }

    // "7" and "07" spell one number: both are listed, the duplicate filter keeps the first.
    void duplicateNumbersShownOnce() {
        storeSettled(t("7"), "Take Away");
        storeSettled(t("07"), "Dine In");
        storeSettled(t("8"), "Take Away");
        kv::OrderDetailsProvider history;
        QVERIFY(history.initPastOrdersKeysList().isReady());
        // Text order puts "07" before "7" because '0' sorts before '7'. The dine-in order thus
        // precedes a take-away one, so past orders run by key and are not grouped by type as the
        // open KOTs are.
        QCOMPARE(history.pastOrdersKeysList(), (QStringList{t("07"), t("7"), t("8")}));
        QCOMPARE(pastOrderIds(history.displayedPastOrdersList()), (QStringList{t("07"), t("8")}));
        // Positions count in the displayed list, {"07", "8"}, so "8" is at 1. "7" was filtered out
        // and has no position there, yet pastOrderEntry still finds it because it looks beyond
        // what is displayed.
        QCOMPARE(history.displayedPastOrderPosition(t("8")), std::optional<int>(1));
        QCOMPARE(history.displayedPastOrderPosition(t("7")), std::nullopt);
        QVERIFY(history.pastOrderEntry(t("7")));
        QVERIFY(!history.pastOrderEntry(t("9")));
    }

    void duplicateFilter_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("kept");
        // Ids are compared as whole numbers where they can be read as such: "007" equals 7 and
        // "+8" equals 8. The spelling met first is the one kept.
        QTest::newRow("leading zeros")
            << QStringList{t("7"), t("007"), t("8"), t("+8")} << QStringList{t("7"), t("8")};
        // Not whole numbers: each text stands for itself.
        QTest::newRow("raw texts") << QStringList{t("A7"), t("a7"), t("A7"), t("7.0"), t("7")}
                                   << QStringList{t("A7"), t("a7"), t("7.0"), t("7")};
        // A missing id counts as an empty one, so the first three entries collapse into one. "0"
        // survives beside it: an empty id is not taken for the number zero.
        QTest::newRow("empty and missing")
            << QStringList{t(""), t("<none>"), t(""), t("0")} << QStringList{t(""), t("0")};
    }
    void duplicateFilter() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, kept);
        Json list = Json::array();
        for (const QString& id : ids)
            list.push_back(id == t("<none>") ? Json{{"total_amount", "1"}}
                                             : Json{{"pos_order_id", id.toStdString()}});
        const Json unique = kv::OrderDetailsProvider::removeDuplicateOrders(list);
        QStringList got;
        for (const auto& entry : unique)
            got.push_back(QString::fromStdString(entry.value("pos_order_id", std::string(""))));
        QCOMPARE(got, kept);
        // The filter returns a new list; the one passed in keeps its length.
        QCOMPARE(list.size(), std::size_t(ids.size()));
    }

    // Listing sets the keys on the record in memory only; a payment change stores them with it.
    void listedKeysReachTheFileWithTheNextWrite() {
        storeSettled(t("30"), "Take Away");
        storeSettled(t("31"), "Take Away");
        {
            kv::OrderDetailsProvider history;
            QVERIFY(history.initPastOrdersKeysList().isReady());
        }
        reopenBoxes();
        // The first listing set the id on the record in memory, and closing the store dropped it,
        // which proves that listing writes nothing.
        QVERIFY(!settled(t("30"))->orderObject.contains("pos_order_id"));
        {
            kv::OrderDetailsProvider history;
            QVERIFY(history.initPastOrdersKeysList().isReady());
            // The change stores the order object of record 30 as it stands in memory, with the id
            // and user name the listing above had just set. Record 31 was listed too but not
            // written, so it still lacks them after the next reopening.
            QVERIFY(kvtest::waitForTask(history.updatePastOrderPaymentMethod(444, t("30"))).ok());
        }
        reopenBoxes();
        const Json& order = settled(t("30"))->orderObject;
        QCOMPARE(QString::fromStdString(order.value("pos_order_id", std::string())), t("30"));
        QCOMPARE(QString::fromStdString(order.value("pos_user_name", std::string())), t("meera"));
        QVERIFY(!settled(t("31"))->orderObject.contains("pos_order_id"));
    }

    void filterChangesRebuildTheShownList() {
        storeShop();
        storeSettled(t("20"), "Take Away");
        storeSettled(t("21"), "Dine In");
        kv::OrderDetailsProvider history;
        // Choosing the past timeline reads the past list; choosing the active one reads nothing.
        history.updateSelectedOrderListTimeline(3);
        // Timeline 3 is the past one and 2 the active one. Reading the past list leaves the list
        // of open KOTs empty, as it was never asked for here.
        QCOMPARE(history.pastOrdersKeysList(), (QStringList{t("20"), t("21")}));
        QCOMPARE(history.activeOrdersList().size(), std::size_t(0));
        // Changing the order type rebuilds the list of the current timeline alone: type 4 narrows
        // the past list to the dine-in order 21 and still does not read the open KOTs.
        history.updateSelectedOrderListOrderType(4);
        QCOMPARE(history.pastOrdersKeysList(), QStringList{t("21")});
        QCOMPARE(history.activeOrdersList().size(), std::size_t(0));
        history.updateSelectedOrderListTimeline(2);
        QCOMPARE(history.activeOrdersList().size(), std::size_t(0));
        // Now the active timeline is current, so type 3 fills the open KOTs with the delivery. The
        // past list is left stale on purpose of this check: it still holds 21 from type 4.
        history.updateSelectedOrderListOrderType(3);
        QCOMPARE(kotNumbers(history.activeOrdersList()), QStringList{t("AB-3")});
        QCOMPARE(history.pastOrdersKeysList(), QStringList{t("21")});
    }

    void kotStatusWrites_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kot");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("kotStatuses");
        QTest::addColumn<QString>("tableStatus");
        // For the two order rows tableStatus is empty and goes unchecked, since only tables have a
        // status of their own.
        QTest::newRow("take away, one of two KOTs")
            << t("take away") << t("41") << t("AB-1") << t("Ready to Pick-Up")
            << QStringList{t("Ready to Pick-Up"), t("Cooking")} << QString();
        QTest::newRow("delivery") << t("delivery") << t("17") << t("AB-3") << t("Ready to Delivery")
                                  << QStringList{t("Ready to Delivery")} << QString();
        // The table's own status follows its newest KOT. AB-4 is the older of the two, so serving
        // it changes that KOT but leaves the table at "Cooking"; in the next row AB-5 takes the
        // table along.
        QTest::newRow("table, older KOT") << t("dine in") << t("07") << t("AB-4") << t("Served")
                                          << QStringList{t("Served"), t("Cooking")} << t("Cooking");
        QTest::newRow("table, newest KOT")
            << t("dine in") << t("07") << t("AB-5") << t("Ready to Served")
            << QStringList{t("Cooking"), t("Ready to Served")} << t("Ready to Served");
        // A KOT number the table does not have is no error: the write succeeds and both KOTs and
        // the table keep "Cooking".
        QTest::newRow("table, no such KOT")
            << t("dine in") << t("07") << t("AB-9") << t("Served")
            << QStringList{t("Cooking"), t("Cooking")} << t("Cooking");
    }
    void kotStatusWrites() {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, kot);
        QFETCH(QString, status);
        QFETCH(QStringList, kotStatuses);
        QFETCH(QString, tableStatus);
        storeShop();
        // Replaces the table storeShop put under "07", which had one KOT, so that an older and a
        // newest KOT can be told apart.
        storeTable(t("07"),
                   Json::array({tableKot("AB-4", "15 Dec 2026 06:30 PM"),
                                tableKot("AB-5", "15 Dec 2026 06:50 PM")}),
                   "12");
        kv::OrderDetailsProvider history;
        QSignalSpy changed(&history, &kv::OrderDetailsProvider::changed);
        kv::Status written;
        if (kind == t("take away"))
            written = kvtest::waitForTask(history.updateTakeAwayKotStatus(key, kot, status));
        else if (kind == t("delivery"))
            written = kvtest::waitForTask(history.updateDeliveryKotStatus(key, kot, status));
        else
            written = kvtest::waitForTask(history.updateDineInKotStatus(key, kot, status));
        QVERIFY2(written.ok(), qPrintable(written.errorMessage()));
        // Once from the rebuild of the active list, once at the end.
        QCOMPARE(changed.size(), 2);

        reopenBoxes();
        QStringList stored;
        if (kind == t("dine in")) {
            const auto table = box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                                   .get(kv::BoxKey(key));
            for (const auto& entry : table->kotList)
                stored.push_back(QString::fromStdString(entry.at("status").get<std::string>()));
            QCOMPARE(table->tableStatus, tableStatus);
            // A status write edits a KOT in place; it must not add or drop one, not even for the
            // unknown number.
            QCOMPARE(table->kotList.size(), std::size_t(2));
        } else {
            const auto order =
                box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase())
                    .get(kv::BoxKey(key));
            for (const auto& entry : order->kotList)
                stored.push_back(QString::fromStdString(entry.at("status").get<std::string>()));
        }
        QCOMPARE(stored, kotStatuses);
        // The rebuilt list shows the new status.
        kv::OrderDetailsProvider reread;
        // A new provider has no lists yet, so what it shows comes from the reopened boxes. In the
        // row with the unknown KOT no entry matches and the loop compares nothing: AB-9 exists in
        // order 90, whose type is not listed.
        reread.initActiveOrdersList();
        for (const auto& entry : reread.activeOrdersList())
            if (QString::fromStdString(entry.at("kot_no").get<std::string>()) == kot)
                QCOMPARE(QString::fromStdString(entry.at("order_status").get<std::string>()),
                         status);
    }

    void paymentCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("cash") << 111 << t("Cash");
        QTest::newRow("card") << 222 << t("Card");
        QTest::newRow("other") << 444 << t("Other");
        // An unknown code is stored as given, 333, while its text falls back to "Cash".
        QTest::newRow("unknown code") << 333 << t("Cash");
    }
    void paymentCodes() {
        QFETCH(int, code);
        QFETCH(QString, text);
        // Starts as a card payment, so a "Cash" found afterwards must have been written by the
        // change.
        storeSettled(t("20"), "Take Away", "12", true, 222);
        kv::OrderDetailsProvider history;
        QVERIFY(history.initPastOrdersKeysList().isReady());
        QSignalSpy changed(&history, &kv::OrderDetailsProvider::changed);
        QVERIFY(kvtest::waitForTask(history.updatePastOrderPaymentMethod(code, t("20"))).ok());
        QCOMPARE(changed.size(), 2);
        const Json& shown = history.displayedPastOrdersList().at(0);
        QCOMPARE(shown.at("payment_method_id").get<int>(), code);
        QCOMPARE(QString::fromStdString(shown.at("payment_method").get<std::string>()), text);
        reopenBoxes();
        const auto record = settled(t("20"));
        QCOMPARE(record->orderObject.at("payment_method_id").get<int>(), code);
        QCOMPARE(
            QString::fromStdString(record->orderObject.at("payment_method").get<std::string>()),
            text);
        // Nothing is sent: an uploaded order stays marked uploaded.
        QVERIFY(record->isSynced);
        QCOMPARE(record->serverOrderId, std::optional<QString>(t("9001")));
    }

    // A record that has gone writes nothing, and the list is read again without it.
    void writesToAGoneRecord() {
        storeShop();
        storeSettled(t("20"), "Take Away");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        QVERIFY(history.initPastOrdersKeysList().isReady());
        // Deleted straight from the box, behind the provider's back: its lists still show order 41
        // and past order 20 when the writes below are tried.
        QVERIFY(box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase())
                    .box()
                    ->deleteKey(kv::BoxKey(t("41"))));
        QVERIFY(box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase())
                    .box()
                    ->deleteKey(kv::BoxKey(t("20"))));
        const auto kot =
            kvtest::waitForTask(history.updateTakeAwayKotStatus(t("41"), t("AB-1"), t("Pick-Up")));
        QVERIFY(kv::OrderDetailsProvider::isRecordGone(kot));
        QCOMPARE(kot.errorMessage(), t("No Order Found!"));
        // Both KOTs of order 41, AB-1 and AB-2, have left the list, so the failed write rebuilt it
        // from the box.
        QCOMPARE(kotNumbers(history.activeOrdersList()), (QStringList{t("AB-4"), t("AB-3")}));
        const auto table =
            kvtest::waitForTask(history.updateDineInKotStatus(t("55"), t("AB-1"), t("Served")));
        QVERIFY(kv::OrderDetailsProvider::isRecordGone(table));
        const auto payment =
            kvtest::waitForTask(history.updatePastOrderPaymentMethod(444, t("20")));
        QVERIFY(kv::OrderDetailsProvider::isRecordGone(payment));
        QCOMPARE(history.displayedPastOrdersList().size(), std::size_t(0));
        QVERIFY(!settled(t("20")));
        // Table 55 was not stored at any point; the failed write must not have created it.
        QVERIFY(!box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                     .containsKey(kv::BoxKey(t("55"))));
    }
    // Picking a day: the picker's bounds, the fields it sets, the uploaded orders forgotten and
    // the day's orders fetched; however the fetch ends the list is read again and stops loading.
    void selectDate_data() {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<kvtest::Answer>("answer");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("toasts");
        // The day's answer holds 40 again, which was forgotten before the fetch.
        const Json dayOrders =
            Json::array({kvtest::serverPastOrder("55", settledOrder("Dine In"), "asha"),
                         kvtest::serverPastOrder("40", settledOrder("Take Away"), "asha")});
        // A dismissed picker must change nothing, so 40, although uploaded, is still listed beside
        // 41.
        QTest::newRow("dismissed") << false << kvtest::pastOrdersAnswer(dayOrders)
                                   << QStringList{t("40"), t("41")} << QStringList{};
        QTest::newRow("orders of the day")
            << true << kvtest::pastOrdersAnswer(dayOrders) << QStringList{t("40"), t("41"), t("55")}
            << QStringList{};
        // The answer arrives but holds no orders. 40 was forgotten before the fetch and does not
        // come back, leaving 41. The two spaces before the date belong to the expected message.
        QTest::newRow("no records")
            << true << kvtest::pastOrdersAnswer(Json::array(), "No any records found!")
            << QStringList{t("41")} << QStringList{t("No order found on  2024-05-02")};
        // A failed fetch, here and in the next row, shows no toast. The uploaded order 40 is gone
        // all the same, because forgetting comes before the request.
        QTest::newRow("status 500")
            << true << kvtest::Answer::withStatus(500) << QStringList{t("41")} << QStringList{};
        QTest::newRow("no answer")
            << true << kvtest::Answer::drop() << QStringList{t("41")} << QStringList{};
    }
    void selectDate() {
        QFETCH(bool, picked);
        QFETCH(kvtest::Answer, answer);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, toasts);
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        // Points the application at the local server, so the fetch gets the queued answers.
        backend.useAsBackends();
        backend.queueAnswer(kvtest::pastOrderPath(), answer);
        backend.queueAnswer(kvtest::pastOrderPath(), answer); // a dropped request is sent twice
        kv::AppRegistry registry;
        registry.add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        registry.add<kv::OrderDetailsProvider>(t("OrderDetailsProvider"));
        auto& history = kv::AppRegistry::get<kv::OrderDetailsProvider>();
        // 40 was fetched for an earlier day (uploaded); 41 was settled here and not sent yet.
        storeSettled(t("40"), "Take Away", "12", true);
        storeSettled(t("41"), "Take Away", "12", false);
        // Fills the list before the picker is used, which gives the dismissed row something to
        // keep.
        QVERIFY(history.initPastOrdersKeysList().isReady());

        QList<QList<QDate>> asked;
        const QDate day(2024, 5, 2);
        // Stands in for the dialog: it notes the bounds and the starting day it was given and
        // answers at once, with the day or with nothing.
        kv::OrderDetailsProvider::setDatePicker(
            [&asked, picked, day](QWidget*, QDate earliest, QDate latest,
                                  QDate initial) -> QCoro::Task<std::optional<QDate>> {
                asked.push_back({earliest, latest, initial});
                co_return picked ? std::optional<QDate>(day) : std::nullopt;
            });
        QStringList shown;
        kv::OrderDetailsProvider::setFailedToastMaker([&shown](QWidget*) {
            return [&shown](const QString& message) { shown.push_back(message); };
        });
        QList<bool> loading;
        // Samples the loading flag at each change signal, which lets the test see it go on and off
        // again during a call that has ended by the time it can look.
        connect(&history, &kv::OrderDetailsProvider::changed, this,
                [&] { loading.push_back(history.isPastOrdersLoading()); });

        // Runs the event loop until the coroutine has finished, so the request and its answer are
        // handled before the checks.
        QCoro::waitFor(history.selectDate(nullptr));

        QCOMPARE(asked.size(), 1);
        // With no day picked before, the picker opens on today, which is also the latest day
        // allowed.
        QCOMPARE(asked[0],
                 (QList<QDate>{QDate(2000, 1, 1), QDate::currentDate(), QDate::currentDate()}));
        QCOMPARE(pastOrderIds(history.displayedPastOrdersList()), listed);
        QVERIFY(!history.isPastOrdersLoading());
        QCOMPARE(shown, toasts);
        const auto requests = backend.requestsTo(kvtest::pastOrderPath());
        // Without a day there is no request, no change signal and no date text, so the checks on
        // the fetch do not apply.
        if (!picked) {
            QVERIFY(requests.isEmpty());
            QVERIFY(loading.isEmpty());
            QCOMPARE(history.selectedDateText(), QString());
            return;
        }
        QVERIFY(!requests.isEmpty());
        // The request carries the shop of the preferences and the day as year, month, day, whereas
        // the text shown to the user is 02/05/2024, day first.
        QCOMPARE(requests[0].rawQuery, QByteArray("shop_id=12&date=2024-05-02"));
        // value(0) yields false for an empty list, so if no signal came the check fails here,
        // before last() is called on a list without elements.
        QCOMPARE(loading.value(0), true);
        QCOMPARE(loading.last(), false);
        QCOMPARE(history.selectedDate(), day);
        QCOMPARE(history.selectedDateText(), t("02/05/2024"));
        QCOMPARE(history.dateController().text(), t("02/05/2024"));
        // The unsent order stays for its upload; the next picker opens on the day picked.
        QVERIFY(settled(t("41")));
        // Replaces the first picker with one that notes the starting day alone and picks nothing,
        // so the second call starts no further fetch.
        kv::OrderDetailsProvider::setDatePicker(
            [&asked](QWidget*, QDate, QDate, QDate initial) -> QCoro::Task<std::optional<QDate>> {
                asked.push_back({initial});
                co_return std::nullopt;
            });
        QCoro::waitFor(history.selectDate(nullptr));
        QCOMPARE(asked.last(), QList<QDate>{day});
    }
};

// Runs with a core application and no GUI, which is why the picker and the toast maker are
// replaced and selectDate gets a null parent widget.
QTEST_GUILESS_MAIN(OrderDetailsProviderTest)
#include "order_details_provider_test.moc"
