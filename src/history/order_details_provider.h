// The order history's state: the lists of open KOTs and settled orders and their filters.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box.h"
#include "foundation/box_records.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <optional>

class QWidget;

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
    // The lists as the screens show them: the whole list after each rebuild, or a search result
    // a screen put there.
    const nlohmann::ordered_json& displayedActiveOrdersList() const;
    void setDisplayedActiveOrdersList(nlohmann::ordered_json list);
    const nlohmann::ordered_json& pastOrdersList() const { return m_pastOrdersList; }
    const QStringList& pastOrdersKeysList() const { return m_pastOrdersKeysList; }
    const nlohmann::ordered_json& displayedPastOrdersList() const { return m_displayedPastOrdersList; }
    void setDisplayedPastOrdersList(nlohmann::ordered_json list);
    // The first entry for each settled-order number, in the given order.
    static nlohmann::ordered_json removeDuplicateOrders(const nlohmann::ordered_json& list);

    // Which list the history shows: 2 active, 3 past.
    qint64 selectedOrderListTimeline() const { return m_selectedOrderListTimeline; }
    void updateSelectedOrderListTimeline(qint64 timeline);
    void updateSelectedOrderListOrderType(qint64 orderType);

    // The day picked for the settled-order list ("dd/MM/yyyy"; empty until one is picked).
    QString selectedDateText() const { return m_selectedDateText; }
    void setSelectedDateText(const QString& text);
    TextFieldModel& dateController() { return m_dateController; }
    // Asks for a day and fetches its settled orders.
    QCoro::Task<void> selectDate(QWidget* context);

    // The status and payment writes; an error when the record is not stored any more.
    QCoro::Task<Status> updatePastOrderPaymentMethod(int code, QString key);
    QCoro::Task<Status> updateTakeAwayKotStatus(QString orderNumber, QString kotNumber,
                                                QString status);
    QCoro::Task<Status> updateDeliveryKotStatus(QString orderNumber, QString kotNumber,
                                                QString status);
    QCoro::Task<Status> updateDineInKotStatus(QString tableNumber, QString kotNumber,
                                              QString status);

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
    std::optional<nlohmann::ordered_json> m_searchedActiveOrdersList;
    QStringList m_pastOrdersKeysList;
    nlohmann::ordered_json m_pastOrdersList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_displayedPastOrdersList = nlohmann::ordered_json::array();
    qint64 m_selectedOrderListTimeline = 2;
    QString m_selectedDateText;
    TextFieldModel m_dateController;
};

} // namespace kv
