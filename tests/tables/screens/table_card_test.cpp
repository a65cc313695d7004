// What a table card reads from its record: the running total of a cooking table, the overdue
// check on today's reservations when the card is made (at the table state's clock), and the
// cancel action of the reservation details.
#include "tables_fixture.h"

#include <QLabel>
#include <QPushButton>

using namespace tablestest;

namespace {

// The customer names of the table's stored reservations, in list order.
QStringList customersOf(TablesRun& run, const QString& table) {
    // An entry without a customer_name adds an empty string, so the result still has one item for
    // each reservation.
    QStringList names;
    for (const Json& entry : run.record(table)->reservationList)
        names << QString::fromStdString(entry.value("customer_name", std::string()));
    return names;
}

} // namespace

// Each test builds its own TablesRun, stores its records and only then calls show(), because the
// cards read their records as they are made. The checks then look up child widgets by object name
// or read the record back from the table box.
class TableCardTest : public QObject {
    Q_OBJECT
private slots:
    // The amounts are strings and the total has two decimals: "100.0" and "50.5" give 150.50.
    void cookingTotalAddsEveryKot() {
        TablesRun run;
        const Json kots = Json::array({Json{{"kot", "AB-1"}, {"orderTotalAmount", "100.0"}},
                                       Json{{"kot", "AB-2"}, {"orderTotalAmount", "50.5"}}});
        run.storeTable(t("02"), t("Cooking"), kots);
        run.storeTable(t("03"), t("Served"), kots);
        kv::TablesPage* page = run.show(false);
        QCOMPARE(page->card(t("02"))->findChild<QLabel*>(t("tableTotal"))->text(),
                 t("Total: Rs. 150.50"));
        // Table 03 holds the same kots, so it is the status that decides whether the label exists.
        QVERIFY(!page->card(t("03"))->findChild<QLabel*>(t("tableTotal")));
    }

    void overdueCheckAtCardCreation_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("kept"); // customer names left on the table
        const QStringList all{t("Asha"), t("Bela"), t("Chen")};
        // 14 minutes 59 seconds after the booked time is still in time; the limit is reached at 15
        // full minutes.
        QTest::newRow("7:14 PM keeps the 7:00 PM one") << QTime(19, 14, 59) << all;
        // Asha and Bela are neighbours in the list, so a loop that skips the entry after a removed
        // one would leave Bela behind.
        QTest::newRow("7:15 PM cancels 7:00 and 7:00 next to it")
            << QTime(19, 15) << QStringList{t("Chen")};
        // Chen is booked for the day before, and the check only touches reservations dated today.
        QTest::newRow("11:59 PM still keeps another day's")
            << QTime(23, 59) << QStringList{t("Chen")};
    }
    void overdueCheckAtCardCreation() {
        QFETCH(QTime, now);
        QFETCH(QStringList, kept);
        TablesRun run;
        const QDate today(2024, 5, 10);
        // The clock has to be set before show(), since making the card runs the overdue check.
        run.tables().setClock([today, now] { return QDateTime(today, now); });
        run.storeTable(t("05"), t("Available"), Json::array(),
                       Json::array({reservation("05", "Asha", "10/05/2024", "7:00 PM"),
                                    reservation("05", "Bela", "10/05/2024", "7:00 PM"),
                                    reservation("05", "Chen", "09/05/2024", "1:00 PM")}));
        kv::TablesPage* page = run.show(false);
        QCOMPARE(customersOf(run, t("05")), kept);
        // Chen remains in every row, so the table stays reserved whichever bookings were
        // cancelled.
        QVERIFY(page->card(t("05"))->isReserved());
        QVERIFY(page->card(t("05"))->findChild<QWidget*>(t("reservationInfo")));
    }

    // At 23:00 the only booking, for 7:00 PM, is four hours past, so the list empties and both the
    // reserved state and the info widget go.
    void lastReservationGoneHidesTheInfo() {
        TablesRun run;
        run.tables().setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(23, 0)); });
        run.storeTable(t("05"), t("Available"), Json::array(),
                       Json::array({reservation("05", "Asha", "10/05/2024", "7:00 PM")}));
        kv::TablesPage* page = run.show(false);
        QVERIFY(run.record(t("05"))->reservationList.empty());
        QVERIFY(!page->card(t("05"))->isReserved());
        QVERIFY(!page->card(t("05"))->findChild<QWidget*>(t("reservationInfo")));
    }

    void cancelFromTheDetails_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    void cancelFromTheDetails() {
        QFETCH(bool, phone);
        TablesRun run;
        // This comes after TablesRun, whose constructor resets the shared pages, and before the
        // click that opens the home page.
        TablesRun::installStandIn(kv::SharedPages::Page::CashierHome, t("homePage"));
        // No clock is set here; with dates this far ahead none counts as today's, and all three
        // last until the click.
        run.storeTable(t("05"), t("Available"), Json::array(),
                       Json::array({reservation("05", "Asha", "25/12/2030", "7:00 PM"),
                                    reservation("05", "Bela", "25/12/2030", "8:00 PM"),
                                    reservation("05", "Chen", "26/12/2030", "1:00 PM")}));
        kv::TablesPage* page = run.show(phone);
        QTest::mouseClick(page->card(t("05"))->findChild<QWidget*>(t("reservationInfo")),
                          Qt::LeftButton);
        QCOMPARE(run.page.topName(), t("reservationDetailsDialog"));
        QWidget* dialog = run.page.navigator()->topRoute()->widget();
        QCOMPARE(dialog->width(), phone ? run.page.navigator()->width() : 350);
        QCOMPARE(dialog->height(), 300);
        QCOMPARE(dialog->findChild<QLabel*>(t("reservationDetailsTitle"))->text(),
                 t("Reservation Details (3)"));

        // Card 0 is the first entry in list order, Asha.
        QTest::mouseClick(dialog->findChild<QWidget*>(t("reservationCard_0"))
                              ->findChild<QPushButton*>(t("cancelReservationButton")),
                          Qt::LeftButton);
        QCOMPARE(customersOf(run, t("05")), (QStringList{t("Bela"), t("Chen")}));
        // Two reservations remain, so the mark must survive the cancel.
        QCOMPARE(run.record(t("05"))->reservationMark, t("Reserved"));
        QCOMPARE(run.page.topName(), phone ? t("homePageM") : t("homePage"));
        // The home page has replaced both the dialog and the tables page, so their pointers are
        // not used from here on.
        QCOMPARE(run.page.navigator()->depth(), 1);
        const QList<ToastRequest> shown = run.page.takeToasts();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, ToastKind::Failure);
        QCOMPARE(shown.first().message, t("Reservation Cancel of Table Number 05"));
    }
};

// The cards are widgets and need the QApplication this macro creates; the moc include below is
// needed because the Q_OBJECT class sits in a .cpp file.
QTEST_MAIN(TableCardTest)
#include "table_card_test.moc"
