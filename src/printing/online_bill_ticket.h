// The online (web) order's bill on 80 mm paper, for BLE and network printers; its KOT reuses parts.
#pragma once

#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include "printing/ticket_blocks.h"

#include <QString>

#include <QMetaType>
#include <nlohmann/json.hpp>

namespace kv {

// BLE: the copy starts with its own reset and resets between blocks. Network: no resets (the
// connection initialises the printer when it opens).
enum class OnlineTicketForm { Ble, Network };

// An empty line of the BLE form; the network form prints a line of blanks in its place.
void OnlineEmptyLine(EscPosBuilder& ticket, OnlineTicketForm form);

// The ending every online ticket shares: the BLE form's reset, a rule, "Powered by Kavrello",
// "Thank You" and the cut alone (no drawer kick, no beep). It leaves the plain style.
void OnlineTicketFooter(EscPosBuilder& ticket, OnlineTicketForm form);

// A value of the online order or of one of its items as a ticket prints it (`ticketShown`).
QString OnlineShown(const nlohmann::ordered_json& map, const char* key);

// The web service's own words ("Online", "Home Delivery") decide a ticket's rows only when they
// are stored exactly so: the value is that very text.
bool OnlineIsText(const nlohmann::ordered_json& map, const char* key, const char* text);

// Which ticket an online item's groups go on. Bill: a value is all of its piece after the
// separator, and the rows sit in the name column of the 2/6/2/2 item rows. Kot: a value ends at a
// further separator, and the rows take the 10 units after a 2-unit indent.
enum class OnlineGroupLayout { Bill, Kot };

// The option groups of an online item's "preferences" ("Size:Large,Size:Small"), then the choice
// groups of its "customdetails" ("Toppings : Olive,Onion|Sauce : Mild"): each group's name row,
// then one row per value, groups in the order they first appear.
void OnlineGroupRows(EscPosBuilder& ticket, const nlohmann::ordered_json& item,
                     OnlineGroupLayout layout);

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

Q_DECLARE_METATYPE(kv::OnlineTicketForm)
