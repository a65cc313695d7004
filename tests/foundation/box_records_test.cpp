/*
 * Checks that the application's records survive the trip to disk and back, and that files whose
 * fields break a record's rules are refused. A typical test puts a record through a typed box,
 * closes and reopens the boxes, and compares what is read with what was put. Where the bytes
 * themselves matter, recordFile builds one frame from index/value pairs and the test overwrites a
 * box file with it. BoxStore is one shared instance, so order counts: close the boxes, change the
 * file, open again, then fetch the typed boxes anew.
 */
#include "foundation/box_frame_codec.h"
#include "foundation/box_record_adapters.h"
#include "foundation/box_store.h"
#include "foundation/box_value_codec.h"
#include "foundation/boxes.h"
#include "harness/test_folders.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <memory>

using kv::Boxes;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;
using nlohmann::ordered_json;

using Fields = QList<QPair<int, BoxValue>>;
// Lets the list travel through QTest::addColumn and QFETCH. The alias is needed because the comma
// inside the template arguments would be taken by the macro as a second argument.
Q_DECLARE_METATYPE(Fields)

using kvtest::readFile;

namespace {

// The text must be valid JSON, since parse throws on anything else. Number kinds follow the
// spelling: 9 becomes an integer and 2.5 a floating-point value.
BoxValue json(const char* text) {
    return BoxValue::fromJson(ordered_json::parse(text));
}

// A file holding one record of type `typeId` with exactly the given index/value pairs.
QByteArray recordFile(const BoxKey& key, int typeId, const Fields& fields) {
    // The payload is a count byte, then an index byte and an encoded value for each field. A
    // single pair with index 5 therefore starts with the bytes 01 05.
    std::string payload;
    kv::BoxBinaryWriter w(payload, nullptr);
    // The count is taken from the list as given, so a repeated index counts each time. It is one
    // byte, which limits a list to 255 pairs.
    w.writeU8(std::uint8_t(fields.size()));
    for (const auto& [index, value] : fields) {
        w.writeU8(std::uint8_t(index));
        (void)w.writeValue(value);
    }
    // The record's code and payload go in as the frame's value through a byte-string stand-in:
    // encode with a placeholder, then swap the value bytes.
    std::string frame;
    // A default-constructed value is null, which encodes as a single code byte with nothing after
    // it, so it is easy to cut off again below.
    const BoxValue placeholder;
    (void)kv::BoxFrameCodec::encode(frame, key, &placeholder, nullptr);
    // One byte of null code and four of checksum go; the length field and the encoded key stay.
    frame.resize(frame.size() - 5); // drop the null code and the checksum
    // A record's value code is its type id plus 32, so type 2 is written as 34.
    frame.push_back(char(32 + typeId));
    frame += payload;
    // The length counts the whole frame, its own four bytes and the coming checksum included: 60
    // bytes so far give 64.
    const quint32 length = quint32(frame.size() + 4);
    // The length must be in place before the checksum is taken, because the checksum covers it.
    // With the placeholder's old length still there, the frame would count as damaged and the test
    // would no longer be about its fields.
    qToLittleEndian(length, frame.data());
    const quint32 crc = kv::boxCrc32(frame.data(), frame.size());
    char c[4];
    qToLittleEndian(crc, c);
    frame.append(c, 4);
    // The size is passed explicitly because the frame holds zero bytes, which would end a plain C
    // string early.
    return QByteArray(frame.data(), qsizetype(frame.size()));
}

// The baseline for type 2 records: ten fields, 0 to 9, each of an accepted kind. Each row of
// payloadRules_data starts from it and changes one thing, so a refusal can be put down to that
// change. Fields 0 and 1 hold maps with text values throughout, while field 3 may mix kinds, as
// its integer orderNo shows.
Fields validOpenOrder() {
    return {{0, json(R"([{"kotId":"W1-1","status":"Cooking"}])")},
            {1, json(R"({"name":"Asha","mobile":"98765"})")},
            {2, json(R"([{"tax_name":"CGST","tax_amount":"2.50"}])")},
            {3, json(R"({"orderType":"Take Away","orderNo":9})")},
            {4, BoxValue(QStringLiteral("100.00"))},
            {5, BoxValue(false)},
            {6, BoxValue(QStringLiteral("9"))},
            {7, BoxValue(QStringLiteral("W1-1"))},
            {8, BoxValue(QStringLiteral("17"))},
            {9, BoxValue(QStringLiteral("waiter1"))}};
}

// Works on its own copy and keeps the order and number of fields. An index that is not in the list
// leaves the fields unchanged, so a row must name one that is there.
Fields replaced(Fields fields, int index, const BoxValue& value) {
    for (auto& f : fields)
        if (f.first == index) f.second = value;
    return fields;
}

// Drops the pair altogether, so recordFile writes a count one lower: nine instead of ten. This
// differs from replacing the value with null, where the index is still written.
Fields without(Fields fields, int index) {
    fields.removeIf([index](const QPair<int, BoxValue>& f) { return f.first == index; });
    return fields;
}

// Mixes what a careless encoding would flatten: 120.0 beside 120, a null, an empty list inside a
// list, an empty object and a name outside ASCII. The keys are data and are compared letter for
// letter, so their spelling has to stay as it is.
const char* kMenu = R"([
  {"CategryId": 12, "CategoryName": "Starters", "SortOrder": 1.0, "IsActive": true,
   "Items": [
     {"ItemId": 120, "ItemName": "Paneer Tikka", "Price": 120.0, "Rate": 120, "Discount": null,
      "IsSizeAvalilable": 1,
      "Sizes": [{"SizeName": "Half", "Price": 99.5}, {"SizeName": "Full", "Price": 180}],
      "Taxes": [{"TaxName": "CGST", "TaxRate": 2.5}], "Tags": ["veg", "hot"],
      "Extras": {"groups": [[1, 2.0, "three"], []], "empty": {}}}
   ]},
  {"CategryId": 13, "CategoryName": "ચા", "Items": []}
])";

} // namespace

// Qt Test calls init and cleanup around every test function, and around every data row, so nothing
// stored by one row is seen by the next.
class BoxRecordsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::TestFolders> m_folders;
    QString dataFolder() const { return m_folders->documents() + QStringLiteral("/KavrelloPOS"); }
    // The box name is lowercased for the file name, so offlineSaveShopLogo is looked for as
    // offlinesaveshoplogo plus the store's extension. Tests that write files by hand rely on this
    // matching the store's own naming.
    QString fileOf(const QString& box) const {
        return dataFolder() + QLatin1Char('/') + box.toLower() + BoxStore::dataExtension();
    }
    // Closing first makes the following reads come from the files rather than from objects still
    // held in memory. Typed boxes obtained earlier belong to the closed boxes, so callers fetch
    // them again.
    kv::Status reopen() {
        BoxStore::instance().closeAll();
        return Boxes::openAll(dataFolder());
    }
    // Takes the result without checking it, so the box must already be open with record type T.
    template <typename T> kv::TypedBox<T> box(const QString& name) {
        return BoxStore::instance().box<T>(name).value();
    }

private slots:
    // The folder has to exist before openAll, because dataFolder() reads it from m_folders.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        BoxStore::instance().reset();
        QVERIFY(Boxes::openAll(dataFolder()));
    }
    // The store is reset first, so that it has let go of its files before the folder they lie in
    // is given up.
    void cleanup() {
        BoxStore::instance().reset();
        m_folders.reset();
    }

    void openAllOpensTheNineBoxes() {
        const QStringList names = {QStringLiteral("offlineHiveDatabase"),
                                   QStringLiteral("OfflineStaffDatabase"),
                                   QStringLiteral("OfflineOrderListDatabase"),
                                   QStringLiteral("offlineTableListDatabase"),
                                   QStringLiteral("offlinePastOrderListDatabase"),
                                   QStringLiteral("offlineSaveAdminLoginData"),
                                   QStringLiteral("offlineSaveCashierWaiterLoginData"),
                                   QStringLiteral("offlineSaveShopLogo"),
                                   QStringLiteral("offlineViewDetailsData")};
        for (const auto& name : names) {
            QVERIFY(BoxStore::instance().isBoxOpen(name));
            QVERIFY(QFile::exists(fileOf(name)));
        }
        QVERIFY(Boxes::getShopLogo());
        QVERIFY(Boxes::getAdminLoginData());
        QVERIFY(Boxes::getCashierWaiterLoginData());
        QVERIFY(Boxes::getViewDetailsData());
        QVERIFY(BoxStore::instance().box<kv::OfflineActiveOrderListModel>(
            QStringLiteral("OfflineOrderListDatabase")));
        // A box is tied to the record type it was opened with: asking for it as another type fails
        // instead of handing out records that would be misread.
        QVERIFY(
            !BoxStore::instance().box<kv::ShopLogo>(QStringLiteral("OfflineOrderListDatabase")));
        QVERIFY(Boxes::openAll(dataFolder())); // a second call finds everything in place

        // The getters look up boxes that are open and do not open them on demand, so after
        // closeAll they report failure.
        BoxStore::instance().closeAll();
        QVERIFY(!Boxes::getShopLogo());
    }

    // Two separate adapter objects are equal when they stand for the same record type, and their
    // hashes must then agree. The hash is that of the type id, 8 for the shop logo.
    void adaptersCompareByType() {
        const kv::OfflineMenuDataModelAdapter a, b;
        const kv::ShopLogoAdapter logo;
        QVERIFY(a == b);
        QVERIFY(!(a == logo));
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(std::hash<kv::BoxAdapter>()(logo), std::hash<int>()(8));
        QList<int> ids;
        for (const auto& adapter : kv::boxRecordAdapters())
            ids << adapter->typeId();
        // The list is compared in order, with 4 ahead of 3 and no 5. The ids are part of the
        // stored value codes, so changing one would make existing files unreadable or read as
        // another type.
        QCOMPARE(ids, (QList<int>{0, 1, 2, 4, 3, 6, 7, 8, 9}));
    }

    void menuKeepsEveryNestedValue() {
        auto menu = std::make_shared<kv::OfflineMenuDataModel>();
        menu->menuCategoryList = ordered_json::parse(kMenu);
        auto menuBox = box<kv::OfflineMenuDataModel>(Boxes::offlineHiveDatabase());
        QVERIFY(menuBox.put(Boxes::offlineMenuKey(), menu));
        QVERIFY(reopen());
        auto stored = box<kv::OfflineMenuDataModel>(Boxes::offlineHiveDatabase())
                          .get(Boxes::offlineMenuKey());
        QVERIFY(stored);
        // The dumped texts are compared because JSON equality treats 120 and 120.0 as the same
        // number. The dump also shows any change in key order.
        QCOMPARE(stored->menuCategoryList.dump(), ordered_json::parse(kMenu).dump());
        const auto& item = stored->menuCategoryList[0]["Items"][0];
        // Rate was written as 120 and Price as 120.0; each must come back as the kind of number it
        // was.
        QVERIFY(item["Rate"].is_number_integer());
        QVERIFY(item["Price"].is_number_float());
        QCOMPARE(item["Price"].dump(), std::string("120.0"));
    }

    // Fills one record of each remaining kind, leaves some fields at their defaults, and checks
    // all of them after a single reopen. Fields that are not set here, such as isSettled, show
    // that defaults are stored and read back too.
    void everyRecordTypeRoundTrips() {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        order->kotList = ordered_json::parse(R"([{"kotId":"W1-1","qty":"2"}])");
        order->customerDetails = ordered_json::parse(R"({"name":"Asha"})");
        order->orderTaxList = ordered_json::parse(R"([{"tax_name":"CGST","tax_amount":2.5}])");
        order->orderDetails = ordered_json::parse(R"({"orderNo":9,"total":100.0})");
        order->runningSubtotal = QStringLiteral("100.00");
        order->orderNumber = QStringLiteral("9");
        order->firstKotId = QStringLiteral("W1-1");
        order->orderShopId = QStringLiteral("17");
        order->orderUserName = QStringLiteral("waiter1");
        QVERIFY(box<kv::OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())
                    .put(QStringLiteral("9"), order));

        auto past = std::make_shared<kv::OfflinePastOrdersListModel>();
        past->orderObject = ordered_json::parse(R"({"order_no":"9","grand_total":"104.47"})");
        past->orderNumber = QStringLiteral("9");
        past->closedByUserName = QStringLiteral("cashier");
        past->orderShopId = QStringLiteral("17");
        auto pastBox = box<kv::OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase());
        QVERIFY(pastBox.put(QStringLiteral("9"), past));
        // A copy is stored, because a record object already held under one key is refused under
        // another, as selfSavingRecords checks for logins. Its server id is absent, whereas the
        // first record keeps the default empty text; the two must stay distinct on disk.
        auto pastNull = std::make_shared<kv::OfflinePastOrdersListModel>(*past);
        pastNull->serverOrderId.reset();
        QVERIFY(pastBox.put(QStringLiteral("10"), pastNull));

        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = QStringLiteral("Cooking");
        table->tableNumber = QStringLiteral("01");
        table->guestName = QStringLiteral("Guest");
        table->kotList = ordered_json::parse(R"([{"kotId":"W1-2"}])");
        table->orderNumber = BoxValue(QStringLiteral("12"));
        table->reservationList = ordered_json::parse(R"([{"name":"Ravi","time":"19:30"}])");
        table->isOnServer = true;
        QVERIFY(box<kv::OfflineTableListModel>(Boxes::offlineTableListDatabase())
                    .put(QStringLiteral("01"), table));

        auto logo = std::make_shared<kv::ShopLogo>();
        // The length of 10 is given because the ninth byte is zero and would otherwise cut the
        // image data to eight bytes.
        logo->logoBytes = QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10);
        // The first automatic key in an empty box is 0, which is the key the record is read by
        // after reopening.
        QCOMPARE(Boxes::getShopLogo()->add(logo).value(), 0u);

        auto details = std::make_shared<kv::ViewDetailsData>();
        details->detailsMap = json(R"({"a":1})");
        details->detailsValue = BoxValue(2.5);
        QVERIFY(Boxes::getViewDetailsData()->add(details));

        auto staff = std::make_shared<kv::OfflineStaffDetails>();
        // Just this one slot is set, so the later checks can tell a value kept in its own slot
        // from one that moved, and see that an unset slot reads as null.
        staff->fields[3] = BoxValue(QStringLiteral("x"));
        QVERIFY(box<kv::OfflineStaffDetails>(Boxes::offlineStaffDatabase()).put(0u, staff));

        QVERIFY(reopen());
        auto o = box<kv::OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())
                     .get(QStringLiteral("9"));
        QVERIFY(o);
        QCOMPARE(o->kotList.dump(), order->kotList.dump());
        QCOMPARE(o->customerDetails.dump(), order->customerDetails.dump());
        QCOMPARE(o->orderTaxList.dump(), order->orderTaxList.dump());
        QCOMPARE(o->orderDetails.dump(), order->orderDetails.dump());
        QCOMPARE(o->runningSubtotal, order->runningSubtotal);
        QCOMPARE(o->isSettled, false);
        QCOMPARE(o->orderNumber, order->orderNumber);
        QCOMPARE(o->firstKotId, order->firstKotId);
        QCOMPARE(o->orderShopId, order->orderShopId);
        QCOMPARE(o->orderUserName, order->orderUserName);

        pastBox = box<kv::OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase());
        auto p = pastBox.get(QStringLiteral("9"));
        QCOMPARE(p->orderObject.dump(), past->orderObject.dump());
        QCOMPARE(p->isSynced, false);
        // Present but empty: a reader that turned empty text into an absent value would fail here.
        QCOMPARE(p->serverOrderId, std::optional<QString>(QString()));
        QCOMPARE(p->closedByUserName, past->closedByUserName);
        QVERIFY(!pastBox.get(QStringLiteral("10"))->serverOrderId.has_value());

        auto t = box<kv::OfflineTableListModel>(Boxes::offlineTableListDatabase())
                     .get(QStringLiteral("01"));
        QCOMPARE(t->tableStatus, table->tableStatus);
        QCOMPARE(t->guestName, table->guestName);
        QCOMPARE(t->spareText1, QString());
        QCOMPARE(t->kotList.dump(), table->kotList.dump());
        QCOMPARE(t->orderNumber, table->orderNumber);
        QCOMPARE(t->reservationList.dump(), table->reservationList.dump());
        QCOMPARE(t->isOnServer, true);

        QCOMPARE(Boxes::getShopLogo()->get(0u)->logoBytes, logo->logoBytes);
        auto d = Boxes::getViewDetailsData()->get(0u);
        QCOMPARE(d->detailsMap, details->detailsMap);
        QCOMPARE(d->detailsValue, BoxValue(2.5));
        auto s = box<kv::OfflineStaffDetails>(Boxes::offlineStaffDatabase()).get(0u);
        QCOMPARE(s->fields[3], BoxValue(QStringLiteral("x")));
        QVERIFY(s->fields[0].isNull());
    }

    // Each row gives a field list for one type 2 record and says whether a box holding it may
    // open.
    void payloadRules_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("opens");
        QTest::newRow("complete") << validOpenOrder() << true;
        // The stray pairs come first, making twelve in all. Field 4 is first the integer 7, a
        // wrong kind, then the text 100.00, and the last one counts. Index 40 belongs to no field,
        // yet its value must still be read to its end or the pairs after it would be misplaced.
        QTest::newRow("later duplicate wins, unknown index skipped")
            << (Fields{{4, BoxValue(7)}, {40, json(R"({"x":[1]})")}} + validOpenOrder()) << true;
        QTest::newRow("required text absent") << without(validOpenOrder(), 4) << false;
        QTest::newRow("required flag null") << replaced(validOpenOrder(), 5, BoxValue()) << false;
        // Field 1 takes text values alone, so the integer age spoils the whole record even though
        // name is fine.
        QTest::newRow("text map with a number")
            << replaced(validOpenOrder(), 1, json(R"({"name":"Asha","age":3})")) << false;
        QTest::newRow("list of text maps holding a text")
            << replaced(validOpenOrder(), 0, json(R"(["W1-1"])")) << false;
        QTest::newRow("map where a list belongs")
            << replaced(validOpenOrder(), 2, json(R"({"tax_name":"CGST"})")) << false;
        // The mirror of the duplicate row above: the text 9 is followed by the integer 9, and
        // since the later value counts, the record is refused.
        QTest::newRow("good value then a wrong duplicate")
            << (validOpenOrder() + Fields{{6, BoxValue(9)}}) << false;
        // With no elements there is nothing of the wrong kind, so an empty text list passes as an
        // empty list of maps. The next row adds one text and is refused.
        QTest::newRow("empty typed list as list of text maps")
            << replaced(validOpenOrder(), 0, BoxValue::textList({})) << true;
        QTest::newRow("text list as list of text maps")
            << replaced(validOpenOrder(), 0, BoxValue::textList({QStringLiteral("W1-1")})) << false;
        // Field 2 asks for a list but not for a kind of element, so a typed integer list is
        // accepted where field 0 would demand text maps.
        QTest::newRow("integer list as list")
            << replaced(validOpenOrder(), 2, BoxValue::integerList({1})) << true;
        // Field 3 accepts values of mixed kinds but needs text keys; the key 1 has no place in a
        // JSON object.
        QTest::newRow("map with an integer key")
            << replaced(validOpenOrder(), 3, BoxValue(kv::BoxMap{{BoxValue(1), BoxValue(2)}}))
            << false;
    }
    void payloadRules() {
        QFETCH(Fields, fields);
        QFETCH(bool, opens);
        // The boxes opened by init must be closed before the file is replaced underneath them.
        BoxStore::instance().closeAll();
        const QString path = fileOf(Boxes::offlineOrderListDatabase());
        const QByteArray bytes = recordFile(QStringLiteral("9"), 2, fields);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing flushes what QFile still buffers; opening the box earlier could find a short
        // file.
        f.close();

        const kv::Status status = Boxes::openAll(dataFolder());
        QCOMPARE(bool(status), opens);
        // Opening only checks the bytes; building the record must come to the same verdict.
        auto decoded = kv::BoxFrameCodec::load(bytes.constData(), bytes.size(),
                                               &BoxStore::instance().adapters(),
                                               [](kv::BoxFrameCodec::LoadedFrame&&) {});
        QCOMPARE(bool(decoded), opens);
        QCOMPARE(readFile(path), bytes); // nothing is cut either way
        if (!opens) {
            // The error has to name the record type, so that a failed opening can be traced to the
            // model whose rules were broken. The row ends here, as there is no record to look at.
            QVERIFY(status.errorMessage().contains(QStringLiteral("OfflineActiveOrderListModel")));
            return;
        }
        auto o = box<kv::OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())
                     .get(QStringLiteral("9"));
        // None of the accepted rows ends with another value in field 4 or field 3, so these checks
        // hold for each of them. In the duplicate row this one proves that the 7 was overridden.
        QCOMPARE(o->runningSubtotal, QStringLiteral("100.00"));
        QCOMPARE(o->orderDetails.dump(), std::string(R"({"orderType":"Take Away","orderNo":9})"));
    }

    // A settled order's upload mark (field 6) came after the other fields: files without it, or
    // with a value of another kind, still open and read as unmarked.
    void pastOrderMarkIsOptional_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("marked");
        const Fields older{{0, json(R"({"order_no":"9"})")},
                           {1, BoxValue(false)},
                           {2, BoxValue(QString())},
                           {3, BoxValue(QStringLiteral("9"))},
                           {4, BoxValue(QStringLiteral("cashier"))},
                           {5, BoxValue(QStringLiteral("17"))}};
        ordered_json mark = ordered_json::object();
        mark["sent_at"] = "2026-03-01T23:57:00.000+01:00";
        mark["pos_order_id"] = "9";
        // The order is embedded as dumped text rather than as a nested object, which keeps every
        // value in the mark a text.
        mark["pos_order_object"] = ordered_json{{"order_no", "9"}}.dump();
        QTest::newRow("written before the mark existed") << older << false;
        QTest::newRow("null") << (older + Fields{{6, BoxValue()}}) << false;
        // An integer in field 6 is read as no mark, unlike the required fields in payloadRules,
        // where a wrong kind fails the opening.
        QTest::newRow("of another kind") << (older + Fields{{6, BoxValue(7)}}) << false;
        QTest::newRow("a text map") << (older + Fields{{6, BoxValue::fromJson(mark)}}) << true;
    }
    void pastOrderMarkIsOptional() {
        QFETCH(Fields, fields);
        QFETCH(bool, marked);
        BoxStore::instance().closeAll();
        QFile f(fileOf(Boxes::offlinePastOrderListDatabase()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(recordFile(QStringLiteral("9"), 3, fields));
        f.close();
        QVERIFY(Boxes::openAll(dataFolder()));
        auto pastBox = box<kv::OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase());
        auto read = pastBox.get(QStringLiteral("9"));
        QVERIFY(read);
        // An unmarked record holds JSON null here, whether the field was absent, null or of
        // another kind.
        QCOMPARE(read->uploadInDoubt.is_null(), !marked);
        QCOMPARE(read->closedByUserName, QStringLiteral("cashier"));

        // Written back, the mark (or its absence) is what the next opening reads.
        auto again = std::make_shared<kv::OfflinePastOrdersListModel>(*read);
        // A different object may take over a key that is in use; it replaces the record stored
        // there.
        QVERIFY(pastBox.put(QStringLiteral("9"), again));
        QVERIFY(reopen());
        pastBox = box<kv::OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase());
        // Null dumps as the text null, so one comparison serves marked and unmarked rows alike.
        QCOMPARE(pastBox.get(QStringLiteral("9"))->uploadInDoubt.dump(),
                 read->uploadInDoubt.dump());
    }

    // The field rules are applied when writing as well, so a record that could not be read back is
    // turned away before it reaches the file.
    void writesRefuseUnreadableShapes() {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        // The quantity is the number 2, while this list takes maps of text;
        // everyRecordTypeRoundTrips stores the same field with the text "2".
        order->kotList = ordered_json::parse(R"([{"kotId":"W1-1","qty":2}])");
        auto orders = box<kv::OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase());
        QVERIFY(!orders.put(QStringLiteral("9"), order));
        // A refused put leaves no trace: the box stays empty in memory and its file keeps its size
        // of 0 bytes.
        QVERIFY(orders.isEmpty());
        QCOMPARE(readFile(fileOf(Boxes::offlineOrderListDatabase())).size(), 0);
        auto menu = std::make_shared<kv::OfflineMenuDataModel>();
        menu->menuCategoryList = nullptr;
        QVERIFY(!box<kv::OfflineMenuDataModel>(Boxes::offlineHiveDatabase())
                     .put(Boxes::offlineMenuKey(), menu));
    }

    void passwordsNeverReachTheFile_data() {
        QTest::addColumn<bool>("staff");
        QTest::newRow("owner login") << false;
        QTest::newRow("staff login") << true;
    }
    void passwordsNeverReachTheFile() {
        QFETCH(bool, staff);
        const QString password = QStringLiteral("Tr1cky-Secret!");
        QString file;
        if (staff) {
            auto login = std::make_shared<kv::SaveCashierWaiterLoginData>();
            login->loginUserName = BoxValue(QStringLiteral("waiter1"));
            login->loginPassword = password;
            QVERIFY(Boxes::getCashierWaiterLoginData()->add(login));
            file = fileOf(Boxes::offlineSaveCashierWaiterLoginData());
        } else {
            auto login = std::make_shared<kv::SaveAdminLoginData>();
            login->loginEmail = BoxValue(QStringLiteral("owner@example.com"));
            login->loginPassword = password;
            QVERIFY(Boxes::getAdminLoginData()->add(login));
            file = fileOf(Boxes::offlineSaveAdminLoginData());
        }
        const QByteArray bytes = readFile(file);
        QVERIFY(!bytes.contains(password.toUtf8()));
        // The same search in two-byte characters, the form QString holds in memory: 14 characters
        // make 28 bytes. Looking for UTF-8 alone would miss a password copied out in that form.
        QVERIFY(!bytes.contains(
            QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
        // Shows that the password was stored in its encrypted form. Without this check, the two
        // searches above would also pass if the field had simply been left out.
        QVERIFY(bytes.contains("aesgcm1$"));

        QVERIFY(reopen());
        const QString read = staff ? Boxes::getCashierWaiterLoginData()->get(0u)->loginPassword
                                   : Boxes::getAdminLoginData()->get(0u)->loginPassword;
        QCOMPARE(read, password);
    }

    // The frame itself is sound and carries the marker of an encrypted password, but the rest does
    // not decrypt. The box still opens and the email is kept; the password alone is lost and reads
    // as empty, so the login can be entered again.
    void undecryptablePasswordReadsEmpty() {
        BoxStore::instance().closeAll();
        const QString path = fileOf(Boxes::offlineSaveAdminLoginData());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(recordFile(
            0u, 6,
            {{0, BoxValue(QStringLiteral("owner@example.com"))},
             {1, BoxValue(QStringLiteral("aesgcm1$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"))}}));
        f.close();
        QVERIFY(Boxes::openAll(dataFolder()));
        auto login = Boxes::getAdminLoginData()->get(0u);
        QVERIFY(login);
        QCOMPARE(login->loginEmail, BoxValue(QStringLiteral("owner@example.com")));
        QCOMPARE(login->loginPassword, QString());
    }

    void rememberedLoginsUseAutomaticKeys() {
        auto logins = Boxes::getCashierWaiterLoginData().value();
        for (quint32 i = 0; i < 3; ++i) {
            auto login = std::make_shared<kv::SaveCashierWaiterLoginData>();
            login->loginUserName = BoxValue(QStringLiteral("user%1").arg(i));
            QCOMPARE(logins.add(login).value(), i);
        }
        // deleteAt takes a position, not a key. Position 1 holds key 1 here, which leaves keys 0
        // and 2.
        QVERIFY(logins.deleteAt(1));
        QCOMPARE(logins.keys(), (QList<BoxKey>{BoxKey(0u), BoxKey(2u)}));
        // The next key follows the highest one, 2, so the gap at 1 is not filled again.
        QCOMPARE(logins.add(std::make_shared<kv::SaveCashierWaiterLoginData>()).value(), 3u);
        // After the deletion, position 1 is the record with key 2, so getAt(1) finds user2 where
        // get(1u) would look for the deleted key.
        QCOMPARE(logins.getAt(1).value()->loginUserName, BoxValue(QStringLiteral("user2")));
    }

    // Text keys are sorted character by character, so 10 and 123 come before 9. The result matches
    // neither the order of insertion nor the order of the numbers.
    void openOrdersListInTextOrder() {
        auto orders = box<kv::OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase());
        for (const char* number : {"9", "10", "123"}) {
            auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
            order->orderNumber = QString::fromLatin1(number);
            QVERIFY(orders.put(order->orderNumber, order));
        }
        QStringList listed;
        for (const auto& order : orders.values())
            listed << order->orderNumber;
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("10"), QStringLiteral("123"), QStringLiteral("9")}));
    }

    void recordsAreTheBoxesOwnObjects() {
        auto tables = box<kv::OfflineTableListModel>(Boxes::offlineTableListDatabase());
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = QStringLiteral("Available");
        QVERIFY(tables.put(QStringLiteral("01"), table));
        // Compares the shared pointers: the box hands back the very object that was put, not a
        // copy. A change to it is thus visible to other holders at once, but reaches the file only
        // when the record is stored again.
        QCOMPARE(tables.get(QStringLiteral("01")), table);
        table->tableStatus = QStringLiteral("Cooking"); // changed, not stored again
        QVERIFY(reopen());
        tables = box<kv::OfflineTableListModel>(Boxes::offlineTableListDatabase());
        QCOMPARE(tables.get(QStringLiteral("01"))->tableStatus, QStringLiteral("Available"));
    }

    // Follows one login record through its life: not stored, stored under key 0, changed and saved
    // through itself, read again after reopening, and deleted.
    void selfSavingRecords() {
        auto admins = Boxes::getAdminLoginData().value();
        auto login = std::make_shared<kv::SaveAdminLoginData>();
        login->loginEmail = BoxValue(QStringLiteral("a@example.com"));
        QVERIFY(!login->save()); // never stored
        QCOMPARE(admins.add(login).value(), 0u);
        QVERIFY(login->isInBox());
        QCOMPARE(*login->key(), BoxKey(0u));

        login->loginEmail = BoxValue(QStringLiteral("b@example.com"));
        // save() writes the record under the key it already has, so no box or key is named. The
        // reopen below proves that the new email reached the file.
        QVERIFY(login->save());
        // A record object belongs to one key in one box. Were it accepted elsewhere as well,
        // save() could not tell which entry to write.
        QVERIFY(!admins.put(5u, login)); // another key
        auto other = BoxStore::instance().openBox(QStringLiteral("otherLogins"));
        QVERIFY(other);
        QVERIFY(!other.value()->put(0u, BoxValue(login))); // another box
        QVERIFY(other.value()->isEmpty());
        // Neither refused put has added an entry.
        QCOMPARE(admins.length(), 1);

        QVERIFY(reopen());
        admins = Boxes::getAdminLoginData().value();
        auto stored = admins.get(0u);
        QCOMPARE(stored->loginEmail, BoxValue(QStringLiteral("b@example.com")));
        QCOMPARE(*stored->key(), BoxKey(0u));
        // The pointer keeps the object alive after its entry is gone. The object must then know
        // that it is in no box, so that a later save() fails instead of bringing the deleted entry
        // back.
        QVERIFY(admins.deleteKey(0u));
        QVERIFY(!stored->isInBox());
        QVERIFY(!stored->save());
    }
};

// Runs the tests without a graphical application, so no display is needed. The .moc file included
// after it is required because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(BoxRecordsTest)
#include "box_records_test.moc"
