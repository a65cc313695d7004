// Box store durability: which boxes flush every write, that a write reports success only once
// it is on the disk and is undone when the flush fails, and that a data file cut by another
// process gives errors, not a crash. The test binary re-invokes itself as that other process.
#include "box_write_operations.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using kv::Box;
using kv::BoxDurability;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;

using kvtest::readFile;

namespace {

// Passed as the first argument when fileCutByAnotherProcess starts this same binary; main looks
// for it before any test runs.
constexpr char kCutFile[] = "--cut-file";

// Reads the descriptor's link under /proc, so it works on Linux only. The link follows renames, so
// the log holds the name a file had at the moment of its flush.
QString pathOf(int fd) {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// Logs every flush as "data <path> <size>" or "folder <path>", and fails the ones it is told to.
class RecordingSyncer : public kv::BoxFileSyncer {
public:
    kv::Status syncData(int fd) override {
        struct stat st;
        ::fstat(fd, &st);
        // The size is taken at the time of the flush, so comparing it with the finished file shows
        // whether any bytes were written afterwards.
        log << QStringLiteral("data %1 %2").arg(pathOf(fd)).arg(qint64(st.st_size));
        // A flush told to fail is already in the log by now and never reaches the real sync, so
        // dataSyncs counts failed attempts too.
        if (failData) return kv::Error{QStringLiteral("Input/output error")};
        return BoxFileSyncer::syncData(fd);
    }
    kv::Status syncFolder(const QString& folder) override {
        log << QStringLiteral("folder %1").arg(QDir(folder).canonicalPath());
        if (failFolder) return kv::Error{QStringLiteral("Input/output error")};
        return BoxFileSyncer::syncFolder(folder);
    }
    int dataSyncs() const { return int(log.filter(QStringLiteral("data ")).size()); }

    QStringList log;
    bool failData = false;
    bool failFolder = false;
};

// Counts the warnings that name an unreadable value, and keeps them off the test output.
class UnreadableWarnings {
public:
    // A message handler is a plain function pointer that carries no object, so the count and the
    // previous handler are static. Only one instance may therefore be alive at a time, and each
    // new one starts again from zero.
    UnreadableWarnings() {
        s_count = 0;
        s_previous = qInstallMessageHandler(handle);
    }
    // Restoring the handler here also covers a test that returns early from a failed check.
    ~UnreadableWarnings() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.contains(QStringLiteral("cannot be read")))
            ++s_count;
        else
            s_previous(type, context, text);
    }
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

// Each test gets its own temporary folder and its own syncer, but they all go through the one
// BoxStore instance, so init and cleanup both reset it.
class BoxDurabilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    // Shared with the store, so a test can read the log and switch failures on while boxes are
    // open.
    std::shared_ptr<RecordingSyncer> m_syncer;
    // Nothing here creates this subfolder; it appears when a box is opened, which is why
    // foldersFlushedAfterNewNames expects a flush of the parent as well.
    QString folder() const { return m_dir->path() + QStringLiteral("/KavrelloPOS"); }

    // Gives null after printing the store's message, so callers check the pointer before using it.
    Box* open(BoxDurability durability = BoxDurability::Durable) {
        auto box =
            BoxStore::instance().openBox(QStringLiteral("Orders"), Box::kAnyRecordType, durability);
        if (!box) qWarning() << box.errorMessage();
        return box ? box.value() : nullptr;
    }
    // Closing first makes the next opening start from the file, so later checks cover what was
    // stored and not what was in memory. The box comes back as Durable, even if it was opened as
    // Buffered before.
    Box* reopen() {
        BoxStore::instance().closeAll();
        return open();
    }

private slots:
    void init() {
        m_dir = new QTemporaryDir;
        m_syncer = std::make_shared<RecordingSyncer>();
        BoxStore::instance().reset();
        BoxStore::instance().setHome(folder());
        BoxStore::instance().setFileSyncer(m_syncer);
    }
    void cleanup() {
        // The store is reset before the directory object is deleted, because that deletion removes
        // the files under it.
        BoxStore::instance().reset();
        m_syncer.reset();
        delete m_dir;
    }

    void applicationBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("durable");
        QTest::newRow("menu") << kv::Boxes::offlineHiveDatabase() << false;
        QTest::newRow("staff") << kv::Boxes::offlineStaffDatabase() << false;
        QTest::newRow("open orders") << kv::Boxes::offlineOrderListDatabase() << true;
        QTest::newRow("tables") << kv::Boxes::offlineTableListDatabase() << true;
        QTest::newRow("settled orders") << kv::Boxes::offlinePastOrderListDatabase() << true;
        QTest::newRow("owner logins") << kv::Boxes::offlineSaveAdminLoginData() << true;
        QTest::newRow("staff logins") << kv::Boxes::offlineSaveCashierWaiterLoginData() << true;
        QTest::newRow("shop logo") << kv::Boxes::offlineSaveShopLogo() << false;
        QTest::newRow("view details") << kv::Boxes::offlineViewDetailsData() << false;
    }
    void applicationBoxes() {
        QFETCH(QString, name);
        QFETCH(bool, durable);
        QVERIFY(kv::Boxes::openAll(folder()));
        Box* box = BoxStore::instance().box(name).value();
        // Drops whatever was logged while the boxes were opened, so the count below belongs to
        // this one put.
        m_syncer->log.clear();
        QVERIFY(box->put(QStringLiteral("k"), BoxValue()));
        QCOMPARE(m_syncer->dataSyncs(), durable ? 1 : 0);
    }

    void successOnlyAfterTheFlush() {
        Box* box = open();
        QVERIFY(box);
        m_syncer->log.clear();
        // Stays at -1 if the signal never comes, which keeps that case apart from a signal sent
        // before the flush, which would give 0.
        int syncsWhenNotified = -1;
        connect(box, &Box::changed, this, [&] { syncsWhenNotified = m_syncer->dataSyncs(); });
        QVERIFY(box->put(QStringLiteral("17"), BoxValue(QString(2000, QChar(u'o')))));
        // The one flush came after every byte of the write, and before anyone heard of it.
        const QString data = box->dataFilePath();
        // The whole log is compared, so a second data flush or a folder flush during the put would
        // fail here too.
        QCOMPARE(m_syncer->log, QStringList{QStringLiteral("data %1 %2")
                                                .arg(QFileInfo(data).canonicalFilePath())
                                                .arg(readFile(data).size())});
        QCOMPARE(syncsWhenNotified, 1);
    }

    void failedFlushPutsEverythingBack_data() {
        QTest::addColumn<int>("operation"); // 0 put over, 1 putAll, 2 add, 3 delete
        QTest::newRow("replace") << 0;
        QTest::newRow("three pairs") << 1;
        QTest::newRow("automatic key") << 2;
        QTest::newRow("deletion") << 3;
    }
    void failedFlushPutsEverythingBack() {
        QFETCH(int, operation);
        Box* box = open();
        QVERIFY(box);
        // One integer key and one text key: with 0 as the only integer key, the next automatic key
        // is 1, which the add further down relies on.
        QVERIFY(box->put(0u, BoxValue(QStringLiteral("kept"))));
        QVERIFY(box->put(QStringLiteral("b"), BoxValue(1)));
        const QByteArray before = readFile(box->dataFilePath());
        const QList<BoxKey> keys = box->keys();
        const QList<BoxValue> values = box->values();
        QSignalSpy spy(box, &Box::changed);

        // Switched on only after the two entries and the snapshots are in place, so the operation
        // under test is the only write that fails.
        m_syncer->failData = true;
        const kv::Status status = boxtest::runBoxWrite(box, operation);
        QVERIFY(!status);
        QCOMPARE(status.errorKind(), kv::ErrorKind::NotStored);
        QCOMPARE(box->keys(), keys);
        QCOMPARE(box->values(), values);
        QCOMPARE(spy.count(), 0);
        // The bytes match exactly, so nothing of the failed write is left at the end of the file.
        QCOMPARE(readFile(box->dataFilePath()), before);

        m_syncer->failData = false;
        QCOMPARE(box->add(BoxValue(2)).value(), 1u); // the failed add took no key
        box = reopen();
        QCOMPARE(box->get(0u), BoxValue(QStringLiteral("kept")));
        // The two entries from before plus the one added after the failure make three.
        QCOMPARE(box->length(), keys.size() + 1);
    }

    void foldersFlushedAfterNewNames() {
        Box* box = open();
        QVERIFY(box);
        // canonicalPath gives an empty string for a folder that does not exist, so this has to
        // come after the box is opened.
        const QString home = QDir(folder()).canonicalPath();
        // The folder was made too, so its own name in the parent is flushed as well.
        QCOMPARE(m_syncer->log.filter(QStringLiteral("folder ")),
                 (QStringList{QStringLiteral("folder ") + home,
                              QStringLiteral("folder ") + m_dir->path()}));
        // Ten puts under one key leave a single live value, 9, for the compaction to keep.
        for (int i = 0; i < 10; ++i)
            QVERIFY(box->put(0u, BoxValue(i)));
        QVERIFY(!m_syncer->log.filter(QStringLiteral("folder ")).isEmpty());

        m_syncer->log.clear();
        m_syncer->failFolder = true;
        // Only the folder flush fails, yet the compaction as a whole reports failure, while the
        // box goes on reading the right value.
        QVERIFY(!box->compact());
        // The compacted file is flushed before it replaces the data file, then the folder.
        const QString data = QFileInfo(box->dataFilePath()).canonicalFilePath();
        QCOMPARE(m_syncer->log.size(), 3);
        QVERIFY(m_syncer->log[0].startsWith(
            QStringLiteral("data %1 ")
                .arg(home + QStringLiteral("/orders") + BoxStore::compactionExtension())));
        QVERIFY(m_syncer->log[1].startsWith(QStringLiteral("data %1 ").arg(data)));
        QCOMPARE(m_syncer->log[2], QStringLiteral("folder ") + home);
        QCOMPARE(box->get(0u), BoxValue(9));
        // The owed folder flush holds back every write until it succeeds.
        const QByteArray compacted = readFile(box->dataFilePath());
        // The refused put must leave no trace, neither a key in memory nor bytes in the file.
        QVERIFY(!box->put(1u, BoxValue(1)));
        QVERIFY(!box->containsKey(1u));
        QCOMPARE(readFile(box->dataFilePath()), compacted);
        m_syncer->failFolder = false;
        QVERIFY(box->put(1u, BoxValue(1)));
        // The put that succeeds ends with the folder flush left over from the compaction.
        QCOMPARE(m_syncer->log.last(), QStringLiteral("folder ") + home);
        box = reopen();
        QCOMPARE(box->get(0u), BoxValue(9));
        QCOMPARE(box->get(1u), BoxValue(1));
    }

    void bufferedBoxIsNotFlushed() {
        Box* box = open(BoxDurability::Buffered);
        QVERIFY(box);
        QVERIFY(box->put(0u, BoxValue(1)));
        QVERIFY(box->deleteKey(0u));
        // Opening the box, the put and the deletion together logged nothing, not even a folder
        // flush for the new file.
        QVERIFY(m_syncer->log.isEmpty());
        // Asked for as durable later, it flushes what it holds and every write from then on.
        QCOMPARE(open(BoxDurability::Durable), box);
        QCOMPARE(m_syncer->log,
                 (QStringList{QStringLiteral("data %1 %2")
                                  .arg(QFileInfo(box->dataFilePath()).canonicalFilePath())
                                  .arg(readFile(box->dataFilePath()).size()),
                              QStringLiteral("folder ") + QDir(folder()).canonicalPath()}));
        QVERIFY(box->put(0u, BoxValue(2)));
        // One flush came from the change to durable and one from this put.
        QCOMPARE(m_syncer->dataSyncs(), 2);
    }

    void fileCutByAnotherProcess_data() {
        QTest::addColumn<int>("cutEntries"); // entries left whole in the file
        QTest::newRow("cut to nothing") << 0;
        QTest::newRow("cut in a frame") << 100;
    }
    void fileCutByAnotherProcess() {
        QFETCH(int, cutEntries);
        constexpr quint32 kEntries = 200;
        Box* box = open(BoxDurability::Buffered);
        QVERIFY(box);
        QList<qint64> starts;
        for (quint32 k = 0; k < kEntries; ++k) {
            // Taken before each put, so starts[k] is the offset where entry k begins.
            starts << box->writeOffset();
            QVERIFY(box->put(k, BoxValue(QString(300, QChar(u'a' + k % 26)))));
        }
        box = reopen();
        QVERIFY(box);
        // Key 0 is read before the cut, and the checks below expect this value to survive even
        // when the file is cut to nothing.
        const BoxValue first = box->get(0u);
        QCOMPARE(first.toText().size(), 300);

        QProcess child;
        // For 100 the file ends 7 bytes into entry 100, leaving entries 0 to 99 whole; for 0 it is
        // cut to no bytes at all.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kCutFile), box->dataFilePath(),
                     QString::number(cutEntries ? starts[cutEntries] + 7 : 0)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);

        UnreadableWarnings warnings;
        auto last = box->read(kEntries - 1);
        QVERIFY(!last);
        QVERIFY(last.errorMessage().contains(QStringLiteral("ends before")));
        // Checked straight after the one failed read, before the later calls can add warnings of
        // their own.
        QCOMPARE(warnings.count(), 1);
        QVERIFY(!box->getAt(int(kEntries) - 1));
        QCOMPARE(box->get(0u), first);
        // Key 1 was not read before the cut, so this shows that whole entries ahead of the cut can
        // still be read.
        if (cutEntries) QCOMPARE(box->get(1u).toText().size(), 300);
        const QList<BoxValue> values = box->values();
        QCOMPARE(values.size(), int(kEntries));
        QCOMPARE(values[0], first);
        // Starts at 1 because key 0 was read earlier and stays readable. With 100 whole entries,
        // values 1 to 99 are present and 100 to 199 are null; with 0, all from 1 on are null.
        for (int k = 1; k < int(kEntries); ++k)
            QCOMPARE(values[k].isNull(), k >= cutEntries);
        // A key stays in the box even when its value can no longer be read.
        QVERIFY(box->containsKey(kEntries - 1));
    }
};

int main(int argc, char** argv) {
    // The child process takes this branch: it cuts the file in argv[2] to the length in argv[3]
    // and leaves before any Qt object or test is made. Exit code 2 tells the parent that the cut
    // failed.
    if (argc >= 4 && std::strcmp(argv[1], kCutFile) == 0)
        return ::truncate(argv[2], std::atoll(argv[3])) == 0 ? 0 : 2;
    QCoreApplication app(argc, argv);
    BoxDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "box_durability_test.moc"
