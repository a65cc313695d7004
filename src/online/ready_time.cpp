/*
 * Formats the ready time for the accept request and steps it back within its limit.
 * readyTimeText() builds the plain text first and then encodes it as a whole, so the separators
 * added there are encoded too.
 */
#include "online/ready_time.h"

#include <QLocale>

namespace kv {

QString getHourAndMin(const QDateTime& time) {
    const QTime clock = time.time();
    return QString::number(clock.hour()) + u':' + QString::number(clock.minute());
}

QString readyTimePlainText(const QDateTime& ready) {
    const QDate day = ready.date();
    // The C locale keeps the month name English, and the year is padded to four digits: 987
    // becomes "0987".
    return getHourAndMin(ready) + u' ' + QString::number(day.day()) + u' ' +
           QLocale::c().toString(day, QStringLiteral("MMM")) + u' ' +
           QString::number(day.year()).rightJustified(4, u'0');
}

QString formEncodeComponent(const QString& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                          byte == '_' || byte == '~';
        if (kept) {
            out += QLatin1Char(c);
        } else if (byte == ' ') {
            out += u'+';
        } else {
            out += u'%';
            // The high half comes first: ':' is 0x3A, so digits 3 and 10 give "%3A". A two-byte
            // character such as U+00E9 becomes "%C3%A9".
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0x0F]);
        }
    }
    return out;
}

QString readyTimeText(const QDateTime& ready) {
    return formEncodeComponent(readyTimePlainText(ready));
}

// Opened at 12:00, the ready time starts at 12:10; two steps back reach 12:00 and a third is
// refused.
bool ReadyTimeStepper::minus() {
    if (!canStepBack()) return false;
    m_ready = m_ready.addSecs(-stepSeconds);
    return true;
}

} // namespace kv
