// The bill of an online (web) order on 80 mm paper, for BLE printers and for network printers.
#pragma once

#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/ticket_blocks.h"

#include <nlohmann/json.hpp>

namespace kv {

// BLE: the copy starts with its own reset and resets between blocks. Network: no resets (the
// connection initialises the printer when it opens).
enum class OnlineTicketForm { Ble, Network };

// The rows of an online order's items ("OrderItemList"), in list order: quantity, name, rate and
// line total, then the name's further pieces, the note, the option groups of "preferences" and
// the choice groups of "customdetails". Fails, leaving the rows so far, when "price" or "amount"
// is not a number.
Status OnlineItemRows(EscPosBuilder& ticket, const nlohmann::ordered_json& orderItemList);

// Appends one complete copy of the online order's bill, ending with its cut and leaving the
// builder's styles as the next copy expects. Fails with an error naming the key when an amount
// is not a number; the rows built so far stay in the builder and the ticket is to be dropped.
Status OnlineBillTicket(EscPosBuilder& ticket, OnlineTicketForm form,
                        const nlohmann::ordered_json& onlineOrder, const ShopTexts& shop);

} // namespace kv
