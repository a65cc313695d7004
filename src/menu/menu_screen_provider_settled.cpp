// The hub's settled orders: storing them, uploading them to the order service and the download of
// a day's orders.
#include "menu/menu_screen_provider.h"

#include "foundation/api_response.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "menu/menu_screen_provider_orders_state.h"
#include "menu/order_object.h"
#include "menu/order_records.h"

#include <QDebug>
#include <QPointer>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <utility>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

const QString kPlaceOrderPath = QStringLiteral("/api/KavrelloWD/PlaceOrderPos");
const QString kPastOrderPath = QStringLiteral("/api/KavrelloWD/GetPosPastOrder");

Result<Json> decodeOrderMap(const QString& orderNumber, const QString& text) {
    Json map = Json::parse(text.toStdString(), nullptr, false);
    if (!map.is_object() || map.empty())
        return Error{QStringLiteral("The order %1 is empty or unreadable and was not stored")
                         .arg(orderNumber)};
    return map;
}

// Texts are made outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QByteArray uploadContentType() {
    return QByteArrayLiteral("application/json; charset=UTF-8");
}
QUrl pastOrdersAddress(const QString& date) {
    return BackendUrls::address(
        Backend::First, kPastOrderPath,
        {{QStringLiteral("shop_id"), AppPref::textOrNull(AppPref::getShopId())},
         {QStringLiteral("date"), date}});
}
bool isToday(const QString& day) {
    return day == QStringLiteral("null");
}
QString dayText(const QDateTime& at) {
    return at.date().toString(QStringLiteral("yyyy-MM-dd"));
}
QString noOrderFoundText(const QString& day) {
    return AppLocalizations::of()->text(u"No order found on") + QStringLiteral("  ") + day;
}
Error hubGone() {
    return Error{QStringLiteral("the order hub has gone")};
}
Error badStatus(int status) {
    return Error{QStringLiteral("The past orders answered status %1").arg(status)};
}
Error notAList(const QString& date) {
    return Error{QStringLiteral("The past orders of %1 are not a list").arg(date)};
}

} // namespace

Status MenuScreenProvider::insertIntoPastOrderDatabase(const QString& orderNumber,
                                                       const QString& orderJsonText,
                                                       const QString& staffUserName,
                                                       bool isSynced) {
    auto map = decodeOrderMap(orderNumber, orderJsonText);
    if (!map) return map.error();
    auto record = std::make_shared<OfflinePastOrdersListModel>();
    record->orderObject = std::move(map.value());
    record->isSynced = isSynced;
    record->serverOrderId = QString();
    record->orderNumber = orderNumber;
    record->closedByUserName = staffUserName;
    record->orderShopId = AppPref::textOrNull(AppPref::getShopId());
    // The open order goes only once its settled record is safely stored.
    if (auto stored = m_pastOrderBox.put(BoxKey(orderNumber), record); !stored)
        return stored.error();
    if (auto removed = m_orderBox.deleteKey(BoxKey(orderNumber)); !removed)
        qDebug() << "MenuScreenProvider: the open order was not removed:" << removed.errorMessage();
    appendToOfflineOrderIdList(orderNumber);
    emit changed();
    return {};
}

Json MenuScreenProvider::getOrderObjFromPastOrderDatabase(const QString& orderNumber) {
    const auto record = m_pastOrderBox.get(BoxKey(orderNumber));
    return record ? record->orderObject : Json();
}

void MenuScreenProvider::setUploadPause(int milliseconds) {
    orders().uploadPauseMs = std::max(0, milliseconds);
}

bool MenuScreenProvider::isUploadInFlight(const QString& orderNumber) const {
    return orders().uploadsInFlight.contains(orderNumber);
}

QCoro::Task<MenuScreenProvider::UploadResult> MenuScreenProvider::uploadSettledOrder(BoxKey key) {
    const QString number = key.toString();
    const auto record = m_pastOrderBox.get(key);
    if (!record || record->isSynced) co_return UploadResult::NothingToSend;
    // Keep the state alive for the whole request: the hub may go while the request runs.
    orders();
    const std::shared_ptr<OrdersState> state = m_ordersState;
    if (state->uploadsInFlight.contains(number)) co_return UploadResult::AlreadyInFlight;

    QString posOrderId = record->orderNumber;
    if (posOrderId.isEmpty()) {
        const auto drawn = getOrderId();
        posOrderId = drawn ? QString::number(drawn.value()) : number;
    }
    const Json body = OrderUpload::body(record->orderObject, posOrderId, AppPref::getUserName());
    const QByteArray bodyText = QByteArray::fromStdString(jsonText(body));

    state->uploadsInFlight.insert(number);
    QPointer<MenuScreenProvider> self(this);
    QUrl address = BackendUrls::address(Backend::First, kPlaceOrderPath);
    QByteArray contentType = uploadContentType();
    const auto answer = co_await httpPost(std::move(address), bodyText, std::move(contentType));
    state->uploadsInFlight.remove(number);
    if (!self) co_return UploadResult::Failed;

    if (!answer) {
        qDebug() << "MenuScreenProvider: order upload got no answer:" << answer.errorMessage();
        co_return UploadResult::Failed;
    }
    const auto serverOrderId = OrderUpload::acceptedOrderId(answer->text);
    if (!serverOrderId) co_return UploadResult::Rejected;

    // A record stored again while the request ran is another order: it waits for its own upload.
    const auto current = m_pastOrderBox.get(key);
    if (!current || current != record) co_return UploadResult::Accepted;
    auto synced = std::make_shared<OfflinePastOrdersListModel>(*current);
    synced->serverOrderId = *serverOrderId;
    synced->isSynced = true;
    synced->orderObject = body;
    if (auto stored = m_pastOrderBox.put(key, synced); !stored)
        qDebug() << "MenuScreenProvider: the synced mark was not stored:" << stored.errorMessage();
    co_return UploadResult::Accepted;
}

QCoro::Task<MenuScreenProvider::UploadResult>
MenuScreenProvider::syncCurrentOrder(QString orderNumber) {
    QPointer<MenuScreenProvider> self(this);
    const BoxKey key(orderNumber);
    const UploadResult result = co_await uploadSettledOrder(key);
    if (self) emit self->changed();
    co_return result;
}

QCoro::Task<MenuScreenProvider::SyncOutcome>
MenuScreenProvider::syncPosPastOrders(std::function<void()> closeProgressDialog) {
    SyncOutcome outcome;
    // The caller's dialog closes however the run ends, even when the hub has gone.
    const auto closeDialog = [&closeProgressDialog] {
        if (closeProgressDialog) std::exchange(closeProgressDialog, nullptr)();
    };
    OnExit closeOnExit(closeDialog);
    QPointer<MenuScreenProvider> self(this);
    const QList<BoxKey> keys = m_pastOrderBox.keys();
    for (const BoxKey& key : keys) {
        const auto record = m_pastOrderBox.get(key);
        if (!record || record->isSynced) continue;
        const UploadResult result = co_await uploadSettledOrder(key);
        if (!self) co_return outcome;
        if (result == UploadResult::NothingToSend || result == UploadResult::AlreadyInFlight)
            continue;
        ++outcome.sent;
        if (result == UploadResult::Accepted)
            ++outcome.accepted;
        else
            ++outcome.failed;
        const int pauseMs = orders().uploadPauseMs;
        if (pauseMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(pauseMs));
        if (!self) co_return outcome;
    }
    closeDialog();
    emit changed();
    co_return outcome;
}

void MenuScreenProvider::startSyncCurrentOrder(const QString& orderNumber) {
    // Nobody awaits the task: it runs on by itself and guards the hub across its waits.
    [[maybe_unused]] auto task = syncCurrentOrder(orderNumber);
}

void MenuScreenProvider::startSyncPosPastOrders(std::function<void()> closeProgressDialog) {
    [[maybe_unused]] auto task = syncPosPastOrders(std::move(closeProgressDialog));
}

QCoro::Task<Status> MenuScreenProvider::getAllPastOnlineOrders(PastOrdersHooks hooks, QString day) {
    // Whatever happens, the order history stops showing its loading state.
    OnExit clearLoading([&hooks] {
        if (hooks.clearPastOrdersLoading) hooks.clearPastOrdersLoading();
    });
    const bool today = isToday(day);
    const QString date = today ? dayText(orderTime()) : day;

    QPointer<MenuScreenProvider> self(this);
    QUrl address = pastOrdersAddress(date);
    const auto answer = co_await httpGet(std::move(address));
    if (!self) co_return hubGone();
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200) co_return badStatus(answer->statusCode);

    const auto envelope = parseAnswerJson(answer->text);
    if (!envelope) co_return envelope.error();
    const Json& json = envelope.value();
    const Json message = json.is_object() ? json.value("message", Json()) : Json();
    if (!today && message.is_string() && message.get<std::string>() == "No any records found!") {
        if (hooks.clearPastOrdersLoading) hooks.clearPastOrdersLoading();
        emit changed();
        if (hooks.showFailedToast) hooks.showFailedToast(noOrderFoundText(day));
    }

    const Json list = ServerPastOrder::listOf(json);
    if (!list.is_array()) co_return notAList(date);
    m_serverPastOrderList = list;

    co_await storePastLiveOrderToHive();
    if (hooks.rebuildPastOrders) {
        co_await hooks.rebuildPastOrders();
        if (!self) co_return Status{};
    }
    emit changed();
    co_return Status{};
}

QCoro::Task<void> MenuScreenProvider::storePastLiveOrderToHive() {
    const Json list = m_serverPastOrderList;
    for (const auto& entry : list) {
        const ServerPastOrder order = ServerPastOrder::fromJson(entry);
        if (order.posOrderId.isEmpty() || m_pastOrderBox.containsKey(BoxKey(order.posOrderId)))
            continue;
        auto map = order.decodedOrderObject();
        if (!map) {
            qDebug() << "MenuScreenProvider: a downloaded order was not stored:"
                     << map.errorMessage();
            continue;
        }
        auto record = std::make_shared<OfflinePastOrdersListModel>();
        record->orderObject = std::move(map.value());
        record->isSynced = true;
        record->serverOrderId = QString();
        record->orderNumber = order.posOrderId;
        record->closedByUserName = order.posUserName;
        record->orderShopId = AppPref::textOrNull(AppPref::getShopId());
        if (auto stored = m_pastOrderBox.put(BoxKey(order.posOrderId), record); !stored) {
            qDebug() << "MenuScreenProvider: a downloaded order was not stored:"
                     << stored.errorMessage();
            continue;
        }
        appendToOfflineOrderIdList(order.posOrderId);
    }
    emit changed();
    co_return;
}

} // namespace kv
