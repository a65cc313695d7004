// The two back ends' answer envelopes, read and written back.
#include "foundation/api_response.h"
#include "foundation/new_api_reponse.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace kv;

// Defines the hook libFuzzer calls once before the first input.
KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString body = kv::fuzz::answerText(data, size);
    // Both readers get the same text, and either may refuse it; only an accepted envelope has to
    // survive the round trip.
    if (const auto first = apiResponseFromJson(body)) {
        const auto again = ApiResponse::fromJson(first->toJson());
        KV_FUZZ_CHECK(again && again->message == first->message && again->count == first->count);
        // Dereferences again without testing it, which holds only because the check above aborts
        // when the second read fails.
        KV_FUZZ_CHECK(again->data == first->data && again->responseCode == first->responseCode);
    }
    if (const auto second = newApiReponseFromJson(body)) {
        const auto again = NewApiReponse::fromJson(second->toJson());
        KV_FUZZ_CHECK(again && again->success == second->success &&
                      again->message == second->message);
        KV_FUZZ_CHECK(again->data == second->data && again->responseCode == second->responseCode);
    }
    return 0;
}
