/*
 * Steps a remaining time down on a periodic timer and formats it for display. The timer only calls
 * tick, which can equally be called by hand, and the page reads the new text when changed is
 * emitted.
 */
#include "signup/otp_countdown.h"

#include "foundation/precise_pause.h"

namespace kv {
namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

OtpCountdown::OtpCountdown(std::chrono::milliseconds interval, QObject* parent) : QObject(parent) {
    // A coarse timer may tick up to 5 % early: the two minutes would end before their time.
    makePrecise(m_timer).setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &OtpCountdown::tick);
}

// 119 seconds give 1 and 59, shown as "01:59"; 3600 would wrap to "00:00".
QString OtpCountdown::textOf(int seconds) {
    return twoDigits((seconds / 60) % 60) + u':' + twoDigits(seconds % 60);
}

QString OtpCountdown::minutesText() const {
    return twoDigits((m_remaining / 60) % 60);
}

QString OtpCountdown::secondsText() const {
    return twoDigits(m_remaining % 60);
}

void OtpCountdown::start() {
    m_timer.start();
}

void OtpCountdown::tick() {
    // From 120, the 120th tick reaches 0; the next would give -1, so the time stays at 0 and the
    // timer stops.
    const int next = m_remaining - 1;
    if (next < 0)
        m_timer.stop();
    else
        m_remaining = next;
    emit changed();
}

void OtpCountdown::stop() {
    m_timer.stop();
    emit changed();
}

void OtpCountdown::reset() {
    m_timer.stop();
    m_remaining = StartSeconds;
    emit changed();
}

} // namespace kv
