/*
 * Checks how loosely typed JSON tax records are read: single values turned into form text, and the
 * store tax, tax item and registration types built from them. The same value may arrive as a
 * number, text or null, or not at all, and the rows fix what each case reads as. The listOf
 * functions must pass over elements that are no records, such as the error text of a failed
 * request, without failing. The tests share no state, so they can run in any order.
 */
#include "foundation/record_text.h"
#include "foundation/tax_records.h"
#include "support/json_metatype.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// Rows are written as JSON source because the kind of number matters: 18 parses as an integer and
// 18.0 as a real. Malformed text throws.
Json parsed(const char* text) {
    return Json::parse(text);
}

// Compared as text because nlohmann treats 18 and 18.0 as equal values, while their dumps differ.
// Key order shows in the text too.
QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// Joins the ids in list order, so one comparison covers which taxes were kept and in what order.
// An empty list gives an empty text.
QString idsOf(const QList<kv::StoreTax>& taxes) {
    QStringList ids;
    for (const auto& tax : taxes)
        ids.append(QString::number(tax.taxId()));
    return ids.join(u',');
}

} // namespace

// Each test takes its rows from the _data slot of the same name, except taxItemListOf, which has
// its input inline.
class TaxRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // The text a form is filled with: numbers keep their kind, null is never the text "null".
    void recordValueText_data() {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("expected");

        QTest::newRow("missing") << parsed(R"({"other":1})") << QString();
        QTest::newRow("null") << parsed(R"({"v":null})") << QString();
        QTest::newRow("text") << parsed(R"({"v":"7.50"})") << u"7.50"_qs;
        // QCOMPARE treats a null and an empty QString as equal, so this row accepts either.
        QTest::newRow("empty text") << parsed(R"({"v":""})") << QString();
        QTest::newRow("integer") << parsed(R"({"v":18})") << u"18"_qs;
        QTest::newRow("negative") << parsed(R"({"v":-3})") << u"-3"_qs;
        // The fraction must stay: 18.0 reads as "18.0" and not "18".
        QTest::newRow("whole real") << parsed(R"({"v":18.0})") << u"18.0"_qs;
        QTest::newRow("real") << parsed(R"({"v":0.1})") << u"0.1"_qs;
        // The largest unsigned 64-bit value. Reading it as a signed integer or as a double would
        // change its digits.
        QTest::newRow("large unsigned")
            << parsed(R"({"v":18446744073709551615})") << u"18446744073709551615"_qs;
        QTest::newRow("true") << parsed(R"({"v":true})") << u"true"_qs;
        QTest::newRow("false") << parsed(R"({"v":false})") << u"false"_qs;
        QTest::newRow("list") << parsed(R"({"v":[1,"a"]})") << u"[1,\"a\"]"_qs;
        // Lists and maps come out as compact JSON with their keys in the original order, here b
        // before a.
        QTest::newRow("map") << parsed(R"({"v":{"b":2,"a":1}})") << u"{\"b\":2,\"a\":1}"_qs;
        // A record that is not an object has no keys to look up and must give an empty text
        // instead of an exception.
        QTest::newRow("record is a list") << parsed(R"([{"v":1}])") << QString();
        QTest::newRow("record is a text") << Json("v") << QString();
    }
    void recordValueText() {
        QFETCH(Json, record);
        QFETCH(QString, expected);
        const QString text = kv::recordValueText(record, "v");
        QCOMPARE(text, expected);
        QVERIFY(!text.isNull() || expected.isEmpty());
    }

    void storeTaxFields_data() {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inclusive");

        QTest::newRow("real percentage, exclusive")
            << parsed(R"({"food_shop_tax_id":4,"tax_name":"GST","tax_percentage":18.0,)"
                      R"("tax_type":0})")
            << u"18.0"_qs << u"GST"_qs << false;
        QTest::newRow("integer percentage, inclusive")
            << parsed(R"({"food_shop_tax_id":4,"tax_name":"GST","tax_percentage":18,)"
                      R"("tax_type":1})")
            << u"18"_qs << u"GST"_qs << true;
        // Any type other than zero counts as inclusive, here 2. The numeric name 5 must read as
        // the text "5".
        QTest::newRow("text percentage, type 2")
            << parsed(R"({"food_shop_tax_id":4,"tax_name":5,"tax_percentage":"7.5",)"
                      R"("tax_type":2})")
            << u"7.5"_qs << u"5"_qs << true;
        // Zero is recognised as text too, and in a later row as the real 0.0. Null fields read as
        // empty text.
        QTest::newRow("type as text 0")
            << parsed(R"({"food_shop_tax_id":4,"tax_name":null,"tax_percentage":null,)"
                      R"("tax_type":"0"})")
            << QString() << QString() << false;
        QTest::newRow("type as text 1")
            << parsed(R"({"food_shop_tax_id":4,"tax_percentage":"7","tax_type":"1"})") << u"7"_qs
            << QString() << true;
        QTest::newRow("type 0.0") << parsed(R"({"food_shop_tax_id":4,"tax_type":0.0})") << QString()
                                  << QString() << false;
        // Only 0 marks an exclusive tax; a record that names no type is not one.
        QTest::newRow("type absent")
            << parsed(R"({"food_shop_tax_id":4})") << QString() << QString() << true;
    }
    void storeTaxFields() {
        QFETCH(Json, record);
        QFETCH(QString, percentage);
        QFETCH(QString, name);
        QFETCH(bool, inclusive);
        const kv::StoreTax tax(record);
        QCOMPARE(tax.taxId(), 4);
        QCOMPARE(tax.percentage(), percentage);
        QCOMPARE(tax.name(), name);
        QCOMPARE(tax.isInclusive(), inclusive);
        // Saving knows two types, so a record with type 2 is saved as 1.
        QCOMPARE(tax.saveType(), inclusive ? 1 : 0);
        // taxType() hands back the value as it came, so "0" stays text and 2 stays 2. An absent
        // key must give null.
        const auto type = record.find("tax_type");
        QCOMPARE(dumped(tax.taxType()), dumped(type == record.end() ? Json() : *type));
    }

    // A row that yields taxes must end with a valid record, because the test compares the last tax
    // with the last element of the list.
    void storeTaxListOf_data() {
        QTest::addColumn<Json>("list");
        QTest::addColumn<QString>("ids");

        // The ids are out of numeric order to show that the list is not sorted.
        QTest::newRow("records in order")
            << parsed(R"([{"food_shop_tax_id":7},{"food_shop_tax_id":3},{"food_shop_tax_id":9}])")
            << u"7,3,9"_qs;
        QTest::newRow("skips what is no record")
            << parsed(R"(["Status Code is not 200",5,null,[],{"food_shop_tax_id":2}])") << u"2"_qs;
        // Of the five records only the last has an integer id. Text "5", the real 5.0, null and an
        // absent id are dropped, while 0 is a valid id and stays.
        QTest::newRow("skips ids that are no integer")
            << parsed(R"([{"food_shop_tax_id":"5"},{"food_shop_tax_id":5.0},)"
                      R"({"food_shop_tax_id":null},{"tax_name":"GST"},{"food_shop_tax_id":0}])")
            << u"0"_qs;
        QTest::newRow("fallback list") << parsed(R"(["Status Code is not 200"])") << QString();
        // A lone record is not taken for a list of one.
        QTest::newRow("no list") << parsed(R"({"food_shop_tax_id":7})") << QString();
        QTest::newRow("null") << Json() << QString();
    }
    void storeTaxListOf() {
        QFETCH(Json, list);
        QFETCH(QString, ids);
        const auto taxes = kv::StoreTax::listOf(list);
        QCOMPARE(idsOf(taxes), ids);
        // Each tax keeps its record whole, keys the system does not read included.
        if (list.is_array() && !taxes.isEmpty())
            QCOMPARE(dumped(taxes.last().record()), dumped(list.back()));
    }

    void taxItemFields_data() {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QStringList>("texts"); // item id, size id, name, net price, final amount
        QTest::addColumn<bool>("isTax");
        QTest::addColumn<bool>("isDifferentTax");
        QTest::addColumn<Json>("taxList");

        const Json taxes = parsed(R"([{"tax_name":"GST","tax_amount":9.0}])");
        // The key is_diffrent_tax is spelled this way in the records, so it must not be corrected
        // here. The numbers become text with their kind kept: 120.0 stays "120.0".
        QTest::newRow("numbers as text, taxed")
            << parsed(R"({"item_id":31,"item_size_id":62,"item_name":"Tea","net_price":120.0,)"
                      R"("final_amount":129.6,"is_tax":true,"is_diffrent_tax":false,)"
                      R"("tax_list":[{"tax_name":"GST","tax_amount":9.0}]})")
            << QStringList{u"31"_qs, u"62"_qs, u"Tea"_qs, u"120.0"_qs, u"129.6"_qs} << true << false
            << taxes;
        // Ids that are text pass through unchanged, so "031" keeps its leading zero and "62a" is
        // allowed. A null flag reads as false and a null list as an empty one.
        QTest::newRow("text ids, flags null, list null")
            << parsed(R"({"item_id":"031","item_size_id":"62a","item_name":"Tea",)"
                      R"("net_price":"120.00","final_amount":120,"is_tax":null,)"
                      R"("is_diffrent_tax":true,"tax_list":null})")
            << QStringList{u"031"_qs, u"62a"_qs, u"Tea"_qs, u"120.00"_qs, u"120"_qs} << false
            << true << Json::array();
        QTest::newRow("all absent")
            << parsed("{}") << QStringList{QString(), QString(), QString(), QString(), QString()}
            << false << false << Json::array();
        // Only a JSON boolean sets a flag: the text "true" and the number 1 both read as false. A
        // map in place of the tax list gives an empty list.
        QTest::newRow("flags that are no flag, list that is a map")
            << parsed(R"({"is_tax":"true","is_diffrent_tax":1,"tax_list":{"tax_name":"GST"}})")
            << QStringList{QString(), QString(), QString(), QString(), QString()} << false << false
            << Json::array();
    }
    void taxItemFields() {
        QFETCH(Json, record);
        QFETCH(QStringList, texts);
        QFETCH(bool, isTax);
        QFETCH(bool, isDifferentTax);
        QFETCH(Json, taxList);
        const kv::TaxItem item(record);
        // The outer parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        QCOMPARE((QStringList{item.itemId(), item.itemSizeId(), item.itemName(), item.netPrice(),
                              item.finalAmount()}),
                 texts);
        QCOMPARE(item.isTax(), isTax);
        QCOMPARE(item.isDifferentTax(), isDifferentTax);
        QCOMPARE(dumped(item.taxList()), dumped(taxList));
    }

    void taxItemListOf() {
        const auto items = kv::TaxItem::listOf(
            parsed(R"([{"item_id":1},"Status Code is not 200",null,{"item_id":"2"}])"));
        // Stops the test if the count is wrong, so the indexes below stay in range.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].itemId(), u"1"_qs);
        QCOMPARE(items[1].itemId(), u"2"_qs);
        QVERIFY(kv::TaxItem::listOf(parsed(R"({"item_id":1})")).isEmpty());
    }

    void registrationEntries_data() {
        QTest::addColumn<Json>("list");
        QTest::addColumn<QStringList>("all"); // label|number per entry
        QTest::addColumn<QString>("first");   // label|number; null: none

        // An empty number still makes an entry, shown as "VAT|".
        QTest::newRow("two entries") << parsed(R"([{"tax_label":"GST","tax_reg_no":"29AB"},)"
                                               R"({"tax_label":"VAT","tax_reg_no":""}])")
                                     << QStringList{u"GST|29AB"_qs, u"VAT|"_qs} << u"GST|29AB"_qs;
        // A numeric label is read as text and a null number as empty, which gives "7|".
        QTest::newRow("number null, label a number")
            << parsed(R"([{"tax_label":7,"tax_reg_no":null}])") << QStringList{u"7|"_qs}
            << u"7|"_qs;
        QTest::newRow("fallback list")
            << parsed(R"(["Status Code is not 200"])") << QStringList() << QString();
        // The pages decide by the first element: a text first means no registration is known.
        QTest::newRow("text before a record")
            << parsed(R"(["x",{"tax_label":"GST","tax_reg_no":"1"}])") << QStringList{u"GST|1"_qs}
            << QString();
        QTest::newRow("empty") << Json::array() << QStringList() << QString();
        QTest::newRow("a map, no list")
            << parsed(R"({"tax_label":"GST","tax_reg_no":"1"})") << QStringList() << QString();
        QTest::newRow("null") << Json() << QStringList() << QString();
    }
    // Reads the same list in two ways: listOf collects every record, while first looks at the
    // leading element alone. They differ when a text comes before a record: listOf finds GST and
    // first finds nothing.
    void registrationEntries() {
        QFETCH(Json, list);
        QFETCH(QStringList, all);
        QFETCH(QString, first);
        QStringList read;
        for (const auto& entry : kv::TaxRegistrationEntry::listOf(list))
            read.append(entry.taxLabel + u'|' + entry.taxRegNo);
        QCOMPARE(read, all);
        const auto head = kv::TaxRegistrationEntry::first(list);
        // Here null and empty differ: a row that expects no entry must use QString(), since an
        // empty but non-null text would demand one.
        QCOMPARE(head.has_value(), !first.isNull());
        if (head) QCOMPARE(head->taxLabel + u'|' + head->taxRegNo, first);
    }
};

QTEST_GUILESS_MAIN(TaxRecordsTest)
#include "tax_records_test.moc"
