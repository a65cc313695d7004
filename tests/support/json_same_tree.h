// Exact equality of two JSON trees for the checks that hold a reader against nlohmann's parser.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstring>

namespace kvtest {

// Same kinds all the way down (120 unsigned is not 120 signed here), same keys in the same
// order, same values.
inline bool sameTree(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameTree(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!sameTree(a[k], b[k])) return false;
        return true;
    }
    if (a.is_number_float()) // 0.0 and -0.0, and the last bit of a rounding, count apart
        return std::memcmp(&a.get_ref<const double&>(), &b.get_ref<const double&>(), 8) == 0;
    return a == b;
}

} // namespace kvtest
