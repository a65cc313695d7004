#include "tables/tables_provider.h"

#include <QLocale>

namespace kv {

using Json = nlohmann::ordered_json;

QString TablesProvider::getTotalAmountFromTableNumber(const QString&) const { return {}; }
double TablesProvider::getTableTotal(const QString&) const { return 0; }
Status TablesProvider::deleteDineInOrderItem(const QString&, const QString&, const QString&,
                                             const QString&, const QString&, const QString&,
                                             std::optional<int>) {
    return Error{QStringLiteral("not yet")};
}
QCoro::Task<QString> TablesProvider::saveNewtable(QString) { co_return QString(); }
QCoro::Task<TablesProvider::TableUpload> TablesProvider::uploadTable(QString) {
    co_return TableUpload{};
}
QByteArray TablesProvider::tableSaveRequestBody(const QString&) { return {}; }
QCoro::Task<int> TablesProvider::syncPosOfflineTables() { co_return 0; }
QString TablesProvider::normalizedTableNumber(const QString& typed) { return typed; }
QCoro::Task<TablesProvider::AddTableOutcome> TablesProvider::addTable(QString tableNumber) {
    AddTableOutcome outcome;
    outcome.tableNumber = tableNumber;
    if (auto s = insertIntoOfflineTableList(tableNumber, false); s)
        outcome.result = AddTableResult::Added;
    co_return outcome;
}
Status TablesProvider::addTableReservation(const QString&, const QString&, const QString&,
                                           const QString&, const QString&) {
    return Error{QStringLiteral("not yet")};
}
Status TablesProvider::cancleReservation(const QString&, int, bool) {
    return Error{QStringLiteral("not yet")};
}
QList<int> TablesProvider::overdueReservations(const Json&, const QString&, const QTime&) {
    return {};
}
int TablesProvider::cancelOverdueReservations(const QString&) { return 0; }
QString TablesProvider::bookingTimeText(const QTime& time) {
    return QLocale::c().toString(time, QStringLiteral("h:mm AP"));
}
QString TablesProvider::bookingDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
void TablesProvider::chooseReserveTable(const QString& tableNumber) {
    m_chosenReserveTable = tableNumber;
    emit changed();
}
void TablesProvider::setPickedDate(const QDate& date) {
    m_date = date;
    m_bookingDate = bookingDateText(date);
    m_dateController.setText(m_bookingDate);
}
void TablesProvider::setPickedTime(const QTime& time) {
    m_time = time;
    m_bookingTime = bookingTimeText(time);
    m_timeController.setText(m_bookingTime);
}
QDate TablesProvider::datePickerStart() const { return m_date; }
void TablesProvider::resetReservationInputs() {
    m_chosenReserveTable.reset();
    m_completePhoneNumber.clear();
    m_bookingDate.clear();
    m_bookingTime.clear();
    m_dateController.clear();
    m_timeController.clear();
    m_customerNameController.clear();
    m_mobileNumberController.clear();
}

} // namespace kv
