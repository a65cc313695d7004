// The box data file loader over arbitrary file images, with every record type registered.
#include "foundation/box_adapter.h"
#include "foundation/box_frame_codec.h"
#include "foundation/box_record_adapters.h"
#include "foundation/box_records.h"
#include "foundation/box_thread_crew.h"
#include "foundation/box_value_codec.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace kv;

KV_FUZZ_INIT

namespace {

const BoxAdapterRegistry& registry() {
    static const BoxAdapterRegistry adapters = [] {
        BoxAdapterRegistry r;
        for (auto& adapter : boxRecordAdapters())
            if (!r.add(adapter)) std::abort();
        return r;
    }();
    return adapters;
}

// Writing a remembered login encrypts it with a fresh nonce, so only values without one re-encode
// to the same bytes.
bool holdsLogin(const BoxValue& value) {
    if (const auto record = value.record()) {
        // The record types with fields of any kind may hold one too.
        if (const auto staff = value.recordAs<OfflineStaffDetails>()) {
            for (const auto& field : staff->fields)
                if (holdsLogin(field)) return true;
        }
        if (const auto table = value.recordAs<OfflineTableListModel>())
            return holdsLogin(table->orderNumber);
        if (const auto details = value.recordAs<ViewDetailsData>())
            return holdsLogin(details->detailsMap) || holdsLogin(details->detailsValue);
        return record->typeId() == SaveAdminLoginData::kTypeId ||
               record->typeId() == SaveCashierWaiterLoginData::kTypeId;
    }
    if (const auto* list = value.listValue())
        for (const auto& element : *list)
            if (holdsLogin(element)) return true;
    if (const auto* map = value.mapValue())
        for (const auto& [key, element] : *map)
            if (holdsLogin(key) || holdsLogin(element)) return true;
    return false;
}

struct Frame {
    BoxKey key;
    bool deletion = false;
    std::int64_t offset = 0;
    std::uint32_t length = 0;
};

// Mutations rarely keep a checksum right, so each input is also tried with every frame's
// checksum made to match: that lets the fuzzer reach the keys and values behind it.
std::string withChecksumsFixed(const char* data, std::size_t size) {
    std::string out(data, size);
    std::size_t p = 0;
    while (size - p >= 8) {
        const std::uint32_t length = std::uint8_t(out[p]) | std::uint8_t(out[p + 1]) << 8 |
                                     std::uint8_t(out[p + 2]) << 16 |
                                     std::uint32_t(std::uint8_t(out[p + 3])) << 24;
        if (length < 8 || length > size - p) break;
        const std::uint32_t crc = boxCrc32(out.data() + p, length - 4);
        for (int i = 0; i < 4; ++i)
            out[p + length - 4 + i] = char(crc >> (8 * i));
        p += length;
    }
    return out;
}

void check(const char* bytes, std::size_t size);

// Opening a box damaged at `stop` keeps the sound frames after the damage and writes the box
// afresh from the frames it kept: those frames must be sound, in file order, inside the file,
// and the rewritten box must load whole.
void checkSalvage(const char* bytes, std::size_t size, std::int64_t stop) {
    const auto& adapters = registry();
    std::vector<Frame> kept;
    const auto salvaged = BoxFrameCodec::salvage(
        bytes + stop, std::int64_t(size) - stop, &adapters,
        [&](BoxFrameCodec::LoadedFrame&& f) {
            kept.push_back({f.key, f.deletion, f.offset, f.length});
        },
        BoxFrameCodec::LoadMode::Validate, stop);
    if (!salvaged) return;
    KV_FUZZ_CHECK(!salvaged.value().resumed || salvaged.value().unreadable >= 1);
    KV_FUZZ_CHECK(salvaged.value().resumed || kept.empty());
    std::string rewritten;
    std::int64_t after = stop;
    for (const Frame& f : kept) {
        KV_FUZZ_CHECK(f.offset > after || (f.offset == after && after > stop));
        KV_FUZZ_CHECK(f.length >= 8 && f.offset + f.length <= std::int64_t(size));
        rewritten.append(bytes + f.offset, f.length);
        after = f.offset + f.length;
    }
    std::size_t reloaded = 0;
    const auto whole =
        BoxFrameCodec::load(rewritten.data(), std::int64_t(rewritten.size()), &adapters,
                            [&](BoxFrameCodec::LoadedFrame&&) { ++reloaded; });
    KV_FUZZ_CHECK(bool(whole) && whole.value() == std::int64_t(rewritten.size()));
    KV_FUZZ_CHECK(reloaded == kept.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    check(bytes, size);
    const std::string fixed = withChecksumsFixed(bytes, size);
    check(fixed.data(), fixed.size());
    return 0;
}

namespace {

void check(const char* bytes, std::size_t size) {
    const auto& adapters = registry();

    std::vector<Frame> decoded;
    std::vector<BoxValue> values;
    const auto full = BoxFrameCodec::load(
        bytes, std::int64_t(size), &adapters,
        [&](BoxFrameCodec::LoadedFrame&& f) {
            decoded.push_back({f.key, f.deletion, f.offset, f.length});
            values.push_back(std::move(f.value));
        },
        BoxFrameCodec::LoadMode::Decode);

    // Opening validates first and builds each value later from its bytes: both ways must agree.
    std::vector<Frame> validated;
    std::vector<std::string> raws;
    const auto checked = BoxFrameCodec::load(
        bytes, std::int64_t(size), &adapters,
        [&](BoxFrameCodec::LoadedFrame&& f) {
            validated.push_back({f.key, f.deletion, f.offset, f.length});
            raws.emplace_back(f.raw ? std::string(f.raw, f.rawSize) : std::string());
            KV_FUZZ_CHECK(f.deletion == (f.raw == nullptr));
        },
        BoxFrameCodec::LoadMode::Validate);
    KV_FUZZ_CHECK(bool(full) == bool(checked));

    // A large box is built while it opens, its values on several threads: that must agree too,
    // frame for frame, error for error.
    static kv::BoxThreadCrew crew(3);
    for (kv::BoxThreadCrew* onThreads : {static_cast<kv::BoxThreadCrew*>(nullptr), &crew}) {
        std::vector<Frame> built;
        std::vector<BoxValue> builtValues;
        const auto threaded = BoxFrameCodec::loadOnThreads(
            bytes, std::int64_t(size), &adapters,
            [&](BoxFrameCodec::LoadedFrame&& f) {
                built.push_back({f.key, f.deletion, f.offset, f.length});
                builtValues.push_back(std::move(f.value));
            },
            onThreads);
        KV_FUZZ_CHECK(bool(threaded) == bool(full));
        if (!full) {
            KV_FUZZ_CHECK(threaded.errorMessage() == full.errorMessage());
        } else {
            KV_FUZZ_CHECK(threaded.value() == full.value());
        }
        KV_FUZZ_CHECK(built.size() == decoded.size());
        for (std::size_t i = 0; i < built.size() && i < decoded.size(); ++i) {
            KV_FUZZ_CHECK(
                built[i].key == decoded[i].key && built[i].deletion == decoded[i].deletion &&
                built[i].offset == decoded[i].offset && built[i].length == decoded[i].length);
            if (holdsLogin(values[i])) continue;
            std::string a, b;
            const bool wroteA =
                bool(BoxFrameCodec::encode(a, decoded[i].key, &values[i], &adapters));
            const bool wroteB =
                bool(BoxFrameCodec::encode(b, built[i].key, &builtValues[i], &adapters));
            KV_FUZZ_CHECK(wroteA == wroteB && a == b);
        }
    }
    if (!full) return;
    KV_FUZZ_CHECK(full.value() == checked.value());
    if (full.value() < std::int64_t(size)) checkSalvage(bytes, size, full.value());
    KV_FUZZ_CHECK(full.value() >= 0 && full.value() <= std::int64_t(size));
    KV_FUZZ_CHECK(decoded.size() == validated.size());

    std::int64_t next = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const Frame& a = decoded[i];
        const Frame& b = validated[i];
        KV_FUZZ_CHECK(a.key == b.key && a.deletion == b.deletion);
        KV_FUZZ_CHECK(a.offset == next && b.offset == next && a.length == b.length);
        next += a.length;
        if (a.deletion) continue;

        const auto later =
            BoxFrameCodec::decodeValue(raws[i].data(), std::uint32_t(raws[i].size()), &adapters);
        KV_FUZZ_CHECK(bool(later));
        if (holdsLogin(values[i])) continue;

        // What was read can be written again, and writing is stable from then on.
        std::string once;
        KV_FUZZ_CHECK(bool(BoxFrameCodec::encode(once, a.key, &values[i], &adapters)));
        std::vector<BoxValue> again;
        const auto reread = BoxFrameCodec::load(
            once.data(), std::int64_t(once.size()), &adapters,
            [&](BoxFrameCodec::LoadedFrame&& f) { again.push_back(std::move(f.value)); });
        KV_FUZZ_CHECK(bool(reread) && reread.value() == std::int64_t(once.size()));
        KV_FUZZ_CHECK(again.size() == 1);
        std::string twice;
        KV_FUZZ_CHECK(bool(BoxFrameCodec::encode(twice, a.key, &again[0], &adapters)));
        KV_FUZZ_CHECK(once == twice);
    }
    KV_FUZZ_CHECK(next == full.value());
}

} // namespace
