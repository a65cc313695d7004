// The order history's state: the lists of open KOTs and settled orders and their filters.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box.h"
#include "foundation/box_records.h"

#include <QDate>
#include <QObject>

#include <nlohmann/json.hpp>

namespace kv {

class OrderDetailsProvider : public QObject {
    Q_OBJECT
public:
    explicit OrderDetailsProvider(QObject* parent = nullptr);

    QDate selectedDate() const { return m_selectedDate; }
    bool isPastOrdersLoading() const { return m_isPastOrdersLoading; }
    // Set when a day is picked for the settled-order list; cleared once its lists are rebuilt
    // (or the day's download ended without them). Notifies.
    void setPastOrdersLoading(bool loading);
    // Rebuilds the list of open KOTs (one entry per KOT of each open take-away, delivery or table
    // order of the current shop, as the order-type filter admits them) and notifies.
    void initActiveOrdersList();
    // The ActiveKotEntry maps of the last rebuild: every take-away KOT, then every table's KOTs
    // table by table, then every home-delivery KOT, in box order.
    const nlohmann::ordered_json& activeOrdersList() const { return m_activeOrdersList; }
    // Which orders the lists admit: 1 all, 2 take-away, 3 home delivery, 4 dine-in.
    qint64 selectedOrderListOrderType() const { return m_selectedOrderListOrderType; }
    // Sets the filter and notifies; the next rebuild applies it.
    void setSelectedOrderListOrderType(qint64 orderType);
    // Rebuilds the settled-order lists, clears the loading flag and notifies.
    QCoro::Task<void> initPastOrdersKeysList();
    const TypedBox<OfflineActiveOrderListModel>& orderBox() const { return m_orderBox; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }

signals:
    void changed();

private:
    void appendOpenOrderKots(const QString& deliveryMethod, const QString& shopId);
    void appendTableKots(const QString& shopId);

    QDate m_selectedDate;
    bool m_isPastOrdersLoading = false;
    qint64 m_selectedOrderListOrderType = 1;
    TypedBox<OfflineActiveOrderListModel> m_orderBox;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
    nlohmann::ordered_json m_activeOrdersList = nlohmann::ordered_json::array();
};

} // namespace kv
