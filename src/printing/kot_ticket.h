// The kitchen order ticket (KOT) of an order, in the form each kind of printer receives it.
#pragma once

#include "foundation/result.h"
#include "printing/esc_pos_builder.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace kv {

// Ble: the compact form with its resets, one line per item name and a beep (80 mm) before the
// cut. Usb and PairedBluetooth: the column form, item names wrapped at 21 characters; a USB ticket
// has no ending (its send feeds and cuts), a paired one ends with a line and a cut (80 mm) or four
// lines (58 mm). Network: the column form as a network printer writes it, names whole, the
// second-language rows of `languageMode`, a beep (80 mm) and the cut.
enum class KotForm { Ble, Usb, PairedBluetooth, Network };

struct KotTicketInput {
    KotForm form = KotForm::Ble;
    PaperWidth paper = PaperWidth::Mm80;
    QString kotNumber;            // the text "null" prints an empty number row
    nlohmann::ordered_json order; // OrderObject-shaped
    QString shopName;             // preference "shopName" as text; "null" when unset
    // The network form only: preferences "secShopAddress" and "displayLanMenu" as text, "null"
    // when unset.
    QString secondShopName = QStringLiteral("null");
    QString languageMode = QStringLiteral("null");
};

// One complete KOT. The BLE, USB and paired forms start with a reset, since each is a job of its
// own; the network form relies on the reset its connection sent. An error naming the key when a
// value has the wrong kind ("items" or a line's "custom_ids" not a list, a line not a map,
// "user_name" or "preference_names" not a text); nothing is built then.
Result<QByteArray> KotTicket(const KotTicketInput& input);

// The same ticket handed to `row` one builder operation at a time, so a connection receives each
// row as it is built. The first failing call ends the ticket with its error.
Status KotTicketRows(const KotTicketInput& input,
                     const std::function<Status(const QByteArray&)>& row);

} // namespace kv
