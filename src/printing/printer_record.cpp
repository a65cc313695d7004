/*
 * Turns a saved printer's JSON text into a PrinterRecord and back. fromText fails only when the
 * text does not parse or is not an object; a missing or mistyped member falls back to empty text,
 * one copy or false instead. readAll runs fromText over a list and drops the failures, so
 * positions in its result need not match positions in the list it was given.
 */
#include "printing/printer_record.h"

#include "foundation/json_decode.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace kv {

namespace {

QString textMember(const nlohmann::ordered_json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return QString();
    return QString::fromStdString(found->get<std::string>());
}

int copiesMember(const nlohmann::ordered_json& object) {
    const auto found = object.find("noCopies");
    if (found == object.end()) return 1;
    constexpr auto most = std::numeric_limits<int>::max();
    // is_number_integer() is also true for unsigned values, so this test comes first and they are
    // compared as unsigned 64-bit numbers.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value >= 1 && value <= std::uint64_t(most) ? int(value) : 1;
    }
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        return value >= 1 && value <= most ? int(value) : 1;
    }
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // The range is checked before the cast because converting a double outside int's range is
        // undefined. 2.0 reads as 2, while 2.5 and 3e9 read as 1.
        return value >= 1 && value <= most && std::floor(value) == value ? int(value) : 1;
    }
    return 1;
}

} // namespace

bool printerFlagSet(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

PrinterRecord::PrinterRecord(QString id, QString type, QString port)
    : id(std::move(id)), type(std::move(type)), port(std::move(port)) {}

Result<PrinterRecord> PrinterRecord::fromText(const QString& text) {
    const auto decoded = decodeJson(text);
    if (!decoded) return Error{QStringLiteral("printer entry: %1").arg(decoded.errorMessage())};
    const auto& json = *decoded;
    if (!json.is_object()) return Error{QStringLiteral("printer entry is not a JSON object")};
    PrinterRecord record(textMember(json, "id"), textMember(json, "type"),
                         textMember(json, "port"));
    record.noCopies = copiesMember(json);
    // The flags are assigned outright, so a missing key turns off kot, bill and paper80 even
    // though the constructor leaves them true.
    record.kot = printerFlagSet(json, "kot");
    record.bill = printerFlagSet(json, "bill");
    record.paper58 = printerFlagSet(json, "58MM");
    record.paper80 = printerFlagSet(json, "80MM");
    return record;
}

QList<PrinterRecord> PrinterRecord::readAll(const QStringList& entries) {
    QList<PrinterRecord> records;
    for (const QString& entry : entries) {
        auto record = fromText(entry);
        if (record)
            records.append(std::move(record).value());
        else
            qDebug().noquote() << "Skipped a saved printer:" << record.errorMessage();
    }
    return records;
}

nlohmann::ordered_json PrinterRecord::toJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the text.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id.toStdString();
    json["type"] = type.toStdString();
    json["port"] = port.toStdString();
    json["noCopies"] = noCopies;
    json["kot"] = kot;
    json["bill"] = bill;
    json["58MM"] = paper58;
    json["80MM"] = paper80;
    return json;
}

QString PrinterRecord::toText() const {
    return QString::fromStdString(toJson().dump());
}

} // namespace kv
