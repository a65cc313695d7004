// The background order-sound task over a fake player, a fake timer and a fake service instance:
// the sound each tick leaves, the requests from the interface, and the one automatic print.
#include "foundation/app_pref.h"
#include "foundation/background_order_sound_task.h"
#include "foundation/notification_sound.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "support/event_turns.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kv::BackgroundOrderSoundTask;
using kv::SoundPlayer;

namespace {

using kvtest::t;

// Plays at once; remembers every play and stop.
class FakePlayer : public SoundPlayer {
public:
    // Kept apart from the player because the task owns the player; the test reads the log through
    // its own shared pointer. Entry i of loopedPlays belongs to entry i of plays.
    struct Log {
        QList<QUrl> plays;
        QList<bool> loopedPlays;
        int stops = 0;
        State state = State::stopped;
    };
    explicit FakePlayer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    // Only remembered here and copied into the log by play, so looping has to be switched on
    // before play for the log to show it.
    void setLooping(bool looping) override { m_looping = looping; }
    // Finishes without suspending, so the caller finds the state at playing as soon as the call
    // returns. The fake never ends a sound by itself; only stop or the test changes the state
    // back.
    QCoro::Task<kv::Status> play(QUrl source) override {
        m_log->plays.append(source);
        m_log->loopedPlays.append(m_looping);
        m_log->state = State::playing;
        co_return kv::Status::success();
    }
    // Counts each call, even when nothing was playing, so tests can tell that a stop was
    // requested.
    void stop() override {
        ++m_log->stops;
        m_log->state = State::stopped;
    }
    State state() const override { return m_log->state; }

private:
    std::shared_ptr<Log> m_log;
    bool m_looping = false;
};

// Stands in for the platform's background service: it keeps the listeners the task registers and
// lets a test call them through send.
class FakeInstance : public kv::BackgroundServiceInstance {
public:
    explicit FakeInstance(Kind kind) : m_kind(kind) {}
    Kind kind() const override { return m_kind; }
    // Both lists grow together, so one index gives a method name and its listener.
    void on(const QString& method, Listener listener) override {
        methods.append(method);
        listeners.append(std::move(listener));
    }
    void setForegroundNotificationInfo(const QString& title, const QString& content) override {
        notification = title + u'|' + content;
    }
    // Calls each listener registered under the name before it returns, so tests can check the
    // effects on the next line. A name nobody registered does nothing, and the default argument is
    // JSON null.
    void send(const QString& method, const Json& arguments = nullptr) {
        for (qsizetype i = 0; i < methods.size(); ++i)
            if (methods[i] == method) listeners[i](arguments);
    }

    QStringList methods;
    QList<Listener> listeners;
    QString notification;

private:
    Kind m_kind;
};

// Holds an order look-up open until the test lets it go.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Emitted by the test; a look-up that awaits it stays suspended until then.
    void opened();
};

} // namespace

// A test calls start, sets up the store, then drives the task with tick or with messages through
// m_instance. It reads the results from the player log, m_printed and the store. No real time
// passes, because the timer callback is only kept and never scheduled.
class BackgroundOrderSoundTaskTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::shared_ptr<FakePlayer::Log> m_log;
    std::unique_ptr<BackgroundOrderSoundTask> m_task;
    std::unique_ptr<FakeInstance> m_instance;
    // The callback the task gave to the timer starter; empty until start has run.
    std::function<void()> m_tick;
    std::chrono::milliseconds m_interval{0};
    QList<Json> m_printed;
    // Counts calls of the order look-up, failed ones included, to show whether a tick searched at
    // all.
    int m_lookups = 0;

    kv::PreferencesStore& store() { return kv::AppPref::store(); }

    // Starts the task as a platform host would; ticks run only when the test calls tick().
    void start(FakeInstance::Kind kind = FakeInstance::Kind::android) {
        // A fresh log for each start. The factory captures its own copy of the pointer, so the
        // players it makes share this log with the test.
        m_log = std::make_shared<FakePlayer::Log>();
        auto log = m_log;
        BackgroundOrderSoundTask::PlayerFactory makePlayer = [log] {
            return std::make_unique<FakePlayer>(log);
        };
        // Takes the place of a real timer: it notes the interval and keeps the callback for tick
        // to call.
        BackgroundOrderSoundTask::TimerStarter startTimer =
            [this](QObject*, std::chrono::milliseconds interval, std::function<void()> onTick) {
                m_interval = interval;
                m_tick = std::move(onTick);
            };
        m_task = std::make_unique<BackgroundOrderSoundTask>(makePlayer, startTimer);
        m_instance = std::make_unique<FakeInstance>(kind);
        m_task->onStart(*m_instance);
    }
    // Fails if start was not called. Events are processed afterwards so that work the tick has
    // queued is done before the test looks at the results.
    void tick() {
        QVERIFY(m_tick);
        m_tick();
        QCoreApplication::processEvents();
    }
    // The print hook answers the orders with these ids, the first named by the message.
    void installPrinting(QStringList ids, std::string payment = "Cash", bool fails = false) {
        // Installs a look-up that searches the message for each id in list order, and a print step
        // that only records the order. With `fails` set, the look-up returns an error before it
        // reads the message.
        BackgroundOrderSoundTask::OrderPrinting printing;
        printing.findNewOrder =
            [this, ids, payment,
             fails](QString message) -> QCoro::Task<kv::Result<std::optional<Json>>> {
            ++m_lookups;
            if (fails) co_return kv::Error{t("connection refused")};
            // The order of the ids decides, not their position in the message: "503 and 501"
            // against 501, 502, 503 gives 501.
            for (const QString& id : ids)
                if (message.contains(id))
                    co_return std::optional<Json>(
                        Json{{"OrderId", id.toStdString()}, {"Payment_method", payment}});
            // A success without an order, which is a different answer from the error above.
            co_return std::optional<Json>();
        };
        printing.printOrder = [this](Json order) -> QCoro::Task<void> {
            m_printed.append(order);
            co_return;
        };
        // The hook belongs to the class and not to one task, so it outlives m_task and cleanup has
        // to clear it.
        BackgroundOrderSoundTask::setOrderPrinting(printing);
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        // Gives the backend a fixed local address; tickSound expects the sound's URL to begin with
        // it.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl),
                                  t("http://127.0.0.1:8123"));
        m_printed.clear();
        m_lookups = 0;
    }
    // The task goes first, then the instance and the kept callback. The printing hook, the shared
    // audio player, the settings override and the preferences are global and would leak into the
    // next test if they were not cleared here.
    void cleanup() {
        m_task.reset();
        m_instance.reset();
        m_tick = nullptr;
        BackgroundOrderSoundTask::setOrderPrinting({});
        kv::NotificationSound::setAudioPlayer(nullptr);
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    void startsTickAndListens_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QString>("notification");
        // Android registers three methods and sets a notification. The iOS row expects only
        // "startSound" and no notification text.
        QTest::newRow("android") << int(FakeInstance::Kind::android)
                                 << QStringList{t("startSound"), t("setShopDetails"),
                                                t("stopSound")}
                                 << t("Restaurant Online Ordering|Status: Connected");
        QTest::newRow("ios") << int(FakeInstance::Kind::ios) << QStringList{t("startSound")}
                             << QString();
    }
    void startsTickAndListens() {
        QFETCH(int, kind);
        start(FakeInstance::Kind(kind));
        // One tick every three seconds, which bounds how long a cleared flag can leave the sound
        // playing.
        QCOMPARE(m_interval, std::chrono::milliseconds(3000));
        QTEST(m_instance->methods, "methods");
        QTEST(m_instance->notification, "notification");
        QVERIFY(m_task->player());
    }

    // The iOS background entry point is static and needs no task or instance. The test only notes
    // the requested interval and drops the callback.
    void iosBackgroundFetch() {
        QObject owner;
        std::chrono::milliseconds interval{0};
        BackgroundOrderSoundTask::TimerStarter startTimer =
            [&interval](QObject*, std::chrono::milliseconds every, std::function<void()>) {
                interval = every;
            };
        QVERIFY(BackgroundOrderSoundTask::onIosBackground(&owner, startTimer));
        QCOMPARE(interval, std::chrono::milliseconds(3000));
    }

    // Each row: the stored shop id and "PlaySound", whether the sound was playing before the
    // tick, then the plays the tick made and whether the sound plays after it.
    void tickSound_data() {
        QTest::addColumn<QString>("shopId");
        QTest::addColumn<int>("playSound"); // -1 absent
        QTest::addColumn<bool>("wasPlaying");
        QTest::addColumn<int>("plays");
        QTest::addColumn<bool>("playing");
        QTest::newRow("wanted with a shop: plays looped") << t("12") << 1 << false << 1 << true;
        // No second play is made, so a running sound is not started again on each tick.
        QTest::newRow("already looping goes on") << t("12") << 1 << true << 0 << true;
        // A null id means the test never sets a shop, and without one the flag alone does not
        // start the sound.
        QTest::newRow("no shop id: nothing") << QString() << 1 << false << 0 << false;
        QTest::newRow("cleared: stops within a tick") << t("12") << 0 << true << 0 << false;
        // An absent flag counts as not wanted, so a sound that is already playing gets stopped.
        QTest::newRow("never asked for") << t("12") << -1 << true << 0 << false;
    }
    void tickSound() {
        QFETCH(QString, shopId);
        QFETCH(int, playSound);
        QFETCH(bool, wasPlaying);
        start();
        if (!shopId.isNull()) kv::AppPref::setShopId(shopId);
        if (playSound >= 0) store().setBool(t("PlaySound"), playSound == 1);
        // Sets the state straight in the log, so the play count afterwards covers only what the
        // tick did.
        if (wasPlaying) m_log->state = SoundPlayer::State::playing;
        tick();
        QTEST(int(m_log->plays.size()), "plays");
        QTEST(m_log->state == SoundPlayer::State::playing, "playing");
        for (qsizetype i = 0; i < m_log->plays.size(); ++i) {
            QCOMPARE(m_log->plays[i].toString(), t("http://127.0.0.1:8123/fcm/notification.mp3"));
            // Each play the tick made must have been started with looping already on.
            QVERIFY(m_log->loopedPlays[i]);
        }
    }

    // A "startSound" request plays at once and clears "PlaySound", so the next tick stops the
    // sound unless the page asked for it again; "stopSound" stops it and clears the flag.
    void requests() {
        start();
        kv::AppPref::setShopId(t("12"));
        // A second log for the player held by NotificationSound, so its stops can be told apart
        // from those of the task's own player.
        auto shared = std::make_shared<FakePlayer::Log>();
        kv::NotificationSound::setAudioPlayer(std::make_unique<FakePlayer>(shared));
        store().setBool(t("PlaySound"), true);

        m_instance->send(t("startSound"));
        QCOMPARE(m_log->plays.size(), 1);
        QVERIFY(m_log->loopedPlays[0]);
        // The request uses up the flag. The sound goes on only until the next tick unless
        // something sets "PlaySound" again, as the second half of the test does.
        QCOMPARE(store().getBool(t("PlaySound")), false);
        QCOMPARE(shared->stops, 1);
        tick();
        QCOMPARE(m_log->state, SoundPlayer::State::stopped);

        store().setBool(t("PlaySound"), true);
        tick();
        QCOMPARE(m_log->state, SoundPlayer::State::playing);
        m_instance->send(t("stopSound"));
        QCOMPARE(m_log->state, SoundPlayer::State::stopped);
        QCOMPARE(store().getBool(t("PlaySound")), false);
        // One stop came from "startSound" and one from "stopSound"; the two ticks between them
        // left the shared player alone.
        QCOMPARE(shared->stops, 2);
    }

    void shopDetails_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("stored"); // shopId, shopName, shopNumber ("-" absent)
        QTest::newRow("all three")
            << t(R"({"shopId":"7","shopName":"Spice & Co","shopPh":"98765"})")
            << QStringList{t("7"), t("Spice & Co"), t("98765")};
        // The details are stored in the order id, name, number, and the first missing one ends the
        // work. The id 7 is kept, while the number is dropped although it was sent.
        QTest::newRow("a missing name stops there")
            << t(R"({"shopId":"7","shopPh":"98765"})") << QStringList{t("7"), t("-"), t("-")};
        // The id is the first value looked at, so a wrong kind there means nothing is stored, not
        // even the valid name.
        QTest::newRow("a number is no text") << t(R"({"shopId":7,"shopName":"x","shopPh":"1"})")
                                             << QStringList{t("-"), t("-"), t("-")};
        QTest::newRow("no map") << t("null") << QStringList{t("-"), t("-"), t("-")};
    }
    void shopDetails() {
        QFETCH(QString, arguments);
        start();
        m_instance->send(t("setShopDetails"), Json::parse(arguments.toStdString()));
        // Turns an absent value into "-", so that it differs from a stored empty string.
        const auto text = [](const std::optional<QString>& value) {
            return value ? *value : t("-");
        };
        const QStringList stored{text(kv::AppPref::getShopId()), text(kv::AppPref::getShopName()),
                                 text(kv::AppPref::getShopPhoneNo())};
        QTEST(stored, "stored");
    }

    // Each row: "key", "PrintCalled" (-1 absent), printingMode, orderTypeForPrinting, the
    // order's payment, the message; then the ids printed and "PrintCalled" after the tick.
    void automaticPrint_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("printCalled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<int>("printCalledAfter");
        const QString msg = t("New order 502 arrived");
        QTest::newRow("all types")
            << 1 << 0 << 2 << t("ALL") << t("Cash") << msg << QStringList{t("502")} << 1;
        // Only a stored false starts the automatic print. An absent flag blocks it and stays
        // absent.
        QTest::newRow("PrintCalled absent: never")
            << 1 << -1 << 2 << t("ALL") << t("Cash") << msg << QStringList{} << -1;
        QTest::newRow("key not set: never")
            << 0 << 0 << 2 << t("ALL") << t("Cash") << msg << QStringList{} << 0;
        // The order is marked as called though nothing was printed, so later ticks do not come
        // back to it.
        QTest::newRow("manual printing: skipped, called")
            << 1 << 0 << 1 << t("ALL") << t("Cash") << msg << QStringList{} << 1;
        // A cash order counts as unpaid here: "PAID" skips it but still sets the flag, while the
        // "UNPAID" row below prints the same order.
        QTest::newRow("PAID, cash order: not printed")
            << 1 << 0 << 2 << t("PAID") << t("Cash") << msg << QStringList{} << 1;
        QTest::newRow("PAID, online order")
            << 1 << 0 << 2 << t("PAID") << t("Online") << msg << QStringList{t("502")} << 1;
        QTest::newRow("UNPAID, cash order")
            << 1 << 0 << 2 << t("UNPAID") << t("Cash") << msg << QStringList{t("502")} << 1;
        // None of the known ids is in the message, so the flag stays false and the next tick can
        // try again.
        QTest::newRow("no order named yet: looks again next tick")
            << 1 << 0 << 2 << t("ALL") << t("Cash") << t("order 999") << QStringList{} << 0;
        QTest::newRow("two ids named: the first of the list")
            << 1 << 0 << 2 << t("ALL") << t("Cash") << t("503 and 501") << QStringList{t("501")}
            << 1;
        QTest::newRow("no message stored")
            << 1 << 0 << 2 << t("ALL") << t("Cash") << QString() << QStringList{} << 0;
    }
    // The settings are stored after start, so the tick must read them when it runs and not keep
    // values from onStart.
    void automaticPrint() {
        QFETCH(int, key);
        QFETCH(int, printCalled);
        QFETCH(int, mode);
        QFETCH(QString, orderType);
        QFETCH(QString, payment);
        QFETCH(QString, message);
        start();
        installPrinting({t("501"), t("502"), t("503")}, payment.toStdString());
        store().setBool(t("key"), key == 1);
        // With -1 the key is never written, which is a different case from storing false.
        if (printCalled >= 0) store().setBool(t("PrintCalled"), printCalled == 1);
        kv::AppPref::setPrintingMode(mode);
        store().setString(t("orderTypeForPrinting"), orderType);
        if (!message.isNull()) store().setString(t("OrderMessage"), message);
        tick();
        QStringList printed;
        for (const Json& order : m_printed)
            printed << QString::fromStdString(order["OrderId"].get<std::string>());
        QTEST(printed, "printed");
        const auto after = store().getBool(t("PrintCalled"));
        // Maps the optional flag to the numbers of the column: -1 absent, 0 false, 1 true.
        QTEST(after ? int(*after) : -1, "printCalledAfter");
    }

    // A failed fetch keeps "PrintCalled" false; a print still waiting is not started again by
    // the next ticks, and it prints once.
    void printRunsOnce() {
        // Goes through three phases with the same stored message: a look-up that fails, one held
        // open over several ticks, and a last tick after the print is done.
        start();
        store().setBool(t("key"), true);
        store().setBool(t("PrintCalled"), false);
        kv::AppPref::setPrintingMode(2);
        store().setString(t("orderTypeForPrinting"), t("ALL"));
        store().setString(t("OrderMessage"), t("order 501"));
        installPrinting({t("501")}, "Cash", true);
        tick();
        QCOMPARE(store().getBool(t("PrintCalled")), false);

        // Lives on the test's stack and is captured by reference, so the look-up has to finish
        // before the test ends.
        Gate gate;
        BackgroundOrderSoundTask::OrderPrinting printing;
        printing.findNewOrder = [this,
                                 &gate](QString) -> QCoro::Task<kv::Result<std::optional<Json>>> {
            ++m_lookups;
            auto opened = qCoro(&gate, &Gate::opened);
            // Suspends here until the test emits opened; the task is then in the middle of a print
            // while further ticks arrive.
            co_await std::move(opened);
            co_return std::optional<Json>(Json{{"OrderId", "501"}});
        };
        printing.printOrder = [this](Json order) -> QCoro::Task<void> {
            m_printed.append(order);
            co_return;
        };
        BackgroundOrderSoundTask::setOrderPrinting(printing);
        // Drops the count from the failed look-up, so the checks below see only the gated ones.
        m_lookups = 0;
        tick();
        tick();
        tick();
        // The first of the three ticks started the look-up. The other two found it still waiting
        // and did not start another, although "PrintCalled" was still false.
        QCOMPARE(m_lookups, 1);
        // Lets the suspended look-up return order 501. Processing events then gives the rest of
        // the print a chance to run before the checks.
        emit gate.opened();
        QCoreApplication::processEvents();
        QCOMPARE(m_printed.size(), 1);
        QCOMPARE(store().getBool(t("PrintCalled")), true);
        // With "PrintCalled" now true the tick does not search again, so the count stays at 1.
        tick();
        QCOMPARE(m_lookups, 1);
    }
};

// Runs with a core application only, as no part of the test needs a GUI. The .moc include that
// follows covers both Q_OBJECT classes here, Gate and the test class.
QTEST_GUILESS_MAIN(BackgroundOrderSoundTaskTest)
#include "background_order_sound_task_test.moc"
