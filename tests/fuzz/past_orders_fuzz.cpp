// The past-order answer reader: the envelope, its list and each entry's order map.
#include "foundation/api_response.h"
#include "fuzz_support.h"
#include "menu/order_records.h"

#include <cstdint>

using namespace kv;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto envelope = parseAnswerJson(kv::fuzz::answerText(data, size));
    if (!envelope) return 0;
    // The result may be null as well as an array; iterating a JSON null visits nothing, so the
    // loop needs no separate case.
    const auto list = ServerPastOrder::listOf(*envelope);
    KV_FUZZ_CHECK(list.is_null() || list.is_array());
    for (const auto& entry : list) {
        const ServerPastOrder order = ServerPastOrder::fromJson(entry);
        const auto map = order.decodedOrderObject();
        // An entry without a usable order map is skipped, but a map that is returned must be a
        // non-empty object before the customer and header readers get it.
        if (map) {
            KV_FUZZ_CHECK(map->is_object() && !map->empty());
            (void)OrderCustomer::fromOrderMap(*map).toJson();
            (void)OrderHeader::fromOrderMap(*map);
        }
    }
    return 0;
}
