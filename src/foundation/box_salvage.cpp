#include "foundation/box_salvage.h"

#include "foundation/app_clock.h"

#include <memory>

namespace kv::boxsalvage {

Result<BoxFrameCodec::Salvage> loadAfterDamage(int fd, std::int64_t from, std::int64_t fileSize,
                                               const BoxAdapterRegistry& adapters,
                                               const FrameSink& sink) {
    // The rest of the file is read whole: the search tries every byte, and damage is rare
    // enough that holding it once costs nothing that matters.
    const std::int64_t size = fileSize - from;
    auto rest = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    if (auto s = boxfile::readAt(fd, from, rest.get(), static_cast<std::size_t>(size)); !s)
        return s.error();
    const char* data = rest.get();
    return BoxFrameCodec::salvage(
        data, size, &adapters,
        [&](BoxFrameCodec::LoadedFrame&& frame) { sink(std::move(frame), data, from); },
        BoxFrameCodec::LoadMode::Validate, from);
}

Result<QString> setAside(const QString& dataPath, BoxFileWriter& writer) {
    // The time in the name keeps each damaged file apart from those set aside before it.
    const QString copyPath =
        dataPath + QStringLiteral(".damaged-") +
        AppClock::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    if (auto s = boxfile::copy(dataPath, copyPath, writer); !s) return s.error();
    return copyPath;
}

} // namespace kv::boxsalvage
