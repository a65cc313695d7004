/*
 * Computes the CRC-32 of a byte range, on x86-64 by folding with carry-less multiplication and
 * otherwise through zlib. boxCrc32() goes to folded(), which asks foldedAvailable() about the
 * processor, runs foldBlocks() over the part that is a multiple of 16 bytes and lets zlib continue
 * over the rest. Both routes give the same value, so a checksum made on one machine holds on
 * another.
 */
#include "foundation/box_crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KV_BOX_CRC_FOLDING 1
#include <immintrin.h>
#endif

namespace kv {

namespace boxcrc {

namespace {

// Below this the setup of the folding costs more than it saves.
constexpr std::size_t kFoldingMinimum = 64;

std::uint32_t zlibCrc(std::uint32_t crc, const char* data, std::size_t size) {
    return static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
}

#ifdef KV_BOX_CRC_FOLDING

// The attribute lets these functions use the instructions without the whole build assuming them,
// so they may run only after detectFolding() has said yes.
#define KV_FOLDING_TARGET [[gnu::target("pclmul,sse4.1")]]

KV_FOLDING_TARGET inline __m128i load16(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

KV_FOLDING_TARGET inline __m128i fold16(__m128i x, __m128i k, __m128i next) {
    const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

// Folds 64-byte blocks four lanes at a time with carry-less products by x^(k) mod P for the
// reflected polynomial 0xEDB88320, then reduces the last 128 bits with Barrett's method. Takes
// and gives the inverted register, as the table method keeps it; `size` is a multiple of 16
// and at least 64.
KV_FOLDING_TARGET std::uint32_t foldBlocks(std::uint32_t crc, const unsigned char* p,
                                           std::size_t size) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    // The register enters by XOR into the first four bytes, the way a table-driven CRC mixes its
    // state into the data.
    __m128i x1 = _mm_xor_si128(load16(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load16(p + 16);
    __m128i x3 = load16(p + 32);
    __m128i x4 = load16(p + 48);
    p += 64;
    size -= 64;
    while (size >= 64) {
        x1 = fold16(x1, k1k2, load16(p));
        x2 = fold16(x2, k1k2, load16(p + 16));
        x3 = fold16(x3, k1k2, load16(p + 32));
        x4 = fold16(x4, k1k2, load16(p + 48));
        p += 64;
        size -= 64;
    }
    // x1 holds the earliest bytes, so it is folded over x2, x3 and x4 in turn; another order would
    // change the result.
    x1 = fold16(x1, k3k4, x2);
    x1 = fold16(x1, k3k4, x3);
    x1 = fold16(x1, k3k4, x4);
    while (size >= 16) {
        x1 = fold16(x1, k3k4, load16(p));
        p += 16;
        size -= 16;
    }

    // 128 bits to 64.
    __m128i x2r = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, low32);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k5, 0x00), x2r);

    // 64 bits to 32.
    __m128i t = _mm_and_si128(x1, low32);
    t = _mm_clmulepi64_si128(t, poly, 0x10);
    t = _mm_and_si128(t, low32);
    t = _mm_clmulepi64_si128(t, poly, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool detectFolding() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

#undef KV_FOLDING_TARGET
#endif

} // namespace

std::uint32_t portable(const char* data, std::size_t size) {
    return zlibCrc(0, data, size);
}

bool foldedAvailable() {
#ifdef KV_BOX_CRC_FOLDING
    // Asked of the processor once; C++ makes the first initialization of a local static
    // thread-safe.
    static const bool available = detectFolding();
    return available;
#else
    return false;
#endif
}

std::uint32_t folded(const char* data, std::size_t size) {
#ifdef KV_BOX_CRC_FOLDING
    if (size >= kFoldingMinimum && foldedAvailable()) {
        // For 100 bytes, 96 are folded (64 at first, then two steps of 16) and the last 4 go to
        // zlib. foldBlocks() keeps the register inverted, so its result is inverted back to the
        // form zlib takes as a starting value.
        const std::size_t blocks = size & ~std::size_t{15};
        const std::uint32_t crc =
            ~foldBlocks(~0u, reinterpret_cast<const unsigned char*>(data), blocks);
        return zlibCrc(crc, data + blocks, size - blocks);
    }
#endif
    return zlibCrc(0, data, size);
}

} // namespace boxcrc

std::uint32_t boxCrc32(const char* data, std::size_t size) {
    return boxcrc::folded(data, size);
}

} // namespace kv
