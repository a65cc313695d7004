// The put that writes on a worker thread: stored once it completes, and after a reopen; the
// event loop turns and readers see the box as it was while it is in flight; every later change
// of the box (and its closing) lands after it; a failed write or flush stores nothing and keeps
// what was stored before.
#include "foundation/box_store.h"
#include "harness/task_wait.h"
#include "support/failing_box_writer.h"
#include "support/test_files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using kv::Box;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;

namespace {

// Holds every write until it is let through, so a write stays in flight as long as a test needs.
class GateWriter : public kv::BoxFileWriter {
public:
    kv::Status writeAt(int fd, std::int64_t offset, const char* data, std::size_t size) override {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
        return BoxFileWriter::writeAt(fd, offset, data, size);
    }
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class FailingSyncer : public kv::BoxFileSyncer {
public:
    kv::Status syncData(int) override { return kv::Error{QStringLiteral("Input/output error")}; }
};

// Large enough that encoding it is real work, small enough for a quick test.
BoxValue bigText(char fill) {
    return BoxValue(QString(300000, QLatin1Char(fill)));
}

} // namespace

class BoxPutAsyncTest : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    const BoxKey m_key{QStringLiteral("offlineMenu")};

    Box* open(kv::BoxDurability durability = kv::BoxDurability::Durable) {
        auto box =
            BoxStore::instance().openBox(QStringLiteral("Menu"), Box::kAnyRecordType, durability);
        if (!box) qWarning() << box.errorMessage();
        return box ? box.value() : nullptr;
    }
    Box* reopen() {
        BoxStore::instance().closeAll();
        return open();
    }

private slots:
    void init() {
        m_dir = new QTemporaryDir;
        BoxStore::instance().reset();
        BoxStore::instance().setHome(m_dir->path() + QStringLiteral("/KavrelloPOS"));
    }
    void cleanup() {
        BoxStore::instance().reset();
        delete m_dir;
    }

    void storedOnceCompleteAndAfterReopen() {
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(m_key, BoxValue(QStringLiteral("old"))));
        auto gate = std::make_shared<GateWriter>();
        BoxStore::instance().setFileWriter(gate);
        QSignalSpy changed(box, &Box::changed);

        auto task = box->putAsync(m_key, bigText('a'));
        // In flight: the loop turns, and the box reads as it was.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(5);
        QTest::qWait(60);
        QVERIFY(ticks >= 3);
        QVERIFY(box->writeInFlight());
        QCOMPARE(box->get(m_key), BoxValue(QStringLiteral("old")));
        QCOMPARE(changed.count(), 0);

        gate->open();
        QVERIFY(kvtest::waitForTask(std::move(task)));
        QVERIFY(!box->writeInFlight());
        QCOMPARE(box->get(m_key), bigText('a'));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box->writeOffset(), kvtest::readFile(box->dataFilePath()).size());

        box = reopen();
        QVERIFY(box);
        QCOMPARE(box->get(m_key), bigText('a'));
        QCOMPARE(box->supersededCount(), 1);
        // The compaction on its worker keeps the one live record.
        QVERIFY(kvtest::waitForTask(box->compactAsync()));
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(box->writeOffset(), kvtest::readFile(box->dataFilePath()).size());
        box = reopen();
        QVERIFY(box);
        QCOMPARE(box->length(), 1);
        QCOMPARE(box->get(m_key), bigText('a'));
    }

    // A change made while the put is in flight waits for it and lands after it, in memory and
    // in the file.
    void laterChangesLandAfter_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("present");
        QTest::addColumn<char>("fill");
        QTest::newRow("put") << QStringLiteral("put") << true << 'b';
        QTest::newRow("second async put") << QStringLiteral("putAsync") << true << 'b';
        QTest::newRow("delete") << QStringLiteral("delete") << false << 'a';
        QTest::newRow("compaction") << QStringLiteral("compact") << true << 'a';
        QTest::newRow("closing") << QStringLiteral("close") << true << 'a';
    }
    void laterChangesLandAfter() {
        QFETCH(QString, change);
        QFETCH(bool, present);
        QFETCH(char, fill);
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(m_key, BoxValue(QStringLiteral("old"))));
        auto gate = std::make_shared<GateWriter>();
        BoxStore::instance().setFileWriter(gate);

        auto first = box->putAsync(m_key, bigText('a'));
        QVERIFY(box->writeInFlight());
        // The gate opens from another thread while this one waits in the change.
        std::thread opener([gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate->open();
        });
        if (change == QStringLiteral("put")) {
            QVERIFY(box->put(m_key, bigText('b')));
        } else if (change == QStringLiteral("putAsync")) {
            auto second = box->putAsync(m_key, bigText('b'));
            QVERIFY(kvtest::waitForTask(std::move(second)));
        } else if (change == QStringLiteral("delete")) {
            QVERIFY(box->deleteKey(m_key));
        } else if (change == QStringLiteral("compact")) {
            QVERIFY(box->compact());
            QCOMPARE(box->supersededCount(), 0);
        } else {
            BoxStore::instance().closeAll();
        }
        opener.join();
        QVERIFY(kvtest::waitForTask(std::move(first)));

        box = change == QStringLiteral("close") ? open() : reopen();
        QVERIFY(box);
        QCOMPARE(box->containsKey(m_key), present);
        if (present) QCOMPARE(box->get(m_key), bigText(fill));
    }

    // A write or a flush that fails stores nothing: NotStored, the record as before in memory
    // and in the file, and later writes land where the failed one would have.
    void failedWriteKeepsWhatWasStored_data() {
        QTest::addColumn<bool>("flushFails");
        QTest::newRow("disk full") << false;
        QTest::newRow("flush fails") << true;
    }
    void failedWriteKeepsWhatWasStored() {
        QFETCH(bool, flushFails);
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(m_key, BoxValue(QStringLiteral("old"))));
        const QByteArray before = kvtest::readFile(box->dataFilePath());
        if (flushFails)
            BoxStore::instance().setFileSyncer(std::make_shared<FailingSyncer>());
        else
            BoxStore::instance().setFileWriter(std::make_shared<kvtest::FailingBoxWriter>(1000));
        QSignalSpy changed(box, &Box::changed);

        const kv::Status stored = kvtest::waitForTask(box->putAsync(m_key, bigText('a')));
        QVERIFY(!stored);
        QCOMPARE(stored.errorKind(), kv::ErrorKind::NotStored);
        QCOMPARE(box->get(m_key), BoxValue(QStringLiteral("old")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(kvtest::readFile(box->dataFilePath()), before);
        QCOMPARE(box->writeOffset(), before.size());

        BoxStore::instance().setFileSyncer(nullptr);
        BoxStore::instance().setFileWriter(nullptr);
        QVERIFY(box->put(BoxKey(QStringLiteral("other")), BoxValue(1)));
        box = reopen();
        QVERIFY(box);
        QCOMPARE(box->get(m_key), BoxValue(QStringLiteral("old")));
        QCOMPARE(box->get(BoxKey(QStringLiteral("other"))), BoxValue(1));
    }
};

QTEST_GUILESS_MAIN(BoxPutAsyncTest)
#include "box_put_async_test.moc"
