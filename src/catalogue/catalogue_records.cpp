/*
 * Reads loosely typed JSON records without throwing on a wrong shape: a missing or mistyped value
 * becomes the text "null", an empty list or nullopt. The list readers all end in listOf and hand
 * out references into the caller's JSON, so that JSON must outlive them.
 */
#include "catalogue/catalogue_records.h"

#include "foundation/backend_urls.h"

#include "foundation/json_text.h"
#include "foundation/number_text.h"

#include <charconv>

namespace kv {
namespace {

// Static because callers receive a reference, which has to stay valid after the call.
const CatalogueRecords::Json& catalogueRecordsEmptyList() {
    static const CatalogueRecords::Json empty = CatalogueRecords::Json::array();
    return empty;
}

} // namespace

QString CatalogueRecords::text(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
        return numberQText(value.get<std::int64_t>());
    // Kept apart from the signed case so that values above the signed 64-bit range keep their
    // digits.
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return numberQText(value.get<double>());
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QStringLiteral("null");
    // Booleans, lists and objects are written as JSON text.
    default:
        return QString::fromStdString(jsonText(value));
    }
}

QString CatalogueRecords::textOf(const Json& record, const char* key) {
    if (!record.is_object()) return QStringLiteral("null");
    const auto found = record.find(key);
    return found == record.end() ? QStringLiteral("null") : text(*found);
}

// Texts are compared, not parsed: "0" is zero, but "0.0" and an empty text are not.
bool CatalogueRecords::isZeroPrice(const Json& price) {
    if (price.is_number()) return price.get<double>() == 0.0;
    return price.is_string() && price.get_ref<const std::string&>() == "0";
}

std::optional<long long> CatalogueRecords::integerId(const QString& id) {
    const QByteArray digits = id.toLatin1();
    if (digits.isEmpty()) return std::nullopt;
    long long value = 0;
    const char* end = digits.constData() + digits.size();
    // from_chars takes no leading blank or "+", and reports overflow as an error. The test of at
    // refuses leftovers, so "57a" gives nullopt, not 57.
    const auto [at, error] = std::from_chars(digits.constData(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

const CatalogueRecords::Json& CatalogueRecords::dataList(const Json& listing) {
    return listOf(listing, "data");
}

const CatalogueRecords::Json& CatalogueRecords::firstEntryList(const Json& listing,
                                                               const char* key) {
    const Json& data = dataList(listing);
    // front() on an empty list is undefined, so this must come first. An entry that is no object
    // is handled by listOf.
    if (data.empty()) return catalogueRecordsEmptyList();
    return listOf(data.front(), key);
}

const CatalogueRecords::Json& CatalogueRecords::listOf(const Json& record, const char* key) {
    if (!record.is_object()) return catalogueRecordsEmptyList();
    const auto found = record.find(key);
    if (found == record.end() || !found->is_array()) return catalogueRecordsEmptyList();
    return *found;
}

std::optional<QUrl> CatalogueRecords::pictureAddress(const QString& folder, const Json& name) {
    // A name that is not a JSON string, such as a number or null, counts as no picture.
    const QString file = name.is_string() ? text(name) : QString();
    if (file.trimmed().isEmpty() || file == QStringLiteral("null")) return std::nullopt;
    const QUrl address = BackendUrls::fileAddress(Backend::First, folder, file);
    if (address.isEmpty()) return std::nullopt;
    return address;
}

} // namespace kv
