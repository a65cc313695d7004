// The desktop version check against the local back end: which dialog opens for which answer,
// what it keeps as the offered version and which diagnostic line it leaves.
#include "foundation/app_pref.h"
#include "foundation/screens/navigator.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "shell/screens/version_check.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

using kv::VersionCheckOutcome;
using kvtest::Answer;
using Json = nlohmann::ordered_json;

// QTest stores column values in QVariant, so the enum has to be a known metatype before addColumn,
// the row streaming and QFETCH in answers() can carry it.
Q_DECLARE_METATYPE(kv::VersionCheckOutcome)

namespace {

const QString VersionPath = QStringLiteral("/api/KavrelloWD/GetPOSVersion");

// A Qt message handler is a plain function pointer and cannot carry state of its own, so the
// captured lines live in a global that run() clears before each check.
QStringList g_checkLines;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_checkLines.append(message);
}

QByteArray envelope(const Json& data) {
    return QByteArray::fromStdString(kvtest::apiEnvelope(data).dump());
}

// The list is dumped to text first, so the envelope's data is a JSON string and not a nested
// array. offer("1.14", 0) puts the text [{"w_desktop_version":"1.14","update_type":0}] there. Both
// fields are taken as Json so that rows can send a wrong type, such as a number for the version.
QByteArray offer(const Json& version, const Json& type) {
    return envelope(Json::array({{{"w_desktop_version", version}, {"update_type", type}}}).dump());
}

} // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    std::unique_ptr<kv::Navigator> m_navigator;
    // The navigator owns the page once it is pushed and destroys it when it is replaced, so this
    // pointer dangles after the pushReplacement in closedPageOpensNothing.
    QWidget* m_page = nullptr;

    QWidget* dialog(const QString& name) const { return m_navigator->findChild<QWidget*>(name); }

    // Runs one check over the page; the diagnostics it wrote land in g_checkLines.
    VersionCheckOutcome run(bool reportUpToDate, QString* kept) {
        g_checkLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        // The string behind kept is written only when the check calls back with a version. Callers
        // pass an empty one, so finding it still empty afterwards means that nothing was kept.
        const auto outcome = kvtest::waitForTask(
            kv::checkForUpdates(m_page, {reportUpToDate, [kept](const QString& v) { *kept = v; }}));
        // The earlier handler returns before any caller compares results, so the test's own
        // failure messages go to the normal output and not into g_checkLines.
        qInstallMessageHandler(previous);
        return outcome;
    }

private slots:
    // QTest calls init() and cleanup() around each data row as well, so no dialog, kept version or
    // recorded request passes from one row to the next.
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init().ok());
        kv::AppPref::setWindowsVersion(); // the build's own "1.13"
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
        m_navigator = std::make_unique<kv::Navigator>();
        m_navigator->resize(1280, 800);
        m_page = new QWidget;
        m_navigator->push(m_page);
        m_navigator->show();
    }
    // Teardown runs against the order of init(): the page and its dialogs go before the back end,
    // and the folders go last, after the preferences have been reset.
    void cleanup() {
        m_navigator.reset();
        m_backend.reset();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    // An empty dialogName means that no dialog may open, and an empty kept means that the version
    // callback must not have stored anything.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<VersionCheckOutcome>("outcome");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("line"); // the check's own diagnostic line, as it begins

        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        const QString none;
        const QString failed = QStringLiteral("Error checking for updates : ");
        QTest::newRow("same version") << 200 << offer("1.13", 0) << VersionCheckOutcome::UpToDate
                                      << none << s("1.13") << s("version : 1.13");
        QTest::newRow("newer, optional")
            << 200 << offer("1.14", 0) << VersionCheckOutcome::OptionalPrompt
            << s("softUpdateAlertDialog") << s("1.14") << s("its 0");
        // The versions are compared for difference, not for order: 1.12 is older than the build's
        // 1.13 and still prompts.
        QTest::newRow("lower also differs, required")
            << 200 << offer("1.12", 1) << VersionCheckOutcome::RequiredPrompt
            << s("forceUpdateAlertDialog") << s("1.12") << s("its 1");
        // The diagnostic line names the kind of prompt, not the type received: type 2 is written
        // as "its 1", just as type 1 is.
        QTest::newRow("type 2 is required")
            << 200 << offer("2.0", 2) << VersionCheckOutcome::RequiredPrompt
            << s("forceUpdateAlertDialog") << s("2.0") << s("its 1");
        // "1.13.1" begins with "1.13", so a comparison by prefix would wrongly report it as up to
        // date.
        QTest::newRow("not a prefix match")
            << 200 << offer("1.13.1", 0) << VersionCheckOutcome::OptionalPrompt
            << s("softUpdateAlertDialog") << s("1.13.1") << s("its 0");
        // The version is kept before the type is read, so a bad type leaves it kept.
        QTest::newRow("type as text") << 200 << offer("1.14", "0") << VersionCheckOutcome::Failed
                                      << none << s("1.14") << failed;
        QTest::newRow("type as real") << 200 << offer("1.14", 0.0) << VersionCheckOutcome::Failed
                                      << none << s("1.14") << failed;
        // The version is the number 1.14 here, not text. Reading it fails before the callback, so
        // unlike the bad-type rows nothing is kept.
        QTest::newRow("version not text")
            << 200 << offer(1.14, 0) << VersionCheckOutcome::Failed << none << none << failed;
        // The body is a valid offer of 1.14, so only the status can make this row fail, and the
        // offer in it must not be kept.
        QTest::newRow("404") << 404 << offer("1.14", 0) << VersionCheckOutcome::Failed << none
                             << none << failed + s("Status Code is not 200");
        QTest::newRow("empty list")
            << 200 << envelope("[]") << VersionCheckOutcome::Failed << none << none << failed;
        // The fields are right but data is a real array, not text holding one, and the check
        // accepts only the text form.
        QTest::newRow("data not text")
            << 200 << envelope(Json::array({{{"w_desktop_version", "1.14"}, {"update_type", 0}}}))
            << VersionCheckOutcome::Failed << none << none << failed;
        QTest::newRow("data not json")
            << 200 << envelope("[{") << VersionCheckOutcome::Failed << none << none << failed;
        // This text parses as JSON, but to a single object where a list is expected.
        QTest::newRow("data an object")
            << 200 << envelope(R"({"w_desktop_version":"1.14","update_type":0})")
            << VersionCheckOutcome::Failed << none << none << failed;
        QTest::newRow("body not json")
            << 200 << QByteArray("<html>") << VersionCheckOutcome::Failed << none << none << failed;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(VersionCheckOutcome, outcome);
        QFETCH(QString, dialogName);
        QFETCH(QString, kept);
        QFETCH(QString, line);
        m_backend->setAnswer(VersionPath, Answer::bytes(body, "application/json", status));

        QString latest;
        QCOMPARE(run(true, &latest), outcome);
        QCOMPARE(latest, kept);
        // Both names are looked up in every row, so opening the wrong kind of dialog fails as
        // surely as opening none.
        for (const QString& name :
             {QStringLiteral("softUpdateAlertDialog"), QStringLiteral("forceUpdateAlertDialog")})
            QCOMPARE(dialog(name) != nullptr, name == dialogName);
        // A dialog is a route of its own above the page, which makes the depth 2; without one the
        // page stands alone at 1.
        QCOMPARE(m_navigator->depth(), dialogName.isEmpty() ? 1 : 2);
        const bool wrote = std::any_of(g_checkLines.begin(), g_checkLines.end(),
                                       [&](const QString& l) { return l.startsWith(line); });
        QVERIFY2(wrote, qPrintable(g_checkLines.join(u'\n')));
        // The answer itself never reaches the diagnostics: neither the body nor the version list
        // inside its data.
        const QString written = g_checkLines.join(u'\n');
        QVERIFY2(!written.contains(QString::fromUtf8(body)), qPrintable(written));
        // Inside the body the list's quotes are escaped, so the comparison with the whole body
        // would miss a list logged after decoding. This looks for the key with its plain quotes.
        QVERIFY2(!written.contains(QStringLiteral("\"w_desktop_version\":")), qPrintable(written));
        QVERIFY2(!written.contains(QStringLiteral("<html>")), qPrintable(written));

        const auto requests = m_backend->requestsTo(VersionPath);
        // One request in every row also shows that a failed answer is not asked for again.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].queryValue(QStringLiteral("app_id")), QStringLiteral("kavrello_pos"));
    }

    // The owner home's check stays silent when nothing is to be done.
    void ownerHomeWritesNothingWhenUpToDate() {
        m_backend->setAnswer(VersionPath, Answer::bytes(offer("1.13", 0), "application/json"));
        QString latest;
        QCOMPARE(run(false, &latest), VersionCheckOutcome::UpToDate);
        // With true, the same answer writes "version : 1.13", as the "same version" row expects;
        // passing false has to leave that line out.
        QVERIFY2(!g_checkLines.join(u'\n').contains(QStringLiteral("version : ")),
                 qPrintable(g_checkLines.join(u'\n')));
    }

    void transportFailureShowsNothing() {
        m_backend.reset(); // nothing listens any more
        QString latest;
        QCOMPARE(run(true, &latest), VersionCheckOutcome::Failed);
        QVERIFY(latest.isEmpty());
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(g_checkLines.join(u'\n').contains(QStringLiteral("Error checking for updates : ")));
    }

    // An answer that arrives after its page has gone opens nothing over whatever is there now.
    void closedPageOpensNothing() {
        // The delay of 200 ms holds the answer back while the page is being replaced.
        m_backend->setAnswer(VersionPath,
                             Answer::bytes(offer("1.14", 1), "application/json").delayed(200));
        QPointer<QWidget> page(m_page);
        bool keptCalled = false;
        // The task is kept instead of waited for, so the page can go while the check is
        // unfinished. keptCalled is captured by reference, which holds because the task is
        // finished within this function.
        auto task = kv::checkForUpdates(m_page, {true, [&](const QString&) { keptCalled = true; }});
        m_navigator->pushReplacement(new QWidget);
        QTRY_VERIFY(page.isNull());
        const auto outcome = kvtest::waitForTask(std::move(task));
        // An offer of type 1 would otherwise end as RequiredPrompt with 1.14 kept. With the page
        // gone the outcome is Failed and the callback is not called either.
        QCOMPARE(outcome, VersionCheckOutcome::Failed);
        QVERIFY(!keptCalled);
        QVERIFY(!dialog(QStringLiteral("forceUpdateAlertDialog")));
        QCOMPARE(m_navigator->depth(), 1);
    }
};

// The test shows real widgets, so it needs the QApplication that this macro creates.
QTEST_MAIN(VersionCheckTest)
#include "version_check_test.moc"
