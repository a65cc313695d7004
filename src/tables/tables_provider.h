// The dine-in tables' state: the table list, the chosen payment and the day the screens show.
#pragma once

#include "foundation/box.h"
#include "foundation/box_records.h"

#include <QDate>
#include <QObject>
#include <QTime>

namespace kv {

class TablesProvider : public QObject {
    Q_OBJECT
public:
    explicit TablesProvider(QObject* parent = nullptr);

    int paymentMethod() const { return m_paymentMethod; }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }

signals:
    void changed();

private:
    int m_paymentMethod = 111; // Cash
    QDate m_date;
    QTime m_time;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
};

} // namespace kv
