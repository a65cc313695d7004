#pragma once
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/online_bill_ticket.h"
#include "printing/ticket_blocks.h"
#include <nlohmann/json.hpp>
namespace kv {
Status OnlineKotTicket(EscPosBuilder& ticket, OnlineTicketForm form, const nlohmann::ordered_json& onlineOrder, const ShopTexts& shop);
}
