/*
 * Turns the shop-details answer into what a deletion is confirmed against: fetchShop awaits the
 * text and passes it to readShop, which gives a result only when a number can be read.
 */
#include "signup/account_deletion.h"

#include "foundation/api.h"
#include "foundation/json_decode.h"

namespace kv {

namespace {

// The "MobileNo" of a shop record as text; nothing when the record or the field is missing.
std::optional<QString> deletionMobileNumberOf(const nlohmann::ordered_json& record) {
    if (!record.is_object()) return std::nullopt;
    const auto found = record.find("MobileNo");
    if (found == record.end()) return std::nullopt;
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    // Read as 64 bits because a ten-digit number can exceed an int.
    if (found->is_number_integer()) return QString::number(found->get<qint64>());
    return std::nullopt;
}

} // namespace

std::optional<DeletionShop> AccountDeletion::readShop(const QString& answer) {
    nlohmann::ordered_json record = decodeJsonOrDiscarded(answer);
    // The number is taken out before the record is moved into the result. Text that cannot be
    // decoded is no object, so it yields no number and ends at the next check.
    const std::optional<QString> mobile = deletionMobileNumberOf(record);
    if (!mobile || mobile->trimmed().isEmpty()) return std::nullopt;
    return DeletionShop{std::move(record), QStringLiteral("+91") + *mobile};
}

QCoro::Task<std::optional<DeletionShop>> AccountDeletion::fetchShop() {
    Api api;
    auto read = api.Editshop();
    const QString text = co_await std::move(read);
    co_return readShop(text);
}

} // namespace kv
