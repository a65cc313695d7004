// The application's clock: local time, unless a test points it elsewhere.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>

namespace kv {

class AppClock {
public:
    static QDateTime now();
    // An empty function gives the local time back.
    static void setSource(std::function<QDateTime()> source);
};

// Dates as the pages show them, in the language of the interface.
class DateText {
public:
    // The date of `at` by an ICU skeleton (such as "yMMMMEEEEd": weekday, month name, day and
    // year), laid out as the language's own pattern for that skeleton asks. An unknown language
    // formats as English.
    static QString fromSkeleton(const QDateTime& at, QStringView skeleton, QStringView language);
    // Today by the application's clock, in the current catalogue's language.
    static QString today(QStringView skeleton);
};

} // namespace kv
