#include "printing/kot_ticket.h"
namespace kv {
Result<QByteArray> KotTicket(const KotTicketInput& input) {
    EscPosBuilder t(input.paper);
    if (input.form != KotForm::Ble) t.reset();
    t.textLine(QStringLiteral("KOT ") + input.kotNumber);
    t.textLine(QStringLiteral("Thank You"));
    if (input.form != KotForm::Usb) t.cut();
    return t.bytes();
}
}
