/*
 * Drives the nine tax calls of kv::Api against a local back end and checks the request each one
 * sends, the result each answer becomes and the item list an object keeps. A test usually sets an
 * answer for the operation's path, stores a shop id and goes through callTax, which turns whatever
 * type the call returns into one text. The expected texts come from functions keyed by the
 * operation, so one loop can cover them all. Shop id and answer must be in place before the call,
 * and init gives each data row a fresh back end, so request counts start at zero.
 */
#include "api_answers_fixture.h"

#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "support/backend_run.h"
#include "support/log_capture.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;
using apitest::bytesOf;

namespace {

// A new value needs a case in nameOf, callTax, goodEnvelope and goodOutcome and an entry in
// AllOperations. taxPathOf, refusedOutcome and failedOutcome have a default branch, so they would
// take it without a compiler warning and perhaps with the wrong text.
enum TaxOperation {
    AllStoreTax,
    AddNewTax,
    UpdateTax,
    DeleteTax,
    ItemList,
    AddTaxWithId,
    DeleteTaxWithSize,
    ApplyAll,
    RemoveAll,
};

// An enum cannot be looped over, so answers_data and the diagnostics test walk this list; an
// operation left out of it is not tested there.
const QList<TaxOperation> AllOperations = {AllStoreTax,       AddNewTax, UpdateTax,
                                           DeleteTax,         ItemList,  AddTaxWithId,
                                           DeleteTaxWithSize, ApplyAll,  RemoveAll};

// The text names the data rows and, for the operations that reach the default in taxPathOf, is
// also the last part of the path. Changing one of those changes where the answer is set.
QByteArray nameOf(TaxOperation operation) {
    switch (operation) {
    case AllStoreTax:
        return "GetAllStoreTax";
    case AddNewTax:
        return "AddNewTax";
    case UpdateTax:
        return "UpdateTax";
    case DeleteTax:
        return "DeleteTax";
    case ItemList:
        return "GetItemListForTax";
    case AddTaxWithId:
        return "AddTaxWithTaxID";
    case DeleteTaxWithSize:
        return "DeleteTaxDetailsWithSize";
    case ApplyAll:
        return "ApplyTaxOnAllItems";
    case RemoveAll:
        return "RemoveTaxOnAllItems";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a case is missing.
    return {};
}

// Both saves go to one path and differ only in their bodies, so answers queued there are shared
// between them. The default builds the path from the name: AddTaxWithId gives
// /api/TaxMaster/AddTaxWithTaxID.
QString taxPathOf(TaxOperation operation) {
    switch (operation) {
    case AddNewTax:
    case UpdateTax:
        return u"/api/TaxMaster/SaveStoreTax"_qs;
    case DeleteTax:
        return u"/api/TaxMaster/DeleteStoreTax"_qs;
    default:
        return u"/api/TaxMaster/"_qs + QString::fromLatin1(nameOf(operation));
    }
}

// What the tax pages pass; the defaults are short, the diagnostics check passes values of its own.
struct Arguments {
    QString name = u"GST"_qs;
    // A text, as typed: an add sends it unchanged, while callTax turns it into a number for an
    // update.
    QString percentage = u"7.5"_qs;
    // A number, though the two per-size calls take a text; callTax converts it for them.
    std::int64_t taxId = 9;
    QString itemId = u"31"_qs;
    QString sizeId = u"62"_qs;
};

// Compact and in insertion order, since Json is the ordered kind. Two equal texts therefore mean
// equal key order as well as equal values.
QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// A failure's own text names the request's path and then its cause, which depends on the
// machine; the decoder's text names a byte offset. Both are shown by what they are.
QString withFailuresNamed(QString text, TaxOperation operation) {
    // Static, so the pattern is compiled once. For example "The answer is not valid JSON (at byte
    // 1)" becomes "<not json>", whatever the number.
    static const QRegularExpression notJson(
        QStringLiteral(R"(The answer is not valid JSON \(at byte \d+\))"));
    // The match ends before the next quotation mark, because a list operation's failure sits
    // inside dumped JSON: fallback:["Request to ... failed: ..."] becomes fallback:["<transport>"]
    // with its closing "] intact. In a plain text it runs to the end. The path must be the
    // operation's own; a failure that names another path stays as it is and fails the comparison.
    text.replace(QRegularExpression(QStringLiteral("Request to ") +
                                    QRegularExpression::escape(taxPathOf(operation)) +
                                    QStringLiteral(" failed: [^\"]*")),
                 u"<transport>"_qs);
    return text.replace(notJson, u"<not json>"_qs);
}

// A fallback is a list too, so without the prefix it could not be told from a real answer with the
// same content.
QString shown(const kv::Result<kv::Api::TaxAnswer>& result) {
    if (!result) return u"error"_qs;
    return (result->isFallback ? u"fallback:"_qs : u"value:"_qs) + dumped(result->data);
}
// The value may itself be the text of a refusal or failure, as with AddTaxWithTaxID, so "value:"
// says only that the call did not end in an error.
QString shown(const kv::Result<QString>& result) {
    return result ? u"value:"_qs + *result : u"error"_qs;
}
// Keeps false, which the removal from a size gives for a refusal, apart from an error.
QString shown(const kv::Result<bool>& result) {
    return result ? (*result ? u"value:true"_qs : u"value:false"_qs) : u"error"_qs;
}

// Waits for the call to finish, so when this returns the request has been answered or has failed
// and the caller can look at the recorded requests or the object's state. The fixed 1 passed to
// the saves and the item list is the tax_type and current_tax_type in the expected requests.
QString callTax(kv::Api& api, TaxOperation operation, const Arguments& with = {}) {
    const QString taxIdText = QString::number(with.taxId);
    QString outcome;
    switch (operation) {
    case AllStoreTax:
        outcome = shown(waitForTask(api.GetAllStoreTax()));
        break;
    case AddNewTax:
        outcome = shown(waitForTask(api.AddNewTax(with.name, 1, with.percentage)));
        break;
    case UpdateTax:
        // The conversion to double is why "5" ends up as 5.0 in the update body.
        outcome =
            shown(waitForTask(api.UpdateTax(with.name, 1, with.percentage.toDouble(), with.taxId)));
        break;
    case DeleteTax:
        outcome = shown(waitForTask(api.DeleteTax(with.taxId)));
        break;
    case ItemList:
        outcome = shown(waitForTask(api.GetItemListForTax(with.taxId, Json(1))));
        break;
    case AddTaxWithId:
        outcome = shown(waitForTask(api.AddTaxWithTaxID(with.itemId, with.sizeId, taxIdText)));
        break;
    case DeleteTaxWithSize:
        outcome =
            shown(waitForTask(api.DeleteTaxDetailsWithSize(with.itemId, with.sizeId, taxIdText)));
        break;
    case ApplyAll:
        outcome = shown(waitForTask(api.ApplyTaxOnAllItems(with.taxId)));
        break;
    case RemoveAll:
        outcome = shown(waitForTask(api.RemoveTaxOnAllItems(with.taxId)));
        break;
    }
    // Runs on every outcome; a text that holds neither failure pattern passes through unchanged.
    return withFailuresNamed(outcome, operation);
}

// Each call makes its own Api, as the pages do, so it reads the stored shop id.
QString callTax(TaxOperation operation) {
    kv::Api api;
    return callTax(api, operation);
}

// 18.0 is parsed as a floating-point number and dumped as 18.0 again, so the expected text keeps
// its decimal.
const Json Taxes = Json::parse(R"([{"food_shop_tax_id":4,"tax_name":"GST",)"
                               R"("tax_percentage":18.0,"tax_type":1}])");
// The null fields are there on purpose to be compared: they must come back as null and not be
// dropped or replaced.
const Json Items = Json::parse(R"([{"item_id":31,"item_size_id":62,"item_name":"Tea",)"
                               R"("is_tax":null,"is_diffrent_tax":false,"tax_list":null}])");
// nlohmann reads a braced list of pairs that each start with a text as an object. Items must be
// defined above this line, as globals in one source file are initialised from top to bottom.
const Json ItemData = {{"item_list", Items}, {"tax_name", "GST"}};

// The "data" or "message" of a good answer to each operation.
Json goodEnvelope(TaxOperation operation) {
    // The pages' texts and data here are repeated in goodOutcome, so a change to one needs the
    // same change in the other.
    switch (operation) {
    case AllStoreTax:
        return kvtest::newApiEnvelope(Taxes);
    case AddNewTax:
    case UpdateTax:
        return kvtest::newApiEnvelope(nullptr, true, "Tax saved");
    case DeleteTax:
        return kvtest::newApiEnvelope(nullptr, true, "Tax deleted");
    case ItemList:
        return kvtest::newApiEnvelope(ItemData);
    case AddTaxWithId:
        return kvtest::newApiEnvelope(nullptr, true, "Tax applied");
    case DeleteTaxWithSize:
        return kvtest::newApiEnvelope(nullptr, true, "Tax removed");
    case ApplyAll:
    case RemoveAll:
        return kvtest::newApiEnvelope("Done");
    }
    return {};
}

// What callTax gives when the operation is answered with its goodEnvelope: the dumped "data" for
// the four list operations, the "message" for the saves, the tax removal and the per-size add.
QString goodOutcome(TaxOperation operation) {
    switch (operation) {
    case AllStoreTax:
        return u"value:"_qs + dumped(Taxes);
    case AddNewTax:
    case UpdateTax:
        return u"value:Tax saved"_qs;
    case DeleteTax:
        return u"value:Tax deleted"_qs;
    case ItemList:
        return u"value:"_qs + dumped(ItemData);
    case AddTaxWithId:
        return u"value:Tax applied"_qs;
    case DeleteTaxWithSize:
        // The message "Tax removed" is not passed on; this call answers only yes or no.
        return u"value:true"_qs;
    case ApplyAll:
    case RemoveAll:
        // "data" is dumped as JSON, so the text keeps its quotation marks, unlike the messages
        // above.
        return u"value:\"Done\""_qs;
    }
    return {};
}

// The operations that return a TaxAnswer. A refusal or failure reaches their caller as a
// one-element list marked as a fallback, not as an error, which is why both functions below ask
// this first.
bool isListOperation(TaxOperation operation) {
    return operation == AllStoreTax || operation == ItemList || operation == ApplyAll ||
           operation == RemoveAll;
}

// What each operation gives for a status other than 200, and for a failure whose own text is
// `failure` ("<transport>" or "<not json>").
QString refusedOutcome(TaxOperation operation) {
    if (isListOperation(operation)) return u"fallback:[\"Status Code is not 200\"]"_qs;
    switch (operation) {
    case DeleteTax:
        return u"value:the Url is not valid"_qs;
    case AddTaxWithId:
        return u"value:Status Code is not 200"_qs;
    case DeleteTaxWithSize:
        return u"value:false"_qs;
    default:
        // Only the two saves get here, since the list operations have already returned.
        return u"value:"_qs;
    }
}
QString failedOutcome(TaxOperation operation, const QString& failure) {
    // The failure is wrapped in quotation marks and brackets because this is dumped JSON:
    // "<transport>" gives fallback:["<transport>"], where AddTaxWithId gives the bare text.
    if (isListOperation(operation)) return u"fallback:[\""_qs + failure + u"\"]"_qs;
    switch (operation) {
    case AddTaxWithId:
        return u"value:"_qs + failure;
    case DeleteTaxWithSize:
        return u"value:false"_qs;
    default:
        return u"error"_qs; // the saves and the removal of a tax do not catch it
    }
}

// The shop id a request carried: its query's "shop_id", or the save body's "shop_Id".
QString sentShop(const kvtest::RecordedRequest& request) {
    if (request.method == "POST") {
        const Json body = Json::parse(request.body.toStdString());
        // Shown as "<null>" to keep a JSON null in a save body apart from the text null that a
        // query carries.
        return body["shop_Id"].is_null()
                   ? u"<null>"_qs
                   : QString::fromStdString(body["shop_Id"].get<std::string>());
    }
    return request.queryValue(u"shop_id"_qs);
}

} // namespace

// Lets the enum travel through QVariant, which addColumn and QFETCH rely on. It specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use as a column
// type.
Q_DECLARE_METATYPE(TaxOperation)

class ApiTaxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Owned by m_run; it must not be used after cleanup has destroyed the run.
    kvtest::LocalBackend* m_backend = nullptr;

    // Points the back end that serves the tax calls at a port nobody listens on, so the connection
    // itself fails instead of being dropped after it was made. Both callers do this before they
    // make the Api that is to fail.
    void unreachable() {
        kv::Settings::setOverride(
            QString::fromLatin1(kv::Settings::SecondBackendUrl),
            u"http://127.0.0.1:%1"_qs.arg(kvtest::LocalBackend::unusedPort()));
    }

private slots:
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
    }
    void cleanup() { m_run.reset(); }

    // The save body as the back end reads it, byte for byte: key order, the typed percentage as a
    // text on an add and a number on a change (5 keeps its ".0"), the shop id null with no shop.
    void saveBodies_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("shopId"); // null: no shop stored
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QByteArray>("body");

        // An add has no tax id yet and sends 0, and its percentage is in quotation marks.
        QTest::newRow("add 7.5 inclusive")
            << false << u"12"_qs << u"GST"_qs << u"7.5"_qs
            << QByteArray(R"({"shop_Id":"12","tax_Name":"GST","tax_type":1,)"
                          R"("tax_Percentage":"7.5","food_Shop_Tax_Id":0,)"
                          R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                          R"("is_Active":true})");
        QTest::newRow("add keeps the text as typed")
            << false << u"12"_qs << u"Café"_qs << u"07.50"_qs
            << QByteArray(R"({"shop_Id":"12","tax_Name":"Café","tax_type":1,)"
                          R"("tax_Percentage":"07.50","food_Shop_Tax_Id":0,)"
                          R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                          R"("is_Active":true})");
        QTest::newRow("add without shop")
            << false << QString() << u"GST"_qs << u"7.5"_qs
            << QByteArray(R"({"shop_Id":null,"tax_Name":"GST","tax_type":1,)"
                          R"("tax_Percentage":"7.5","food_Shop_Tax_Id":0,)"
                          R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                          R"("is_Active":true})");
        // The 9 is the default taxId of Arguments, which saveBodies leaves alone. The percentage
        // has no quotation marks here.
        QTest::newRow("update 5") << true << u"12"_qs << u"GST"_qs << u"5"_qs
                                  << QByteArray(
                                         R"({"shop_Id":"12","tax_Name":"GST","tax_type":1,)"
                                         R"("tax_Percentage":5.0,"food_Shop_Tax_Id":9,)"
                                         R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                                         R"("is_Active":true})");
        QTest::newRow("update 7.5")
            << true << u"12"_qs << u"GST"_qs << u"7.5"_qs
            << QByteArray(R"({"shop_Id":"12","tax_Name":"GST","tax_type":1,)"
                          R"("tax_Percentage":7.5,"food_Shop_Tax_Id":9,)"
                          R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                          R"("is_Active":true})");
        QTest::newRow("update without shop")
            << true << QString() << u"GST"_qs << u"7.5"_qs
            << QByteArray(R"({"shop_Id":null,"tax_Name":"GST","tax_type":1,)"
                          R"("tax_Percentage":7.5,"food_Shop_Tax_Id":9,)"
                          R"("food_Country_Tax_Id":"","food_tax_name_lang":"ABC",)"
                          R"("is_Active":true})");
    }
    void saveBodies() {
        QFETCH(bool, update);
        QFETCH(QString, shopId);
        QFETCH(QString, name);
        QFETCH(QString, percentage);
        QFETCH(QByteArray, body);
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        const TaxOperation operation = update ? UpdateTax : AddNewTax;
        m_backend->setAnswer(taxPathOf(operation), Answer::json(goodEnvelope(operation)));

        kv::Api api;
        // Only name and percentage come from the row; the tax id stays 9 and shows up in the
        // update bodies alone.
        Arguments with;
        with.name = name;
        with.percentage = percentage;
        QCOMPARE(callTax(api, operation, with), u"value:Tax saved"_qs);
        const auto requests = m_backend->requestsTo(taxPathOf(operation));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].rawQuery, QByteArray());
        QCOMPARE(requests[0].body, body);

        // Our one header; the rest is what Qt sends with every request.
        const QSet<QByteArray> standard = {"host",       "connection",      "accept-encoding",
                                           "user-agent", "accept-language", "content-length"};
        int contentTypes = 0;
        for (const auto& [headerName, value] : requests[0].headers) {
            // Found without regard to case, then compared with its exact spelling, so
            // "Content-Type" would fail too.
            if (headerName.toLower() == "content-type") {
                ++contentTypes;
                QCOMPARE(headerName, QByteArray("Content-type"));
                QCOMPARE(value, QByteArray("application/json"));
            } else {
                QVERIFY2(standard.contains(headerName.toLower()), headerName.constData());
            }
        }
        // Catches both a missing content type, which the loop would pass over, and one sent twice.
        QCOMPARE(contentTypes, 1);
    }

    // The query of every GET exactly as it arrives: keys in the back end's order, values encoded,
    // the text null for an absent shop.
    void queries_data() {
        QTest::addColumn<TaxOperation>("operation");
        QTest::addColumn<QString>("shopId"); // null: no shop stored
        QTest::addColumn<QByteArray>("rawQuery");

        const QString shop = u"12"_qs;
        QTest::newRow("all taxes") << AllStoreTax << shop << QByteArray("shop_id=12");
        // A shop is stored, yet this query carries none; the same holds for the removal from a
        // size. That is why neither has a "no shop" row.
        QTest::newRow("delete tax") << DeleteTax << shop << QByteArray("tax_id=9");
        QTest::newRow("item list")
            << ItemList << shop << QByteArray("shop_id=12&current_tax_type=1&tax_id=9");
        QTest::newRow("add to a size")
            << AddTaxWithId << shop << QByteArray("item_id=31&shop_id=12&item_size_id=62&tax_id=9");
        // The size is called size_id here but item_size_id in the add above.
        QTest::newRow("remove from a size")
            << DeleteTaxWithSize << shop << QByteArray("item_id=31&size_id=62&tax_id=9");
        QTest::newRow("apply to all") << ApplyAll << shop << QByteArray("shop_id=12&tax_id=9");
        QTest::newRow("remove from all") << RemoveAll << shop << QByteArray("shop_id=12&tax_id=9");

        QTest::newRow("all taxes, no shop")
            << AllStoreTax << QString() << QByteArray("shop_id=null");
        QTest::newRow("item list, no shop")
            << ItemList << QString() << QByteArray("shop_id=null&current_tax_type=1&tax_id=9");
        QTest::newRow("add to a size, no shop")
            << AddTaxWithId << QString()
            << QByteArray("item_id=31&shop_id=null&item_size_id=62&tax_id=9");
        QTest::newRow("apply to all, no shop")
            << ApplyAll << QString() << QByteArray("shop_id=null&tax_id=9");
        QTest::newRow("remove from all, no shop")
            << RemoveAll << QString() << QByteArray("shop_id=null&tax_id=9");

        // The space becomes %20, & %26, = %3D, # %23 and + %2B; ß is two bytes in UTF-8 and
        // becomes %C3%9F. A bare + matters because many servers read it as a space.
        QTest::newRow("shop id to encode")
            << AllStoreTax << u"1 2&x=3#+ß"_qs << QByteArray("shop_id=1%202%26x%3D3%23%2B%C3%9F");
    }
    void queries() {
        QFETCH(TaxOperation, operation);
        QFETCH(QString, shopId);
        QFETCH(QByteArray, rawQuery);
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        m_backend->setAnswer(taxPathOf(operation), Answer::json(goodEnvelope(operation)));

        // Comes first because it waits for the call; the request is recorded by the time it is
        // looked up.
        QCOMPARE(callTax(operation), goodOutcome(operation));
        const auto requests = m_backend->requestsTo(taxPathOf(operation));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].rawQuery, rawQuery);
        QCOMPARE(requests[0].body, QByteArray());
        QCOMPARE(requests[0].header("Content-Type"), QByteArray());
        // Checks that the encoded id decodes to the stored one. Skipped for the two removals,
        // which send no shop_id, and for rows with no shop, whose query holds the text null.
        if (!shopId.isNull() && requests[0].hasQueryItem(u"shop_id"_qs))
            QCOMPARE(requests[0].queryValue(u"shop_id"_qs), shopId);
    }

    // Ids that contain query characters must stay inside their own value. Sent bare,
    // "31&shop_id=1" would add a second shop_id, so the count of four items is checked along with
    // each decoded value.
    void perSizeIdsArriveWhole() {
        m_backend->setAnswer(taxPathOf(AddTaxWithId), Answer::json(goodEnvelope(AddTaxWithId)));
        kv::Api api;
        QVERIFY(waitForTask(api.AddTaxWithTaxID(u"31&shop_id=1"_qs, u"6 2#x"_qs, u"9+1"_qs)));
        const auto requests = m_backend->requestsTo(taxPathOf(AddTaxWithId));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].queryItems.size(), 4);
        QCOMPARE(requests[0].queryValue(u"item_id"_qs), u"31&shop_id=1"_qs);
        // No shop is stored in this test, so anything but null would have come from the item id.
        QCOMPARE(requests[0].queryValue(u"shop_id"_qs), u"null"_qs);
        QCOMPARE(requests[0].queryValue(u"item_size_id"_qs), u"6 2#x"_qs);
        QCOMPARE(requests[0].queryValue(u"tax_id"_qs), u"9+1"_qs);
    }

    // Every operation against a good answer, a refused one, a transport failure, a body that is
    // no JSON and envelopes it cannot read.
    void answers_data() {
        QTest::addColumn<TaxOperation>("operation");
        QTest::addColumn<Answer>("answer"); // Drop with status 0: the server is not there at all
        QTest::addColumn<QString>("expected");

        Answer unreachable = Answer::drop();
        // A marker for answers(), which then calls unreachable() and sets no answer. This local
        // variable hides the method of the same name within this function.
        unreachable.status = 0;
        const Answer notJson = Answer::bytes("<html>busy</html>", "text/html");
        // Here success and responseCode are texts and message is a number. The body is valid JSON,
        // so it gets past the decoder, and each operation must report an error, even those that
        // turn other failures into a value or a fallback.
        const Answer wrongKinds = Answer::json(
            {{"success", "yes"}, {"data", Json::array()}, {"message", 5}, {"responseCode", "200"}});
        // The first back end's envelope: only the change of a tax reads its answer that way.
        const Answer firstEnvelope = Answer::json(kvtest::apiEnvelope(nullptr, "Tax updated"));

        // Eight rows for each of the nine operations, 72 in all; the name in front keeps the row
        // names distinct.
        for (const TaxOperation operation : AllOperations) {
            const QByteArray name = nameOf(operation) + ' ';
            const Answer good = Answer::json(goodEnvelope(operation));
            QTest::newRow(name + "200") << operation << good << goodOutcome(operation);
            // The body is the good one, so the refusal can only come from the status.
            QTest::newRow(name + "500")
                << operation << Answer::withStatus(500, bytesOf(goodEnvelope(operation)))
                << refusedOutcome(operation);
            // A 201 is refused like a 500: only 200 counts as success, not the whole 2xx range.
            QTest::newRow(name + "201")
                << operation
                << Answer::bytes(bytesOf(goodEnvelope(operation)), "application/json", 201)
                << refusedOutcome(operation);
            QTest::newRow(name + "dropped")
                << operation << Answer::drop() << failedOutcome(operation, u"<transport>"_qs);
            QTest::newRow(name + "unreachable")
                << operation << unreachable << failedOutcome(operation, u"<transport>"_qs);
            QTest::newRow(name + "not json")
                << operation << notJson << failedOutcome(operation, u"<not json>"_qs);
            QTest::newRow(name + "wrong kinds") << operation << wrongKinds << u"error"_qs;
            QTest::newRow(name + "first back-end envelope")
                << operation << firstEnvelope
                << (operation == UpdateTax ? u"value:Tax updated"_qs : u"error"_qs);
        }

        // A refusal inside a 200 answer is the editor's to read.
        QTest::newRow("AddNewTax exists")
            << AddNewTax
            << Answer::json(kvtest::newApiEnvelope(nullptr, false, "Tax already exist..."))
            << u"value:Tax already exist..."_qs;
        // Only the tax list's data must be a list; the apply and remove answers are free.
        QTest::newRow("GetAllStoreTax data a map")
            << AllStoreTax << Answer::json(kvtest::newApiEnvelope(Taxes[0])) << u"error"_qs;
        // A null is an error here but a value for the remove-all call further down.
        QTest::newRow("GetAllStoreTax data null")
            << AllStoreTax << Answer::json(kvtest::newApiEnvelope(nullptr)) << u"error"_qs;
        QTest::newRow("ApplyTaxOnAllItems data a map")
            << ApplyAll << Answer::json(kvtest::newApiEnvelope({{"count", 3}}))
            << u"value:{\"count\":3}"_qs;
        // The null is handed on as data and dumped as the word null.
        QTest::newRow("RemoveTaxOnAllItems data null")
            << RemoveAll << Answer::json(kvtest::newApiEnvelope(nullptr)) << u"value:null"_qs;
    }
    void answers() {
        QFETCH(TaxOperation, operation);
        QFETCH(Answer, answer);
        QFETCH(QString, expected);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        // Tells the marked answer from an ordinary drop, which the local back end carries out
        // itself.
        if (answer.kind == Answer::Kind::Drop && answer.status == 0)
            unreachable();
        else
            m_backend->setAnswer(taxPathOf(operation), answer);
        QCOMPARE(callTax(operation), expected);
    }

    // The list is stored before listeners hear of it, with the tax and shop it was read for; a
    // refused answer after it changes nothing.
    void itemListStoredThenKept() {
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        kv::Api api;
        // Counts the signals over the whole test, both calls included.
        QSignalSpy changes(&api, &kv::Api::changed);
        QStringList seen;
        // Reads the object from inside the signal. If changed were emitted before the list was
        // stored, the entry would be "[]|-1" instead of the items with "|4".
        connect(&api, &kv::Api::changed, this, [&] {
            seen.append(dumped(api.taxItemList()) + u'|' +
                        QString::number(api.taxItemListTaxId().value_or(-1)));
        });
        QCOMPARE(dumped(api.taxItemList()), u"[]"_qs);
        // A new object holds a list for no tax, even though taxItemList() already returns an empty
        // one.
        QVERIFY(!api.holdsTaxItemListFor(4));

        // The queued answer is used up by the first call; later calls get the one set below.
        m_backend->queueAnswer(taxPathOf(ItemList), Answer::json(goodEnvelope(ItemList)));
        // The refused body holds an empty item_list, so if it were read despite its status the
        // kept items would be replaced by [].
        m_backend->setAnswer(taxPathOf(ItemList),
                             Answer::withStatus(500, bytesOf(kvtest::newApiEnvelope(
                                                         {{"item_list", Json::array()}}))));
        Arguments tax4;
        tax4.taxId = 4;
        QCOMPARE(callTax(api, ItemList, tax4), goodOutcome(ItemList));
        QCOMPARE(seen, QStringList{dumped(Items) + u"|4"_qs});
        QCOMPARE(api.taxItemListTaxId(), std::optional<std::int64_t>(4));
        QCOMPARE(api.taxItemListShopId(), std::optional<QString>(u"12"_qs));
        QVERIFY(api.holdsTaxItemListFor(4));

        Arguments tax5;
        tax5.taxId = 5;
        QCOMPARE(callTax(api, ItemList, tax5), refusedOutcome(ItemList));
        // Still the one signal from the good answer; the refused call added none.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(dumped(api.taxItemList()), dumped(Items));
        QCOMPARE(api.taxItemListTaxId(), std::optional<std::int64_t>(4));
        QVERIFY(api.holdsTaxItemListFor(4));
        // The failed read for tax 5 must not relabel the list kept for tax 4.
        QVERIFY(!api.holdsTaxItemListFor(5));
    }

    // Answers that give no item list leave the one stored and tell no listener.
    void itemListKeptOnBadAnswer_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("isError"); // else the fallback list

        // The first three rows fail at the status, the transport or the JSON decoding and give a
        // fallback. The rows after them are valid JSON of the wrong shape and give an error.
        QTest::newRow("refused") << Answer::withStatus(500) << false;
        QTest::newRow("dropped") << Answer::drop() << false;
        QTest::newRow("not json") << Answer::bytes("item_list", "text/plain") << false;
        // Only success has the wrong kind, a 1 in place of true; the item list itself is good and
        // must still not be stored.
        QTest::newRow("wrong kinds")
            << Answer::json(
                   {{"success", 1}, {"data", ItemData}, {"message", "x"}, {"responseCode", 200}})
            << true;
        QTest::newRow("data without item_list")
            << Answer::json(kvtest::newApiEnvelope({{"items", Items}})) << true;
        QTest::newRow("item_list null")
            << Answer::json(kvtest::newApiEnvelope({{"item_list", nullptr}})) << true;
        // A single item where a list of items belongs.
        QTest::newRow("item_list a map")
            << Answer::json(kvtest::newApiEnvelope({{"item_list", Items[0]}})) << true;
        QTest::newRow("data a list") << Answer::json(kvtest::newApiEnvelope(Items)) << true;
        QTest::newRow("data null") << Answer::json(kvtest::newApiEnvelope(nullptr)) << true;
    }
    void itemListKeptOnBadAnswer() {
        QFETCH(Answer, answer);
        QFETCH(bool, isError);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        kv::Api api;
        m_backend->queueAnswer(taxPathOf(ItemList), Answer::json(goodEnvelope(ItemList)));
        m_backend->setAnswer(taxPathOf(ItemList), answer);
        Arguments tax4;
        tax4.taxId = 4;
        QCOMPARE(callTax(api, ItemList, tax4), goodOutcome(ItemList));

        // Created after the good answer, so it counts only what the bad one causes, which must be
        // nothing.
        QSignalSpy changes(&api, &kv::Api::changed);
        Arguments tax5;
        tax5.taxId = 5;
        const QString outcome = callTax(api, ItemList, tax5);
        // The text of a fallback differs by cause, so only its prefix is checked here.
        if (isError)
            QCOMPARE(outcome, u"error"_qs);
        else
            QVERIFY2(outcome.startsWith(u"fallback:"), qPrintable(outcome));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(dumped(api.taxItemList()), dumped(Items));
        QCOMPARE(api.taxItemListTaxId(), std::optional<std::int64_t>(4));
    }

    // A page may drop its own Api while the item list is on its way.
    void itemListAnswerAfterTheApiIsGone() {
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        m_backend->setAnswer(taxPathOf(ItemList), Answer::json(goodEnvelope(ItemList)));
        auto api = std::make_unique<kv::Api>();
        auto task = api->GetItemListForTax(4, Json(1));
        // The object goes before the test waits for the answer. The task must then finish without
        // it and still return the full data.
        api.reset();
        const auto result = waitForTask(std::move(task));
        QVERIFY(result);
        QCOMPARE(dumped(result->data), dumped(ItemData));
    }

    // The registered object serves the shop signed in now; a fresh one the shop it was made for.
    void shopIdFollowing_data() {
        QTest::addColumn<TaxOperation>("operation");
        QTest::addColumn<bool>("follows");

        // DeleteTax and DeleteTaxWithSize are left out because their requests carry no shop id
        // that could be compared.
        for (const TaxOperation operation :
             {AllStoreTax, AddNewTax, UpdateTax, ItemList, AddTaxWithId, ApplyAll, RemoveAll}) {
            QTest::newRow(nameOf(operation) + " registered") << operation << true;
            QTest::newRow(nameOf(operation) + " fresh") << operation << false;
        }
    }
    // Two calls on one object with the stored shop changed from 12 to 34 in between. A following
    // object sends 12 and then 34; a fresh one sends 12 both times. What the object reports as its
    // shop must agree with what it sent.
    void shopIdFollowing() {
        QFETCH(TaxOperation, operation);
        QFETCH(bool, follows);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        m_backend->setAnswer(taxPathOf(operation), Answer::json(goodEnvelope(operation)));
        kv::Api api;
        api.setFollowsStoredShopId(follows);

        QCOMPARE(callTax(api, operation), goodOutcome(operation));
        QVERIFY(kv::AppPref::setShopId(u"34"_qs));
        QCOMPARE(callTax(api, operation), goodOutcome(operation));
        const QString now = follows ? u"34"_qs : u"12"_qs;
        QCOMPARE(api.storedShopId(), std::optional<QString>(now));
        QCOMPARE(api.shopId(), now);

        const auto requests = m_backend->requestsTo(taxPathOf(operation));
        QCOMPARE(requests.size(), 2);
        // The first request carries 12 in either mode, so a difference can only come from the
        // change of shop.
        QCOMPARE(sentShop(requests[0]), u"12"_qs);
        QCOMPARE(sentShop(requests[1]), now);
    }

    // The stored item list belongs to the shop it was read for: after a change of shop the
    // registered object no longer offers it for that tax, though it keeps it.
    void itemListHeldForItsShop() {
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        m_backend->setAnswer(taxPathOf(ItemList), Answer::json(goodEnvelope(ItemList)));
        kv::Api registered;
        registered.setFollowsStoredShopId(true);
        kv::Api fresh;
        Arguments tax4;
        tax4.taxId = 4;
        QCOMPARE(callTax(registered, ItemList, tax4), goodOutcome(ItemList));
        QCOMPARE(callTax(fresh, ItemList, tax4), goodOutcome(ItemList));
        QVERIFY(registered.holdsTaxItemListFor(4));

        QVERIFY(kv::AppPref::setShopId(u"34"_qs));
        // holdsTaxItemListFor compares the shop as well as the tax: the tax is still 4, but the
        // list was read for 12 and the object now serves 34.
        QVERIFY(!registered.holdsTaxItemListFor(4));
        QCOMPARE(dumped(registered.taxItemList()), dumped(Items));
        QCOMPARE(registered.taxItemListShopId(), std::optional<QString>(u"12"_qs));
        QVERIFY(fresh.holdsTaxItemListFor(4)); // it still serves shop 12

        // The answer is the same as before, so what makes the list count again is that it was read
        // for shop 34.
        QCOMPARE(callTax(registered, ItemList, tax4), goodOutcome(ItemList));
        QVERIFY(registered.holdsTaxItemListFor(4));
        QCOMPARE(registered.taxItemListShopId(), std::optional<QString>(u"34"_qs));
        QCOMPARE(m_backend->requestsTo(taxPathOf(ItemList)).last().queryValue(u"shop_id"_qs),
                 u"34"_qs);
    }

    // Paths reach the diagnostics; query values and typed texts do not, for good answers, refused
    // ones and transport failures alike.
    void diagnosticsHoldNoQueryValues() {
        // These values are unusual so that they cannot turn up in the log by chance, as the short
        // defaults 9 or 31 could within a port or a time.
        const QString shop = u"shop8842"_qs;
        Arguments with;
        with.name = u"Zephyrtax"_qs;
        with.percentage = u"7.31"_qs;
        with.taxId = 48213;
        with.itemId = u"itm5521"_qs;
        with.sizeId = u"sz7730"_qs;
        QVERIFY(kv::AppPref::setShopId(shop));
        for (const TaxOperation operation : AllOperations) {
            // Both saves share one path, so it has answers queued twice.
            m_backend->queueAnswer(taxPathOf(operation), Answer::json(goodEnvelope(operation)));
            m_backend->queueAnswer(taxPathOf(operation), Answer::withStatus(500, "{\"x\":1}"));
        }

        kvtest::LogCapture log;
        // Two rounds of nine calls use up the eighteen answers queued above.
        for (int round = 0; round < 2; ++round) {
            for (const TaxOperation operation : AllOperations) {
                kv::Api api;
                (void)callTax(api, operation, with);
            }
        }
        // Follows the queued rounds, because from here on no request reaches the local back end.
        unreachable();
        for (const TaxOperation operation : AllOperations) {
            kv::Api api;
            (void)callTax(api, operation, with);
        }
        log.stop();

        const QString all = log.all();
        // Without this an empty log would satisfy the checks for absent values below; the paths
        // prove that the calls were logged.
        for (const TaxOperation operation : AllOperations)
            QVERIFY2(all.contains(taxPathOf(operation)), qPrintable(taxPathOf(operation)));
        // This text and the next show that both good and refused answers left lines in the log.
        QVERIFY(all.contains(u"Successfully completed"));
        QVERIFY(all.contains(u"the Url is not valid"));
        // The tax id is searched for as text, the form it takes in a query. On a failure the
        // message gives the value and the whole log, so the line that let it out can be found.
        for (const QString& secret : {shop, with.name, with.percentage, QString::number(with.taxId),
                                      with.itemId, with.sizeId})
            QVERIFY2(!all.contains(secret), qPrintable(secret + u" in:\n"_qs + all));
    }
};

QTEST_GUILESS_MAIN(ApiTaxTest)
#include "api_tax_test.moc"
