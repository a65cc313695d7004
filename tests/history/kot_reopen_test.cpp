// What a tap on an open KOT does to the order being taken, for each order type and settled
// state: the outcome, the selected order and KOT, and the menu state's page, type and table.
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "history/kot_reopen.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"

#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

} // namespace

Q_DECLARE_METATYPE(kv::KotReopen::Outcome)

class KotReopenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
    }
    void cleanup() {
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    // Only a missing, null or false settled flag reopens; of the settled orders a delivery is
    // remembered and the rest are left alone. The desktop turns the ordering body to the menu,
    // the phone (whose cart is a page of its own) leaves it.
    void reopen_data() {
        using Outcome = kv::KotReopen::Outcome;
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("settled"); // the flag as JSON text; empty: no "isSettled" key
        QTest::addColumn<bool>("phone");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("table");
        QTest::newRow("open dine-in, desktop")
            << t("Dine In") << t("false") << false << Outcome::Reopened << t("41") << 1
            << t("Dine In") << t("07");
        QTest::newRow("open dine-in, phone")
            << t("Dine In") << t("false") << true << Outcome::Reopened << t("41") << 2
            << t("Dine In") << t("07");
        QTest::newRow("take-away without the flag")
            << t("Take Away") << QString() << false << Outcome::Reopened << t("41") << 1
            << t("Take Away") << t("02");
        QTest::newRow("delivery with a null flag")
            << t("Home Delivery") << t("null") << false << Outcome::Reopened << t("41") << 1
            << t("Home Delivery") << t("02");
        QTest::newRow("settled delivery")
            << t("Home Delivery") << t("true") << false << Outcome::Remembered << t("41") << 2
            << t("none") << t("02");
        QTest::newRow("settled take-away")
            << t("Take Away") << t("true") << false << Outcome::Ignored << QString() << 2
            << t("none") << t("02");
        QTest::newRow("settled dine-in") << t("Dine In") << t("true") << false << Outcome::Ignored
                                         << QString() << 2 << t("none") << t("02");
        QTest::newRow("a flag that is not a boolean stays closed")
            << t("Take Away") << t("\"false\"") << false << Outcome::Ignored << QString() << 2
            << t("none") << t("02");
    }
    void reopen() {
        QFETCH(QString, method);
        QFETCH(QString, settled);
        QFETCH(QString, orderId);
        QFETCH(bool, phone);
        Json entry = {{"delivery_method", method.toStdString()},
                      {"order_id", "41"},
                      {"kot_no", "AB-1"},
                      {"table_no", "07"}};
        if (!settled.isEmpty()) entry["isSettled"] = Json::parse(settled.toStdString());
        kv::MenuScreenProvider hub;
        kv::selectOrderingView(hub, kv::OrderingView::OrderHistory);
        hub.updateSelectedOrderMethod(t("none"));
        hub.updateSelectedTableNumber(t("02"));

        QTEST(kv::KotReopen::outcomeFor(entry), "outcome");
        QTEST(kv::KotReopen::reopen(entry, hub, phone), "outcome");
        QCOMPARE(kv::AppPref::getSelectedOrderId(), orderId);
        // The KOT is remembered together with its order.
        QCOMPARE(kv::AppPref::store().getString(t("selectedKotId")).value_or(QString()),
                 orderId.isEmpty() ? QString() : t("AB-1"));
        QTEST(hub.selectedOption(), "option");
        QTEST(hub.selectedOrderMethod(), "orderType");
        QTEST(hub.selectedTableNumber(), "table");
    }
};

QTEST_GUILESS_MAIN(KotReopenTest)
#include "kot_reopen_test.moc"
