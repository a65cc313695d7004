// The phone page of one settled order: its totals (every tax line shown and taken off the sub
// total), its line rows, the payment button's label and the bill that Print sends to a network
// printer.
#include "order_details_m_fixture.h"

#include "esc_pos/esc_pos_decoder.h"
#include "history/screens/view_details_page_m.h"
#include "menu/screens/line_detail_rows.h"
#include "printing/printer_record.h"
#include "support/printer_listener.h"

#include <QLabel>
#include <QPushButton>

using historyphonetest::HistoryPhone;
using historyphonetest::Json;
using menutest::t;

// Builds a stored order as JSON, makes it the only entry of the history list, opens its page and
// compares the texts the page shows, mostly with one data row per case. Each test function creates
// its own HistoryPhone on the stack, so the page and its order do not outlive the function. The
// print test goes further and reads the bytes that reach a local listener, while the snapshot test
// saves the window once per layout direction.
class ViewDetailsPageMTest : public QObject {
    Q_OBJECT

    // The page of the only settled order in the displayed list, pushed over the history.
    kv::ViewDetailsPageM* open(HistoryPhone& run, const Json& entry,
                               Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The list is filled before the page is created, so index 0 already names this entry. The
        // page is handed to the navigator and nothing here deletes it. Callers use the returned
        // pointer only while their HistoryPhone is alive.
        run.show(kvtest::phoneWindow, direction);
        run.history().setDisplayedPastOrdersList(Json::array({entry}));
        auto* page = new kv::ViewDetailsPageM(0);
        run.navigator()->push(page);
        run.settle();
        return page;
    }

private slots:
    // Qt Test runs this once before the other slots, so the fonts are installed before a page is
    // laid out.
    void initTestCase() { KitFonts::install(); }

    // Expected rows read "label|value", top to bottom. Each data row sets the total, the taxes and
    // the discount, so whatever the plain entry holds for these three keys has no effect on the
    // result.
    void totals_data() {
        QTest::addColumn<QString>("order"); // the keys that differ from a plain entry
        QTest::addColumn<QStringList>("rows");
        // The sub total is worked back from the stored total: 105.00 - 5 = 100.00. A discount of
        // "0" adds no row.
        QTest::newRow("one tax, no discount")
            << t(R"({"total_amount": "105.00", "taxes": [{"tax_name": "GST", "tax_amount": 5}],
                    "discounted_amount": "0"})")
            << QStringList{t("Sub Total|100.00"), t("GST|5.00"), t("Net Total|105.00")};
        // The discount lowers only the net total, 105.00 - 10 = 95.00, and the sub total stays at
        // 100.00. The discount is written with one decimal, the other amounts with two.
        QTest::newRow("a discount")
            << t(R"({"total_amount": "105.00", "taxes": [{"tax_name": "GST", "tax_amount": 5}],
                    "discounted_amount": "10"})")
            << QStringList{t("Sub Total|100.00"), t("GST|5.00"), t("Discount|10.0"),
                           t("Net Total|95.00")};
        // Both halves of a split tax are on the bill, so both are on the page and both come off.
        QTest::newRow("two taxes")
            << t(R"({"total_amount": "110.50", "taxes": [{"tax_name": "CGST", "tax_amount": 5.25},
                    {"tax_name": "SGST", "tax_amount": "5.25"}], "discounted_amount": "0"})")
            << QStringList{t("Sub Total|100.00"), t("CGST|5.25"), t("SGST|5.25"),
                           t("Net Total|110.50")};
        // With nothing to subtract, the sub total repeats the stored text "105.5", while the net
        // total is still formatted to two decimals. A discount stored as the text "null" counts as
        // none.
        QTest::newRow("no taxes: the total as stored")
            << t(R"({"total_amount": "105.5", "taxes": [], "discounted_amount": "null"})")
            << QStringList{t("Sub Total|105.5"), t("Net Total|105.50")};
        // A null in place of the list acts like an empty list, and an empty discount text like no
        // discount. The total may also be a JSON number, shown as "80" in the sub total.
        QTest::newRow("no taxes list at all")
            << t(R"({"total_amount": 80, "taxes": null, "discounted_amount": ""})")
            << QStringList{t("Sub Total|80"), t("Net Total|80.00")};
        // Both rows worked out from the total become a dash, but the tax row needs only its own
        // amount and still reads 5.00.
        QTest::newRow("an unreadable total")
            << t(R"({"total_amount": "abc", "taxes": [{"tax_name": "GST", "tax_amount": 5}],
                    "discounted_amount": "0"})")
            << QStringList{t("Sub Total|—"), t("GST|5.00"), t("Net Total|—")};
        // One unreadable tax is enough to blank the sub total, although 105.00 itself can be read.
        // An unreadable discount keeps its row, unlike a zero one, and blanks the net total.
        QTest::newRow("an unreadable tax and discount")
            << t(R"({"total_amount": "105.00", "taxes": [{"tax_name": "GST", "tax_amount": "x"}],
                    "discounted_amount": "ten"})")
            << QStringList{t("Sub Total|—"), t("GST|—"), t("Discount|—"), t("Net Total|—")};
    }
    void totals() {
        QFETCH(QString, order);
        HistoryPhone run;
        Json entry = HistoryPhone::pastEntry("1005", "Ravi", "Take Away", "0");
        // update() replaces whole top-level values, so the taxes of the data row take the place of
        // the entry's list and are not appended to it.
        entry.update(Json::parse(order.toStdString()));
        kv::ViewDetailsPageM* page = open(run, entry);
        QTEST(page->totalTexts(), "rows");
    }

    void lineRows() {
        HistoryPhone run;
        Json entry = HistoryPhone::pastEntry("1005", "Ravi", "Take Away", "105.00");
        // Unit price 40 and quantity 3 give the 120.0 checked below, while the size row quotes the
        // unit price, "+Rs. 40".
        Json sized = HistoryPhone::line("Farmhouse Pizza", 40, 3);
        sized["order_size"] = "Large";
        sized["custom_desc"] =
            Json::array({{{"item_cust_category", "Toppings"}, {"item_cust_values", "Cheese,"}}});
        // The text starts with a comma, so splitting it gives an empty first piece. That is the
        // empty string expected between the add-on row and "Spice:Hot".
        sized["preference_names"] = ",Spice:Hot,Crust:Thin";
        sized["item_notes"] = "less salt";
        entry["items"] = Json::array({HistoryPhone::line("Paneer Tikka", 120, 2), sized,
                                      HistoryPhone::line("Lime Soda", "x", 1)});
        kv::ViewDetailsPageM* page = open(run, entry);
        // The rows are found by object name and checked by position, so they must come back in the
        // order of the entry's items.
        const QList<QWidget*> rows = page->findChildren<QWidget*>(t("viewDetailsLine"));
        QCOMPARE(rows.size(), 3);
        auto textOf = [](QWidget* row, const char* name) {
            return row->findChild<QLabel*>(t(name))->text();
        };
        QCOMPARE(textOf(rows[0], "viewDetailsLineQty"), t("2 X"));
        QCOMPARE(textOf(rows[0], "viewDetailsLineAmount"), t("240.0"));
        // A line without options still has its LineDetailRows widget, only with no texts in it.
        QCOMPARE(rows[0]->findChild<kv::LineDetailRows*>()->rowTexts(), QStringList{});
        QCOMPARE(textOf(rows[1], "viewDetailsLineAmount"), t("120.0"));
        QCOMPARE(rows[1]->findChild<kv::LineDetailRows*>()->rowTexts(),
                 (QStringList{t("Size: Large (+Rs. 40)"), t("Toppings - Cheese,"), QString(),
                              t("Spice:Hot"), t("Crust:Thin"), t("Item Note: less salt")}));
        // The line after one with options has none of them; a price that is no number shows so.
        QCOMPARE(rows[2]->findChild<kv::LineDetailRows*>()->rowTexts(), QStringList{});
        QCOMPARE(textOf(rows[2], "viewDetailsLineAmount"), t("—"));
    }

    // Just "CASH" and "Card" have labels of their own here. Another method such as UPI, or an
    // empty one, falls back to "Other".
    void paymentLabel_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::newRow("CASH") << t("CASH") << t("Cash");
        QTest::newRow("Card") << t("Card") << t("Card/Online");
        QTest::newRow("UPI") << t("UPI") << t("Other");
        QTest::newRow("empty") << QString() << t("Other");
    }
    void paymentLabel() {
        QFETCH(QString, method);
        HistoryPhone run;
        Json entry = HistoryPhone::pastEntry("1005", "Ravi", "Take Away", "105.00");
        entry["payment_method"] = method.toStdString();
        QTEST(open(run, entry)->paymentButton()->text(), "label");
    }

    // Print sends the settled order's bill, marked paid and headed by its number, to the saved
    // printer with the bill role.
    void printSendsTheBill() {
        HistoryPhone run;
        kvtest::PrinterListener printer;
        printer.setHostNumber(3);
        QVERIFY(printer.listen());
        // The address is saved twice: in the full record and in the separate IP list set next.
        // Both entries have to name the same printer.
        kv::AppPref::setPrinterList(
            {kv::PrinterRecord(t("127.0.0.3"), kv::PrinterRecord::lanType(), t("9100")).toText()});
        kv::AppPref::setPrinterIPList({t("127.0.0.3")});
        kv::AppPref::setDisplayLanMenu(); // tickets in the shop's first language
        // The port comes from the listener once it is listening, not from the "9100" written in
        // the saved record.
        run.printer().setNetworkSettings({printer.port(), 2000, 50});
        const Json entry = HistoryPhone::dayOfOrders().at(1);
        kv::ViewDetailsPageM* page = open(run, entry);
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        // Waiting for the connection to close means the whole bill has arrived before its bytes
        // are decoded.
        QVERIFY(printer.waitForClosed(1));
        QCOMPARE(printer.connections().size(), 1);
        const kvtest::EscPosDecoded bill = kvtest::decodeEscPos(printer.connections().at(0).bytes);
        QVERIFY2(bill.ok(), qPrintable(bill.text()));
        const QString text = bill.text();
        for (const char* expected : {"1007", "P A I D", "Paneer Tikka", "Lime Soda", "<cut>"})
            QVERIFY2(text.contains(t(expected)), expected);
        // "U N P A I D" contains "P A I D", so the loop above would also accept an unpaid bill.
        // This check tells the two apart.
        QVERIFY(!text.contains(t("U N P A I D")));
        QCOMPARE(run.takeToasts(), QStringList{});
    }

    void snapshots_data() {
        // The direction is stored as an int and cast back to the Qt enum in snapshots().
        QTest::addColumn<int>("direction");
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QString name =
                kvtest::snapshotName(t("view_details_page_m"), kvtest::phoneWindow, direction);
            QTest::newRow(name.toUtf8().constData()) << int(direction);
        }
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        HistoryPhone run;
        // The locale changes before the page is opened, so the page builds its texts in Arabic.
        if (layout == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        // The two taxes make 15.50, so the sub total is 365.50 - 15.50 = 350.00 and the net total
        // 365.50 - 20 = 345.50.
        Json entry = HistoryPhone::pastEntry(
            "1007", "Asha Rao", "Dine In", "365.50",
            Json::array({HistoryPhone::tax("CGST", 7.75), HistoryPhone::tax("SGST", 7.75)}), "20",
            "Card");
        Json sized = HistoryPhone::line("Farmhouse Pizza", 70, 1);
        sized["order_size"] = "Large";
        sized["preference_names"] = ",Spice:Hot";
        sized["item_notes"] = "less salt";
        entry["items"].push_back(sized);
        open(run, entry, layout);
        // The data row's tag is the name made by snapshotName(), so it serves again here as the
        // name to save under.
        QVERIFY(kvtest::saveSnapshot(run.window(), QString::fromUtf8(QTest::currentDataTag())));
    }
};

// The page is a widget and needs the full application object this macro creates. The moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ViewDetailsPageMTest)
#include "view_details_page_m_test.moc"
