// The kitchen order ticket of an online (web) order on 80 mm paper, for BLE and network printers.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/network_printer_client.h"
#include "printing/online_bill_ticket.h"
#include "printing/ticket_blocks.h"

#include <nlohmann/json.hpp>

namespace kv {

// Appends one complete KOT of the online order, ending with its cut. It is laid out for 80 mm
// whatever paper the printer's record names, so the builder must be an 80 mm one. The BLE form
// opens with its own reset; the network form sends none, the connection having reset the printer.
// Either way the builder is left in the plain style, as the next ticket expects. Fails before any
// row with an error naming the key when "OrderItemList" is not a list or an item's "quantity" is
// not a number (and when the builder is not for 80 mm).
Status OnlineKotTicket(EscPosBuilder& ticket, OnlineTicketForm form,
                       const nlohmann::ordered_json& onlineOrder, const ShopTexts& shop);

// The online KOT on a network printer whose connect answered `attempt`: after "Success" the
// ticket (already built in its network form) once, then the wait and the close; any other answer
// writes nothing and closes nothing. Fails with the network error of a write or of the close.
QCoro::Task<Status> networkOnlineKotJob(QString attempt, NetworkPrinterClient& client,
                                        QByteArray ticket);

} // namespace kv
