/*
 * Reads and saves a shop's tax registration, sending either the shop id held by the object or the
 * one stored at the time of each request. A successful read replaces m_registrationList and emits
 * changed. A save leaves that list alone, so GetTaxRegistrationNo must run again before the object
 * holds the new values.
 */
#include "tax/bulk_edit_provider.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/tax_records.h"
#include "foundation/tax_requests.h"

#include <QPointer>

namespace kv {

using namespace taxrequests;

BulkEditProvider::BulkEditProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId()) {}

std::optional<QString> BulkEditProvider::storedShopId() const {
    return m_followsStoredShopId ? AppPref::getShopId() : m_shopId;
}

void BulkEditProvider::setShopId() {
    m_shopId = AppPref::getShopId();
}

bool BulkEditProvider::hasRegistration(const nlohmann::ordered_json& list) {
    // An empty list counts as unregistered, and so does a first entry without a number, even if a
    // later entry has one.
    const auto entry = TaxRegistrationEntry::first(list);
    return entry && !entry->taxRegNo.isEmpty();
}

BulkEditProvider& BulkEditProvider::registered() {
    return AppRegistry::get<BulkEditProvider>();
}

TaxRegistrationCheck BulkEditProvider::checkRegistration(const QString& label,
                                                         const QString& number) {
    return {label.isEmpty(), number.isEmpty()};
}

QCoro::Task<Result<BulkEditProvider::TaxAnswer>> BulkEditProvider::GetTaxRegistrationNo() {
    const QUrl url = address("GetTaxRegistrationNo", {item("shop_id", shopValue(storedShopId()))});
    logAddress(url);
    QPointer<BulkEditProvider> self(this);
    const auto answer = co_await httpGet(url);
    auto result = dataAnswer(answer);
    if (!result || result->isFallback) co_return result;
    if (!result->data.is_array())
        co_return Error{QStringLiteral("The tax registration answer holds no list")};
    // Only storing the list needs the object; if it was destroyed during the wait, the caller
    // still gets the answer.
    if (self) {
        self->m_registrationList = result->data;
        emit self->changed();
    }
    co_return result;
}

QCoro::Task<Result<BulkEditProvider::TaxAnswer>>
BulkEditProvider::SaveTaxRegistrationNo(QString label, QString number) {
    const QUrl url = address("SaveTaxRegistrationNoWithName",
                             {item("shop_id", shopValue(storedShopId())), item("tax_no", number),
                              item("tax_label", label)});
    logAddress(url);
    // Although sent as a GET, this request alters data, which RequestEffect::Changes declares.
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    co_return dataAnswer(answer);
}

} // namespace kv
