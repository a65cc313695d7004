/*
 * Runs kv::Api's two shop requests against a local backend and checks both the string that comes
 * back and the request that went out. Every test function and data row gets its own backend from
 * init(); a test sets the answer for a path, starts a request, lets waitForTask run it to its end
 * and then reads what the backend recorded. In the cases here a request yields its text only when
 * a 200 answer carries that text as a string, and otherwise a single space.
 */
#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "support/backend_run.h"
#include "support/log_capture.h"

#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;

namespace {

const QString ShopDetailsPath = QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS");
const QString CountryPath = QStringLiteral("/api/KavrelloWD/GetCountryDetails");

} // namespace

class ApiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Points into the object m_run owns, so it dangles once cleanup() has reset m_run and is valid
    // again only after the next init().
    kvtest::LocalBackend* m_backend = nullptr;

private slots:
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
    }
    void cleanup() {
        m_run.reset();
    }

    void shopRequests_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Passing shop.dump() puts the object into the envelope as a JSON string holding JSON
        // text, while passing shop nests the object itself. The first two rows differ only in
        // this, and only the string form is returned to the caller.
        const auto envelope = [](const Json& data) {
            return QByteArray::fromStdString(kvtest::apiEnvelope(data).dump());
        };
        const QString blank = QStringLiteral(" ");
        const Json shop = {{"ShopName", "Dhaba"}, {"MobileNo", "98"}};
        QTest::newRow("shop text") << ShopDetailsPath << 200 << envelope(shop.dump())
                                   << QString::fromStdString(shop.dump());
        QTest::newRow("shop object") << ShopDetailsPath << 200 << envelope(shop) << blank;
        QTest::newRow("shop null data") << ShopDetailsPath << 200 << envelope(nullptr) << blank;
        QTest::newRow("shop 201") << ShopDetailsPath << 201 << envelope(shop.dump()) << blank;
        QTest::newRow("shop 500") << ShopDetailsPath << 500 << envelope(shop.dump()) << blank;
        QTest::newRow("shop malformed") << ShopDetailsPath << 200 << QByteArray("{") << blank;
        QTest::newRow("shop no message")
            << ShopDetailsPath << 200 << QByteArray(R"({"data":"x"})") << blank;
        QTest::newRow("country text")
            << CountryPath << 200 << envelope("[]") << QStringLiteral("[]");
        QTest::newRow("country list") << CountryPath << 200 << envelope(Json::array()) << blank;
        QTest::newRow("country 404") << CountryPath << 404 << envelope("[]") << blank;
    }
    void shopRequests() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_backend->setAnswer(path, Answer::bytes(body, "application/json", status));
        kv::Api api;
        const QString result =
            waitForTask(path == ShopDetailsPath ? api.Editshop() : api.selectcountry());
        QCOMPARE(result, expected);
        // Exactly one request also for the 500, 404 and malformed rows, so a failed answer is not
        // retried.
        QCOMPARE(m_backend->requestsTo(path).size(), 1);
    }

    void shopRequestsWithoutServer() {
        // The override comes before the Api is built, so it is in place whether the address is
        // read at construction or at the request.
        kv::Settings::setOverride(
            QString::fromLatin1(kv::Settings::FirstBackendUrl),
            QStringLiteral("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        kv::Api api;
        QCOMPARE(waitForTask(api.Editshop()), QStringLiteral(" "));
        QCOMPARE(waitForTask(api.selectcountry()), QStringLiteral(" "));
    }

    // Characters that end a value, start another or mean a blank all arrive inside the one value;
    // the diagnostics show the path and nothing of the value.
    void shopIdArrivesAsOneValue() {
        // The %41 shows that the percent sign itself is escaped: it has to travel as %2541, since
        // a bare %41 would decode to A. The space becomes %20, and ß its two UTF-8 bytes, %C3%9F.
        const QString shopId = QStringLiteral("a&b=c#d+e f?g%41/ß");
        QVERIFY(kv::AppPref::setShopId(shopId));
        m_backend->setAnswer(ShopDetailsPath, Answer::json(kvtest::apiEnvelope("{}")));

        kvtest::LogCapture log;
        kv::Api api;
        const QString result = waitForTask(api.Editshop());
        log.stop();

        QCOMPARE(result, QStringLiteral("{}"));
        const auto requests = m_backend->requestsTo(ShopDetailsPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].rawQuery,
                 QByteArray("shopId=a%26b%3Dc%23d%2Be%20f%3Fg%2541%2F%C3%9F"));
        QCOMPARE(requests[0].queryItems.size(), 1);
        QCOMPARE(requests[0].queryValue(QStringLiteral("shopId")), shopId);

        // Without this an empty log would pass the loop below with no line checked.
        QVERIFY(!log.lines().isEmpty());
        QVERIFY(log.all().contains(ShopDetailsPath));
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains(u"shopId="), qPrintable(line));
            QVERIFY2(!line.contains(u"a&b") && !line.contains(u"a%26b"), qPrintable(line));
        }
    }

    void keepsTheShopIdItWasMadeWith() {
        QVERIFY(kv::AppPref::setShopId(QStringLiteral("101")));
        kv::Api before;
        QVERIFY(kv::AppPref::setShopId(QStringLiteral("202")));
        kv::Api after;
        m_backend->setAnswer(ShopDetailsPath, Answer::json(kvtest::apiEnvelope("{}")));

        // The stored id is already 202 when this request runs, so 101 can only come from what the
        // object took in when it was built.
        QCOMPARE(waitForTask(before.Editshop()), QStringLiteral("{}"));
        QCOMPARE(waitForTask(after.Editshop()), QStringLiteral("{}"));
        const auto requests = m_backend->requestsTo(ShopDetailsPath);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].queryValue(QStringLiteral("shopId")), QStringLiteral("101"));
        QCOMPARE(requests[1].queryValue(QStringLiteral("shopId")), QStringLiteral("202"));
        QCOMPARE(before.shopId(), QStringLiteral("101"));
    }
};

QTEST_GUILESS_MAIN(ApiTest)
#include "api_test.moc"
