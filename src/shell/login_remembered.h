// The remembered owner and staff logins of the two login boxes: added once per user, removed by
// position.
#pragma once

#include "foundation/result.h"

#include <QString>

namespace kv {

class RememberedLogins {
public:
    // Adds the login under the box's next automatic key unless a record already names the same
    // e-mail (user name) when both are lower-cased; that record and its password stay as they
    // are. True when a record was added. The box encrypts the password.
    static Result<bool> addAdminLogin(const QString& email, const QString& password);
    static Result<bool> addCashierLogin(const QString& userName, const QString& password);

    // Position in storage order (oldest first).
    static Status removeAdminLoginAt(int position);
    static Status removeCashierLoginAt(int position);
};

} // namespace kv
