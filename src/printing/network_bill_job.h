// The bill on one network printer: its copies written row by row on the open connection, with
// the second-language rows the language mode asks for, then the delayed close.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/printer_record.h"
#include "printing/ticket_blocks.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

struct NetworkBillInput {
    PrinterRecord record{QString(), PrinterRecord::lanType(), QString()}; // id, bill, noCopies
    QString orderId;              // printed large at the top
    nlohmann::ordered_json order; // the OrderObject
    bool paid = false;
    double baseAmount = 0;   // subtotal_amount - discounted_amount, computed by the caller
    ShopTexts shop;          // name, address, phone, website (empty = unset)
    QString secondShopText;  // preference "secShopAddress"; empty = unset
    QString languageMode;    // preference "displayLanMenu": "primary", "secondary", "both" or other
    bool cashDrawer = false; // preference "isCashDrawerOpen"
    PaperWidth paper = PaperWidth::Mm80;
};

// Runs on a client whose connect answered `attempt`. A failed attempt only records the printer
// in `failedPrinterIds`. After "Success" it prints "noCopies" bills when the record takes bills,
// each ending with its cut and, with the cash drawer on, its kick, then waits the client's
// disconnect delay and closes; a network error on the way records the printer as failed. An
// order value of the wrong kind ends the job at that row with an error naming the key: the
// connection is closed at once and the printer is not recorded as failed.
QCoro::Task<Status> networkBillJob(QString attempt, NetworkPrinterClient& client,
                                   NetworkBillInput input, QStringList& failedPrinterIds);

} // namespace kv
