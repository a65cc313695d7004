// The desktop details panel: what it shows of the selected web order, how a selection made
// without a notification reaches it, and the bill its "Print Bill" sends.
#include "view_details_fixture.h"

#include "online/screens/online_view_details_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

using detailstest::DetailsRun;
using detailstest::Json;
using detailstest::shownChild;
using detailstest::t;
using detailstest::visibleTexts;

// Drives the real panel inside a desktop window and checks the texts a user would see. Each test
// builds its own DetailsRun, so no order, printer or window carries over to the next. The usual
// path is open(), which puts the panel on screen, then showing(), which selects an order through
// the run's ordering object and lets the panel redraw, then a comparison of the visible texts.
// open() must come first, because showing() looks the panel up in the window.
class OnlineViewDetailsPageTest : public QObject {
    Q_OBJECT

    // The panel as the right-hand column of a desktop window, beside an empty list area.
    kv::OnlineViewDetailsPage* open(DetailsRun& run,
                                    Qt::LayoutDirection direction = Qt::LeftToRight) {
        run.show(kvtest::desktopWindow, direction);
        auto* screen = new QWidget;
        auto* row = new QHBoxLayout(screen);
        row->setContentsMargins(0, 0, 0, 0);
        // Stretch 2 here against 1 for the panel leaves the panel about a third of the window's
        // width.
        row->addStretch(2);
        auto* panel = new kv::OnlineViewDetailsPage;
        // The layout makes the panel a child of the screen, so callers get a pointer they don't
        // own.
        row->addWidget(panel, 1);
        run.window.navigator()->push(screen);
        run.settle();
        return panel;
    }
    // Selects with the notification on, then settles, so the texts read afterwards belong to the
    // new order. Returns null if no panel is in the window.
    static kv::OnlineViewDetailsPage* showing(DetailsRun& run, const Json& order) {
        run.ordering().setSelectedOrder(order);
        auto* panel = run.window.widget()->findChild<kv::OnlineViewDetailsPage*>();
        run.settle();
        return panel;
    }

private slots:
    // Qt Test calls this once, before the first test, so all panels are laid out with the same
    // fonts.
    void initTestCase() { KitFonts::install(); }

    void emptySelection() {
        DetailsRun run;
        kv::OnlineViewDetailsPage* panel = open(run);
        const QStringList texts = visibleTexts(panel);
        // Compares the whole list, so a leftover label from the order view fails here too.
        QCOMPARE(texts, (QStringList{t("No Order Details Found!"), t("Tap To View Details")}));
        QVERIFY(!shownChild<QPushButton>(panel, t("viewDetailsPrintBill")));
    }

    // A card's "View Details" announces nothing: the panel's own clock brings the order in, and
    // an emptied selection (a tab change, which does announce) empties it at once.
    void selectionWithoutNotification() {
        DetailsRun run;
        kv::OnlineViewDetailsPage* panel = open(run);
        QCOMPARE(panel->redrawTimer()->interval(), 1000);
        QVERIFY(panel->redrawTimer()->isActive());
        {
            // Holds back the signals of the ordering object until the closing brace. The later
            // setSelectedOrder() call lies outside it and announces itself as usual.
            const QSignalBlocker silent(&run.ordering());
            run.ordering().setSelectedOrder(detailstest::webOrder());
        }
        run.settle();
        // Still the old content: nothing was announced, and the one-second clock isn't expected to
        // have ticked during settle(). This shows that the text found below came from the clock.
        QVERIFY(!visibleTexts(panel).contains(t("#7001")));
        // Shortens the wait; QTRY_VERIFY keeps the event loop running so the timer can fire.
        panel->setRedrawInterval(std::chrono::milliseconds(1));
        QTRY_VERIFY(visibleTexts(panel).contains(t("#7001")));
        run.ordering().setSelectedOrder(Json::object());
        run.settle();
        QVERIFY(visibleTexts(panel).contains(t("No Order Details Found!")));
    }

    void orderType_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("delivery");
        QTest::newRow("Home Delivery") << t("Home Delivery") << true;
        QTest::newRow("Take Away") << t("Take Away") << false;
        QTest::newRow("Dine In") << t("Dine In") << false;
    }
    void orderType() {
        QFETCH(QString, method);
        QFETCH(bool, delivery);
        DetailsRun run;
        open(run);
        // The bytes from toUtf8() live until the end of the full expression, so the pointer stays
        // valid while webOrder() reads it.
        kv::OnlineViewDetailsPage* panel =
            showing(run, detailstest::webOrder(method.toUtf8().constData()));
        const QStringList texts = visibleTexts(panel);
        // One flag covers address, charge label and charge: all three show for a delivery, and
        // none of them otherwise.
        QCOMPARE(texts.contains(t("12 Lake View, Koregaon Park")), delivery);
        QCOMPARE(texts.contains(t("Delivery Charges :")), delivery);
        QCOMPARE(texts.contains(t("Rs. 30")), delivery);
        // contains() matches whole texts, so the leading space in " Rs. 287.50" counts. That total
        // is the same for all three methods, even where the 30 for delivery isn't listed.
        for (const char* always :
             {"#7001", "Meera Shah", "09:15 AM", "9811111111", "meera@example.com", "09:45 AM",
              "Online", "Sub Total", "240.00", "Payment Fee :", "5.5", "GST", "12.00", "Paid Total",
              " Rs. 287.50"})
            QVERIFY2(texts.contains(t(always)), always);
    }

    // The totals block by what the order carries, and values of the wrong kind shown as 0.
    void totals_data() {
        QTest::addColumn<QString>("change");   // merged over the plain order
        QTest::addColumn<QStringList>("rows"); // label and value texts from "Sub Total" on
        const QStringList tail = {t("Paid Total"), t(" Rs. 287.50")};
        QTest::newRow("fee, charges and a tax")
            << t("{}")
            << QStringList{t("Sub Total"),          t("240.00"), t("Payment Fee :"), t("5.5"),
                           t("Delivery Charges :"), t("Rs. 30"), t("GST"),           t("12.00")} +
                   tail;
        // A fee of 0 drops its row instead of showing "0". The total comes from totalAmount and
        // isn't summed from the rows: 12.5 gives " Rs. 12.50" beneath a sub total of 240.00.
        QTest::newRow("no fee, no taxes, two decimals")
            << t(R"({"paymentfees": 0, "FoodTaxList": [], "Delivery_method": "Take Away",
                    "totalAmount": 12.5})")
            << QStringList{t("Sub Total"), t("240.00"), t("Paid Total"), t(" Rs. 12.50")};
        // A null fee counts as no fee. TaxPercentage is shown as the amount itself, not applied to
        // the sub total: 6 gives "6.00", not 14.40. A numeric string works too, and "6.125" rounds
        // up to "6.13".
        QTest::newRow("two taxes, amounts with two decimals")
            << t(R"({"paymentfees": null, "Delivery_method": "Dine In", "FoodTaxList":
                    [{"TaxName": "CGST", "TaxPercentage": 6}, {"TaxName": "SGST",
                    "TaxPercentage": "6.125"}]})")
            << QStringList{t("Sub Total"), t("240.00"), t("CGST"),
                           t("6.00"),      t("SGST"),   t("6.13")} +
                   tail;
        // "abc" counts as a fee of 0, so its row goes, while the total row stays and shows 0.00.
        // The sub total keeps the form it arrives in, so the number 240 gets no decimals. A tax
        // object outside a list gives no tax row.
        QTest::newRow("values of the wrong kind")
            << t(R"({"paymentfees": "abc", "Delivery_method": "Dine In", "totalAmount": "x",
                    "amountN": 240, "FoodTaxList": {"TaxName": "GST"}})")
            << QStringList{t("Sub Total"), t("240"), t("Paid Total"), t(" Rs. 0.00")};
    }
    void totals() {
        QFETCH(QString, change);
        DetailsRun run;
        open(run);
        Json order = detailstest::webOrder();
        // Overwrites just the keys named in the change; the rest of the plain order stays.
        order.update(Json::parse(change.toStdString()));
        const QStringList texts = visibleTexts(showing(run, order));
        const qsizetype from = texts.indexOf(t("Sub Total"));
        QVERIFY(from >= 0);
        // Runs to the end of the texts, so an unexpected row after the total fails as well.
        QTEST(texts.mid(from), "rows");
    }

    // Each item row: name, quantity, price and amount, then its option lines when it has them.
    void itemRows_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("texts"); // from the header row on, before "Sub Total"
        const QStringList head = {t("Items"), t("Qty"), t("Price"), t("Amount")};
        // Prices and amounts keep the form they have in the JSON: 120.0 shows as "120.0", while 20
        // in the next case shows as "20".
        QTest::newRow("options shown")
            << t(R"([{"itemName": "Masala Dosa", "quantity": 2, "price": 120.0, "amount": 240.0,
                    "customdetails": "Chutney : Coconut", "preferences": "Spice:Hot"}])")
            << head + QStringList{t("Masala Dosa"),       t("2"),        t("120.0"), t("240.0"),
                                  t("Chutney : Coconut"), t("Spice:Hot")};
        // " : " is a customisation with nothing on either side of the colon, and gives no line,
        // just like null, an empty text or a missing key.
        QTest::newRow("no customisation, no preferences")
            << t(R"([{"itemName": "Tea", "quantity": 1, "price": 20, "amount": 20,
                    "customdetails": " : "}, {"itemName": "Vada", "quantity": 3, "price": 15,
                    "amount": 45, "customdetails": null, "preferences": ""}])")
            << head + QStringList{t("Tea"),  t("1"), t("20"), t("20"),
                                  t("Vada"), t("3"), t("15"), t("45")};
        // The first item gives "7", "0" and "5": a quantity of "2" is text and counts as 0, a null
        // price and a list as amount leave no text, and the preference 5 is shown. The other two
        // entries give just a "0" each, for 2.5 isn't a whole number and "junk" has no fields.
        QTest::newRow("values of the wrong kind")
            << t(R"([{"itemName": 7, "quantity": "2", "price": null, "amount": [1],
                    "customdetails": {"a": 1}, "preferences": 5}, {"quantity": 2.5}, "junk"])")
            << head + QStringList{t("7"), t("0"), t("5"), t("0"), t("0")};
        // The inner quotes belong to the JSON, so the list is replaced by a plain string and only
        // the header row remains.
        QTest::newRow("no list") << t(R"("Masala Dosa")") << head;
        QTest::newRow("null list") << t("null") << head;
    }
    void itemRows() {
        QFETCH(QString, items);
        DetailsRun run;
        open(run);
        Json order = detailstest::webOrder();
        order["OrderItemList"] = Json::parse(items.toStdString());
        const QStringList texts = visibleTexts(showing(run, order));
        const qsizetype from = texts.indexOf(t("Items"));
        const qsizetype to = texts.indexOf(t("Sub Total"));
        // indexOf() gives -1 for a missing label, so this also fails when "Sub Total" isn't there.
        QVERIFY(from >= 0 && to > from);
        QTEST(texts.mid(from, to - from), "texts");
    }

    // An empty number leaves its slot empty; the e-mail keeps its place on the right.
    void contactSlots() {
        DetailsRun run;
        open(run);
        Json order = detailstest::webOrder();
        order["MobileNo"] = "";
        kv::OnlineViewDetailsPage* panel = showing(run, order);
        QVERIFY(!shownChild<QLabel>(panel, t("viewDetailsMobile")));
        QLabel* email = shownChild<QLabel>(panel, t("viewDetailsEmail"));
        QVERIFY(email);
        // mapTo() gives the position within the panel; beyond half its width means the e-mail
        // didn't slide into the empty slot.
        QVERIFY(email->mapTo(panel, QPoint(0, 0)).x() > panel->width() / 2);
    }

    void printBillSendsTheOnlineBill() {
        DetailsRun run;
        // Saved before the click, since without a printer the click ends in a toast, as the next
        // test shows.
        run.savePrinter();
        open(run);
        kv::OnlineViewDetailsPage* panel = showing(run, detailstest::webOrder());
        QTest::mouseClick(shownChild<QPushButton>(panel, t("viewDetailsPrintBill")),
                          Qt::LeftButton);
        // Waits until the connection has closed, so the ticket is complete when it is read.
        QVERIFY(run.printer.waitForClosed(1));
        QCOMPARE(run.printer.connections().size(), 1);
        const QString bill = run.tickets().at(0);
        for (const char* expected : {"Meera Shah", "Masala Dosa", "Net Total", "<cut>"})
            QVERIFY2(bill.contains(t(expected)), expected);
        QVERIFY(!bill.contains(t("KOT")));
        QCOMPARE(run.takeToasts(), QStringList());
    }

    void printBillWithoutPrinter() {
        DetailsRun run;
        open(run);
        kv::OnlineViewDetailsPage* panel = showing(run, detailstest::webOrder());
        QTest::mouseClick(shownChild<QPushButton>(panel, t("viewDetailsPrintBill")),
                          Qt::LeftButton);
        QCOMPARE(run.takeToasts(), QStringList{t("No Printer Found!")});
    }

    // The screen closing takes the panel and its clock; a later change reaches nobody.
    void clockGoesWithThePanel() {
        DetailsRun run;
        kv::OnlineViewDetailsPage* panel = open(run);
        // QPointer turns null when the timer is destroyed, which shows that the timer dies with
        // the panel.
        QPointer<QTimer> clock(panel->redrawTimer());
        run.window.navigator()->pop();
        // Deleting a child widget also removes it from its parent, so the screen won't delete it a
        // second time.
        delete panel;
        QVERIFY(!clock);
        // Nothing is compared after this; the test passes if announcing an order to a deleted
        // panel does no harm.
        run.ordering().setSelectedOrder(detailstest::webOrder());
        run.settle();
    }

    void snapshots_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("direction");
        for (const char* kind : {"empty", "order"})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                // The row name doubles as the snapshot's name: snapshots() reads it back through
                // currentDataTag().
                const QString name = kvtest::snapshotName(t("view_details_page_") + t(kind),
                                                          kvtest::desktopWindow, direction);
                QTest::newRow(name.toUtf8().constData()) << t(kind) << int(direction);
            }
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(int, direction);
        DetailsRun run;
        open(run, Qt::LayoutDirection(direction));
        if (kind == u"order") {
            Json order = detailstest::webOrder();
            // Adds a second row without option lines. The totals stay as they are, since they
            // don't come from the items.
            order["OrderItemList"].push_back({{"itemName", "Filter Coffee"},
                                              {"quantity", 1},
                                              {"price", 40},
                                              {"amount", 40},
                                              {"customdetails", " : "},
                                              {"preferences", ""}});
            showing(run, order);
        }
        QVERIFY(
            kvtest::saveSnapshot(run.window.widget(), QString::fromUtf8(QTest::currentDataTag())));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(OnlineViewDetailsPageTest)
#include "online_view_details_page_test.moc"
