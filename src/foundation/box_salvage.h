// What opening a damaged box file still reads from it, and the copy of the file as it was that
// stays beside the box.
#pragma once

#include "foundation/box_file.h"
#include "foundation/box_frame_codec.h"
#include "foundation/result.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kv::boxsalvage {

// Takes a frame loaded from file bytes held in memory at `bytes`, which start at the file's
// offset `bytesStart`; a frame that was only checked points into them.
using FrameSink = std::function<void(BoxFrameCodec::LoadedFrame&& frame, const char* bytes,
                                     std::int64_t bytesStart)>;

// Reads the data file `fd` from the damage at `from` to `fileSize` and hands every sound frame
// after the damage, checked but not built, to `sink` (BoxFrameCodec::salvage).
Result<BoxFrameCodec::Salvage> loadAfterDamage(int fd, std::int64_t from, std::int64_t fileSize,
                                               const BoxAdapterRegistry& adapters,
                                               const FrameSink& sink);

// Copies the data file at `dataPath` byte for byte into a new file beside it, named after the
// application clock's time, and gives the copy's path.
Result<QString> setAside(const QString& dataPath, BoxFileWriter& writer);

} // namespace kv::boxsalvage
