// The local back end's tax settings as the demo shop serves them: the registration, the shop's
// taxes with adding, changing and deleting, and which item sizes carry a tax, driven over plain
// HTTP.
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/tax_endpoints.h"
#include "support/event_turns.h"

#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::TaxService;
using Query = QList<QPair<QString, QString>>;

namespace {

// One HTTP exchange as a test sees it. After a transport failure the status stays 0 and json stays
// null, and value() throws on anything but an object, so check the status or reached before
// reading fields.
struct TaxReply {
    bool reached = false; // false: the transport failed
    int status = 0;
    Json json; // discarded when the body is not JSON
};

using kvtest::t;

// Compact text in the value's own key order, so the comparisons built on it are strict: a swapped
// key differs, and so does 5 against 5.0, which JSON equality would call the same.
QString taxDumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

// Compares as text, so a failing test prints both documents. The arguments are wrapped with
// Json(...) because braces could turn a value into a one-element array. An expected value written
// with bare braces needs its own parentheses, or the preprocessor splits it at its commas.
#define COMPARE_JSON(actual, expected) QCOMPARE(taxDumped(Json(actual)), taxDumped(Json(expected)))

// "k=v&k=v" with plain values, for the rows of a table.
Query queryOf(const char* text) {
    // Pairs keep their written order and nothing is percent-decoded here; send() does the
    // encoding.
    Query query;
    for (const QString& part : t(text).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        // The first "=" splits the pair. "tax_id=" gives the key with an empty value, which is how
        // a blank parameter is written in a row; a part with no "=" gives the key with a null
        // value.
        query.append(eq < 0 ? qMakePair(part, QString())
                            : qMakePair(part.left(eq), part.mid(eq + 1)));
    }
    return query;
}

// A valid body for adding a tax to shop 101, which the rows then alter. An id of 0 asks for a new
// tax, and the percentage is text, as typed into a field, while the type is a number.
Json newTaxBody() {
    return {{"shop_Id", "101"},
            {"tax_Name", "SGST"},
            {"tax_type", 1},
            {"tax_Percentage", "7.5"},
            {"food_Shop_Tax_Id", 0},
            {"food_Country_Tax_Id", ""},
            {"food_tax_name_lang", "ABC"},
            {"is_Active", true}};
}

// One tax as the listing returns it. The keys must stay in this order for COMPARE_JSON, and the
// percentage is passed as Json so that a row can tell 12 from 12.0.
Json storeTax(qint64 id, const char* name, const Json& percentage, int type) {
    return {{"food_shop_tax_id", id},
            {"tax_name", name},
            {"tax_percentage", percentage},
            {"tax_type", type}};
}

// The taxes shop 101 starts with: CGST has type 0, added on top of the price, and VAT has type 1,
// already contained in it. A tax added by a test therefore gets id 3.
Json demoTaxes() {
    return Json::array({storeTax(1, "CGST", 2.5, 0), storeTax(2, "VAT", 5, 1)});
}

// One item-list row in short: "<item>/<size> <T: is_tax><D: is_diffrent_tax> <net>/<final>
// <tax:amount,...|null>".
QString rowSummary(const Json& row) {
    // The row must hold every key read here, since operator[] on a const value doesn't allow a
    // missing one. A null tax_list prints "null" and an empty one prints nothing, so the two can't
    // be confused.
    QString taxes;
    if (row["tax_list"].is_null()) {
        taxes = t("null");
    } else {
        QStringList entries;
        for (const Json& tax : row["tax_list"])
            entries.append(QString::fromStdString(tax["tax_name"].get<std::string>()) + u':' +
                           taxDumped(tax["tax_amount"]));
        taxes = entries.join(u',');
    }
    // The tea seen from CGST gives "101/0 T- 20/20.5 CGST:0.5": item 101 with size 0, carrying the
    // viewed tax, net 20, final 20.5.
    return taxDumped(row["item_id"]) + u'/' + taxDumped(row["item_size_id"]) + u' ' +
           (row["is_tax"].get<bool>() ? u'T' : u'-') +
           (row["is_diffrent_tax"].get<bool>() ? u'D' : u'-') + u' ' + taxDumped(row["net_price"]) +
           u'/' + taxDumped(row["final_amount"]) + u' ' + taxes;
}

// The menu as seen from CGST. An exclusive tax raises the final amount: 20 * 2.5% = 0.5 gives
// 20.5. The VAT inside 180 is 180 * 5 / 105 = 8.57, and the final amount stays 180.
const QStringList demoCgstRows = {
    t("101/0 T- 20/20.5 CGST:0.5"),      t("102/0 -- 30.5/30.5 null"),
    t("201/11 T- 199/203.97 CGST:4.97"), t("201/12 -- 349/349 null"),
    t("301/0 -D 180/180 VAT:8.57"),
};
// The same menu seen from VAT. Amounts don't depend on the viewed tax, only the flags do: rows
// with CGST change from T to D, and the row with VAT from D to T.
const QStringList demoVatRows = {
    t("101/0 -D 20/20.5 CGST:0.5"),      t("102/0 -- 30.5/30.5 null"),
    t("201/11 -D 199/203.97 CGST:4.97"), t("201/12 -- 349/349 null"),
    t("301/0 T- 180/180 VAT:8.57"),
};

} // namespace

// Qt Test runs a slot once for each row its _data companion adds, with init() before and cleanup()
// after each run. Most tests change or read settings over HTTP and then confirm the result through
// another endpoint or through the service object itself.
class LocalBackendTaxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // Owned by the back end as its child object, so it is valid only between init() and cleanup().
    TaxService* m_taxes = nullptr;

    // The single way out to the server: builds the address, sends the request and blocks until the
    // answer or the failure is in. The body goes out as given, which lets a test send broken JSON.
    TaxReply send(const QByteArray& method, const QString& endpoint, const Query& query,
                  const QByteArray& body = {}, bool asJson = true) {
        // Encoded here, each value as one query component, so a value holding "&" or "#" is
        // what the test means.
        QByteArray address = (m_backend->baseUrl() + TaxService::pathOf(endpoint)).toUtf8();
        // The label "A&B=C#D" becomes "A%26B%3DC%23D" and a "+" becomes "%2B", so neither can be
        // read as a separator or a space. A null value is still sent, as "key=".
        for (qsizetype i = 0; i < query.size(); ++i)
            address += (i == 0 ? '?' : '&') + QUrl::toPercentEncoding(query[i].first) + '=' +
                       QUrl::toPercentEncoding(query[i].second);
        kv::HttpHeaders headers;
        // The content type is set for JSON posts alone; asJson = false sends the same bytes
        // without it, which the service has to refuse.
        if (method == "POST" && asJson)
            headers.append(qMakePair(QByteArray("Content-type"), QByteArray("application/json")));
        // The address is already encoded, so it is parsed as encoded bytes in strict mode, with no
        // repair of the text on the way.
        const auto answer = kvtest::waitForTask(
            kv::httpRequest(method, QUrl::fromEncoded(address, QUrl::StrictMode), headers, body));
        TaxReply reply;
        // Leaves reached false, which keeps a dropped connection apart from an error status the
        // server did send.
        if (!answer.ok()) return reply;
        reply.reached = true;
        reply.status = answer->statusCode;
        // With exceptions switched off, a body that is no JSON gives a discarded value and the
        // test can still check the status.
        reply.json = Json::parse(answer->body.toStdString(), nullptr, false);
        return reply;
    }
    TaxReply get(const QString& endpoint, const Query& query) {
        return send("GET", endpoint, query);
    }
    // For bodies that are valid JSON; malformedSave() calls send() directly because its bodies may
    // not be.
    TaxReply save(const Json& body) {
        return send("POST", t("SaveStoreTax"), {}, QByteArray::fromStdString(body.dump()));
    }
    // The "data" part of a successful answer. A failed request, a body that is no object and a
    // missing key all come back as null, so a comparison with an expected array fails instead of
    // throwing.
    Json data(const QString& endpoint, const Query& query) {
        const TaxReply reply = get(endpoint, query);
        if (reply.status != 200 || !reply.json.is_object()) return nullptr;
        return reply.json.value("data", Json());
    }
    Json taxListing(const QString& shop = t("101")) {
        return data(t("GetAllStoreTax"), {{t("shop_id"), shop}});
    }
    // Shop 101's item list for one tax, a summary per row in the server's order, so comparing two
    // lists checks the order too. The request has to succeed: value() throws on the null that
    // data() returns otherwise.
    QStringList rows(int taxId, int taxType) {
        const Json list =
            data(t("GetItemListForTax"), {{t("shop_id"), t("101")},
                                          {t("current_tax_type"), QString::number(taxType)},
                                          {t("tax_id"), QString::number(taxId)}});
        QStringList out;
        for (const Json& row : list.value("item_list", Json::array()))
            out.append(rowSummary(row));
        return out;
    }

private slots:
    // A fresh back end for every row, so no change leaks into the next one and the expected ids
    // and request counts hold whatever order the rows run in. The service is looked up after the
    // demo shop is installed.
    void init() {
        m_backend = std::make_unique<kvtest::LocalBackend>();
        kvtest::installDemoShop(*m_backend);
        QVERIFY(m_backend->start());
        m_taxes = m_backend->findChild<TaxService*>();
        QVERIFY(m_taxes);
    }
    // Runs after a failed row as well, and takes the tax service down with the back end.
    void cleanup() { m_backend.reset(); }

    // The demo shop's settings in full, in the second back end's envelope; the item list follows
    // the catalogue's menu, so an item the owner adds there gets a row at once.
    void demoShop() {
        const TaxReply registration = get(t("GetTaxRegistrationNo"), {{t("shop_id"), t("101")}});
        QCOMPARE(registration.status, 200);
        COMPARE_JSON(registration.json,
                     kvtest::newApiEnvelope(
                         Json::array({{{"tax_label", "GST"}, {"tax_reg_no", "27AABCU9603R1ZM"}}})));
        const TaxReply taxes = get(t("GetAllStoreTax"), {{t("shop_id"), t("101")}});
        COMPARE_JSON(taxes.json, kvtest::newApiEnvelope(demoTaxes()));
        // A shop with nothing registered and no taxes.
        COMPARE_JSON(data(t("GetTaxRegistrationNo"), {{t("shop_id"), t("202")}}), Json::array());
        COMPARE_JSON(taxListing(t("202")), Json::array());

        // The type sent has to go with the tax: 0 for CGST here, and 1 for VAT in rows(2, 1).
        const Json list = data(
            t("GetItemListForTax"),
            {{t("shop_id"), t("101")}, {t("current_tax_type"), t("0")}, {t("tax_id"), t("1")}});
        // The first row is checked in full, since rowSummary() leaves out the item name and the
        // key order.
        COMPARE_JSON(
            list["item_list"][0],
            (Json{{"item_id", 101},
                  {"item_size_id", 0},
                  {"item_name", "Masala Tea"},
                  {"net_price", 20},
                  {"final_amount", 20.5},
                  {"is_tax", true},
                  {"is_diffrent_tax", false},
                  {"tax_list", Json::array({{{"tax_name", "CGST"}, {"tax_amount", 0.5}}})}}));
        // Index 2 is the first row with a size of its own, and the size's name is added to the
        // item's in parentheses.
        COMPARE_JSON(list["item_list"][2]["item_name"], Json("Farmhouse Pizza (Regular)"));
        QCOMPARE(rows(1, 0), demoCgstRows);
        QCOMPARE(rows(2, 1), demoVatRows);
        // The service's own view has to agree with the list: of the pizza's two sizes, 11 carries
        // CGST and 12 doesn't, so links belong to a size and not to the whole item.
        QVERIFY(m_taxes->isApplied(1, 201, 11));
        QVERIFY(!m_taxes->isApplied(1, 201, 12));
    }

    void registration_data() {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("number");

        // The first row's characters would cut the query short if they weren't encoded. The other
        // two show what is accepted: a label of spaces, a shop with no registration yet, and an
        // empty number.
        QTest::newRow("label with query characters") << t("101") << t("A&B=C#D") << t("27AA+B 9/3");
        QTest::newRow("new shop, blanks") << t("202") << t("   ") << t("VAT-9");
        QTest::newRow("number cleared") << t("101") << t("GST") << QString();
    }
    void registration() {
        QFETCH(QString, shop);
        QFETCH(QString, label);
        QFETCH(QString, number);
        // The change is made with a GET whose values travel in the query, which is why the
        // encoding matters here.
        const TaxReply reply =
            get(t("SaveTaxRegistrationNoWithName"),
                {{t("shop_id"), shop}, {t("tax_no"), number}, {t("tax_label"), label}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("success", false), true);
        QCOMPARE(reply.json.value("message", std::string()), std::string("Tax registration saved"));

        const auto requests =
            m_backend->requestsTo(TaxService::pathOf(t("SaveTaxRegistrationNoWithName")));
        // The back end is new for this row, so the one recorded request is the one just sent. Its
        // label must decode to the original text, and three items mean that no "&" inside a value
        // split it.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].queryItems.size(), 3);
        QCOMPARE(requests[0].queryValue(t("tax_label")), label);

        const Json entry = {{"tax_label", label.toStdString()},
                            {"tax_reg_no", number.toStdString()}};
        COMPARE_JSON(data(t("GetTaxRegistrationNo"), {{t("shop_id"), shop}}), Json::array({entry}));
        // Checked before it is dereferenced, as a shop may have no registration. The service is
        // asked directly, besides the read over HTTP above.
        const auto stored = m_taxes->registration(shop);
        QVERIFY(stored);
        QCOMPARE(stored->label, label.toStdString());
        QCOMPARE(stored->number, number.toStdString());
        // Saving for another shop must leave shop 101's registration alone.
        if (shop != t("101")) QCOMPARE(m_taxes->registration(t("101"))->label, std::string("GST"));
    }

    void saveTax_data() {
        QTest::addColumn<QString>("changes"); // JSON object merged into a new tax's body
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("listing"); // the body's shop's taxes after the answer

        // The demo taxes with one more at the end, where a new tax is listed. The result is text
        // because the column holds a string; saveTax() parses it again.
        const auto with = [](const Json& extra) {
            Json listing = demoTaxes();
            listing.push_back(extra);
            return taxDumped(listing);
        };
        const QString unchanged = taxDumped(demoTaxes());
        const QString saved = t("Tax saved successfully");
        const QString duplicate = t("Tax already exist...");

        QTest::newRow("new inclusive, 7.5 typed")
            << t("{}") << 200 << saved << with(storeTax(3, "SGST", 7.5, 1));
        // Typed as "12", the percentage comes back as the whole number 12 and not as 12.0.
        QTest::newRow("new exclusive, whole number typed")
            << t(R"({"tax_Name": "Service", "tax_type": 0, "tax_Percentage": "12"})") << 200
            << saved << with(storeTax(3, "Service", 12, 0));
        // Names are compared without regard to case. The refusal is still status 200; the message
        // and success = false tell it from a saved tax.
        QTest::newRow("duplicate in another case")
            << t(R"({"tax_Name": "cgst"})") << 200 << duplicate << unchanged;
        // The type an existing tax has stays, whatever the body says.
        QTest::newRow("change CGST")
            << t(R"({"tax_Name": "CGST", "tax_Percentage": 3.0, "food_Shop_Tax_Id": 1})") << 200
            << saved
            << taxDumped(Json::array({storeTax(1, "CGST", 3.0, 0), storeTax(2, "VAT", 5, 1)}));
        // A tax doesn't count as its own duplicate, so changing only the case of its name is
        // allowed. The type 0 in the body is ignored and VAT keeps type 1.
        QTest::newRow("own name in another case")
            << t(R"({"tax_Name": "vat", "tax_type": 0, "tax_Percentage": 5.0, "food_Shop_Tax_Id": 2})")
            << 200 << saved
            << taxDumped(Json::array({storeTax(1, "CGST", 2.5, 0), storeTax(2, "vat", 5.0, 1)}));
        // The duplicate check covers changes too: tax 1 can't take the name of tax 2, and its old
        // name and percentage stay.
        QTest::newRow("rename onto another tax")
            << t(R"({"tax_Name": "Vat", "tax_Percentage": 2.5, "food_Shop_Tax_Id": 1})") << 200
            << duplicate << unchanged;
        QTest::newRow("unknown tax") << t(R"({"tax_Percentage": 2.5, "food_Shop_Tax_Id": 99})")
                                     << 404 << t("Tax not found") << unchanged;
        // Tax 1 exists but belongs to shop 101, so for shop 202 it gets the same answer as an
        // unknown id.
        QTest::newRow("another shop's tax")
            << t(R"({"shop_Id": "202", "tax_Percentage": 2.5, "food_Shop_Tax_Id": 1})") << 404
            << t("Tax not found") << t("[]");
        // Names need to be unique within one shop only. The ids are shared between shops: the
        // first tax of shop 202 gets 3, not 1.
        QTest::newRow("a name another shop holds")
            << t(R"({"shop_Id": "202", "tax_Name": "CGST"})") << 200 << saved
            << taxDumped(Json::array({storeTax(3, "CGST", 7.5, 1)}));
    }
    void saveTax() {
        QFETCH(QString, changes);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, listing);
        Json body = newTaxBody();
        // Replaces or adds the row's top-level keys and keeps the rest, so "{}" sends the plain
        // new tax, with type 1 and 7.5 percent.
        body.update(Json::parse(changes.toStdString()));
        const TaxReply reply = save(body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json.value("message", std::string()), message.toStdString());
        if (message == t("Tax saved successfully"))
            // Both readers of the app take it: the second back end's envelope with no "count".
            COMPARE_JSON(reply.json, kvtest::newApiEnvelope(nullptr, true, message.toStdString()));
        else
            QCOMPARE(reply.json.value("success", true), false);
        // The listing is read for the shop named in the merged body, which can differ from shop
        // 101.
        COMPARE_JSON(taxListing(QString::fromStdString(body["shop_Id"].get<std::string>())),
                     Json::parse(listing.toStdString()));
        // A save for another shop, accepted or refused, must not touch the taxes of shop 101.
        if (body["shop_Id"] != "101") COMPARE_JSON(taxListing(), demoTaxes());
    }

    void malformedSave_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("asJson");

        // Each row made by these two helpers departs from a valid body in one key, so the 400 can
        // be put down to that key.
        const auto with = [](const char* key, const Json& value) {
            Json body = newTaxBody();
            body[key] = value;
            return QByteArray::fromStdString(body.dump());
        };
        const auto without = [](const char* key) {
            Json body = newTaxBody();
            body.erase(key);
            return QByteArray::fromStdString(body.dump());
        };
        QTest::newRow("not JSON") << QByteArray("tax_Name=SGST") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("array") << QByteArray("[]") << true;
        QTest::newRow("no name") << without("tax_Name") << true;
        QTest::newRow("empty name") << with("tax_Name", "") << true;
        // Text is accepted for the percentage but not for the type, nor for the tax id further
        // down.
        QTest::newRow("type as text") << with("tax_type", "1") << true;
        QTest::newRow("percentage not a number") << with("tax_Percentage", "abc") << true;
        QTest::newRow("negative percentage") << with("tax_Percentage", -2.5) << true;
        QTest::newRow("percentage null") << with("tax_Percentage", nullptr) << true;
        QTest::newRow("tax id as text") << with("food_Shop_Tax_Id", "0") << true;
        QTest::newRow("no shop stored") << with("shop_Id", nullptr) << true;
        QTest::newRow("shop as object") << with("shop_Id", Json::object()) << true;
        QTest::newRow("no is_Active") << without("is_Active") << true;
        // The body itself is valid here; the missing JSON content type is what gets it refused.
        QTest::newRow("sent as no JSON") << QByteArray::fromStdString(newTaxBody().dump()) << false;
    }
    void malformedSave() {
        QFETCH(QByteArray, body);
        QFETCH(bool, asJson);
        // Sent raw, since several rows are no JSON at all. Whatever the reason for the 400, the
        // taxes must be as they were.
        const TaxReply reply = send("POST", t("SaveStoreTax"), {}, body, asJson);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json.value("success", true), false);
        COMPARE_JSON(taxListing(), demoTaxes());
    }

    void deleteTax_data() {
        QTest::addColumn<QString>("taxId"); // null: no tax_id at all
        QTest::addColumn<int>("status");

        QTest::newRow("CGST") << t("1") << 200;
        QTest::newRow("unknown") << t("99") << 404;
        QTest::newRow("not a number") << t("one") << 400;
        // A null string, which deleteTax() turns into an empty query; an empty string would send
        // "tax_id=" instead.
        QTest::newRow("no id") << QString() << 400;
    }
    void deleteTax() {
        QFETCH(QString, taxId);
        QFETCH(int, status);
        const TaxReply reply =
            get(t("DeleteStoreTax"), taxId.isNull() ? Query() : Query{{t("tax_id"), taxId}});
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json.value("success", false), status == 200);
        // A refused delete leaves both the taxes and their links to the sizes in place.
        if (status != 200) {
            COMPARE_JSON(taxListing(), demoTaxes());
            QCOMPARE(rows(2, 1), demoVatRows);
            return;
        }
        QCOMPARE(reply.json.value("message", std::string()),
                 std::string("Tax deleted successfully"));
        COMPARE_JSON(taxListing(), Json::array({storeTax(2, "VAT", 5, 1)}));
        // Its links went with it: the sizes it was on are free for the VAT.
        QVERIFY(!m_taxes->isApplied(1, 101, 0));
        // With CGST gone the final amount falls back to the net price, for example from 203.97 to
        // 199 for the regular pizza, and the D flags disappear. The biryani keeps its VAT.
        QCOMPARE(rows(2, 1), (QStringList{t("101/0 -- 20/20 null"), t("102/0 -- 30.5/30.5 null"),
                                          t("201/11 -- 199/199 null"), t("201/12 -- 349/349 null"),
                                          t("301/0 T- 180/180 VAT:8.57")}));
    }

    // Each change as the apply page sends it, then the list that page reads for one tax.
    void itemFlags_data() {
        // The first two columns are the change to send, and message and answerData (JSON text)
        // what it answers. viewTax and viewType pick the list read afterwards, and expected holds
        // its rows.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("answerData");
        QTest::addColumn<int>("viewTax");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QStringList>("expected");

        QStringList cgst = demoCgstRows;
        // 30.5 * 2.5% = 0.7625, shown as 0.76, which makes the final amount 31.26.
        cgst[1] = t("102/0 T- 30.5/31.26 CGST:0.76");
        QTest::newRow("add CGST to the coffee")
            << t("AddTaxWithTaxID") << queryOf("item_id=102&shop_id=101&item_size_id=0&tax_id=1")
            << t("Tax applied successfully") << t("null") << 1 << 0 << cgst;
        // The biryani carries the inclusive VAT: no exclusive tax joins it.
        QTest::newRow("add CGST to the biryani")
            << t("AddTaxWithTaxID") << queryOf("item_id=301&shop_id=101&item_size_id=0&tax_id=1")
            << t("Other Type of Tax Applied") << t("null") << 1 << 0 << demoCgstRows;
        QStringList vat = demoVatRows;
        // VAT is contained in the price: 349 * 5 / 105 = 16.62, and the final amount stays 349.
        // The regular pizza keeps its CGST, so sizes of one item may carry different taxes.
        vat[3] = t("201/12 T- 349/349 VAT:16.62");
        QTest::newRow("add VAT to the large pizza")
            << t("AddTaxWithTaxID") << queryOf("item_id=201&shop_id=101&item_size_id=12&tax_id=2")
            << t("Tax applied successfully") << t("null") << 2 << 1 << vat;
        // Starts again from the demo rows, as the variable is reused. Rows added earlier hold
        // their own copy and don't change with it.
        cgst = demoCgstRows;
        cgst[0] = t("101/0 -- 20/20 null");
        // This endpoint takes size_id where adding takes item_size_id, and no shop id.
        QTest::newRow("remove CGST from the tea")
            << t("DeleteTaxDetailsWithSize") << queryOf("item_id=101&size_id=0&tax_id=1")
            << t("Tax removed successfully") << t("null") << 1 << 0 << cgst;
        // The answer's 2 counts the sizes that newly get the tax, the coffee and the large pizza.
        // The tea and the regular pizza had it already, and the biryani is passed over because of
        // its VAT.
        cgst = demoCgstRows;
        cgst[1] = t("102/0 T- 30.5/31.26 CGST:0.76");
        cgst[3] = t("201/12 T- 349/357.72 CGST:8.72");
        QTest::newRow("apply CGST on all")
            << t("ApplyTaxOnAllItems") << queryOf("shop_id=101&tax_id=1")
            << t("Tax applied on all items") << t("2") << 1 << 0 << cgst;
        // VAT was on the biryani alone, hence the count of 1. The list is viewed from CGST, whose
        // own links have to survive.
        cgst = demoCgstRows;
        cgst[4] = t("301/0 -- 180/180 null");
        QTest::newRow("remove VAT from all")
            << t("RemoveTaxOnAllItems") << queryOf("shop_id=101&tax_id=2")
            << t("Tax removed from all items") << t("1") << 1 << 0 << cgst;
        // The mirror of applying CGST: only the two sizes without a tax get VAT, and those with
        // CGST keep it. For the coffee, 30.5 * 5 / 105 = 1.45.
        vat = demoVatRows;
        vat[1] = t("102/0 T- 30.5/30.5 VAT:1.45");
        vat[3] = t("201/12 T- 349/349 VAT:16.62");
        QTest::newRow("apply VAT on all")
            << t("ApplyTaxOnAllItems") << queryOf("shop_id=101&tax_id=2")
            << t("Tax applied on all items") << t("2") << 2 << 1 << vat;
        // The 0 is the second answer: the first request takes CGST off the tea and the regular
        // pizza, and repeating it succeeds with nothing left to remove.
        QTest::newRow("remove CGST from all, twice")
            << t("RemoveTaxOnAllItems") << queryOf("shop_id=101&tax_id=1")
            << t("Tax removed from all items") << t("0") << 2 << 1
            << QStringList{t("101/0 -- 20/20 null"), t("102/0 -- 30.5/30.5 null"),
                           t("201/11 -- 199/199 null"), t("201/12 -- 349/349 null"),
                           t("301/0 T- 180/180 VAT:8.57")};
    }
    void itemFlags() {
        QFETCH(QString, endpoint);
        QFETCH(Query, query);
        QFETCH(QString, message);
        QFETCH(QString, answerData);
        QFETCH(int, viewTax);
        QFETCH(int, viewType);
        QFETCH(QStringList, expected);
        // Matched by the row's name, so renaming that row means changing the text here too. Only
        // the last reply is kept and checked.
        const int tries =
            QTest::currentDataTag() == QByteArray("remove CGST from all, twice") ? 2 : 1;
        TaxReply reply;
        for (int i = 0; i < tries; ++i)
            reply = get(endpoint, query);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("message", std::string()), message.toStdString());
        // A tax refused because of its type still answers with status 200, so success is what
        // marks the refusal.
        QCOMPARE(reply.json.value("success", false), message != t("Other Type of Tax Applied"));
        COMPARE_JSON(reply.json["data"], Json::parse(answerData.toStdString()));
        QCOMPARE(rows(viewTax, viewType), expected);
    }

    void badQueries_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("status");

        // In these rows a missing or unreadable parameter gives 400, while a well-formed id that
        // doesn't exist, or doesn't belong to the shop or item, gives 404.
        QTest::newRow("registration, no shop") << t("GetTaxRegistrationNo") << Query() << 400;
        // What the app sends with no shop id stored.
        QTest::newRow("registration, shop null")
            << t("GetTaxRegistrationNo") << queryOf("shop_id=null") << 400;
        QTest::newRow("registration save, no label")
            << t("SaveTaxRegistrationNoWithName") << queryOf("shop_id=101&tax_no=X1") << 400;
        QTest::newRow("taxes, shop not a number")
            << t("GetAllStoreTax") << queryOf("shop_id=abc") << 400;
        QTest::newRow("item list, no type")
            << t("GetItemListForTax") << queryOf("shop_id=101&tax_id=1") << 400;
        QTest::newRow("item list, unknown tax")
            << t("GetItemListForTax") << queryOf("shop_id=101&current_tax_type=0&tax_id=9") << 404;
        QTest::newRow("item list, another shop's tax")
            << t("GetItemListForTax") << queryOf("shop_id=202&current_tax_type=0&tax_id=1") << 404;
        QTest::newRow("add, size not a number")
            << t("AddTaxWithTaxID") << queryOf("item_id=102&shop_id=101&item_size_id=x&tax_id=1")
            << 400;
        // Size 11 exists, but on the pizza (201) and not on the coffee (102).
        QTest::newRow("add, unknown size")
            << t("AddTaxWithTaxID") << queryOf("item_id=102&shop_id=101&item_size_id=11&tax_id=1")
            << 404;
        QTest::newRow("remove, no size")
            << t("DeleteTaxDetailsWithSize") << queryOf("item_id=101&tax_id=1") << 400;
        QTest::newRow("apply all, blank tax")
            << t("ApplyTaxOnAllItems") << queryOf("shop_id=101&tax_id=") << 400;
        QTest::newRow("remove all, no shop")
            << t("RemoveTaxOnAllItems") << queryOf("tax_id=1") << 400;
    }
    void badQueries() {
        QFETCH(QString, endpoint);
        QFETCH(Query, query);
        QFETCH(int, status);
        // The envelope repeats the HTTP status in responseCode. The item rows, the taxes and the
        // registration are then read again, because some of these requests would have changed them
        // if accepted.
        const TaxReply reply = get(endpoint, query);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json.value("success", true), false);
        QCOMPARE(reply.json.value("responseCode", 0), status);
        QCOMPARE(rows(1, 0), demoCgstRows);
        COMPARE_JSON(taxListing(), demoTaxes());
        QCOMPARE(m_taxes->registration(t("101"))->number, std::string("27AABCU9603R1ZM"));
    }

    // A script stands in for the next answer and changes nothing; a delay sends the real answer
    // late, with the change made; a drop fails the transport until cleared.
    void scripted_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("status") << t("status");
        QTest::newRow("delay") << t("delay");
        QTest::newRow("drop") << t("drop");
    }
    // Saves the same tax twice: the first request meets the scripted behaviour, and the second
    // shows by its message whether the first one took effect.
    void scripted() {
        QFETCH(QString, kind);
        const QString endpoint = t("SaveStoreTax");
        if (kind == t("status"))
            m_taxes->script(endpoint, Answer::withStatus(500, "Server Error"));
        else if (kind == t("delay"))
            m_taxes->delay(endpoint, 1500);
        else
            // Scripted for every try: Qt's client sends a dropped plain read once more.
            m_taxes->script(endpoint, Answer::drop(), TaxService::Times::Always);

        const TaxReply first = save(newTaxBody());
        if (kind == t("status")) {
            QCOMPARE(first.status, 500);
        } else if (kind == t("delay")) {
            QCOMPARE(first.status, 200);
            QCOMPARE(first.json.value("message", std::string()),
                     std::string("Tax saved successfully"));
        } else {
            QVERIFY(!first.reached);
            m_taxes->clearScripts();
        }
        // The service is asked directly: the delayed save was carried out, so there are 3 taxes,
        // while the scripted status and the drop leave the 2 of the demo shop.
        QCOMPARE(m_taxes->taxes(t("101")).size(), std::size_t(kind == t("delay") ? 3 : 2));
        // The script is spent (or cleared): the next request meets the service itself.
        const TaxReply next = save(newTaxBody());
        QCOMPARE(next.status, 200);
        // After the delay the tax exists already and the repeat is a duplicate; in the other two
        // cases this is the first save to get through. Either way shop 101 ends with 3 taxes.
        QCOMPARE(next.json.value("message", std::string()),
                 kind == t("delay") ? TaxService::duplicateMessage() : TaxService::savedMessage());
        QCOMPARE(m_taxes->taxes(t("101")).size(), std::size_t(3));
    }
};

// Runs the class with a core application and no GUI, which is enough for the event loop that the
// server and the client need.
QTEST_GUILESS_MAIN(LocalBackendTaxTest)
// Each test file of the batch defines its own.
#undef COMPARE_JSON

#include "local_backend_tax_test.moc"
