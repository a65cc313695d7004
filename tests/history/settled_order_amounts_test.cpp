// The amounts shown for a settled order: its totals block with taxes and discount, its row's
// total in the settled-order table and its lines' amounts, including stored amounts that cannot
// be read.
#include "history/settled_order_amounts.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// One "kind|tax name|value" text per row, top to bottom.
QStringList rowTexts(const QList<kv::SettledOrderAmounts::TotalRow>& rows) {
    using Kind = kv::SettledOrderAmounts::TotalRow::Kind;
    QStringList out;
    for (const auto& row : rows) {
        const char* kind = row.kind == Kind::SubTotal   ? "sub"
                           : row.kind == Kind::Tax      ? "tax"
                           : row.kind == Kind::Discount ? "discount"
                                                        : "net";
        out << QString::fromLatin1(kind) + u'|' + row.taxName + u'|' + row.value;
    }
    return out;
}

} // namespace

class SettledOrderAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void totalRows_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no tax: the total as stored")
            << q(R"({"total_amount":"50.5","discounted_amount":""})")
            << QStringList{q("sub||50.5"), q("net||50.50")};
        QTest::newRow("two taxes come off the sub total")
            << q(R"({"total_amount":105,"taxes":[{"tax_name":"CGST","tax_amount":"2.5"},)"
                 R"({"tax_name":"SGST","tax_amount":2.5}]})")
            << QStringList{q("sub||100.00"), q("tax|CGST|2.50"), q("tax|SGST|2.50"),
                           q("net||105.00")};
        QTest::newRow("a discount")
            << q(R"({"total_amount":"105","discounted_amount":"5"})")
            << QStringList{q("sub||105"), q("discount||5.0"), q("net||100.00")};
        QTest::newRow("a discount stored as the text null")
            << q(R"({"total_amount":"20","discounted_amount":"null"})")
            << QStringList{q("sub||20"), q("net||20.00")};
        QTest::newRow("an unreadable discount")
            << q(R"({"total_amount":"20","discounted_amount":"five"})")
            << QStringList{q("sub||20"), q("discount||—"), q("net||—")};
        QTest::newRow("an unreadable tax")
            << q(R"({"total_amount":"20","taxes":[{"tax_name":"VAT","tax_amount":"x"}]})")
            << QStringList{q("sub||—"), q("tax|VAT|—"), q("net||20.00")};
        QTest::newRow("no total") << q(R"({"taxes":[]})") << QStringList{q("sub||—"), q("net||—")};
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
        QCOMPARE(kv::SettledOrderAmounts::tableTotalText(
                     parse(R"({"total_amount":"50.00","discounted_amount":"5"})")),
                 q("45.00"));
        QCOMPARE(kv::SettledOrderAmounts::tableTotalText(parse(R"({"total_amount":"fifty"})")),
                 q("0.00"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountText(
                     parse(R"({"order_item_price":"12.5","order_item_qty":2})")),
                 q("25.0"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountText(parse(R"({"order_item_qty":2})")),
                 q("0.0"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountOrGap(Json(12.5), Json("2")), q("25.0"));
        QCOMPARE(kv::SettledOrderAmounts::lineAmountOrGap(Json(12.5), Json("two")), q("—"));
    }
};

QTEST_GUILESS_MAIN(SettledOrderAmountsTest)
#include "settled_order_amounts_test.moc"
