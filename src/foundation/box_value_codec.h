// Byte-level encoding of box values: little-endian integers, type-coded full values (directly
// from and into JSON where a record field holds JSON), CRC-32 and UTF-8 checks.
#pragma once

#include "foundation/box_crc32.h"
#include "foundation/box_value.h"
#include "foundation/result.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

class BoxAdapterRegistry;

bool isValidUtf8(const char* data, std::size_t size);

// Deeper nesting is refused both ways, so a damaged file cannot exhaust the stack and nothing is
// written that could not be read back.
inline constexpr int kBoxMaxNesting = 512;

class BoxBinaryWriter {
public:
    BoxBinaryWriter(std::string& out, const BoxAdapterRegistry* registry)
        : m_out(out), m_registry(registry) {}

    void writeU8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void writeU32(std::uint32_t v);
    void writeF64(double v);
    void writeRaw(const char* data, std::size_t size) { m_out.append(data, size); }

    // Full values: a type code and its bytes.
    Status writeValue(const BoxValue& value);
    // Arrays as generic lists (code 10), objects as maps with text keys (code 11), integers as
    // code 1, reals as code 2, binary as code 5.
    Status writeJson(const nlohmann::ordered_json& json);
    void writeNull() { writeU8(0); }
    void writeFlag(bool v) {
        writeU8(3);
        writeU8(v ? 1 : 0);
    }
    Status writeText(const QString& text);
    void writeByteString(const QByteArray& bytes);
    Status writeRecord(const BoxRecord& record);

    std::string& buffer() { return m_out; }

private:
    Status writeUtf8(const char* data, std::size_t size);
    Status enter();

    std::string& m_out;
    const BoxAdapterRegistry* m_registry;
    int m_depth = 0;
};

// The shape a JSON-held record field must have.
enum class BoxJsonShape { Any, List, Map, TextMap, TextMapList };
bool boxJsonFits(const nlohmann::ordered_json& json, BoxJsonShape shape);

class BoxBinaryReader {
public:
    // How a read into a fixed kind went. On WrongKind the value has been skipped.
    enum class Fit { Ok, WrongKind, Broken };

    BoxBinaryReader(const char* begin, const char* end, const BoxAdapterRegistry* registry)
        : m_begin(begin), m_p(begin), m_end(end), m_registry(registry) {}

    // In validating mode every read checks the bytes exactly as decoding would, but builds
    // nothing and leaves its output untouched; adapters run unchanged.
    void setValidateOnly(bool validateOnly) { m_validateOnly = validateOnly; }
    bool validateOnly() const { return m_validateOnly; }
    // For bytes a validating read has already passed: texts are not checked for UTF-8 again.
    void setTrusted(bool trusted) { m_trusted = trusted; }
    // On a thread beside the opening one, a record whose adapter must run on the opening thread
    // fails the read and marks it as deferred, to be read there again.
    void setOffThread(bool offThread) { m_offThread = offThread; }
    bool deferred() const { return m_deferred; }

    std::size_t position() const { return static_cast<std::size_t>(m_p - m_begin); }
    std::size_t remaining() const { return static_cast<std::size_t>(m_end - m_p); }
    bool failed() const { return m_failed; }
    const QString& errorMessage() const { return m_error; }
    // Records the first error; every later read fails.
    void fail(const QString& message);

    bool readU8(std::uint8_t& v);
    bool readU32(std::uint32_t& v);
    bool readF64(double& v);
    bool skipBytes(std::size_t count);

    // Full values. False when the bytes cannot be decoded (the error says why).
    bool readValue(BoxValue& out);
    bool skipValue();
    // Into JSON of the given shape; a record, a map key that is not a text or another shape is
    // of the wrong kind.
    Fit readJson(nlohmann::ordered_json& out, BoxJsonShape shape = BoxJsonShape::Any);
    Fit readText(QString& out);
    Fit readFlag(bool& out);
    Fit readBytes(QByteArray& out);
    // A map (code 11) with keys of any kind.
    Fit readMap(BoxValue& out);

private:
    enum class JsonStep { Ok, NotJson, Broken };
    // Builds into `out`, or only checks when it is null.
    JsonStep readJsonStep(nlohmann::ordered_json* out);
    JsonStep checkShape(BoxJsonShape shape);
    // The checking half of readJsonStep, kept apart because opening runs it over every byte.
    JsonStep checkJson();
    bool checkText();
    bool readRecord(std::uint8_t code, BoxValue* out);
    bool enter();
    bool readCount(std::uint32_t& count, std::size_t elementSize);
    bool readUtf8(const char*& data, std::uint32_t& size);
    bool readInteger(std::int64_t& v);
    bool peekCode(std::uint8_t& code);
    Fit skipAsWrongKind(const char* start);
    // Kept out of line so the checks on the hot paths stay small enough to inline.
    [[gnu::cold, gnu::noinline]] void failTooLong();

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    const BoxAdapterRegistry* m_registry;
    QString m_error;
    int m_depth = 0;
    bool m_failed = false;
    bool m_validateOnly = false;
    bool m_trusted = false;
    bool m_offThread = false;
    bool m_deferred = false;
};

} // namespace kv
