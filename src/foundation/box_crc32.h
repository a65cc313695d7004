// CRC-32 of box frames: carry-less multiplication where the processor has it, zlib elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// Standard CRC-32 (ISO-HDLC) as zlib computes it.
std::uint32_t boxCrc32(const char* data, std::size_t size);

namespace boxcrc {
// The two ways of computing it, reachable one by one so tests can hold them against each other.
std::uint32_t portable(const char* data, std::size_t size);
// Only where folded() is available; otherwise the same as portable().
std::uint32_t folded(const char* data, std::size_t size);
bool foldedAvailable();
} // namespace boxcrc

} // namespace kv
