// The adapter interface through which the box store writes and reads the payload of one record
// type, and the table of registered adapters by type id.
#pragma once

#include "foundation/box_value.h"
#include "foundation/result.h"

#include <QHashFunctions>

#include <array>
#include <functional>
#include <memory>

namespace kv {

class BoxBinaryReader;
class BoxBinaryWriter;

class BoxAdapter {
public:
    virtual ~BoxAdapter() = default;
    virtual int typeId() const = 0;
    // The payload: the field count, then each field's index and full value in ascending index.
    virtual Status write(BoxBinaryWriter& writer, const BoxRecord& record) const = 0;
    // Rebuilds a record from its payload; a required field that is absent, null or of another
    // kind is an error.
    virtual Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const = 0;
    // Whether read() may run on a thread of its own beside other reads: it builds the record
    // from the bytes alone, with no shared state, no diagnostics and no outside service. The
    // records of the others are built on the thread that opens the box.
    virtual bool readsOnAnyThread() const { return false; }

    // Adapters of the same record type are interchangeable.
    friend bool operator==(const BoxAdapter& a, const BoxAdapter& b) {
        return a.typeId() == b.typeId();
    }
};

inline size_t qHash(const BoxAdapter& adapter, size_t seed = 0) {
    return ::qHash(adapter.typeId(), seed);
}

class BoxAdapterRegistry {
public:
    static constexpr int kMaxTypeId = 223;

    // Refuses an id outside 0 to 223 and an id already taken.
    Status add(std::shared_ptr<const BoxAdapter> adapter);
    const BoxAdapter* find(int typeId) const {
        return typeId >= 0 && typeId <= kMaxTypeId ? m_adapters[typeId].get() : nullptr;
    }
    bool contains(int typeId) const { return find(typeId) != nullptr; }
    void clear() { m_adapters = {}; }

private:
    std::array<std::shared_ptr<const BoxAdapter>, kMaxTypeId + 1> m_adapters;
};

} // namespace kv

template <> struct std::hash<kv::BoxAdapter> {
    size_t operator()(const kv::BoxAdapter& adapter) const noexcept {
        return std::hash<int>()(adapter.typeId());
    }
};
