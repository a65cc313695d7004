// The table state's KOT void, uploads, add-table check and reservations.
#include "tables/tables_provider.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/backend_urls.h"
#include "foundation/general_provider.h"
#include "foundation/json_decode.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "foundation/api_response.h"
#include "foundation/precise_pause.h"
#include "menu/menu_records.h"
#include "menu/order_records.h"

#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <vector>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// A missing key, a value that is not a string and a map that is not an object all give an empty
// text, so callers can compare the result without checking first. A number stored under the key
// also reads as empty, not as its digits.
QString textOf(const Json& map, const char* key) {
    if (!map.is_object()) return {};
    const auto found = map.find(key);
    return found != map.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                     : QString();
}

// Adding and cancelling a reservation both take the mark from here, so they write the same text; a
// table without reservations carries an empty mark instead.
QString reservedMark() {
    return QStringLiteral("Reserved");
}

// The taxes of the lines left in a KOT: each line's per-unit tax times its quantity, one entry
// per tax name in the order the names first appear.
QList<OrderTaxLine> taxesOfLines(const QList<CartLine>& lines) {
    // The two lists run in parallel: an index found in names is used in taxes, so both must grow
    // together. A line of quantity 2 with 5 of a tax and a line of quantity 1 with 3 of the same
    // tax give one entry of 2 * 5 + 1 * 3 = 13.
    QList<OrderTaxLine> taxes;
    QStringList names;
    for (const CartLine& line : lines) {
        const double quantity = static_cast<double>(line.orderItemQty());
        for (const ItemTaxLine& tax : line.itemTaxLines()) {
            const QString name = jsonTextForm(tax.taxname);
            const auto at = names.indexOf(name);
            if (at >= 0) {
                taxes[at].taxAmount += tax.taxamount * quantity;
            } else {
                names.push_back(name);
                taxes.push_back(OrderTaxLine{tax.taxname, tax.taxamount * quantity});
            }
        }
    }
    return taxes;
}

QUrl tableSaveAddress() {
    return BackendUrls::address(Backend::Second, QStringLiteral("/api/TableMaster/SaveDineInTable"));
}

QByteArray jsonContentType() {
    return QByteArrayLiteral("application/json");
}

// "h:mm a" in English: hour without a leading zero, minutes, AM or PM.
std::optional<QTime> readBookingTime(const QString& text) {
    // The C locale keeps AM and PM readable whatever language the device uses. The format must
    // stay the one bookingTimeText writes: "7:05 PM" reads as 19:05, and text in another form
    // gives nullopt, which overdueReservations never treats as overdue.
    const QTime time = QLocale::c().toTime(text.trimmed(), QStringLiteral("h:mm AP"));
    if (!time.isValid()) return std::nullopt;
    return time;
}

} // namespace

// Every edit of a stored table here goes through this read, change and write. The callback returns
// false to abandon the edit: the copy is dropped, nothing is written and no listener is told, even
// if the callback had already altered the copy.
Status TablesProvider::changeTable(const QString& tableNumber,
                                   const std::function<bool(OfflineTableListModel&)>& change) {
    const auto stored = m_tableBox.get(BoxKey(tableNumber));
    if (!stored) return Error{QStringLiteral("No table %1 is stored").arg(tableNumber)};
    // Changed on a copy, so a failed write leaves the stored table as it was.
    auto record = std::make_shared<OfflineTableListModel>(*stored);
    if (!change(*record)) return Error{QStringLiteral("Table %1 was not changed").arg(tableNumber)};
    if (auto written = m_tableBox.put(BoxKey(tableNumber), record); !written) return written;
    // Emitted only after the write, so a listener that reads the box again finds the new record.
    emit changed();
    return Status::success();
}

// Gives the amount of the last KOT in the list, not a sum: amounts of 100 and 250 give the text of
// 250, where getTableTotal gives 350. An unknown table or an empty list gives an empty text.
QString TablesProvider::getTotalAmountFromTableNumber(const QString& tableNumber) const {
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record || !record->kotList.is_array()) return {};
    QString last;
    for (const auto& kot : record->kotList) {
        last = jsonTextForm(kot.is_object() ? kot.value("orderTotalAmount", Json()) : Json());
        qDebug() << "Table" << tableNumber << "KOT amount:" << last;
    }
    return last;
}

// Adds the amounts of all KOTs of the table. An amount that cannot be read as a number counts as 0
// and does not stop the sum.
double TablesProvider::getTableTotal(const QString& tableNumber) const {
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record || !record->kotList.is_array()) return 0;
    double total = 0;
    for (const auto& kot : record->kotList)
        total += jsonRealValue(kot.is_object() ? kot.value("orderTotalAmount", Json()) : Json())
                     .value_or(0.0);
    return total;
}

// Voids one line of one KOT inside a single changeTable call, so the removed line, the new total
// and the new taxes are stored together or not at all. The total, time and status are written as
// the caller passes them; only the taxes are worked out here, from the lines that remain.
Status TablesProvider::deleteDineInOrderItem(const QString& tableNumber, const QString& itemName,
                                             const QString& kotId, const QString& kotTime,
                                             const QString& newAmountText, const QString& kotStatus,
                                             int position) {
    // Filled by the callback when it refuses, to replace changeTable's general message. It stays
    // empty when the table is unknown or the write fails, and then changeTable's own error is
    // returned.
    QString why;
    const Status changedTable = changeTable(tableNumber, [&](OfflineTableListModel& table) {
        if (!table.kotList.is_array()) return false;
        auto kot = std::find_if(table.kotList.begin(), table.kotList.end(),
                                [&](const Json& k) { return textOf(k, "kot") == kotId; });
        if (kot == table.kotList.end()) {
            why = QStringLiteral("the table has no KOT %1").arg(kotId);
            return false;
        }
        qDebug() << "this is kot" << kotId;
        // The lines are kept as JSON text inside the KOT, so they are decoded here and turned back
        // into text below. If no lines come out, no position can match and the table stays
        // unchanged.
        const Json decoded = decodeJsonOrDiscarded(textOf(*kot, "orderDetail"));
        QList<CartLine> lines = cartLinesFromJson(decoded);
        // The position names the line the cashier chose (two lines may share a name, and the new
        // total was computed from this one); the name guards against a list that changed under
        // the tile.
        const qsizetype at = position >= 0 && position < lines.size() &&
                                     lines[position].orderItemName().toLower() == itemName.toLower()
                                 ? position
                                 : -1;
        if (at < 0) {
            why = QStringLiteral("the KOT %1 has no line %2 there").arg(kotId, itemName);
            return false;
        }
        qDebug() << "this is item" << itemName;
        lines.removeAt(at);
        // Erasing invalidates the iterator, so the edited KOT is built from the arguments and the
        // remaining lines, not from the old element. It is appended at the end: voiding a line of
        // the first of KOTs A, B, C leaves B, C, A, and getTotalAmountFromTableNumber then reports
        // A.
        table.kotList.erase(kot);
        // A KOT whose only line was voided is not put back, so the whole KOT disappears from the
        // table.
        if (!lines.isEmpty()) {
            Json edited = Json::object();
            edited["kot"] = kotId.toStdString();
            edited["orderDetail"] = jsonText(toJsonList(lines));
            edited["orderTotalAmount"] = newAmountText.toStdString();
            edited["taxList"] = jsonText(toJsonList(taxesOfLines(lines)));
            edited["dateTime"] = kotTime.toStdString();
            edited["status"] = kotStatus.toStdString();
            table.kotList.push_back(std::move(edited));
        }
        return true;
    });
    if (!changedTable) {
        if (!why.isEmpty()) return Error{QStringLiteral("Nothing was voided: ") + why};
        return changedTable;
    }
    // Reached only once the void is stored, so the refresh sees the table without the line. The
    // callback is optional.
    if (m_openKotsRefresh) m_openKotsRefresh();
    return Status::success();
}

// ---- upload ----

QByteArray TablesProvider::tableSaveRequestBody(const QString& tableNumber) {
    const auto shopId = AppPref::getShopId();
    Json body = Json::object();
    body["id"] = 0;
    // Without a stored shop id the member is still sent, as JSON null.
    body["shop_id"] = shopId ? Json(shopId->toStdString()) : Json(nullptr);
    body["table_no"] = tableNumber.toStdString();
    body["no_of_seats"] = "4";
    body["status"] = "1";
    return QByteArray::fromStdString(jsonText(body));
}

// The number is taken by value because the coroutine may outlive the caller's argument. After the
// wait only locals are used, so this runs to its end even if the provider is gone; callers that go
// on to use the provider must check that themselves.
QCoro::Task<TablesProvider::TableUpload> TablesProvider::uploadTable(QString tableNumber) {
    QUrl address = tableSaveAddress();
    qDebug() << "SaveDineInTable:" << diagnosticPath(address);
    QByteArray body = tableSaveRequestBody(tableNumber);
    QByteArray contentType = jsonContentType();
    const auto answer = co_await httpPost(std::move(address), std::move(body), std::move(contentType));
    TableUpload upload;
    if (!answer) {
        upload.error = answer.errorMessage();
        qDebug() << "SaveDineInTable got no answer:" << upload.error;
        co_return upload;
    }
    upload.statusCode = answer->statusCode;
    // The status code is recorded before this test, so callers can tell an answer with another
    // status from no answer at all. The message is read only from a 200 answer.
    if (answer->statusCode != 200) {
        qDebug() << "the Url is not valid: SaveDineInTable answered" << answer->statusCode;
        co_return upload;
    }
    qDebug() << "Successfully completed";
    const auto json = parseAnswerJson(answer->text);
    const auto envelope = json ? NewApiReponse::fromJson(*json) : Result<NewApiReponse>(json.error());
    // An answer that is no JSON or no valid envelope leaves the message unset, but the status
    // stays 200.
    if (envelope) upload.message = envelope->message;
    co_return upload;
}

// Only uploads; nothing is stored or marked locally. An empty text means that the upload did not
// succeed or that the answer carried no message.
QCoro::Task<QString> TablesProvider::saveNewtable(QString tableNumber) {
    auto run = uploadTable(std::move(tableNumber));
    const TableUpload upload = co_await std::move(run);
    co_return upload.ok() ? upload.message : QString();
}

QCoro::Task<bool> TablesProvider::uploadAndMark(QString tableNumber) {
    QPointer<TablesProvider> self(this);
    auto run = uploadTable(tableNumber);
    const TableUpload upload = co_await std::move(run);
    // The provider may have been destroyed during the upload, so this must come before
    // changeTable, which uses its box.
    if (!self || !upload.ok()) co_return false;
    // changeTable reads the record afresh after the wait, so edits made to the table during the
    // upload are kept. If marking fails, isOnServer stays unset and the next syncPosOfflineTables
    // uploads the table again.
    const Status marked = changeTable(tableNumber, [](OfflineTableListModel& table) {
        table.isOnServer = true;
        return true;
    });
    if (!marked) qDebug() << "Table" << tableNumber << "uploaded, not marked:" << marked.errorMessage();
    co_return marked.ok();
}

// Starts an upload for each table not yet on the server, spaced by a pause but free to overlap,
// then collects the results. With five tables, two of them already on the server and one of the
// three uploads failing, it returns 1.
QCoro::Task<int> TablesProvider::syncPosOfflineTables() {
    QPointer<TablesProvider> self(this);
    // The keys are a snapshot, as the box may change during the pauses. Each record is read again
    // on its turn, so a table removed or marked meanwhile is skipped.
    const QList<BoxKey> keys = m_tableBox.keys();
    // A QCoro task starts running when its coroutine is called; it is kept here so that its result
    // can be awaited after the loop.
    std::vector<QCoro::Task<bool>> uploads;
    for (const BoxKey& key : keys) {
        const QString number = key.toString();
        qDebug() << "Table No :: " << number;
        const auto record = m_tableBox.get(key);
        if (!record || record->isOnServer) continue;
        uploads.push_back(uploadAndMark(number)); // runs on while the loop pauses
        // A step that has been set replaces the timed pause; without one, a pause of 0 or less
        // starts the next upload at once.
        if (m_uploadPauseStep) {
            auto step = m_uploadPauseStep();
            co_await std::move(step);
        } else if (const int pauseMs = m_uploadPauseMs; pauseMs > 0) {
            auto pause = pauseFor(std::chrono::milliseconds(pauseMs));
            co_await std::move(pause);
        }
        // The next turn would read members of a destroyed provider. Leaving the loop still lets
        // the uploads already started be awaited below.
        if (!self) break;
    }
    // Every upload started is waited for, so the caller's dialog closes on the whole outcome.
    int left = 0;
    for (auto& upload : uploads)
        if (!co_await std::move(upload)) ++left;
    if (self) emit self->changed();
    co_return left;
}

// ---- add-table ----

QString TablesProvider::normalizedTableNumber(const QString& typed) {
    // A single digit from 1 to 9 gets a leading zero, so "7" becomes "07". "0", "12", letters and
    // text with blanks pass unchanged.
    if (typed.size() == 1 && typed[0] >= QLatin1Char('1') && typed[0] <= QLatin1Char('9'))
        return QLatin1Char('0') + typed;
    return typed;
}

// Checks the number, uploads it when online, then stores the table locally whether or not the
// upload succeeded. The number is normalized first, so typing "7" finds an existing "07".
QCoro::Task<TablesProvider::AddTableOutcome> TablesProvider::addTable(QString tableNumber) {
    AddTableOutcome outcome;
    outcome.tableNumber = normalizedTableNumber(tableNumber);
    const QString number = outcome.tableNumber;
    if (m_tableBox.containsKey(BoxKey(number))) {
        outcome.result = AddTableResult::AlreadyExists;
        co_return outcome;
    }
    if (number.isEmpty()) {
        outcome.result = AddTableResult::Empty;
        co_return outcome;
    }
    // The limit counts UTF-8 bytes, not characters, so an accented letter uses more than one. A
    // number of exactly the limit is accepted.
    if (number.toUtf8().size() > kMaxTableNumberBytes) {
        outcome.result = AddTableResult::TooLong;
        co_return outcome;
    }
    QPointer<TablesProvider> self(this);
    GeneralProvider& general = AppRegistry::get<GeneralProvider>();
    general.checkNetwork();
    bool onServer = false;
    bool uploadFailed = false;
    // Offline, the upload is skipped and the table is stored with onServer false, which leaves it
    // for syncPosOfflineTables to send.
    if (general.isOnline()) {
        auto run = uploadTable(number);
        const TableUpload upload = co_await std::move(run);
        if (!self) {
            outcome.result = AddTableResult::NotStored;
            outcome.error = QStringLiteral("The table state ended during the upload");
            co_return outcome;
        }
        onServer = upload.ok() && AppRegistry::get<GeneralProvider>().isOnline();
        // A status of 0 stands for no answer at all. An answer with an error status such as 500
        // does not count as UploadFailed.
        uploadFailed = upload.statusCode == 0;
        // Added elsewhere while the upload ran (a second dialog, the server import).
        if (m_tableBox.containsKey(BoxKey(number))) {
            outcome.result = AddTableResult::AlreadyExists;
            co_return outcome;
        }
    }
    if (auto stored = insertIntoOfflineTableList(number, onServer); !stored) {
        outcome.result = AddTableResult::NotStored;
        outcome.error = stored.errorMessage();
        co_return outcome;
    }
    outcome.onServer = onServer;
    outcome.result = uploadFailed ? AddTableResult::UploadFailed : AddTableResult::Added;
    co_return outcome;
}

// ---- reservations ----

Status TablesProvider::addTableReservation(const QString& tableNumber, const QString& customerName,
                                           const QString& customerPhone, const QString& bookingDate,
                                           const QString& bookingTime) {
    // The date and time should be texts from bookingDateText and bookingTimeText:
    // overdueReservations compares the date as text and parses the time, and a reservation written
    // in another form is never found overdue.
    return changeTable(tableNumber, [&](OfflineTableListModel& table) {
        Json reservation = Json::object();
        reservation["reservation_table_number"] = tableNumber.toStdString();
        reservation["customer_name"] = customerName.toStdString();
        reservation["customer_phone"] = customerPhone.toStdString();
        reservation["booking_date"] = bookingDate.toStdString();
        reservation["booking_time"] = bookingTime.toStdString();
        reservation["status"] = "Cooking";
        // Appending to a JSON value that is neither null nor an array would throw, so any other
        // kind is replaced by an empty list.
        if (!table.reservationList.is_array()) table.reservationList = Json::array();
        table.reservationList.push_back(std::move(reservation));
        table.reservationMark = reservedMark();
        // A table being served keeps its order: the booking is for later.
        const bool free = table.tableStatus == QStringLiteral("Available") &&
                          (!table.kotList.is_array() || table.kotList.empty());
        // Only a table that is Available and has no KOT gets its guest and spare texts cleared;
        // for any other table just the reservation and the mark are added.
        if (free) {
            table.tableStatus = QStringLiteral("Available");
            table.tableNumber = tableNumber;
            table.spareText1.clear();
            table.spareText2.clear();
            table.guestName.clear();
            table.guestMobile.clear();
        }
        return true;
    });
}

Status TablesProvider::cancleReservation(const QString& tableNumber, int position,
                                         bool countsFromOne) {
    // Callers count either from one or from zero. Position 1 counted from one is index 0, and
    // position 0 counted from one becomes -1 and is refused.
    const int at = countsFromOne ? position - 1 : position;
    qDebug() << "Count : " << position;
    bool inside = false;
    const Status cancelled = changeTable(tableNumber, [&](OfflineTableListModel& table) {
        if (!table.reservationList.is_array() || at < 0 ||
            at >= static_cast<int>(table.reservationList.size()))
            return false;
        inside = true;
        table.reservationList.erase(table.reservationList.begin() + at);
        // The mark stays as long as one reservation is left.
        table.reservationMark = table.reservationList.empty() ? QString() : reservedMark();
        qDebug() << "is = " << table.reservationMark;
        return true;
    });
    // Only a position outside the list of an existing table gets this message; an unknown table or
    // a failed write keeps changeTable's error.
    if (!cancelled && !inside && m_tableBox.containsKey(BoxKey(tableNumber)))
        return Error{QStringLiteral("Table %1 has no reservation at %2").arg(tableNumber).arg(position)};
    return cancelled;
}

// The positions are meant to be cancelled one after another in the order given, each already
// allowing for the removals before it. If the first and third of three reservations are overdue
// the result is 0, 1: once the first is gone, the third stands at index 1.
QList<int> TablesProvider::overdueReservations(const Json& reservations, const QString& today,
                                               const QTime& now) {
    QList<int> cancellations;
    if (!reservations.is_array()) return cancellations;
    // Minutes only, as the booking time is written.
    const int nowMinutes = now.hour() * 60 + now.minute();
    int position = 0; // where the examined reservation stands once earlier ones are gone
    for (const auto& reservation : reservations) {
        bool overdue = false;
        // Only bookings dated today are examined, and the dates must match as text.
        if (textOf(reservation, "booking_date") == today) {
            if (const auto booked = readBookingTime(textOf(reservation, "booking_time"))) {
                // A booking lapses 15 minutes after its time. 7:00 PM is minute 1140 with deadline
                // 1155, so it is overdue from 19:15 on, not at 19:14. For 11:50 PM the deadline is
                // 1445, beyond the day's 1440 minutes.
                const int deadline = booked->hour() * 60 + booked->minute() + 15;
                // A deadline past midnight belongs to the next day and is never reached.
                overdue = deadline < 24 * 60 && nowMinutes >= deadline;
                qDebug() << "Reservation at" << textOf(reservation, "booking_time")
                         << "deadline (minutes):" << deadline << "now:" << nowMinutes;
            }
        }
        if (overdue)
            cancellations.push_back(position);
        else
            ++position;
    }
    return cancellations;
}

int TablesProvider::cancelOverdueReservations(const QString& tableNumber) {
    const auto record = m_tableBox.get(BoxKey(tableNumber));
    if (!record) return 0;
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight.
    const QDateTime at = now();
    const QList<int> positions =
        overdueReservations(record->reservationList, bookingDateText(at.date()), at.time());
    int cancelled = 0;
    // The order must be kept, since each position assumes that the earlier cancellations were
    // made. Each one is a separate write, and only those that succeed are counted.
    for (int position : positions)
        if (cancleReservation(tableNumber, position, false)) ++cancelled;
    return cancelled;
}

// Writes the form that readBookingTime parses, in the C locale: 19:05 becomes "7:05 PM". The two
// formats must change together.
QString TablesProvider::bookingTimeText(const QTime& time) {
    return QLocale::c().toString(time, QStringLiteral("h:mm AP"));
}

QString TablesProvider::bookingDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

void TablesProvider::chooseReserveTable(const QString& tableNumber) {
    qDebug().noquote() << "==================== Reserve Table Number :" << tableNumber;
    m_chosenReserveTable = tableNumber;
    emit changed();
}

// Keeps the date, its stored text and the input field in step. No listener is told through
// changed().
void TablesProvider::setPickedDate(const QDate& date) {
    m_date = date;
    m_bookingDate = bookingDateText(date);
    m_dateController.setText(m_bookingDate);
    qDebug().noquote() << "==================== Date :" << m_bookingDate;
}

void TablesProvider::setPickedTime(const QTime& time) {
    m_time = time;
    m_bookingTime = bookingTimeText(time);
    m_timeController.setText(m_bookingTime);
    qDebug().noquote() << "==================== Time = " << m_bookingTime;
}

// A date picked earlier that has since passed is replaced by today, so the picker never opens on a
// past day.
QDate TablesProvider::datePickerStart() const {
    const QDate today = now().date();
    return m_date < today ? today : m_date;
}

// The picked date and time values are not reset, only their texts, so datePickerStart can still
// return the last picked date.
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
