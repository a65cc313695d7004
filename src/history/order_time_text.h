// The order and KOT times as the history shows them, read from the text the records store.
#pragma once

#include <QDateTime>
#include <QString>

namespace kv {

class OrderTimeText {
public:
    // The stored time ("15 Dec 2026 06:30 PM", read in English whatever the interface language,
    // AM/PM and the month in any case); invalid when the text is in another form.
    static QDateTime timeOf(const QString& stored);
    // "06:30 PM"; a time stored in another form is shown as stored.
    static QString clockText(const QString& stored);
    // "15/12/2026 06:30 PM"; a time stored in another form is shown as stored.
    static QString dayAndClockText(const QString& stored);
    // "15/12/2026", a line break, "06:30 PM"; a time stored in another form is shown as stored.
    static QString dayOverClockText(const QString& stored);
};

} // namespace kv
