// The dine-in tables' state: the table records with their KOTs and reservations, their upload to
// the second back end, and the inputs the table dialogs keep for the whole run.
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

#include <chrono>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

class TablesProvider : public QObject {
    Q_OBJECT
public:
    explicit TablesProvider(QObject* parent = nullptr);

    int paymentMethod() const { return m_paymentMethod; }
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
    // The "orderTotalAmount" text of the table's last KOT; empty when it has none (or no record).
    QString getTotalAmountFromTableNumber(const QString& tableNumber) const;
    // The sum of the "orderTotalAmount" of every KOT of the table, read as numbers (0 for none).
    double getTableTotal(const QString& tableNumber) const;

    // Item void: removes the line at `position` of the table's KOT kotId, the one the cashier
    // chose and the caller computed newAmountText from (its "order_itemname" must still equal
    // itemName, letter case ignored). The KOT's taxes are recomputed from the lines left and it
    // moves to the end of the list with newAmountText, kotTime and kotStatus; a KOT left without
    // lines goes. Stores, refreshes order history's open KOTs (the hook below) and notifies.
    // Fails, with nothing changed, when the table, the KOT or that line is not there.
    Status deleteDineInOrderItem(const QString& tableNumber, const QString& itemName,
                                 const QString& kotId, const QString& kotTime,
                                 const QString& newAmountText, const QString& kotStatus,
                                 int position);
    // Order history lives in a later area: the application installs its open-KOT rebuild here.
    void setOpenKotsRefresh(std::function<void()> refresh) { m_openKotsRefresh = std::move(refresh); }

    // ---- upload to the second back end ----
    // How one table upload went: the HTTP status (0 when no answer came) and the envelope's
    // "message" (empty unless 200).
    struct TableUpload {
        int statusCode = 0;
        QString message;
        QString error; // the transport's or the decoder's message when there is no 200 answer
        bool ok() const { return statusCode == 200; }
    };
    // Posts the table (TableSaveRequest); the answer's "message" on 200, else an empty text.
    QCoro::Task<QString> saveNewtable(QString tableNumber);
    // The same upload, telling how it went.
    QCoro::Task<TableUpload> uploadTable(QString tableNumber);
    // The JSON text of the upload body for that table, keys in the server's order.
    static QByteArray tableSaveRequestBody(const QString& tableNumber);
    // Uploads every table whose on-server flag is false, in key order, pausing after starting
    // each upload; waits for every upload it started and sets the flag of each table answered
    // with 200. Answers how many of the tables it posted are still not on the server.
    QCoro::Task<int> syncPosOfflineTables();
    // The pause after starting each upload of a sync, 2 seconds unless set.
    void setUploadPause(int milliseconds) { m_uploadPauseMs = milliseconds < 0 ? 0 : milliseconds; }
    // Replaces that pause by a step of the caller's (tests watch the pacing with it).
    void setUploadPauseStep(std::function<QCoro::Task<void>()> step) { m_uploadPauseStep = std::move(step); }

    // ---- add-table dialog ----
    TextFieldModel& tableNumberController() { return m_tableNumberController; }
    // "1" to "9" become "01" to "09"; every other text is kept as typed.
    static QString normalizedTableNumber(const QString& typed);
    // The longest table number the box can key, in bytes of UTF-8.
    static constexpr int kMaxTableNumberBytes = 255;
    enum class AddTableResult {
        Added,         // stored; onServer tells whether the back end took it
        UploadFailed,  // online, but the upload got no answer: stored with the flag false
        AlreadyExists, // a table of that number is stored: nothing sent or stored
        Empty,         // nothing typed
        TooLong,       // more than kMaxTableNumberBytes bytes
        NotStored,     // the box refused the record
    };
    struct AddTableOutcome {
        AddTableResult result = AddTableResult::Empty;
        QString tableNumber; // after normalisation
        bool onServer = false;
        QString error;
    };
    // The add-table dialog's Add after its normalisation: checks the number, uploads it when
    // online (GeneralProvider) and stores the table; the flag is true only when online and the
    // upload answered 200.
    QCoro::Task<AddTableOutcome> addTable(QString tableNumber);

    // ---- reservations ----
    // Appends a reservation to the table and sets its "Reserved" mark. A free table is set to
    // "Available" with its customer fields emptied; a table with KOTs (or in another state) keeps
    // its state, customer and KOTs. Stores and notifies. Fails when the table has no record.
    Status addTableReservation(const QString& tableNumber, const QString& customerName,
                               const QString& customerPhone, const QString& bookingDate,
                               const QString& bookingTime);
    // Removes the reservation at position (position - 1 when countsFromOne), sets the mark by
    // whether any remain, stores and notifies. A position outside the list changes nothing and
    // fails.
    Status cancleReservation(const QString& tableNumber, int position, bool countsFromOne);
    // The overdue check: the positions, counted from zero, to hand to cancleReservation one after
    // another for the reservations of `today` ("dd/MM/yyyy") whose booking time plus 15 minutes
    // is at or before `now` (minutes only; a deadline past midnight is never reached; a time that
    // does not read "h:mm a" is never overdue).
    static QList<int> overdueReservations(const nlohmann::ordered_json& reservations,
                                          const QString& today, const QTime& now);
    // Runs the overdue check on the table's reservations at the provider's clock and cancels
    // what it finds. Answers how many were cancelled.
    int cancelOverdueReservations(const QString& tableNumber);
    // "h:mm a" in English whatever the interface language ("7:05 PM").
    static QString bookingTimeText(const QTime& time);
    static QString bookingDateText(const QDate& date); // "dd/MM/yyyy"

    // The reservation dialog's inputs, kept for the run.
    const std::optional<QString>& chosenReserveTable() const { return m_chosenReserveTable; }
    void chooseReserveTable(const QString& tableNumber);
    QDate pickedDate() const { return m_date; }
    QTime pickedTime() const { return m_time; }
    const QString& bookingDate() const { return m_bookingDate; }
    const QString& bookingTime() const { return m_bookingTime; }
    const QString& completePhoneNumber() const { return m_completePhoneNumber; }
    void setCompletePhoneNumber(const QString& number) { m_completePhoneNumber = number; }
    // A date or time the picker answered: kept as the picked one, written as the booking text
    // and shown in its field.
    void setPickedDate(const QDate& date);
    void setPickedTime(const QTime& time);
    // Where the date picker opens: the picked date, or today when that has passed.
    QDate datePickerStart() const;
    TextFieldModel& dateController() { return m_dateController; }
    TextFieldModel& timeController() { return m_timeController; }
    TextFieldModel& customerNameController() { return m_customerNameController; }
    TextFieldModel& mobileNumberController() { return m_mobileNumberController; }
    // After Reserve and on Cancel: no chosen table, no phone, date or time texts, empty fields;
    // the picked date and time stay where the pickers open next.
    void resetReservationInputs();
    // The moment the provider's clock says.
    QDateTime currentDateTime() const { return now(); }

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
    // Stores a changed copy of the table's record; fails when it has none or the box refuses.
    Status changeTable(const QString& tableNumber,
                       const std::function<bool(OfflineTableListModel&)>& change);
    // One upload of a sync: sets the table's on-server flag when the answer is 200.
    QCoro::Task<bool> uploadAndMark(QString tableNumber);
    // What getAllTableList makes of an answer that arrived.
    nlohmann::ordered_json takeTableListAnswer(int statusCode, const QString& body);
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    int m_paymentMethod = 111; // Cash
    TextFieldModel m_emailController;
    TextFieldModel m_tableNumberController;
    TextFieldModel m_dateController;
    TextFieldModel m_timeController;
    TextFieldModel m_customerNameController;
    TextFieldModel m_mobileNumberController;
    std::optional<QString> m_chosenReserveTable;
    QString m_bookingDate;
    QString m_bookingTime;
    QString m_completePhoneNumber;
    std::function<void()> m_openKotsRefresh;
    int m_uploadPauseMs = 2000;
    std::function<QCoro::Task<void>()> m_uploadPauseStep;
    std::function<QDateTime()> m_clock;
    QDate m_date;
    QTime m_time;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
    nlohmann::ordered_json m_tableList = nlohmann::ordered_json::array();
};

} // namespace kv
