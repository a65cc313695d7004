#pragma once
#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/bill_ticket.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/printer_record.h"
#include "printing/ticket_blocks.h"
#include <QList>
#include <QStringList>
#include <nlohmann/json.hpp>
namespace kv {
struct SavedOrderInput {
    PrinterRecord record{QString(), QString(), QString()};
    nlohmann::ordered_json order;
    QString orderId;
    QString kotNumber;
    double baseAmount = 0;
    ShopTexts shop;
    bool cashDrawer = false;
    PaperWidth paper = PaperWidth::Mm80;
};
Result<QByteArray> savedOrderBleBuffer(const SavedOrderInput& input);
Result<QList<QByteArray>> savedOrderSends(const SavedOrderInput& input, TicketEnding ending);
QCoro::Task<Status> networkSavedOrderJob(QString attempt, NetworkPrinterClient& client, SavedOrderInput input, QStringList& failedPrinterIds);
}
