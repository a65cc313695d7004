/*
 * Turns a connect answer and an order into one kitchen ticket on the open connection, leaving
 * layout to KotTicketRows and the closing to the caller.
 */
#include "printing/network_kot_job.h"

#include "printing/kot_ticket.h"

#include <functional>
#include <utility>

namespace kv {

QCoro::Task<Status> networkKotJob(QString attempt, NetworkPrinterClient& client,
                                  NetworkKotInput input, QStringList& failedPrinterIds) {
    if (attempt != NetworkPrinterClient::successMessage()) {
        failedPrinterIds.append(input.record.id);
        co_return Status::success();
    }
    if (!input.record.kot) co_return Status::success();

    KotTicketInput kot;
    kot.form = KotForm::Network;
    kot.paper = input.paper;
    // The job owns `input`, so its fields can be moved out; `input.record` must be read before or
    // left unmoved.
    kot.kotNumber = std::move(input.kotNumber);
    kot.order = std::move(input.order);
    kot.shopName = std::move(input.shopName);
    kot.secondShopName = std::move(input.secondShopName);
    kot.languageMode = std::move(input.languageMode);
    // Holding the client by reference is enough, as the rows are written before this coroutine
    // returns.
    const std::function<Status(const QByteArray&)> write = [&client](const QByteArray& row) {
        return client.write(row);
    };
    co_return KotTicketRows(kot, write);
}

} // namespace kv
