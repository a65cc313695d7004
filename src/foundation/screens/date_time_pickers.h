// The date and time pickers of the kit: light dialogs in the primary colour that answer the picked
// value, or none when dismissed.
#pragma once

#include "foundation/async_task.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <optional>

class QWidget;

namespace kv {

class DateTimePickers {
public:
    // Opens the date picker over the context's page, offering first..last and starting on
    // initial (brought into that range). Answers the picked date; none when it is dismissed
    // (Cancel, a tap outside) or when the context lies in no navigator.
    static QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                                      QDate last);
    // Opens the time picker on initial (a 12-hour dial: hour, minute, AM/PM). Answers the picked
    // time; none when dismissed.
    static QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial);

    // Test hook: answers for the next openings, consumed first in, first out; an opening that
    // finds a preset answer shows nothing and answers it at once (none plays a dismissal). Dates
    // and times queue separately.
    static void presetAnswers(const QList<std::optional<QDate>>& dates);
    static void presetAnswers(const QList<std::optional<QTime>>& times);
    // Forgets the preset answers not yet consumed.
    static void clearPresetAnswers();
};

} // namespace kv
