// Every request takes its answer only up to its bound: an answer at the bound arrives whole, one
// past it fails naming the bound and its transfer is stopped while the server is still sending;
// cut, late and refused answers fail with a cause that tells what a person can do.
#include "foundation/answer_bound.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "support/raw_http_server.h"

#include <QTest>

#include <memory>

using kv::AnswerBound;
using kv::RequestFailure;
using kvtest::waitForTask;

Q_DECLARE_METATYPE(kv::RequestFailure)

namespace {

constexpr qint64 kBound = 1024 * 1024;
using Sending = kvtest::RawHttpServer::Sending;
const QString kProbe = QStringLiteral("/probe");

} // namespace

class AnswerBoundTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<kvtest::TestFolders>(); }
    void cleanup() {
        kv::Settings::clearOverrides();
        m_folders.reset();
    }

    void answersUpToTheirBound_data() {
        QTest::addColumn<int>("sending");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("cause"); // empty: the answer arrives whole
        QTest::addColumn<bool>("stoppedEarly");
        const QString tooLarge = QStringLiteral("the answer is larger than 1 MB");
        QTest::newRow("at the bound, with its length")
            << int(Sending::WithLength) << kBound << QString() << false;
        QTest::newRow("at the bound, until the close")
            << int(Sending::UntilClose) << kBound << QString() << false;
        QTest::newRow("one byte past, with its length")
            << int(Sending::WithLength) << kBound + 1 << tooLarge << false;
        // The length alone tells: nothing of the body is taken.
        QTest::newRow("far past, with its length")
            << int(Sending::WithLength) << 256 * kBound << tooLarge << true;
        // No length: the transfer stops once the bound is passed, the server still sending.
        QTest::newRow("far past, until the close")
            << int(Sending::UntilClose) << 256 * kBound << tooLarge << true;
        QTest::newRow("cut short") << int(Sending::CutShort) << qint64(5000)
                                   << QStringLiteral("the answer was cut short") << false;
    }
    void answersUpToTheirBound() {
        QFETCH(int, sending);
        QFETCH(qint64, size);
        QFETCH(QString, cause);
        QFETCH(bool, stoppedEarly);
        kvtest::RawHttpServer server;
        server.sending = Sending(sending);
        server.size = size;
        QVERIFY(server.start());

        const auto answer = waitForTask(kv::httpGet(server.url(kProbe), AnswerBound{kBound}));
        if (cause.isEmpty()) {
            QVERIFY2(answer.ok(), qPrintable(answer.errorMessage()));
            QCOMPARE(answer->body.size(), size);
            QCOMPARE(answer->text.size(), size);
            return;
        }
        QVERIFY(!answer.ok());
        QCOMPARE(answer.errorMessage(), QStringLiteral("Request to /probe failed: ") + cause);
        QCOMPARE(kv::requestFailureOf(answer.error()), cause == u"the answer was cut short"
                                                           ? RequestFailure::NoAnswer
                                                           : RequestFailure::Unreadable);
        if (stoppedEarly) {
            QTRY_VERIFY(server.clientLeftEarly);
            QVERIFY2(server.sent < size / 2, qPrintable(QString::number(server.sent)));
        }
    }

    // The kinds of failure a person is told apart, from the request's own error.
    void failureKinds_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<RequestFailure>("failure");
        QTest::newRow("refused") << QStringLiteral("refused")
                                 << QStringLiteral("connection refused")
                                 << RequestFailure::NoConnection;
        QTest::newRow("never answered")
            << QStringLiteral("never") << QStringLiteral("no answer within 300 ms")
            << RequestFailure::NoAnswer;
    }
    void failureKinds() {
        QFETCH(QString, scene);
        QFETCH(QString, cause);
        QFETCH(RequestFailure, failure);
        kvtest::RawHttpServer server;
        server.sending = Sending::Never;
        QVERIFY(server.start());
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RequestTimeoutMs),
                                  QStringLiteral("300"));
        QUrl url = server.url(kProbe);
        if (scene == u"refused") url.setPort(kvtest::LocalBackend::unusedPort());

        const auto answer = waitForTask(kv::httpGet(url, kv::AnswerBounds::ordinary));
        QVERIFY(!answer.ok());
        QCOMPARE(answer.errorMessage(), QStringLiteral("Request to /probe failed: ") + cause);
        QCOMPARE(kv::requestFailureOf(answer.error()), failure);
        // What reads an answer and cannot is told apart from the transport.
        QCOMPARE(kv::requestFailureOf(kv::Error{QStringLiteral("the menu answer is not JSON")}),
                 RequestFailure::Unreadable);
    }
};

QTEST_GUILESS_MAIN(AnswerBoundTest)
#include "answer_bound_test.moc"
