// Pictures of the tables page with a table in each state and of a table's reservation details, as
// a cashier sees them: desktop and phone width, English and Arabic.
#include "tables_fixture.h"

using namespace tablestest;

// Fills the box with tables in each state, builds the page for the row's size and direction, and
// saves a picture named after kind, size and direction. The details rows open a reserved card's
// dialog first, so the picture shows it over the page.
class TablesSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void snapshot_data() { kvtest::addSnapshotRows({t("tablesPage"), t("reservationDetails")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        TablesRun run;
        // Language and direction are set before the page is built, so its texts and layout start
        // out with them.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(dir);
        const Json kots = Json::array({Json{{"kot", "AB-1"}, {"orderTotalAmount", "100.0"}},
                                       Json{{"kot", "AB-2"}, {"orderTotalAmount", "50.5"}}});
        run.storeTable(t("01"), t("Available"));
        run.storeTable(t("02"), t("Cooking"), kots);
        run.storeTable(t("03"), t("Ready to Served"));
        run.storeTable(t("04"), t("Available"), Json::array(),
                       Json::array({reservation("04", "Asha Mehta", "25/12/2030", "7:30 PM"),
                                    reservation("04", "Omar Haddad", "26/12/2030", "8:00 PM")}));
        run.storeTable(t("12"), t("Served"));
        // Width picks the layout: 599 gives the phone page, 600 the desktop one.
        kv::TablesPage* page = run.show(size.width() < 600, dir);
        if (kind == t("reservationDetails")) {
            // Table 04 is Available but has two bookings, which is what makes its card count as
            // reserved.
            QVERIFY(page->card(t("04"))->isReserved());
            page->card(t("04"))->openReservationDetails();
            QCOMPARE(run.page.topName(), t("reservationDetailsDialog"));
        }
        const auto saved =
            kvtest::saveSnapshot(run.page.widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(TablesSnapshotTest)
#include "tables_snapshot_test.moc"
