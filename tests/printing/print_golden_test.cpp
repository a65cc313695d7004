// The tickets as each printer kind receives them through the whole print (bills, the USB KOT):
// BLE printers (the fake device's accepted writes), USB printers through a private CUPS spooler
// whose raw queue prints to a listener, and paired Bluetooth printers (the connector's sends);
// plus the BLE test print.
// Each case's bytes must match its golden files (tests/printing/cases/<name>).
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "printing/blue_print.h"
#include "printing/cups_printer_connector.h"
#include "printing/print_reporter.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/event_turns.h"
#include "support/fake_ble.h"
#include "support/fake_printer_connector.h"
#include "support/golden_case.h"
#include "support/printer_listener.h"
#include "support/private_cups.h"

#include <QTest>

#include <memory>

using kv::AppPref;
using kv::PrinterProvider;
using kv::PrinterRecord;
using kvtest::FakeBleCharacteristic;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// The same name is given to the spooler's queue and to the saved USB printer record. The two must
// agree, or the USB print would not reach this queue.
const QString usbQueue = t("kv_bill_usb");

// Routes USB prints to the private spooler and paired ones to the recording fake.
class GoldenConnector : public kv::PrinterConnector {
public:
    kv::CupsPrinterConnector cups;
    kvtest::FakePrinterConnector paired;
    // The tests print through print() alone, so looking up, connecting and sending get fixed
    // answers: an empty list and false.
    QCoro::Task<QList<kv::SystemPrinter>> usbPrinters() override { co_return {}; }
    QCoro::Task<bool> connectPrinter(kv::PrinterInput, kv::PrinterKind) override {
        co_return false;
    }
    QCoro::Task<bool> send(QByteArray, kv::PrinterKind) override { co_return false; }
    QCoro::Task<bool> print(kv::PrinterInput input, kv::PrinterKind kind,
                            QByteArray bytes) override {
        // Only the USB kind goes to CUPS; whatever else arrives is recorded by the fake, where
        // bill() reads it back.
        if (kind == kv::PrinterKind::Usb) {
            auto printing = cups.print(std::move(input), kind, std::move(bytes));
            co_return co_await std::move(printing);
        }
        auto printing = paired.print(std::move(input), kind, std::move(bytes));
        co_return co_await std::move(printing);
    }
};

// Gathers each message in the test's own list instead of showing it, so an empty list after a
// print means nothing was reported. The list is not owned and must outlive the reporter.
class SilentReporter : public kv::PrintReporter {
public:
    explicit SilentReporter(QStringList* told) : m_told(told) {}
    void noPrinterFound() override { *m_told << t("No Printer Found!"); }
    void printerFailed(const QString& id) override { *m_told << t("dialog ") + id; }
    void toast(const QString& message) override { *m_told << message; }
    void failedToast(const QString& message) override { *m_told << message; }

private:
    QStringList* m_told;
};

} // namespace

// A case saves one printer record, runs the provider's print to its end, fetches the bytes from
// where that transport leaves them and compares them with the golden files. The spooler and its
// listener live for the whole run, while settings, BLE device and provider are renewed for each
// case. The provider holds plain pointers to the fakes, so cleanup() drops it while they still
// exist.
class PrintGoldenTest : public QObject {
    Q_OBJECT
    kvtest::PrivateCups m_cups;
    kvtest::PrinterListener m_usbPrinter;
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<PrinterProvider> m_provider;
    kvtest::FakeBleClient m_ble;
    GoldenConnector m_connector;
    QStringList m_told;
    std::shared_ptr<FakeBleCharacteristic> m_bleWrites;

private slots:
    void initTestCase() {
        // One home for the whole run: the spooler's client library keeps the first one it saw.
        m_folders = std::make_unique<kvtest::TestFolders>();
        // The order matters: the queue's device address needs the listener's port, the queue needs
        // a running spooler, and the connector can be pointed at that spooler only once its server
        // address is known.
        QVERIFY(m_usbPrinter.listen());
        QString error;
        QVERIFY2(m_cups.start(&error), qPrintable(error));
        // CUPS's socket backend sends a job as plain TCP to this address, so the listener sees the
        // bytes that a network-attached printer would get.
        const QString device = t("socket://127.0.0.1:%1").arg(m_usbPrinter.port());
        QVERIFY2(m_cups.addRawQueue(usbQueue, device, &error), qPrintable(error));
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::CupsServer), m_cups.server());
    }
    // The spooler is stopped before the folders go, because the run's home lies in them.
    void cleanupTestCase() {
        kv::Settings::clearOverrides();
        m_cups.stop();
        m_folders.reset();
    }

    // Shop details, drawer setting and language menu are set again for every case, so that no case
    // depends on what an earlier one left behind.
    void init() {
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
        AppPref::setCashDrawerSetting(true);
        AppPref::setDisplayLanMenu();
        AppPref::setShopName(t("Kavrello Cafe"));
        AppPref::setShopAddress(t("12 Harbour Road"));
        AppPref::setShopPhoneNo(t("555 0100"));
        AppPref::setShopWebsite(t("kavrello.example"));
        m_told.clear();
        m_connector.paired.sent.clear();
        m_ble.devices.clear();
        auto device = std::make_shared<kvtest::FakeBleDevice>(t("KV-BLE"), t("KV-BLE-id"));
        // A new characteristic for each case means accepted() holds that case's bytes alone. The
        // test shares it with the fake device so it can read the writes afterwards.
        m_bleWrites = std::make_shared<FakeBleCharacteristic>(
            FakeBleCharacteristic::Answer::Accept, kv::BleCharacteristicProperties{true, false});
        device->addService({m_bleWrites});
        m_ble.devices.append(device);
        m_provider = std::make_unique<PrinterProvider>();
        m_provider->setBleClient(&m_ble);
        m_provider->setPrinterConnector(&m_connector);
        QStringList* told = &m_told;
        // Each reporter the provider asks for is a new object, yet they all write to the one list,
        // which init() empties.
        m_provider->setReporterFactory([told](QWidget*) -> std::unique_ptr<kv::PrintReporter> {
            return std::make_unique<SilentReporter>(told);
        });
    }
    void cleanup() {
        m_provider.reset();
        AppPref::resetForTests();
    }

    // The row names double as the golden case names: bill() loads order.json and compares the
    // bytes by the current tag, so a row and its case folder must be renamed together. Each
    // transport is run on both paper widths.
    void bill_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("mm80");
        QTest::addColumn<bool>("paid");
        const QString ble = PrinterRecord::bluetoothType();
        const QString usb = PrinterRecord::usbType();
        const QString paired = PrinterRecord::pairedBluetoothType();
        QTest::newRow("bill_ble_80") << ble << true << false;
        QTest::newRow("bill_ble_58") << ble << false << true;
        QTest::newRow("bill_usb_80") << usb << true << true;
        QTest::newRow("bill_usb_58") << usb << false << false;
        QTest::newRow("bill_paired_80") << paired << true << true;
        QTest::newRow("bill_paired_58") << paired << false << false;
    }
    void bill() {
        QFETCH(QString, type);
        QFETCH(bool, mm80);
        QFETCH(bool, paid);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        QVERIFY2(!order.is_discarded(), qPrintable(name + t("/order.json")));

        // The id is what each transport finds its printer by: the fake device's name for BLE and
        // the queue name for USB. A paired printer is checked by its address instead, which
        // travels in the record's third field where the others carry a port.
        const QString id = type == PrinterRecord::bluetoothType() ? t("KV-BLE")
                           : type == PrinterRecord::usbType()     ? usbQueue
                                                                  : t("KV-Paired");
        PrinterRecord record(id, type,
                             type == PrinterRecord::pairedBluetoothType() ? t("00:11:22:33:44:55")
                                                                          : t("9100"));
        record.paper80 = mm80;
        record.paper58 = !mm80;
        AppPref::setPrinterList({record.toText()});
        // The listener keeps the connections of earlier cases, so the new job is found by
        // position. With one job already received, usbJobs is 1, the wait is for two closed
        // connections and the bytes are read at index 1.
        const qsizetype usbJobs = m_usbPrinter.connections().size();

        auto printing = m_provider->printBill(nullptr, t("1042"), order, paid);
        QCoro::waitFor(std::move(printing));
        // A message from the reporter already means a failed print. CUPS's last error is added
        // because the reporter's text does not carry it.
        QVERIFY2(m_told.isEmpty(),
                 qPrintable(m_told.join(u'|') + t(" ") + m_connector.cups.lastError()));

        QByteArray received;
        if (type == PrinterRecord::bluetoothType()) {
            received = m_bleWrites->accepted();
        } else if (type == PrinterRecord::usbType()) {
            // The spooler passes the job on in its own time.
            QVERIFY(m_usbPrinter.waitForClosed(int(usbJobs + 1), 20000));
            received = m_usbPrinter.connections().at(usbJobs).bytes;
        } else {
            QCOMPARE(m_connector.paired.sent.size(), 1);
            QCOMPARE(m_connector.paired.sent.first().input.address, t("00:11:22:33:44:55"));
            received = m_connector.paired.sent.first().bytes;
        }
        // Decoding comes first so that a malformed command stream fails with readable text, before
        // the comparison with the golden files.
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(received);
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        const QString mismatch = kvtest::goldenCaseMismatch(name, received);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The KOT through the spooler: the ticket as built for USB, then the transport's feed and cut.
    void kotThroughTheSpooler() {
        const Json order = kvtest::goldenCaseJson(t("kot_usb_cups_80"), t("order.json"));
        QVERIFY(!order.is_discarded());
        PrinterRecord record(usbQueue, PrinterRecord::usbType(), t("9100"));
        AppPref::setPrinterList({record.toText()});
        // As in bill(), jobs from earlier cases are still in the listener, so this ticket is the
        // one at the old count.
        const qsizetype usbJobs = m_usbPrinter.connections().size();
        auto printing = m_provider->printKot(nullptr, t("DC-12"), order);
        QCoro::waitFor(std::move(printing));
        QVERIFY2(m_told.isEmpty(), qPrintable(m_told.join(u'|')));
        QVERIFY(m_usbPrinter.waitForClosed(int(usbJobs + 1), 20000));
        const QByteArray received = m_usbPrinter.connections().at(usbJobs).bytes;
        const QString mismatch = kvtest::goldenCaseMismatch(t("kot_usb_cups_80"), received);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The printer is named directly by its device name, so no saved record is set up for it. The
    // fake accepts each write, hence the empty list of messages.
    void bleTestPrint() {
        auto printing = m_provider->testPrintBluetooth(t("KV-BLE"), nullptr);
        QCoro::waitFor(std::move(printing));
        QCOMPARE(m_told, QStringList());
        const QString mismatch =
            kvtest::goldenCaseMismatch(t("ble_test_print"), m_bleWrites->accepted());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_MAIN(PrintGoldenTest)
#include "print_golden_test.moc"
