// The printed bill: its five blocks in order, for every copy of one print job.
#pragma once

#include "foundation/result.h"
#include "printing/ticket_blocks.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

struct BillTicketInput {
    TicketLayout layout = TicketLayout::Compact;
    PaperWidth paper = PaperWidth::Mm80;
    QString idText;
    nlohmann::ordered_json order;
    double baseAmount = 0;
    bool paid = false;
    ShopTexts shop;
    TicketEnding ending = TicketEnding::Ble;
    bool cashDrawer = false;
    int copies = 1;
    TicketStyle idStyle = BigIdStyle; // the id row at the top
};

// All copies of one job in one builder, each a complete ticket with its own ending; an error
// when the order holds an amount that is not a number.
Result<QByteArray> BillTicket(const BillTicketInput& input);

} // namespace kv
