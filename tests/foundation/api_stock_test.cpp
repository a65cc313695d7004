// The stock view and the stock insert against a local first back end: what each sends, and what
// each answer becomes.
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

const QString ViewPath = QStringLiteral("/api/KavrelloWD/DisplayStock");
const QString StockInsertPath = QStringLiteral("/api/KavrelloWD/InsertItemStock");

// Puts success and failure into one text, so a single outcome column serves both; the error's own
// wording is dropped and each failure compares as "error".
QString shown(const kv::Result<Json>& result) {
    return result ? QString::fromStdString(result->dump()) : QStringLiteral("error");
}
// The prefix keeps three results apart that could otherwise look alike: an accepted insert, a
// refused one without a message ("refused:") and a failed call ("error").
QString shown(const kv::Result<kv::Api::StockInsert>& result) {
    if (!result) return QStringLiteral("error");
    return (result->accepted ? QStringLiteral("accepted:") : QStringLiteral("refused:")) +
           result->message;
}

} // namespace

// Qt Test calls init before and cleanup after each data row, so each row has its own back end and
// the checks for exactly one recorded request hold whatever ran before.
class ApiStockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Borrowed from m_run, so usable only from init until cleanup.
    kvtest::LocalBackend* m_backend = nullptr;

private slots:
    // Each case stores the shop id it means; none is stored at first.
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
    }
    void cleanup() { m_run.reset(); }

    // Every kind of answer to the stock view: rows as sent, an empty view for a refusal, errors
    // for what cannot be read or never arrived.
    void stockView_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("outcome");
        const Json rows = Json::parse(R"([{"item_name":"Tea","size_name":null,"stock":-1},)"
                                      R"({"item_name":"Pizza","size_name":"Large","stock":3}])");
        // "data" carries the list as a JSON text, hence the dump() before wrapping; the "data no
        // text" row passes the same list as plain JSON and must fail.
        QTest::newRow("rows") << Answer::json(kvtest::apiEnvelope(rows.dump()))
                              << QString::fromStdString(rows.dump());
        QTest::newRow("empty list") << Answer::json(kvtest::apiEnvelope("[]")) << u"[]"_qs;
        QTest::newRow("empty data") << Answer::json(kvtest::apiEnvelope("")) << u"[]"_qs;
        // The body holds good rows, so only the status can make the view empty.
        QTest::newRow("status 500")
            << Answer::json(kvtest::apiEnvelope(rows.dump()), 500) << u"[]"_qs;
        QTest::newRow("status 404 without body") << Answer::withStatus(404) << u"[]"_qs;
        QTest::newRow("data no text") << Answer::json(kvtest::apiEnvelope(rows)) << u"error"_qs;
        QTest::newRow("data no list")
            << Answer::json(kvtest::apiEnvelope(R"({"item_name":"Tea"})")) << u"error"_qs;
        // The list itself parses, but its element is a text and not an object, so the elements are
        // checked too.
        QTest::newRow("row no record")
            << Answer::json(kvtest::apiEnvelope(R"(["Tea"])")) << u"error"_qs;
        QTest::newRow("no envelope")
            << Answer::bytes("<html>busy</html>", "text/html") << u"error"_qs;
        QTest::newRow("dropped") << Answer::drop() << u"error"_qs;
    }
    void stockView() {
        QFETCH(Answer, answer);
        QFETCH(QString, outcome);
        m_backend->setAnswer(ViewPath, answer);
        QVERIFY(kv::AppPref::setShopId(u"101"_qs));
        kv::Api api;
        QCOMPARE(shown(waitForTask(api.displayStock())), outcome);
    }

    // The shop id reaches the back end whole, whatever it holds, and never the diagnostics.
    void stockViewAddress_data() {
        QTest::addColumn<QString>("shopId"); // null: none stored
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("plain") << u"101"_qs << QByteArray("shop_id=101");
        // The space becomes %20, & becomes %26, = becomes %3D and # becomes %23. A bare & would
        // start a second item named x, and a bare # would end the query.
        QTest::newRow("needs encoding")
            << u"10 1&x=2#"_qs << QByteArray("shop_id=10%201%26x%3D2%23");
        // With nothing stored the query holds the four letters null, where the insert body has a
        // JSON null.
        QTest::newRow("none stored") << QString() << QByteArray("shop_id=null");
    }
    void stockViewAddress() {
        QFETCH(QString, shopId);
        QFETCH(QByteArray, query);
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        m_backend->setAnswer(ViewPath, Answer::json(kvtest::apiEnvelope("[]")));
        // Begins before the Api is made, so lines logged during its construction are checked as
        // well.
        kvtest::LogCapture log;
        kv::Api api;
        const auto rows = waitForTask(api.displayStock());
        log.stop();
        QVERIFY(rows.ok());
        const auto sent = m_backend->requestsTo(ViewPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        QCOMPARE(sent.first().rawQuery, query);
        // Every string contains the empty one, so without this guard the row with no shop would
        // fail on the first logged line.
        if (!shopId.isEmpty())
            for (const QString& line : log.lines())
                QVERIFY2(!line.contains(shopId), qPrintable(line));
    }

    // The insert body byte for byte, with its one header; the shop id is the one the object read
    // when it was made.
    void insertBody_data() {
        QTest::addColumn<QString>("shopId");
        QTest::addColumn<qint64>("sizeId");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("item without variants")
            << u"101"_qs << qint64(0)
            << QByteArray(R"({"shopid":"101","itemid":31,"sizeid":0,"stock":17})");
        QTest::newRow("a variant") << u"101"_qs << qint64(62)
                                   << QByteArray(R"({"shopid":"101","itemid":31,"sizeid":62,)"
                                                 R"("stock":17})");
        QTest::newRow("no shop stored")
            << QString() << qint64(0)
            << QByteArray(R"({"shopid":null,"itemid":31,"sizeid":0,"stock":17})");
    }
    void insertBody() {
        QFETCH(QString, shopId);
        QFETCH(qint64, sizeId);
        QFETCH(QByteArray, body);
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        m_backend->setAnswer(StockInsertPath, Answer::json(kvtest::apiEnvelope(nullptr, "Saved")));
        kv::Api api;
        QVERIFY(kv::AppPref::setShopId(u"999"_qs)); // read at construction, not now
        // Item 31 and stock 17 are the fixed numbers in the expected bodies; only shop and size
        // vary by row. The body must hold the row's shop, 101 or null, though 999 is stored by
        // now.
        QCOMPARE(shown(waitForTask(api.addStock(31, sizeId, 17))), u"accepted:Saved"_qs);
        const auto sent = m_backend->requestsTo(StockInsertPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("POST"));
        // Compared as bytes, so key order, spacing and quoting count: the shop id is a text, the
        // other three values are numbers.
        QCOMPARE(sent.first().body, body);
        QCOMPARE(sent.first().header("Content-type"),
                 QByteArray("application/json; charset=utf-8"));
        QVERIFY(sent.first().rawQuery.isEmpty());
    }

    void insertAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("200") << Answer::json(kvtest::apiEnvelope(nullptr, "Stock updated"))
                             << u"accepted:Stock updated"_qs;
        QTest::newRow("200 empty message")
            << Answer::json(kvtest::apiEnvelope(nullptr, "")) << u"accepted:"_qs;
        // The envelope still says "Stock updated", but the refusal carries no message, so the
        // body's text is not passed on.
        QTest::newRow("500") << Answer::json(kvtest::apiEnvelope(nullptr, "Stock updated"), 500)
                             << u"refused:"_qs;
        QTest::newRow("200 no envelope") << Answer::bytes("oops", "text/plain") << u"error"_qs;
        QTest::newRow("dropped") << Answer::drop() << u"error"_qs;
    }
    void insertAnswers() {
        QFETCH(Answer, answer);
        QFETCH(QString, outcome);
        m_backend->setAnswer(StockInsertPath, answer);
        QVERIFY(kv::AppPref::setShopId(u"101"_qs));
        kv::Api api;
        QCOMPARE(shown(waitForTask(api.addStock(31, 0, 5))), outcome);
    }
};

// Gives the tests a QCoreApplication, whose event loop Qt's networking needs, without a GUI. The
// .moc include after it is needed because the Q_OBJECT class sits in a .cpp file.
QTEST_GUILESS_MAIN(ApiStockTest)
#include "api_stock_test.moc"
