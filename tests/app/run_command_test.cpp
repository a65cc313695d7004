// The run command with the demo shop: however the application ends (it quits, the terminal's
// Ctrl+C, a crash), the local back end, the demo printer and the real-time peer that this run
// started are gone when the command returns, and a second run starts clean.
#include "support/event_turns.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

using kvtest::t;

// The build and source folders come from the test's environment (set by CTest).
QString buildDir() {
    return qEnvironmentVariable("KV_BUILD_DIR");
}
QString sourceDir() {
    return qEnvironmentVariable("KV_SOURCE_DIR");
}

enum class Ending { AppQuits, CtrlC, AppCrashes };

// The process ids of the children of a process with that program name.
QList<pid_t> childrenNamed(pid_t parent, const QString& name) {
    QList<pid_t> found;
    const QStringList entries = QDir(t("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(t("/proc/") + entry + t("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (comm) state ppid ..."; comm may hold blanks, so split after its ')'.
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype close = line.lastIndexOf(u')');
        const QString comm = line.mid(line.indexOf(u'(') + 1, close - line.indexOf(u'(') - 1);
        const QStringList rest = line.mid(close + 2).split(u' ');
        if (rest.size() > 1 && rest.at(1).toInt() == parent && comm == name) found << pid;
    }
    return found;
}

bool groupAlive(pid_t group) {
    return ::kill(-group, 0) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Ending)

class RunCommandTest : public QObject {
    Q_OBJECT
    QTemporaryDir home;

    QProcessEnvironment environment(Ending ending) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& key : env.keys())
            if (key.startsWith(t("KAVRELLO_"))) env.remove(key);
        env.insert(t("KV_RUN_PREBUILT"), buildDir());
        env.insert(t("KAVRELLO_DOCUMENTS_DIR"), home.path() + t("/Documents"));
        env.insert(t("KAVRELLO_APPDATA_DIR"), home.path() + t("/AppData"));
        env.insert(t("KAVRELLO_CONFIG_DIR"), home.path() + t("/Config"));
        env.insert(t("QT_QPA_PLATFORM"), t("offscreen"));
        env.insert(t("KAVRELLO_NO_DIALOGS"), t("1"));
        // A crash under the sanitizers is reported, not kept as a core.
        env.insert(t("ASAN_OPTIONS"), t("detect_leaks=0"));
        if (ending == Ending::AppQuits) env.insert(t("KAVRELLO_QUIT_AFTER_MS"), t("4000"));
        return env;
    }
    static QString serversFile() { return buildDir() + t("/demo-logs/servers.pid"); }

    // The process groups of the helper servers, once the run has started all it will.
    static QList<pid_t> helperGroups(int expected) {
        QList<pid_t> groups;
        const bool started = QTest::qWaitFor(
            [&] {
                groups.clear();
                QFile file(serversFile());
                if (!file.open(QIODevice::ReadOnly)) return false;
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (!line.trimmed().isEmpty()) groups << line.trimmed().toInt();
                return groups.size() >= expected;
            },
            60000);
        return started ? groups : QList<pid_t>();
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    void helpersStopWithTheApplication_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("the application quits") << Ending::AppQuits << 0;
        QTest::newRow("Ctrl+C") << Ending::CtrlC << 130;
        QTest::newRow("the application crashes") << Ending::AppCrashes << 128 + SIGKILL;
    }
    void helpersStopWithTheApplication() {
        QFETCH(Ending, ending);
        QFETCH(int, exitCode);
        const bool peer = QFile::exists(sourceDir() + t("/tools/realtime_peer/node_modules"));
        // The demo printer starts when its port is free.
        const bool printer = [] {
            QTcpServer probe;
            return probe.listen(QHostAddress::LocalHost, 9100);
        }();
        const int helpers = 1 + (peer ? 1 : 0) + (printer ? 1 : 0);

        // A run that was itself killed leaves its list behind.
        QFile::remove(serversFile());
        QProcess run;
        run.setProcessEnvironment(environment(ending));
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Its own process group, as a terminal gives a command it runs.
        // Its own process group with the signals a terminal leaves on, as a shell gives a command
        // it runs in the foreground (a background job's Ctrl+C would be ignored from the start).
        run.setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
        });
        run.start(t("bash"), {sourceDir() + t("/scripts/run.sh")});
        QVERIFY(run.waitForStarted());
        const pid_t script = pid_t(run.processId());

        const QList<pid_t> groups = helperGroups(helpers);
        QCOMPARE(groups.size(), helpers);
        // Whatever fails below, nothing of this run outlives the test.
        const auto stopAll = qScopeGuard([&] {
            if (run.state() != QProcess::NotRunning) ::kill(-script, SIGKILL);
            for (pid_t group : groups)
                ::kill(-group, SIGKILL);
        });
        for (pid_t group : groups)
            QVERIFY(groupAlive(group));
        // The application runs once its servers are up.
        QList<pid_t> app;
        QVERIFY(QTest::qWaitFor(
            [&] { return !(app = childrenNamed(script, t("kavrello_pos"))).isEmpty(); }, 60000));

        if (ending == Ending::CtrlC) {
            // Let the application come up before the interrupt, as a person would.
            QVERIFY(QTest::qWaitFor([&] { return run.readAll().contains("Demo shop on"); }, 30000));
            QTest::qWait(1500);
            QCOMPARE(::kill(-script, SIGINT), 0);
        } else if (ending == Ending::AppCrashes) {
            QCOMPARE(::kill(app.first(), SIGKILL), 0);
        }
        QVERIFY2(run.waitForFinished(90000), run.readAll().constData());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), exitCode);

        for (pid_t group : groups)
            QVERIFY2(!groupAlive(group), qPrintable(QString::number(group)));
        for (pid_t pid : app)
            QVERIFY(::kill(pid, 0) != 0);
        QVERIFY(!QFile::exists(serversFile()));
    }

    // The run command's own arguments reach the application: "--phone" opens it in the phone
    // form factor against the demo shop.
    void phoneOptionReachesTheApplication() {
        QFile::remove(serversFile());
        QProcessEnvironment env = environment(Ending::AppQuits);
        env.insert(t("KV_DEMO_PRINTER"), t("0"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setChildProcessModifier([] { ::setpgid(0, 0); });
        run.start(t("bash"), {sourceDir() + t("/scripts/run.sh"), t("--phone")});
        QVERIFY(run.waitForStarted());
        const pid_t script = pid_t(run.processId());
        const auto stopAll = qScopeGuard([&] {
            if (run.state() != QProcess::NotRunning) ::kill(-script, SIGKILL);
        });
        QVERIFY(run.waitForFinished(90000));
        const QByteArray said = run.readAll();
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(said.contains("Demo shop on http://127.0.0.1:"), said.constData());
        QVERIFY2(said.contains("Kavrello POS is running in the phone form factor"),
                 said.constData());
    }

    // A web order taken at the demo shop brings the next customer's order, which the back end
    // announces through the real-time peer as the real server would.
    void webOrderAnnouncementsReachThePeer() {
        if (!QFile::exists(sourceDir() + t("/tools/realtime_peer/node_modules")))
            QSKIP("the real-time peer is not installed");
        QFile::remove(serversFile());
        QProcessEnvironment env = environment(Ending::AppQuits);
        env.insert(t("KAVRELLO_QUIT_AFTER_MS"), t("30000"));
        env.insert(t("KV_DEMO_FOLLOW_UP_MS"), t("100"));
        env.insert(t("KV_DEMO_PRINTER"), t("0"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setChildProcessModifier([] { ::setpgid(0, 0); });
        run.start(t("bash"), {sourceDir() + t("/scripts/run.sh")});
        QVERIFY(run.waitForStarted());
        const pid_t script = pid_t(run.processId());
        const QList<pid_t> groups = helperGroups(2);
        const auto stopAll = qScopeGuard([&] {
            ::kill(-script, SIGINT);
            if (!run.waitForFinished(30000)) ::kill(-script, SIGKILL);
            for (pid_t group : groups)
                ::kill(-group, SIGKILL);
        });
        QCOMPARE(groups.size(), 2);

        QByteArray said;
        const QRegularExpression shop(t("Demo shop on http://127\\.0\\.0\\.1:(\\d+)"));
        QRegularExpressionMatch found;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += run.readAll();
                found = shop.match(QString::fromUtf8(said));
                return found.hasMatch();
            },
            60000));
        QTcpSocket http;
        http.connectToHost(QHostAddress::LocalHost, found.captured(1).toUShort());
        QVERIFY(http.waitForConnected(5000));
        http.write(
            "GET /api/KavrelloRMS/Order_ApproveWD?OrderID=5001&ready_time=10%3A0 HTTP/1.1\r\n"
            "Host: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QVERIFY(QTest::qWaitFor(
            [&] {
                return http.state() == QAbstractSocket::UnconnectedState ||
                       http.bytesAvailable() > 0;
            },
            5000));
        QFile peerLog(buildDir() + t("/demo-logs/realtime.log"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (!peerLog.open(QIODevice::ReadOnly)) return false;
                const bool heard = peerLog.readAll().contains("emitted sendOrderId");
                peerLog.close();
                return heard;
            },
            10000));
    }
};

QTEST_GUILESS_MAIN(RunCommandTest)
#include "run_command_test.moc"
