#pragma once
#include "foundation/result.h"
#include "printing/esc_pos_builder.h"
#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
namespace kv {
enum class KotForm { Ble, Usb, PairedBluetooth };
struct KotTicketInput {
    KotForm form = KotForm::Ble;
    PaperWidth paper = PaperWidth::Mm80;
    QString kotNumber;
    nlohmann::ordered_json order;
    QString shopName;
};
Result<QByteArray> KotTicket(const KotTicketInput& input);
}
