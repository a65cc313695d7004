// The version answer: the envelope, the list inside its "data" text and the first record.
#include "foundation/api_response.h"
#include "fuzz_support.h"
#include "shell/pos_version_info.h"

#include <cstdint>

using namespace kv;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto envelope = parseAnswerJson(kv::fuzz::answerText(data, size));
    if (!envelope) return 0;
    (void)PosVersionInfo::fromJson(*envelope);
    if (!envelope->is_object()) return 0;
    const auto text = envelope->find("data");
    if (text == envelope->end() || !text->is_string()) return 0;
    // The member is a string that itself holds JSON, as in {"data":"[...]"}, so it takes a second
    // parse, which may fail though the envelope was sound.
    const auto list = parseAnswerJson(QString::fromStdString(text->get<std::string>()));
    if (!list) return 0;
    const auto info = PosVersionInfo::firstOf(*list);
    // Ties the accessor to the field both ways: updateType 0 must read as optional, and 1 or -1
    // must not.
    if (info) KV_FUZZ_CHECK(info->isOptional() == (info->updateType == 0));
    return 0;
}
