// How the catalogue reads the second back end's records: ids and prices in their text form, and
// the lists inside a listing's "data".
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

class CatalogueRecords {
public:
    using Json = nlohmann::ordered_json;

    // The text form of an id, a price or a flag: a text as it is, an integer in decimal, a real
    // in its shortest form ("12.5", "120.0"), null as "null", true/false as "true"/"false".
    static QString text(const Json& value);
    // The text form of record[key]; "null" when the record is no object or lacks the key.
    static QString textOf(const Json& record, const char* key);
    // A price is zero when it is the number 0 (0.0 too) or the text "0".
    static bool isZeroPrice(const Json& price);
    // A decimal integer id ("57", "-3") as a number; nullopt for any other text.
    static std::optional<long long> integerId(const QString& id);

    // listing["data"] when it is a list, else an empty list.
    static const Json& dataList(const Json& listing);
    // The list under key of the first entry of listing["data"]; an empty list when "data" is
    // empty, absent or not a list, or the entry has no such list.
    static const Json& firstEntryList(const Json& listing, const char* key);
    // record[key] when it is a list, else an empty list.
    static const Json& listOf(const Json& record, const char* key);

    // Where the first back end serves a stored picture: folder "CategoryImages" or
    // "FoodItemImages", and the server's file name as one encoded path segment (a "/" or "?" in
    // it never changes the path). nullopt for no picture: an empty name, "null" or " ".
    static std::optional<QUrl> pictureAddress(const QString& folder, const Json& name);
};

} // namespace kv
