/*
 * Drives the new-order sound and the automatic print from a repeating timer and from requests sent
 * to the service. onStart() comes first and runs once: it makes the player, without which the
 * handlers and tick() return at once, and then registers the callbacks. Each tick reads its flags
 * from the preferences store, first those for the sound, then those for the print. printNewOrder()
 * works through the functions installed by setOrderPrinting() and stores "PrintCalled" as true
 * when later ticks need not look again. The callbacks that reach the task hold a QPointer, so one
 * that fires after its destruction does nothing.
 */
#include "foundation/background_order_sound_task.h"

#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/local_notifications.h"
#include "foundation/notification_sound.h"
#include "foundation/precise_pause.h"

#include <QDebug>
#include <QTimer>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// One set of functions for the whole process, built at first use, so installing them does not
// depend on the order in which statics are initialised.
BackgroundOrderSoundTask::OrderPrinting& backgroundTaskPrinting() {
    static BackgroundOrderSoundTask::OrderPrinting printing;
    return printing;
}

void backgroundTaskTimer(QObject* owner, std::chrono::milliseconds interval,
                         std::function<void()> onTimeout) {
    // The timer is a child of the owner and ends with it; that is the only thing that stops it.
    auto* timer = new QTimer(owner);
    makePrecise(*timer).setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(onTimeout));
    timer->start();
}

QString backgroundTaskText(const Json& arguments, const char* key) {
    if (!arguments.is_object()) return {};
    const auto found = arguments.find(key);
    if (found == arguments.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

// Tells a missing or non-string value from an empty string, which backgroundTaskText() cannot: it
// returns an empty text for both.
bool backgroundTaskHasText(const Json& arguments, const char* key) {
    if (!arguments.is_object()) return false;
    const auto found = arguments.find(key);
    return found != arguments.end() && found->is_string();
}

} // namespace

void BackgroundOrderSoundTask::setOrderPrinting(OrderPrinting printing) {
    backgroundTaskPrinting() = std::move(printing);
}

const BackgroundOrderSoundTask::OrderPrinting& BackgroundOrderSoundTask::orderPrinting() {
    return backgroundTaskPrinting();
}

BackgroundOrderSoundTask::BackgroundOrderSoundTask(PlayerFactory makePlayer,
                                                   TimerStarter startTimer, QObject* parent)
    : QObject(parent), m_makePlayer(std::move(makePlayer)), m_startTimer(std::move(startTimer)) {
    // Calling an empty std::function throws, so both are filled here and onStart() can call them
    // unchecked.
    if (!m_makePlayer) m_makePlayer = [] { return std::make_unique<QtSoundPlayer>(); };
    if (!m_startTimer) m_startTimer = backgroundTaskTimer;
}

BackgroundOrderSoundTask::~BackgroundOrderSoundTask() = default;

QUrl BackgroundOrderSoundTask::soundSource() {
    // Looked up at each play, so a changed back-end address applies from the next start of the
    // sound.
    return BackendUrls::address(Backend::First, QStringLiteral("/fcm/notification.mp3"));
}

void BackgroundOrderSoundTask::onStart(BackgroundServiceInstance& service) {
    const Status opened = AppPref::init();
    if (!opened) qDebug().noquote() << "Background task preferences:" << opened.errorMessage();
    m_player = m_makePlayer();
    LocalNotifications::instance().initialize(LocalNotifications::startupSettings(), nullptr);

    const QPointer<BackgroundOrderSoundTask> self(this);
    m_startTimer(this, tickInterval, [self] {
        if (!self) return;
        // Dropping the returned task does not cancel it: a QCoro coroutine starts at the call and
        // runs on by itself. The timer does not wait for it either, so a new tick can begin while
        // an earlier one is still waiting.
        [[maybe_unused]] auto task = self->tick();
    });
    service.on(QStringLiteral("startSound"), [self](const Json&) {
        if (!self) return;
        [[maybe_unused]] auto task = self->startHandler();
    });
    // On iOS only the tick and "startSound" are set up; there the sound ends when a tick finds it
    // no longer wanted.
    if (service.kind() != BackgroundServiceInstance::Kind::android) return;
    qDebug() << "In-IF";
    service.setForegroundNotificationInfo(QStringLiteral("Restaurant Online Ordering"),
                                          QStringLiteral("Status: Connected"));
    service.on(QStringLiteral("setShopDetails"), [self](const Json& arguments) {
        if (self) self->shopDetailsHandler(arguments);
    });
    // One "startSound" subscription is enough: a second one would start the sound twice.
    service.on(QStringLiteral("stopSound"), [self](const Json&) {
        if (self) self->stopHandler();
    });
}

bool BackgroundOrderSoundTask::onIosBackground(QObject* owner, const TimerStarter& startTimer) {
    const auto line = [] { qDebug() << "Background fetch"; };
    (startTimer ? startTimer : TimerStarter(backgroundTaskTimer))(owner, tickInterval, line);
    line();
    return true;
}

// Plays without looking at the stored flags, so the next tick stops the sound again unless a shop
// id and the play flag are stored. No member is used after the wait, so no guard is needed.
QCoro::Task<void> BackgroundOrderSoundTask::startHandler() {
    if (!m_player) co_return;
    qDebug().noquote() << QStringLiteral("AAAAA: ") + soundPlayerStateName(m_player->state());
    NotificationSound::stopSound();
    m_player->setLooping(true);
    const QUrl source = soundSource();
    auto playing = m_player->play(source);
    const Status played = co_await std::move(playing);
    if (!played) qDebug().noquote() << "New-order sound:" << played.errorMessage();
}

// Silences both the NotificationSound and the task's own player. A later tick starts the sound
// again if it finds the shop id and the play flag still set.
void BackgroundOrderSoundTask::stopHandler() {
    if (!m_player) return;
    qDebug().noquote() << QStringLiteral("PlayerState.") + soundPlayerStateName(m_player->state());
    NotificationSound::stopSound();
    m_player->stop();
}

// With "shopId" and "shopPh" but no "shopName", only the id is stored. An empty string counts as
// present and is stored.
void BackgroundOrderSoundTask::shopDetailsHandler(const Json& arguments) {
    // Stored in this order; a missing value stops there and keeps what came before it.
    if (!backgroundTaskHasText(arguments, "shopId")) return;
    AppPref::setShopId(backgroundTaskText(arguments, "shopId"));
    if (!backgroundTaskHasText(arguments, "shopName")) return;
    AppPref::setShopName(backgroundTaskText(arguments, "shopName"));
    if (!backgroundTaskHasText(arguments, "shopPh")) return;
    AppPref::setShopPhoneNo(backgroundTaskText(arguments, "shopPh"));
}

QCoro::Task<void> BackgroundOrderSoundTask::tick() {
    if (!m_player) co_return;
    const QPointer<BackgroundOrderSoundTask> self(this);
    PreferencesStore& store = AppPref::store();
    store.reload();

    // An absent flag compares unequal to true, so it counts as off; a stored shop id counts even
    // when it is empty.
    const bool wanted = store.getString(QStringLiteral("shopId")).has_value() &&
                        store.getBool(NotificationSound::playSoundKey()) == true;
    if (!wanted) {
        m_player->stop();
    } else if (m_player->state() != SoundPlayer::State::playing) {
        // A sound already looping goes on: starting it again every tick would cut it off.
        m_player->setLooping(true);
        const QUrl source = soundSource();
        auto playing = m_player->play(source);
        const Status played = co_await std::move(playing);
        // The task may have been destroyed during the wait, so this comes before any further use
        // of m_player.
        if (!self) co_return;
        if (!played) qDebug().noquote() << "New-order sound:" << played.errorMessage();
    }

    // The store is looked up again: the play above may have waited.
    const PreferencesStore& now = AppPref::store();
    if (now.getBool(QStringLiteral("key")) != true) {
        qDebug().noquote() << QStringLiteral("PlayerState.") +
                                  soundPlayerStateName(m_player->state());
        co_return;
    }
    // Only a "PrintCalled" stored as false asks for a print; an absent one does not.
    if (now.getBool(QStringLiteral("PrintCalled")) != false || m_printing) co_return;
    auto printing = printNewOrder();
    co_await std::move(printing);
}

bool BackgroundOrderSoundTask::printsOrderType(const std::optional<QString>& orderTypeForPrinting,
                                               const Json& order) {
    if (!orderTypeForPrinting) return false;
    // A missing or non-string "Payment_method" counts as not paid online: such an order prints
    // under "UNPAID" and "ALL" but not under "PAID". The comparisons are case-sensitive, and an
    // unknown type prints nothing.
    const bool paidOnline = backgroundTaskText(order, "Payment_method") == u"Online";
    if (*orderTypeForPrinting == u"ALL") return true;
    if (*orderTypeForPrinting == u"PAID") return paidOnline;
    if (*orderTypeForPrinting == u"UNPAID") return !paidOnline;
    return false;
}

QCoro::Task<void> BackgroundOrderSoundTask::printNewOrder() {
    // A copy, so that installing other functions during the waits below cannot replace the ones in
    // use.
    const OrderPrinting printing = orderPrinting();
    if (!printing.findNewOrder || !printing.printOrder) {
        qDebug() << "Automatic print: no order printing installed";
        co_return;
    }
    const std::optional<QString> message =
        AppPref::store().getString(QStringLiteral("OrderMessage"));
    if (!message) {
        // Nothing names the order yet; "PrintCalled" stays false and the next tick looks again.
        qDebug() << "Automatic print: no OrderMessage stored";
        co_return;
    }
    const QPointer<BackgroundOrderSoundTask> self(this);
    m_printing = true;
    // Clears the flag on every way out, an exception included; left set, it would keep all later
    // ticks from printing.
    OnExit done([self] {
        if (self) self->m_printing = false;
    });

    const QString text = *message;
    auto finding = printing.findNewOrder(text);
    const Result<std::optional<Json>> found = co_await std::move(finding);
    // A failed fetch leaves "PrintCalled" false, so the next tick tries again.
    if (!found) {
        qDebug().noquote() << "Automatic print: new orders not fetched:" << found.errorMessage();
        co_return;
    }
    qDebug().noquote() << "printerType:"
                       << AppPref::textOrNull(
                              AppPref::store().getString(QStringLiteral("printerType")));
    if (AppPref::getPrintingMode() == 2) {
        // No order named yet: the next tick fetches the new orders and looks again.
        if (!found->has_value()) co_return;
        const Json order = **found;
        if (printsOrderType(AppPref::getOrderTypeForPrinting(), order)) {
            auto print = printing.printOrder(order);
            co_await std::move(print);
        }
    }
    // Reached after a print, but also when the order's type is excluded or the printing mode is
    // not 2. In each case later ticks stop fetching until "PrintCalled" is stored as false again.
    AppPref::store().setBool(QStringLiteral("PrintCalled"), true);
}

} // namespace kv
