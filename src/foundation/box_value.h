// A value held in a box: null, numbers, flags, texts, bytes, typed and generic lists, maps and
// records of the registered record types, with lossless conversion to and from JSON.
#pragma once

#include "foundation/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <QMetaType>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

class BoxValue;
class BoxRecord;
class SelfSavingBoxRecord;

using BoxList = std::vector<BoxValue>;
// Entries in iteration order; keys are full values (texts when the map came from JSON).
using BoxMap = std::vector<std::pair<BoxValue, BoxValue>>;

// Base of every record type a box can hold. Records are shared: a box hands out the object it
// holds, so always create them with std::make_shared.
class BoxRecord : public std::enable_shared_from_this<BoxRecord> {
public:
    virtual ~BoxRecord() = default;
    // The id its adapter is registered with (0 to 223).
    virtual int typeId() const = 0;
    virtual SelfSavingBoxRecord* asSelfSaving() { return nullptr; }
};

class BoxValue {
public:
    // The numbers are the type codes of the box file.
    enum class Kind : std::uint8_t {
        Null = 0,
        Integer = 1,
        Double = 2,
        Flag = 3,
        Text = 4,
        Bytes = 5,
        IntegerList = 6,
        DoubleList = 7,
        FlagList = 8,
        TextList = 9,
        List = 10,
        Map = 11,
        Record = 32,
    };

    BoxValue() = default;
    BoxValue(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxValue(T value) : m_data(static_cast<std::int64_t>(value)) {}
    BoxValue(double value) : m_data(value) {}
    BoxValue(bool value) : m_data(value) {}
    BoxValue(const QString& text) : m_data(text) {}
    BoxValue(QString&& text) : m_data(std::move(text)) {}
    BoxValue(const QByteArray& bytes) : m_data(bytes) {}
    BoxValue(BoxList list) : m_data(std::move(list)) {}
    BoxValue(BoxMap map) : m_data(std::move(map)) {}
    BoxValue(std::shared_ptr<BoxRecord> record) : m_data(std::move(record)) {
        if (!std::get<std::shared_ptr<BoxRecord>>(m_data)) m_data = std::monostate{};
    }
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<BoxRecord, T>>>
    BoxValue(std::shared_ptr<T> record) : BoxValue(std::static_pointer_cast<BoxRecord>(record)) {}
    BoxValue(const char*) = delete; // say whether it is text (QString) or bytes (QByteArray)

    static BoxValue integerList(std::vector<std::int64_t> values);
    static BoxValue doubleList(std::vector<double> values);
    static BoxValue flagList(std::vector<bool> values);
    static BoxValue textList(QStringList values);

    // JSON arrays become generic lists, objects maps with text keys, integers stay integers and
    // reals stay reals (120 and 120.0 stay apart), binary values become bytes.
    static BoxValue fromJson(const nlohmann::ordered_json& json);
    // Fails for a record or a map with a key that is not a text.
    Result<nlohmann::ordered_json> toJson() const;

    Kind kind() const;
    bool isNull() const { return m_data.index() == 0; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isFlag() const { return kind() == Kind::Flag; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isRecord() const { return kind() == Kind::Record; }

    // Each gives the kind's default (0, false, empty) for a value of another kind.
    std::int64_t toInteger() const;
    // An integer converts too.
    double toDouble() const;
    bool toFlag() const;
    QString toText() const;
    QByteArray toBytes() const;

    // The held container, or nullptr for a value of another kind.
    const std::vector<std::int64_t>* integerListValue() const {
        return get<std::vector<std::int64_t>>();
    }
    const std::vector<double>* doubleListValue() const { return get<std::vector<double>>(); }
    const std::vector<bool>* flagListValue() const { return get<std::vector<bool>>(); }
    const QStringList* textListValue() const { return get<QStringList>(); }
    const BoxList* listValue() const { return get<BoxList>(); }
    const BoxMap* mapValue() const { return get<BoxMap>(); }
    BoxList* listValue() { return get<BoxList>(); }
    BoxMap* mapValue() { return get<BoxMap>(); }
    // The value under a text key of a map; null when absent or not a map.
    BoxValue mapEntry(const QString& key) const;

    std::shared_ptr<BoxRecord> record() const;
    template <typename T> std::shared_ptr<T> recordAs() const {
        auto held = record();
        if constexpr (requires { T::kTypeId; }) {
            // Each registered type has its own id, so the id settles the type.
            if (held && held->typeId() == T::kTypeId && dynamic_cast<T*>(held.get()))
                return std::static_pointer_cast<T>(held);
            return nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(held);
        }
    }

    // A short name of the kind for error messages ("text", "record of type 3").
    QString kindName() const;

    // Structural equality; records compare by identity, since a box hands out its own objects.
    friend bool operator==(const BoxValue& a, const BoxValue& b) { return a.m_data == b.m_data; }

private:
    template <typename T> const T* get() const { return std::get_if<T>(&m_data); }
    template <typename T> T* get() { return std::get_if<T>(&m_data); }

    std::variant<std::monostate, std::int64_t, double, bool, QString, QByteArray,
                 std::vector<std::int64_t>, std::vector<double>, std::vector<bool>, QStringList,
                 BoxList, BoxMap, std::shared_ptr<BoxRecord>>
        m_data;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::BoxValue)
