// The dine-in tables' state: the table list, the chosen payment and the day the screens show.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box.h"
#include "foundation/box_records.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "menu/cart_line.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTime>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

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

    // The shop's tables from the second back end, kept and stored in the table box. The answer
    // is the table list; a failure is a one-element list holding its message.
    QCoro::Task<nlohmann::ordered_json> getAllTableList();
    const nlohmann::ordered_json& tableList() const { return m_tableList; }
    // Creates every table of the held server list that has no record yet; tables already
    // stored are left exactly as they are.
    void saveOnlineTablesToHive();
    // Stores a fresh free table under that number (replacing a stored one) and notifies.
    Status insertIntoOfflineTableList(const QString& tableNumber, bool isOnServer);

    // "Available", "Cooking", "Ready to Served" or "Served"; none when the table has no record.
    std::optional<QString> getTableStatus(const QString& tableNumber) const;
    // The order number stored on the table, as text (empty when none or no record).
    QString getTableActiveOrderId(const QString& tableNumber) const;
    // Appends a KOT of these lines to the table, marks it "Cooking" with this customer (an empty
    // orderNumber keeps the stored one), stores it and notifies; gives the new KOT id. Fails,
    // taking no KOT id, when the table has no record.
    Result<QString> updateOrderListIntoOfflineTableList(
        const QString& tableNumber, const QString& cartLinesJson, const QString& subtotalText,
        const QString& taxesJson, const QString& customerName, const QString& orderNumber,
        const QString& mobile, const QString& email, bool isSettled);
    // The table's "Dine In" order object built from all its KOTs; stores nothing. fillSettleForm
    // first puts the table's customer into the hub's settle form; useSettleForm takes the
    // customer from that form rather than from the cart's. Fails when the table has no record.
    Result<nlohmann::ordered_json> getFinalOrderObj(const QString& tableNumber, bool useSettleForm,
                                                    bool fillSettleForm);
    // Frees the table ("Available", no KOTs, customer, order number and settled mark emptied),
    // stores it and notifies. Fails when the table has no record.
    Status updateTableInfo(const QString& tableNumber);

    // The lines of a table's KOT list ("orderDetail" of each TableKot) with equal lines merged.
    static QList<CartLine> mergeAllKotItems(const nlohmann::ordered_json& kotList);
    // The tables of a table-list answer body: a second back-end envelope whose "data" is a list.
    static Result<nlohmann::ordered_json> tableListOf(const QString& body);
    // The e-mail entry of a table order; no screen binds it, so orders carry an empty e-mail.
    TextFieldModel& emailController() { return m_emailController; }
    // The time KOTs and order objects are stamped with. Unset: local time.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void changed();

private:
    // What getAllTableList makes of an answer that arrived.
    nlohmann::ordered_json takeTableListAnswer(int statusCode, const QString& body);
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    int m_paymentMethod = 111; // Cash
    TextFieldModel m_emailController;
    std::function<QDateTime()> m_clock;
    QDate m_date;
    QTime m_time;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
    nlohmann::ordered_json m_tableList = nlohmann::ordered_json::array();
};

} // namespace kv
