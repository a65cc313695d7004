#include "printing/saved_order_job.h"
namespace kv {
namespace {
QByteArray savedStub(const SavedOrderInput& in, const QString& what) { EscPosBuilder t(in.paper); t.textLine(what + QStringLiteral(" ") + in.orderId); t.textLine(QStringLiteral("Thank You")); t.cut(); return t.bytes(); }
}
Result<QByteArray> savedOrderBleBuffer(const SavedOrderInput& in) { QByteArray b; if (in.record.bill) for (int i=0;i<in.record.noCopies;++i) b += savedStub(in, QStringLiteral("BILL")); if (in.record.kot) b += savedStub(in, QStringLiteral("KOT")); return b; }
Result<QList<QByteArray>> savedOrderSends(const SavedOrderInput& in, TicketEnding) { QList<QByteArray> l; if (in.record.bill) for (int i=0;i<in.record.noCopies;++i) l << savedStub(in, QStringLiteral("BILL")); if (in.record.kot) l << savedStub(in, QStringLiteral("KOT")); return l; }
QCoro::Task<Status> networkSavedOrderJob(QString attempt, NetworkPrinterClient& client, SavedOrderInput in, QStringList& failed) {
    if (attempt != NetworkPrinterClient::successMessage()) { failed.append(in.record.id); co_return Status::success(); }
    auto b = savedOrderBleBuffer(in); (void)client.write(*b);
    auto close = client.disconnectAfterDelay(); const Status c = co_await std::move(close); if (!c) failed.append(in.record.id);
    co_return Status::success();
}
}
