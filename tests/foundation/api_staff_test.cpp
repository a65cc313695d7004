/*
 * Runs the staff calls of kv::Api (list, roles, insert, update, delete) against a local back end
 * and checks what is sent, what comes back and what is logged. An Operation in the test data picks
 * both the path to answer on and the call to make, and the call's result is flattened to one text,
 * so one test body serves many rows. Each row sets the shop id and the answer first, then calls,
 * then reads the requests the back end recorded. The last two tests use Api directly, because they
 * need arguments of their own.
 */
#include "api_answers_fixture.h"

#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "support/backend_run.h"
#include "support/log_capture.h"

#include <QSet>
#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;
using apitest::bytesOf;
using apitest::showJson;
using apitest::showText;

namespace {

// The same constants set the answer and look up the recorded requests, so a call that goes to
// another path shows up as a missing request.
const QString ListPath = QStringLiteral("/api/UserMaster/GetAllPOSUserforShop");
const QString RolesPath = QStringLiteral("/api/UserMaster/GetAllPOSUserType");
const QString InsertPath = QStringLiteral("/api/UserMaster/InsertPOSUser");
const QString UpdatePath = QStringLiteral("/api/UserMaster/UpdatePOSUser");
const QString DeletePath = QStringLiteral("/api/UserMaster/DeletePOSUser");

// A new operation needs a case in both pathOf() and call(); neither switch has a default, so a
// compiler can warn about one left out.
enum Operation { List, Roles, Insert, Update, Delete };

QString pathOf(Operation operation) {
    switch (operation) {
    case List:
        return ListPath;
    case Roles:
        return RolesPath;
    case Insert:
        return InsertPath;
    case Update:
        return UpdatePath;
    case Delete:
        return DeletePath;
    }
    // Reached only with a value outside the enum.
    return {};
}

// Flattens a result to one comparable text: a success holding "User saved" gives "value:User
// saved", a failure gives "error" without its message. A success holding an empty text gives
// "value:", so a fallback value stays distinct from a failure.
template <typename T> QString outcome(const kv::Result<T>& result, QString (*show)(const T&)) {
    return result ? QStringLiteral("value:") + show(*result) : QStringLiteral("error");
}

// Each call makes its own Api, as the staff screens do, so it reads the stored shop id.
QString call(Operation operation) {
    kv::Api api;
    switch (operation) {
    case List:
        return outcome(waitForTask(api.getAllPOSUser()), showJson);
    case Roles:
        return outcome(waitForTask(api.getUserType()), showJson);
    case Insert:
        // These arguments come back in the bodies that saveBodies_data() expects; the closing 2 is
        // the userTypeId there. Change both together.
        return outcome(waitForTask(api.insertStaff(u"anna"_qs, u"Anna"_qs, u"Roy"_qs, u"4821"_qs,
                                                   u"anna@shop.in"_qs, u"9876543210"_qs, 2)),
                       showText);
    case Update:
        // Here 15 is the id and 3 the userTypeId. They differ from each other and from the
        // insert's 2, so swapped numbers would show in the body.
        return outcome(waitForTask(api.updateStaff(u"anna"_qs, u"Anna"_qs, u"Roy"_qs, u"4821"_qs,
                                                   u"anna@shop.in"_qs, u"9876543210"_qs, 15, 3)),
                       showText);
    case Delete:
        return outcome(waitForTask(api.deleteStaff(u"15"_qs)), showText);
    }
    return {};
}

} // namespace

// Lets an Operation travel through the test data as a QVariant. The macro has to stand at global
// scope, hence after the anonymous namespace closes.
Q_DECLARE_METATYPE(Operation)

class ApiStaffTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Borrowed from m_run: set anew by init() and dangling once cleanup() has reset the run.
    kvtest::LocalBackend* m_backend = nullptr;

private slots:
    // Qt Test calls this before each data row, so every row starts with its own back end and an
    // empty request record. The rows without a shop also rely on no shop id being stored at this
    // point.
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
    }
    void cleanup() { m_run.reset(); }

    // The bodies as the back end reads them, byte for byte: key order, integer kinds, the shop id
    // as a text (null with no shop stored), and an update's own role id.
    void saveBodies_data() {
        QTest::addColumn<Operation>("operation");
        // The null text matters, not just an empty one: saveBodies() tests isNull() to decide
        // whether to store an id at all.
        QTest::addColumn<QString>("shopId"); // null: no shop stored
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("insert") << Insert << u"77"_qs
                                << QByteArray(R"({"user_name":"anna","email_id":"anna@shop.in",)"
                                              R"("password":"4821","first_name":"Anna",)"
                                              R"("last_name":"Roy","userTypeId":2,"shop_id":"77",)"
                                              R"("status":1,"user_mobile_no":"9876543210"})");
        QTest::newRow("update") << Update << u"77"_qs
                                << QByteArray(R"({"id":15,"user_name":"anna",)"
                                              R"("email_id":"anna@shop.in","password":"4821",)"
                                              R"("first_name":"Anna","last_name":"Roy",)"
                                              R"("userTypeId":3,"shop_id":"77","status":1,)"
                                              R"("user_mobile_no":"9876543210"})");
        // With no shop the key stays in the body with a JSON null; it is neither left out nor sent
        // as "".
        QTest::newRow("insert without shop")
            << Insert << QString()
            << QByteArray(R"({"user_name":"anna","email_id":"anna@shop.in","password":"4821",)"
                          R"("first_name":"Anna","last_name":"Roy","userTypeId":2,)"
                          R"("shop_id":null,"status":1,"user_mobile_no":"9876543210"})");
        QTest::newRow("update without shop")
            << Update << QString()
            << QByteArray(R"({"id":15,"user_name":"anna","email_id":"anna@shop.in",)"
                          R"("password":"4821","first_name":"Anna","last_name":"Roy",)"
                          R"("userTypeId":3,"shop_id":null,"status":1,)"
                          R"("user_mobile_no":"9876543210"})");
    }
    void saveBodies() {
        QFETCH(Operation, operation);
        QFETCH(QString, shopId);
        QFETCH(QByteArray, body);
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        const QString path = pathOf(operation);
        // The value of a save is the envelope's message, so the data can be null here.
        m_backend->setAnswer(path, Answer::json(kvtest::apiEnvelope(nullptr, "User saved")));

        QCOMPARE(call(operation), u"value:User saved"_qs);
        const auto requests = m_backend->requestsTo(path);
        // Exactly one request, which also guards the index below: a failed QCOMPARE leaves the
        // function before requests[0] is read.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].rawQuery, QByteArray());
        // Compared as bytes and not as parsed JSON, so a changed key order or an id sent as "15"
        // instead of 15 fails.
        QCOMPARE(requests[0].body, body);

        // Our one header; the rest is what Qt sends with every request.
        const QSet<QByteArray> standard = {"host",       "connection",      "accept-encoding",
                                           "user-agent", "accept-language", "content-length"};
        // Counted, because the loop alone would pass if the header were absent or sent twice.
        int contentTypes = 0;
        for (const auto& [name, value] : requests[0].headers) {
            if (name.toLower() == "content-type") {
                ++contentTypes;
                // Lower case is used only to find the header; its spelling on the wire is then
                // checked exactly, with the small t.
                QCOMPARE(name, QByteArray("Content-type"));
                QCOMPARE(value, QByteArray("application/json"));
            } else {
                // Any header outside the list fails the row, so one added to the requests has to
                // be added to the list as well.
                QVERIFY2(standard.contains(name.toLower()), name.constData());
            }
        }
        QCOMPARE(contentTypes, 1);
    }

    // Each operation's value for a good answer, its fallback for a refused one, and the answers
    // that fail it.
    void answers_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Answer>("answer"); // Drop with status 0: the server is not there at all
        QTest::addColumn<QString>("expected");

        const Json staff = Json::array({{{"id", 15}, {"user_name", "anna"}, {"user_type", 1}}});
        const Json roles = Json::array({{{"id", 1}, {"type_name", "Cashier"}}});
        // The 500 carries a well-formed staff list, so the rows using it show that the status
        // decides and the body is not taken as a value.
        const Answer refused = Answer::withStatus(500, bytesOf(kvtest::newApiEnvelope(staff)));
        const Answer notJson = Answer::bytes("<html>busy</html>", "text/html");
        // Status 0 is only a marker for answers(), which then points the call at a port nobody
        // listens on. A plain drop reaches the server and loses the connection there.
        Answer unreachable = Answer::drop();
        unreachable.status = 0;
        const QString error = u"error"_qs;

        QTest::newRow("list 200") << List << Answer::json(kvtest::newApiEnvelope(staff))
                                  << u"value:"_qs + showJson(staff);
        // The list's fallback is itself a list, holding one text, and counts as a success. The
        // roles' text below differs by a small c in "code".
        QTest::newRow("list 500") << List << refused << u"value:[\"Status Code is not 200\"]"_qs;
        QTest::newRow("list 404") << List << Answer::withStatus(404)
                                  << u"value:[\"Status Code is not 200\"]"_qs;
        // staff[0] is the bare member object, so the answer is a 200 with usable JSON and fails
        // only for not being a list.
        QTest::newRow("list data not a list")
            << List << Answer::json(kvtest::newApiEnvelope(staff[0])) << error;
        QTest::newRow("list data null")
            << List << Answer::json(kvtest::newApiEnvelope(nullptr)) << error;
        // The data is the good list from above, so the failure comes from the rest of the
        // envelope, where success is a text.
        QTest::newRow("list envelope refused")
            << List << Answer::json({{"success", "yes"}, {"data", staff}, {"message", "x"}})
            << error;
        QTest::newRow("list not json") << List << notJson << error;
        QTest::newRow("list dropped") << List << Answer::drop() << error;
        QTest::newRow("list unreachable") << List << unreachable << error;

        QTest::newRow("roles 200") << Roles << Answer::json(kvtest::newApiEnvelope(roles))
                                   << u"value:"_qs + showJson(roles);
        QTest::newRow("roles 500") << Roles << refused << u"value:[\"Status code is not 200\"]"_qs;
        QTest::newRow("roles data not a list")
            << Roles << Answer::json(kvtest::newApiEnvelope("Cashier")) << error;
        QTest::newRow("roles not json") << Roles << notJson << error;
        QTest::newRow("roles dropped") << Roles << Answer::drop() << error;

        // The saves are answered with apiEnvelope, the other operations with newApiEnvelope;
        // "delete envelope refused" below shows that the two are not interchangeable.
        const Answer saved = Answer::json(kvtest::apiEnvelope(nullptr, "User saved"));
        // A refusal inside a 200 answer is passed on as it stands.
        const Answer refusal = Answer::json(kvtest::apiEnvelope(nullptr, "User already exists"));
        // Insert and update must treat answers alike, so both get the same rows; the prefix keeps
        // the row names apart, as in "insert 500" and "update 500".
        for (const Operation save : {Insert, Update}) {
            const QByteArray name = save == Insert ? "insert" : "update";
            QTest::newRow(name + " 200") << save << saved << u"value:User saved"_qs;
            QTest::newRow(name + " 200 refusal")
                << save << refusal << u"value:User already exists"_qs;
            // The fallback of a refused save is an empty text in a successful result, not an
            // error, so a caller has to look at the text.
            QTest::newRow(name + " 500") << save << refused << u"value:"_qs;
            // Only 200 counts as saved: a 201 with the very body that succeeds above still gives
            // the empty fallback.
            QTest::newRow(name + " 201")
                << save
                << Answer::bytes(bytesOf(kvtest::apiEnvelope(nullptr, "User saved")),
                                 "application/json", 201)
                << u"value:"_qs;
            // A number is not turned into the text "5"; the call fails.
            QTest::newRow(name + " message not a text")
                << save << Answer::json({{"message", 5}, {"data", nullptr}}) << error;
            QTest::newRow(name + " not json") << save << notJson << error;
            QTest::newRow(name + " dropped") << save << Answer::drop() << error;
            QTest::newRow(name + " unreachable") << save << unreachable << error;
        }

        QTest::newRow("delete 200")
            << Delete << Answer::json(kvtest::newApiEnvelope(nullptr, true, "User deleted"))
            << u"value:User deleted"_qs;
        QTest::newRow("delete 500") << Delete << refused << u"value:"_qs;
        // The envelope that the saves accept makes the delete fail, although the status is 200 and
        // the message is present.
        QTest::newRow("delete envelope refused")
            << Delete << Answer::json(kvtest::apiEnvelope(nullptr, "User deleted")) << error;
        QTest::newRow("delete not json") << Delete << notJson << error;
        QTest::newRow("delete dropped") << Delete << Answer::drop() << error;
        QTest::newRow("delete unreachable") << Delete << unreachable << error;
    }
    void answers() {
        QFETCH(Operation, operation);
        QFETCH(Answer, answer);
        QFETCH(QString, expected);
        QVERIFY(kv::AppPref::setShopId(u"77"_qs));
        // Nothing is set on the back end for the marker. The override must be in place before
        // call() builds its Api and sends, and the unused port then refuses the connection.
        if (answer.kind == Answer::Kind::Drop && answer.status == 0)
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::SecondBackendUrl),
                u"http://127.0.0.1:%1"_qs.arg(kvtest::LocalBackend::unusedPort()));
        else
            m_backend->setAnswer(pathOf(operation), answer);
        QCOMPARE(call(operation), expected);
    }

    // Paths, and query values that arrive whole whatever they hold.
    void addresses_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("shopId");
        QTest::addColumn<QString>("queryName");
        QTest::addColumn<QString>("queryValue");

        QTest::newRow("list") << List << u"77"_qs << u"shop_id"_qs << u"77"_qs;
        // Left unencoded, & would split the value in two, # would end the query and + could be
        // read as a space; ß needs percent-encoded UTF-8.
        QTest::newRow("list, shop id to encode")
            << List << u"7&8=9 #+ß"_qs << u"shop_id"_qs << u"7&8=9 #+ß"_qs;
        // A null query name tells addresses() to expect no query at all.
        QTest::newRow("roles") << Roles << u"77"_qs << QString() << QString();
        // The 15 is the id fixed in call(); the stored shop id 77 must not appear in the query.
        QTest::newRow("delete") << Delete << u"77"_qs << u"id"_qs << u"15"_qs;
    }
    void addresses() {
        QFETCH(Operation, operation);
        QFETCH(QString, shopId);
        QFETCH(QString, queryName);
        QFETCH(QString, queryValue);
        QVERIFY(kv::AppPref::setShopId(shopId));
        const QString path = pathOf(operation);
        // One answer suits all three operations: the empty array is a valid list for List and
        // Roles, and Delete gives back the message.
        m_backend->setAnswer(path, Answer::json(kvtest::newApiEnvelope(Json::array())));

        QVERIFY(call(operation).startsWith(u"value:"));
        const auto requests = m_backend->requestsTo(path);
        QCOMPARE(requests.size(), 1);
        // The delete goes out as a GET too, with its id in the query and no body.
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].body, QByteArray());
        QCOMPARE(requests[0].header("Content-Type"), QByteArray());
        if (queryName.isNull()) {
            QCOMPARE(requests[0].rawQuery, QByteArray());
        } else {
            // The count catches a value that broke into several items; the comparison after it
            // works on the decoded value.
            QCOMPARE(requests[0].queryItems.size(), 1);
            QCOMPARE(requests[0].queryValue(queryName), queryValue);
        }
    }

    // Calls Api directly because call() always deletes "15". Unencoded, "15&id=16" would arrive as
    // two items, id=15 and id=16, which the item count would catch.
    void deleteSendsTheIdWhole() {
        m_backend->setAnswer(DeletePath, Answer::json(kvtest::newApiEnvelope(nullptr)));
        kv::Api api;
        QVERIFY(waitForTask(api.deleteStaff(u"15&id=16"_qs)));
        const auto requests = m_backend->requestsTo(DeletePath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].queryItems.size(), 1);
        QCOMPARE(requests[0].queryValue(u"id"_qs), u"15&id=16"_qs);
    }

    // PINs, names, the staff list and the query values stay out of every diagnostic line, for
    // good answers, refused ones and transport failures alike.
    void diagnosticsHoldNoStaffData() {
        // The values are made up to be distinctive, since the check at the end is a plain
        // substring search: one that also occurs in a path or a fixed message would fail the test
        // without any leak.
        const QString pin = u"7351"_qs;
        const QString user = u"zephyrq"_qs;
        const QString first = u"Zephyrina"_qs;
        const QString last = u"Quillfeather"_qs;
        const QString email = u"zq@nowhere.example"_qs;
        const QString mobile = u"5550199"_qs;
        const QString shop = u"shop8842"_qs;
        const QString memberId = u"6631"_qs;
        QVERIFY(kv::AppPref::setShopId(shop));
        // Repeats the values above, with the id as a number, so that the good list answer holds
        // what must not be logged.
        const Json member = {{"id", 6631},
                             {"user_name", "zephyrq"},
                             {"first_name", "Zephyrina"},
                             {"last_name", "Quillfeather"},
                             {"password", "7351"},
                             {"user_type", 1}};
        // Queued answers are used up first, then the one from setAnswer stands. The list thus
        // gives the member in round one, a 500 in round two and a drop for the extra call after
        // the loop.
        m_backend->queueAnswer(ListPath,
                               Answer::json(kvtest::newApiEnvelope(Json::array({member}))));
        m_backend->queueAnswer(ListPath, Answer::withStatus(500));
        m_backend->setAnswer(ListPath, Answer::drop());
        m_backend->queueAnswer(InsertPath, Answer::json(kvtest::apiEnvelope(nullptr, "saved")));
        // The error body repeats the PIN, so logging the body of a refused answer would be caught.
        m_backend->setAnswer(InsertPath, Answer::withStatus(500, "{\"password\":\"7351\"}"));
        m_backend->queueAnswer(UpdatePath, Answer::json(kvtest::apiEnvelope(nullptr, "saved")));
        // A 200 that is not JSON: a parse error that quotes the text it stopped at would bring the
        // PIN or the name into the log.
        m_backend->setAnswer(UpdatePath, Answer::bytes("7351 Zephyrina", "text/plain"));
        m_backend->queueAnswer(DeletePath, Answer::json(kvtest::newApiEnvelope(nullptr)));
        m_backend->setAnswer(DeletePath, Answer::withStatus(500));

        // Starts after the answers are set, so only the calls themselves are captured.
        kvtest::LogCapture log;
        // Two rounds take each save and the delete through its queued answer and then its standing
        // one. The results are dropped, as only the log matters here.
        for (int round = 0; round < 2; ++round) {
            kv::Api api;
            (void)waitForTask(api.getAllPOSUser());
            (void)waitForTask(api.insertStaff(user, first, last, pin, email, mobile, 1));
            (void)waitForTask(api.updateStaff(user, first, last, pin, email, mobile, 6631, 1));
            (void)waitForTask(api.deleteStaff(memberId));
        }
        (void)waitForTask(kv::Api().getAllPOSUser());
        log.stop();

        // Shows that both rounds reached the back end; without it, a log free of staff data could
        // simply mean that nothing was sent.
        QCOMPARE(m_backend->requestsTo(InsertPath).size(), 2);
        const QString all = log.all();
        QVERIFY(all.contains(InsertPath));                   // the capture did see the requests
        QVERIFY(all.contains(u"This url is not valid..!!")); // and the refused saves
        // The shop id and the member id are searched for as well, because they travel in query
        // values and a logged full address would show them.
        for (const QString& secret : {pin, user, first, last, email, mobile, shop, memberId})
            QVERIFY2(!all.contains(secret), qPrintable(secret + u" in:\n"_qs + all));
    }
};

// An application object without a GUI is enough for the network and the waiting. The moc include
// after it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(ApiStaffTest)
#include "api_staff_test.moc"
