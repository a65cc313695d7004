// The hub's settled orders: storing them, uploading them to the order service and the download of
// a day's orders.
#include "menu/menu_screen_provider.h"

#include "foundation/api_response.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/json_decode.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/precise_pause.h"
#include "menu/menu_screen_provider_orders_state.h"
#include "menu/order_object.h"
#include "menu/order_records.h"

#include <QDebug>
#include <QPointer>

#include <chrono>
#include <utility>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

const QString kPlaceOrderPath = QStringLiteral("/api/KavrelloWD/PlaceOrderPos");
const QString kPastOrderPath = QStringLiteral("/api/KavrelloWD/GetPosPastOrder");

Result<Json> decodeOrderMap(const QString& orderNumber, const QString& text) {
    Json map = decodeJsonOrDiscarded(text);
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

// The record under the key is still the order an attempt began with: that very record, or a copy
// rewritten meanwhile (the order history changes a payment method on a copy), which keeps the
// attempt's mark. An order stored anew under the number carries no mark.
bool sameSettledOrder(const std::shared_ptr<OfflinePastOrdersListModel>& current,
                      const std::shared_ptr<OfflinePastOrdersListModel>& began) {
    if (!current) return false;
    if (current == began) return true;
    return !began->uploadInDoubt.is_null() && current->uploadInDoubt == began->uploadInDoubt;
}

// Asks the past orders of each day the order may be filed under. Unreadable as soon as one day's
// answer cannot be read: only days that all answered can tell that the order is not there.
QCoro::Task<PastOrderSearch> searchPastOrdersFor(UploadInDoubt sent) {
    const auto object = sent.sentObject();
    // A mark whose text is no order map matches no entry: every answered day lacks it.
    const Json sentObject = object ? object.value() : Json();
    const QStringList days = sent.lookupDays();
    for (const QString& day : days) {
        QUrl address = pastOrdersAddress(day);
        const auto answer = co_await httpGet(std::move(address));
        if (!answer || answer->statusCode != 200) co_return PastOrderSearch{};
        PastOrderSearch search =
            PastOrderSearch::inAnswer(answer->text, sent.posOrderId, sentObject);
        if (search.kind != PastOrderSearch::Kind::Lacks) co_return search;
    }
    co_return PastOrderSearch{PastOrderSearch::Kind::Lacks, {}};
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
    auto record = m_pastOrderBox.get(key);
    if (!record || record->isSynced) co_return UploadResult::NothingToSend;
    // Keep the state alive for the whole attempt: the hub may go while a request runs.
    orders();
    const std::shared_ptr<OrdersState> state = m_ordersState;
    if (state->uploadsInFlight.contains(number)) co_return UploadResult::AlreadyInFlight;
    // From the lookup to the handled answer, so overlapping runs never send one order twice.
    state->uploadsInFlight.insert(number);
    OnExit leaveFlight([state, number] { state->uploadsInFlight.remove(number); });
    QPointer<MenuScreenProvider> self(this);

    if (!record->uploadInDoubt.is_null()) {
        const auto doubt = UploadInDoubt::fromJson(record->uploadInDoubt);
        if (doubt) {
            const UploadInDoubt sent = *doubt;
            const PastOrderSearch search = co_await searchPastOrdersFor(sent);
            if (!self) co_return UploadResult::NotSent;
            if (search.kind == PastOrderSearch::Kind::Unreadable) {
                qDebug().noquote()
                    << QStringLiteral("MenuScreenProvider: order %1 stays unsent: its past "
                                      "orders could not be read")
                           .arg(number);
                co_return UploadResult::NotSent;
            }
            if (search.kind == PastOrderSearch::Kind::Holds) {
                markHeldUpload(key, record, sent, search.serverOrderId);
                co_return UploadResult::AlreadyHeld;
            }
            // Answered without it: the back end never took that request, so it goes again.
            record = m_pastOrderBox.get(key);
            if (!record || record->isSynced) co_return UploadResult::NothingToSend;
        }
        // A mark that cannot be read back names no request to look for; the order goes again.
    }

    QString posOrderId = record->orderNumber;
    if (posOrderId.isEmpty()) {
        const auto drawn = getOrderId();
        posOrderId = drawn ? QString::number(drawn.value()) : number;
    }
    const Json body = OrderUpload::body(record->orderObject, posOrderId, AppPref::getUserName());
    const QByteArray bodyText = QByteArray::fromStdString(jsonText(body));

    // Marked before it goes out: whatever becomes of the answer, or of this process, the next
    // attempt first asks whether the back end took it.
    auto marked = std::make_shared<OfflinePastOrdersListModel>(*record);
    marked->uploadInDoubt = UploadInDoubt::of(body, orderTime()).toJson();
    if (auto stored = m_pastOrderBox.put(key, marked); !stored) {
        qDebug() << "MenuScreenProvider: order" << number
                 << "stays unsent, its mark was not stored:" << stored.errorMessage();
        co_return UploadResult::NotSent;
    }

    QUrl address = BackendUrls::address(Backend::First, kPlaceOrderPath);
    QByteArray contentType = uploadContentType();
    const auto answer = co_await httpPost(std::move(address), bodyText, std::move(contentType));
    if (!self) co_return UploadResult::Failed;

    if (!answer) {
        qDebug() << "MenuScreenProvider: order" << number
                 << "got no answer, outcome unknown:" << answer.errorMessage();
        co_return UploadResult::Failed;
    }
    const OrderUpload::Verdict verdict = OrderUpload::judge(answer->text);
    if (verdict.kind == OrderUpload::Verdict::Kind::Unjudged) {
        qDebug() << "MenuScreenProvider: order" << number << "got an unreadable answer ("
                 << answer->body.size() << "bytes), outcome unknown";
        co_return UploadResult::Failed;
    }

    // A record stored again while the request ran is another order: it waits for its own upload.
    const auto current = m_pastOrderBox.get(key);
    if (!sameSettledOrder(current, marked))
        co_return verdict.kind == OrderUpload::Verdict::Kind::Accepted ? UploadResult::Accepted
                                                                       : UploadResult::Rejected;
    auto judged = std::make_shared<OfflinePastOrdersListModel>(*current);
    judged->uploadInDoubt = nullptr;
    if (verdict.kind == OrderUpload::Verdict::Kind::Accepted) {
        judged->serverOrderId = verdict.serverOrderId;
        judged->isSynced = true;
        // A change made to the record meanwhile (its payment method) is kept.
        if (current == marked) judged->orderObject = body;
    }
    if (auto stored = m_pastOrderBox.put(key, judged); !stored)
        qDebug() << "MenuScreenProvider: the upload's outcome was not stored:"
                 << stored.errorMessage();
    co_return verdict.kind == OrderUpload::Verdict::Kind::Accepted ? UploadResult::Accepted
                                                                   : UploadResult::Rejected;
}

void MenuScreenProvider::markHeldUpload(const BoxKey& key,
                                        const std::shared_ptr<OfflinePastOrdersListModel>& looked,
                                        const UploadInDoubt& sent,
                                        const std::optional<QString>& serverOrderId) {
    // A record stored again during the lookup is another order.
    const auto current = m_pastOrderBox.get(key);
    if (!sameSettledOrder(current, looked)) return;
    auto synced = std::make_shared<OfflinePastOrdersListModel>(*current);
    synced->isSynced = true;
    synced->serverOrderId = serverOrderId;
    if (auto body = sent.sentBody(); body && current == looked)
        synced->orderObject = std::move(body.value());
    synced->uploadInDoubt = nullptr;
    if (auto stored = m_pastOrderBox.put(key, synced); !stored)
        qDebug() << "MenuScreenProvider: the synced mark was not stored:" << stored.errorMessage();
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
        if (result == UploadResult::Accepted || result == UploadResult::AlreadyHeld)
            ++outcome.accepted;
        else
            ++outcome.failed;
        const int pauseMs = orders().uploadPauseMs;
        if (pauseMs > 0) co_await pauseFor(std::chrono::milliseconds(pauseMs));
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
