// The answer proxy in front of the local back end: each damage as the application's own HTTP
// client meets it, after the back end has received the request.
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "support/answer_proxy.h"
#include "support/event_turns.h"

#include <QTest>

using kvtest::AnswerProxy;
using Mode = kvtest::AnswerProxy::Mode;
Q_DECLARE_METATYPE(kvtest::AnswerProxy::Mode)

namespace {

using kvtest::t;

const QByteArray kBody = QByteArrayLiteral(R"({"message":"Success","data":"[]"})");

} // namespace

class AnswerProxyTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { kv::Settings::clearOverrides(); }

    void damages_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("answered"); // an answer reached the client
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<qint64>("size");
        QTest::newRow("pass through")
            << Mode::PassThrough << true << QByteArray("application/json") << qint64(kBody.size());
        QTest::newRow("dropped") << Mode::DropAnswer << false << QByteArray() << qint64(0);
        QTest::newRow("cut short") << Mode::CutShort << false << QByteArray() << qint64(0);
        QTest::newRow("wrong charset")
            << Mode::WrongCharset << true << QByteArray("application/json; charset=utf-16")
            << qint64(2 * kBody.size());
        QTest::newRow("an HTML page")
            << Mode::HtmlPage << true << QByteArray("text/html; charset=utf-8") << qint64(-1);
        QTest::newRow("never answered") << Mode::NeverAnswer << false << QByteArray() << qint64(0);
        QTest::newRow("bloated") << Mode::Bloated << true << QByteArray("application/json")
                                 << qint64(3 * 1024 * 1024);
    }
    void damages() {
        QFETCH(Mode, mode);
        QFETCH(bool, answered);
        QFETCH(QByteArray, contentType);
        QFETCH(qint64, size);
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.setAnswer(t("/x"), kvtest::Answer::bytes(kBody, "application/json"));
        AnswerProxy proxy(backend.port());
        QVERIFY(proxy.start());
        proxy.useAsBackends();
        kv::Settings::setOverride(t(kv::Settings::RequestTimeoutMs), t("1000"));
        proxy.queue(t("/x"), {mode, 3 * 1024 * 1024});

        // A POST goes out once, so a damaged answer is not hidden by the client's own retry.
        const auto answer = kvtest::waitForTask(
            kv::httpPost(QUrl(proxy.baseUrl() + t("/x?a=1")), "{}", "application/json"));
        QCOMPARE(backend.requestsTo(t("/x")).size(), 1);
        QCOMPARE(proxy.countOf(t("/x")), 1);
        QCOMPARE(proxy.seen().at(0).mode, mode);
        if (mode == Mode::CutShort) {
            // Qt's client may hand the short body over as an answer: it is never the whole one.
            QVERIFY(!answer.ok() || answer->body.size() < kBody.size());
            return;
        }
        QCOMPARE(answer.ok(), answered);
        if (!answered) return;
        QCOMPARE(answer->statusCode, 200);
        QCOMPARE(answer->contentType, contentType);
        if (size >= 0) QCOMPARE(qint64(answer->body.size()), size);
        if (mode == Mode::PassThrough || mode == Mode::Bloated)
            QVERIFY(answer->body.startsWith(kBody));

        // Queued damages are used up: the next request passes.
        const auto next = kvtest::waitForTask(
            kv::httpPost(QUrl(proxy.baseUrl() + t("/x")), "{}", "application/json"));
        QVERIFY(next.ok());
        QCOMPARE(next->body, kBody);
    }
};

QTEST_GUILESS_MAIN(AnswerProxyTest)
#include "answer_proxy_test.moc"
