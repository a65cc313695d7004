// The walk every print takes over the saved printers, and the sends of each transport.
#include "printing/printer_provider.h"

#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "foundation/precise_pause.h"
#include "printing/bill_ticket.h"
#include "printing/blue_print.h"
#include "printing/kot_ticket.h"
#include "printing/network_bill_job.h"
#include "printing/network_kot_job.h"
#include "printing/network_printer_client.h"
#include "printing/online_bill_ticket.h"
#include "printing/online_kot_ticket.h"
#include "printing/print_reporter.h"
#include "printing/printer_connector.h"
#include "printing/saved_order_job.h"
#include "printing/ticket_values.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// Reports only to the diagnostics: no screen was given, or none is set up.
class LogReporter : public PrintReporter {
public:
    void noPrinterFound() override { qWarning().noquote() << "No Printer Found!"; }
    void printerFailed(const QString& id) override {
        qWarning().noquote() << "Please Check" << id << "Printer!";
    }
    // An ordinary toast is logged as information, while the other reports are warnings.
    void toast(const QString& message) override { qInfo().noquote() << message; }
    void failedToast(const QString& message) override { qWarning().noquote() << message; }
};

// The paper a record prints on: 80 mm before 58 mm; none when neither flag is set.
std::optional<PaperWidth> paperOf(const PrinterRecord& record) {
    if (record.paper80) return PaperWidth::Mm80;
    if (record.paper58) return PaperWidth::Mm58;
    return std::nullopt;
}

// The records a print walks; a damaged entry is skipped (PrinterRecord says so in the log).
QList<PrinterRecord> savedRecords() {
    // Reads the preferences rather than m_savedPrinterList, so a print works even before
    // fetchPrinterList() has run.
    return PrinterRecord::readAll(AppPref::getPrinterList());
}

// A printer that is sent tickets one job at a time starts each from a known state.
QByteArray withReset(PaperWidth paper, const QByteArray& ticket) {
    // The reset has to stand in front of the ticket, since it would undo any style set before it.
    // printBill() uses this for its USB and paired Bluetooth sends.
    EscPosBuilder start(paper);
    start.reset();
    return start.bytes() + ticket;
}

// Goes behind the ticket on the USB paths, in usbRecordPrint() and printEscPos(). Paired Bluetooth
// sends go out without it.
QByteArray feedAndCut(PaperWidth paper) {
    EscPosBuilder end(paper);
    end.feed();
    end.cut();
    return end.bytes();
}

// The amount a bill starts from: a subtotal of 500 with a discount of 50 gives 450, and a null or
// blank discount gives 500. A value that cannot be read as an amount is an error, which the
// callers turn into a failure toast before any printer is contacted.
Result<double> baseAmountOf(const Json& order) {
    const auto subtotal = ticketAmount(ticketField(order, "subtotal_amount"), "subtotal_amount");
    if (!subtotal) return subtotal.error();
    // No discount given (absent or empty) is no discount.
    const Json& discountValue = ticketField(order, "discounted_amount");
    if (discountValue.is_null() || ticketShown(discountValue).trimmed().isEmpty()) return *subtotal;
    const auto discount = ticketAmount(discountValue, "discounted_amount");
    if (!discount) return discount.error();
    return *subtotal - *discount;
}

QString printErrorText(const QString& error) {
    return QStringLiteral("PrinterError: ") + error;
}

// The walks treat an unknown type differently: printBill() reports "No Printer Found!" for it,
// while printKot() and printWithDevice() pass over it silently.
bool knownType(const PrinterRecord& record) {
    return record.type == PrinterRecord::lanType() ||
           record.type == PrinterRecord::bluetoothType() ||
           record.type == PrinterRecord::usbType() ||
           record.type == PrinterRecord::pairedBluetoothType();
}

// A preference as the kitchen and saved-order tickets print it: "null" when unset.
QString preferenceText(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("null"));
}

// The online tickets are laid out for 80 mm paper and go out over the network or BLE only: a
// printer of another transport, or one set up for 58 mm paper alone, cannot take them. A
// printer with no paper set gets the 80 mm layout.
bool takesOnlinePrint(const PrinterRecord& record) {
    const bool transport =
        record.type == PrinterRecord::lanType() || record.type == PrinterRecord::bluetoothType();
    // With both flags set or with neither the printer is taken; with only paper58 it is not. This
    // differs from paperOf(), where a record with neither flag has no paper and the other walks
    // skip it.
    return transport && (record.paper80 || !record.paper58);
}

// The printers an online print goes to. Empty, and the cashier is told "No Printer Found!", when
// neither a network address nor a BLE name is listed, or when no saved printer can take the
// ticket (the lists may name printers that were never saved).
QList<PrinterRecord> onlinePrintRecords() {
    // The two lists only decide whether there is a print at all; the targets come from the saved
    // records. One listed address is enough to open the way for every suitable saved printer,
    // listed or not.
    if (AppPref::getPrinterIPList().value_or(QStringList()).isEmpty() &&
        AppPref::getBluetoothPrinterList().value_or(QStringList()).isEmpty())
        return {};
    QList<PrinterRecord> records = savedRecords();
    records.removeIf([](const PrinterRecord& record) { return !takesOnlinePrint(record); });
    return records;
}

} // namespace

PrinterProvider::PrinterProvider(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward declares PrinterConnector, and destroying the owned
// connector needs the complete type.
PrinterProvider::~PrinterProvider() = default;

void PrinterProvider::adoptBleClient(std::unique_ptr<BleClient> client) {
    // The assignment destroys a client adopted earlier, so the plain pointer must be renewed
    // directly after it. Adopting null leaves the provider without a client.
    m_ownBleClient = std::move(client);
    m_bleClient = m_ownBleClient.get();
}

void PrinterProvider::adoptPrinterConnector(std::unique_ptr<PrinterConnector> connector) {
    // As with the BLE client, m_connector would point at a destroyed object if it were not renewed
    // here.
    m_ownConnector = std::move(connector);
    m_connector = m_ownConnector.get();
}

// Never returns null, and the callers rely on that: when no factory is set, or the factory makes
// nothing for this context, the reports go to the log.
std::unique_ptr<PrintReporter> PrinterProvider::reporterFor(QWidget* context) const {
    if (m_reporterFactory) {
        if (auto reporter = m_reporterFactory(context)) return reporter;
    }
    return std::make_unique<LogReporter>();
}

std::unique_ptr<NetworkPrinterClient> PrinterProvider::networkClient() const {
    // Each printer gets a client of its own, set up with the settings of this moment, so a later
    // setNetworkSettings() does not change a connection already under way.
    auto client = std::make_unique<NetworkPrinterClient>();
    client->setPort(m_network.port);
    client->setConnectTimeoutMs(m_network.connectTimeoutMs);
    client->setDisconnectDelayMs(m_network.disconnectDelayMs);
    return client;
}

// Turns a connector print into an answer that comes within m_connectorTimeout. The timer is the
// only thing awaited: it fires when the time is up, or at once when the answer arrives and
// restarts it with 0. With the default of 20000 ms, an answer after 2 seconds ends the wait at
// about 2 seconds. No member is read after the wait, so the provider may go meanwhile.
QCoro::Task<bool> PrinterProvider::connectorPrint(QString name, QString address, bool bluetooth,
                                                  QByteArray bytes) {
    if (!m_connector) co_return false;
    const PrinterKind kind = bluetooth ? PrinterKind::Bluetooth : PrinterKind::Usb;
    // The send runs on; the timer ends the wait early when it is done, or at the time-out.
    auto timer = std::make_shared<QTimer>();
    makePrecise(*timer).setSingleShot(true);
    auto answer = std::make_shared<std::optional<bool>>();
    PrinterInput input{name, address};
    auto sending = m_connector->print(std::move(input), kind, std::move(bytes));
    // The answer must be stored before the timer is restarted, since the coroutine wakes on the
    // timer and looks at the answer to tell a finished send from a time-out.
    std::function<void(bool)> done = [answer, timer](bool printed) {
        *answer = printed;
        timer->start(0);
    };
    std::move(sending).then(std::move(done));
    // A send that finished at once has already run the callback. Starting the long timer then
    // would replace the short one and hold the print for the full time-out.
    if (!answer->has_value()) {
        timer->start(m_connectorTimeout);
        co_await *timer;
    }
    // Still empty after the wait means the time-out fired. The printer counts as failed although
    // the send itself is not cancelled.
    if (!answer->has_value()) {
        qWarning().noquote() << "PrinterError: no answer from" << name << "in time";
        co_return false;
    }
    co_return answer->value();
}

// Sends one buffer to every connected device whose name equals the record's id. Two such devices
// and a repeat of 2 make four writes, one after another, and a single successful write gives true.
// The answer is false without a client, when the device query fails, when no name matches or when
// repeat is 0.
QCoro::Task<bool> PrinterProvider::bleTicketSend(PrinterRecord record,
                                                 std::shared_ptr<BluePrint> buffer, int repeat,
                                                 QString debugLine) {
    if (!m_bleClient) co_return false;
    auto query = m_bleClient->systemDevices();
    const auto devices = co_await std::move(query);
    if (!devices) {
        qWarning().noquote() << debugLine + devices.errorMessage();
        co_return false;
    }
    bool printed = false;
    buffer->setWriteTimeout(m_bleWriteTimeout);
    for (const auto& device : *devices) {
        // Names need not be unique, so the walk goes on after a match and serves every device of
        // that name.
        if (device->name() != record.id) continue;
        for (int copy = 0; copy < repeat; ++copy) {
            auto writing = buffer->printData(device);
            const Status written = co_await std::move(writing);
            if (written)
                printed = true;
            else
                qWarning().noquote() << debugLine + written.errorMessage();
        }
    }
    co_return printed;
}

// Walks the saved printers one after another, waiting for each before the next starts. Failed
// printers are collected and named in one report at the end, while a value that no ticket can show
// ends the walk at once with a failure toast instead.
QCoro::Task<void> PrinterProvider::printBill(QWidget* context, QString orderNumber, Json order,
                                             bool paid) {
    // Each wait gives the provider a chance to be destroyed. The reporter, the records and the
    // order belong to this coroutine and stay valid, but members and member functions may be used
    // only after self has been checked.
    QPointer<PrinterProvider> self(this);
    const std::unique_ptr<PrintReporter> reporter = reporterFor(context);
    // A copy taken once: printers added or removed while the print waits do not change this walk.
    const QList<PrinterRecord> records = savedRecords();
    if (records.isEmpty()) {
        reporter->noPrinterFound();
        co_return;
    }
    // Worked out before the first printer is reached, so an unusable amount leaves no printer with
    // a bill while others have none.
    const Result<double> base = baseAmountOf(order);
    if (!base) {
        qWarning().noquote() << printErrorText(base.errorMessage());
        reporter->failedToast(printErrorText(base.errorMessage()));
        co_return;
    }
    const Json items =
        ticketField(order, "items").is_array() ? ticketField(order, "items") : Json::array();
    const bool cashDrawer = AppPref::getCashDrawerSetting().value_or(false);
    QStringList failedPrinterIds;

    for (const PrinterRecord& record : records) {
        if (!self) co_return;
        const std::optional<PaperWidth> paper = paperOf(record);
        // Checked before paper and role, so a record of unknown type is reported even when it
        // would not have been asked for a bill. The walk then goes on to the next record.
        if (!knownType(record)) {
            reporter->noPrinterFound();
            continue;
        }
        // A printer without paper set, or without the bill role, is not asked.
        if (!paper || !record.bill) continue;

        // The part common to all transports. The branches for BLE, USB and paired Bluetooth add
        // layout and ending; the network branch fills its own input and takes only the shop texts
        // from here.
        BillTicketInput bill;
        bill.paper = *paper;
        bill.idText = orderNumber;
        bill.order = order;
        bill.baseAmount = *base;
        bill.paid = paid;
        bill.shop = ShopTexts::fromPreferences();
        bill.cashDrawer = cashDrawer;

        if (record.type == PrinterRecord::lanType()) {
            NetworkBillInput input;
            input.record = record;
            input.orderId = orderNumber;
            input.order = order;
            input.paid = paid;
            input.baseAmount = *base;
            input.shop = bill.shop;
            // An unset preference becomes an empty text for the bill, whereas printKot() hands the
            // word "null" to its ticket.
            input.secondShopText = AppPref::getSecShopName().value_or(QString());
            input.languageMode = AppPref::getDisplayLanMenu().value_or(QString());
            input.cashDrawer = cashDrawer;
            input.paper = *paper;
            const std::unique_ptr<NetworkPrinterClient> client = networkClient();
            auto connecting = client->connectToPrinter(record.id);
            // The connect answers with a text, not a status, and a failed attempt does not end the
            // branch: the text goes to the job along with the client.
            const QString attempt = co_await std::move(connecting);
            qDebug().noquote() << QStringLiteral("PrinterError1: ") + attempt;
            // The client and the failure list are locals of this coroutine and must outlive the
            // job, which holds because the job is awaited before the loop body ends. The input is
            // moved away and not used again.
            auto job = networkBillJob(attempt, *client, std::move(input), failedPrinterIds);
            const Status printed = co_await std::move(job);
            if (!printed) {
                // The order holds a value no ticket can show: no other printer would fare better.
                qWarning().noquote() << printErrorText(printed.errorMessage());
                // The job's wait may have outlasted the provider; the log line needs no provider,
                // but the cashier is only told while it still exists.
                if (self) reporter->failedToast(printErrorText(printed.errorMessage()));
                co_return;
            }
            continue;
        }

        if (record.type == PrinterRecord::bluetoothType()) {
            bill.layout = TicketLayout::Compact;
            bill.ending = TicketEnding::Ble;
            // Overrides the preference copied in above: a BLE bill is built without the cash
            // drawer whatever the setting says.
            bill.cashDrawer = false;
            const Result<QByteArray> ticket = BillTicket(bill);
            if (!ticket) {
                qWarning().noquote() << printErrorText(ticket.errorMessage());
                reporter->failedToast(printErrorText(ticket.errorMessage()));
                co_return;
            }
            auto buffer = std::make_shared<BluePrint>();
            buffer->add(*ticket);
            // The buffer holds one bill and the copies come from the repeat count, so 3 copies are
            // three writes of the same bytes.
            auto sending =
                bleTicketSend(record, buffer, record.noCopies, QStringLiteral("blu print error "));
            const bool printed = co_await std::move(sending);
            if (!self) co_return;
            if (!printed) failedPrinterIds.append(record.id);
            continue;
        }

        // USB and paired Bluetooth: one send per copy, each a whole ticket.
        const bool usb = record.type == PrinterRecord::usbType();
        bill.layout = TicketLayout::Labelled;
        bill.ending = usb ? TicketEnding::Usb : TicketEnding::PairedBluetooth;
        const Result<QByteArray> ticket = BillTicket(bill);
        if (!ticket) {
            qWarning().noquote() << printErrorText(ticket.errorMessage());
            reporter->failedToast(printErrorText(ticket.errorMessage()));
            co_return;
        }
        // Built once for all copies. usbRecordPrint() takes its ticket by value and adds the feed
        // and cut to its own copy, so they do not pile up here from one send to the next.
        const QByteArray bytes = withReset(*paper, *ticket);
        // Stricter than BLE, where one successful write is enough: here every copy has to succeed.
        // If the second of 3 copies fails, the third is still sent and the printer is listed as
        // failed once.
        bool allPrinted = true;
        for (int copy = 0; copy < record.noCopies; ++copy) {
            // USB printers are the spooler's queues of that name; paired ones are reached by
            // their address.
            auto sending = usb ? usbRecordPrint(record.id, bytes, *paper)
                               : connectorPrint(record.id, record.port, true, bytes);
            const bool printed = co_await std::move(sending);
            if (!self) co_return;
            allPrinted = allPrinted && printed;
        }
        if (!allPrinted) failedPrinterIds.append(record.id);
    }
    // One report for the whole print: when printers A and C failed, only C is named.
    if (!failedPrinterIds.isEmpty()) reporter->printerFailed(failedPrinterIds.last());
}

QCoro::Task<bool> PrinterProvider::usbRecordPrint(QString queue, QByteArray ticket,
                                                  PaperWidth paper) {
    // The ticket is this function's own copy, so the caller's bytes stay free of the ending and
    // can be sent again.
    ticket += feedAndCut(paper);
    // The address stays empty because a USB printer is found by its queue name alone.
    auto sending = connectorPrint(std::move(queue), QString(), false, std::move(ticket));
    co_return co_await std::move(sending);
}

// Follows the same walk as printBill() but needs no amounts, so nothing of the order is checked
// before the first printer. Connections are closed here, after the network job, and a failed close
// counts against the printer.
QCoro::Task<void> PrinterProvider::printKot(QWidget* context, QString kotId, Json order) {
    QPointer<PrinterProvider> self(this);
    const std::unique_ptr<PrintReporter> reporter = reporterFor(context);
    const QList<PrinterRecord> records = savedRecords();
    if (records.isEmpty()) {
        reporter->noPrinterFound();
        co_return;
    }
    QStringList failedPrinterIds;
    for (const PrinterRecord& record : records) {
        if (!self) co_return;
        const std::optional<PaperWidth> paper = paperOf(record);
        // A printer of another kind, without paper set or without the kitchen role is not asked.
        if (!knownType(record) || !paper || !record.kot) continue;
        const QString shopName = preferenceText(AppPref::getShopName());

        if (record.type == PrinterRecord::lanType()) {
            NetworkKotInput input;
            input.record = record;
            input.kotNumber = kotId;
            input.order = order;
            input.shopName = shopName;
            input.secondShopName = preferenceText(AppPref::getSecShopName());
            input.languageMode = preferenceText(AppPref::getDisplayLanMenu());
            input.paper = *paper;
            const std::unique_ptr<NetworkPrinterClient> client = networkClient();
            auto connecting = client->connectToPrinter(record.id);
            const QString attempt = co_await std::move(connecting);
            qDebug().noquote() << QStringLiteral("PrinterError1: ") + attempt;
            auto job = networkKotJob(attempt, *client, std::move(input), failedPrinterIds);
            const Status printed = co_await std::move(job);
            if (!self) co_return;
            // A failed network job marks only this printer as failed and the walk goes on, unlike
            // a ticket that cannot be built for the other transports below, which ends the whole
            // print.
            if (!printed) {
                qWarning().noquote() << printErrorText(printed.errorMessage());
                failedPrinterIds.append(record.id);
                // After a failed job the connection is closed without the usual delay before the
                // next printer is tried.
                auto closing = client->disconnectFromPrinter();
                (void)co_await std::move(closing);
                continue;
            }
            // The kitchen printer is held for the wait, a refused one too, then closed.
            auto closing = client->disconnectAfterDelay();
            const Status closed = co_await std::move(closing);
            if (!self) co_return;
            // The id may enter the list more than once; that does no harm, as only the last entry
            // is read.
            if (!closed) {
                qWarning().noquote() << printErrorText(closed.errorMessage());
                failedPrinterIds.append(record.id);
            }
            continue;
        }

        KotTicketInput kot;
        kot.paper = *paper;
        kot.kotNumber = kotId;
        kot.order = order;
        kot.shopName = shopName;
        // The last case can only be paired Bluetooth: unknown types were skipped at the top of the
        // loop and network printers have left through their own branch.
        kot.form = record.type == PrinterRecord::bluetoothType() ? KotForm::Ble
                   : record.type == PrinterRecord::usbType()     ? KotForm::Usb
                                                                 : KotForm::PairedBluetooth;
        const Result<QByteArray> ticket = KotTicket(kot);
        if (!ticket) {
            qWarning().noquote() << printErrorText(ticket.errorMessage());
            reporter->failedToast(printErrorText(ticket.errorMessage()));
            co_return;
        }
        bool printed = false;
        if (kot.form == KotForm::Ble) {
            // One KOT in the buffer, written once for every copy.
            auto buffer = std::make_shared<BluePrint>();
            buffer->add(*ticket);
            auto sending =
                bleTicketSend(record, buffer, record.noCopies, QStringLiteral("blu print error "));
            printed = co_await std::move(sending);
        } else if (kot.form == KotForm::Usb) {
            auto sending = usbRecordPrint(record.id, *ticket, *paper);
            printed = co_await std::move(sending);
        } else {
            auto sending = connectorPrint(record.id, record.port, true, *ticket);
            printed = co_await std::move(sending);
        }
        if (!self) co_return;
        // One place judges all three transports. For BLE, printed means at least one write
        // arrived; for the other two it is the answer to the single send.
        if (!printed) failedPrinterIds.append(record.id);
    }
    if (!failedPrinterIds.isEmpty()) reporter->printerFailed(failedPrinterIds.last());
}

// Prints bill and KOT together, each printer getting the sections its roles ask for. The record
// travels inside the input, so the roles reach the functions that build the job. Unlike
// printBill(), it also serves printers that have only the kitchen role.
QCoro::Task<void> PrinterProvider::printWithDevice(QWidget* context, Json order,
                                                   QString orderNumber, QString kotId) {
    QPointer<PrinterProvider> self(this);
    const std::unique_ptr<PrintReporter> reporter = reporterFor(context);
    const QList<PrinterRecord> records = savedRecords();
    if (records.isEmpty()) {
        reporter->noPrinterFound();
        co_return;
    }
    // Needed for every print here: an unusable amount ends it even when the saved printers take
    // only the KOT.
    const Result<double> base = baseAmountOf(order);
    if (!base) {
        qWarning().noquote() << printErrorText(base.errorMessage());
        reporter->failedToast(printErrorText(base.errorMessage()));
        co_return;
    }
    const bool cashDrawer = AppPref::getCashDrawerSetting().value_or(false);
    QStringList failedPrinterIds;
    for (const PrinterRecord& record : records) {
        if (!self) co_return;
        const std::optional<PaperWidth> paper = paperOf(record);
        // Neither section asked for: the printer gets nothing and is no failure.
        if (!knownType(record) || !paper || (!record.bill && !record.kot)) continue;
        SavedOrderInput input;
        input.record = record;
        input.order = order;
        input.orderId = orderNumber;
        input.kotNumber = kotId;
        input.baseAmount = *base;
        input.shop = savedOrderShopTexts();
        input.cashDrawer = cashDrawer;
        input.paper = *paper;

        if (record.type == PrinterRecord::lanType()) {
            const std::unique_ptr<NetworkPrinterClient> client = networkClient();
            auto connecting = client->connectToPrinter(record.id);
            const QString attempt = co_await std::move(connecting);
            qDebug().noquote() << QStringLiteral("PrinterError1: ") + attempt;
            // The input can be moved because this branch never returns to it. Failures have to
            // reach the list through the job, as the loop adds none for network printers.
            auto job = networkSavedOrderJob(attempt, *client, std::move(input), failedPrinterIds);
            const Status printed = co_await std::move(job);
            if (!self) co_return;
            // An error is only logged, and the remaining printers still get their turn.
            if (!printed) qWarning().noquote() << printErrorText(printed.errorMessage());
            continue;
        }
        if (record.type == PrinterRecord::bluetoothType()) {
            const Result<QByteArray> buffered = savedOrderBleBuffer(input);
            if (!buffered) {
                qWarning().noquote() << printErrorText(buffered.errorMessage());
                reporter->failedToast(printErrorText(buffered.errorMessage()));
                co_return;
            }
            // The bills and the KOT in one buffer, written once to each device of the name.
            auto buffer = std::make_shared<BluePrint>();
            buffer->add(*buffered);
            // The repeat is fixed at 1 rather than record.noCopies, because the buffer already
            // holds everything this printer is to print.
            auto sending = bleTicketSend(record, buffer, 1, QStringLiteral("blu print error "));
            const bool printed = co_await std::move(sending);
            if (!self) co_return;
            if (!printed) failedPrinterIds.append(record.id);
            continue;
        }
        // Network and BLE records have left the loop body by now, so a record that is not USB is
        // paired Bluetooth.
        const bool usb = record.type == PrinterRecord::usbType();
        const Result<QList<QByteArray>> sends =
            savedOrderSends(input, usb ? TicketEnding::Usb : TicketEnding::PairedBluetooth);
        if (!sends) {
            qWarning().noquote() << printErrorText(sends.errorMessage());
            reporter->failedToast(printErrorText(sends.errorMessage()));
            co_return;
        }
        // Starts as true, so an empty list of sends is no failure. Each ticket waits for the one
        // before it, which keeps their order on paper, and one failed send marks the printer while
        // the rest are still sent.
        bool allPrinted = true;
        for (const QByteArray& ticket : *sends) {
            auto sending = usb ? usbRecordPrint(record.id, ticket, *paper)
                               : connectorPrint(record.id, record.port, true, ticket);
            const bool printed = co_await std::move(sending);
            if (!self) co_return;
            allPrinted = allPrinted && printed;
        }
        if (!allPrinted) failedPrinterIds.append(record.id);
    }
    if (!failedPrinterIds.isEmpty()) reporter->printerFailed(failedPrinterIds.last());
}

// Sends the kitchen ticket of an online order to the suitable network and BLE printers. No list of
// failures is kept: a ticket that cannot be built or a failed job goes to the log, and the next
// printer is tried.
QCoro::Task<void> PrinterProvider::printKOTwithPOS(QWidget* context, Json onlineOrder) {
    QPointer<PrinterProvider> self(this);
    const QList<PrinterRecord> records = onlinePrintRecords();
    if (records.isEmpty()) {
        // Without a screen (the background print) there is nobody to tell.
        if (context) reporterFor(context)->noPrinterFound();
        co_return;
    }
    const QString noKotRole = QStringLiteral("please select KOT option in printer setting..!!");
    for (const PrinterRecord& record : records) {
        // The previous round may have waited long enough for the provider to go, and both branches
        // below call its member functions.
        if (!self) co_return;
        // onlinePrintRecords() lets only network and BLE records through, so anything that is not
        // a network printer is BLE here.
        const bool lan = record.type == PrinterRecord::lanType();
        if (!record.kot) {
            qDebug().noquote() << noKotRole;
            continue;
        }
        ShopTexts shop = ShopTexts::fromPreferences();
        // Replaces the name loaded just above so that an unset shop name prints as "null", as it
        // does on the ordinary KOT.
        shop.name = preferenceText(AppPref::getShopName());
        EscPosBuilder ticket(PaperWidth::Mm80);
        // Built anew for each printer because the form depends on its transport. A failure skips
        // this printer only.
        const Status built = OnlineKotTicket(
            ticket, lan ? OnlineTicketForm::Network : OnlineTicketForm::Ble, onlineOrder, shop);
        if (!built) {
            qWarning().noquote() << printErrorText(built.errorMessage());
            continue;
        }
        if (lan) {
            // One KOT on the connection, whatever the copies.
            const std::unique_ptr<NetworkPrinterClient> client = networkClient();
            auto connecting = client->connectToPrinter(record.id);
            const QString attempt = co_await std::move(connecting);
            qDebug().noquote() << QStringLiteral("PrinterError1: ") + attempt;
            auto job = networkOnlineKotJob(attempt, *client, ticket.takeBytes());
            const Status printed = co_await std::move(job);
            if (!printed) qWarning().noquote() << printErrorText(printed.errorMessage());
            continue;
        }
        auto buffer = std::make_shared<BluePrint>();
        buffer->add(ticket.bytes());
        // The answer is dropped on purpose: this print names no failed printers, and
        // bleTicketSend() has already logged any failed write.
        auto sending =
            bleTicketSend(record, buffer, record.noCopies, QStringLiteral("Errorrrr : "));
        (void)co_await std::move(sending);
    }
}

QCoro::Task<void> PrinterProvider::printEscPos(QByteArray bytes, PaperWidth paper) {
    // The pick only decides whether to print; the queue name is read from the preferences below.
    // Whoever sets the pick must store the name as well, or the bytes go to the queue stored
    // earlier.
    if (!m_chosenUsbPrinter) co_return;
    bytes += feedAndCut(paper);
    // With nothing stored, the connector is asked for a printer called "null".
    const QString name = AppPref::getUsbPrinter().value_or(QStringLiteral("null"));
    auto sending = connectorPrint(name, QString(), false, std::move(bytes));
    (void)co_await std::move(sending);
}

QCoro::Task<void> PrinterProvider::testPrintBluetooth(QString deviceName, QWidget* context) {
    // Only a device name is given, not a printer record, so there is no paper setting to follow
    // and the narrow width is used.
    EscPosBuilder ticket(PaperWidth::Mm58);
    ticket.horizontalRule();
    ticket.textLine(QStringLiteral("Printer connected successfully"), PlainStyle);
    ticket.horizontalRule();
    ticket.textLine(QStringLiteral("Powered by Kavrello"), LabelStyle);
    ticket.textLine(QStringLiteral("Thank You"), LabelStyle);
    ticket.emptyLines(2);
    ticket.beep();
    auto buffer = std::make_shared<BluePrint>();
    buffer->add(ticket.bytes());
    buffer->setWriteTimeout(m_bleWriteTimeout);
    // Made before the first wait, as are the write time-out and the device query. After it the
    // function uses nothing but its own locals, so it can finish even if the provider is gone.
    const std::unique_ptr<PrintReporter> reporter = reporterFor(context);
    // Only a failed write becomes a toast. A missing client, a failed query or no device of that
    // name ends the test without a message.
    if (!m_bleClient) co_return;
    auto query = m_bleClient->systemDevices();
    const auto devices = co_await std::move(query);
    if (!devices) co_return;
    for (const auto& device : *devices) {
        if (device->name() != deviceName) continue;
        qDebug().noquote() << QStringLiteral("Bluetooth Printer : ") + device->identifier();
        auto writing = buffer->printData(device);
        const Status written = co_await std::move(writing);
        if (!written) reporter->toast(QStringLiteral("Error : ") + written.errorMessage());
    }
}

// Sends the bill of an online order to the suitable network and BLE printers. The copies are made
// differently: a network printer gets all of them in one write, a BLE printer gets one bill
// written several times.
QCoro::Task<void> PrinterProvider::printWithDevicePOS(QWidget* context, Json onlineOrder) {
    QPointer<PrinterProvider> self(this);
    const QList<PrinterRecord> records = onlinePrintRecords();
    if (records.isEmpty()) {
        // Without a screen (the background print) there is nobody to tell.
        if (context) reporterFor(context)->noPrinterFound();
        co_return;
    }
    const QString noBillRole = QStringLiteral("please select Bill option in printer setting..!!");
    for (const PrinterRecord& record : records) {
        if (!self) co_return;
        const bool lan = record.type == PrinterRecord::lanType();
        if (!record.bill) {
            qDebug().noquote() << noBillRole;
            continue;
        }
        const ShopTexts shop = ShopTexts::fromPreferences();
        if (lan) {
            const std::unique_ptr<NetworkPrinterClient> client = networkClient();
            auto connecting = client->connectToPrinter(record.id);
            const QString attempt = co_await std::move(connecting);
            qDebug().noquote() << QStringLiteral("PrinterError1: ") + attempt;
            // The connect succeeded only if its text equals the client's success message.
            // Otherwise this printer is passed over before any ticket is built, with the attempt's
            // text in the log as the only trace.
            if (attempt != NetworkPrinterClient::successMessage()) continue;
            EscPosBuilder ticket(PaperWidth::Mm80);
            Status built;
            // All copies go into the same ticket, so 2 copies are two bills in one write. The
            // condition on built stops at the first bill that fails, and then none of them is
            // sent.
            for (int copy = 0; copy < record.noCopies && built; ++copy)
                built = OnlineBillTicket(ticket, OnlineTicketForm::Network, onlineOrder, shop);
            if (built) {
                // The write's outcome is kept in built and logged after the close, so a failed
                // write still goes through the delayed disconnect.
                built = client->write(ticket.takeBytes());
                // Awaited inside the loop body because the client is destroyed at its end; leaving
                // earlier would cut the wait before the disconnect short.
                auto closing = client->disconnectAfterDelay();
                const Status closed = co_await std::move(closing);
                if (!closed) qWarning().noquote() << printErrorText(closed.errorMessage());
            } else {
                // Nothing was written, so there is no output to wait for and the connection is
                // closed at once.
                auto closing = client->disconnectFromPrinter();
                (void)co_await std::move(closing);
            }
            if (!built) qWarning().noquote() << printErrorText(built.errorMessage());
            continue;
        }
        EscPosBuilder ticket(PaperWidth::Mm80);
        // Holds a single bill whatever the copy count, since bleTicketSend() repeats the buffer
        // record.noCopies times; adding the copies here too would turn 2 into 4.
        const Status built = OnlineBillTicket(ticket, OnlineTicketForm::Ble, onlineOrder, shop);
        if (!built) {
            qWarning().noquote() << printErrorText(built.errorMessage());
            continue;
        }
        auto buffer = std::make_shared<BluePrint>();
        buffer->add(ticket.bytes());
        auto sending =
            bleTicketSend(record, buffer, record.noCopies, QStringLiteral("Errorrrr : "));
        (void)co_await std::move(sending);
    }
}

} // namespace kv
