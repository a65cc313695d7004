// The fixed order that the network tab's Test Print sends as a bill and as a kitchen ticket.
#pragma once

#include <nlohmann/json.hpp>

namespace kv {

class SampleTestOrder {
public:
    // The phone's first item carries an English and an Arabic name, so the test shows how the
    // network tickets print the second menu language.
    enum class Variant { Desktop, Phone };
    static nlohmann::ordered_json build(Variant variant);
};

} // namespace kv
