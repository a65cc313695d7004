// One saved printer: the compact JSON object text kept per entry of "savedPrinterList".
#pragma once

#include "foundation/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

class PrinterRecord {
public:
    // The transports, exactly as "type" spells them.
    static QString lanType() { return QStringLiteral("LAN"); }
    static QString bluetoothType() { return QStringLiteral("Bluetooth"); }
    static QString usbType() { return QStringLiteral("USB"); }
    static QString pairedBluetoothType() { return QStringLiteral("Paired Bluetooth"); }

    // A new printer with the defaults the device tabs save: one copy, both roles, 80 mm paper.
    PrinterRecord(QString id, QString type, QString port);

    // One list entry. Text that is not a JSON object is an error; callers skip that entry.
    // A flag is set only when it is JSON true; a "noCopies" that is not a positive whole
    // number reads as one copy, so a damaged entry still prints once rather than never.
    static Result<PrinterRecord> fromText(const QString& text);
    // The entries that are records, in list order; the others are skipped with a diagnostic.
    static QList<PrinterRecord> readAll(const QStringList& entries);

    // The stored form: compact, keys in the order "id", "type", "port", "noCopies", "kot",
    // "bill", "58MM", "80MM".
    nlohmann::ordered_json toJson() const;
    QString toText() const;

    QString id;
    QString type;
    QString port;
    int noCopies = 1;
    bool kot = true;
    bool bill = true;
    bool paper58 = false; // "58MM"
    bool paper80 = true;  // "80MM"
};

// True only when the member is the JSON value true: false, "true", 1 and a missing member are off.
bool printerFlagSet(const nlohmann::ordered_json& object, const char* key);

} // namespace kv
