// The desktop table view: cards in table-number order with their state and running total, and
// what a tap on a card does to the order screen's selection.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "menu/menu_screen_provider.h"
#include "support/snapshot/snapshot.h"
#include "support/test_folders.h"
#include "tables/screens/tables.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;

namespace {

// Turns UTF-8 literals into QString.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// init() gives each test empty preferences, an empty box and a new registry. A test stores its
// tables, builds the view on them, and compares the cards or, after a click, the hub and the saved
// order id. The view takes no provider from the test: it and the test meet in the registry and the
// box store.
class TablesViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kv::AppRegistry> m_registry;

    kv::MenuScreenProvider& hub() { return m_registry->object<kv::MenuScreenProvider>(); }
    // Writes straight to the box and tells no provider, so the tests store their tables before
    // they build the view.
    void storeTable(const char* number, const char* status, const Json& kots = Json::array()) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = q(status);
        record->tableNumber = q(number);
        record->kotList = kots;
        auto box = kv::BoxStore::instance()
                       .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                       .value();
        // QVERIFY in a helper leaves only the helper: the test is marked failed but its body goes
        // on.
        QVERIFY(box.put(kv::BoxKey(q(number)), record).ok());
    }
    QStringList cardOrder(const kv::Tables& view) {
        QStringList numbers;
        // Cards carry their table number in the object name, as in tableCard_02; the ^ keeps out
        // names that merely contain the prefix.
        const auto cards = view.findChildren<QWidget*>(QRegularExpression(q("^tableCard_")));
        QList<QWidget*> sorted = cards;
        // Reading order, top to bottom and then left to right, in window coordinates so that the
        // parent of a card does not matter.
        std::sort(sorted.begin(), sorted.end(), [](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (QWidget* card : sorted)
            numbers << card->findChild<QLabel*>(q("tableNumber"))->text();
        return numbers;
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopCurrency(q("Rs."));
        // The store is one instance for the whole process, so without the reset boxes from the
        // test before would still be open.
        kv::BoxStore::instance().reset();
        // The boxes are opened before the providers are registered, so a provider finds them when
        // it first reads a table.
        QVERIFY(kv::Boxes::openAll(m_folders->documents() + q("/KavrelloPOS")));
        m_registry = std::make_unique<kv::AppRegistry>();
        m_registry->add<kv::MenuScreenProvider>(q("MenuScreenProvider"));
        m_registry->add<kv::TablesProvider>(q("TablesProvider"));
    }
    void cleanup() {
        // Reverse order of init(): the providers go before the boxes they read, and the folder
        // holding the box files goes last.
        m_registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void cardsInNumberOrderWithStateAndTotal() {
        const Json kots = Json::array({Json{{"kot", "AB-1"}, {"orderTotalAmount", "100.0"}},
                                       Json{{"kot", "AB-2"}, {"orderTotalAmount", "50.5"}}});
        storeTable("10", "Available");
        storeTable("02", "Cooking", kots);
        storeTable("1", "Served");
        kv::Tables view;
        // The snapshot also lays the view out at desktop size; cardOrder() below depends on those
        // positions.
        QVERIFY(
            kvtest::snapshot(&view, q("tables-desktop-ltr"), kvtest::desktopWindow, Qt::LeftToRight)
                .ok());
        // Text order again: "02", "1", "10", not 1, 2, 10.
        QCOMPARE(cardOrder(view), (QStringList{q("02"), q("1"), q("10")}));

        auto* cooking = view.findChild<QWidget*>(q("tableCard_02"));
        QCOMPARE(cooking->findChild<QLabel*>(q("tableState"))->text(), q("Cooking"));
        // The sum over both KOTs, 100.0 + 50.5, shown with two decimals and the currency set in
        // init().
        QCOMPARE(cooking->findChild<QLabel*>(q("tableTotal"))->text(), q("Total: Rs. 150.50"));
        // A table without KOTs has no total label at all, rather than one reading zero.
        QVERIFY(!view.findChild<QWidget*>(q("tableCard_10"))->findChild<QLabel*>(q("tableTotal")));

        // A table added while the view shows gets its card.
        storeTable("03", "Available");
        QVERIFY(kv::AppRegistry::get<kv::TablesProvider>().insertIntoOfflineTableList(q("04"), true));
        // Waits, since the card may be added only after the insert has returned.
        QTRY_VERIFY(view.findChild<QWidget*>(q("tableCard_04")));
    }

    void tapOnACard_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("opensOrderScreen");
        QTest::addColumn<bool>("forgetsOpenOrder");
        // The only row that clears the saved order: a free table starts a new one, while a cooking
        // table goes on with its own.
        QTest::newRow("free table") << q("Available") << true << true;
        QTest::newRow("cooking table") << q("Cooking") << true << false;
        // Ready and served tables leave the order screen's selection untouched.
        QTest::newRow("ready table") << q("Ready to Served") << false << false;
        QTest::newRow("served table") << q("Served") << false << false;
    }
    void tapOnACard() {
        QFETCH(QString, status);
        QFETCH(bool, opensOrderScreen);
        QFETCH(bool, forgetsOpenOrder);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid throughout the call.
        storeTable("05", status.toUtf8().constData());
        // Values a successful tap would change, so that a tap which does nothing can be seen as
        // well.
        hub().updateSelectedOption(3);
        hub().updateSelectedOrderMethod(q("Take Away"));
        kv::AppPref::setSelectedOrderId(q("777"));
        kv::AppPref::setSelectedOrderObj(q("{}"));

        kv::Tables view;
        kvtest::stage(&view, kvtest::desktopWindow, Qt::LeftToRight);
        auto* card = view.findChild<QWidget*>(q("tableCard_05"));
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);

        QCOMPARE(hub().selectedOption(), opensOrderScreen ? 1 : 3);
        QCOMPARE(hub().selectedOrderMethod(), opensOrderScreen ? q("Dine In") : q("Take Away"));
        QCOMPARE(hub().selectedTableNumber(), opensOrderScreen ? q("05") : QString());
        QCOMPARE(kv::AppPref::getSelectedOrderId(), forgetsOpenOrder ? QString() : q("777"));
    }

    void menuButtonAndEmptyBox() {
        hub().updateSelectedOption(3);
        kv::Tables view;
        kvtest::stage(&view, kvtest::desktopWindow, Qt::LeftToRight);
        // Nothing was stored, so the empty-state label must be present.
        QVERIFY(view.findChild<QLabel*>(q("noTableFound")));
        QTest::mouseClick(view.findChild<QPushButton*>(q("tablesMenuButton")), Qt::LeftButton);
        QCOMPARE(hub().selectedOption(), 1);
    }
};

QTEST_MAIN(TablesViewTest)
#include "tables_view_test.moc"
