/*
 * Turns keyed values into checksummed frames and back, and finds the sound frames that follow
 * damage. A frame is its own total length, a key kind, the key, the value (left out for a
 * deletion) and a CRC-32 over everything before it. load() and loadOnThreads() walk the frames
 * from the start and give the offset where the first unsound one begins; salvage() takes the bytes
 * from there on. Frames reach the sink in file order, so a receiver can let a later frame replace
 * an earlier one with the same key.
 */
#include "foundation/box_frame_codec.h"

#include "foundation/box_thread_crew.h"
#include "foundation/box_value_codec.h"

#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

namespace kv {

// The limit counts UTF-8 bytes, not characters: "é" takes two. encode() stores the count in a
// single byte, so the limit must not go above 255.
Status BoxFrameCodec::checkKey(const BoxKey& key) {
    if (key.isText() && key.toText().toUtf8().size() > kMaxTextKeyBytes)
        return Error{
            QStringLiteral("a text key is longer than %1 bytes of UTF-8").arg(kMaxTextKeyBytes)};
    return {};
}

// Appends one frame to `out`, so several can be gathered in one buffer. Each failure cuts `out`
// back to where it was, leaving the earlier frames intact. A null `value` pointer makes a
// deletion; with an integer key that frame has 4 + 1 + 4 + 4 = 13 bytes.
Status BoxFrameCodec::encode(std::string& out, const BoxKey& key, const BoxValue* value,
                             const BoxAdapterRegistry* registry) {
    // An index, not a pointer, because the buffer may move as it grows.
    const std::size_t start = out.size();
    BoxBinaryWriter writer(out, registry);
    writer.writeU32(0); // the length, known once the frame is complete
    if (key.isInteger()) {
        writer.writeU8(0);
        writer.writeU32(key.toInteger());
    } else {
        const QByteArray utf8 = key.toText().toUtf8();
        if (utf8.size() > kMaxTextKeyBytes) {
            out.resize(start);
            return Error{QStringLiteral("a text key is longer than %1 bytes of UTF-8")
                             .arg(kMaxTextKeyBytes)};
        }
        writer.writeU8(1);
        writer.writeU8(static_cast<std::uint8_t>(utf8.size()));
        writer.writeRaw(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    if (value) {
        if (auto s = writer.writeValue(*value); !s) {
            out.resize(start);
            return Error{QStringLiteral("the value for key \"%1\" cannot be stored: %2")
                             .arg(key.toString(), s.errorMessage())};
        }
    }
    // The 4 counts the checksum, which is not written yet.
    const std::size_t length = out.size() - start + 4;
    if (length > 0xFFFFFFFFu) {
        out.resize(start);
        return Error{
            QStringLiteral("the value for key \"%1\" is too large to store").arg(key.toString())};
    }
    // The length goes in before the checksum is taken, since the checksum covers it.
    qToLittleEndian(static_cast<std::uint32_t>(length), out.data() + start);
    writer.writeU32(boxCrc32(out.data() + start, length - 4));
    return {};
}

namespace {

// Where a frame's value starts, after its key: a deletion when it starts at the checksum.
struct FrameKey {
    BoxKey key;
    // Points into the caller's bytes, which must outlive it.
    const char* valueBegin = nullptr;
};

// Reads the key of a frame whose length and checksum are sound; false with the reason when it
// cannot be decoded.
bool readFrameKey(const char* frame, std::uint32_t length, const BoxAdapterRegistry* registry,
                  FrameKey& out, QString& why) {
    // The reader sees only what lies between the length and the checksum. A frame of 8 bytes has
    // nothing there, so reading the key kind fails.
    BoxBinaryReader reader(frame + 4, frame + length - 4, registry);
    std::uint8_t kind;
    if (!reader.readU8(kind)) {
        why = reader.errorMessage();
        return false;
    }
    if (kind == 0) {
        std::uint32_t key;
        if (!reader.readU32(key)) {
            why = reader.errorMessage();
            return false;
        }
        out.key = BoxKey(key);
    } else if (kind == 1) {
        std::uint8_t count;
        if (!reader.readU8(count)) {
            why = reader.errorMessage();
            return false;
        }
        // Checked before the key bytes are looked at, so a wrong count cannot lead past the frame.
        if (count > reader.remaining()) {
            why = QStringLiteral("the key is longer than its frame");
            return false;
        }
        const char* keyBytes = frame + 4 + reader.position();
        // fromUtf8() would put replacement characters for malformed bytes, and two different keys
        // could then become the same one.
        if (!isValidUtf8(keyBytes, count)) {
            why = QStringLiteral("the key is not valid UTF-8");
            return false;
        }
        out.key = BoxKey(QString::fromUtf8(keyBytes, count));
        reader.skipBytes(count);
    } else {
        why = QStringLiteral("undefined key kind %1").arg(kind);
        return false;
    }
    out.valueBegin = frame + 4 + reader.position();
    return true;
}

// The length of the sound frame at `p`, or 0 where loading stops.
std::uint32_t soundFrameLength(const char* data, std::int64_t size, std::int64_t p) {
    const std::int64_t left = size - p;
    if (left < 4) return 0;
    const std::uint32_t length = qFromLittleEndian<std::uint32_t>(data + p);
    // 8 bytes are the length and the checksum alone, the least a frame can have. A larger length
    // than the bytes left means a frame cut short or a damaged length. Both tests come before the
    // checksum, which would otherwise read outside the data. No sound frame has length 0, so 0 can
    // stand for failure.
    if (length < 8 || length > left) return 0;
    const char* frame = data + p;
    if (boxCrc32(frame, length - 4) != qFromLittleEndian<std::uint32_t>(frame + length - 4))
        return 0;
    return length;
}

Error undecodableFrame(std::int64_t offset, const QString& why) {
    return Error{
        QStringLiteral("the frame at offset %1 cannot be decoded: %2").arg(offset).arg(why)};
}

} // namespace

std::int64_t BoxFrameCodec::findSoundFrame(const char* data, std::int64_t size, std::int64_t from,
                                           const BoxAdapterRegistry* registry) {
    // Tries every byte position, because a damaged length cannot tell where the next frame starts.
    // Gives `size` when nothing is found.
    for (std::int64_t p = std::max<std::int64_t>(from, 0); p < size; ++p) {
        const std::uint32_t length = soundFrameLength(data, size, p);
        if (length == 0) continue;
        // A checksum that holds by chance over bytes that are no frame rarely leaves a key that
        // reads; a real frame whose value cannot be read still fails the opening when loaded.
        FrameKey head;
        QString why;
        if (readFrameKey(data + p, length, registry, head, why)) return p;
    }
    return size;
}

// Estimates how many frames a damaged stretch held by following the length fields without their
// checksums. With 50 bytes and lengths 20, 20 and 10 it counts 3 and sets `whole`; if the third
// length says 100 it still counts 3, but `whole` is false. The result is at least 1, even for no
// bytes.
int BoxFrameCodec::damagedFrameCount(const char* data, std::int64_t size, bool* whole) {
    int frames = 0;
    std::int64_t p = 0;
    while (p < size) {
        ++frames;
        const std::int64_t left = size - p;
        const std::uint32_t length = left >= 4 ? qFromLittleEndian<std::uint32_t>(data + p) : 0;
        if (length < 8 || length > left) break;
        p += length;
    }
    if (whole) *whole = p == size;
    return std::max(frames, 1);
}

// `data` must begin at the damage, where a load stopped, and `base` is the file offset of its
// first byte. Damaged stretches and runs of sound frames are taken in turn: with damage in bytes 0
// to 29, sound frames up to 80 and damage to the end at 100, the search finds 30, load() stops at
// 80, and the next search finds nothing. A sound frame that cannot be decoded ends the salvage
// with an error.
Result<BoxFrameCodec::Salvage>
BoxFrameCodec::salvage(const char* data, std::int64_t size, const BoxAdapterRegistry* registry,
                       const std::function<void(LoadedFrame&&)>& sink, LoadMode mode,
                       std::int64_t base) {
    Salvage salvaged;
    std::int64_t bad = 0;
    while (bad < size) {
        // The byte at `bad` is already known not to start a sound frame. Starting one further on
        // also makes each round advance.
        const std::int64_t next = findSoundFrame(data, size, bad + 1, registry);
        if (next == size) {
            // Nothing sound follows: a write torn off by a crash, unless the bytes left are
            // whole frames that failed their checksums.
            bool whole = false;
            const int frames = damagedFrameCount(data + bad, size - bad, &whole);
            if (whole) salvaged.unreadable += frames;
            break;
        }
        salvaged.unreadable += damagedFrameCount(data + bad, next - bad);
        salvaged.resumed = true;
        auto stopped = load(data + next, size - next, registry, sink, mode, base + next);
        if (!stopped) return stopped.error();
        // load() answers with a file offset; taking `base` off gives a position in `data` again.
        bad = stopped.value() - base;
    }
    return salvaged;
}

// An unsound frame ends the walk without an error, and the offset returned tells the caller where.
// A frame whose checksum holds but whose content cannot be decoded is an error; the frames before
// it have reached the sink by then.
Result<std::int64_t> BoxFrameCodec::load(const char* data, std::int64_t size,
                                         const BoxAdapterRegistry* registry,
                                         const std::function<void(LoadedFrame&&)>& sink,
                                         LoadMode mode, std::int64_t base) {
    std::int64_t p = 0;
    while (p < size) {
        const std::uint32_t length = soundFrameLength(data, size, p);
        if (length == 0) break;
        const char* frame = data + p;
        FrameKey head;
        QString why;
        if (!readFrameKey(frame, length, registry, head, why))
            return undecodableFrame(base + p, why);
        LoadedFrame loaded;
        loaded.key = std::move(head.key);
        const char* valueEnd = frame + length - 4;
        // No bytes between key and checksum mark a deletion. A stored null is different: it has at
        // least its type code.
        if (head.valueBegin == valueEnd) {
            loaded.deletion = true;
        } else {
            BoxBinaryReader reader(head.valueBegin, valueEnd, registry);
            reader.setValidateOnly(mode == LoadMode::Validate);
            if (!reader.readValue(loaded.value))
                return undecodableFrame(base + p, reader.errorMessage());
            // In this mode the sink gets the place of the value's bytes, from which decodeValue()
            // can build it later. The pointer is good only as long as `data` is.
            if (mode == LoadMode::Validate) {
                loaded.raw = head.valueBegin;
                loaded.rawSize = static_cast<std::uint32_t>(reader.position());
            }
        }
        loaded.offset = base + p;
        loaded.length = length;
        sink(std::move(loaded));
        p += length;
    }
    return base + p;
}

// Gives the same frames, order and errors as load() when that builds its values, but spreads the
// building over the crew. Without a crew everything runs on the calling thread.
Result<std::int64_t> BoxFrameCodec::loadOnThreads(const char* data, std::int64_t size,
                                                  const BoxAdapterRegistry* registry,
                                                  const std::function<void(LoadedFrame&&)>& sink,
                                                  BoxThreadCrew* crew, std::int64_t base) {
    // The walk over lengths, checksums and keys is sequential by nature and cheap.
    struct Pending {
        FrameKey head;
        std::int64_t offset;
        std::uint32_t length;
    };
    std::vector<Pending> frames;
    // Held back until the frames before it are handed over, so a value that fails earlier in the
    // file is reported first, as load() would do.
    std::optional<Error> keyError;
    std::int64_t p = 0;
    while (p < size) {
        const std::uint32_t length = soundFrameLength(data, size, p);
        if (length == 0) break;
        Pending pending{FrameKey{}, p, length};
        QString why;
        if (!readFrameKey(data + p, length, registry, pending.head, why)) {
            keyError = undecodableFrame(base + p, why);
            break;
        }
        frames.push_back(std::move(pending));
        p += length;
    }
    const std::int64_t stop = p;

    // Each thread builds the values of one run of frames, of about equal bytes, and writes only
    // its own slots; it ends its run at the first frame it cannot build.
    enum State : std::uint8_t { kBuilt, kDeferred, kBroken };
    const std::size_t n = frames.size();
    std::vector<BoxValue> values(n);
    // One byte per frame, not a vector of bool, whose packed bits threads could not write side by
    // side. Deletions and built values leave the initial state as it is.
    std::vector<std::uint8_t> states(n, kBuilt);
    std::vector<QString> reasons(n);
    auto build = [&](std::size_t from, std::size_t to, bool offThread) {
        for (std::size_t i = from; i < to; ++i) {
            const Pending& frame = frames[i];
            const char* valueEnd = data + frame.offset + frame.length - 4;
            if (frame.head.valueBegin == valueEnd) continue;
            BoxBinaryReader reader(frame.head.valueBegin, valueEnd, registry);
            reader.setOffThread(offThread);
            if (reader.readValue(values[i])) continue;
            // The reader declined to build this value off the calling thread. What it may have
            // built so far is dropped, and the last pass builds the value again there.
            if (reader.deferred()) {
                states[i] = kDeferred;
                values[i] = BoxValue();
                continue;
            }
            // The later slots of this run stay marked as built though they are empty. That does no
            // harm, as the last pass returns at this frame before it reaches them.
            states[i] = kBroken;
            reasons[i] = reader.errorMessage();
            return;
        }
    };
    const std::size_t runs = crew ? std::min<std::size_t>(std::size_t(crew->size()), n) : 1;
    if (runs <= 1) {
        build(0, n, false);
    } else {
        // Runs of about equal bytes.
        std::vector<std::size_t> bounds{0};
        // The added 1 makes up for the rounding down. With ten frames of 100 bytes and a crew of
        // 4, the share is 251, so runs start at the first frames at or after 251, 502 and 753: the
        // bounds become 0, 3, 6, 8 and then 10. Run i needs bounds i and i + 1, hence one bound
        // more than there are threads.
        const std::int64_t share = stop / static_cast<std::int64_t>(runs) + 1;
        for (std::size_t i = 0; i < n && bounds.size() < runs; ++i)
            if (frames[i].offset >= share * static_cast<std::int64_t>(bounds.size()))
                bounds.push_back(i);
        // Every thread of the crew runs, those beyond the runs over nothing.
        while (bounds.size() <= std::size_t(crew->size()))
            bounds.push_back(n);
        // The threads work on this function's local vectors, so run() has to return only after all
        // of them have finished.
        crew->run(
            [&](int run) { build(bounds[std::size_t(run)], bounds[std::size_t(run) + 1], true); });
    }

    // Back on the calling thread and in file order, so the sink needs no locking and the first bad
    // value in the file decides the error.
    for (std::size_t i = 0; i < n; ++i) {
        Pending& frame = frames[i];
        const char* valueEnd = data + frame.offset + frame.length - 4;
        if (states[i] == kDeferred) {
            BoxBinaryReader reader(frame.head.valueBegin, valueEnd, registry);
            if (!reader.readValue(values[i]))
                return undecodableFrame(base + frame.offset, reader.errorMessage());
        } else if (states[i] == kBroken) {
            return undecodableFrame(base + frame.offset, reasons[i]);
        }
        LoadedFrame loaded;
        loaded.key = std::move(frame.head.key);
        loaded.deletion = frame.head.valueBegin == valueEnd;
        loaded.value = std::move(values[i]);
        loaded.offset = base + frame.offset;
        loaded.length = frame.length;
        sink(std::move(loaded));
    }
    if (keyError) return *keyError;
    return base + stop;
}

// Expects exactly the bytes that load() validated and reported as `raw` and `rawSize`. No checksum
// is tested here, so a caller that has read them from the file again must test the frame first.
Result<BoxValue> BoxFrameCodec::decodeValue(const char* raw, std::uint32_t size,
                                            const BoxAdapterRegistry* registry) {
    BoxBinaryReader reader(raw, raw + size, registry);
    reader.setTrusted(true);
    BoxValue value;
    if (!reader.readValue(value)) return Error{reader.errorMessage()};
    return value;
}

} // namespace kv
