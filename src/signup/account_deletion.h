// What the account-deletion page confirms against: the shop's record and the number its code
// would go to, read from the shop-details answer.
#pragma once

#include "foundation/async_task.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace kv {

struct DeletionShop {
    nlohmann::ordered_json record;
    // "+91" and the record's "MobileNo" (text or whole number) as sent.
    QString displayedNumber;
};

class AccountDeletion {
public:
    // Nothing when the answer is no JSON object or its "MobileNo" is missing, of another kind, or
    // blank: there is nothing to confirm against.
    static std::optional<DeletionShop> readShop(const QString& answer);
    // Asks the first back end for the shop's details and reads them.
    static QCoro::Task<std::optional<DeletionShop>> fetchShop();
};

} // namespace kv
