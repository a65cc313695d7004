// The order history's state: the lists of open KOTs and settled orders and their filters.
#pragma once

#include "foundation/box.h"
#include "foundation/box_records.h"

#include <QDate>
#include <QObject>

namespace kv {

class OrderDetailsProvider : public QObject {
    Q_OBJECT
public:
    explicit OrderDetailsProvider(QObject* parent = nullptr);

    QDate selectedDate() const { return m_selectedDate; }
    bool isPastOrdersLoading() const { return m_isPastOrdersLoading; }
    const TypedBox<OfflineActiveOrderListModel>& orderBox() const { return m_orderBox; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }

signals:
    void changed();

private:
    QDate m_selectedDate;
    bool m_isPastOrdersLoading = false;
    TypedBox<OfflineActiveOrderListModel> m_orderBox;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
};

} // namespace kv
