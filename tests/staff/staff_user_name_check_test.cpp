/*
 * Runs the user name check against a local HTTP backend and follows the two flags it sets on an
 * AdminProvider: a check is under way, and the name is taken. A typical test sets the answer for
 * CheckPath, hands a text to textChanged(), waits for settled and then compares the flags and the
 * requests the backend recorded. The provider belongs to the test and not to the check, so its
 * flags outlast a check that is destroyed, and a request already sent can still change them. Each
 * test and data row gets a new backend and provider.
 */
#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "staff/admin_provider.h"
#include "staff/staff_user_name_check.h"
#include "support/backend_run.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;

namespace {

// Used both to set answers and to look up recorded requests, so the two always speak of the same
// path.
const QString CheckPath = QStringLiteral("/api/UserMaster/CheckPOSUsername");

// The envelope carries no data, only the message text, and that text is what tells a free name
// from a taken one.
Answer message(const char* text, int delayMs = 0) {
    return Answer::json(kvtest::apiEnvelope(nullptr, text)).delayed(delayMs);
}
// The check looks for this wording with this case; the rows of answers_data show how far a message
// may differ from it.
Answer available(int delayMs = 0) {
    return message("Username is available...", delayMs);
}
Answer taken(int delayMs = 0) {
    return message("Username is already exist..!!", delayMs);
}

} // namespace

class StaffUserNameCheckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Borrowed from m_run: set in init() and usable only until cleanup() resets m_run.
    kvtest::LocalBackend* m_backend = nullptr;
    std::unique_ptr<kv::AdminProvider> m_provider;

    // Sends one text as the field would and waits until its check has ended.
    void typeAndSettle(kv::StaffUserNameCheck& check, const QString& text) {
        // The spy must exist before textChanged(), or a settled signal sent during that call would
        // be missed.
        QSignalSpy settled(&check, &kv::StaffUserNameCheck::settled);
        check.textChanged(text);
        QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, 10000);
    }
    // The names as the backend read them from the query, after decoding, one for each request.
    QStringList sentNames() const {
        QStringList names;
        for (const auto& request : m_backend->requestsTo(CheckPath))
            names.append(request.queryValue(u"user_name"_qs));
        return names;
    }
    // Both flags as one text, the checking flag first: "checking -" is a running check without a
    // mark, "- taken" an ended one with the mark on.
    QString flags() const {
        return QString::fromLatin1(m_provider->isCheckingUserName() ? "checking" : "-") + u' ' +
               QString::fromLatin1(m_provider->isCustomErrorVisible() ? "taken" : "-");
    }

private slots:
    // The backend must be ready before its address is taken; when the check fails, Qt Test skips
    // the test function.
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
        m_provider = std::make_unique<kv::AdminProvider>();
    }
    void cleanup() {
        // A check still waiting writes to the provider when its answer comes.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        m_provider.reset();
        m_run.reset();
    }

    // Which texts reach the service (trimmed) by their first character. Every name sent is
    // answered "taken", so a text that is never sent must leave the mark off.
    void firstCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent"); // null: no request

        QTest::newRow("letter") << u"ab"_qs << u"ab"_qs;
        QTest::newRow("underscore") << u"_ab"_qs << u"_ab"_qs;
        QTest::newRow("digit") << u"9ab"_qs << u"9ab"_qs;
        QTest::newRow("plus") << u"+x"_qs << u"+x"_qs;
        QTest::newRow("comma") << u",x"_qs << u",x"_qs;
        QTest::newRow("grave accent") << u"`a"_qs << u"`a"_qs;
        QTest::newRow("tilde") << u"~a"_qs << u"~a"_qs;
        // The name is sent without its outer blanks, so " ab " and "ab" ask the same question.
        QTest::newRow("blanks around") << u" ab "_qs << u"ab"_qs;
        QTest::newRow("blanks only") << u"  "_qs << QString();
        QTest::newRow("at sign") << u"@ab"_qs << QString();
        QTest::newRow("double quote") << u"\"ab"_qs << QString();
        QTest::newRow("parenthesis") << u"(ab"_qs << QString();
        QTest::newRow("colon") << u":ab"_qs << QString();
        QTest::newRow("bracket") << u"[a"_qs << QString();
        QTest::newRow("backslash") << u"\\a"_qs << QString();
        // Being a letter is not enough: this one lies outside ASCII and is not sent.
        QTest::newRow("non-ASCII letter") << u"éab"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void firstCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        m_backend->setAnswer(CheckPath, taken());
        // The mark is on before the check starts, so "- -" at the end proves that an unsent text
        // clears it and does not just leave it off.
        m_provider->enableCustomErrorVisiblity();
        // Created after the mark was set, so that change is not among the four counted below.
        QSignalSpy changes(m_provider.get(), &kv::AdminProvider::changed);

        kv::StaffUserNameCheck check(*m_provider);
        typeAndSettle(check, text);

        QCOMPARE(sentNames(), sent.isNull() ? QStringList() : QStringList{sent});
        QCOMPARE(flags(), sent.isNull() ? u"- -"_qs : u"- taken"_qs);
        // Checking on, the taken mark, the field's redraw, checking off.
        QCOMPARE(changes.size(), 4);
    }

    // How each answer marks the name, starting from a name marked taken.
    void answers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("flags");

        QTest::newRow("available") << available() << u"- -"_qs;
        // The wording may stand anywhere in the message; it need not be the whole of it.
        QTest::newRow("available inside a longer text")
            << message("OK: Username is available... go on") << u"- -"_qs;
        QTest::newRow("lower case") << message("username is available...") << u"- taken"_qs;
        QTest::newRow("taken") << taken() << u"- taken"_qs;
        // The body says the name is free, but with status 500 it is not believed and the name
        // stays marked.
        QTest::newRow("status 500")
            << Answer::withStatus(
                   500, QByteArray::fromStdString(
                            kvtest::apiEnvelope(nullptr, "Username is available...").dump()))
            << u"- taken"_qs;
        // With no answer at all the mark is cleared, unlike status 500, so a lost connection does
        // not hold a name back.
        QTest::newRow("dropped") << Answer::drop() << u"- -"_qs;
        // The right words outside a JSON envelope count as a failed check, with the same result as
        // a dropped connection.
        QTest::newRow("not json") << Answer::bytes("Username is available...", "text/plain")
                                  << u"- -"_qs;
    }
    void answers() {
        QFETCH(Answer, answer);
        QFETCH(QString, flags);
        m_backend->setAnswer(CheckPath, answer);
        m_provider->enableCustomErrorVisiblity();
        kv::StaffUserNameCheck check(*m_provider);
        typeAndSettle(check, u"anna"_qs);
        // The fetched variable hides the method of the same name, hence "this->".
        QCOMPARE(this->flags(), flags);
        // Shows that the flags follow from a request that was really sent; the number of tries is
        // left open.
        QVERIFY(m_backend->requestsTo(CheckPath).size() >= 1);
    }

    void unreachableServiceEndsTheCheck() {
        // Must come before the check starts, so that its request goes to a port where nothing
        // listens.
        kv::Settings::setOverride(
            QString::fromLatin1(kv::Settings::SecondBackendUrl),
            u"http://127.0.0.1:%1"_qs.arg(kvtest::LocalBackend::unusedPort()));
        m_provider->enableCustomErrorVisiblity();
        kv::StaffUserNameCheck check(*m_provider);
        typeAndSettle(check, u"anna"_qs);
        QCOMPARE(flags(), u"- -"_qs);
        // The task ends without a value here, which is not the same as a value that says the name
        // is taken.
        QVERIFY(!waitForTask(kv::StaffUserNameCheck::checkUserNameAvailability(u"anna"_qs)));
    }

    // Typing "a" then "ab": only the answer for "ab" counts, whichever comes first, and the
    // checking mark stays on until that answer is in. The history lists the flags at every
    // announcement.
    void latestTextDecides_data() {
        QTest::addColumn<Answer>("forA");
        QTest::addColumn<Answer>("forAb");
        QTest::addColumn<QStringList>("history");

        const QString on = u"checking -"_qs;
        // Two texts turn checking on twice; the answer for "ab" then adds the mark, the redraw and
        // checking off, which makes five entries. The answer for "a" adds none, even though it
        // would have marked the name.
        QTest::newRow("older answer comes last")
            << taken(1500) << available() << QStringList{on, on, on, on, u"- -"_qs};
        QTest::newRow("older answer comes first")
            << taken() << available(1500) << QStringList{on, on, on, on, u"- -"_qs};
        // The entries in the middle show that the mark is set before checking goes off.
        QTest::newRow("latest taken, older available last")
            << available(1500) << taken()
            << QStringList{on, on, u"checking taken"_qs, u"checking taken"_qs, u"- taken"_qs};
        QTest::newRow("latest fails, older taken last")
            << taken(1500) << Answer::drop() << QStringList{on, on, on, on, u"- -"_qs};
    }
    void latestTextDecides() {
        QFETCH(Answer, forA);
        QFETCH(Answer, forAb);
        QFETCH(QStringList, history);
        // The answer is chosen by the name asked for, because the two requests may reach the
        // backend in either order.
        m_backend->setHandler(CheckPath, [forA, forAb](const kvtest::RecordedRequest& request) {
            return request.queryValue(u"user_name"_qs) == u"a" ? forA : forAb;
        });
        QStringList seen;
        connect(m_provider.get(), &kv::AdminProvider::changed, this, [&] { seen.append(flags()); });
        kv::StaffUserNameCheck check(*m_provider);
        QSignalSpy settled(&check, &kv::StaffUserNameCheck::settled);

        // No event loop runs between the two calls, so the second text is in place before an
        // answer to the first can be handled.
        check.textChanged(u"a"_qs);
        check.textChanged(u"ab"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, 10000);
        // The older answer may still be on its way after settled. Waiting for it gives it the
        // chance to add to the history or settle a second time.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);

        QCOMPARE(seen, history);
        QCOMPARE(settled.size(), 1);
        QVERIFY(sentNames().contains(u"a"_qs));
        QVERIFY(sentNames().contains(u"ab"_qs));
        // The lambda holds a reference to the local list, while the provider lives on until
        // cleanup().
        disconnect(m_provider.get(), nullptr, this, nullptr);
    }

    // The provider outlives the form: a name marked taken is still marked for the next form,
    // until that form's text changes.
    void marksOutliveTheForm() {
        m_backend->setAnswer(CheckPath, taken());
        auto first = std::make_unique<kv::StaffUserNameCheck>(*m_provider);
        typeAndSettle(*first, u"anna"_qs);
        first.reset();

        kv::StaffUserNameCheck second(*m_provider);
        QCOMPARE(flags(), u"- taken"_qs);
        // An empty text sends no request, yet it clears the mark the first form left.
        typeAndSettle(second, QString());
        QCOMPARE(flags(), u"- -"_qs);
    }

    // A form closed while its check waits: the answer still ends the checking mark, so the next
    // form does not open with a check that never ends.
    void checkOfAClosedFormStillEnds() {
        m_backend->setAnswer(CheckPath, taken(1500));
        auto check = std::make_unique<kv::StaffUserNameCheck>(*m_provider);
        check->textChanged(u"anna"_qs);
        // The request must have reached the backend before the form is closed, and the delay of
        // 1500 ms keeps its answer away until then.
        QTRY_COMPARE_WITH_TIMEOUT(m_backend->requestsTo(CheckPath).size(), 1, 10000);
        check.reset();
        QCOMPARE(flags(), u"checking -"_qs);
        // The check is gone and can send no settled signal, so the end is seen from the number of
        // requests in flight.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        QCOMPARE(flags(), u"- taken"_qs);
    }

    // A check of a closed form that is no longer the latest changes nothing.
    void checkOfAClosedFormYieldsToANewerOne() {
        // The old name is answered after 1500 ms and the new one after 3000 ms, which leaves a gap
        // in which only the new request waits.
        m_backend->setHandler(CheckPath, [](const kvtest::RecordedRequest& request) {
            return request.queryValue(u"user_name"_qs) == u"old" ? taken(1500) : available(3000);
        });
        auto closed = std::make_unique<kv::StaffUserNameCheck>(*m_provider);
        closed->textChanged(u"old"_qs);
        closed.reset();
        kv::StaffUserNameCheck open(*m_provider);
        QSignalSpy settled(&open, &kv::StaffUserNameCheck::settled);
        open.textChanged(u"new"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 1, 10000);
        // Had the old answer counted, the mark would be on or the checking flag off by now.
        QCOMPARE(flags(), u"checking -"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, 10000);
        QCOMPARE(flags(), u"- -"_qs);
    }

    // Characters that end a value, start another or mean a blank stay inside the one value.
    void nameArrivesAsOneValue_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand and hash") << u"a&b#c"_qs;
        QTest::newRow("plus and blank") << u"+x y"_qs;
        // "%41" is the escape for "A", so a percent sign sent as it is would arrive as "a=bA".
        QTest::newRow("equals and percent") << u"a=b%41"_qs;
    }
    void nameArrivesAsOneValue() {
        QFETCH(QString, name);
        m_backend->setAnswer(CheckPath, available());
        const auto result = waitForTask(kv::StaffUserNameCheck::checkUserNameAvailability(name));
        QVERIFY(result && *result);
        const auto requests = m_backend->requestsTo(CheckPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        // An ampersand that is not escaped would split "a&b#c" into two items.
        QCOMPARE(requests[0].queryItems.size(), 1);
        QCOMPARE(requests[0].queryValue(u"user_name"_qs), name);
    }

    // A null result means no error. The text is not trimmed first, so two blanks pass and only the
    // empty text gets the message.
    void validation() {
        QCOMPARE(kv::StaffUserNameCheck::validate(QString()), u"Enter First Username.."_qs);
        QCOMPARE(kv::StaffUserNameCheck::validate(u"  "_qs), QString());
        QCOMPARE(kv::StaffUserNameCheck::validate(u"anna"_qs), QString());
    }
};

// No display is needed, but the application object is: answers and the timed waits depend on its
// event loop.
QTEST_GUILESS_MAIN(StaffUserNameCheckTest)
#include "staff_user_name_check_test.moc"
