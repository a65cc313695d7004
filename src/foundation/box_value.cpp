/*
 * Converts between JSON and the tagged value that box fields hold, and reads such values
 * leniently. The kind is not stored apart: it follows from which alternative the variant m_data
 * holds, and the conversions and names switch on it. fromJson() and toJson() walk nested lists and
 * maps by recursion; the first can take any JSON, while the second fails as a whole when one
 * nested part has no JSON form. The typed getters never fail, giving a zero or empty result for a
 * value of another kind.
 */
#include "foundation/box_value.h"

#include <limits>

namespace kv {

using nlohmann::ordered_json;

// The four list factories assign to the variant by type, so even an empty list keeps its kind: no
// integers still make an integer list, not a null or a general list.
BoxValue BoxValue::integerList(std::vector<std::int64_t> values) {
    BoxValue v;
    v.m_data = std::move(values);
    return v;
}

BoxValue BoxValue::doubleList(std::vector<double> values) {
    BoxValue v;
    v.m_data = std::move(values);
    return v;
}

BoxValue BoxValue::flagList(std::vector<bool> values) {
    BoxValue v;
    v.m_data = std::move(values);
    return v;
}

BoxValue BoxValue::textList(QStringList values) {
    BoxValue v;
    v.m_data = std::move(values);
    return v;
}

// Keeps whole numbers apart from fractions: 120 becomes an Integer and 120.0 a Double. An array
// becomes a general List even when its elements are all of one kind, so an integer list sent
// through JSON comes back as a List.
BoxValue BoxValue::fromJson(const ordered_json& json) {
    switch (json.type()) {
    case ordered_json::value_t::null:
    case ordered_json::value_t::discarded:
        return {};
    case ordered_json::value_t::boolean:
        return BoxValue(json.get<bool>());
    case ordered_json::value_t::number_integer:
        return BoxValue(json.get<std::int64_t>());
    // The JSON parser gives non-negative whole numbers this type, so an ordinary 120 arrives here
    // and not in the signed case.
    case ordered_json::value_t::number_unsigned: {
        const auto u = json.get<std::uint64_t>();
        // Beyond the signed range only the magnitude can survive; the file keeps a double anyway.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return BoxValue(static_cast<double>(u));
        return BoxValue(static_cast<std::int64_t>(u));
    }
    case ordered_json::value_t::number_float:
        return BoxValue(json.get<double>());
    case ordered_json::value_t::string: {
        const auto& s = json.get_ref<const std::string&>();
        return BoxValue(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    case ordered_json::value_t::binary: {
        const auto& b = json.get_binary();
        return BoxValue(
            QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    }
    case ordered_json::value_t::array: {
        BoxList list;
        list.reserve(json.size());
        for (const auto& element : json)
            list.push_back(fromJson(element));
        return BoxValue(std::move(list));
    }
    case ordered_json::value_t::object: {
        BoxMap map;
        map.reserve(json.size());
        // Entries are appended in the object's own order, which ordered_json keeps as inserted.
        for (auto it = json.begin(); it != json.end(); ++it)
            map.emplace_back(BoxValue(QString::fromStdString(it.key())), fromJson(it.value()));
        return BoxValue(std::move(map));
    }
    }
    return {};
}

// An error from any depth is passed up at once and the partly built array or object is dropped.
Result<ordered_json> BoxValue::toJson() const {
    switch (kind()) {
    case Kind::Null:
        return ordered_json();
    case Kind::Integer:
        return ordered_json(std::get<std::int64_t>(m_data));
    case Kind::Double:
        return ordered_json(std::get<double>(m_data));
    case Kind::Flag:
        return ordered_json(std::get<bool>(m_data));
    case Kind::Text:
        return ordered_json(std::get<QString>(m_data).toStdString());
    case Kind::Bytes: {
        const auto& bytes = std::get<QByteArray>(m_data);
        return ordered_json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    case Kind::IntegerList: {
        auto a = ordered_json::array();
        for (auto v : std::get<std::vector<std::int64_t>>(m_data))
            a.push_back(v);
        return a;
    }
    case Kind::DoubleList: {
        auto a = ordered_json::array();
        for (auto v : std::get<std::vector<double>>(m_data))
            a.push_back(v);
        return a;
    }
    case Kind::FlagList: {
        auto a = ordered_json::array();
        // Taken as bool because vector<bool> yields proxy objects, not real flags.
        for (bool v : std::get<std::vector<bool>>(m_data))
            a.push_back(v);
        return a;
    }
    case Kind::TextList: {
        auto a = ordered_json::array();
        for (const auto& v : std::get<QStringList>(m_data))
            a.push_back(v.toStdString());
        return a;
    }
    case Kind::List: {
        auto a = ordered_json::array();
        for (const auto& v : std::get<BoxList>(m_data)) {
            auto element = v.toJson();
            if (!element) return element.error();
            a.push_back(std::move(element.value()));
        }
        return a;
    }
    case Kind::Map: {
        auto o = ordered_json::object();
        for (const auto& [key, v] : std::get<BoxMap>(m_data)) {
            // JSON object keys are text, so a map with an integer key, for example, is refused
            // rather than having the key turned into text.
            if (!key.isText())
                return Error{
                    QStringLiteral("a map key of kind %1 has no JSON form").arg(key.kindName())};
            auto element = v.toJson();
            if (!element) return element.error();
            // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3
            // gives a=3, b=2. mapEntry() would answer 1 for the same map.
            o[key.toText().toStdString()] = std::move(element.value());
        }
        return o;
    }
    case Kind::Record:
        return Error{QStringLiteral("a %1 has no JSON form").arg(kindName())};
    }
    return ordered_json();
}

BoxValue::Kind BoxValue::kind() const {
    static constexpr Kind kinds[] = {
        Kind::Null,  Kind::Integer,     Kind::Double,     Kind::Flag,     Kind::Text,
        Kind::Bytes, Kind::IntegerList, Kind::DoubleList, Kind::FlagList, Kind::TextList,
        Kind::List,  Kind::Map,         Kind::Record};
    // The table must follow the order of m_data's alternatives; a new alternative needs its Kind
    // at the same position, or values report the wrong kind.
    return kinds[m_data.index()];
}

// No conversion takes place: a Double of 3.0 gives 0, as does the text "3".
std::int64_t BoxValue::toInteger() const {
    if (auto v = get<std::int64_t>()) return *v;
    return 0;
}

double BoxValue::toDouble() const {
    if (auto v = get<double>()) return *v;
    // An Integer is accepted here, so a price stored as 120 reads as 120.0. Beyond 2^53 in
    // magnitude the result may be rounded.
    if (auto v = get<std::int64_t>()) return static_cast<double>(*v);
    return 0.0;
}

bool BoxValue::toFlag() const {
    if (auto v = get<bool>()) return *v;
    return false;
}

// A number is not formatted: an Integer 120 gives a null QString, not "120".
QString BoxValue::toText() const {
    if (auto v = get<QString>()) return *v;
    return {};
}

QByteArray BoxValue::toBytes() const {
    if (auto v = get<QByteArray>()) return *v;
    return {};
}

// Scans from the front and returns a copy of the first match; keys that are not text are passed
// over. A missing key, a stored null and a value that is no map all give null, so the caller
// cannot tell them apart.
BoxValue BoxValue::mapEntry(const QString& key) const {
    if (auto map = get<BoxMap>()) {
        for (const auto& [k, v] : *map)
            if (k.isText() && std::get<QString>(k.m_data) == key) return v;
    }
    return {};
}

// Shares ownership of the record instead of copying it, so a change made through the result shows
// in this value too. Other kinds give a null pointer.
std::shared_ptr<BoxRecord> BoxValue::record() const {
    if (auto v = get<std::shared_ptr<BoxRecord>>()) return *v;
    return {};
}

QString BoxValue::kindName() const {
    switch (kind()) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::Flag:
        return QStringLiteral("flag");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Bytes:
        return QStringLiteral("byte string");
    case Kind::IntegerList:
        return QStringLiteral("integer list");
    case Kind::DoubleList:
        return QStringLiteral("double list");
    case Kind::FlagList:
        return QStringLiteral("flag list");
    case Kind::TextList:
        return QStringLiteral("text list");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::Map:
        return QStringLiteral("map");
    case Kind::Record:
        // Reads the id from the record itself, so a value of this kind must hold a record.
        return QStringLiteral("record of type %1").arg(record()->typeId());
    }
    return {};
}

} // namespace kv
