/*
 * Reads the item sizes for one tax through the registered Api and puts that tax on one size or on
 * all, or takes it off. fetch fills m_items, the list that shows searches. The changes leave that
 * list alone, so fetch must run again before shows can tell whether a change was made.
 */
#include "tax/apply_tax_state.h"

#include "foundation/api.h"
#include "foundation/app_registry.h"
#include "foundation/record_text.h"
#include "foundation/tax_requests.h"

#include <QPointer>

namespace kv {

ApplyTaxState::ApplyTaxState(std::int64_t taxId, Json taxType, QObject* parent)
    : QObject(parent), m_taxId(taxId), m_taxType(std::move(taxType)) {}

bool ApplyTaxState::flag(const Json& item, const char* key) {
    if (!item.is_object()) return false;
    const auto found = item.find(key);
    return found != item.end() && found->is_boolean() && found->get<bool>();
}

QCoro::Task<bool> ApplyTaxState::fetch() {
    const QPointer<ApplyTaxState> self(this);
    const std::int64_t taxId = m_taxId;
    Result<Api::TaxAnswer> answer =
        co_await AppRegistry::get<Api>().GetItemListForTax(taxId, m_taxType);
    // The object may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return false;
    const Api& api = AppRegistry::get<Api>();
    // m_items follows the owner of the registered list, not the success of the read: after a
    // failed read it can still be filled while the result is false.
    const bool own = api.holdsTaxItemListFor(taxId);
    m_items = own ? api.taxItemList() : Json::array();
    co_return answer.ok() && !answer->isFallback && own;
}

QCoro::Task<bool> ApplyTaxState::setOnSize(Json item, bool value) {
    const QString itemId = recordValueText(item, "item_id");
    const QString sizeId = recordValueText(item, "item_size_id");
    const QString taxId = QString::number(m_taxId);
    if (value) {
        Result<QString> answer =
            co_await AppRegistry::get<Api>().AddTaxWithTaxID(itemId, sizeId, taxId);
        co_return answer.ok() && answer.value() != taxrequests::refusedText();
    }
    Api api;
    Result<bool> answer = co_await api.DeleteTaxDetailsWithSize(itemId, sizeId, taxId);
    co_return answer.ok() && answer.value();
}

QCoro::Task<bool> ApplyTaxState::changeAll(bool apply) {
    const std::int64_t taxId = m_taxId;
    Api api;
    // Only a starting value; both branches replace it.
    Result<Api::TaxAnswer> answer = Error{QString()};
    if (apply)
        answer = co_await api.ApplyTaxOnAllItems(taxId);
    else
        answer = co_await api.RemoveTaxOnAllItems(taxId);
    co_return answer.ok() && !answer->isFallback;
}

bool ApplyTaxState::shows(const Json& item, bool value) const {
    const QString itemId = recordValueText(item, "item_id");
    const QString sizeId = recordValueText(item, "item_size_id");
    // If several entries match, the last one decides; a size not in the list gives false for
    // either value.
    bool made = false;
    for (const Json& shown : m_items)
        if (recordValueText(shown, "item_id") == itemId &&
            recordValueText(shown, "item_size_id") == sizeId)
            made = flag(shown, "is_tax") == value;
    return made;
}

} // namespace kv
