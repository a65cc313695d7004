#include "foundation/api.h"

namespace kv {

QCoro::Task<Result<nlohmann::ordered_json>> Api::updateWindows() {
    co_return Error{QStringLiteral("not available")};
}

} // namespace kv
