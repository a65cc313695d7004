/*
 * Checks the two free functions that ask a server while the sign-up form is being filled in: the
 * place search and the e-mail availability check. Env offers two local servers, places for the
 * search and backend for the application's own calls, so a test can also prove that a request went
 * to the right one. The tests set an answer, wait for the task, and compare the result with the
 * raw query received. The two report trouble differently: a failed search returns an error
 * message, a failed e-mail check just returns false.
 */
#include "signup/email_availability.h"
#include "signup/place_search.h"
#include "signup_fixture.h"

using kvtest::Answer;
using kvtest::apiEnvelope;
using kvtest::waitForTask;
using namespace signuptest;

namespace {

const QString PlacesPath = t("/maps/api/place/textsearch/json");
const QString EmailPath = t("/api/KavrelloWD/CheckEmailAvailability");

// Builds numbered results that can be told apart: place 1 is "Chai Point 1" at latitude 23.0 +
// 1/100 = 23.01, place 2 at 23.02. The division is by 100.0 because an integer division would give
// every place the same latitude.
Json placeResults(int count) {
    Json results = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json place;
        place["name"] = "Chai Point " + std::to_string(i);
        place["formatted_address"] = std::to_string(i) + " Ring Road, Ahmedabad";
        place["geometry"]["location"]["lat"] = 23.0 + i / 100.0;
        place["geometry"]["location"]["lng"] = 72.5;
        results.push_back(place);
    }
    Json answer;
    answer["results"] = results;
    answer["status"] = "OK";
    return answer;
}

QStringList names(const QList<kv::PlaceSuggestion>& places) {
    QStringList out;
    for (const auto& place : places)
        out << place.name();
    return out;
}

} // namespace

// Every data row gets a fresh Env, so the request counts below start from zero.
class SignupRequestsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Env> m_env;

private slots:
    void init() { m_env = std::make_unique<Env>(); }
    void cleanup() { m_env.reset(); }

    // With a position the search is near it; without one it goes without "location" and
    // "radius". Three of five results are kept, and the key goes to the place search only and
    // into no log line.
    void placeSearch_data() {
        QTest::addColumn<bool>("withPosition");
        QTest::addColumn<QByteArray>("query");
        // The common part of both queries. The position is appended after the key, since the
        // comparison is of raw bytes and therefore depends on the order.
        const QByteArray base =
            "query=Chai%20Point%20%26%20Co&region=&type=restaurant&key=" + placeKey().toLatin1();
        QTest::newRow("with a position") << true << base + "&location=23.0%2C72.5714&radius=2000";
        QTest::newRow("without a position") << false << base;
    }
    void placeSearch() {
        QFETCH(bool, withPosition);
        QFETCH(QByteArray, query);
        Env& env = *m_env;
        env.places.setAnswer(PlacesPath, Answer::json(placeResults(5)));
        // Both coordinates are given or left out together; a search with only one of them is not
        // covered here.
        const std::optional<double> latitude =
            withPosition ? std::optional<double>(23.0) : std::nullopt;
        const std::optional<double> longitude =
            withPosition ? std::optional<double>(72.5714) : std::nullopt;

        LogCapture log;
        const auto found =
            waitForTask(kv::getSuggestion(t("Chai Point & Co"), latitude, longitude, QString()));

        QVERIFY2(found, qPrintable(found.errorMessage()));
        QCOMPARE(names(*found),
                 QStringList({t("Chai Point 1"), t("Chai Point 2"), t("Chai Point 3")}));
        QCOMPARE(found->first().formattedAddress(), t("1 Ring Road, Ahmedabad"));
        QCOMPARE(found->first().latitude().value_or(0), 23.01);
        QCOMPARE(found->first().longitude().value_or(0), 72.5);
        const auto sent = env.places.requestsTo(PlacesPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].rawQuery, query);
        // The key is part of the query, so no request at all may reach the application's back end
        // during a search.
        QVERIFY(env.backend.requests().isEmpty());
        QVERIFY(!log.all().contains(placeKey()));
        // The path must be logged, which proves the capture works and gives the check for the key
        // its meaning.
        QVERIFY(log.all().contains(PlacesPath));
    }

    // Too short, or the service turned off: nothing is sent and nothing is suggested.
    void nothingSent_data() {
        // In the url column "default" keeps the address Env has set up and "with path" adds a path
        // to it; other text is used as it stands.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        const QString key = placeKey();
        QTest::newRow("three characters") << "Cha"
                                          << "default" << key;
        QTest::newRow("no key") << "Chai Point"
                                << "default"
                                << "";
        // A key cut to 38 characters counts as no key, so the search is turned off and not sent to
        // be refused.
        QTest::newRow("key of 38 characters") << "Chai Point"
                                              << "default" << key.left(38);
        QTest::newRow("no address") << "Chai Point"
                                    << "" << key;
        QTest::newRow("address with a path") << "Chai Point"
                                             << "with path" << key;
    }
    void nothingSent() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(QString, key);
        Env& env = *m_env;
        // The server is ready with five results, so a request sent by mistake would show up in the
        // list as well as in the count.
        env.places.setAnswer(PlacesPath, Answer::json(placeResults(5)));
        if (url != u"default")
            kv::Settings::setOverride(t(kv::Settings::PlaceSearchUrl),
                                      url.isEmpty() ? url : env.places.baseUrl() + t("/maps"));
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchKey), key);

        LogCapture log;
        const auto found = waitForTask(kv::getSuggestion(text, 23.0, 72.5714, QString()));
        // A search that is not sent is a success with an empty list, unlike the failures further
        // down, which carry an error message.
        QVERIFY(found);
        QVERIFY(found->isEmpty());
        QVERIFY(env.places.requests().isEmpty());
        QVERIFY(env.backend.requests().isEmpty());
        // Every text contains the empty string, so this check would fail for the row without a
        // key.
        if (!key.isEmpty()) QVERIFY(!log.all().contains(key));
    }

    // The shortest text that is sent, one character more than the refused "Cha". With two results,
    // fewer than the limit of three, both are kept.
    void fourCharactersAreSent() {
        Env& env = *m_env;
        env.places.setAnswer(PlacesPath, Answer::json(placeResults(2)));
        const auto found =
            waitForTask(kv::getSuggestion(t("Chai"), std::nullopt, std::nullopt, QString()));
        QVERIFY(found);
        QCOMPARE(names(*found), QStringList({t("Chai Point 1"), t("Chai Point 2")}));
        QCOMPARE(env.places.requestsTo(PlacesPath).size(), 1);
    }

    void placeSearchFailures_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("status 500") << "500";
        QTest::newRow("results not a list") << "object";
        QTest::newRow("not JSON") << "garbage";
    }
    // A bad status, well-formed JSON of the wrong shape and a body that is no JSON all end in the
    // same message.
    void placeSearchFailures() {
        QFETCH(QString, answer);
        Env& env = *m_env;
        if (answer == u"500") env.places.setAnswer(PlacesPath, Answer::withStatus(500, "{}"));
        if (answer == u"object")
            env.places.setAnswer(PlacesPath, Answer::json(Json::parse(R"({"results": {}})")));
        if (answer == u"garbage")
            env.places.setAnswer(PlacesPath, Answer::bytes("<html>", "text/html"));
        const auto found = waitForTask(kv::getSuggestion(t("Chai Point"), 23.0, 72.5, QString()));
        QVERIFY(!found);
        QCOMPARE(found.errorMessage(), t("Failed to load predictions"));
    }

    // Free only when the message says "Available", so written; any failure counts as taken.
    void emailAvailability_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("free");
        QTest::newRow("available") << "Email Available" << true;
        QTest::newRow("taken") << "Email already registered" << false;
        QTest::newRow("lower case") << "available" << false;
        QTest::newRow("status 500") << "500" << false;
        QTest::newRow("unreachable") << "unreachable" << false;
    }
    void emailAvailability() {
        QFETCH(QString, answer);
        QFETCH(bool, free);
        Env& env = *m_env;
        if (answer == u"500")
            env.backend.setAnswer(EmailPath, Answer::withStatus(500, "Available"));
        else if (answer == u"unreachable")
            kv::Settings::setOverride(
                t(kv::Settings::FirstBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        else
            env.backend.setAnswer(EmailPath, Answer::json(apiEnvelope("", answer.toStdString())));

        // The result is a plain bool, so a caller cannot tell a taken address from a failed
        // request.
        QCOMPARE(waitForTask(kv::checkEmailAvailability(t("joe+1@example.com"))), free);
        if (answer != u"unreachable") {
            const auto sent = env.backend.requestsTo(EmailPath);
            QCOMPARE(sent.size(), 1);
            // The "+" must be sent as %2B, because servers commonly read a bare "+" in a query as
            // a blank and would check another address.
            QCOMPARE(sent[0].rawQuery, QByteArray("Email=joe%2B1%40example.com"));
        }
    }
};

QTEST_MAIN(SignupRequestsTest)
#include "signup_requests_test.moc"
