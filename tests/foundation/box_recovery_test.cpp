// Opening a box whose file was damaged: a bad frame costs only itself, the sound frames after it
// are kept and written afresh, the file as it was is kept aside, and the repair is recorded for
// the person; a write torn off at the end is cut without a word.
#include "foundation/app_clock.h"
#include "foundation/box_crc32.h"
#include "foundation/box_store.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kv::Box;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;

using kvtest::readFile;
using kvtest::writeFile;

namespace {

constexpr int kFrames = 5;

QString entryText(quint32 key) {
    return QStringLiteral("entry %1").arg(key);
}

} // namespace

class BoxRecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    QString folder() const { return m_dir->path() + QStringLiteral("/KavrelloPOS"); }
    QString dataPath() const { return folder() + QStringLiteral("/test.kvbox"); }
    QStringList copies() const {
        return QDir(folder()).entryList({QStringLiteral("test.kvbox.damaged-*")}, QDir::Files);
    }

    Box* open() {
        BoxStore::instance().closeAll();
        auto box = BoxStore::instance().openBox(QStringLiteral("Test"));
        if (!box) qWarning().noquote() << box.errorMessage();
        return box ? box.value() : nullptr;
    }

private slots:
    void init() {
        m_dir = new QTemporaryDir;
        BoxStore::instance().reset();
        BoxStore::instance().setHome(folder());
    }
    void cleanup() {
        kv::AppClock::setSource({});
        BoxStore::instance().reset();
        delete m_dir;
    }

    // Five frames, keys 0 to 4. A flip is "<frame>:<byte>", the byte counted from the frame's
    // start, or from its end when negative; "cut:<n>" takes n bytes off the end of the file.
    void damagedFrames_data() {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QList<quint32>>("kept");
        QTest::addColumn<int>("unreadable"); // 0: nothing is told

        QTest::newRow("length") << QStringList{QStringLiteral("2:0")} << QList<quint32>{0, 1, 3, 4}
                                << 1;
        QTest::newRow("length, high byte")
            << QStringList{QStringLiteral("2:3")} << QList<quint32>{0, 1, 3, 4} << 1;
        QTest::newRow("key kind") << QStringList{QStringLiteral("2:4")}
                                  << QList<quint32>{0, 1, 3, 4} << 1;
        QTest::newRow("key") << QStringList{QStringLiteral("2:5")} << QList<quint32>{0, 1, 3, 4}
                             << 1;
        QTest::newRow("value") << QStringList{QStringLiteral("2:12")} << QList<quint32>{0, 1, 3, 4}
                               << 1;
        QTest::newRow("checksum") << QStringList{QStringLiteral("2:-1")}
                                  << QList<quint32>{0, 1, 3, 4} << 1;
        QTest::newRow("two bad frames in a row")
            << QStringList{QStringLiteral("1:12"), QStringLiteral("2:-2")}
            << QList<quint32>{0, 3, 4} << 2;
        QTest::newRow("two bad frames apart")
            << QStringList{QStringLiteral("1:12"), QStringLiteral("3:0")} << QList<quint32>{0, 2, 4}
            << 2;
        QTest::newRow("first frame")
            << QStringList{QStringLiteral("0:9")} << QList<quint32>{1, 2, 3, 4} << 1;
        QTest::newRow("whole last frame")
            << QStringList{QStringLiteral("4:12")} << QList<quint32>{0, 1, 2, 3} << 1;
        QTest::newRow("torn last frame")
            << QStringList{QStringLiteral("cut:3")} << QList<quint32>{0, 1, 2, 3} << 0;
        QTest::newRow("bad middle frame and torn last frame")
            << QStringList{QStringLiteral("2:12"), QStringLiteral("cut:3")}
            << QList<quint32>{0, 1, 3} << 1;
    }
    void damagedFrames() {
        QFETCH(QStringList, damage);
        QFETCH(QList<quint32>, kept);
        QFETCH(int, unreadable);

        Box* box = open();
        QVERIFY(box);
        QList<qint64> starts;
        for (quint32 k = 0; k < kFrames; ++k) {
            starts << box->writeOffset();
            QVERIFY(box->put(BoxKey(k), BoxValue(entryText(k))));
        }
        starts << box->writeOffset();
        BoxStore::instance().closeAll();

        QByteArray bytes = readFile(dataPath());
        for (const QString& at : damage) {
            const QString where = at.section(u':', 0, 0);
            const int n = at.section(u':', 1).toInt();
            if (where == u"cut") {
                bytes.chop(n);
                continue;
            }
            const int frame = where.toInt();
            const qint64 byte = n >= 0 ? starts[frame] + n : starts[frame + 1] + n;
            bytes[byte] = char(bytes[byte] ^ 0x40);
        }
        writeFile(dataPath(), bytes);

        box = open();
        QVERIFY(box);
        QCOMPARE(box->keys(), QList<BoxKey>(kept.begin(), kept.end()));
        for (quint32 k : kept)
            QCOMPARE(box->get(k), BoxValue(entryText(k)));

        // The file as it was stays beside the box.
        const QStringList aside = copies();
        QCOMPARE(aside.size(), 1);
        const QString copyPath = folder() + QLatin1Char('/') + aside.first();
        QCOMPARE(readFile(copyPath), bytes);

        QList<kv::BoxRepair> told;
        if (unreadable > 0) told << kv::BoxRepair{QStringLiteral("test"), unreadable, copyPath};
        QCOMPARE(BoxStore::instance().repairs(), told);
        QCOMPARE(BoxStore::instance().takeRepairs(), told);
        QVERIFY(BoxStore::instance().repairs().isEmpty());

        // The box was written afresh from what was kept: it opens again with no damage, and
        // goes on from there.
        const QByteArray repaired = readFile(dataPath());
        QCOMPARE(box->writeOffset(), repaired.size());
        QVERIFY(box->put(9u, BoxValue(QStringLiteral("after"))));
        box = open();
        QVERIFY(box);
        QCOMPARE(box->length(), kept.size() + 1);
        QCOMPARE(box->get(9u), BoxValue(QStringLiteral("after")));
        QVERIFY(BoxStore::instance().repairs().isEmpty());
        QCOMPARE(copies().size(), 1);
    }

    // The copy is named after the application clock's time, in UTC to the millisecond.
    void copyAsideIsNamedByTheClock() {
        const QDateTime at(QDate(2026, 3, 5), QTime(16, 7, 9, 42), Qt::OffsetFromUTC, 2 * 3600);
        kv::AppClock::setSource([at] { return at; });
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(0u, BoxValue(entryText(0))));
        BoxStore::instance().closeAll();
        QByteArray bytes = readFile(dataPath());
        bytes.chop(3);
        writeFile(dataPath(), bytes);

        QVERIFY(open());
        QCOMPARE(copies(), QStringList{QStringLiteral("test.kvbox.damaged-20260305T140709042Z")});
    }

    // Sound frames after the damage whose value cannot be read still fail the opening, and
    // nothing is rewritten or recorded.
    void undecodableFrameAfterDamageFailsOpening() {
        Box* box = open();
        QVERIFY(box);
        QVERIFY(box->put(0u, BoxValue(entryText(0))));
        const qint64 second = box->writeOffset();
        QVERIFY(box->put(1u, BoxValue(entryText(1))));
        BoxStore::instance().closeAll();
        QByteArray bytes = readFile(dataPath());
        bytes[second + 12] = char(bytes[second + 12] ^ 0x40);
        // Key 2 holding a value of undefined type code 13, with a sound length and checksum.
        QByteArray frame = QByteArray::fromHex("0e00000000020000000d");
        const quint32 crc = kv::boxCrc32(frame.constData(), std::size_t(frame.size()));
        for (int i = 0; i < 4; ++i)
            frame.append(char(crc >> (8 * i)));
        bytes += frame;
        writeFile(dataPath(), bytes);

        auto opened = BoxStore::instance().openBox(QStringLiteral("Test"));
        QVERIFY(!opened);
        QVERIFY2(opened.errorMessage().contains(QString::number(second + 25)),
                 qPrintable(opened.errorMessage()));
        QCOMPARE(readFile(dataPath()), bytes);
        QVERIFY(BoxStore::instance().repairs().isEmpty());
    }
};

QTEST_GUILESS_MAIN(BoxRecoveryTest)
#include "box_recovery_test.moc"
