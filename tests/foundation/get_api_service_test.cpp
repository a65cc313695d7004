/*
 * Runs the four generic GET requests of kv::GetApiService against a local HTTP back end and
 * compares each outcome, rendered as one line of text, with an exact expected string. init() gives
 * each test a fresh back end that stands in for the application's own; a test then sets the answer
 * for a path, and call() runs the request to its end. Answers and setting overrides must be in
 * place before the request starts. The two reader tests skip the network and hand text straight to
 * the decoders, while the last tests check how base addresses and queries are put together.
 */
#include "api_answers_fixture.h"

#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "foundation/new_api_reponse.h"
#include "foundation/settings.h"
#include "foundation/url_path.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;
using apitest::showJson;
using apitest::showText;

namespace {

// The failure texts below quote this path without host or port, so the expected strings stay fixed
// although the back end's address is known only at run time. Changing a path here means changing
// those texts too.
const QString FirstPath = QStringLiteral("/api/KavrelloWD/Probe");
const QString SecondPath = QStringLiteral("/api/DashboardMaster/Probe");

// The order is part of the contract: statusTable_data() uses the value as an index into its names
// array, and the value crosses the test table as an int before statusTable() casts it back.
enum Function { DataFromGetAPI, ResponseFromGetAPI, MessageFromGetAPI, DataFromGetNewAPI };

// Turns a result into text with a prefix, so that a failure and a success can never compare equal.
// The prefix matters most for dataFromGetNewAPI, which reports many failures as an ordinary value:
// "value:[...]" and "error:..." tell the two ways apart. T is deduced from both the result and the
// show function, so the two must agree on the type.
template <typename T>
QString outcomeWithError(const kv::Result<T>& result, QString (*show)(const T&)) {
    return result ? QStringLiteral("value:") + show(*result)
                  : QStringLiteral("error:") + result.errorMessage();
}
// Goes through toJson() so that the whole envelope, member order included, takes part in the
// comparison.
QString showEnvelope(const kv::ApiResponse& response) {
    return showJson(response.toJson());
}

// Runs one request to completion and renders its outcome. Each request has its own result type, so
// the switch pairs it with the matching show function; a new enumerator needs a case here and a
// name in statusTable_data().
QString call(Function function, const QString& url) {
    switch (function) {
    case DataFromGetAPI:
        return outcomeWithError(waitForTask(kv::GetApiService::dataFromGetAPI(url)), showJson);
    case ResponseFromGetAPI:
        return outcomeWithError(waitForTask(kv::GetApiService::responseFromGetAPI(url)),
                                showEnvelope);
    case MessageFromGetAPI:
        return outcomeWithError(waitForTask(kv::GetApiService::messageFromGetAPI(url)), showText);
    case DataFromGetNewAPI:
        return outcomeWithError(waitForTask(kv::GetApiService::dataFromGetNewAPI(url)), showJson);
    }
    // Reached only by a value outside the enum. The empty text matches no expectation passed
    // through call(), as those start with "value:" or "error:", so such a row fails instead of
    // passing unnoticed.
    return {};
}

} // namespace

// Both members are rebuilt for each test and each data row, so answers and recorded requests never
// carry over from one row to the next.
class GetApiServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::LocalBackend> m_backend;

    // The paths begin with "/" and are appended as they are. The address is asked for on each call
    // because each row has its own back end.
    QString firstUrl() const { return m_backend->baseUrl() + FirstPath; }
    QString secondUrl() const { return m_backend->baseUrl() + SecondPath; }

private slots:
    // The folders are made before the back end and outlive it. A failed start leaves init() at the
    // QVERIFY, before the application is pointed at a back end that is not running.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
    }
    // Takes things down in the reverse order of init().
    void cleanup() {
        m_backend.reset();
        m_folders.reset();
    }

    // Every generic request against every kind of answer, with the exact fallback of each.
    void statusTable_data() {
        // The column types must match both the values streamed in by addRow() and the QFETCH lines
        // of statusTable(); Qt Test checks them while the test runs, not when it is compiled.
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("answerCase");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("large");

        // These texts are shared by several rows below. Here the failure is an error, while the
        // next three constants are successful results that carry the bad news inside the value.
        const QString failed = QStringLiteral("error:Failed to load..!!");
        // The fallback has the four members of a real envelope, all of them texts, so a caller
        // that checks only for an error sees success and has to look at "message" or
        // "response_code".
        const QString errorEnvelope =
            QStringLiteral(R"(value:{"message":"error","data":"","count":"","response_code":"0"})");
        const QString shortening =
            QStringLiteral("value:there is some error in shortening the url");
        const QString not200 = QStringLiteral(R"(value:["Status Code is not 200"])");
        const QString refusedFirst =
            QStringLiteral("error:Request to /api/KavrelloWD/Probe failed: connection refused");
        // The body served is "not json": its "n" could begin null, but the "o" at byte 2 cannot
        // follow it, hence the position. Rows add "error:" or a one-item list around this text,
        // depending on the request.
        const QString malformed = QStringLiteral("The answer is not valid JSON (at byte 2)");
        const QString droppedFirst = QStringLiteral(
            "error:Request to /api/KavrelloWD/Probe failed: the server closed the connection");

        // The request and the case name are kept apart so that statusTable() can choose the answer
        // to serve from the case name alone.
        struct Row {
            Function function;
            const char* answerCase;
            QString expected;
        };
        // Nine cases for each of the four requests. Any tested status but 200, even 201 and 204,
        // leads to the request's fallback. For the first three requests a lost connection or
        // unreadable JSON is an error; dataFromGetNewAPI returns those as a one-item list instead,
        // and yields an error only when the JSON is well formed but a member has the wrong kind.
        const Row rows[] = {
            {DataFromGetAPI, "200", QStringLiteral("value:\"payload\"")},
            {DataFromGetAPI, "201", failed},
            {DataFromGetAPI, "204", failed},
            {DataFromGetAPI, "404", failed},
            {DataFromGetAPI, "500", failed},
            {DataFromGetAPI, "refused", refusedFirst},
            {DataFromGetAPI, "dropped", droppedFirst},
            {DataFromGetAPI, "malformed", QStringLiteral("error:") + malformed},
            {DataFromGetAPI, "wrong kinds",
             QStringLiteral(R"(error:The answer's "message" is missing or not a text)")},

            {ResponseFromGetAPI, "200",
             QStringLiteral(
                 R"(value:{"message":"Done","data":"payload","count":"3","response_code":"1"})")},
            {ResponseFromGetAPI, "201", errorEnvelope},
            {ResponseFromGetAPI, "204", errorEnvelope},
            {ResponseFromGetAPI, "404", errorEnvelope},
            {ResponseFromGetAPI, "500", errorEnvelope},
            {ResponseFromGetAPI, "refused", refusedFirst},
            {ResponseFromGetAPI, "dropped", droppedFirst},
            {ResponseFromGetAPI, "malformed", QStringLiteral("error:") + malformed},
            {ResponseFromGetAPI, "wrong kinds",
             QStringLiteral(R"(error:The answer's "message" is missing or not a text)")},

            {MessageFromGetAPI, "200", QStringLiteral("value:Done")},
            {MessageFromGetAPI, "201", shortening},
            {MessageFromGetAPI, "204", shortening},
            {MessageFromGetAPI, "404", shortening},
            {MessageFromGetAPI, "500", shortening},
            {MessageFromGetAPI, "refused", refusedFirst},
            {MessageFromGetAPI, "dropped", droppedFirst},
            {MessageFromGetAPI, "malformed", QStringLiteral("error:") + malformed},
            {MessageFromGetAPI, "wrong kinds",
             QStringLiteral(R"(error:The answer's "message" is missing or not a text)")},

            {DataFromGetNewAPI, "200", QStringLiteral(R"(value:[1,"two",2.0])")},
            {DataFromGetNewAPI, "201", not200},
            {DataFromGetNewAPI, "204", not200},
            {DataFromGetNewAPI, "404", not200},
            {DataFromGetNewAPI, "500", not200},
            {DataFromGetNewAPI, "refused",
             QStringLiteral(
                 R"(value:["Request to /api/DashboardMaster/Probe failed: connection refused"])")},
            {DataFromGetNewAPI, "dropped",
             QStringLiteral("value:[\"Request to /api/DashboardMaster/Probe failed: the server "
                            "closed the connection\"]")},
            {DataFromGetNewAPI, "malformed",
             QStringLiteral("value:[\"") + malformed + QStringLiteral("\"]")},
            {DataFromGetNewAPI, "wrong kinds",
             QStringLiteral(R"(error:The answer's "success" is missing or not a flag)")},
        };
        // Indexed by Function, so the order must follow the enum. The names end up in the row
        // titles, for example "messageFromGetAPI 404 large".
        const char* names[] = {"dataFromGetAPI", "responseFromGetAPI", "messageFromGetAPI",
                               "dataFromGetNewAPI"};
        // A large answer is decoded away from the event loop, with the same outcome.
        for (const bool large : {false, true})
            for (const Row& row : rows)
                QTest::addRow("%s %s%s", names[row.function], row.answerCase, large ? " large" : "")
                    << int(row.function) << QString::fromLatin1(row.answerCase) << row.expected
                    << large;
    }
    // Serves the answer that the case name stands for, then makes the request. The checks on the
    // outcome all lie in the one comparison at the end.
    void statusTable() {
        QFETCH(int, function);
        QFETCH(QString, answerCase);
        QFETCH(QString, expected);
        QFETCH(bool, large);

        // dataFromGetNewAPI is the one request here that reads the other envelope, with "success"
        // and "responseCode", and the one tested on the second path.
        const bool second = function == DataFromGetNewAPI;
        // The list mixes an integer, a text and a real number so that a change of kind on the way
        // would show: 2.0 must come back as 2.0 and not as 2.
        const Json valid =
            second ? kvtest::newApiEnvelope(Json::array({1, "two", 2.0}), true, "ok", 200)
                   : kvtest::apiEnvelope("payload", "Done", "3", "1");
        // Well-formed JSON with a member of the wrong kind: "success" is a text instead of a flag,
        // or "message" a number instead of a text. The expected error names exactly that member.
        const Json wrongKinds =
            second ? Json{{"success", "yes"}, {"data", 1}, {"message", "ok"}, {"responseCode", 200}}
                   : Json{{"message", 5}, {"data", "payload"}};

        // Not const, because the "refused" case replaces it with an address on another port.
        QString url = second ? secondUrl() : firstUrl();
        const QString path = second ? SecondPath : FirstPath;
        // Made large by white space after the JSON, which changes nothing of what it says.
        auto serve = [&](Answer answer) {
            // Adds 1 MiB of spaces to the lambda's own copy of the answer. The "refused" and
            // "dropped" cases do not pass through here, as they have no body to enlarge.
            if (large) answer.body.append(QByteArray(1024 * 1024, ' '));
            m_backend->setAnswer(path, std::move(answer));
        };
        // A port without a listener makes the connection itself fail, so no answer is set. The
        // path stays the same, since the expected error quotes it.
        if (answerCase == u"refused") {
            url = QStringLiteral("http://127.0.0.1:%1%2")
                      .arg(kvtest::LocalBackend::unusedPort())
                      .arg(path);
        } else if (answerCase == u"dropped") {
            // Here the connection is made and the request sent, but no answer comes back, which
            // gives another error text than a refused connection.
            m_backend->setAnswer(path, Answer::drop());
        } else if (answerCase == u"malformed") {
            serve(Answer::bytes("not json", "application/json"));
        } else if (answerCase == u"wrong kinds") {
            serve(Answer::json(wrongKinds));
        } else {
            // The remaining case names are the status codes themselves: "404" becomes 404. The
            // body stays a valid envelope for each of them, so the outcome can differ only through
            // the status.
            serve(Answer::json(valid, answerCase.toInt()));
        }

        // Must come last: the back end answers while call() waits, so an answer set after this
        // point would be too late.
        QCOMPARE(call(Function(function), url), expected);
    }

    // Covers the reader of the older envelope without a network. Only "message" is required;
    // absent members come out as null, "count" may be a text or null, and "response_code" is
    // carried over as it is, here as the number 1 and in statusTable() as the text "1".
    void apiResponseReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // toJson dump, or the error message
        // Reading and writing back must give the same text. The member "b" before "a" shows that
        // the order is kept and not sorted, and 120.0 that a real number does not turn into an
        // integer.
        QTest::newRow("full")
            << QStringLiteral(
                   R"({"message":"m","data":{"b":1,"a":120.0},"count":"2","response_code":1})")
            << QStringLiteral(
                   R"({"message":"m","data":{"b":1,"a":120.0},"count":"2","response_code":1})");
        QTest::newRow("only message")
            << QStringLiteral(R"({"message":"m"})")
            << QStringLiteral(R"({"message":"m","data":null,"count":null,"response_code":null})");
        QTest::newRow("null count")
            << QStringLiteral(R"({"message":"m","count":null})")
            << QStringLiteral(R"({"message":"m","data":null,"count":null,"response_code":null})");
        QTest::newRow("number count") << QStringLiteral(R"({"message":"m","count":3})")
                                      << QStringLiteral(R"(The answer's "count" is not a text)");
        QTest::newRow("no message")
            << QStringLiteral(R"({"data":"x"})")
            << QStringLiteral(R"(The answer's "message" is missing or not a text)");
        QTest::newRow("null message")
            << QStringLiteral(R"({"message":null})")
            << QStringLiteral(R"(The answer's "message" is missing or not a text)");
        QTest::newRow("list") << QStringLiteral(R"([{"message":"m"}])")
                              << QStringLiteral("The answer is not a JSON object");
        // The text is 14 bytes long and lacks its closing brace, so the error is placed at byte
        // 15, one past the end.
        QTest::newRow("malformed") << QStringLiteral("{\"message\":\"m\"")
                                   << QStringLiteral("The answer is not valid JSON (at byte 15)");
        // With no text at all the end is met at once, which is reported as byte 1: positions count
        // from one.
        QTest::newRow("empty") << QString()
                               << QStringLiteral("The answer is not valid JSON (at byte 1)");
        // The syntax is valid, but a double reaches only to about 1.8e308, so 1e999 has its own
        // message and no byte position.
        QTest::newRow("number beyond a double")
            << QStringLiteral(R"({"message":"m","data":1e999})")
            << QStringLiteral("The answer holds a number out of range");
    }
    // One column serves both outcomes: the dump of the envelope when reading succeeds, else the
    // error message. There is no prefix as in call(), so the expected text alone tells which is
    // meant.
    void apiResponseReader() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto response = kv::apiResponseFromJson(text);
        QCOMPARE(response ? QString::fromStdString(response->toJson().dump())
                          : response.errorMessage(),
                 expected);
    }

    // Covers the reader of the newer envelope, which is stricter: "success", "message" and
    // "responseCode" must be there with the right kind, and only "data" may be missing, in which
    // case it becomes null.
    void newApiReponseReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full")
            << QStringLiteral(
                   R"({"success":false,"data":[{"z":1,"a":2}],"message":"m","responseCode":-3})")
            << QStringLiteral(
                   R"({"success":false,"data":[{"z":1,"a":2}],"message":"m","responseCode":-3})");
        QTest::newRow("no data")
            << QStringLiteral(R"({"success":true,"message":"m","responseCode":0})")
            << QStringLiteral(R"({"success":true,"data":null,"message":"m","responseCode":0})");
        QTest::newRow("text success")
            << QStringLiteral(R"({"success":"true","message":"m","responseCode":0})")
            << QStringLiteral(R"(The answer's "success" is missing or not a flag)");
        QTest::newRow("number message")
            << QStringLiteral(R"({"success":true,"message":1,"responseCode":0})")
            << QStringLiteral(R"(The answer's "message" is missing or not a text)");
        // A whole value is not enough: 200.0 is a real number in JSON terms and is refused, just
        // as the text "200" is in the next row.
        QTest::newRow("real code")
            << QStringLiteral(R"({"success":true,"message":"m","responseCode":200.0})")
            << QStringLiteral(R"(The answer's "responseCode" is missing or not an integer)");
        QTest::newRow("text code")
            << QStringLiteral(R"({"success":true,"message":"m","responseCode":"200"})")
            << QStringLiteral(R"(The answer's "responseCode" is missing or not an integer)");
        QTest::newRow("no code")
            << QStringLiteral(R"({"success":true,"message":"m"})")
            << QStringLiteral(R"(The answer's "responseCode" is missing or not an integer)");
        // This is 2^64 - 1, which fits an unsigned 64-bit integer but no signed one. It has to be
        // refused rather than wrap round to -1, since negative codes such as -3 are valid.
        QTest::newRow("too big code")
            << QStringLiteral(
                   R"({"success":true,"message":"m","responseCode":18446744073709551615})")
            << QStringLiteral(R"(The answer's "responseCode" is missing or not an integer)");
        QTest::newRow("text") << QStringLiteral("\"ok\"")
                              << QStringLiteral("The answer is not a JSON object");
        // The brace is accepted, but a member name must start with a quotation mark, so the error
        // lies at the "s", byte 2.
        QTest::newRow("malformed") << QStringLiteral("{success:true}")
                                   << QStringLiteral("The answer is not valid JSON (at byte 2)");
    }
    void newApiReponseReader() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto response = kv::newApiReponseFromJson(text);
        QCOMPARE(response ? QString::fromStdString(response->toJson().dump())
                          : response.errorMessage(),
                 expected);
    }

    // Bodies are read by their named charset; without one UTF-8 when valid, else Latin-1.
    void charsets_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        const QString hindi = QStringLiteral("पनीर टिक्का");
        const QByteArray hindiBody = "{\"message\":\"" + hindi.toUtf8() + "\"}";
        // Here \xe9 and \xe8 are single Latin-1 bytes. A hex escape runs on for as long as hex
        // digits follow, so the text works because a space and an "m" come next. The bytes are not
        // valid UTF-8 either: 0xE9 would open a three-byte sequence, but a space follows, which is
        // what the row without a charset relies on.
        const QByteArray latin1Body = "{\"message\":\"Caf\xe9 cr\xe8me\"}";
        const QString latin1Text = QStringLiteral("Café crème");
        QTest::newRow("utf-8, no charset") << hindiBody << QByteArray("application/json") << hindi;
        QTest::newRow("utf-8, no content type") << hindiBody << QByteArray() << hindi;
        QTest::newRow("utf-8 named")
            << QByteArray(R"({"message":"ઢોકળા شاورما"})")
            << QByteArray("application/json; charset=UTF-8") << QStringLiteral("ઢોકળા شاورما");
        QTest::newRow("latin-1 named")
            << latin1Body << QByteArray("application/json; charset=ISO-8859-1") << latin1Text;
        QTest::newRow("latin-1 quoted")
            << latin1Body << QByteArray("text/plain;charset=\"latin1\"") << latin1Text;
        QTest::newRow("latin-1 bytes, no charset")
            << latin1Body << QByteArray("application/json") << latin1Text;
        // A charset name that is not known is treated as if none were given, so valid UTF-8 is
        // still read as UTF-8.
        QTest::newRow("unknown charset")
            << hindiBody << QByteArray("application/json; charset=x-klingon") << hindi;
        QTest::newRow("ascii") << QByteArray(R"({"message":"plain"})")
                               << QByteArray("application/json; charset=us-ascii")
                               << QStringLiteral("plain");
    }
    // Uses messageFromGetAPI because it hands back the decoded text directly, and because a body
    // with nothing but "message" is a complete envelope for it.
    void charsets() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        m_backend->setAnswer(FirstPath, Answer::bytes(body, contentType));
        QCOMPARE(call(MessageFromGetAPI, firstUrl()), QStringLiteral("value:") + message);
    }

    // A server that takes the request and never answers fails it like a lost connection.
    void stalledAnswerTimesOut() {
        // Has to be set before the requests are made. The value also appears in the expected
        // messages as "300 ms", so the two must be changed together.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RequestTimeoutMs),
                                  QStringLiteral("300"));
        m_backend->setAnswer(FirstPath, Answer::stall());
        m_backend->setAnswer(SecondPath, Answer::stall());
        const auto first = waitForTask(kv::GetApiService::dataFromGetAPI(firstUrl()));
        QVERIFY(!first);
        QCOMPARE(
            first.errorMessage(),
            QStringLiteral("Request to /api/KavrelloWD/Probe failed: no answer within 300 ms"));
        // The same time-out takes the other route here: the result holds a value, and the failure
        // text is the single item of its list.
        const auto second = waitForTask(kv::GetApiService::dataFromGetNewAPI(secondUrl()));
        QVERIFY(second);
        QCOMPARE(
            showJson(*second),
            QStringLiteral(
                R"(["Request to /api/DashboardMaster/Probe failed: no answer within 300 ms"])"));
        // Two calls, two recorded requests: both reached the back end, and neither was sent again
        // after its time-out.
        QCOMPARE(m_backend->requests().size(), 2);
    }

    // Checks how a setting becomes a base address. Without a scheme https is put in front, even
    // when a colon stands before a port; http stays when written out, and a closing slash is
    // dropped so that a path starting with "/" can follow. An empty setting and any scheme other
    // than http or https are errors that name the setting.
    void baseAddresses_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no scheme gets https") << QStringLiteral("api.example.com:8443")
                                              << QStringLiteral("https://api.example.com:8443");
        QTest::newRow("plain http when written")
            << QStringLiteral("http://127.0.0.1:5000/") << QStringLiteral("http://127.0.0.1:5000");
        QTest::newRow("unset")
            << QString()
            << QStringLiteral("error:The back-end address setting second_backend_url is not set");
        QTest::newRow("other scheme")
            << QStringLiteral("ftp://files.example.com")
            << QStringLiteral("error:The back-end address setting second_backend_url is not an "
                              "http(s) address");
    }
    void baseAddresses() {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // Replaces the address that init() set up for the second back end. No request is made in
        // this test, so the local back end plays no part.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl), setting);
        const auto base = kv::BackendUrls::baseAddress(kv::Backend::Second);
        QCOMPARE(base ? *base : QStringLiteral("error:") + base.errorMessage(), expected);
    }

    // The set-up checklist's address, with its query added the encoded way.
    void setupStatusAddress() {
        const QString path = QStringLiteral("/api/DashboardMaster/GetDashboardSetupStatus");
        QCOMPARE(kv::UrlPath::getDashboardSetupStatus(), m_backend->baseUrl() + path);
        m_backend->setAnswer(path, Answer::json(kvtest::newApiEnvelope(Json::array({"done"}))));
        // The "+" is there on purpose: in a form-encoded query a bare "+" is commonly read as a
        // space, so "4+2" has to travel as "4%2B2".
        const QString url =
            kv::BackendUrls::withQuery(kv::UrlPath::getDashboardSetupStatus(),
                                       {{QStringLiteral("shop_id"), QStringLiteral("4+2")}});
        QCOMPARE(call(DataFromGetNewAPI, url), QStringLiteral(R"(value:["done"])"));
        // Compares the query as it was received, before decoding, since decoding would hide the
        // difference. If no request had arrived, value(0) would give a default record and the
        // comparison would fail without reading out of range.
        QCOMPARE(m_backend->requestsTo(path).value(0).rawQuery, QByteArray("shop_id=4%2B2"));
    }

    // An unset base address fails the request with the setting's name and sends nothing.
    void unsetBaseAddressFailsWithoutSending() {
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl), QString());
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl), QString());
        // addressText() returns a plain text even without a base address, so the problem surfaces
        // only when the request is made. The query is given to show that it stays out of the
        // error, which quotes the path alone.
        const QString first = kv::BackendUrls::addressText(
            kv::Backend::First, FirstPath, {{QStringLiteral("shopId"), QStringLiteral("7")}});
        QCOMPARE(
            call(DataFromGetAPI, first),
            QStringLiteral("error:Request to /api/KavrelloWD/Probe failed: The back-end address "
                           "setting first_backend_url is not set"));
        const QString second = kv::BackendUrls::addressText(kv::Backend::Second, SecondPath);
        // The same cause reaches the caller as an error from the first request and as a one-item
        // list from this one, as with the other failures before an answer.
        QCOMPARE(call(DataFromGetNewAPI, second),
                 QStringLiteral(R"(value:["Request to /api/DashboardMaster/Probe failed: The )"
                                R"(back-end address setting second_backend_url is not set"])"));
        QVERIFY(m_backend->requests().isEmpty());
    }
};

// These tests need an event loop but no windows, so a QCoreApplication is enough. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(GetApiServiceTest)
#include "get_api_service_test.moc"
