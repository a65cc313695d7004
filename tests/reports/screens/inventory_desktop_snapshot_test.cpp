// Pictures of the desktop inventory page at 1280 by 800, in English and in Arabic: View Stock,
// and Configure Stock with an item with variants open.
#include "inventory_desktop_fixture.h"

#include "foundation/screens/kit_fonts.h"

#include <QTest>

using inventorydesktoptest::InventoryDesktopRun;
using inventorydesktoptest::t;

class InventoryDesktopSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the fonts are in place before any page is laid out and
    // drawn.
    void initTestCase() { KitFonts::install(); }

    void views_data() {
        QTest::addColumn<bool>("configure");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("view stock") << false << Qt::LeftToRight;
        QTest::newRow("view stock arabic") << false << Qt::RightToLeft;
        QTest::newRow("configure stock") << true << Qt::LeftToRight;
        QTest::newRow("configure stock arabic") << true << Qt::RightToLeft;
    }
    void views() {
        QFETCH(bool, configure);
        QFETCH(Qt::LayoutDirection, direction);
        InventoryDesktopRun run;
        // Set before the page opens, so that the app bar in the picture shows a name.
        kv::AppPref::setUserName(t("asha"));
        run.openPage(direction);
        if (configure) {
            run.openItem(0, t("TIKKA ROLL"));
            // One entry fills only the first variant field; the picture shows the second one
            // empty.
            run.fillEntries({t("3")});
        } else {
            // Stops the row if the table is not up, rather than taking a picture of a page without
            // it.
            QVERIFY(run.shown("inventoryStockTable"));
        }
        // Both directions pass the same picture name; the direction goes in as its own argument.
        run.snapshot(configure ? t("inventory_desktop_configure_stock")
                               : t("inventory_desktop_view_stock"),
                     run.desktopSize, direction);
    }
};

QTEST_MAIN(InventoryDesktopSnapshotTest)
#include "inventory_desktop_snapshot_test.moc"
