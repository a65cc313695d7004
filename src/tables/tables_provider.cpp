#include "tables/tables_provider.h"

#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QDateTime>
#include <QDebug>

namespace kv {
namespace {

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> openBoxHandle(const QString& name) {
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "TablesProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

TablesProvider::TablesProvider(QObject* parent)
    : QObject(parent),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {
    const QDateTime now = QDateTime::currentDateTime();
    m_date = now.date();
    m_time = now.time();
}

// Filled in with the table store; until then every table reads as unknown.
QCoro::Task<nlohmann::ordered_json> TablesProvider::getAllTableList() {
    co_return nlohmann::ordered_json::array();
}

std::optional<QString> TablesProvider::getTableStatus(const QString&) const {
    return std::nullopt;
}

QString TablesProvider::getTableActiveOrderId(const QString&) const {
    return {};
}

Result<QString> TablesProvider::updateOrderListIntoOfflineTableList(const QString&, const QString&,
                                                                    const QString&, const QString&,
                                                                    const QString&, const QString&,
                                                                    const QString&, const QString&,
                                                                    bool) {
    return Error{QStringLiteral("no such table")};
}

Result<nlohmann::ordered_json> TablesProvider::getFinalOrderObj(const QString&, bool, bool) {
    return Error{QStringLiteral("no such table")};
}

Status TablesProvider::updateTableInfo(const QString&) {
    return Error{QStringLiteral("no such table")};
}

} // namespace kv
