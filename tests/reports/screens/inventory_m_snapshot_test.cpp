// Pictures of the phone stock pages at phone width, left to right and right to left, for a person
// to look at: View Stock with a line open, Configure Stock, and the item page with a variant
// tile open.
#include "inventory_m_fixture.h"

using inventoryphonetest::InventoryPhoneRun;
using inventoryphonetest::phoneSize;
using inventoryphonetest::t;

class InventoryMSnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void pages_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("direction");
        for (const char* kind : {"view-stock", "configure-stock", "configure-item", "drawer"})
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::newRow(qPrintable(kvtest::snapshotName(t(kind), phoneSize, direction)))
                    << t(kind) << int(direction);
    }
    void pages() {
        QFETCH(QString, kind);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        InventoryPhoneRun f;
        if (kind == u"view-stock") {
            f.openFrame(1, dir);
            f.clickNamed(t("viewStockLine3Header"));
            QVERIFY(f.shown("viewStockStock3"));
        } else if (kind == u"configure-stock") {
            f.openFrame(2, dir);
            QVERIFY(f.shown("configureStockCategory3"));
        } else if (kind == u"drawer") {
            f.openFrame(1, dir);
            f.click("drawerButton");
        } else {
            f.openFrame(2, dir);
            QVERIFY(f.openCategory("Pizza"));
            f.openTile("Farmhouse Pizza");
            f.typeInto("configureItemAdd1", t("5"));
            QVERIFY(f.shown("configureItemSave"));
        }
        f.snapshot(kind, phoneSize, dir);
    }
};

QTEST_MAIN(InventoryMSnapshotTest)
#include "inventory_m_snapshot_test.moc"
