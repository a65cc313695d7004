// The cashier's stock road on the real window as main starts it, against the demo shop: the
// drawer's "Inventory", Configure Stock for the pizza's two variants, the save, and View Stock and
// the back end's own stock view telling the new totals.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "local_backend/stock_endpoints.h"
#include "reports/screens/inventory_parts.h"

#include <QCoreApplication>
#include <QTableWidget>

using e2etest::Machine;
using e2etest::t;

namespace {

// The shown tile of that kind ("inventoryCategoryTile_", "inventoryItemTile_") with the caption.
QAbstractButton* tileNamed(const Machine& machine, const char* kind, const QString& caption) {
    // Tiles are numbered from 0 and the first number with no shown tile ends the search, so a gap
    // would hide the tiles after it. The null result lets callers poll with QTRY_VERIFY until the
    // tile appears.
    for (int at = 0;; ++at) {
        const QByteArray name = QByteArray(kind) + QByteArray::number(at);
        auto* tile = machine.shown<QAbstractButton>(name.constData());
        if (!tile) return nullptr;
        if (tile->text() == caption) return tile;
    }
}

// Gives each row as "item|size|stock", for example "Farmhouse Pizza|Large|3"; with no table shown
// the list is empty, so the checks on it fail instead of crashing.
QStringList stockRows(const Machine& machine) {
    QStringList rows;
    auto* table = machine.shown<QTableWidget>("inventoryStockTable");
    for (int row = 0; table && row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + u'|' + table->item(row, 1)->text() + u'|' +
                    table->item(row, 2)->text();
    return rows;
}

} // namespace

class InventoryE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void cashierAddsStockToThePizzaVariants() {
        Machine machine;
        QVERIFY(machine.start(kvtest::desktopWindow));
        // The overlay takes ownership of the scheduler through the unique_ptr; the raw pointer is
        // kept only to move its clock by hand.
        auto* toastClock = new kvtest::ManualToastScheduler;
        auto* messenger =
            ToastOverlay::install(&machine.window, std::unique_ptr<ToastScheduler>(toastClock));
        QStringList toasts;
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [&toasts](const ToastRequest& request) { toasts << request.message; });
        machine.signInAsDemoCashier(t("dashboardPage"), t("LoginDashboardPage"),
                                    t("CashierLoginPage"), t("HomePage"));
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;

        machine.tap("drawerButton");
        machine.tap("drawerInventory");
        QTRY_COMPARE(machine.topName(), t("InventoryHomePage"));
        machine.click("inventoryConfigureStockEntry");
        QTRY_VERIFY(tileNamed(machine, "inventoryCategoryTile_", t("Pizza")));
        QTest::mouseClick(tileNamed(machine, "inventoryCategoryTile_", t("Pizza")), Qt::LeftButton);
        QTRY_VERIFY(tileNamed(machine, "inventoryItemTile_", t("Farmhouse Pizza")));
        QTest::mouseClick(tileNamed(machine, "inventoryItemTile_", t("Farmhouse Pizza")),
                          Qt::LeftButton);

        // Regular holds 4; Large was never stocked.
        QTRY_VERIFY(machine.shown<QLineEdit>("inventoryVariantField_1"));
        // The typed amounts are added to what is held: 4 + 6 gives 10 for Regular, 0 + 3 gives 3
        // for Large.
        QTest::keyClicks(machine.shown<QLineEdit>("inventoryVariantField_0"), t("6"));
        QTest::keyClicks(machine.shown<QLineEdit>("inventoryVariantField_1"), t("3"));
        // Only what the save tells counts from here.
        toastClock->advance(60000);
        toasts.clear();
        machine.click("inventorySaveButton");
        machine.settle();
        // Moving the clock on again lets a further toast waiting behind the first be shown too, so
        // the exact comparison would catch it.
        toastClock->advance(60000);
        QCOMPARE(toasts, QStringList{t("Stock Added Successfully..!!")});

        machine.click("inventoryViewStockEntry");
        machine.settle();
        const QStringList rows = stockRows(machine);
        QVERIFY2(rows.contains(t("Farmhouse Pizza|Regular|10")), qPrintable(rows.join(u',')));
        QVERIFY2(rows.contains(t("Farmhouse Pizza|Large|3")), qPrintable(rows.join(u',')));
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("inventory_demo_shop")));

        auto* stock = machine.backend.findChild<kvtest::StockService*>();
        QVERIFY(stock);
        QStringList served;
        // dump() writes the JSON value as text, so the number 10 becomes "10", while a string
        // would keep its quotes and fail the comparison. The demo item's rows are kept in the
        // service's order.
        for (const auto& row : stock->stockRows())
            if (row["item_name"] == "Farmhouse Pizza")
                served << QString::fromStdString(row["size_name"].get<std::string>() + "|" +
                                                 row["stock"].dump());
        // The outer parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(served, (QStringList{t("Regular|10"), t("Large|3")}));
    }
};

QTEST_MAIN(InventoryE2eTest)
#include "inventory_e2e_test.moc"
