// The frame around the desktop inventory page: the way back to the cashier frame from the drawer,
// the status bar and the Escape key, the signed-in user in the app bar, and the view column.
#include "inventory_desktop_fixture.h"

#include "foundation/general_provider.h"

#include <QTest>

using inventorydesktoptest::InventoryDesktopRun;
using inventorydesktoptest::t;

class InventoryDesktopFrameTest : public QObject {
    Q_OBJECT
private slots:
    void leadsBackToTheCashierFrame_data() {
        QTest::addColumn<bool>("fromDrawer");
        QTest::addColumn<QString>("control"); // empty: the Escape key, the back action
        QTest::addColumn<QString>("screen");
        // The status bar's Home keeps the screen the cashier frame showed last.
        QTest::newRow("Home") << true << t("drawerHome") << t("OrderingPage");
        QTest::newRow("Start Order") << true << t("drawerStartOrder") << t("OrderingPage");
        QTest::newRow("Printer Setting")
            << true << t("drawerPrinterSetting") << t("PrinterSettingPage");
        QTest::newRow("status bar Home") << false << t("statusHomeButton") << t("KotPage");
        QTest::newRow("status bar printer")
            << false << t("printerStatusBlock") << t("PrinterSettingPage");
        // Escape leads home as the status bar's Home does; with the drawer open, the first one
        // closes the drawer and the page stays.
        QTest::newRow("Escape") << false << QString() << t("KotPage");
        QTest::newRow("Escape, drawer open") << true << QString() << t("KotPage");
    }
    void leadsBackToTheCashierFrame() {
        QFETCH(bool, fromDrawer);
        QFETCH(QString, control);
        QFETCH(QString, screen);
        InventoryDesktopRun run;
        auto& general = kv::AppRegistry::get<kv::GeneralProvider>();
        general.setVisibleScreen(t("KotPage"));
        run.openPage();
        if (fromDrawer) run.click("drawerButton");
        if (control.isEmpty()) {
            const auto escape = [&run] {
                QTest::keyClick(run.window.widget()->windowHandle(), Qt::Key_Escape);
                QCoreApplication::processEvents();
            };
            if (fromDrawer) {
                escape();
                QCOMPARE(run.routes(), QStringList{t("InventoryHomePage")});
            }
            escape();
        } else {
            run.click(control);
        }
        QCOMPARE(run.routes(), QStringList{t("HomePage")});
        QCOMPARE(general.visibleScreen(), screen);
    }

    void showsTheSignedInUser_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored name") << t("asha") << t("asha");
        QTest::newRow("no name stored") << QString() << QString();
    }
    void showsTheSignedInUser() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        InventoryDesktopRun run;
        if (!stored.isEmpty()) kv::AppPref::setUserName(stored);
        run.openPage();
        QCOMPARE(run.labelText("userNameLabel"), shown);
        QCOMPARE(run.labelText("userRoleLabel"), t("Cashier"));
        QVERIFY(run.shown("clearCartButton"));
        QVERIFY(run.shown("inventoryLogOutButton"));
        QVERIFY(run.shown("syncOrdersButton"));
        QVERIFY(run.shown("syncMenuButton"));
        QCOMPARE(run.shown("inventoryAppBar")->height(), run.page()->height() / 9);
    }

    void viewColumnHighlightsTheShownView() {
        InventoryDesktopRun run;
        run.openPage();
        const auto selected = [&run](const char* entry) {
            return qobject_cast<kv::InventoryDesktopTile*>(run.shown(entry))->isSelected();
        };
        QVERIFY(selected("inventoryViewStockEntry"));
        QVERIFY(!selected("inventoryConfigureStockEntry"));
        run.click("inventoryConfigureStockEntry");
        QVERIFY(!selected("inventoryViewStockEntry"));
        QVERIFY(selected("inventoryConfigureStockEntry"));
        QCOMPARE(run.reports().selectedView(), t("Configure Stock"));
        // The first category is marked before any is chosen, with no items yet.
        QVERIFY(selected("inventoryCategoryTile_0"));
        QCOMPARE(run.labelText("inventoryItemsNoItem"), t("No Item Found"));
    }
};

QTEST_MAIN(InventoryDesktopFrameTest)
#include "inventory_desktop_frame_test.moc"
