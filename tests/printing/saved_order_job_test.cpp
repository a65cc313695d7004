// A settled order's bill copies and KOT on one printer of each kind: the BLE buffer, the USB and
// paired sends, and the network job against a printer listener. The golden cases fix every byte;
// the other tests check the roles, copies, malformed orders and hostile texts on every transport.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "printing/saved_order_job.h"
#include "support/event_turns.h"
#include "support/golden_case.h"
#include "support/network_job_run.h"
#include "support/printer_listener.h"

#include <QDir>
#include <QTest>

using kv::NetworkPrinterClient;
using kv::PaperWidth;
using kv::PrinterRecord;
using kv::SavedOrderInput;
using kv::TicketEnding;
using kvtest::EscPosItem;
using kvtest::PrinterListener;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

const QByteArray resetBytes("\x1b\x40", 2);

QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A case's input.json: the record, the texts the caller passes and the shop.
SavedOrderInput inputFrom(const Json& in, const Json& order) {
    SavedOrderInput input;
    input.record = PrinterRecord(t("KV-1"), textOf(in["type"]), t("9100"));
    input.record.noCopies = in["noCopies"].get<int>();
    input.record.bill = in["bill"].get<bool>();
    input.record.kot = in["kot"].get<bool>();
    input.paper = textOf(in["paper"]) == t("58MM") ? PaperWidth::Mm58 : PaperWidth::Mm80;
    input.record.paper80 = input.paper == PaperWidth::Mm80;
    input.record.paper58 = !input.record.paper80;
    input.order = order;
    input.orderId = textOf(in["orderId"]);
    input.kotNumber = textOf(in["kotNumber"]);
    input.baseAmount = in["baseAmount"].get<double>();
    input.cashDrawer = in["cashDrawer"].get<bool>();
    const Json& shop = in["shop"];
    input.shop = {textOf(shop["name"]), textOf(shop["address"]), textOf(shop["phone"]),
                  textOf(shop["website"])};
    return input;
}

// A dine-in order of one line with a note, an option and an add-on, and one tax: for the
// behaviour checks.
SavedOrderInput smallInput(const QString& type) {
    SavedOrderInput input;
    input.record = PrinterRecord(t("127.0.0.1"), type, t("9100"));
    input.order = Json::parse(R"({
        "items": [{"order_item_qty": 2, "order_itemname": "Coffee", "order_size": "small",
                   "order_item_price": 4.5, "subTotal": 5, "item_notes": "hot",
                   "preference_names": ",Milk:Oat",
                   "custom_ids": [{"item_cust_category": "Syrup",
                                   "item_cust_values": "1 x Vanilla:$ 1,"}]}],
        "taxes": [{"tax_name": "VAT", "tax_amount": 1}],
        "subtotal_amount": "10.00", "total_amount": "11.00", "discounted_amount": "",
        "currency": "$", "delivery_datetime": "04 May 2024 08:10 AM", "user_name": "Asha",
        "user_mobile": "555", "user_address": "", "delivery_method": "Dine In",
        "table_no": "T2", "payment_method": "Card"})");
    input.orderId = t("1042");
    input.kotNumber = t("KP-7");
    input.baseAmount = 10;
    input.shop = {t("Kavrello Cafe"), t("12 Harbour Road"), t("555 0100"), t("kavrello.example")};
    input.cashDrawer = true;
    return input;
}

using JobRun = kvtest::NetworkJobRun;

JobRun runNetwork(const SavedOrderInput& input, bool listening = true,
                  PrinterListener::Mode mode = PrinterListener::Mode::Print) {
    return kvtest::runNetworkJob(&kv::networkSavedOrderJob, input, listening, mode);
}

// What one printer of the record's type receives: the BLE buffer, the USB or paired sends one
// after the other, or the bytes of the network connection (its connect reset first).
struct Received {
    kv::Status status;
    QByteArray bytes;
    QList<QByteArray> sends;
    QStringList failed;
};

Received receivedBy(const SavedOrderInput& input) {
    Received out;
    const QString type = input.record.type;
    if (type == PrinterRecord::bluetoothType()) {
        const auto buffer = kv::savedOrderBleBuffer(input);
        if (!buffer)
            out.status = buffer.error();
        else
            out.bytes = *buffer;
    } else if (type == PrinterRecord::lanType()) {
        const JobRun run = runNetwork(input);
        out.status = run.status;
        out.failed = run.failed;
        if (!run.connections.isEmpty()) out.bytes = run.connections.first().bytes;
    } else {
        const auto sends = kv::savedOrderSends(input, type == PrinterRecord::usbType()
                                                          ? TicketEnding::Usb
                                                          : TicketEnding::PairedBluetooth);
        if (!sends) {
            out.status = sends.error();
        } else {
            out.sends = *sends;
            for (const QByteArray& send : out.sends)
                out.bytes += send;
        }
    }
    return out;
}

int countOf(const kvtest::EscPosDecoded& decoded, EscPosItem::Kind kind) {
    int count = 0;
    for (const EscPosItem& item : decoded.items)
        count += item.kind == kind ? 1 : 0;
    return count;
}

// The printed lines that read `text` once trimmed.
int linesReading(const kvtest::EscPosDecoded& decoded, const QString& text) {
    int count = 0;
    for (const EscPosItem& line : decoded.lines())
        count += line.lineText().trimmed() == text ? 1 : 0;
    return count;
}

// The cut ending a ticket: USB tickets get theirs from the USB send, paired 80 mm ones are torn.
int cutsPerTicket(const QString& type, PaperWidth paper) {
    if (type == PrinterRecord::usbType()) return 0;
    if (type == PrinterRecord::pairedBluetoothType() && paper == PaperWidth::Mm80) return 0;
    return 1;
}

QStringList allTypes() {
    return {PrinterRecord::bluetoothType(), PrinterRecord::usbType(),
            PrinterRecord::pairedBluetoothType(), PrinterRecord::lanType()};
}

} // namespace

class SavedOrderJobTest : public QObject {
    Q_OBJECT

private slots:
    // Every byte one printer receives, one case folder per row.
    void goldenTickets_data() {
        QTest::addColumn<QString>("name");
        const QDir cases(kvtest::goldenCaseFolder(QString()));
        const QStringList names = cases.entryList({t("saved_order_*")}, QDir::Dirs);
        QVERIFY(names.size() >= 8);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void goldenTickets() {
        QFETCH(QString, name);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        const Json in = kvtest::goldenCaseJson(name, t("input.json"));
        QVERIFY2(!order.is_discarded() && !in.is_discarded(), qPrintable(name));
        const SavedOrderInput input = inputFrom(in, order);
        const Received got = receivedBy(input);
        QVERIFY2(got.status.ok(), qPrintable(got.status.errorMessage()));
        QVERIFY(got.failed.isEmpty());
        const int bills = input.record.noCopies;
        const QString type = input.record.type;
        if (type == PrinterRecord::usbType() || type == PrinterRecord::pairedBluetoothType()) {
            // One ticket a send, each from the printer's plain state.
            QCOMPARE(got.sends.size(), bills + 1);
            for (const QByteArray& send : got.sends)
                QVERIFY(send.startsWith(resetBytes));
        }
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(got.bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        QCOMPARE(linesReading(decoded, t("P A I D")), bills);
        QCOMPARE(linesReading(decoded, t("KOT")), 1);
        const bool kicks = input.cashDrawer && type != PrinterRecord::bluetoothType();
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), kicks ? bills : 0);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Beep), 0);
        const QString mismatch = kvtest::goldenCaseMismatch(name, got.bytes);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A role that is off gives no ticket and no failure, on every transport.
    void roles_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("bill");
        QTest::addColumn<bool>("kot");
        for (const QString& type : allTypes()) {
            const QByteArray tag = type.toUtf8();
            QTest::newRow(tag + " bill only") << type << true << false;
            QTest::newRow(tag + " KOT only") << type << false << true;
            QTest::newRow(tag + " neither") << type << false << false;
        }
    }
    void roles() {
        QFETCH(QString, type);
        QFETCH(bool, bill);
        QFETCH(bool, kot);
        SavedOrderInput input = smallInput(type);
        input.record.noCopies = 2;
        input.record.bill = bill;
        input.record.kot = kot;
        const Received got = receivedBy(input);
        QVERIFY2(got.status.ok(), qPrintable(got.status.errorMessage()));
        QVERIFY(got.failed.isEmpty());
        const int bills = bill ? 2 : 0;
        const int kots = kot ? 1 : 0;
        if (type == PrinterRecord::usbType() || type == PrinterRecord::pairedBluetoothType())
            QCOMPARE(got.sends.size(), bills + kots);
        if (!bill && !kot) {
            // The network printer only saw the connect's reset before the close.
            QCOMPARE(got.bytes, type == PrinterRecord::lanType() ? resetBytes : QByteArray());
            return;
        }
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(got.bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        QCOMPARE(linesReading(decoded, t("P A I D")), bills);
        QCOMPARE(linesReading(decoded, t("KOT")), kots);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut),
                 cutsPerTicket(type, input.paper) * (bills + kots));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick),
                 type == PrinterRecord::bluetoothType() ? 0 : bills);
        // The KOT comes after the last bill.
        if (bill && kot) {
            const QString text = decoded.text();
            QVERIFY(text.lastIndexOf(t("P A I D")) < text.indexOf(t("KP-7")));
        }
    }

    // A value of the wrong kind is an error naming it; the network printer keeps the rows made
    // before it, is closed at once and is listed as failed.
    void malformedOrder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("key");
        const QList<std::pair<const char*, const char*>> patches = {
            {R"({"items": [{"order_item_qty": 1, "order_itemname": "Tea", "order_item_price": 5, "subTotal": "abc"}]})",
             "subTotal"},
            {R"({"taxes": [{"tax_name": "VAT", "tax_amount": "x"}]})", "tax_amount"},
            {R"({"total_amount": "n/a"})", "total_amount"},
            {R"({"discounted_amount": "ten"})", "discounted_amount"},
            {R"({"items": "Tea"})", "items"},
            {R"({"taxes": {"VAT": 1}})", "taxes"},
            {"null", "order"},
        };
        for (const QString& type : allTypes()) {
            for (const auto& [patch, key] : patches)
                QTest::newRow(qPrintable(type + t(" ") + t(key))) << type << t(patch) << t(key);
        }
    }
    void malformedOrder() {
        QFETCH(QString, type);
        QFETCH(QString, patch);
        QFETCH(QString, key);
        SavedOrderInput input = smallInput(type);
        input.order.merge_patch(Json::parse(patch.toStdString()));
        const Received got = receivedBy(input);
        QVERIFY(!got.status.ok());
        QVERIFY2(got.status.errorMessage().contains(key), qPrintable(got.status.errorMessage()));
        if (type != PrinterRecord::lanType()) return;
        QCOMPARE(got.failed, QStringList{t("127.0.0.1")});
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(got.bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 0);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), 0);
    }

    // A wrong value in the bill's totals stops the network job after the item rows it printed.
    void networkKeepsTheRowsBeforeTheError() {
        SavedOrderInput input = smallInput(PrinterRecord::lanType());
        input.order["total_amount"] = "n/a";
        const JobRun run = runNetwork(input);
        QVERIFY(!run.status.ok());
        QCOMPARE(run.connections.size(), 1);
        QVERIFY(run.connections.first().closedNs >= 0);
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(run.connections.first().bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const QString text = decoded.text();
        QVERIFY2(text.contains(t("1 x Vanilla:$ 1")), qPrintable(text));
        QVERIFY(!text.contains(t("Sub Total")));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 0);
    }

    // Printer commands hidden in the order's texts print as nothing: the tickets' own resets,
    // cuts and kicks are the only commands.
    void controlBytesInTexts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<PaperWidth>("paper");
        for (const QString& type : allTypes()) {
            QTest::newRow(qPrintable(type + t(" 80"))) << type << PaperWidth::Mm80;
            QTest::newRow(qPrintable(type + t(" 58"))) << type << PaperWidth::Mm58;
        }
    }
    void controlBytesInTexts() {
        QFETCH(QString, type);
        QFETCH(PaperWidth, paper);
        SavedOrderInput input = smallInput(type);
        input.paper = paper;
        const std::string hostile("\x1bp030\x1dV0\x00!", 10);
        input.order["items"][0]["order_itemname"] = "Tea" + hostile;
        input.order["items"][0]["item_notes"] = "hot" + hostile;
        input.order["user_name"] = "Asha" + hostile;
        input.kotNumber = t("KP-7\x1b@");
        const Received got = receivedBy(input);
        QVERIFY2(got.status.ok(), qPrintable(got.status.errorMessage()));
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(got.bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        const bool ble = type == PrinterRecord::bluetoothType();
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Kick), ble ? 0 : 1);
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Cut), 2 * cutsPerTicket(type, paper));
        QCOMPARE(countOf(decoded, EscPosItem::Kind::Image), 0);
        const QString text = decoded.text();
        QVERIFY2(text.contains(t("Teap030V0!")), qPrintable(text));
        QVERIFY(text.contains(t("hotp030V0")));
        QVERIFY(text.contains(t("Ashap030V0!")));
        QVERIFY(text.contains(t("KP-7@")));
    }

    // A connect that failed lists the printer and writes nothing; so does a printer that drops
    // the connection once it was made.
    void networkPrinterFailures() {
        const SavedOrderInput input = smallInput(PrinterRecord::lanType());
        const JobRun refused = runNetwork(input, false);
        QVERIFY(refused.attempt != NetworkPrinterClient::successMessage());
        QVERIFY(refused.status.ok());
        QCOMPARE(refused.failed, QStringList{t("127.0.0.1")});
        QVERIFY(refused.connections.isEmpty());
        // Nothing was waited for: the job was over before the caller first waited.
        QVERIFY(refused.readyAtOnce);

        const JobRun dropped = runNetwork(input, true, PrinterListener::Mode::DropOnAccept);
        QCOMPARE(dropped.failed, QStringList{t("127.0.0.1")});
    }

    // An unset shop name or phone prints "null"; an unset address or website is left out.
    void shopTextsFromPreferences() {
        kvtest::TestFolders folders;
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::AppPref::setShopName(t("Kavrello Cafe")));
        const kv::ShopTexts shop = kv::savedOrderShopTexts();
        QCOMPARE(shop.name, t("Kavrello Cafe"));
        QCOMPARE(shop.phone, t("null"));
        QCOMPARE(shop.address, QString());
        QCOMPARE(shop.website, QString());
        kv::AppPref::resetForTests();
    }
};

QTEST_MAIN(SavedOrderJobTest)
#include "saved_order_job_test.moc"
