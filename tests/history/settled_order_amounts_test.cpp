// The amounts shown for a settled order: its totals block with taxes and discount, its row's
// total in the settled-order table and its lines' amounts, including stored amounts that cannot
// be read.
#include "history/settled_order_amounts.h"
#include "support/event_turns.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// One "kind|tax name|value" text per row, top to bottom.
QStringList rowTexts(const QList<kv::SettledOrderAmounts::TotalRow>& rows) {
    using Kind = kv::SettledOrderAmounts::TotalRow::Kind;
    QStringList out;
    for (const auto& row : rows) {
        // Whatever is not one of the three named kinds is written as "net". Rows other than taxes
        // are expected to have an empty tax name, which gives texts such as "sub||50.5".
        const char* kind = row.kind == Kind::SubTotal   ? "sub"
                           : row.kind == Kind::Tax      ? "tax"
                           : row.kind == Kind::Discount ? "discount"
                                                        : "net";
        out << QString::fromLatin1(kind) + u'|' + row.taxName + u'|' + row.value;
    }
    return out;
}

} // namespace

// Calls the static functions of SettledOrderAmounts directly on parsed JSON, with no page or table
// around them. The totals block is flattened by rowTexts() into one string per row, so a single
// comparison covers the kind, order, name and value of the rows. The remaining functions return
// one text each and are checked one after another.
class SettledOrderAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void totalRows_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("rows");
        // The taxes key is absent here, which counts as no taxes: the sub total keeps the stored
        // "50.5" and only the net total gains a second decimal.
        QTest::newRow("no tax: the total as stored")
            << t(R"({"total_amount":"50.5","discounted_amount":""})")
            << QStringList{t("sub||50.5"), t("net||50.50")};
        // Tax amounts may be text or numbers, even within one list: 105 - 2.5 - 2.5 = 100.00. The
        // missing discount key adds no row.
        QTest::newRow("two taxes come off the sub total")
            << t(R"({"total_amount":105,"taxes":[{"tax_name":"CGST","tax_amount":"2.5"},)"
                 R"({"tax_name":"SGST","tax_amount":2.5}]})")
            << QStringList{t("sub||100.00"), t("tax|CGST|2.50"), t("tax|SGST|2.50"),
                           t("net||105.00")};
        QTest::newRow("a discount")
            << t(R"({"total_amount":"105","discounted_amount":"5"})")
            << QStringList{t("sub||105"), t("discount||5.0"), t("net||100.00")};
        QTest::newRow("a discount stored as the text null")
            << t(R"({"total_amount":"20","discounted_amount":"null"})")
            << QStringList{t("sub||20"), t("net||20.00")};
        QTest::newRow("an unreadable discount")
            << t(R"({"total_amount":"20","discounted_amount":"five"})")
            << QStringList{t("sub||20"), t("discount||—"), t("net||—")};
        // The net total does not depend on the taxes, so it stays readable at 20.00 while the sub
        // total becomes a dash.
        QTest::newRow("an unreadable tax")
            << t(R"({"total_amount":"20","taxes":[{"tax_name":"VAT","tax_amount":"x"}]})")
            << QStringList{t("sub||—"), t("tax|VAT|—"), t("net||20.00")};
        QTest::newRow("no total") << t(R"({"taxes":[]})") << QStringList{t("sub||—"), t("net||—")};
    }
    void totalRows() {
        QFETCH(QString, order);
        QTEST(rowTexts(kv::SettledOrderAmounts::totalRows(Json::parse(order.toStdString()))),
              "rows");
    }

    // The table and the desktop dialog read an unreadable amount as 0; the phone page shows a
    // gap instead.
    void tableAndLineAmounts() {
        const auto parse = [](const char* text) { return Json::parse(text); };
        // The table total has the discount taken off: 50.00 - 5 = 45.00.
        QCOMPARE(kv::SettledOrderAmounts::tableTotalText(
                     parse(R"({"total_amount":"50.00","discounted_amount":"5"})")),
                 t("45.00"));
        QCOMPARE(kv::SettledOrderAmounts::tableTotalText(parse(R"({"total_amount":"fifty"})")),
                 t("0.00"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountText(
                     parse(R"({"order_item_price":"12.5","order_item_qty":2})")),
                 t("25.0"));
        // A missing price is read as 0 too, so the line shows 0.0 and not a dash.
        QCOMPARE(kv::SettledOrderAmounts::lineAmountText(parse(R"({"order_item_qty":2})")),
                 t("0.0"));
        // Price and quantity are passed separately, and a quantity stored as text is still read:
        // 12.5 times 2 is 25.0. In the next check "two" cannot be read, so the result is a dash.
        QCOMPARE(kv::SettledOrderAmounts::lineAmountOrGap(Json(12.5), Json("2")), t("25.0"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountOrGap(Json(12.5), Json("two")), t("—"));
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SettledOrderAmountsTest)
#include "settled_order_amounts_test.moc"
