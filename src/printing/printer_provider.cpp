/*
 * Keeps the printer lists in step with the preferences and tells the screens through changed().
 * Every edit of a stored list goes through changeStoredList(), which reads the list from the
 * preferences, applies a small change function, stores it and reloads the members with
 * fetchPrinterList(). The selection, the USB choices and the printer ids live in memory only. The
 * two start functions launch a print and let it run without waiting.
 */
#include "printing/printer_provider.h"

#include "foundation/app_pref.h"
#include "foundation/precise_pause.h"

#include <QDebug>
#include <QPointer>

#include <chrono>

namespace kv {

namespace {

QStringList storedList(const std::optional<QStringList>& value) {
    return value.value_or(QStringList());
}

// With 3 saved printers the positions 0 to 2 pass, while -1 and 3 give an error; an empty list
// refuses every position.
Status positionInside(const QStringList& list, int position) {
    if (position >= 0 && position < list.size()) return Status::success();
    return Error{QStringLiteral("printer position %1 is outside the %2 saved printers")
                     .arg(position)
                     .arg(list.size())};
}

using ListChange = std::function<Status(QStringList&)>;

// The value is captured as a copy, and equal entries are not merged: adding the same address twice
// stores it twice.
ListChange appending(const QString& value) {
    return [value](QStringList& list) {
        list.append(value);
        return Status::success();
    };
}

// Only the first match goes: removing "a" from a, b, a leaves b, a.
ListChange removingFirst(const QString& value) {
    return [value](QStringList& list) {
        list.removeOne(value);
        return Status::success();
    };
}

} // namespace

void PrinterProvider::setSelect(int position) {
    m_select = position;
    emit changed();
}

void PrinterProvider::setUsbDeviceList(const QList<ConnectedPrinter>& devices) {
    m_usbDeviceList = devices;
    emit changed();
}

void PrinterProvider::setChosenUsbPrinter(const std::optional<ConnectedPrinter>& printer) {
    m_chosenUsbPrinter = printer;
    emit changed();
}

void PrinterProvider::fetchPrinterList() {
    m_savedPrinterList = AppPref::getPrinterList();
    m_printerIpList = storedList(AppPref::getPrinterIPList());
    m_bluetoothPrinterList = storedList(AppPref::getBluetoothPrinterList());
    emit changed();
}

QCoro::Task<Status> PrinterProvider::changeStoredList(StoredList which,
                                                      std::function<Status(QStringList&)> change) {
    // No wait may come between this read and the write below. Two adds started back to back would
    // otherwise read the same list, and the second write would drop the first one's entry.
    QStringList list;
    switch (which) {
    case StoredList::Printers:
        list = AppPref::getPrinterList();
        break;
    case StoredList::Addresses:
        list = storedList(AppPref::getPrinterIPList());
        break;
    case StoredList::BluetoothNames:
        list = storedList(AppPref::getBluetoothPrinterList());
        break;
    }
    const Status changedList = change(list);
    // Leaving before the write and the reload means a refused change emits no changed() either.
    if (!changedList) co_return changedList;
    // What the store's write makes of the file is not this operation's concern: the store
    // answers every read with the new list from here on.
    switch (which) {
    case StoredList::Printers:
        (void)AppPref::setPrinterList(list);
        break;
    case StoredList::Addresses:
        (void)AppPref::setPrinterIPList(list);
        break;
    case StoredList::BluetoothNames:
        (void)AppPref::setBluetoothPrinterList(list);
        break;
    }
    fetchPrinterList();

    // The provider may be destroyed during the pause. The list is already stored by then, so the
    // answer is success even when nobody is left to announce it.
    QPointer<PrinterProvider> self(this);
    auto turn = pauseFor(std::chrono::milliseconds(0));
    co_await std::move(turn);
    if (self) emit self->changed();
    co_return Status::success();
}

QCoro::Task<void> PrinterProvider::addNewPrinter(QString record) {
    auto task = changeStoredList(StoredList::Printers, appending(record));
    (void)co_await std::move(task);
}

QCoro::Task<Status> PrinterProvider::updatePrinterConfiguration(int position, QString record) {
    ListChange change = [position, record](QStringList& list) {
        // The position is checked against the list just read from the preferences, not
        // m_savedPrinterList, so a row number from an outdated screen is refused once it lies past
        // the end.
        Status inside = positionInside(list, position);
        if (inside) list[position] = record;
        return inside;
    };
    return changeStoredList(StoredList::Printers, std::move(change));
}

QCoro::Task<Status> PrinterProvider::removePrinter(int position) {
    ListChange change = [position](QStringList& list) {
        Status inside = positionInside(list, position);
        if (inside) list.removeAt(position);
        return inside;
    };
    return changeStoredList(StoredList::Printers, std::move(change));
}

QCoro::Task<void> PrinterProvider::addIntoPrinterIpList(QString address) {
    auto task = changeStoredList(StoredList::Addresses, appending(address));
    (void)co_await std::move(task);
}

QCoro::Task<void> PrinterProvider::removeFromPrinterIpList(QString address) {
    auto task = changeStoredList(StoredList::Addresses, removingFirst(address));
    (void)co_await std::move(task);
}

QCoro::Task<void> PrinterProvider::addIntoBluetoothPrinterList(QString name) {
    auto task = changeStoredList(StoredList::BluetoothNames, appending(name));
    (void)co_await std::move(task);
}

QCoro::Task<void> PrinterProvider::removeFromBluetoothPrinterList(QString name) {
    auto task = changeStoredList(StoredList::BluetoothNames, removingFirst(name));
    (void)co_await std::move(task);
}

QCoro::Task<void> PrinterProvider::initPrinterIdsList() {
    QStringList ids = storedList(AppPref::getPrinterIPList());
    ids.append(storedList(AppPref::getBluetoothPrinterList()));
    // Replaces the whole list, so ids struck off by removeFromPrinterIdsList() come back. Address
    // A with names B and C gives A, B, C.
    m_printerIdsList = ids;
    emit changed();
    co_return;
}

void PrinterProvider::removeFromPrinterIdsList(const QString& id) {
    m_printerIdsList.removeOne(id);
    emit changed();
}

QCoro::Task<Status> PrinterProvider::getConnectedDeviceList() {
    if (!m_bleClient) co_return Error{QStringLiteral("no Bluetooth LE client")};
    QPointer<PrinterProvider> self(this);
    auto query = m_bleClient->systemDevices();
    auto devices = co_await std::move(query);
    if (!devices) co_return Error{devices.errorMessage()};
    // A provider that went away during the query has no list to update, which is not counted as an
    // error.
    if (!self) co_return Status::success();
    QStringList names;
    for (const auto& device : *devices)
        names.append(device->name());
    qDebug().noquote() << "CDL:" << names.join(QStringLiteral(", "));
    self->m_connectedDeviceList = *devices;
    emit self->changed();
    co_return Status::success();
}

void PrinterProvider::startPrintBill(QWidget* context, const QString& orderNumber,
                                     const nlohmann::ordered_json& order, bool paid) {
    // Dropping the task does not stop the print. printBill() takes the order and its number by
    // value, so they outlive the caller's references.
    [[maybe_unused]] auto task = printBill(context, orderNumber, order, paid);
}

void PrinterProvider::startPrintKot(QWidget* context, const QString& kotId,
                                    const nlohmann::ordered_json& order) {
    [[maybe_unused]] auto task = printKot(context, kotId, order);
}

} // namespace kv
