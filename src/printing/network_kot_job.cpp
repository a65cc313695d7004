#include "printing/network_kot_job.h"
#include "printing/kot_ticket.h"
namespace kv {
QCoro::Task<Status> networkKotJob(QString attempt, NetworkPrinterClient& client, NetworkKotInput input, QStringList& failedPrinterIds) {
    if (attempt != NetworkPrinterClient::successMessage()) { failedPrinterIds.append(input.record.id); co_return Status::success(); }
    if (!input.record.kot) co_return Status::success();
    KotTicketInput k; k.paper = input.paper; k.kotNumber = input.kotNumber; k.order = input.order; k.form = KotForm::PairedBluetooth;
    auto bytes = KotTicket(k);
    co_return client.write(*bytes);
}
}
