/*
 * Keeps the remembered owner and staff logins in two separate boxes. Each call opens its box,
 * hands back the box's error if that fails, and then adds or deletes one record. Adding searches
 * the stored records first, so that a user is listed once.
 */
#include "shell/login_remembered.h"

#include "foundation/boxes.h"

#include <memory>

namespace kv {
namespace {

// A stored value that is not text matches nobody; otherwise "Anna" and "ANNA" count as the same
// user.
bool sameUser(const BoxValue& stored, const QString& name) {
    return stored.isText() && stored.toText().toLower() == name.toLower();
}

} // namespace

Result<bool> RememberedLogins::addAdminLogin(const QString& email, const QString& password) {
    auto box = Boxes::getAdminLoginData();
    if (!box) return box.error();
    // False here is a successful result meaning nothing was added, which callers must tell apart
    // from an error. Null records are skipped.
    for (const auto& record : box->values())
        if (record && sameUser(record->loginEmail, email)) return false;
    auto record = std::make_shared<SaveAdminLoginData>();
    record->loginEmail = BoxValue(email);
    record->loginPassword = password;
    auto added = box->add(std::move(record));
    if (!added) return added.error();
    return true;
}

Result<bool> RememberedLogins::addCashierLogin(const QString& userName, const QString& password) {
    auto box = Boxes::getCashierWaiterLoginData();
    if (!box) return box.error();
    // Compares user names only, so signing in with a new password does not replace the one already
    // remembered.
    for (const auto& record : box->values())
        if (record && sameUser(record->loginUserName, userName)) return false;
    auto record = std::make_shared<SaveCashierWaiterLoginData>();
    record->loginUserName = BoxValue(userName);
    record->loginPassword = password;
    auto added = box->add(std::move(record));
    if (!added) return added.error();
    return true;
}

Status RememberedLogins::removeAdminLoginAt(int position) {
    auto box = Boxes::getAdminLoginData();
    if (!box) return box.error();
    return box->deleteAt(position);
}

Status RememberedLogins::removeCashierLoginAt(int position) {
    auto box = Boxes::getCashierWaiterLoginData();
    if (!box) return box.error();
    return box->deleteAt(position);
}

} // namespace kv
