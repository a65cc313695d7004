/*
 * Holds the checklist's state and fills it from the first back end. Each request builds its
 * address, logs the path, waits for the answer and only then touches the object, through a
 * QPointer because the object may be destroyed during the wait. The ordering-method reads share
 * one decoding step and announce their result, and a moved switch runs the update followed by a
 * re-read, so the active names come from the server and not from the switch.
 */
#include "signup/dashboard_provider.h"

#include "foundation/api_response.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "foundation/my_http_overrides.h"
#include "foundation/record_text.h"
#include "foundation/url_path.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Read for each request, so a change of shop takes effect without setShopId; getDashboardSetupData
// uses the kept id and does need that call.
QString shopOfNow() {
    return AppPref::textOrNull(AppPref::getShopId());
}

// Only the path is written, which keeps query values such as the shop id out of the diagnostics.
void logPath(const QString& address) {
    qDebug().noquote() << diagnosticPath(QUrl(address, QUrl::TolerantMode));
}

// The first back end's data text decoded again; it must hold a list.
Result<Json> listInData(const Result<Json>& data) {
    if (!data) return data.error();
    // A list that arrives already decoded is refused too: the data has to be a text that itself
    // contains the JSON list.
    if (!data->is_string()) return Error{QStringLiteral("The answer's data is no text")};
    const auto decoded = parseAnswerJson(QString::fromStdString(data->get<std::string>()));
    if (!decoded) return decoded.error();
    if (!decoded->is_array()) return Error{QStringLiteral("The answer's data holds no list")};
    return *decoded;
}

} // namespace

DashboardProvider::DashboardProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::textOrNull(AppPref::getShopId())) {}

// The range is checked first because at() must not be called outside the list. With a status of
// "1|0", position 0 is finished, while positions 1 and 2 are not.
bool DashboardProvider::isStepFinished(int position) const {
    return position >= 0 && position < m_setupStatus.size() &&
           m_setupStatus.at(position) == QStringLiteral("1");
}

// activeOrderingMethods stores the names in lower case, so lowering the argument makes the
// comparison ignore case.
bool DashboardProvider::isMethodActive(const QString& deliveryMethodName) const {
    return m_activeMethodNames.contains(deliveryMethodName.toLower());
}

void DashboardProvider::setShopId() {
    m_shopId = AppPref::textOrNull(AppPref::getShopId());
}

QCoro::Task<Status> DashboardProvider::getDashboardSetupData() {
    const QString address = BackendUrls::withQuery(UrlPath::getDashboardSetupStatus(),
                                                   {{QStringLiteral("shop_id"), m_shopId}});
    logPath(address);
    const QPointer<DashboardProvider> self(this);
    const auto data = co_await GetApiService::dataFromGetNewAPI(address);
    if (!data) co_return data.error();
    if (!data->is_string()) co_return Error{QStringLiteral("The set-up status is no text")};
    // "1|0" becomes two entries. An empty text becomes one empty entry, which counts neither as
    // finished nor as open. If the object has gone, the answer is dropped and the call still
    // succeeds.
    if (self) self->m_setupStatus = QString::fromStdString(data->get<std::string>()).split(u'|');
    co_return Status::success();
}

QCoro::Task<Status> DashboardProvider::getOrderingMethods() {
    const QString address = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/GetOrderingMethods"));
    logPath(address);
    const QPointer<DashboardProvider> self(this);
    const auto data = co_await GetApiService::dataFromGetAPI(address);
    // Not const, so that the decoded list can be moved into the member below instead of copied.
    auto methods = listInData(data);
    if (!methods) co_return methods.error();
    if (self) {
        self->m_orderingMethods = std::move(*methods);
        emit self->changed();
    }
    co_return Status::success();
}

QCoro::Task<Status> DashboardProvider::activeOrderingMethods() {
    // The copy is taken before the clearing so that a failed answer can put the names back. Until
    // the answer comes no method counts as active, but the clearing is not announced, so listeners
    // hear only of the outcome.
    const QStringList lastKnown = m_activeMethodNames;
    m_activeMethodNames.clear();
    const QString address = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/GetOrderingMethodForShop"),
        {{QStringLiteral("shop_id"), shopOfNow()},
         {QStringLiteral("menu_id"), QStringLiteral("0")}});
    logPath(address);
    const QPointer<DashboardProvider> self(this);
    const auto data = co_await GetApiService::dataFromGetAPI(address);
    // Checked before the answer is looked at, because success and failure both write to the
    // object.
    if (!self) co_return Error{QStringLiteral("The set-up state is gone")};
    const auto entries = listInData(data);
    if (!entries) {
        self->m_activeMethodNames = lastKnown;
        emit self->changed();
        co_return entries.error();
    }
    QStringList names;
    for (const Json& entry : *entries) {
        if (recordValueText(entry, "method_status") != QStringLiteral("1")) continue;
        names << recordValueText(entry, "method_name").toLower();
    }
    self->m_activeMethodNames = names;
    emit self->changed();
    co_return Status::success();
}

// The arguments are taken by value: the coroutine keeps its own copies, so a caller's temporary
// may end while the request is running.
QCoro::Task<Status> DashboardProvider::updateOrderingMethod(QString status, QString methodId) {
    const QString address = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/InsertDefaultEntryForShopOrderMethod"),
        {{QStringLiteral("shop_id"), shopOfNow()},
         {QStringLiteral("order_method_id"), methodId},
         {QStringLiteral("method_status"), status},
         {QStringLiteral("menu_id"), QStringLiteral("0")},
         {QStringLiteral("flag"), QStringLiteral("order_method")}});
    logPath(address);
    // This GET switches something on the server, and the effect passed here says so to the
    // service.
    const auto message = co_await GetApiService::messageFromGetAPI(address, RequestEffect::Changes);
    if (!message) co_return message.error();
    qDebug().noquote() << *message;
    co_return Status::success();
}

QCoro::Task<Status> DashboardProvider::toggleOrderingMethod(bool on, QString methodId) {
    const QPointer<DashboardProvider> self(this);
    const QString status = on ? QStringLiteral("1") : QStringLiteral("0");
    const Status updated = co_await updateOrderingMethod(status, methodId);
    // The update itself does not touch the object, so its end has to be noticed here, before the
    // signal or the re-read uses it.
    if (!self) co_return Error{QStringLiteral("The set-up state is gone")};
    if (!updated) {
        emit self->changed();
        co_return updated;
    }
    co_return co_await self->activeOrderingMethods();
}

} // namespace kv
