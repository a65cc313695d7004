// Type codes and small helpers shared by the writing and reading halves of the value codec.
#pragma once

#include "foundation/box_value_codec.h"

#include <QString>

#include <cstdint>

namespace kv::boxcodec {

enum Code : std::uint8_t {
    kNull = 0,
    kInteger = 1,
    kDouble = 2,
    kFlag = 3,
    kText = 4,
    kBytes = 5,
    kIntegerList = 6,
    kDoubleList = 7,
    kFlagList = 8,
    kTextList = 9,
    kList = 10,
    kMap = 11,
    kFirstRecord = 32,
};

// Leaves the nesting level on every path out of a nested read or write.
struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

inline QString tooLong() {
    return QStringLiteral("a value is longer than its frame");
}

inline QString tooDeep() {
    return QStringLiteral("values are nested deeper than %1 levels").arg(kBoxMaxNesting);
}

} // namespace kv::boxcodec
