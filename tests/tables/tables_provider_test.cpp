// The table state against the box store: KOTs on a table, the table's order object, freeing a
// table, tables without a record, and the table list download from the local back end.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "tables/tables_provider.h"
#include "tables_state_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::waitForTask;
using tablestest::dumped;
using tablestest::keyTexts;
using tablestest::line;
using tablestest::tableKot;

namespace {

// Names the path both when the local back end's answer is set and when its requests are looked up,
// so the two sides of tableListDownload() can't drift apart.
const QString TableListPath = QStringLiteral("/api/TableMaster/GetAllTableList");

using kvtest::t;

// One entry of a KOT's taxList. The ordered JSON type keeps the name ahead of the amount, which
// matters because the tests compare dumped texts rather than parsed values.
Json tax(const char* name, double amount) {
    return {{"tax_name", name}, {"tax_amount", amount}};
}

} // namespace

// Every test starts with new folders, new preferences, a newly opened box store and a new
// registry. The tests put records straight into the table box, drive the provider, and then
// compare what it returned with what the box holds. Where it matters that a change reached the
// files, the store is closed and opened again before the comparison.
class TablesProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    // Declared after the folders, so it is destroyed before them. It is also replaced in the
    // middle of a test by reopenedTable().
    std::unique_ptr<kv::AppRegistry> m_registry;

    // Looked up at each call instead of being kept, because reopenedTable() builds a new registry.
    // A reference or signal spy taken from the earlier provider must not be used after that.
    kv::TablesProvider& tables() { return m_registry->object<kv::TablesProvider>(); }
    kv::MenuScreenProvider& hub() { return m_registry->object<kv::MenuScreenProvider>(); }
    QString dataFolder() const { return m_folders->documents() + t("/KavrelloPOS"); }
    kv::TypedBox<kv::OfflineTableListModel> tableBox() {
        return kv::BoxStore::instance()
            .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
            .value();
    }
    // What the table file holds: the store opened again from its files.
    std::shared_ptr<kv::OfflineTableListModel> reopenedTable(const QString& number) {
        // The registry with its providers goes before the store they work on. Opening the same
        // folder again then gives a record read from the files, not the object a test or provider
        // still shares in memory.
        m_registry.reset();
        kv::BoxStore::instance().reset();
        // On this path no registry is made, so tables() and hub() can't be called afterwards.
        // Callers check the returned pointer with QVERIFY, which ends the test there.
        if (!kv::Boxes::openAll(dataFolder())) return nullptr;
        makeRegistry();
        return tableBox().get(kv::BoxKey(number));
    }
    // The menu provider is registered along with the tables provider because getFinalOrderObj()
    // takes the customer's name and mobile from the cart and settle forms that the menu provider
    // holds.
    void makeRegistry() {
        m_registry = std::make_unique<kv::AppRegistry>();
        m_registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        m_registry->add<kv::TablesProvider>(t("TablesProvider"));
        // A fixed clock makes the KOT's dateTime and the order's delivery_datetime comparable as
        // whole texts: 19:30 becomes "15 Dec 2026 07:30 PM". Each new registry needs it set again.
        tables().setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(19, 30)); });
    }
    // Puts a table straight into the box, bypassing the provider. The status follows from the
    // KOTs: none gives "Available", one or more gives "Cooking". The result is null if the put
    // fails, so callers wrap it in QVERIFY; a caller that changes the returned record puts it
    // again under the same number.
    std::shared_ptr<kv::OfflineTableListModel> storeTable(const QString& number,
                                                          const Json& kots = Json::array()) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = kots.empty() ? t("Available") : t("Cooking");
        record->tableNumber = number;
        record->kotList = kots;
        record->tableShopId = t("12");
        if (!tableBox().put(kv::BoxKey(number), record)) return nullptr;
        return record;
    }

private slots:
    // The folders come first because dataFolder() asks them for the documents path. Preferences
    // and box store are shared by the whole process, so both are reset before they are opened for
    // this test. The values set here come back in the expected texts, such as shop "12" and
    // currency "Rs.".
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("12"));
        kv::AppPref::setUserName(t("cashier1"));
        // The code becomes the prefix of the KOT ids: with no KOT counted yet, the first one is
        // "AB-1" and the next "AB-2".
        kv::AppPref::setUserCode(t("AB"));
        kv::AppPref::setShopCurrency(t("Rs."));
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(dataFolder()));
        makeRegistry();
    }
    // Takes things down in the reverse order of init(): providers, then the store, and last the
    // folders that hold the store's files. Clearing the overrides keeps the back-end addresses set
    // by one download row from reaching the next.
    void cleanup() {
        m_registry.reset();
        kv::BoxStore::instance().reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void firstAndFurtherKotOfATable() {
        QVERIFY(storeTable(t("07")));
        QSignalSpy changed(&tables(), &kv::TablesProvider::changed);
        const Json lines = Json::array({line("Tea", 50.0, 2)});
        const Json taxes = Json::array({tax("GST", 5.0)});

        // The lines and taxes are handed over as JSON texts and the amount as text too. The null
        // name stands for a guest who gave none, and the last argument ends up in settledMark:
        // false leaves it empty, true stores the text "true".
        const auto first = tables().updateOrderListIntoOfflineTableList(
            t("07"), dumped(lines), t("100.0"), dumped(taxes), QString(), t("345"),
            t("91-98765-IN"), t("a@example.com"), false);
        QVERIFY2(first.ok(), qPrintable(first.errorMessage()));
        QCOMPARE(*first, t("AB-1"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(tables().getTableStatus(t("07")), std::optional<QString>(t("Cooking")));
        QCOMPARE(tables().getTableActiveOrderId(t("07")), t("345"));
        QCOMPARE(kv::AppPref::getOfflineTableList(), QStringList{t("07")});

        // A further KOT: no order number given keeps the table's, a name replaces "Guest".
        const auto second = tables().updateOrderListIntoOfflineTableList(
            t("07"), dumped(lines), t("50.5"), dumped(taxes), t("Asha"), QString(),
            t("91-98765-IN"), t("a@example.com"), true);
        QCOMPARE(second.value(), t("AB-2"));
        // A second KOT on the same table must not list its number twice.
        QCOMPARE(kv::AppPref::getOfflineTableList(), QStringList{t("07")});

        // From here on the checks read what was written to disk, and the spy on the earlier
        // provider is no longer of use.
        const auto stored = reopenedTable(t("07"));
        QVERIFY(stored);
        QCOMPARE(stored->tableStatus, t("Cooking"));
        QCOMPARE(stored->guestName, t("Asha"));
        QCOMPARE(stored->guestMobile, t("91-98765-IN"));
        QCOMPARE(stored->guestEmail, t("a@example.com"));
        QCOMPARE(stored->orderNumber.toText(), t("345"));
        QCOMPARE(stored->tableShopId, t("12"));
        QCOMPARE(stored->tableUserName, t("cashier1"));
        QCOMPARE(stored->settledMark, t("true"));
        QCOMPARE(stored->kotList.size(), std::size_t(2));
        // orderDetail and taxList are stored as texts that contain JSON, not as nested arrays,
        // hence the inner dump(). The amount stays exactly as it was passed, "100.0", without
        // being brought to two decimals. Key order counts, since the comparison is between dumped
        // texts.
        const Json firstKot = {{"kot", "AB-1"},
                               {"orderDetail", lines.dump()},
                               {"orderTotalAmount", "100.0"},
                               {"taxList", taxes.dump()},
                               {"dateTime", "15 Dec 2026 07:30 PM"},
                               {"status", "Cooking"}};
        QCOMPARE(dumped(stored->kotList[0]), dumped(firstKot));
        // The expected text carries its own quotes because dumping a JSON string includes them; a
        // stored number would come out as 50.5 without quotes and fail.
        QCOMPARE(dumped(stored->kotList[1].at("orderTotalAmount")), t("\"50.5\""));
    }

    // Covers the defaults of a first KOT: a missing name is stored as "Guest", and a false last
    // argument leaves settledMark empty. An empty line list and a zero amount are accepted.
    void firstKotOfAnUnnamedGuest() {
        QVERIFY(storeTable(t("3")));
        QVERIFY(tables()
                    .updateOrderListIntoOfflineTableList(t("3"), t("[]"), t("0.0"), t("[]"),
                                                         QString(), t("9"), QString(), QString(),
                                                         false)
                    .ok());
        const auto stored = tableBox().get(kv::BoxKey(t("3")));
        QCOMPARE(stored->guestName, t("Guest"));
        QCOMPARE(stored->settledMark, QString());
    }

    void orderObjectOfATable_data() {
        QTest::addColumn<Json>("kots");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("total");

        const Json tea2 = line("Tea", 50.0, 2);
        const Json tea1 = line("Tea", 25.0, 1);
        // The two Tea lines are equal in every field, so they become one line with quantity 2 + 2
        // = 4 while the price stays 50.0. The subtotal adds the KOT amounts, 100.0 + 50.5 =
        // 150.50, and isn't worked out from the lines. Taxes are added by name, GST 5.0 + 2.5 =
        // 7.5 beside VAT 1.0, so the total is 150.50 + 8.50 = 159.00.
        QTest::newRow("equal lines of two KOTs, taxes by name")
            << Json::array(
                   {tableKot("AB-1", Json::array({tea2, line("Cake", 0.0, 1)}), "100.0",
                             Json::array({tax("GST", 5.0), tax("VAT", 1.0)})),
                    tableKot("AB-2", Json::array({tea2}), "50.5", Json::array({tax("GST", 2.5)}))})
            << dumped(Json::array({line("Tea", 50.0, 4), line("Cake", 0.0, 1)}))
            << dumped(Json::array({tax("GST", 7.5), tax("VAT", 1.0)})) << t("150.50")
            << t("159.00");
        // Quantity is part of the equality. The second Tea matches the first and raises it to 2;
        // the third, still with quantity 1, is then compared with a line of quantity 2, doesn't
        // match and stays a line of its own. The money is unaffected: 3 × 25.0 = 75.00.
        QTest::newRow("a raised line no longer equals a third copy")
            << Json::array({tableKot("AB-1", Json::array({tea1}), "25.0", Json::array()),
                            tableKot("AB-2", Json::array({tea1}), "25.0", Json::array()),
                            tableKot("AB-3", Json::array({tea1}), "25.0", Json::array())})
            << dumped(Json::array({line("Tea", 25.0, 2), tea1})) << t("[]") << t("75.00")
            << t("75.00");
        // A table without KOTs still gives a complete order: empty lists and zero sums with two
        // decimals, not missing keys or an error.
        QTest::newRow("no KOTs") << Json::array() << t("[]") << t("[]") << t("0.00") << t("0.00");
    }
    void orderObjectOfATable() {
        QFETCH(Json, kots);
        QVERIFY(storeTable(t("07"), kots));
        const auto order = tables().getFinalOrderObj(t("07"), false, false);
        QVERIFY2(order.ok(), qPrintable(order.errorMessage()));
        QTEST(dumped(order->at("items")), "items");
        QTEST(dumped(order->at("taxes")), "taxes");
        QTEST(QString::fromStdString(order->at("subtotal_amount").get<std::string>()), "subtotal");
        QTEST(QString::fromStdString(order->at("total_amount").get<std::string>()), "total");
        // Building stores nothing.
        QCOMPARE(dumped(tableBox().get(kv::BoxKey(t("07")))->kotList), dumped(kots));
    }

    // Compares the whole object as one text, so key order and value kinds are fixed too, for
    // example the number 0 for delivery_charges against the text "0" for discounted_amount.
    // Subtotal 100.00 plus GST 5.0 gives "105.00". The name is "Guest" because the cart form was
    // left empty.
    void orderObjectKeysAndTexts() {
        QVERIFY(
            storeTable(t("07"), Json::array({tableKot("AB-1", Json::array({line("Tea", 50.0, 2)}),
                                                      "100.0", Json::array({tax("GST", 5.0)}))})));
        const auto order = tables().getFinalOrderObj(t("07"), false, false);
        QCOMPARE(dumped(*order),
                 t(R"({"currency":"Rs.","decimal_point":"0","delivery_charges":0,)"
                   R"("delivery_method":"Dine In","delivery_method_id":2,"payment_method_id":111,)"
                   R"("custom_menu_id":"0","device_id":"80916","device_token":"80916",)"
                   R"("device_type":"0","items":[{"order_itemname":"Tea","order_item_price":50.0,)"
                   R"("order_item_qty":2,"item_tax":[]}],"deals":null,"payment_charges":0,)"
                   R"("payment_method":"Cash","shop_id":"12","food_shop_address_id":"",)"
                   R"("subtotal_amount":"100.00","discounted_amount":"0","table_no":"07",)"
                   R"("taxes":[{"tax_name":"GST","tax_amount":5.0}],"total_amount":"105.00",)"
                   R"("trans_status":"0","user_address":"","user_email":"","user_id":"1234",)"
                   R"("user_mobile":"","user_name":"Guest","user_type":"G",)"
                   R"("delivery_datetime":"15 Dec 2026 07:30 PM","order_menu_type":"POS",)"
                   R"("order_status_time":"now"})"));

        // The payment the cashier chose and the discount come from the preferences.
        kv::AppPref::setPaymentMethod(222);
        kv::AppPref::setDiscountedAmount(t("10.0"));
        // Each call builds the order anew, so the same provider picks up the changed preferences.
        // Id 222 gives "Card" where the earlier object had 111 and "Cash". The discount is passed
        // on as the stored text, without being formatted to two decimals.
        const auto card = tables().getFinalOrderObj(t("07"), false, false);
        QCOMPARE(dumped(card->at("payment_method_id")), t("222"));
        QCOMPARE(dumped(card->at("payment_method")), t("\"Card\""));
        QCOMPARE(dumped(card->at("discounted_amount")), t("\"10.0\""));
    }

    // The forms hold different names and numbers, so a value taken from the wrong one shows up in
    // the result. An empty name in the chosen form gives "Guest"; it doesn't fall through to the
    // other form or to the guest stored with the table.
    void orderCustomerFromSettleFormOrCart_data() {
        QTest::addColumn<bool>("useSettleForm");
        QTest::addColumn<bool>("fillSettleForm");
        QTest::addColumn<QString>("settleName");
        QTest::addColumn<QString>("cartName");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userMobile");

        QTest::newRow("cart") << false << false << t("Meera") << t("Ravi") << t("Ravi")
                              << t("9198765");
        QTest::newRow("cart without a name")
            << false << false << t("Meera") << QString() << t("Guest") << t("9198765");
        QTest::newRow("settle form")
            << true << false << t("Meera") << t("Ravi") << t("Meera") << t("9111");
        QTest::newRow("settle form without a name")
            << true << false << QString() << t("Ravi") << t("Guest") << t("9111");
        // Filling puts the table's guest "Asha" over the typed "Meera", and the order takes the
        // new name. The mobile sent is still 9111, because the order uses the number with code
        // held by the menu provider, and filling changes only the text in the settle form's mobile
        // field.
        QTest::newRow("settle form filled from the table")
            << true << true << t("Meera") << t("Ravi") << t("Asha") << t("9111");
    }
    void orderCustomerFromSettleFormOrCart() {
        QFETCH(bool, useSettleForm);
        QFETCH(bool, fillSettleForm);
        QFETCH(QString, settleName);
        QFETCH(QString, cartName);
        auto record = storeTable(t("07"));
        QVERIFY(record);
        record->guestName = t("Asha");
        record->guestMobile = t("91-555-IN");
        // The guest was set after storeTable() had put the record, so it is put once more under
        // the same key.
        QVERIFY(tableBox().put(kv::BoxKey(t("07")), record));
        hub().settleNameController().setText(settleName);
        hub().setSettleMobileWithCode(t("9111"));
        hub().customerNameController().setText(cartName);
        hub().setCustomerMobileWithCode(t("9198765"));

        const auto order = tables().getFinalOrderObj(t("07"), useSettleForm, fillSettleForm);
        QTEST(QString::fromStdString(order->at("user_name").get<std::string>()), "userName");
        QTEST(QString::fromStdString(order->at("user_mobile").get<std::string>()), "userMobile");
        // Without the fill flag the field stays empty, even when the order takes its customer from
        // the settle form.
        QCOMPARE(hub().settleMobileController().text(),
                 fillSettleForm ? t("91-555-IN") : QString());
    }

    // Freeing clears what belongs to the seated guest: KOTs, name, mobile, order number and
    // settled mark. The reservation, the shop, the email, the user name and the server mark
    // outlive it. Each field gets a telling value beforehand, so a field cleared or kept by
    // mistake is noticed.
    void freeingKeepsReservationAndLastOrderFields() {
        auto record =
            storeTable(t("07"), Json::array({tableKot("AB-1", Json::array({line("Tea", 50.0, 1)}),
                                                      "50.0", Json::array())}));
        QVERIFY(record);
        record->guestName = t("Asha");
        record->guestMobile = t("91-555-IN");
        record->orderNumber = kv::BoxValue(t("345"));
        record->reservationMark = t("Reserved");
        record->reservationList = Json::array({{{"reservation_table_number", "07"}}});
        record->isOnServer = false;
        record->guestEmail = t("a@example.com");
        record->tableUserName = t("waiter2");
        record->settledMark = t("true");
        QVERIFY(tableBox().put(kv::BoxKey(t("07")), record));
        QSignalSpy changed(&tables(), &kv::TablesProvider::changed);

        QVERIFY(tables().updateTableInfo(t("07")));
        QCOMPARE(changed.size(), 1);
        const auto freed = reopenedTable(t("07"));
        QVERIFY(freed);
        QCOMPARE(freed->tableStatus, t("Available"));
        QCOMPARE(freed->tableNumber, t("07"));
        QCOMPARE(dumped(freed->kotList), t("[]"));
        QCOMPARE(freed->guestName, QString());
        QCOMPARE(freed->guestMobile, QString());
        QCOMPARE(freed->orderNumber.toText(), QString());
        QCOMPARE(freed->settledMark, QString());
        QCOMPARE(freed->reservationMark, t("Reserved"));
        QCOMPARE(dumped(freed->reservationList), t(R"([{"reservation_table_number":"07"}])"));
        QCOMPARE(freed->isOnServer, false);
        QCOMPARE(freed->tableShopId, t("12"));
        QCOMPARE(freed->guestEmail, t("a@example.com"));
        QCOMPARE(freed->tableUserName, t("waiter2"));
        // Asked of the provider made by reopenedTable(), so the empty order number comes from the
        // stored record and not from something remembered by the provider that freed the table.
        QCOMPARE(tables().getTableActiveOrderId(t("07")), QString());
    }

    // No record is stored for table 9. Reading its status gives no value, its active order id is
    // the same empty text as for a freed table, and the three calls that need a record return a
    // failure instead of creating one.
    void tableWithoutRecordIsAnErrorValue() {
        QSignalSpy changed(&tables(), &kv::TablesProvider::changed);
        hub().settleNameController().setText(t("Meera"));
        QCOMPARE(tables().getTableStatus(t("9")), std::nullopt);
        QCOMPARE(tables().getTableActiveOrderId(t("9")), QString());
        QVERIFY(!tables()
                     .updateOrderListIntoOfflineTableList(t("9"), t("[]"), t("0.0"), t("[]"),
                                                          QString(), t("1"), QString(), QString(),
                                                          false)
                     .ok());
        // Both flags are set so that this call would overwrite the settle form if it filled it
        // before finding out that the table has no record.
        QVERIFY(!tables().getFinalOrderObj(t("9"), true, true).ok());
        QVERIFY(!tables().updateTableInfo(t("9")).ok());
        // No KOT id was taken, no form was touched, nothing was stored or announced.
        QCOMPARE(kv::AppPref::getKotCount(), std::nullopt);
        QCOMPARE(hub().settleNameController().text(), t("Meera"));
        QCOMPARE(kv::AppPref::getOfflineTableList(), QStringList());
        // Looking up or updating an unknown number must not leave a record behind.
        QCOMPARE(tableBox().length(), 0);
        QCOMPARE(changed.size(), 0);
    }

    void tableListDownload_data() {
        QTest::addColumn<int>("kind"); // 0 answer, 1 no server
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result"); // empty: any one-element failure list
        QTest::addColumn<QStringList>("keys");

        // Table 01 already has a record, "5" and "05" are different tables because numbers are
        // keys as text, and the entry without a number gets no record. The keys are expected in
        // text order, 01, 05, 5, not in the order the list names them.
        const Json list = Json::array({{{"table_no", "01"}, {"seats", 4}},
                                       {{"table_no", "5"}},
                                       {{"table_no", "05"}},
                                       {{"seats", 2}}});
        QTest::newRow("200") << 0 << Answer::json(kvtest::newApiEnvelope(list)) << dumped(list)
                             << QStringList{t("01"), t("05"), t("5")};
        QTest::newRow("500") << 0 << Answer::withStatus(500, "oops")
                             << t(R"(["Status Code is not 200"])") << QStringList{t("01")};
        QTest::newRow("data not a list") << 0 << Answer::json(kvtest::newApiEnvelope("none"))
                                         << QString() << QStringList{t("01")};
        QTest::newRow("not JSON") << 0 << Answer::bytes("<html>", "text/html") << QString()
                                  << QStringList{t("01")};
        // The empty answer is never served, as this row sends the request to a port where nothing
        // listens.
        QTest::newRow("no server") << 1 << Answer() << QString() << QStringList{t("01")};
    }
    void tableListDownload() {
        QFETCH(int, kind);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        // Table 01 is on the server and has an open order; the download must leave it alone.
        auto open =
            storeTable(t("01"), Json::array({tableKot("AB-1", Json::array({line("Tea", 50.0, 1)}),
                                                      "50.0", Json::array())}));
        QVERIFY(open);
        // Taken as text before the download, so the comparison at the end doesn't rest on a record
        // object that might have changed meanwhile.
        const QString openBefore = dumped(open->kotList);

        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        backend.setAnswer(TableListPath, answer);
        if (kind == 1)
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::SecondBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));

        const Json got = waitForTask(tables().getAllTableList());
        if (result.isEmpty()) {
            QVERIFY2(got.is_array() && got.size() == 1 && got[0].is_string(),
                     qPrintable(dumped(got)));
            // The wording of these failures varies, so just the shape is checked: a list with one
            // text. The status text is ruled out because it belongs to an answer other than 200.
            QVERIFY(dumped(got) != t("[\"Status Code is not 200\"]"));
        } else {
            QCOMPARE(dumped(got), result);
        }
        QTEST(keyTexts(tableBox().keys()), "keys");
        const auto kept = tableBox().get(kv::BoxKey(t("01")));
        QCOMPARE(kept->tableStatus, t("Cooking"));
        // The server lists table 01 as well, yet not even this mark is raised on a record that
        // exists already.
        QCOMPARE(kept->isOnServer, false);
        QCOMPARE(dumped(kept->kotList), openBefore);
        // One request per download, also for the failing answers, which shows that a failure isn't
        // tried again. Without a server there is nothing to count.
        if (kind == 0) {
            const auto requests = backend.requestsTo(TableListPath);
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].queryValue(t("shop_id")), t("12"));
        }
        // True for the "200" row alone. There the provider keeps the list as received, including
        // the entry without a number, although no record was made for it.
        if (result.startsWith(QLatin1Char('[')) && result.contains(t("table_no"))) {
            QCOMPARE(dumped(tables().tableList()), result);
            for (const auto& number : {t("5"), t("05")}) {
                const auto made = tableBox().get(kv::BoxKey(number));
                QCOMPARE(made->tableStatus, t("Available"));
                QCOMPARE(made->tableNumber, number);
                QCOMPARE(made->isOnServer, true);
                QCOMPARE(made->tableShopId, t("12"));
                QCOMPARE(dumped(made->kotList), t("[]"));
            }
        } else {
            // After a failure the provider's list stays empty; the failure text goes to the caller
            // and isn't kept as if it were a list of tables.
            QCOMPARE(dumped(tables().tableList()), t("[]"));
        }
    }
};

QTEST_GUILESS_MAIN(TablesProviderTest)
#include "tables_provider_test.moc"
