// The local back end's staff accounts as the demo shop serves them: the listing, the roles, the
// user-name check, adding, changing and disabling members, and the staff sign-in on the same
// accounts, driven over plain HTTP.
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/staff_endpoints.h"
#include "support/event_turns.h"

#include <QTest>
#include <QUrlQuery>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::StaffService;

namespace {

// One answer as the tests see it; left at its defaults when the server was not reached. Anonymous
// namespaces merge when sources are compiled as one unit, so a name used like this must differ
// from those in the other test files.
struct StaffReply {
    bool reached = false; // false: the transport failed
    int status = 0;
    Json json; // discarded when the body is not JSON
};

using kvtest::t;

// Key order is kept in the text, so it takes part in every comparison made through the macro
// below.
QString staffDumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

// Compares two JSON trees by their text, which also shows both when they differ.
#define COMPARE_JSON(actual, expected)                                                             \
    QCOMPARE(staffDumped(Json(actual)), staffDumped(Json(expected)))

Json memberBody(const std::string& userName, const std::string& pin, int userType,
                const Json& shopId) {
    return {{"user_name", userName},
            {"email_id", userName + "@example.com"},
            {"password", pin},
            {"first_name", "Neha"},
            {"last_name", "Iyer"},
            {"userTypeId", userType},
            {"shop_id", shopId},
            {"status", 1},
            {"user_mobile_no", "9811122233"}};
}

// The names in listed order. A null listing, which is what a failed request gives, has no entries
// and yields an empty list, and an entry without a name yields an empty text; both then fail the
// comparison visibly.
QList<std::string> userNames(const Json& listing) {
    QList<std::string> names;
    for (const auto& entry : listing)
        names.append(entry.value("user_name", std::string()));
    return names;
}

} // namespace

// Gives each test function and data row a newly installed demo shop with five staff accounts, four
// active and one disabled. Tests check the HTTP answer and then the service's own members, so an
// answer that claims a change without making it is caught.
class LocalBackendStaffTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // Owned by the back end as its child; valid from init() until cleanup() resets that.
    StaffService* m_staff = nullptr;

    // The one way to the server for every test here. GET endpoints use the query, POST endpoints
    // the body, and asJson exists so that a test can leave the content type out.
    StaffReply send(const QByteArray& method, const QString& path, const QUrlQuery& query = {},
                    const QByteArray& body = {}, bool asJson = true) {
        QUrl url(m_backend->baseUrl() + path);
        url.setQuery(query);
        kv::HttpHeaders headers;
        // The header belongs to the contract: the same body sent without it is answered with 400.
        if (method == "POST" && asJson)
            headers.append(qMakePair(QByteArray("Content-type"), QByteArray("application/json")));
        const auto answer =
            kvtest::waitForTask(kv::httpRequest(method, url, std::move(headers), body));
        StaffReply reply;
        if (!answer.ok()) return reply;
        reply.reached = true;
        reply.status = answer->statusCode;
        // Parsing without exceptions keeps a scripted plain-text answer from ending the test
        // before its status is compared.
        reply.json = Json::parse(answer->body.toStdString(), nullptr, false);
        return reply;
    }
    StaffReply post(const QString& endpoint, const Json& body) {
        return send("POST", StaffService::pathOf(endpoint), {},
                    QByteArray::fromStdString(body.dump()));
    }
    // Asks for a shop's active members. Null means the request failed, an empty array means a shop
    // without members; tests depend on that difference for the unknown shop 999.
    Json listing(const QString& shopId = t("101")) {
        const StaffReply reply = send("GET", StaffService::pathOf(t("GetAllPOSUserforShop")),
                                      QUrlQuery{{t("shop_id"), shopId}});
        if (reply.status != 200 || !reply.json.is_object()) return nullptr;
        return reply.json.value("data", Json());
    }
    // The staff sign-in's "data" entry, or null when it refuses.
    Json signIn(const QString& userName, const QString& pin) {
        const StaffReply reply = send("GET", kvtest::staffLoginPath(),
                                      QUrlQuery{{t("user_name"), userName}, {t("password"), pin}});
        // A refusal may also come with status 200, so the message decides. It is checked before
        // data[0] is read, because a refusal need not have an entry. A disabled member does get
        // one, with status 0, so null means that name and PIN did not match.
        if (reply.status != 200 || reply.json.value("message", std::string()) != "Success")
            return nullptr;
        return reply.json["data"][0];
    }
    // The envelope of the calls that answer with a message and no data. Comparing it whole also
    // pins the fields the tests do not name.
    static Json firstEnvelope(const std::string& message) {
        return kvtest::apiEnvelope(nullptr, message);
    }

private slots:
    // The demo shop is installed first, since the staff service looked up below is created by it.
    // A failed check here makes Qt skip the test.
    void init() {
        m_backend = std::make_unique<kvtest::LocalBackend>();
        kvtest::installDemoShop(*m_backend);
        QVERIFY(m_backend->start());
        m_staff = m_backend->findChild<StaffService*>();
        QVERIFY(m_staff);
    }
    void cleanup() { m_backend.reset(); }

    // The demo shop's list is one member of each role, owner first; the disabled former waiter
    // and other shops' members stay out, and a shop id sent as text names the numeric shop.
    void demoShopListing() {
        // A member of shop 202, put straight into the service, gives the listing something it has
        // to leave out.
        m_staff->addMember({"otherwaiter", "5555", 202, 1, 2, "Other", "Shop"});
        const Json list = listing();
        QCOMPARE(userNames(list),
                 (QList<std::string>{"demoowner", "demomanager", "democashier", "demowaiter"}));
        QList<int> types;
        for (const auto& entry : list) {
            types.append(entry["user_type"].get<int>());
            QCOMPARE(entry["user_mobile_no"].get<std::string>().size(), std::size_t(10));
            QVERIFY(entry["email_id"].get<std::string>().find('@') != std::string::npos);
        }
        // The role numbers follow the order of the names: owner 3, manager 4, cashier 1, waiter 2.
        // They are not sorted by number.
        QCOMPARE(types, (QList<int>{3, 4, 1, 2}));
        COMPARE_JSON(list[0]["first_name"], Json("Asha"));
        COMPARE_JSON(list[0]["email_id"], Json("owner@example.com"));
        // The PIN is part of the listing, and it is text, so a leading zero would survive.
        COMPARE_JSON(list[2]["password"], Json("2468"));
        QCOMPARE(userNames(listing(t("202"))), QList<std::string>{"otherwaiter"});
        // An unknown shop is no error: it has an empty list.
        COMPARE_JSON(listing(t("999")), Json::array());

        const StaffReply types2 = send("GET", StaffService::pathOf(t("GetAllPOSUserType")));
        COMPARE_JSON(types2.json, kvtest::newApiEnvelope(StaffService::userTypes()));
        // The manager's id is 4 but its place in the list is index 2, so a role must be found by
        // id and not by position.
        COMPARE_JSON(types2.json["data"][2], (Json{{"id", 4}, {"type_name", "Manager"}}));
    }

    void insert_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("shopId"); // JSON of the body's shop_id
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listed");

        // The shop id column holds JSON source: the raw string "101" with its quotes parses to
        // text, null to a JSON null.
        QTest::newRow("new waiter, shop as text")
            << t("nehawaiter") << t(R"("101")") << t("Staff added successfully") << true;
        // A member made with no shop can sign in but belongs to no shop's list.
        QTest::newRow("no shop") << t("nehawaiter") << t("null") << t("Staff added successfully")
                                 << false;
        QTest::newRow("name taken in another case")
            << t("DemoCashier") << t(R"("101")") << t("Username is already exist..!!") << false;
        // Disabling a member does not free the name, even though the listing no longer shows it.
        QTest::newRow("name of a disabled member")
            << t("formerwaiter") << t(R"("101")") << t("Username is already exist..!!") << false;
    }
    void insert() {
        QFETCH(QString, userName);
        QFETCH(QString, shopId);
        QFETCH(QString, message);
        QFETCH(bool, listed);
        // The expected message doubles as the flag for success, because a taken name is answered
        // with 200 too.
        const bool added = message == t("Staff added successfully");
        const qsizetype before = m_staff->members().size();

        const Json body =
            memberBody(userName.toStdString(), "7788", 2, Json::parse(shopId.toStdString()));
        const StaffReply reply = post(t("InsertPOSUser"), body);
        QCOMPARE(reply.status, 200);
        COMPARE_JSON(reply.json, firstEnvelope(message.toStdString()));
        QCOMPARE(m_staff->members().size(), before + (added ? 1 : 0));
        // The comparison is exact, so "DemoCashier" is not found although democashier is listed;
        // the disabled formerwaiter is absent because the listing skips it.
        QCOMPARE(userNames(listing()).contains(userName.toStdString()), listed);

        // What arrived is what the app sent, header and all.
        const auto requests = m_backend->requestsTo(StaffService::pathOf(t("InsertPOSUser")));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].header("content-type"), QByteArray("application/json"));
        COMPARE_JSON(Json::parse(requests[0].body.toStdString()), body);
        if (!added) return;

        // New members are appended, so the one just added is the last.
        const kvtest::StaffLogin& member = m_staff->members().constLast();
        QCOMPARE(member.id, 6); // after the five demo accounts
        COMPARE_JSON(member.status, Json(1));
        // Kept as the shop's number, as the back end's shop column holds it.
        COMPARE_JSON(member.shopId, listed ? kvtest::demoShopId() : Json());
        QCOMPARE(member.email, userName.toStdString() + "@example.com");
        QCOMPARE(member.mobile, std::string("9811122233"));
        // The name is sent in capitals and still matches, while the answer gives it in its stored
        // spelling. The last check changes one digit of the PIN and must be refused.
        const Json entry = signIn(userName.toUpper(), t("7788"));
        QCOMPARE(entry.value("user_name", std::string()), userName.toStdString());
        COMPARE_JSON(entry.value("user_type", Json()), Json(2));
        COMPARE_JSON(entry.value("status", Json()), Json(1));
        COMPARE_JSON(signIn(userName, t("7789")), Json());
    }

    // Ids 3, 4 and 5 are the cashier, the waiter and the disabled former waiter.
    void update_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("cashier becomes a manager")
            << 3 << t("deskmanager") << 200 << t("Staff updated successfully");
        // A member's own name does not count as taken, so changing just its case is allowed; the
        // next row shows the same check against somebody else's name.
        QTest::newRow("own name in another case")
            << 3 << t("DemoCashier") << 200 << t("Staff updated successfully");
        QTest::newRow("name of another member")
            << 3 << t("demowaiter") << 200 << t("Username is already exist..!!");
        QTest::newRow("unknown member") << 42 << t("deskmanager") << 404 << t("Staff not found");
        // A disabled member's details change, and it stays disabled.
        QTest::newRow("disabled member")
            << 5 << t("oldwaiter") << 200 << t("Staff updated successfully");
    }
    void update() {
        QFETCH(int, id);
        QFETCH(QString, userName);
        QFETCH(int, status);
        QFETCH(QString, message);
        const bool changed = message == t("Staff updated successfully");
        // Kept from before the request, so that old names, PINs and states can be compared with
        // what the service holds afterwards.
        const QList<kvtest::StaffLogin> before = m_staff->members();

        Json body = {{"id", id}};
        // The id goes in first and the common fields are merged after it. The first name is then
        // changed, so the test can tell it from the value that memberBody() fills in.
        body.update(memberBody(userName.toStdString(), "4321", 4, "101"));
        body["first_name"] = "Kiran";
        const StaffReply reply = post(t("UpdatePOSUser"), body);
        QCOMPARE(reply.status, status);
        COMPARE_JSON(reply.json, firstEnvelope(message.toStdString()));
        QCOMPARE(m_staff->members().size(), before.size());
        // A refused change must not be half applied: names and PINs of all five members are
        // compared with the earlier list.
        if (!changed) {
            for (qsizetype i = 0; i < before.size(); ++i) {
                QCOMPARE(m_staff->members()[i].userName, before[i].userName);
                QCOMPARE(m_staff->members()[i].password, before[i].password);
            }
            return;
        }
        const kvtest::StaffLogin* member = m_staff->member(id);
        QVERIFY(member);
        QCOMPARE(member->userName, userName.toStdString());
        QCOMPARE(member->firstName, std::string("Kiran"));
        QCOMPARE(member->lastName, std::string("Iyer"));
        QCOMPARE(member->email, userName.toStdString() + "@example.com");
        QCOMPARE(member->mobile, std::string("9811122233"));
        COMPARE_JSON(member->userType, Json(4));
        // Ids run from 1 in stored order, so id 5 is before[4]. The body sends status 1, yet the
        // disabled member keeps its own: this endpoint does not enable anyone.
        COMPARE_JSON(member->status, before[id - 1].status);
        COMPARE_JSON(member->shopId, kvtest::demoShopId()); // the number, as it was
        COMPARE_JSON(signIn(userName, t("4321")).value("status", Json()), before[id - 1].status);
        // The former name and PIN no longer work together. In the row that changes just the case,
        // the old name still matches, so there the new PIN alone causes the refusal.
        COMPARE_JSON(signIn(QString::fromStdString(before[id - 1].userName),
                            QString::fromStdString(before[id - 1].password)),
                     Json());
    }

    // Text that is not a number is treated like an unknown id, 404, and not as a malformed
    // request.
    void disable_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");

        QTest::newRow("waiter") << t("4") << 200;
        QTest::newRow("unknown") << t("99") << 404;
        QTest::newRow("not a number") << t("four") << 404;
    }
    void disable() {
        QFETCH(QString, id);
        QFETCH(int, status);
        const StaffReply reply =
            send("GET", StaffService::pathOf(t("DeletePOSUser")), QUrlQuery{{t("id"), id}});
        QCOMPARE(reply.status, status);
        // The default is true, so a refusal has to say false itself; leaving the field out would
        // fail those rows.
        QCOMPARE(reply.json.value("success", true), status == 200);
        QCOMPARE(reply.json.value("message", std::string()),
                 status == 200 ? std::string("Staff disabled successfully")
                               : std::string("Staff not found"));
        // Disabling removes nothing: five accounts remain in every row.
        QCOMPARE(m_staff->members().size(), 5);

        // A disabled waiter still signs in but with status 0, which leaves it to the client to
        // turn the member away. In the refused rows the waiter keeps status 1 and stays listed.
        const Json entry = signIn(t("demowaiter"), t("1234"));
        COMPARE_JSON(entry.value("status", Json()), Json(status == 200 ? 0 : 1));
        QCOMPARE(userNames(listing()).contains("demowaiter"), status != 200);
        QCOMPARE(m_staff->member(4)->userName, std::string("demowaiter"));
    }

    // User names are unique across shops and across disabled members, and whole names are
    // compared: "demowaiter2" is free although "demowaiter" is taken.
    void checkUserName_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("taken");

        QTest::newRow("demo waiter") << t("demowaiter") << true;
        QTest::newRow("other case") << t("DemoWAITER") << true;
        QTest::newRow("disabled member") << t("formerwaiter") << true;
        QTest::newRow("another shop's member") << t("otherwaiter") << true;
        QTest::newRow("a longer name") << t("demowaiter2") << false;
        QTest::newRow("free") << t("neha") << false;
    }
    void checkUserName() {
        QFETCH(QString, userName);
        QFETCH(bool, taken);
        // Added for every row, so the "another shop's member" row has its counterpart in shop 202.
        m_staff->addMember({"otherwaiter", "5555", 202, 1, 2, "Other", "Shop"});
        const StaffReply reply = send("GET", StaffService::pathOf(t("CheckPOSUsername")),
                                      QUrlQuery{{t("user_name"), userName}});
        QCOMPARE(reply.status, 200);
        COMPARE_JSON(reply.json, firstEnvelope(taken ? "Username is already exist..!!"
                                                     : "Username is available..."));
        // The response code is "1" for a taken name as well, so a client has to read the message
        // to learn the result.
        COMPARE_JSON(reply.json["response_code"], Json("1"));
    }

    void malformedInsert_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("asJson");

        // The starting point is a body the service accepts; each row below spoils one thing, so a
        // refusal can be put down to that alone.
        const Json good = memberBody("nehawaiter", "7788", 2, "101");
        // Both helpers work on a copy, so rows do not affect one another.
        const auto without = [&](const char* key) {
            Json body = good;
            body.erase(key);
            return QByteArray::fromStdString(body.dump());
        };
        const auto with = [&](const char* key, const Json& value) {
            Json body = good;
            body[key] = value;
            return QByteArray::fromStdString(body.dump());
        };
        QTest::newRow("not JSON") << QByteArray("user_name=nehawaiter") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("array") << QByteArray("[]") << true;
        QTest::newRow("no user name") << without("user_name") << true;
        QTest::newRow("no PIN") << without("password") << true;
        QTest::newRow("no mobile") << without("user_mobile_no") << true;
        // The key must be present even though its value may be null, as the "no shop" row of
        // insert_data() shows.
        QTest::newRow("no shop key") << without("shop_id") << true;
        // Types are strict here: the role must be a number and the PIN text, so neither is
        // converted. The shop id alone may come as text or number.
        QTest::newRow("role as text") << with("userTypeId", "2") << true;
        QTest::newRow("PIN as number") << with("password", 7788) << true;
        QTest::newRow("blank user name") << with("user_name", "") << true;
        QTest::newRow("shop as object") << with("shop_id", Json::object()) << true;
        // The body is good and just the content type is left out.
        QTest::newRow("sent as no JSON") << QByteArray::fromStdString(good.dump()) << false;
    }
    void malformedInsert() {
        QFETCH(QByteArray, body);
        QFETCH(bool, asJson);
        const StaffReply reply =
            send("POST", StaffService::pathOf(t("InsertPOSUser")), {}, body, asJson);
        QCOMPARE(reply.status, 400);
        // Five accounts are stored and four listed, the fifth being the disabled one; both counts
        // must survive a refused request.
        QCOMPARE(m_staff->members().size(), 5);
        QCOMPARE(listing().size(), std::size_t(4));
    }

    // A script stands in for the next answer and leaves the accounts alone; a delay sends the
    // real answer late, with the change made; a drop fails the transport until cleared.
    void scripted_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("status") << t("status");
        QTest::newRow("delay") << t("delay");
        QTest::newRow("drop") << t("drop");
    }
    void scripted() {
        QFETCH(QString, kind);
        const QString endpoint = t("InsertPOSUser");
        if (kind == t("status"))
            m_staff->script(endpoint, Answer::withStatus(500, "Server Error"));
        else if (kind == t("delay"))
            m_staff->delay(endpoint, 1500);
        else
            // Scripted for every try: Qt's client sends a dropped plain read once more.
            m_staff->script(endpoint, Answer::drop(), StaffService::Times::Always);

        // The same body is sent twice, so the second answer reveals whether the first request
        // added the member.
        const Json body = memberBody("nehawaiter", "7788", 2, "101");
        const StaffReply first = post(endpoint, body);
        if (kind == t("status")) {
            QCOMPARE(first.status, 500);
            QCOMPARE(m_staff->members().size(), 5);
        } else if (kind == t("delay")) {
            QCOMPARE(first.status, 200);
            COMPARE_JSON(first.json, firstEnvelope("Staff added successfully"));
            // The member is there although the answer came late: a client that gives up waiting
            // cannot conclude that nothing was added.
            QCOMPARE(m_staff->members().size(), 6);
        } else {
            QVERIFY(!first.reached);
            QCOMPARE(m_staff->members().size(), 5);
            // Without this the drop would also hit the second request below.
            m_staff->clearScripts();
        }
        // The script is spent (or cleared): the next request meets the service itself.
        const StaffReply next = post(endpoint, body);
        QCOMPARE(next.status, 200);
        // After a delay the name is taken by the first request, so the repeat is refused; after a
        // status or a drop nothing was stored and the repeat succeeds.
        COMPARE_JSON(next.json, firstEnvelope(kind == t("delay") ? "Username is already exist..!!"
                                                                 : "Staff added successfully"));
        // Every path ends with six: 5 + 1 from the first request after a delay, or 5 + 1 from the
        // second.
        QCOMPARE(m_staff->members().size(), 6);
    }
};

// A main() without a GUI suffices, since the tests need just an event loop for the network.
QTEST_GUILESS_MAIN(LocalBackendStaffTest)
// Each test file of the batch defines its own.
#undef COMPARE_JSON

#include "local_backend_staff_test.moc"
