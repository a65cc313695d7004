// Box store behaviour across processes: the lock against a second process, and crash safety
// under SIGKILL. The test binary re-invokes itself as the second process.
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

using kv::Box;
using kv::BoxStore;
using kv::BoxValue;

namespace {

constexpr char kHoldLock[] = "--hold-box-lock";
constexpr char kWriteUntilKilled[] = "--write-box-until-killed";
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
    if (argc >= 4 && std::strcmp(argv[1], kWriteUntilKilled) == 0) {
        QCoreApplication app(argc, argv);
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    }
    QCoreApplication app(argc, argv);
    BoxStoreProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "box_store_process_test.moc"
