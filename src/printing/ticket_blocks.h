// The blocks tickets are made of, each appending its rows to the ticket, in two layouts.
#pragma once

#include "foundation/result.h"
#include "printing/esc_pos_builder.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// Compact: BLE printers (resets between blocks, customer as centred lines). Labelled: USB and
// paired Bluetooth printers (no resets, customer as a "Customer Info:" table).
enum class TicketLayout { Compact, Labelled };

// The transport a ticket goes to decides how each copy ends.
enum class TicketEnding { Ble, Usb, PairedBluetooth, Network };

// The shop's own texts at the head of every ticket; an empty address or website is not printed.
struct ShopTexts {
    QString name;
    QString address;
    QString phone;
    QString website;

    static ShopTexts fromPreferences();
};

// `deliveryDatetime` is the order's value as stored; `idStyle` prints the id row.
void TicketHeader(EscPosBuilder& ticket, TicketLayout layout, const QString& idText,
                  const nlohmann::ordered_json& deliveryDatetime, const ShopTexts& shop,
                  const TicketStyle& idStyle = BigIdStyle);
void CustomerBlock(EscPosBuilder& ticket, TicketLayout layout, const nlohmann::ordered_json& order);
// Fails, leaving the rows so far, when a price or sub-total is not a number.
Status ItemTable(EscPosBuilder& ticket, TicketLayout layout, const nlohmann::ordered_json& items);
// `baseAmount` is the sub-total after discount. Fails when an amount is not a number.
Status TotalsBlock(EscPosBuilder& ticket, TicketLayout layout, const nlohmann::ordered_json& order,
                   double baseAmount, bool paid);
void TicketFooter(EscPosBuilder& ticket, TicketLayout layout, TicketEnding ending, bool cashDrawer);

} // namespace kv
