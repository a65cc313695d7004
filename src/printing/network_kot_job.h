// The KOT on one network printer: written row by row on the open connection, with the
// second-language rows the language mode asks for.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/printer_record.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

struct NetworkKotInput {
    PrinterRecord record{QString(), PrinterRecord::lanType(), QString()}; // id, kot
    QString kotNumber;
    nlohmann::ordered_json order;
    QString shopName;       // "null" when unset
    QString secondShopName; // preference "secShopAddress" as text; "null" when unset
    QString languageMode;   // "displayLanMenu": "primary", "secondary", "both" or other ("null")
    PaperWidth paper = PaperWidth::Mm80;
};

// Runs on a client whose connect answered `attempt`. A failed attempt only records the printer
// in `failedPrinterIds`. After "Success" a record with the KOT role gets one KOT, each row written
// as it is built; without the role nothing is written. The job neither waits nor closes: its
// caller closes the connection after every network record. A value of the wrong kind in the order
// (nothing is written then) or a failed write ends the job with an error.
QCoro::Task<Status> networkKotJob(QString attempt, NetworkPrinterClient& client,
                                  NetworkKotInput input, QStringList& failedPrinterIds);

} // namespace kv
