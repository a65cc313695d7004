/*
 * Decodes the type-coded bytes into box values or straight into JSON, or walks them without
 * building anything. The readers share one cursor, one depth counter and one sticky error: the
 * first failure moves the cursor to the end, so later reads fail too. readValue and skipValue
 * consume a full value including its code, whereas the typed reads peek at the code first and, on
 * a mismatch, rewind and skip the value so that the caller can go on with the next one. Records
 * are passed to their adapters, which read their contents through this same reader.
 */
#include "foundation/box_value_codec.h"

#include "foundation/box_adapter.h"
#include "foundation/box_value_codes.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace kv {

using nlohmann::ordered_json;
using namespace boxcodec;

namespace {
// Up to this many keys a map finds a repeated key faster by comparing than by hashing.
constexpr std::uint32_t kLinearKeySearch = 32;
} // namespace

// ---- reading ----

void BoxBinaryReader::fail(const QString& message) {
    // Only the first message is kept, since later ones are mere consequences. Moving the cursor to
    // the end leaves nothing remaining, which lets the checking paths that test only bounds stop
    // without asking for the failed state.
    if (!m_failed) m_error = message.isEmpty() ? QStringLiteral("undecodable value") : message;
    m_failed = true;
    m_p = m_end;
}

void BoxBinaryReader::failTooLong() {
    fail(tooLong());
}

// Callers create their DepthGuard only after this succeeds, so a refused level is taken back here;
// otherwise the counter would stay one too high. Level 512 is accepted and level 513 refused.
bool BoxBinaryReader::enter() {
    if (++m_depth > kBoxMaxNesting) {
        --m_depth;
        fail(tooDeep());
        return false;
    }
    return true;
}

bool BoxBinaryReader::readU8(std::uint8_t& v) {
    if (failed() || m_p >= m_end) {
        failTooLong();
        return false;
    }
    v = static_cast<std::uint8_t>(*m_p++);
    return true;
}

// Looks at the code without consuming it, so that the caller may still hand the value to readValue
// or skipValue, which read the code themselves.
bool BoxBinaryReader::peekCode(std::uint8_t& code) {
    if (failed() || m_p >= m_end) {
        failTooLong();
        return false;
    }
    code = static_cast<std::uint8_t>(*m_p);
    return true;
}

bool BoxBinaryReader::readU32(std::uint32_t& v) {
    if (failed() || remaining() < 4) {
        failTooLong();
        return false;
    }
    v = qFromLittleEndian<std::uint32_t>(m_p);
    m_p += 4;
    return true;
}

bool BoxBinaryReader::readF64(double& v) {
    if (failed() || remaining() < 8) {
        failTooLong();
        return false;
    }
    v = qFromLittleEndian<double>(m_p);
    m_p += 8;
    return true;
}

bool BoxBinaryReader::skipBytes(std::size_t count) {
    // The failed test is needed for a count of 0, which would fit even into the empty remainder
    // left by a failure.
    if (failed() || count > remaining()) {
        failTooLong();
        return false;
    }
    m_p += count;
    return true;
}

// Callers pass the smallest size an element can have: 8 for numbers, 4 for the length of a listed
// text, 1 for a value's code, 2 for a map entry's two codes. With 100 bytes left, 13 numbers would
// need 104 and are refused. Because this runs before containers are allocated, a damaged count
// cannot ask for memory out of proportion to the input.
bool BoxBinaryReader::readCount(std::uint32_t& count, std::size_t elementSize) {
    if (!readU32(count)) return false;
    // Every element takes at least elementSize bytes, so a count that cannot fit is damage.
    if (static_cast<std::uint64_t>(count) * elementSize > remaining()) {
        failTooLong();
        return false;
    }
    return true;
}

// Hands back a pointer into the input instead of a copy, so it is valid only as long as the input
// buffer. Trusted mode drops the UTF-8 check but not the bounds check.
bool BoxBinaryReader::readUtf8(const char*& data, std::uint32_t& size) {
    if (!readCount(size, 1)) return false;
    data = m_p;
    if (!m_trusted && !isValidUtf8(data, size)) {
        fail(QStringLiteral("a text is not valid UTF-8"));
        return false;
    }
    m_p += size;
    return true;
}

bool BoxBinaryReader::readInteger(std::int64_t& v) {
    double d;
    if (!readF64(d)) return false;
    // NaN has to be stopped here: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (!std::isfinite(d)) {
        fail(QStringLiteral("an integer is not a finite number"));
        return false;
    }
    // A fraction is dropped towards zero, so -3.9 gives -3. Converting an out-of-range double is
    // undefined in C++, hence the clamping. The largest 64-bit integer rounds up to 2^63 when
    // stored as a double, and the clamp brings it back to its exact value.
    d = std::trunc(d);
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (d >= kLimit)
        v = std::numeric_limits<std::int64_t>::max();
    else if (d < -kLimit)
        v = std::numeric_limits<std::int64_t>::min();
    else
        v = static_cast<std::int64_t>(d);
    return true;
}

// Expects the code to be consumed already; with a null out the record is read and then dropped.
// Code 35 means type 3, while 12 to 31 belong to no kind and end up here as undefined.
bool BoxBinaryReader::readRecord(std::uint8_t code, BoxValue* out) {
    if (code < kFirstRecord) {
        fail(QStringLiteral("undefined type code %1").arg(code));
        return false;
    }
    const int typeId = code - kFirstRecord;
    const BoxAdapter* adapter = m_registry ? m_registry->find(typeId) : nullptr;
    if (!adapter) {
        fail(QStringLiteral("record type %1 is not registered").arg(typeId));
        return false;
    }
    // This comes before the adapter runs, so nothing of the record has been touched on the wrong
    // thread. The flag is set beside the error so that the caller can tell a read to be repeated
    // from real damage.
    if (m_offThread && !adapter->readsOnAnyThread()) {
        m_deferred = true;
        fail(QStringLiteral("record type %1 is read on the opening thread").arg(typeId));
        return false;
    }
    if (!enter()) return false;
    DepthGuard guard{m_depth};
    auto record = adapter->read(*this);
    if (!record) {
        fail(record.errorMessage());
        return false;
    }
    // An adapter may return a record although one of its reads failed; the sticky error decides,
    // so such a record is not handed out.
    if (failed()) return false;
    if (out) *out = BoxValue(std::move(record.value()));
    return true;
}

bool BoxBinaryReader::readValue(BoxValue& out) {
    // Adapters call the same methods in both modes, so the switch to checking happens here and out
    // stays untouched.
    if (m_validateOnly) return skipValue();
    std::uint8_t code;
    if (!readU8(code)) return false;
    switch (code) {
    case kNull:
        out = BoxValue();
        return true;
    case kInteger: {
        std::int64_t v;
        if (!readInteger(v)) return false;
        out = BoxValue(v);
        return true;
    }
    case kDouble: {
        double v;
        if (!readF64(v)) return false;
        out = BoxValue(v);
        return true;
    }
    case kFlag: {
        std::uint8_t v;
        if (!readU8(v)) return false;
        out = BoxValue(v != 0);
        return true;
    }
    case kText: {
        const char* data;
        std::uint32_t size;
        if (!readUtf8(data, size)) return false;
        out = BoxValue(QString::fromUtf8(data, static_cast<qsizetype>(size)));
        return true;
    }
    case kBytes: {
        std::uint32_t size;
        if (!readCount(size, 1)) return false;
        // readCount has already established that size bytes follow, so they can be copied and
        // stepped over without another check.
        out = BoxValue(QByteArray(m_p, static_cast<qsizetype>(size)));
        m_p += size;
        return true;
    }
    case kIntegerList: {
        std::uint32_t count;
        if (!readCount(count, 8)) return false;
        // The list is built locally and moved to out only when complete, so a failure halfway
        // leaves out as it was.
        std::vector<std::int64_t> list(count);
        for (auto& v : list)
            if (!readInteger(v)) return false;
        out = BoxValue::integerList(std::move(list));
        return true;
    }
    case kDoubleList: {
        std::uint32_t count;
        if (!readCount(count, 8)) return false;
        std::vector<double> list(count);
        for (auto& v : list)
            if (!readF64(v)) return false;
        out = BoxValue::doubleList(std::move(list));
        return true;
    }
    case kFlagList: {
        std::uint32_t count;
        if (!readCount(count, 1)) return false;
        std::vector<bool> list(count);
        // One byte per flag, with any nonzero byte read as true. The whole run was bounds-checked
        // by readCount, so the bytes are indexed directly.
        for (std::uint32_t i = 0; i < count; ++i)
            list[i] = m_p[i] != 0;
        m_p += count;
        out = BoxValue::flagList(std::move(list));
        return true;
    }
    case kTextList: {
        std::uint32_t count;
        if (!readCount(count, 4)) return false;
        QStringList list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const char* data;
            std::uint32_t size;
            if (!readUtf8(data, size)) return false;
            list.push_back(QString::fromUtf8(data, static_cast<qsizetype>(size)));
        }
        out = BoxValue::textList(std::move(list));
        return true;
    }
    case kList: {
        std::uint32_t count;
        // The level is entered only once the count is accepted, and the guard follows at once so
        // that a failing element still leaves it.
        if (!readCount(count, 1) || !enter()) return false;
        DepthGuard guard{m_depth};
        BoxList list(count);
        for (auto& element : list)
            if (!readValue(element)) return false;
        out = BoxValue(std::move(list));
        return true;
    }
    case kMap: {
        std::uint32_t count;
        if (!readCount(count, 2) || !enter()) return false;
        DepthGuard guard{m_depth};
        // Entries keep their stored order, and keys may be of any kind. Repeated keys are kept as
        // separate entries here, unlike in readJsonStep.
        BoxMap map(count);
        for (auto& [k, v] : map)
            if (!readValue(k) || !readValue(v)) return false;
        out = BoxValue(std::move(map));
        return true;
    }
    default:
        return readRecord(code, &out);
    }
}

// Moves over the same bytes readValue would consume and applies the same checks, without building
// containers or strings.
bool BoxBinaryReader::skipValue() {
    std::uint8_t code;
    if (!readU8(code)) return false;
    std::uint32_t count;
    switch (code) {
    case kNull:
        return true;
    case kInteger: {
        std::int64_t v;
        // Not a plain skip of eight bytes, because an integer that is not finite must fail here
        // just as it does when decoding.
        return readInteger(v);
    }
    case kDouble:
        return skipBytes(8);
    case kFlag:
        return skipBytes(1);
    case kText: {
        const char* data;
        return readUtf8(data, count);
    }
    case kBytes:
        return readCount(count, 1) && skipBytes(count);
    case kIntegerList: {
        if (!readCount(count, 8)) return false;
        std::int64_t v;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!readInteger(v)) return false;
        return true;
    }
    case kDoubleList:
        return readCount(count, 8) && skipBytes(std::size_t{count} * 8);
    case kFlagList:
        return readCount(count, 1) && skipBytes(count);
    case kTextList: {
        if (!readCount(count, 4)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const char* data;
            std::uint32_t size;
            if (!readUtf8(data, size)) return false;
        }
        return true;
    }
    case kList:
    case kMap: {
        if (!readCount(count, code == kList ? 1 : 2) || !enter()) return false;
        DepthGuard guard{m_depth};
        // A map is walked as alternating keys and values, so 3 entries mean 6 values. The 64-bit
        // total keeps the doubling of a large count from wrapping.
        const std::uint64_t elements = code == kList ? count : std::uint64_t{count} * 2;
        for (std::uint64_t i = 0; i < elements; ++i)
            if (!skipValue()) return false;
        return true;
    }
    default: {
        // A record's length is known only to its adapter: skipping one means validating it.
        const bool wasValidating = m_validateOnly;
        // A skip can also happen during a building read, when a value is of the wrong kind.
        // Validating mode keeps the adapter's nested reads from building, and the former mode must
        // be restored for the reads that follow.
        m_validateOnly = true;
        const bool ok = readRecord(code, nullptr);
        m_validateOnly = wasValidating;
        return ok;
    }
    }
}

// Expects the text's code to be consumed. Unlike readUtf8 it ignores trusted mode and checks the
// UTF-8 each time. The bounds tests alone are enough after a failure, since fail leaves nothing
// remaining.
bool BoxBinaryReader::checkText() {
    if (remaining() < 4) {
        failTooLong();
        return false;
    }
    const auto size = qFromLittleEndian<std::uint32_t>(m_p);
    m_p += 4;
    if (size > remaining()) {
        failTooLong();
        return false;
    }
    if (!isValidUtf8(m_p, size)) {
        fail(QStringLiteral("a text is not valid UTF-8"));
        return false;
    }
    m_p += size;
    return true;
}

// Ok leaves the cursor after the value. NotJson means a record or a map key that is not a text was
// met; no error is set and the cursor may be deep inside the value, so the caller has to rewind.
// Broken means an error has been recorded.
BoxBinaryReader::JsonStep BoxBinaryReader::checkJson() {
    if (m_p >= m_end) {
        failTooLong();
        return JsonStep::Broken;
    }
    const auto code = static_cast<std::uint8_t>(*m_p);
    switch (code) {
    case kNull:
        ++m_p;
        return JsonStep::Ok;
    case kText:
        ++m_p;
        return checkText() ? JsonStep::Ok : JsonStep::Broken;
    case kList: {
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 1) || !enter()) return JsonStep::Broken;
        DepthGuard guard{m_depth};
        for (std::uint32_t i = 0; i < count; ++i)
            if (auto step = checkJson(); step != JsonStep::Ok) return step;
        return JsonStep::Ok;
    }
    case kMap: {
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 2) || !enter()) return JsonStep::Broken;
        DepthGuard guard{m_depth};
        for (std::uint32_t i = 0; i < count; ++i) {
            if (m_p >= m_end) {
                failTooLong();
                return JsonStep::Broken;
            }
            if (static_cast<std::uint8_t>(*m_p) != kText) return JsonStep::NotJson;
            ++m_p;
            if (!checkText()) return JsonStep::Broken;
            if (auto step = checkJson(); step != JsonStep::Ok) return step;
        }
        return JsonStep::Ok;
    }
    default:
        // The cursor is still on the code, which skipValue reads itself. Undefined codes from 12
        // to 31 also go this way and fail there.
        if (code < kFirstRecord) return skipValue() ? JsonStep::Ok : JsonStep::Broken;
        return JsonStep::NotJson;
    }
}

// Builds in place, so a result other than Ok leaves a partly filled tree in out; readJson
// therefore passes a local value. The outcomes mean the same as in checkJson.
BoxBinaryReader::JsonStep BoxBinaryReader::readJsonStep(ordered_json* out) {
    if (!out) return checkJson();
    std::uint8_t code;
    if (!peekCode(code)) return JsonStep::Broken;
    switch (code) {
    case kNull:
        ++m_p;
        *out = nullptr;
        return JsonStep::Ok;
    case kInteger: {
        ++m_p;
        std::int64_t v;
        if (!readInteger(v)) return JsonStep::Broken;
        *out = v;
        return JsonStep::Ok;
    }
    case kDouble: {
        ++m_p;
        double v;
        if (!readF64(v)) return JsonStep::Broken;
        *out = v;
        return JsonStep::Ok;
    }
    case kFlag: {
        ++m_p;
        std::uint8_t v;
        if (!readU8(v)) return JsonStep::Broken;
        *out = v != 0;
        return JsonStep::Ok;
    }
    case kText: {
        ++m_p;
        const char* data;
        std::uint32_t size;
        if (!readUtf8(data, size)) return JsonStep::Broken;
        *out = std::string_view(data, size);
        return JsonStep::Ok;
    }
    case kBytes: {
        ++m_p;
        std::uint32_t size;
        if (!readCount(size, 1)) return JsonStep::Broken;
        const auto* b = reinterpret_cast<const std::uint8_t*>(m_p);
        *out = ordered_json::binary(std::vector<std::uint8_t>(b, b + size));
        m_p += size;
        return JsonStep::Ok;
    }
    case kIntegerList:
    case kDoubleList:
    case kFlagList:
    case kTextList: {
        // Typed lists are rare in JSON-held fields; go through the general value.
        BoxValue v;
        // The code has only been peeked at, as readValue consumes it. The conversion that follows
        // cannot fail, because a typed list holds neither records nor map keys.
        if (!readValue(v)) return JsonStep::Broken;
        *out = std::move(v.toJson().value());
        return JsonStep::Ok;
    }
    case kList: {
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 1) || !enter()) return JsonStep::Broken;
        DepthGuard guard{m_depth};
        *out = ordered_json::array();
        auto& array = out->get_ref<ordered_json::array_t&>();
        // Sizing the array up front gives each nested read a fixed place to build into.
        array.resize(count);
        for (auto& element : array)
            if (auto step = readJsonStep(&element); step != JsonStep::Ok) return step;
        return JsonStep::Ok;
    }
    case kMap: {
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 2) || !enter()) return JsonStep::Broken;
        DepthGuard guard{m_depth};
        *out = ordered_json::object();
        auto& object = out->get_ref<ordered_json::object_t&>();
        // Reserved for every key, so the places handed to the nested reads never move.
        object.reserve(count);
        // ordered_map's own insertion searches every key before it; a large map looks its keys
        // up in a set instead.
        std::unordered_map<std::string_view, std::size_t> seen;
        // A map of 32 entries compares keys one by one; from 33 on it uses the hash lookup, which
        // avoids work that grows with the square of the count.
        const bool large = count > kLinearKeySearch;
        if (large) seen.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t keyCode;
            if (!peekCode(keyCode)) return JsonStep::Broken;
            if (keyCode != kText) return JsonStep::NotJson;
            ++m_p;
            const char* data;
            std::uint32_t size;
            if (!readUtf8(data, size)) return JsonStep::Broken;
            const std::string_view key(data, size);
            // A key met twice keeps its first place and its last value, as a map would.
            ordered_json* slot = nullptr;
            if (large) {
                if (auto it = seen.find(key); it != seen.end())
                    slot = &(object.begin() + std::ptrdiff_t(it->second))->second;
            } else {
                for (auto& entry : object) {
                    // Comparing lengths first rules out most keys cheaply and makes sure memcmp
                    // stays within both texts.
                    if (entry.first.size() == size &&
                        (size == 0 || std::memcmp(entry.first.data(), data, size) == 0)) {
                        slot = &entry.second;
                        break;
                    }
                }
            }
            // For the entries a:1, b:2, a:3 the third finds the first slot, clears it and reads 3
            // into it, giving a:3, b:2.
            if (slot) {
                *slot = nullptr;
            } else {
                // The entry is added with a null value before that value is read, so the nested
                // read can fill it in place.
                object.emplace_back(std::piecewise_construct, std::forward_as_tuple(data, size),
                                    std::forward_as_tuple());
                slot = &object.back().second;
                // The set views the key stored in the object rather than copying it. That relies
                // on the reserve above: if the entries moved, the views of short keys would
                // dangle.
                if (large) seen.emplace(std::string_view(object.back().first), object.size() - 1);
            }
            if (auto step = readJsonStep(slot); step != JsonStep::Ok) return step;
        }
        return JsonStep::Ok;
    }
    default:
        if (code < kFirstRecord) {
            fail(QStringLiteral("undefined type code %1").arg(code));
            return JsonStep::Broken;
        }
        return JsonStep::NotJson;
    }
}

// Checks the shape without building, with the same outcome as building and then testing.
BoxBinaryReader::JsonStep BoxBinaryReader::checkShape(BoxJsonShape shape) {
    // Only peeks, so that checkJson can still read the whole value. A shape mismatch gives NotJson
    // without an error, and readJson then rewinds and skips the value.
    std::uint8_t code;
    if (!peekCode(code)) return JsonStep::Broken;
    // The codes 6 to 9 become JSON arrays when built, so they satisfy the List shape as well.
    const bool typedList = code >= kIntegerList && code <= kTextList;
    switch (shape) {
    case BoxJsonShape::Any:
        return checkJson();
    case BoxJsonShape::List:
        return code == kList || typedList ? checkJson() : JsonStep::NotJson;
    case BoxJsonShape::Map:
        return code == kMap ? checkJson() : JsonStep::NotJson;
    case BoxJsonShape::TextMap: {
        if (code != kMap) return JsonStep::NotJson;
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 2)) return JsonStep::Broken;
        // Keys and values alternate and must both be texts, so 3 entries are checked as 6 texts in
        // a row.
        for (std::uint32_t i = 0; i < 2 * count; ++i) {
            std::uint8_t part;
            if (!peekCode(part)) return JsonStep::Broken;
            if (part != kText) return JsonStep::NotJson;
            ++m_p;
            if (!checkText()) return JsonStep::Broken;
        }
        return JsonStep::Ok;
    }
    case BoxJsonShape::TextMapList: {
        if (typedList) {
            // Only an empty one holds nothing but text maps.
            if (remaining() < 5) return checkJson();
            // The cursor is still on the code, so the count starts one byte further; code and
            // count together are the 5 bytes tested above. With fewer, checkJson runs into the end
            // and records the error.
            const auto count = qFromLittleEndian<std::uint32_t>(m_p + 1);
            return count == 0 ? checkJson() : JsonStep::NotJson;
        }
        if (code != kList) return JsonStep::NotJson;
        ++m_p;
        std::uint32_t count;
        if (!readCount(count, 1)) return JsonStep::Broken;
        for (std::uint32_t i = 0; i < count; ++i)
            if (auto step = checkShape(BoxJsonShape::TextMap); step != JsonStep::Ok) return step;
        return JsonStep::Ok;
    }
    }
    return JsonStep::Broken;
}

// An empty object passes, as it has no value that is not a text.
static bool isTextMap(const ordered_json& j) {
    if (!j.is_object()) return false;
    for (const auto& value : j)
        if (!value.is_string()) return false;
    return true;
}

// Tests only as deep as the shape reaches: List and Map accept any contents. An empty array fits
// TextMapList, which is why checkShape lets an empty typed list through.
bool boxJsonFits(const ordered_json& j, BoxJsonShape shape) {
    switch (shape) {
    case BoxJsonShape::Any:
        return true;
    case BoxJsonShape::List:
        return j.is_array();
    case BoxJsonShape::Map:
        return j.is_object();
    case BoxJsonShape::TextMap:
        return isTextMap(j);
    case BoxJsonShape::TextMapList:
        if (!j.is_array()) return false;
        for (const auto& element : j)
            if (!isTextMap(element)) return false;
        return true;
    }
    return false;
}

// Goes back to the value's code and steps over the whole value. If the skip itself fails the
// answer is Broken, so WrongKind always means the cursor stands at the next value.
BoxBinaryReader::Fit BoxBinaryReader::skipAsWrongKind(const char* start) {
    m_p = start;
    return skipValue() ? Fit::WrongKind : Fit::Broken;
}

BoxBinaryReader::Fit BoxBinaryReader::readJson(ordered_json& out, BoxJsonShape shape) {
    const char* start = m_p;
    if (m_validateOnly) {
        switch (checkShape(shape)) {
        case JsonStep::Ok:
            return Fit::Ok;
        case JsonStep::NotJson:
            return skipAsWrongKind(start);
        case JsonStep::Broken:
            return Fit::Broken;
        }
    }
    // Built apart from out, so the caller's value is replaced only when both decoding and shape
    // succeed.
    ordered_json value;
    switch (readJsonStep(&value)) {
    case JsonStep::Ok:
        // Decoding has already consumed the value, so nothing needs skipping before the wrong kind
        // is reported.
        if (!boxJsonFits(value, shape)) return Fit::WrongKind;
        out = std::move(value);
        return Fit::Ok;
    case JsonStep::NotJson:
        return skipAsWrongKind(start);
    case JsonStep::Broken:
        break;
    }
    return Fit::Broken;
}

BoxBinaryReader::Fit BoxBinaryReader::readText(QString& out) {
    const char* start = m_p;
    std::uint8_t code;
    if (!peekCode(code)) return Fit::Broken;
    if (code != kText) return skipAsWrongKind(start);
    ++m_p;
    const char* data;
    std::uint32_t size;
    if (!readUtf8(data, size)) return Fit::Broken;
    // The text has been checked and passed by now in either mode; validating only leaves out the
    // conversion.
    if (!m_validateOnly) out = QString::fromUtf8(data, static_cast<qsizetype>(size));
    return Fit::Ok;
}

BoxBinaryReader::Fit BoxBinaryReader::readFlag(bool& out) {
    const char* start = m_p;
    std::uint8_t code;
    if (!peekCode(code)) return Fit::Broken;
    if (code != kFlag) return skipAsWrongKind(start);
    ++m_p;
    std::uint8_t v;
    if (!readU8(v)) return Fit::Broken;
    if (!m_validateOnly) out = v != 0;
    return Fit::Ok;
}

BoxBinaryReader::Fit BoxBinaryReader::readBytes(QByteArray& out) {
    const char* start = m_p;
    std::uint8_t code;
    if (!peekCode(code)) return Fit::Broken;
    if (code != kBytes) return skipAsWrongKind(start);
    ++m_p;
    std::uint32_t size;
    if (!readCount(size, 1)) return Fit::Broken;
    if (!m_validateOnly) out = QByteArray(m_p, static_cast<qsizetype>(size));
    // Advances in validating mode too, so both modes end at the same position.
    m_p += size;
    return Fit::Ok;
}

BoxBinaryReader::Fit BoxBinaryReader::readMap(BoxValue& out) {
    const char* start = m_p;
    std::uint8_t code;
    if (!peekCode(code)) return Fit::Broken;
    if (code != kMap) return skipAsWrongKind(start);
    // The code is left in place because readValue consumes it. In validating mode readValue turns
    // into a skip, so out needs no separate test here.
    return readValue(out) ? Fit::Ok : Fit::Broken;
}

} // namespace kv
