// The order history's list of open KOTs, built from the open orders and tables in the box store.
#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "history/order_details_provider.h"
#include "support/test_folders.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

const Json TeaLines = Json::array({{{"order_itemname", "Tea"}, {"order_item_qty", 2}}});

Json orderKot(const char* id, const char* status = "Cooking") {
    return {{"kot_id", id}, {"item_list", TeaLines.dump()}, {"status", status}};
}

Json tableKot(const char* id, const char* time) {
    return {{"kot", id},
            {"orderDetail", TeaLines.dump()},
            {"orderTotalAmount", "50.0"},
            {"taxList", "[]"},
            {"dateTime", time},
            {"status", "Cooking"}};
}

} // namespace

class OrderDetailsProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

    template <typename T> kv::TypedBox<T> box(const QString& name) {
        return kv::BoxStore::instance().box<T>(name).value();
    }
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
        order->isSettled = number == q("41");
        order->orderNumber = number;
        order->orderShopId = QString::fromUtf8(shopId);
        order->orderUserName = q("cashier1");
        QVERIFY(box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase())
                    .put(kv::BoxKey(number), order));
    }
    void storeTable(const QString& number, Json kots, const char* shopId,
                    const char* guest = "Asha") {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = kots.empty() ? q("Available") : q("Cooking");
        table->tableNumber = number;
        table->guestName = QString::fromUtf8(guest);
        table->guestMobile = q("91-555-IN");
        table->kotList = std::move(kots);
        table->orderNumber = kv::BoxValue(q("345"));
        table->tableShopId = QString::fromUtf8(shopId);
        table->guestEmail = q("a@example.com");
        table->tableUserName = q("waiter2");
        table->settledMark = q("true");
        QVERIFY(box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                    .put(kv::BoxKey(number), table));
    }
    // The shop's orders: a take-away order of two KOTs, a home-delivery order and a table with
    // one KOT each, and what must stay out: another shop's order and table, a table without KOTs
    // and an order of an order type the history does not list.
    void storeShop() {
        storeOpenOrder(q("41"), "Take Away", Json::array({orderKot("AB-1"), orderKot("AB-2")}),
                       "12", "");
        storeOpenOrder(q("17"), "Home Delivery", Json::array({orderKot("AB-3", "Delivery")}), "12");
        storeOpenOrder(q("88"), "Take Away", Json::array({orderKot("ZZ-1")}), "99");
        storeOpenOrder(q("90"), "take away", Json::array({orderKot("AB-9")}), "12");
        storeTable(q("07"), Json::array({tableKot("AB-4", "15 Dec 2026 06:30 PM")}), "12");
        storeTable(q("08"), Json::array(), "12");
        storeTable(q("09"), Json::array({tableKot("ZZ-2", "15 Dec 2026 06:40 PM")}), "99");
    }
    static QStringList kotNumbers(const Json& list) {
        QStringList out;
        for (const auto& entry : list)
            out.push_back(QString::fromStdString(entry.at("kot_no").get<std::string>()));
        return out;
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(q("12"));
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(m_folders->documents() + q("/KavrelloPOS")));
    }
    void cleanup() {
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void openKotsOfThisShopByOrderType_data() {
        QTest::addColumn<qint64>("orderType");
        QTest::addColumn<QStringList>("kots");
        QTest::newRow("all") << qint64(1)
                             << QStringList{q("AB-1"), q("AB-2"), q("AB-4"), q("AB-3")};
        QTest::newRow("take away") << qint64(2) << QStringList{q("AB-1"), q("AB-2")};
        QTest::newRow("delivery") << qint64(3) << QStringList{q("AB-3")};
        QTest::newRow("dine in") << qint64(4) << QStringList{q("AB-4")};
    }
    void openKotsOfThisShopByOrderType() {
        QFETCH(qint64, orderType);
        storeShop();
        kv::OrderDetailsProvider history;
        history.setSelectedOrderListOrderType(orderType);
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
        QCOMPARE(dumped(list[0]), dumped(takeAway));
        QCOMPARE(dumped(list[2]), dumped(dineIn));
        QCOMPARE(dumped(list[3]), dumped(delivery));
    }

    void unnamedTableGuestAndUnreadableLines() {
        storeTable(q("05"), Json::array({{{"kot", "AB-5"}, {"orderDetail", "not json"}}}), "12",
                   "");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        const Json& list = history.activeOrdersList();
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(dumped(list[0].at("user_name")), q("\"Guest\""));
        QCOMPARE(dumped(list[0].at("kot_items")), q("[]"));
    }

    void noShopSignedInListsOnlyRecordsSayingNull() {
        storeShop();
        QVERIFY(kv::AppPref::store().remove(q("shopId")));
        storeTable(q("10"), Json::array({tableKot("AB-6", "15 Dec 2026 07:00 PM")}), "null");
        kv::OrderDetailsProvider history;
        history.initActiveOrdersList();
        QCOMPARE(kotNumbers(history.activeOrdersList()), QStringList{q("AB-6")});
    }
};

QTEST_GUILESS_MAIN(OrderDetailsProviderTest)
#include "order_details_provider_test.moc"
