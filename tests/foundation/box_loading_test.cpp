// Opening a box: the checksum paths, the windowed reading of the data file, and a large box
// built while it opens on several threads giving exactly what one thread gives.
#include "foundation/box_crc32.h"
#include "foundation/box_frame_codec.h"
#include "foundation/box_record_adapters.h"
#include "foundation/box_records.h"
#include "foundation/box_store.h"
#include "foundation/box_thread_crew.h"
#include "foundation/box_value_codec.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>

using kv::Box;
using kv::BoxKey;
using kv::BoxStore;
using kv::BoxValue;
using nlohmann::ordered_json;

using kvtest::readFile;
using kvtest::writeFile;

namespace {

std::string encoded(const BoxValue& value) {
    std::string out;
    kv::BoxBinaryWriter writer(out, &BoxStore::instance().adapters());
    if (!writer.writeValue(value)) return "unwritable";
    return out;
}

std::shared_ptr<kv::OfflinePastOrdersListModel> settledOrder(int n) {
    auto order = std::make_shared<kv::OfflinePastOrdersListModel>();
    ordered_json items = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        items.push_back({{"item_id", 1200 + i},
                         {"item_name", "Paneer Butter Masala " + std::to_string(n + i)},
                         {"item_price", 180.5 + i},
                         {"custom_description", ordered_json::array({"Extra cheese", "नमक कम"})}});
    order->orderObject = {{"order_no", std::to_string(n)},
                          {"items", items},
                          {"grand_total", "1925.70"},
                          {"is_settled", n % 2 == 0},
                          {"note", std::string(n % 7 * 40, 'x')}};
    order->isSynced = n % 3 == 0;
    order->orderNumber = QString::number(n);
    return order;
}

// Everything the box holds, in key order, as the bytes a writer makes of it.
struct Contents {
    QList<BoxKey> keys;
    std::vector<std::string> values;
    int superseded = 0;
    std::int64_t writeOffset = 0;
    bool operator==(const Contents&) const = default;
};

Contents contentsOf(Box* box) {
    Contents c;
    c.keys = box->keys();
    for (const auto& value : box->values())
        c.values.push_back(encoded(value));
    c.superseded = box->supersededCount();
    c.writeOffset = box->writeOffset();
    return c;
}

} // namespace

class BoxLoadingTest : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    QString folder() const { return m_dir->path() + QStringLiteral("/KavrelloPOS"); }
    QString dataPath() const { return folder() + QStringLiteral("/mixed.kvbox"); }

    Box* open(int threads) {
        BoxStore::instance().closeAll();
        BoxStore::instance().setParallelism(threads);
        auto box = BoxStore::instance().openBox(QStringLiteral("Mixed"));
        if (!box) qWarning().noquote() << box.errorMessage();
        return box ? box.value() : nullptr;
    }

    // A box of settled orders and plain values under integer and text keys, with superseded
    // entries, deletions, shop logos (whose adapter reads only on the opening thread) and one
    // value far larger than a window; gives the offsets of its frames.
    QList<qint64> fill(Box* box, int orders) {
        QList<qint64> starts;
        for (int n = 0; n < orders; ++n) {
            starts << box->writeOffset();
            const BoxKey key =
                n % 5 == 0 ? BoxKey(QStringLiteral("order %1").arg(n)) : BoxKey(quint32(n));
            if (!box->put(key, BoxValue(settledOrder(n)))) return {};
            if (n % 97 == 0) {
                auto logo = std::make_shared<kv::ShopLogo>();
                logo->logoBytes = QByteArray(n % 300, char(n));
                starts << box->writeOffset();
                if (!box->put(QStringLiteral("logo %1").arg(n), BoxValue(logo))) return {};
            }
            if (n % 50 == 49) {
                starts << box->writeOffset();
                if (!box->put(quint32(n - 1), BoxValue::fromJson({{"replaced", n}}))) return {};
                starts << box->writeOffset();
                if (!box->deleteKey(quint32(n - 2))) return {};
            }
            if (n == orders / 2) {
                starts << box->writeOffset();
                if (!box->put(QStringLiteral("large"), BoxValue(QString(700000, QChar(u'é')))))
                    return {};
            }
        }
        return starts;
    }

private slots:
    void init() {
        m_dir = new QTemporaryDir;
        BoxStore::instance().reset();
        BoxStore::instance().setHome(folder());
        for (const auto& adapter : kv::boxRecordAdapters())
            QVERIFY(BoxStore::instance().registerAdapter(adapter));
    }
    void cleanup() {
        BoxStore::instance().reset();
        delete m_dir;
    }

    void checksumPathsAgreeWithZlib() {
        std::mt19937 random(7);
        std::string bytes(1 << 20, '\0');
        for (auto& c : bytes)
            c = char(random());
        auto zlib = [&](std::size_t at, std::size_t size) {
            return std::uint32_t(
                crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data() + at), size));
        };
        // Every length around the block sizes of the folding, at every alignment.
        for (std::size_t at = 0; at < 16; ++at) {
            for (std::size_t size = 0; size < 300; ++size) {
                const std::uint32_t expected = zlib(at, size);
                QCOMPARE(kv::boxcrc::portable(bytes.data() + at, size), expected);
                QCOMPARE(kv::boxcrc::folded(bytes.data() + at, size), expected);
            }
        }
        for (std::size_t size : {4095u, 65536u, 1000003u})
            QCOMPARE(kv::boxcrc::folded(bytes.data() + 1, size), zlib(1, size));
        QCOMPARE(kv::boxCrc32("123456789", 9), 0xCBF43926u);
        if (!kv::boxcrc::foldedAvailable()) qInfo("This processor has no carry-less multiply.");
    }

    // Both ways of opening, over a file read in many windows.
    void largeBoxGivesTheSameOnEveryThreadCount_data() {
        QTest::addColumn<int>("damage"); // 0: none, 1: flipped byte, 2: torn end, 3: undecodable
        QTest::newRow("sound") << 0;
        QTest::newRow("flipped byte late in the file") << 1;
        QTest::newRow("torn last frame") << 2;
        QTest::newRow("undecodable frame late in the file") << 3;
    }
    void largeBoxGivesTheSameOnEveryThreadCount() {
        QFETCH(int, damage);
        Box* box = open(1);
        QVERIFY(box);
        const QList<qint64> starts = fill(box, 1500);
        QVERIFY(!starts.isEmpty());
        BoxStore::instance().closeAll();
        QByteArray bytes = readFile(dataPath());
        QVERIFY(bytes.size() > 2 * 1024 * 1024);
        const qint64 late = starts[starts.size() * 9 / 10];
        if (damage == 1) bytes[late + 20] = char(bytes[late + 20] ^ 0x10);
        if (damage == 2) bytes.chop(5);
        if (damage == 3) {
            // A frame with a sound checksum whose value has an undefined type code.
            QByteArray broken = QByteArray::fromHex("0e000000000700000019");
            const quint32 crc = kv::boxCrc32(broken.constData(), std::size_t(broken.size()));
            for (int i = 0; i < 4; ++i)
                broken.append(char(crc >> (8 * i)));
            bytes.insert(late, broken);
        }
        writeFile(dataPath(), bytes);

        Contents one;
        QString oneError;
        for (int threads : {1, 2, 3, 8}) {
            // Each opening of a damaged file cuts it: start again from the same bytes.
            BoxStore::instance().closeAll();
            writeFile(dataPath(), bytes);
            BoxStore::instance().setParallelism(threads);
            auto opened = BoxStore::instance().openBox(QStringLiteral("Mixed"));
            if (damage == 3) {
                QVERIFY(!opened);
                QVERIFY(opened.errorMessage().contains(QString::number(late)));
                if (threads == 1) oneError = opened.errorMessage();
                QCOMPARE(opened.errorMessage(), oneError);
                QCOMPARE(readFile(dataPath()), bytes);
                continue;
            }
            QVERIFY2(opened, qPrintable(opened.errorMessage()));
            box = opened.value();
            // The frames after the damage are kept.
            QCOMPARE(BoxStore::instance().takeRepairs().size(), damage == 1 ? 1 : 0);
            QVERIFY(box->containsKey(1499u));
            const Contents contents = contentsOf(box);
            QCOMPARE(contents.keys.size(), box->length());
            if (threads == 1) {
                one = contents;
                // Written afresh without the damaged frame.
                if (damage == 1) QCOMPARE(contents.writeOffset, QFileInfo(dataPath()).size());
                QVERIFY(contents.keys.size() > 800);
            } else {
                QCOMPARE(contents.keys, one.keys);
                QVERIFY(contents.values == one.values);
                QCOMPARE(contents.superseded, one.superseded);
                QCOMPARE(contents.writeOffset, one.writeOffset);
            }
            // A record that saves itself knows its box and key whichever thread built it.
            auto logo = box->get(QStringLiteral("logo 97")).recordAs<kv::ShopLogo>();
            QVERIFY(logo);
            QCOMPARE(logo->box(), box);
            QCOMPARE(*logo->key(), BoxKey(QStringLiteral("logo 97")));
            QCOMPARE(box->get(QStringLiteral("large")).toText().size(), 700000);
        }
    }

    // A box built on first read, read in windows: frames across window ends and one frame
    // longer than a window.
    // A job that throws on any thread is reported to the caller only once every thread is done
    // with the caller's data, and the crew still serves the next job.
    void crewReportsAFailedJobAfterAllReturn() {
        kv::BoxThreadCrew crew(3);
        for (int failing = 0; failing < crew.size(); ++failing) {
            std::atomic<int> finished{0};
            bool thrown = false;
            try {
                crew.run([&](int index) {
                    if (index == failing) throw std::runtime_error("bad frame");
                    finished.fetch_add(1);
                });
            } catch (const std::runtime_error&) {
                thrown = true;
            }
            QVERIFY(thrown);
            QCOMPARE(finished.load(), crew.size() - 1);
        }
        std::atomic<int> ran{0};
        crew.run([&](int) { ran.fetch_add(1); });
        QCOMPARE(ran.load(), crew.size());
    }

    void windowedOpeningKeepsEveryFrame() {
        Box* box = open(1);
        QVERIFY(box);
        QVERIFY(!fill(box, 300).isEmpty());
        const Contents written = contentsOf(box);
        const QByteArray bytes = readFile(dataPath());
        QVERIFY(bytes.size() > 1024 * 1024 && bytes.size() < 2 * 1024 * 1024);
        for (int threads : {1, 4}) {
            box = open(threads);
            QVERIFY(box);
            QVERIFY(contentsOf(box) == written);
            QCOMPARE(readFile(dataPath()), bytes);
        }
    }
};

QTEST_GUILESS_MAIN(BoxLoadingTest)
#include "box_loading_test.moc"
