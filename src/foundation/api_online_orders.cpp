#include "foundation/api.h"

namespace kv {

QCoro::Task<Result<nlohmann::ordered_json>> Api::getOrderData() {
    co_return nlohmann::ordered_json::array();
}

} // namespace kv
