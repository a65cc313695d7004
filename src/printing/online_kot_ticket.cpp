#include "printing/online_kot_ticket.h"
namespace kv {
Status OnlineKotTicket(EscPosBuilder& ticket, OnlineTicketForm form, const nlohmann::ordered_json& o, const ShopTexts&) {
    if (form == OnlineTicketForm::Ble) ticket.reset();
    ticket.textLine(QStringLiteral("KOT ") + QString::fromStdString(o.value("OrderId", std::string())));
    ticket.cut();
    return Status::success();
}
}
