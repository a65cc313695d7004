// The frames of a box data file: length, key, optional value and CRC-32, back to back.
#pragma once

#include "foundation/box_key.h"
#include "foundation/box_value.h"
#include "foundation/result.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

class BoxAdapterRegistry;
class BoxThreadCrew;

class BoxFrameCodec {
public:
    static constexpr int kMaxTextKeyBytes = 255;

    // Appends one frame to `out`; no value makes a deletion frame. On an error `out` is left as
    // it was.
    static Status encode(std::string& out, const BoxKey& key, const BoxValue* value,
                         const BoxAdapterRegistry* registry);

    struct LoadedFrame {
        BoxKey key;
        bool deletion = false;
        BoxValue value;
        // When only validating: the value's bytes (type code first), left to decode later.
        const char* raw = nullptr;
        std::uint32_t rawSize = 0;
        std::int64_t offset = 0;
        std::uint32_t length = 0;
    };
    enum class LoadMode {
        Decode,  // every value is built
        Validate // every value is checked exactly as decoding would, and handed over as bytes
    };
    // Hands every sound frame from the start of `data` to `sink` and returns the offset where
    // loading stopped: the end, or the start of the first torn frame or bad checksum. A frame
    // that passes its checksum but cannot be decoded is an error. `data` holds the file from
    // offset `base` on; the offsets given are the file's.
    static Result<std::int64_t> load(const char* data, std::int64_t size,
                                     const BoxAdapterRegistry* registry,
                                     const std::function<void(LoadedFrame&&)>& sink,
                                     LoadMode mode = LoadMode::Decode, std::int64_t base = 0);
    // Loads as load() with LoadMode::Decode does, with the same frames, values, errors and
    // result, but builds the values on the threads of `crew` (the calling one among them; none
    // given: on the calling one alone), each over its own run of frames. Every run has ended
    // before it returns; `sink` runs on the calling thread only, in file order.
    static Result<std::int64_t> loadOnThreads(const char* data, std::int64_t size,
                                              const BoxAdapterRegistry* registry,
                                              const std::function<void(LoadedFrame&&)>& sink,
                                              BoxThreadCrew* crew, std::int64_t base = 0);
    // Where loading picks up after a damaged frame: the first offset from `from` on at which a
    // frame's length, checksum and key hold, or `size` when none does. Every byte is tried, as
    // a frame boundary is all the damage may have taken.
    static std::int64_t findSoundFrame(const char* data, std::int64_t size, std::int64_t from,
                                       const BoxAdapterRegistry* registry);
    // How many frames the damaged bytes `data` (up to where sound frames start again) held:
    // their length fields are followed as far as they stay inside the bytes, and what they
    // cannot account for counts as one frame. `whole`, when given, tells whether the lengths
    // account for every byte, so the bytes were whole frames and not a write torn off.
    static int damagedFrameCount(const char* data, std::int64_t size, bool* whole = nullptr);
    // What loading after damage found: how many damaged frames were left out (those of a write
    // torn off at the end are not counted) and whether any sound frame followed the damage.
    struct Salvage {
        int unreadable = 0;
        bool resumed = false;
    };
    // Loads as load() does from `data`, which starts at a frame that failed its check: picks up
    // at each next sound frame (findSoundFrame) and hands every sound frame from there to `sink`,
    // to the end. A frame that passes its checksum but cannot be decoded is an error, as in load().
    static Result<Salvage> salvage(const char* data, std::int64_t size,
                                   const BoxAdapterRegistry* registry,
                                   const std::function<void(LoadedFrame&&)>& sink,
                                   LoadMode mode = LoadMode::Decode, std::int64_t base = 0);
    // Builds a value handed over by a validating load (its bytes are not checked again).
    static Result<BoxValue> decodeValue(const char* raw, std::uint32_t size,
                                        const BoxAdapterRegistry* registry);

    // Text keys are at most 255 bytes of UTF-8.
    static Status checkKey(const BoxKey& key);
};

} // namespace kv
