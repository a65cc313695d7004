/*
 * Keeps the shop id that requests are made for and fetches the shop details and country list as
 * plain text. Both fetches go through one helper that turns every kind of failure into a single
 * blank.
 */
#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"

namespace kv {
namespace {

const QString Blank = QStringLiteral(" ");

QCoro::Task<QString> dataTextOrBlank(QUrl url) {
    const auto answer = co_await httpGet(std::move(url));
    // A 404 and a 200 answer whose data is an object both end as " ", while data that is an empty
    // text comes back as "".
    if (!answer || answer->statusCode != 200) co_return Blank;
    const auto envelope = apiResponseFromJson(answer->text);
    if (!envelope || !envelope->data.is_string()) co_return Blank;
    co_return QString::fromStdString(envelope->data.get<std::string>());
}

} // namespace

Api::Api(QObject* parent) : QObject(parent) {
    const auto stored = AppPref::getShopId();
    // Kept apart from the text because value_or makes a missing id and an empty one look alike.
    m_hasShopId = stored.has_value();
    m_shopId = stored.value_or(QString());
}

std::optional<QString> Api::storedShopId() const {
    if (m_followsStoredShopId) return AppPref::getShopId();
    return m_hasShopId ? std::optional<QString>(m_shopId) : std::nullopt;
}

bool Api::holdsTaxItemListFor(std::int64_t taxId) const {
    // A list read for another shop stops matching once storedShopId() changes, and before any list
    // is stored the empty tax id equals no taxId.
    return m_itemListTaxId == taxId && m_itemListShopId == storedShopId();
}

QCoro::Task<QString> Api::Editshop() {
    QUrl url =
        BackendUrls::address(Backend::First, QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS"),
                             {{QStringLiteral("shopId"), shopId()}});
    co_return co_await dataTextOrBlank(std::move(url));
}

QCoro::Task<QString> Api::selectcountry() {
    QUrl url =
        BackendUrls::address(Backend::First, QStringLiteral("/api/KavrelloWD/GetCountryDetails"));
    co_return co_await dataTextOrBlank(std::move(url));
}

} // namespace kv
