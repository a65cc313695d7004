#include "printing/printer_provider.h"

#include "foundation/app_pref.h"

namespace kv {

void PrinterProvider::loadSavedPrinters() {
    m_savedPrinterList = AppPref::getPrinterList();
    emit changed();
}

QCoro::Task<void> PrinterProvider::printBill(QWidget*, QString orderNumber,
                                             nlohmann::ordered_json order, bool paid) {
    PrintRequest request{PrintRequest::Kind::Bill, orderNumber, {}, std::move(order), paid};
    m_printRequests.append(request);
    emit printRequested(request);
    co_return;
}

QCoro::Task<void> PrinterProvider::printKot(QWidget*, QString kotId, nlohmann::ordered_json order) {
    PrintRequest request{PrintRequest::Kind::Kot, kotId, kotId, std::move(order), false};
    m_printRequests.append(request);
    emit printRequested(request);
    co_return;
}

QCoro::Task<void> PrinterProvider::printWithDevice(QWidget*, nlohmann::ordered_json order,
                                                   QString orderNumber, QString kotId) {
    PrintRequest request{PrintRequest::Kind::BillAndKot, orderNumber, kotId, std::move(order),
                         true};
    m_printRequests.append(request);
    emit printRequested(request);
    co_return;
}

void PrinterProvider::startPrintBill(QWidget* context, const QString& orderNumber,
                                     const nlohmann::ordered_json& order, bool paid) {
    [[maybe_unused]] auto task = printBill(context, orderNumber, order, paid);
}

void PrinterProvider::startPrintKot(QWidget* context, const QString& kotId,
                                    const nlohmann::ordered_json& order) {
    [[maybe_unused]] auto task = printKot(context, kotId, order);
}

} // namespace kv
