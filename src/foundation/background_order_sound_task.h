// The background task of the phone platforms: every 3 seconds it plays the new-order sound in a
// loop while "PlaySound" is set and a shop is signed in, and prints a newly arrived online order
// once when printing is automatic. The desktop build never runs it (BackgroundService reports
// itself unsupported); it runs wherever a platform host gives it a service instance.
#pragma once

#include "foundation/async_task.h"
#include "foundation/background_service.h"
#include "foundation/result.h"
#include "foundation/sound_player.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class BackgroundOrderSoundTask : public QObject {
    Q_OBJECT
public:
    // The automatic print needs the online-order service and the printers, which live in areas
    // built after this one: the application fills this in at start. Unfilled, no print runs.
    struct OrderPrinting {
        // Fetches the shop's new online orders and answers the first one whose id the message
        // names, none when no order matches; an error when the fetch failed.
        std::function<QCoro::Task<Result<std::optional<nlohmann::ordered_json>>>(QString message)>
            findNewOrder;
        // Prints the order on the network and Bluetooth LE printers, without any screen.
        std::function<QCoro::Task<void>(nlohmann::ordered_json order)> printOrder;
    };
    static void setOrderPrinting(OrderPrinting printing);
    static const OrderPrinting& orderPrinting();

    // Starts a periodic timer that is never cancelled; tests capture the callback and tick it.
    using TimerStarter =
        std::function<void(QObject* owner, std::chrono::milliseconds, std::function<void()>)>;
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    static constexpr std::chrono::milliseconds tickInterval{3000};

    // Defaults: a QtSoundPlayer and a QTimer.
    explicit BackgroundOrderSoundTask(PlayerFactory makePlayer = {}, TimerStarter startTimer = {},
                                      QObject* parent = nullptr);
    ~BackgroundOrderSoundTask() override;

    // The service entry: opens the preferences, makes the task's player, starts the tick and
    // listens to the interface's requests.
    void onStart(BackgroundServiceInstance& service);
    // The iOS background-fetch entry: a diagnostic line now and at every tick; answers true.
    static bool onIosBackground(QObject* owner, const TimerStarter& startTimer = {});

    // The request handlers.
    QCoro::Task<void> startHandler();
    void stopHandler();
    void shopDetailsHandler(const nlohmann::ordered_json& arguments);
    // One tick: the sound by "PlaySound" and "shopId", then the automatic print.
    QCoro::Task<void> tick();

    // The task's own player; null before onStart.
    SoundPlayer* player() const { return m_player.get(); }
    // The first back end's new-order sound.
    static QUrl soundSource();

    // Whether this order is printed under the automatic printing's order type ("ALL", "PAID",
    // "UNPAID"); "PAID" means paid online.
    static bool printsOrderType(const std::optional<QString>& orderTypeForPrinting,
                                const nlohmann::ordered_json& order);

private:
    QCoro::Task<void> printNewOrder();

    PlayerFactory m_makePlayer;
    TimerStarter m_startTimer;
    std::unique_ptr<SoundPlayer> m_player;
    // A print waits on the network and the printers for longer than a tick: the next ticks must
    // not print the same order again meanwhile.
    bool m_printing = false;
};

} // namespace kv
