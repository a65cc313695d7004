// The BLE print buffer: its 512-byte chunks and which characteristic of a device takes them.
#include "bluetooth_fixture.h"
#include "harness/task_wait.h"
#include "printing/blue_print.h"
#include "support/fake_ble.h"

#include <QTest>

#include <memory>

using kv::BluePrint;
using kvtest::FakeBleCharacteristic;
using Answer = FakeBleCharacteristic::Answer;
using bluetoothtest::ticketBytes;

namespace {

// One characteristic of a test device: which service holds it, how it answers, its properties.
struct Spec {
    // Index into the two-element service list that printData() builds, so a row may use 0 or 1
    // here and nothing else.
    int service = 0;
    Answer answer = Answer::Accept;
    bool write = false;
    bool withoutResponse = false;
    // Zero-based chunk at which FailAtChunk stops accepting, so 1 means chunk 0 is taken and the
    // second one offered is refused. Rows with another answer leave it at 0.
    int failAt = 0;
};

} // namespace

// QFETCH and addColumn carry the list in a QVariant, which needs the type declared. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace and before its first
// use.
Q_DECLARE_METATYPE(QList<Spec>)

class BluePrintTest : public QObject {
    Q_OBJECT

private slots:
    void chunks_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("empty") << 0 << QList<int>{};
        QTest::newRow("one byte") << 1 << QList<int>{1};
        QTest::newRow("exactly one chunk") << 512 << QList<int>{512};
        QTest::newRow("exactly two chunks, no empty third") << 1024 << QList<int>{512, 512};
        // 1100 = 2 * 512 + 76, the same length the printData() rows use.
        QTest::newRow("remainder last") << 1100 << QList<int>{512, 512, 76};
    }
    void chunks() {
        QFETCH(int, length);
        QFETCH(QList<int>, sizes);
        BluePrint print;
        const QByteArray bytes = ticketBytes(length);
        // The bytes go in as two pieces cut off the chunk grid, 366 and 734 for length 1100, so
        // the expected sizes hold only if chunks are cut from the joined buffer and not per add().
        // For length 1 the first piece is empty.
        print.add(bytes.left(length / 3));
        print.add(bytes.mid(length / 3));
        const auto chunks = print.getChunks();
        QList<int> got;
        for (const auto& chunk : chunks)
            got.append(int(chunk.size()));
        QCOMPARE(got, sizes);
        // Sizes alone would not show swapped chunks. The pattern repeats every 251 bytes and 512 %
        // 251 is 10, so the second chunk starts with 10 and not 0.
        QCOMPARE(chunks.join(), bytes);
    }

    void printData_data() {
        QTest::addColumn<QList<Spec>>("specs");
        QTest::addColumn<bool>("printed");
        // Per characteristic: how many chunks it was offered; the one named got the whole buffer.
        QTest::addColumn<QList<int>>("offered");
        // Index into specs of the characteristic that must hold the whole buffer, or -1 when the
        // print is expected to fail.
        QTest::addColumn<int>("taker");
        const int all = 3; // 1,100 bytes
        QTest::newRow("read-only first: the writable one is tried first")
            << QList<Spec>{{0, Answer::Refuse}, {0, Answer::Accept, true}} << true
            << QList<int>{0, all} << 1;
        QTest::newRow("write before write-without-response")
            << QList<Spec>{{0, Answer::Accept, false, true}, {0, Answer::Accept, true}} << true
            << QList<int>{0, all} << 1;
        // The first is offered chunks 0 and 1 and refuses the second, which gives 2. The next
        // starts over at chunk 0 and is offered all 3, so the ticket is whole on one
        // characteristic.
        QTest::newRow("fails at chunk 1, the next gets all from the start")
            << QList<Spec>{{0, Answer::FailAtChunk, true, false, 1},
                           {0, Answer::Accept, false, true}}
            << true << QList<int>{2, all} << 1;
        // The taker has neither write property, so the properties decide the order of tries but do
        // not rule a characteristic out.
        QTest::newRow("across services")
            << QList<Spec>{{0, Answer::Refuse}, {1, Answer::Refuse, true}, {1, Answer::Accept}}
            << true << QList<int>{1, 1, all} << 2;
        QTest::newRow("every characteristic refuses")
            << QList<Spec>{{0, Answer::Refuse, true}, {0, Answer::Refuse}} << false
            << QList<int>{1, 1} << -1;
        QTest::newRow("time-out") << QList<Spec>{{0, Answer::TimeOut, true}} << false
                                  << QList<int>{1} << -1;
        // Two of the three chunks were accepted here, yet the print counts as failed because no
        // characteristic took them all.
        QTest::newRow("fails at the last chunk")
            << QList<Spec>{{0, Answer::FailAtChunk, true, false, 2}} << false << QList<int>{all}
            << -1;
        QTest::newRow("no characteristic") << QList<Spec>{} << false << QList<int>{} << -1;
    }
    void printData() {
        QFETCH(QList<Spec>, specs);
        QFETCH(bool, printed);
        QFETCH(QList<int>, offered);
        QFETCH(int, taker);
        auto device = std::make_shared<kvtest::FakeBleDevice>(QStringLiteral("BT-58"));
        QList<std::shared_ptr<FakeBleCharacteristic>> characteristics;
        QList<QList<std::shared_ptr<kv::BleCharacteristic>>> services(2);
        for (const Spec& spec : specs) {
            auto c = std::make_shared<FakeBleCharacteristic>(
                spec.answer, kv::BleCharacteristicProperties{spec.write, spec.withoutResponse},
                spec.failAt);
            // The same object goes into a flat list and into its service. The flat list keeps the
            // order of specs, so offered[i] and taker can index it whatever the services are.
            characteristics.append(c);
            services[spec.service].append(c);
        }
        for (const auto& service : services)
            device->addService(service);

        BluePrint print;
        print.add(ticketBytes(1100));
        print.setWriteTimeout(std::chrono::milliseconds(1));
        const kv::Status status = kvtest::waitForTask(print.printData(device));
        QCOMPARE(status.ok(), printed);
        // One discovery serves the whole print, even when several characteristics are tried in
        // turn.
        QCOMPARE(device->discoveries(), 1);
        for (int i = 0; i < characteristics.size(); ++i) {
            QCOMPARE(characteristics[i]->offered().size(), offered[i]);
            if (i == taker) QCOMPARE(characteristics[i]->accepted(), print.buffer());
            // A characteristic that was offered nothing has seen no time-out, so the check that
            // the 1 ms setting reaches the writes skips it.
            if (!characteristics[i]->offered().isEmpty())
                QCOMPARE(characteristics[i]->lastTimeout(), std::chrono::milliseconds(1));
        }
    }

    // The discovery error must come back from printData() word for word, and the characteristic
    // that would have accepted the ticket must see no chunk.
    void failedDiscoveryIsAnErrorAndWritesNothing() {
        auto device = std::make_shared<kvtest::FakeBleDevice>(QStringLiteral("BT-58"));
        auto c = std::make_shared<FakeBleCharacteristic>(Answer::Accept,
                                                         kv::BleCharacteristicProperties{true});
        device->addService({c});
        device->failDiscovery(QStringLiteral("device not connected"));
        BluePrint print;
        print.add(ticketBytes(10));
        const kv::Status status = kvtest::waitForTask(print.printData(device));
        QCOMPARE(status.errorMessage(), QStringLiteral("device not connected"));
        QVERIFY(c->offered().isEmpty());
    }

    // Printing must leave the buffer as it is. Two runs of 600 bytes, each sent as 512 + 88, leave
    // 1200 bytes on the fake, whose accepted bytes add up over both runs.
    void theBufferPrintsAgainWhole() {
        auto device = std::make_shared<kvtest::FakeBleDevice>(QStringLiteral("BT-58"));
        auto c = std::make_shared<FakeBleCharacteristic>(Answer::Accept,
                                                         kv::BleCharacteristicProperties{true});
        device->addService({c});
        BluePrint print;
        QCOMPARE(print.writeTimeout(), std::chrono::milliseconds(15000));
        print.add(ticketBytes(600));
        for (int run = 0; run < 2; ++run) {
            const kv::Status status = kvtest::waitForTask(print.printData(device));
            QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
        }
        QCOMPARE(c->accepted(), print.buffer() + print.buffer());
    }
};

QTEST_GUILESS_MAIN(BluePrintTest)
#include "blue_print_test.moc"
