// A settled order's tickets on one printer: its bill copies, then its KOT, per transport.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/printer_record.h"
#include "printing/ticket_blocks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

struct SavedOrderInput {
    PrinterRecord record{QString(), QString(), QString()}; // id, type, port, bill, kot, noCopies
    nlohmann::ordered_json order;                          // the OrderObject
    QString orderId;                                       // the bill's big id row
    QString kotNumber;       // the KOT's number row; "null" prints an empty row
    double baseAmount = 0;   // subtotal_amount - discounted_amount (none given = 0), by the caller
    ShopTexts shop;          // savedOrderShopTexts(): name and phone "null" when unset
    bool cashDrawer = false; // preference "isCashDrawerOpen"
    PaperWidth paper = PaperWidth::Mm80;
};

// The shop texts as this print shows them: an unset name or phone prints "null", an unset
// address or website is left out (empty).
ShopTexts savedOrderShopTexts();

// BLE: the "noCopies" paid bills when the record takes bills, then one KOT when it takes KOTs, in
// one buffer that is written once to each matching device. Empty when both roles are off. An
// error when the order holds a value of the wrong kind.
Result<QByteArray> savedOrderBleBuffer(const SavedOrderInput& input);

// USB and paired Bluetooth: the sends in order, "noCopies" bills, then one KOT, each a whole
// ticket beginning with a reset. `ending` is TicketEnding::Usb (the USB send adds its own feed
// and cut) or TicketEnding::PairedBluetooth (80 mm: four empty lines; 58 mm: one and a cut).
// Every bill ends with the cash-drawer kick when it is on. An error as for the BLE buffer.
Result<QList<QByteArray>> savedOrderSends(const SavedOrderInput& input, TicketEnding ending);

// Runs on a client whose connect answered `attempt`. A failed attempt only records the printer
// in `failedPrinterIds`. After "Success" it writes the bills, each ending with its kick (when on)
// and its cut, then the KOT with its cut, as their rows are made, waits the client's disconnect
// delay and closes; a close that fails records the printer. An order value of the wrong kind or
// a failed write ends the job there: the rows before stay printed, the connection is closed at
// once, the printer is recorded and the error returned.
QCoro::Task<Status> networkSavedOrderJob(QString attempt, NetworkPrinterClient& client,
                                         SavedOrderInput input, QStringList& failedPrinterIds);

} // namespace kv
