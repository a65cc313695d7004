// The table-list answer reader of the second back end.
#include "fuzz_support.h"
#include "tables/tables_provider.h"

#include <cstdint>

using namespace kv;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto list = TablesProvider::tableListOf(kv::fuzz::answerText(data, size));
    if (list) KV_FUZZ_CHECK(list->is_array());
    return 0;
}
