// The shop-details answer reader and the record's text accessors.
#include "fuzz_support.h"
#include "menu/shop_details.h"

#include <cstdint>

using namespace kv;

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto shop = ShopDetails::fromAnswerText(kv::fuzz::answerText(data, size));
    // Refusing the text is a normal outcome, not a finding.
    if (!shop) return 0;
    // Whatever text was accepted, the record must hold a JSON object. The accessor results below
    // are dropped: running them is the test, for crashes and sanitizer reports.
    KV_FUZZ_CHECK(shop->json().is_object());
    (void)shop->shopName();
    (void)shop->currencySymbol();
    (void)shop->websitename();
    (void)shop->shopAddress();
    (void)shop->shopOwenerEmail();
    (void)shop->mobileNo();
    (void)shop->shopLogo();
    (void)shop->shopCountry();
    (void)shop->itemCodeType();
    (void)shop->countryCode();
    return 0;
}
