#pragma once
#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/printer_record.h"
#include <QStringList>
#include <nlohmann/json.hpp>
namespace kv {
struct NetworkKotInput {
    PrinterRecord record{QString(), PrinterRecord::lanType(), QString()};
    QString kotNumber;
    nlohmann::ordered_json order;
    QString shopName;
    QString secondShopName;
    QString languageMode;
    PaperWidth paper = PaperWidth::Mm80;
};
QCoro::Task<Status> networkKotJob(QString attempt, NetworkPrinterClient& client, NetworkKotInput input, QStringList& failedPrinterIds);
}
