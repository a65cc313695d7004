// The accept dialog's times: the clock text, the ready time the accept request sends, and the
// five-minute stepper between the opening time and the ready time.
#pragma once

#include <QDateTime>
#include <QString>

namespace kv {

// Hour and minute without leading zeros: 09:05 reads "9:5", midnight "0:0".
QString getHourAndMin(const QDateTime& time);

// "14:5 3 Mar 2024" (English month whatever the interface language), before encoding.
QString readyTimePlainText(const QDateTime& ready);
// The same, form-encoded as one query component: letters, digits and "-._~" stay, a blank
// becomes "+", every other UTF-8 byte "%XX" in upper case: "14%3A5+3+Mar+2024".
QString readyTimeText(const QDateTime& ready);
QString formEncodeComponent(const QString& text);

// The stepper of one opening of the accept dialog: it starts ten minutes after the opening time
// and moves in five-minute steps, later without bound, earlier never before the opening time.
class ReadyTimeStepper {
public:
    static constexpr int stepSeconds = 300;
    static constexpr int startSeconds = 600;

    explicit ReadyTimeStepper(QDateTime opening)
        : m_opening(std::move(opening)), m_ready(m_opening.addSecs(startSeconds)) {}

    const QDateTime& opening() const { return m_opening; }
    const QDateTime& ready() const { return m_ready; }

    void plus() { m_ready = m_ready.addSecs(stepSeconds); }
    // Whole date-times are compared, so a ready time whole hours after the opening time steps
    // back like any other.
    bool canStepBack() const { return m_ready.addSecs(-stepSeconds) >= m_opening; }
    // False, and nothing moves, when the step would go before the opening time.
    bool minus();

private:
    QDateTime m_opening;
    QDateTime m_ready;
};

} // namespace kv
