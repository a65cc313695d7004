// The two-minute countdown of the code pages: what it shows and how it steps, without a screen.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace kv {

// Counts whole seconds down from 120 and shows them as MM:SS. It only shows time: the code stays
// valid after 00:00 and every control stays usable. Each tick of the one periodic timer lowers the
// time by one second; the first tick after 00:00 ends the timer. Tests tick it by hand or give a
// short interval.
class OtpCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int StartSeconds = 120;

    explicit OtpCountdown(std::chrono::milliseconds interval = std::chrono::seconds(1),
                          QObject* parent = nullptr);

    int remainingSeconds() const { return m_remaining; }
    bool isRunning() const { return m_timer.isActive(); }
    // "02:00" for 120 seconds: whole minutes and seconds, each modulo 60, padded to two digits.
    QString text() const { return textOf(m_remaining); }
    static QString textOf(int seconds);
    // The two cells of a split display: minutes and seconds.
    QString minutesText() const;
    QString secondsText() const;

    // Starts the periodic timer from the time shown; a running one starts over, so one runs.
    void start();
    // One step: below one second the timer ends, otherwise one second goes.
    void tick();
    // Cancels the timer; the time stays as shown.
    void stop();
    // Stops and shows the full two minutes without starting again.
    void reset();

signals:
    // After every tick, stop and reset: the page redraws.
    void changed();

private:
    QTimer m_timer;
    int m_remaining = StartSeconds;
};

} // namespace kv
