// The order history's state: the lists of open KOTs and settled orders and their filters.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box.h"
#include "foundation/box_records.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "menu/menu_screen_provider.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class QWidget;

namespace kv {

class OrderDetailsProvider : public QObject {
    Q_OBJECT
public:
    explicit OrderDetailsProvider(QObject* parent = nullptr);

    // The numbers the list's timeline and order-type filter are kept as.
    enum Timeline : qint64 { ActiveTimeline = 2, PastTimeline = 3 };
    enum OrderTypeFilter : qint64 {
        AllOrders = 1,
        TakeAwayOrders = 2,
        DeliveryOrders = 3,
        DineInOrders = 4,
    };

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
    // Rebuilds the settled-order lists, clears the loading flag and notifies. Runs to its end
    // before it returns: it never waits.
    QCoro::Task<void> initPastOrdersKeysList();
    // The lists as the screens show them: the whole list after each rebuild, or a search result
    // a screen put there.
    const nlohmann::ordered_json& displayedActiveOrdersList() const;
    void setDisplayedActiveOrdersList(nlohmann::ordered_json list);
    const nlohmann::ordered_json& pastOrdersList() const { return m_pastOrdersList; }
    const QStringList& pastOrdersKeysList() const { return m_pastOrdersKeysList; }
    // The same entries as pastOrdersList: what the duplicate filter is given.
    const nlohmann::ordered_json& collectedPastOrdersList() const {
        return m_collectedPastOrdersList;
    }
    const nlohmann::ordered_json& displayedPastOrdersList() const {
        return m_displayedPastOrdersList;
    }
    void setDisplayedPastOrdersList(nlohmann::ordered_json list);
    // The first entry for each settled-order number, in the given order. A "pos_order_id" that
    // is not a decimal whole number stands for itself as written.
    static nlohmann::ordered_json removeDuplicateOrders(const nlohmann::ordered_json& list);
    // The entry of pastOrdersList whose "pos_order_id" is that settled-order key; null when none.
    const nlohmann::ordered_json* pastOrderEntry(const QString& key) const;
    // Where that settled order stands in displayedPastOrdersList now; none when it is not there.
    std::optional<int> displayedPastOrderPosition(const QString& key) const;

    // Which list the history shows: 2 active, 3 past.
    qint64 selectedOrderListTimeline() const { return m_selectedOrderListTimeline; }
    void updateSelectedOrderListTimeline(qint64 timeline);
    void updateSelectedOrderListOrderType(qint64 orderType);

    // The day picked for the settled-order list ("dd/MM/yyyy"; empty until one is picked).
    QString selectedDateText() const { return m_selectedDateText; }
    void setSelectedDateText(const QString& text);
    TextFieldModel& dateController() { return m_dateController; }
    // Asks for a day (1 January 2000 to today, opening on the last one picked), then forgets the
    // uploaded settled orders and fetches that day's from the back end. Dismissed: nothing
    // changes. However the fetch ends, the loading flag clears and the lists are read again from
    // the box.
    QCoro::Task<void> selectDate(QWidget* context);

    // The day picker selectDate opens: none when it was dismissed. The screens install a
    // calendar; unset, every pick reads as dismissed.
    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(
        QWidget* context, QDate earliest, QDate latest, QDate initial)>;
    static void setDatePicker(DatePicker picker);
    // Made while the context is still there; the toast it gives must stay safe to call after the
    // context has gone. Unset: the message goes to the diagnostics only.
    using FailedToastMaker = std::function<std::function<void(const QString&)>(QWidget* context)>;
    static void setFailedToastMaker(FailedToastMaker maker);
    // What the day download reports back to this object: the loading flag, the rebuild of the
    // settled-order lists and the failure toast over the context.
    MenuScreenProvider::PastOrdersHooks pastOrdersHooks(QWidget* context);
    // Takes the uploaded settled orders out of the box before a day's download; the orders not
    // uploaded yet stay, so that a later upload still sends them.
    void removeUploadedPastOrders();

    // The status and payment writes. A record that is no longer stored writes nothing, rebuilds
    // the list and answers the error "No Order Found!" (isRecordGone); a failed store write
    // answers its own error and changes nothing.
    QCoro::Task<Status> updatePastOrderPaymentMethod(int code, QString key);
    QCoro::Task<Status> updateTakeAwayKotStatus(QString orderNumber, QString kotNumber,
                                                QString status);
    QCoro::Task<Status> updateDeliveryKotStatus(QString orderNumber, QString kotNumber,
                                                QString status);
    QCoro::Task<Status> updateDineInKotStatus(QString tableNumber, QString kotNumber,
                                              QString status);
    static QString noOrderFoundText() { return QStringLiteral("No Order Found!"); }
    static bool isRecordGone(const Status& status);

    const TypedBox<OfflineActiveOrderListModel>& orderBox() const { return m_orderBox; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }

signals:
    void changed();

private:
    void appendOpenOrderKots(const QString& deliveryMethod, const QString& shopId);
    void appendTableKots(const QString& shopId);
    void rebuildPastOrders();
    Status writeOpenOrderKotStatus(const QString& orderNumber, const QString& kotNumber,
                                   const QString& status);
    Status writeTableKotStatus(const QString& tableNumber, const QString& kotNumber,
                               const QString& status);
    Status writePastOrderPayment(int code, const QString& key);

    QDate m_selectedDate;
    bool m_isPastOrdersLoading = false;
    qint64 m_selectedOrderListOrderType = AllOrders;
    TypedBox<OfflineActiveOrderListModel> m_orderBox;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
    nlohmann::ordered_json m_activeOrdersList = nlohmann::ordered_json::array();
    std::optional<nlohmann::ordered_json> m_searchedActiveOrdersList;
    QStringList m_pastOrdersKeysList;
    nlohmann::ordered_json m_pastOrdersList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_collectedPastOrdersList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_displayedPastOrdersList = nlohmann::ordered_json::array();
    qint64 m_selectedOrderListTimeline = ActiveTimeline;
    QString m_selectedDateText;
    TextFieldModel m_dateController;
};

} // namespace kv
