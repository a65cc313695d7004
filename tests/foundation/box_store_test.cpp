/*
 * Checks the box store inside one process: the exact bytes of its data file, opening after damage,
 * compaction, key order, automatic keys, failed writes and the adapter registry. init and cleanup
 * give each test, and each data row, a fresh folder and a reset store. Tests usually open a box,
 * change it, compare the file or the box's counters, then reopen to see what the file alone brings
 * back. The frame helpers build files by hand, and FailingWriter stops writes after a set number
 * of bytes. Closing boxes destroys the Box objects, so pointers and paths have to be fetched again
 * or copied before that.
 */
#include "box_write_operations.h"
#include "foundation/box_frame_codec.h"
#include "foundation/box_store.h"
#include "foundation/box_value_codec.h"
#include "support/failing_box_writer.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

using kv::Box;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;

// The BoxKey test columns travel through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(kv::BoxKey)

using kvtest::readFile;
using kvtest::writeFile;

namespace {

QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Encodes one frame with the store's own codec; a null value pointer makes a deletion frame, which
// ends after the key. A failed encoding gives an empty array, so a comparison against real file
// content then fails rather than passes.
QByteArray frame(const BoxKey& key, const BoxValue* value) {
    std::string out;
    const auto s = kv::BoxFrameCodec::encode(out, key, value, &BoxStore::instance().adapters());
    return s ? QByteArray(out.data(), qsizetype(out.size())) : QByteArray();
}

// A frame whose value bytes are given raw, with a correct length and checksum.
QByteArray rawFrame(const QByteArray& keyAndValue) {
    // Room for the length comes first because the checksum covers it too, so the length must be
    // filled in before the checksum is taken. The length counts the whole frame: 6 bytes of key
    // and value give 4 + 6 + 4 = 14.
    QByteArray f(4, '\0');
    f += keyAndValue;
    const quint32 length = quint32(f.size() + 4);
    qToLittleEndian(length, f.data());
    const quint32 crc = kv::boxCrc32(f.constData(), std::size_t(f.size()));
    char c[4];
    qToLittleEndian(crc, c);
    return f + QByteArray(c, 4);
}

// Gives bare file names without the folder, so a caller that reads a copy has to put the folder in
// front.
QStringList damagedCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

using FailingWriter = kvtest::FailingBoxWriter;

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. A failed QVERIFY or QCOMPARE returns from the function it stands in, so
// later steps of that test are skipped while cleanup still runs.
class BoxStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    // A subfolder that does not exist yet when a test starts. Opening a box creates it; tests that
    // place files before the first opening have to call mkpath themselves.
    QString folder() const { return m_dir->path() + QStringLiteral("/KavrelloPOS"); }

    // Returns null after logging the reason, so callers check the pointer before using it. The Box
    // belongs to the store and must not be deleted here.
    Box* open(const QString& name = QStringLiteral("Test")) {
        auto box = BoxStore::instance().openBox(name);
        if (!box) qWarning() << box.errorMessage();
        return box ? box.value() : nullptr;
    }
    // Every Box pointer obtained earlier dangles after this call. Closing first forces the content
    // to be loaded from the file instead of being served from the box already in memory.
    Box* reopen(const QString& name = QStringLiteral("Test")) {
        BoxStore::instance().closeAll();
        return open(name);
    }

private slots:
    // The reset comes before setHome so that nothing an earlier test registered, opened or
    // installed carries over into the new folder.
    void init() {
        m_dir = new QTemporaryDir;
        BoxStore::instance().reset();
        BoxStore::instance().setHome(folder());
    }
    // Boxes are closed before the directory goes, since deleting the QTemporaryDir removes the
    // files they still have open.
    void cleanup() {
        BoxStore::instance().reset();
        delete m_dir;
    }

    // The bytes are written out literally so that a format change made alike in writer and reader
    // still fails. Integer key 3 holding 7 takes 4 bytes of length, 5 of key (kind 00 and a
    // little-endian number), 9 of value (code 01 and the double 7.0) and 4 of checksum: 22, or hex
    // 16.
    void frameBytes_data() {
        QTest::addColumn<BoxKey>("key");
        QTest::addColumn<BoxValue>("value");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("deletion of integer key 0")
            << BoxKey(0u) << BoxValue() << true << hex("0D 00 00 00 00 00 00 00 00 F9 F3 46 17");
        QTest::newRow("text key a holding true")
            << BoxKey(QStringLiteral("a")) << BoxValue(true) << false
            << hex("0D 00 00 00 01 01 61 03 01 6E 7F A5 87");
        QTest::newRow("integer key 3 holding 7")
            << BoxKey(3u) << BoxValue(7) << false
            << hex("16 00 00 00 00 03 00 00 00 01 00 00 00 00 00 00 1C 40 90 4B DE 7D");
    }
    // Checks both directions: first that writing produces the given bytes, then that a file made
    // of those bytes loads to the same content.
    void frameBytes() {
        QFETCH(BoxKey, key);
        QFETCH(BoxValue, value);
        QFETCH(bool, deletion);
        QFETCH(QByteArray, bytes);

        Box* box = open();
        QVERIFY(box);
        const QString path = box->dataFilePath();
        // Deleting an absent key writes nothing, so the deletion row needs an entry to delete
        // first.
        QVERIFY(box->put(key, deletion ? BoxValue(QStringLiteral("x")) : value));
        // For the deletion row this is the size of the frame holding "x", 4 + 5 + 6 + 4 = 19
        // bytes, so the comparison below sees only what deleteKey appended. The other rows compare
        // the file from its start.
        const qint64 before = deletion ? readFile(path).size() : 0;
        if (deletion) QVERIFY(box->deleteKey(key));
        QCOMPARE(readFile(path).mid(before), bytes);

        // Read back from a file holding exactly these frames.
        BoxStore::instance().closeAll();
        // The deletion frame is placed after a value frame for the same key, so the absent key
        // proves that loading applied the deletion.
        const BoxValue earlier(QStringLiteral("x"));
        writeFile(path, deletion ? frame(key, &earlier) + bytes : bytes);
        box = open();
        QVERIFY(box);
        QCOMPARE(box->containsKey(key), !deletion);
        if (!deletion) QCOMPARE(box->get(key), value);
        QCOMPARE(box->writeOffset(), readFile(path).size());
    }

    // 0xCBF43926 is the published check value of the common CRC-32 for these nine digits. Writer
    // and reader share the function, so a changed polynomial would pass their round trips and show
    // only against fixed bytes like these.
    void crcIsTheStandardOne() { QCOMPARE(kv::boxCrc32("123456789", 9), 0xCBF43926u); }

    // Both kinds of damage hit the third of three frames, so two entries stay, and keptEntries
    // also serves as the index of the offset where the file must end.
    void damagedTail_data() {
        QTest::addColumn<int>("damage"); // 0: cut the last frame short, 1: flip a byte in frame 3
        QTest::addColumn<int>("keptEntries");
        QTest::newRow("torn last frame") << 0 << 2;
        QTest::newRow("flipped byte in the last frame") << 1 << 2;
    }
    void damagedTail() {
        QFETCH(int, damage);
        QFETCH(int, keptEntries);
        Box* box = open();
        QVERIFY(box);
        const QString path = box->dataFilePath();
        // Each offset is taken before its put, so it marks where that frame begins. A frame for
        // "entry 0" has 4 + 5 + 12 + 4 = 25 bytes, which makes the starts 0, 25 and 50.
        QList<qint64> starts;
        for (quint32 k = 0; k < 3; ++k) {
            starts << box->writeOffset();
            QVERIFY(box->put(BoxKey(k), BoxValue(QStringLiteral("entry %1").arg(k))));
        }
        // The path and offsets were copied while the box was open; the file is altered only after
        // closing, so the damage is met by the next opening.
        BoxStore::instance().closeAll();
        QByteArray bytes = readFile(path);
        // Cutting 3 bytes leaves the last frame one byte of its checksum. The other case flips a
        // bit at offset 12 of the frame, past the 4 length bytes and the 5 key bytes, so the
        // length still reads correctly and the checksum has to reveal the change.
        if (damage == 0)
            bytes.chop(3);
        else
            bytes[starts[2] + 12] = char(bytes[starts[2] + 12] ^ 0x40);
        writeFile(path, bytes);

        box = open();
        QVERIFY(box);
        QCOMPARE(box->length(), keptEntries);
        QCOMPARE(box->get(0u), BoxValue(QStringLiteral("entry 0")));
        // The file is cut back to the end of the last sound frame, 50 bytes here, and writing
        // resumes at that offset. Without the cut, new frames would land behind bytes that stop
        // the next load.
        QCOMPARE(readFile(path).size(), starts[keptEntries]);
        QCOMPARE(box->writeOffset(), starts[keptEntries]);
        // The untruncated file is kept beside the box, so sound frames after the damage survive.
        const QStringList copies = damagedCopies(folder());
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].startsWith(QStringLiteral("test.kvbox.damaged-")));
        QCOMPARE(readFile(folder() + QLatin1Char('/') + copies[0]), bytes);
        // The box goes on from the cut.
        QVERIFY(box->put(9u, BoxValue(1)));
        QCOMPARE(reopen()->length(), keptEntries + 1);
    }

    // Each row has a correct length and checksum but content that cannot be decoded. C3 starts a
    // two-byte UTF-8 sequence that 28 cannot continue; the long text announces 9 bytes where 2
    // follow, and so does the long key.
    void undecodableFrameFailsOpening_data() {
        QTest::addColumn<QByteArray>("keyAndValue");
        QTest::newRow("undefined type code") << hex("00 01 00 00 00 0D");
        QTest::newRow("record type not registered") << hex("00 01 00 00 00 52 00");
        QTest::newRow("undefined key kind") << hex("02 01 00 00 00 00");
        QTest::newRow("key not UTF-8") << hex("01 02 C3 28 00");
        QTest::newRow("text longer than its frame") << hex("00 01 00 00 00 04 09 00 00 00 61 62");
        QTest::newRow("key longer than its frame") << hex("01 09 61 62");
    }
    // A matching checksum means the bytes are as they were written, so this is not treated as a
    // damaged tail. Opening fails as a whole, even with sound frames on both sides, and the file
    // is neither cut nor copied.
    void undecodableFrameFailsOpening() {
        QFETCH(QByteArray, keyAndValue);
        const BoxValue first(1);
        const QByteArray bytes = frame(0u, &first) + rawFrame(keyAndValue) + frame(2u, &first);
        QDir().mkpath(folder());
        const QString path = folder() + QStringLiteral("/test.kvbox");
        writeFile(path, bytes);
        auto box = BoxStore::instance().openBox(QStringLiteral("Test"));
        QVERIFY(!box);
        QVERIFY(!box.errorMessage().isEmpty());
        QCOMPARE(readFile(path), bytes);
        QVERIFY(damagedCopies(folder()).isEmpty());
        // The box must not stay registered half loaded, or a later opening could return it instead
        // of reading the file again.
        QVERIFY(!BoxStore::instance().isBoxOpen(QStringLiteral("Test")));
        // A failed opening leaves no lock behind.
        writeFile(path, frame(0u, &first));
        QVERIFY(open());
    }

    // The file is append-only between compactions. The second put supersedes the first frame and
    // the deletion supersedes the second, giving 2; the deletion frame itself is not counted
    // although no entry is left. Reopening must arrive at the same count from the frames alone.
    void supersededFrames() {
        Box* box = open();
        QVERIFY(box);
        const BoxValue a(1), b(2);
        QVERIFY(box->put(QStringLiteral("k"), a));
        QVERIFY(box->put(QStringLiteral("k"), b));
        QVERIFY(box->deleteKey(QStringLiteral("k")));
        const QByteArray expected = frame(QStringLiteral("k"), &a) +
                                    frame(QStringLiteral("k"), &b) +
                                    frame(QStringLiteral("k"), nullptr);
        QCOMPARE(readFile(box->dataFilePath()), expected);
        QCOMPARE(box->supersededCount(), 2);
        box = reopen();
        QCOMPARE(box->supersededCount(), 2);
        QVERIFY(box->isEmpty());
    }

    // Deleting an absent key succeeds but neither writes a frame nor emits a signal.
    void notifications() {
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(1u, BoxValue(1)));
        const qint64 size = readFile(box->dataFilePath()).size();
        QSignalSpy spy(box, &Box::changed);
        QVERIFY(box->deleteKey(7u));
        QVERIFY(box->deleteKey(QStringLiteral("absent")));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(readFile(box->dataFilePath()).size(), size);

        QList<kv::BoxEvent> events;
        connect(box, &Box::changed, this, [&](const kv::BoxEvent& e) { events << e; });
        QVERIFY(box->put(2u, BoxValue(QStringLiteral("two"))));
        QVERIFY(box->deleteKey(1u));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0].key, BoxKey(2u));
        QCOMPARE(events[0].value, BoxValue(QStringLiteral("two")));
        QVERIFY(!events[0].deleted);
        QCOMPARE(events[1].key, BoxKey(1u));
        QVERIFY(events[1].deleted);

        events.clear();
        QVERIFY(box->put(3u, BoxValue(3)));
        // Keys 2 and 3 are left at this point, so clear returns 2 and emits one event for each.
        // With the event from the put above that makes 3.
        auto removed = box->clear();
        QVERIFY(removed);
        QCOMPARE(removed.value(), 2);
        QCOMPARE(events.size(), 3);
        QCOMPARE(readFile(box->dataFilePath()).size(), 0);
        QCOMPARE(box->supersededCount(), 0);
    }

    // The two sizes pin both parts of the threshold. With 100 entries the 61st superseded frame
    // sets compaction off; with 1,000 entries it takes 151, just over 15 percent of them, so large
    // boxes are not rewritten for a few changes.
    void compaction_data() {
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("firesAt");
        QTest::newRow("100 live entries") << 100 << 61;
        QTest::newRow("1,000 live entries") << 1000 << 151;
    }
    void compaction() {
        QFETCH(int, live);
        QFETCH(int, firesAt);
        Box* box = open();
        QVERIFY(box);
        QList<QPair<BoxKey, BoxValue>> entries;
        for (int k = 0; k < live; ++k)
            entries.push_back({BoxKey(quint32(k)), BoxValue(k)});
        QVERIFY(box->putAll(entries));
        // Keys 0 to 9 are rewritten in turn, so the last frames of the live entries end up
        // out of key order.
        for (int i = 1; i < firesAt; ++i)
            QVERIFY(box->put(BoxKey(quint32(i % 10)), BoxValue(live + i)));
        // One put short of the threshold nothing has been compacted yet, so this also catches a
        // compaction that fires too early.
        QCOMPARE(box->supersededCount(), firesAt - 1);
        const qint64 before = readFile(box->dataFilePath()).size();

        QVERIFY(box->put(BoxKey(quint32(firesAt % 10)), BoxValue(live + firesAt)));
        QCOMPARE(box->supersededCount(), 0);
        const QByteArray bytes = readFile(box->dataFilePath());
        QVERIFY(bytes.size() < before);
        QCOMPARE(box->writeOffset(), bytes.size());
        QVERIFY(!QFile::exists(box->compactionFilePath()));

        // One frame per live entry, in the order of their former offsets: the untouched keys
        // first, then keys 0 to 9 in the order they were last written.
        QList<quint32> expectedOrder;
        for (int k = 10; k < live; ++k)
            expectedOrder << quint32(k);
        // The last ten puts decide the order. With firesAt 61, i runs from 52 to 61 and gives keys
        // 2 to 9, then 0 and 1; these frames were appended after all the untouched ones.
        for (int i = firesAt - 9; i <= firesAt; ++i)
            expectedOrder << quint32(i % 10);
        QList<quint32> order;
        // The frames are read straight from the file, since the box lists its entries by key and
        // would hide their order on disk.
        auto loaded = kv::BoxFrameCodec::load(
            bytes.constData(), bytes.size(), nullptr,
            [&](kv::BoxFrameCodec::LoadedFrame&& f) { order << f.key.toInteger(); });
        QVERIFY(loaded);
        QCOMPARE(order, expectedOrder);

        // Taken before reopening so that the values in memory after a compaction are compared with
        // those loaded from the compacted file.
        QList<BoxValue> values = box->values();
        box = reopen();
        QVERIFY(box);
        QCOMPARE(box->values(), values);
        QCOMPARE(box->supersededCount(), 0);
    }

    // Integer keys sort before text keys, and text keys compare character by character, so "10"
    // comes before "9". Positions follow this order rather than the order of insertion.
    void keyOrder() {
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(QStringLiteral("9"), BoxValue(9)));
        QVERIFY(box->put(QStringLiteral("offlineMenu"), BoxValue(0)));
        QVERIFY(box->put(QStringLiteral("10"), BoxValue(10)));
        QVERIFY(box->put(5u, BoxValue(5)));
        const QList<BoxKey> expected = {BoxKey(5u), BoxKey(QStringLiteral("10")),
                                        BoxKey(QStringLiteral("9")),
                                        BoxKey(QStringLiteral("offlineMenu"))};
        QCOMPARE(box->keys(), expected);
        QCOMPARE(reopen()->keys(), expected);
        // The reopen above destroyed the Box this pointer referred to, so it is fetched anew.
        box = open();
        QCOMPARE(box->keyAt(1).value(), BoxKey(QStringLiteral("10")));
        QCOMPARE(box->getAt(2).value(), BoxValue(9));
        // Four entries occupy positions 0 to 3, so 4 is the first position past the end and yields
        // an error.
        QVERIFY(!box->getAt(4));
        QVERIFY(box->deleteAt(0));
        QCOMPARE(box->keyAt(0).value(), BoxKey(QStringLiteral("10")));
        // A text key stores its length in a single byte, so 255 is the largest that fits and 256
        // must be refused.
        QVERIFY(!box->put(QString(256, QLatin1Char('k')), BoxValue(1)));
    }

    // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold, and it rounds
    // to 2^53. The reopening matters because the rounding shows in what the file returns; the
    // value still comes back as an integer.
    void integersAreStoredAsDoubles() {
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(0u, BoxValue(std::int64_t{9007199254740993})));
        box = reopen();
        QVERIFY(box->get(0u).isInteger());
        QCOMPARE(box->get(0u).toInteger(), std::int64_t{9007199254740992});
    }

    // The next key is one above the highest integer key used so far, and deleting does not lower
    // it: with key 2 deleted, add gives 3.
    void automaticKeys() {
        Box* box = open();
        QVERIFY(box);
        QCOMPARE(box->add(BoxValue(0)).value(), 0u);
        QCOMPARE(box->add(BoxValue(1)).value(), 1u);
        QCOMPARE(box->add(BoxValue(2)).value(), 2u);
        QVERIFY(box->deleteKey(2u));
        QCOMPARE(box->add(BoxValue(3)).value(), 3u);
        // Every value frame still in the file counts again at the next opening.
        QVERIFY(box->deleteKey(3u));
        box = reopen();
        // Key 3 is deleted, but its value frame is still in the file and raises the counter while
        // loading, so the next key is 4.
        QCOMPARE(box->add(BoxValue(4)).value(), 4u);
        // A text key leaves the counter alone, while an explicit integer key of 20 moves it to 21.
        // Clearing empties the file and starts again at 0.
        QVERIFY(box->put(QStringLiteral("text"), BoxValue(5)));
        QVERIFY(box->put(20u, BoxValue(20)));
        QCOMPARE(box->add(BoxValue(21)).value(), 21u);
        QVERIFY(box->clear());
        QCOMPARE(box->add(BoxValue(0)).value(), 0u);
    }

    void leftoverCompactionFile_data() {
        QTest::addColumn<bool>("dataFileExists");
        QTest::newRow("compaction finished but not renamed") << false;
        QTest::newRow("compaction cut short") << true;
    }
    // A compaction file counts only when there is no data file: it then takes the data file's
    // place. Beside a data file it may be incomplete, so it is dropped and the data file wins.
    // Either way just the data file remains.
    void leftoverCompactionFile() {
        QFETCH(bool, dataFileExists);
        QDir().mkpath(folder());
        const BoxValue fromData(QStringLiteral("data")),
            fromCompaction(QStringLiteral("compacted"));
        const QString data = folder() + QStringLiteral("/test.kvbox");
        const QString compacted = folder() + QStringLiteral("/test.kvcompact");
        if (dataFileExists) writeFile(data, frame(0u, &fromData));
        writeFile(compacted, frame(0u, &fromCompaction));
        Box* box = open();
        QVERIFY(box);
        QCOMPARE(box->get(0u), dataFileExists ? fromData : fromCompaction);
        QVERIFY(!QFile::exists(compacted));
        QVERIFY(QFile::exists(data));
    }

    // The rows stop the write at different depths: before the first byte, inside the 4-byte
    // length, and in a later frame of a batch, where frames already written whole have to be
    // undone too.
    void failedWriteRollsBack_data() {
        QTest::addColumn<int>("operation"); // 0 put over, 1 putAll, 2 add, 3 delete
        QTest::addColumn<int>("failAfter"); // bytes the failing write still gets out
        QTest::newRow("replace, fails in the length") << 0 << 2;
        QTest::newRow("replace, fails before the checksum") << 0 << 12;
        QTest::newRow("three pairs, fails in the second frame") << 1 << 30;
        QTest::newRow("three pairs, fails in the last checksum byte") << 1 << 51;
        QTest::newRow("automatic key") << 2 << 5;
        QTest::newRow("deletion") << 3 << 0;
    }
    void failedWriteRollsBack() {
        QFETCH(int, operation);
        QFETCH(int, failAfter);
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(0u, BoxValue(QStringLiteral("kept"))));
        QVERIFY(box->put(QStringLiteral("b"), BoxValue(1)));
        // The state is recorded after two successful puts, so the rollback has to return to the
        // end of existing frames and not merely to an empty file.
        const QByteArray before = readFile(box->dataFilePath());
        const QList<BoxKey> keys = box->keys();
        const QList<BoxValue> values = box->values();
        QSignalSpy spy(box, &Box::changed);

        // The writer is swapped while the box is open, so the setup above is written normally and
        // the operation under test meets the failure.
        BoxStore::instance().setFileWriter(std::make_shared<FailingWriter>(failAfter));
        const kv::Status status = boxtest::runBoxWrite(box, operation);
        QVERIFY(!status);
        // The callers tell the cashier that nothing was kept, whatever the operation.
        QCOMPARE(status.errorKind(), kv::ErrorKind::NotStored);
        QCOMPARE(box->keys(), keys);
        QCOMPARE(box->values(), values);
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(spy.count(), 0);
        // The bytes that got out before the failure must be gone; left in place, they would stand
        // in front of the next frame and end the load there.
        QCOMPARE(readFile(box->dataFilePath()), before);

        BoxStore::instance().setFileWriter(nullptr);
        QCOMPARE(box->add(BoxValue(2)).value(), 1u); // the failed add took no key
        box = reopen();
        QCOMPARE(box->get(0u), BoxValue(QStringLiteral("kept")));
        QCOMPARE(box->length(), keys.size() + 1);
    }

    // A failed compaction is reported although the put that set it off has been stored, so callers
    // must tell the error kind apart before they say a value was lost.
    void failedCompactionKeepsTheData() {
        Box* box = open();
        QVERIFY(box);
        // Sixty-one puts to one key leave 60 superseded frames, one short of the threshold; the
        // next put makes 61 and starts the compaction.
        for (int i = 0; i < 61; ++i)
            QVERIFY(box->put(0u, BoxValue(i)));
        // The write that triggers the compaction gets through; the compaction file does not.
        BoxStore::instance().setFileWriter(std::make_shared<FailingWriter>(22));
        // The put uses up the allowance exactly: its frame is 4 + 5 + 9 + 4 = 22 bytes, which
        // leaves nothing for the compaction file.
        const kv::Status status = box->put(0u, BoxValue(61));
        QVERIFY(!status);
        QCOMPARE(status.errorKind(), kv::ErrorKind::Other); // the value itself is stored
        QCOMPARE(box->get(0u), BoxValue(61));
        QCOMPARE(box->supersededCount(), 61);
        QVERIFY(!QFile::exists(box->compactionFilePath()));
        BoxStore::instance().setFileWriter(nullptr);
        // No second attempt until the next opening.
        QVERIFY(box->put(0u, BoxValue(62)));
        QCOMPARE(box->supersededCount(), 62);
        box = reopen();
        QCOMPARE(box->get(0u), BoxValue(62));
        QVERIFY(box->put(0u, BoxValue(63)));
        // The put after reopening finds the count past the threshold and compacts, which shows
        // that the block on further attempts ends with the opening.
        QCOMPARE(box->supersededCount(), 0);
    }

    void valuesKeepTheirKinds() {
        // The document puts "z" before "a" and holds both 120 and 120.0, so comparing the dumps
        // below detects lost key order as well as an integer turned into a double.
        const auto json = nlohmann::ordered_json::parse(
            R"({"z":120,"a":120.0,"list":[1,"two",null,true,{"n":-3}],"nested":{"empty":{}}})");
        QList<QPair<BoxKey, BoxValue>> entries = {
            {BoxKey(0u), BoxValue::fromJson(json)},
            {BoxKey(1u), BoxValue::integerList({1, -2})},
            {BoxKey(2u), BoxValue::doubleList({0.5, 2.0})},
            {BoxKey(3u), BoxValue::flagList({true, false})},
            {BoxKey(4u), BoxValue::textList({QStringLiteral("ä"), QString()})},
            {BoxKey(5u), BoxValue(QByteArray("\x00\xff", 2))},
            {BoxKey(6u), BoxValue(kv::BoxMap{{BoxValue(1), BoxValue(QStringLiteral("int key"))}})},
            {BoxKey(7u), BoxValue(-0.25)},
            {BoxKey(8u), BoxValue()}};
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->putAll(entries));
        box = reopen();
        for (const auto& [key, value] : entries)
            QCOMPARE(box->get(key), value);
        QCOMPARE(box->get(0u).toJson().value().dump(), json.dump());
        QVERIFY(!box->get(6u).toJson()); // a map with an integer key has no JSON form
        // JSON arrays are generic lists (code 10) whose integers are code 1.
        const BoxValue list = BoxValue::fromJson(nlohmann::ordered_json::parse("[7]"));
        // Skipping 9 bytes passes the length and the integer key. What follows is the list code, a
        // little-endian count of 1 and the code of the element.
        QCOMPARE(frame(0u, &list).mid(9, 6), hex("0A 01 00 00 00 01"));
    }

    // Values loaded at opening are built when first read; changes, compaction and failed
    // writes in between must not disturb the ones not read yet.
    void valuesReadAfterChanges() {
        Box* box = open();
        QVERIFY(box);
        QList<QPair<BoxKey, BoxValue>> entries;
        for (quint32 k = 0; k < 100; ++k)
            entries.push_back({BoxKey(k), BoxValue(QStringLiteral("v%1").arg(k))});
        QVERIFY(box->putAll(entries));
        box = reopen();
        // One value is read early so that the later steps meet a mix of values already built and
        // values still waiting.
        QCOMPARE(box->get(1u), BoxValue(QStringLiteral("v1")));
        QVERIFY(box->put(2u, BoxValue(QStringLiteral("new"))));
        // Both failed writes hit keys whose values have not been read, so the rollback has to
        // restore entries that are not built yet.
        BoxStore::instance().setFileWriter(std::make_shared<FailingWriter>(3));
        QVERIFY(!box->put(3u, BoxValue(QStringLiteral("lost"))));
        QVERIFY(!box->deleteKey(4u));
        BoxStore::instance().setFileWriter(nullptr);
        // Compaction moves frames to new offsets while most values are unread; each of those must
        // still be found afterwards.
        QVERIFY(box->compact());
        QVERIFY(box->deleteKey(5u));
        for (quint32 k = 0; k < 100; ++k) {
            // Key 2 has its replacement and the deleted key 5 reads as a null value. Keys 3 and 4
            // are expected unchanged because their writes failed.
            const BoxValue expected = k == 2   ? BoxValue(QStringLiteral("new"))
                                      : k == 5 ? BoxValue()
                                               : BoxValue(QStringLiteral("v%1").arg(k));
            QCOMPARE(box->get(k), expected);
        }
        box = reopen();
        QCOMPARE(box->length(), 99);
        QCOMPARE(box->get(3u), BoxValue(QStringLiteral("v3")));
        auto removed = box->clear();
        QCOMPARE(removed.value(), 99);
        QVERIFY(box->isEmpty());
    }

    // Adapter ids run from 0 to 223 and may be registered once. Box names ignore case, and a box
    // keeps the adapter id it was opened with, so asking for it under another id fails in both box
    // and openBox.
    void registrationAndLookup() {
        auto& store = BoxStore::instance();
        struct Adapter : kv::BoxAdapter {
            explicit Adapter(int id) : m_id(id) {}
            int typeId() const override { return m_id; }
            kv::Status write(kv::BoxBinaryWriter&, const kv::BoxRecord&) const override {
                return {};
            }
            kv::Result<std::shared_ptr<kv::BoxRecord>> read(kv::BoxBinaryReader&) const override {
                return kv::Error{QStringLiteral("unused")};
            }
            int m_id;
        };
        QVERIFY(!store.registerAdapter(std::make_shared<Adapter>(224)));
        QVERIFY(!store.registerAdapter(std::make_shared<Adapter>(-1)));
        QVERIFY(store.registerAdapter(std::make_shared<Adapter>(223)));
        QVERIFY(!store.registerAdapter(std::make_shared<Adapter>(223)));
        // Equality and hash depend on the id and not on the object: these are separate temporaries
        // that compare equal.
        QVERIFY(Adapter(5) == Adapter(5));
        QVERIFY(!(Adapter(5) == Adapter(6)));
        QCOMPARE(qHash(Adapter(5)), qHash(Adapter(5)));

        QVERIFY(!store.box(QStringLiteral("Test")));
        auto typed = store.openBox(QStringLiteral("Typed"), 223);
        QVERIFY(typed);
        QCOMPARE(store.box(QStringLiteral("TYPED"), 223).value(), typed.value());
        QVERIFY(!store.box(QStringLiteral("typed"), 7));
        QVERIFY(!store.openBox(QStringLiteral("typed"), 7));
        QVERIFY(!store.openBox(QStringLiteral("other"), 7)); // type 7 is not registered
        QCOMPARE(QFileInfo(typed.value()->dataFilePath()).fileName(),
                 QStringLiteral("typed.kvbox"));
        QCOMPARE(QFileInfo(typed.value()->dataFilePath()).path(), folder());

        store.setHome(QString());
        QVERIFY(!store.openBox(QStringLiteral("nofolder")));
    }

    // The QPointer turns null when closeAll destroys the Box, and a TypedBox built on it then
    // returns errors instead of touching a dead object.
    void closedBoxRefusesWrites() {
        Box* box = open();
        QVERIFY(box);
        QPointer<Box> handle(box);
        QVERIFY(QFile::exists(box->lockFilePath()));
        // Copied now because the box that knows the path is gone after closeAll.
        const QString lock = box->lockFilePath();
        BoxStore::instance().closeAll();
        QVERIFY(handle.isNull());
        // The lock file outlives the box (a deleted lock file lets two processes hold "the"
        // lock); closing released it, so the box opens again.
        QVERIFY(QFile::exists(lock));
        kv::TypedBox<kv::BoxRecord> typed(handle);
        QVERIFY(!typed.deleteKey(0u));
        QVERIFY(!typed.get(0u));
        QVERIFY(open());
    }

    void readOnlyFolder() {
        if (::geteuid() == 0) QSKIP("file permissions do not bind the superuser");
        QDir().mkpath(folder());
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
        auto box = BoxStore::instance().openBox(QStringLiteral("Test"));
        // Write permission is restored before the result is checked: a failing check returns at
        // once, and the temporary directory could not then remove what is in the folder.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!box);
    }
};

// Supplies a main with a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(BoxStoreTest)
#include "box_store_test.moc"
