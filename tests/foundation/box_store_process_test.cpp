// Box store behaviour across processes: the lock against a second process, the lock among
// processes that open and close one box over and over, and crash safety under SIGKILL. The test
// binary re-invokes itself as the other processes.
#include "foundation/box_store.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using kv::Box;
using kv::BoxStore;
using kv::BoxValue;

namespace {

constexpr char kHoldLock[] = "--hold-box-lock";
constexpr char kWriteUntilKilled[] = "--write-box-until-killed";
constexpr char kLockLoop[] = "--open-close-box-loop";
constexpr quint32 kCrashKeys = 97;

BoxValue crashValue(std::int64_t n) {
    // About the size of a small order, so compactions run often and take a while.
    return BoxValue(
        kv::BoxMap{{BoxValue(QStringLiteral("n")), BoxValue(n)},
                   {BoxValue(QStringLiteral("pad")), BoxValue(QString(300, QChar(u'p')))}});
}

// Child: holds the box open until its standard input closes or it is killed.
int holdLock(const QString& folder) {
    BoxStore::instance().setHome(folder);
    auto box = BoxStore::instance().openBox(QStringLiteral("Shared"));
    if (!box) return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[16];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}

// Child: stores values in a loop and reports each write once it has returned.
int writeUntilKilled(const QString& folder, std::int64_t first) {
    BoxStore::instance().setHome(folder);
    auto box = BoxStore::instance().openBox(QStringLiteral("Crash"));
    if (!box) {
        std::printf("open failed\n");
        std::fflush(stdout);
        return 2;
    }
    for (std::int64_t n = first;; ++n) {
        const quint32 key = quint32(n % kCrashKeys);
        if (!box.value()->put(key, crashValue(n))) return 3;
        std::printf("%lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}

// Child: opens and closes the box `rounds` times, retrying a refused opening at once. While it
// holds the box it appends "in <pid>" and "out <pid>" to the log, each with one write to a file
// opened for appending, so the lines of all children land whole and in the order written.
int openCloseLoop(const QString& folder, const QString& logPath, int rounds) {
    const int log = ::open(QFile::encodeName(logPath).constData(),
                           O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (log < 0) return 2;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QByteArray in = "in " + pid + '\n';
    const QByteArray out = "out " + pid + '\n';
    BoxStore& store = BoxStore::instance();
    store.setHome(folder);
    for (int held = 0; held < rounds;) {
        auto box = store.openBox(QStringLiteral("Shared"));
        if (!box) {
            if (!box.errorMessage().contains(QStringLiteral("another process"))) return 3;
            continue;
        }
        if (::write(log, in.constData(), size_t(in.size())) != in.size()) return 4;
        // Long enough for the others to try the lock while it is held.
        if (!box.value()->put(quint32(held), BoxValue(qint64(::getpid())))) return 5;
        QThread::usleep(200);
        if (::write(log, out.constData(), size_t(out.size())) != out.size()) return 4;
        store.closeBox(QStringLiteral("Shared"));
        ++held;
    }
    ::close(log);
    return 0;
}

QStringList childArguments(const char* mode, const QStringList& rest) {
    return QStringList{QString::fromLatin1(mode)} + rest;
}

} // namespace

class BoxStoreProcessTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { BoxStore::instance().reset(); }

    void lockHeldByAnotherProcess() {
        QTemporaryDir dir;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    childArguments(kHoldLock, {dir.path()}));
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));

        BoxStore::instance().setHome(dir.path());
        auto refused = BoxStore::instance().openBox(QStringLiteral("shared"));
        QVERIFY(!refused);
        QVERIFY(refused.errorMessage().contains(QStringLiteral("another process")));
        // The refused opening must leave the holder's lock file alone.
        QVERIFY(QFile::exists(dir.path() + QStringLiteral("/shared.lock")));

        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(BoxStore::instance().openBox(QStringLiteral("shared")));
    }

    // The lock file stays when a box closes: were it deleted while still locked, a process that
    // had opened the old file could lock it while another locked a new one under the same name.
    void processesOpeningAndClosingNeverHoldTogether() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("holders.log"));
        constexpr int kChildren = 4;
        constexpr int kRounds = 150;
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < kChildren; ++i) {
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(QCoreApplication::applicationFilePath(),
                         childArguments(kLockLoop, {dir.path(), log, QString::number(kRounds)}));
            QVERIFY(child->waitForStarted());
            children.push_back(std::move(child));
        }
        for (auto& child : children)
            QVERIFY(child->waitForFinished(240000));

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QByteArray holder;
        int intervals = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QList<QByteArray> parts = lines[i].split(' ');
            QCOMPARE(parts.size(), 2);
            if (parts[0] == "in") {
                QVERIFY2(holder.isEmpty(), qPrintable(QStringLiteral("line %1: %2 took the box "
                                                                     "while %3 held it")
                                                          .arg(i + 1)
                                                          .arg(QString::fromLatin1(parts[1]),
                                                               QString::fromLatin1(holder))));
                holder = parts[1];
            } else {
                QCOMPARE(parts[0], QByteArray("out"));
                QCOMPARE(parts[1], holder);
                holder.clear();
                ++intervals;
            }
        }
        QVERIFY(holder.isEmpty());
        for (auto& child : children) {
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
        }
        QCOMPARE(intervals, kChildren * kRounds);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("shared.lock"))));

        BoxStore::instance().setHome(dir.path());
        auto box = BoxStore::instance().openBox(QStringLiteral("Shared"));
        QVERIFY2(box, qPrintable(box.errorMessage()));
        QCOMPARE(box.value()->length(), kRounds);
    }

    void survivesSigkillDuringWrites() {
        QTemporaryDir dir;
        std::map<quint32, std::int64_t> reported; // key -> the last value a child reported
        std::int64_t next = 0;
        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 30; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        childArguments(kWriteUntilKilled, {dir.path(), QString::number(next)}));
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(30000));
            QThread::msleep(random->bounded(1, 40));
            child.kill();
            QVERIFY(child.waitForFinished(30000));

            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            // The last piece is empty or a line cut off by the kill.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                bool ok = false;
                const std::int64_t n = lines[i].toLongLong(&ok);
                QVERIFY2(ok, lines[i].constData());
                reported[quint32(n % kCrashKeys)] = n;
                next = n + 1;
            }

            BoxStore::instance().setHome(dir.path());
            auto box = BoxStore::instance().openBox(QStringLiteral("Crash"));
            QVERIFY2(box, qPrintable(box.errorMessage()));
            for (const auto& [key, n] : reported) {
                const BoxValue stored = box.value()->get(key);
                QVERIFY2(stored.mapEntry(QStringLiteral("n")).toInteger() >= n,
                         qPrintable(QStringLiteral("round %1, key %2").arg(round).arg(key)));
                QCOMPARE(stored.mapEntry(QStringLiteral("pad")).toText().size(), 300);
            }
            // Writes that finished after the last report may be there too; the next child
            // continues past them.
            for (const auto& value : box.value()->values())
                next = std::max(next, value.mapEntry(QStringLiteral("n")).toInteger() + 1);
            BoxStore::instance().reset();
        }
        QVERIFY(!reported.empty());
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kHoldLock) == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]));
    }
    if (argc >= 5 && std::strcmp(argv[1], kLockLoop) == 0) {
        QCoreApplication app(argc, argv);
        return openCloseLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             std::atoi(argv[4]));
    }
    if (argc >= 4 && std::strcmp(argv[1], kWriteUntilKilled) == 0) {
        QCoreApplication app(argc, argv);
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    }
    QCoreApplication app(argc, argv);
    BoxStoreProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "box_store_process_test.moc"
