/*
 * Asks the user for a date or a time in a dialog and gives the answer to a coroutine. Each pick
 * first takes an answer from a queue, if one is waiting, and then opens no dialog. Otherwise it
 * builds a panel, opens it as a route and suspends until that route yields its result. OK closes
 * the route with the value read from the controls at that moment, and Cancel closes it without
 * one. Both cancelling and an unusable result come back as an empty optional. The two queues are
 * shared by the whole process.
 */
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/route_result.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <deque>

namespace kv {
namespace {

// A function-local static is built on first use, so the queue exists whenever it is first called.
// An empty entry stands for a cancelled picker.
std::deque<std::optional<QDate>>& presetDates() {
    static std::deque<std::optional<QDate>> queue;
    return queue;
}

std::deque<std::optional<QTime>>& presetTimes() {
    static std::deque<std::optional<QTime>> queue;
    return queue;
}

// The outer optional tells whether an answer was queued, and the inner one is that answer. A
// queued cancel is therefore an outer value holding an empty inner one, distinct from an empty
// queue.
template <typename T>
std::optional<std::optional<T>> takePreset(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    // Copied out first, because pop_front() destroys the element.
    std::optional<T> answer = queue.front();
    queue.pop_front();
    return answer;
}

// The language the pickers name months and days in.
QLocale interfaceLocale(QWidget* context) {
    return QLocale(AppLocalizations::of(context)->localeName());
}

// The coloured band at the top of a picker with the value chosen so far.
QLabel* headerValue(QVBoxLayout* into, const QString& objectName) {
    const CustomColors colors;
    auto* band = new QWidget;
    band->setObjectName(objectName + QStringLiteral("Header"));
    // A plain QWidget does not paint its palette's window colour unless this is set.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, colors.primaryColor);
    band->setPalette(palette);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(24, 18, 24, 18);
    auto* value = new QLabel;
    value->setObjectName(objectName + QStringLiteral("Value"));
    value->setFont(KitFonts::poppins(28, 500));
    value->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(value);
    into->addWidget(band);
    // The label is returned empty; the panel that asked for it fills it and keeps it up to date.
    return value;
}

QPushButton* textAction(const QString& label, const QString& objectName) {
    const CustomColors colors;
    auto* button = new QPushButton(KitAccessible::literal(label));
    button->setObjectName(objectName);
    button->setFont(KitFonts::poppins(14, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                         " border: none; padding: 8px 12px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(colors.primaryColor.name(), colors.paleTealColor.name()));
    return button;
}

// "Cancel" and "OK" at the picker's foot; OK closes the picker with what answer() gives.
void addActions(QVBoxLayout* into, AlertDialogPanel* panel, const QString& objectName,
                std::function<QVariant()> answer) {
    const AppLocalizations* texts = AppLocalizations::of(panel);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 4, 12, 8);
    row->addStretch(1);
    QPushButton* cancel = textAction(texts->text(u"Cancel"), objectName + QStringLiteral("Cancel"));
    QPushButton* ok = textAction(texts->text(u"OK"), objectName + QStringLiteral("Ok"));
    row->addWidget(cancel);
    row->addWidget(ok);
    into->addLayout(row);
    // Cancel passes no result, which the pick functions turn into an empty optional.
    QObject::connect(cancel, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    // answer() runs at the click and not when the button is made, so it reads the final choice.
    QObject::connect(ok, &QPushButton::clicked, panel,
                     [panel, answer] { Navigator::closeOwnRoute(panel, answer()); });
}

AlertDialogPanel* datePanel(QWidget* context, QDate initial, QDate first, QDate last) {
    const CustomColors colors;
    const QLocale locale = interfaceLocale(context);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("datePicker"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* value = headerValue(layout, QStringLiteral("datePicker"));

    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(locale);
    calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    // The caller must give a first date that is not after the last, as qBound below also needs
    // ordered limits.
    calendar->setDateRange(first, last);
    // An initial date outside the range moves to the nearer limit: with 10 to 20 March, the 5th
    // becomes the 10th. An invalid date sorts before valid ones, so it becomes the first date.
    calendar->setSelectedDate(qBound(first, initial, last));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setFont(KitFonts::poppins(13));
    calendar->setMinimumSize(300, 260);
    // Arabic day names are whole words; their one-letter forms are what fits a column.
    if (locale.language() == QLocale::Arabic)
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The navigation bar is reached through the object name Qt gives it inside the calendar.
    calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: white; }"
                       "QCalendarWidget QToolButton { color: %1; background: transparent;"
                       " border: none; font-weight: 600; padding: 4px 8px; }"
                       "QCalendarWidget QToolButton::menu-indicator { image: none; }"
                       "QCalendarWidget QAbstractItemView { background: white;"
                       " selection-background-color: %2; selection-color: white; }")
            .arg(colors.darkGreyColor.name(), colors.primaryColor.name()));
    // Qt colours weekends red by default; copying Monday's format gives them the look of a working
    // day.
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    // Days that cannot be picked are greyed, as the other months' days are; a stylesheet leaves
    // the view no disabled colour of its own.
    const auto greyOutOfRange = [calendar, first, last](int year, int month) {
        QTextCharFormat grey;
        grey.setForeground(CustomColors().mutedGreyColor.lighter(140));
        // The visible grid has six weeks and may begin up to a week before the 1st, so 51 days
        // cover it wherever the month starts. For March 2024 that is 23 February to 13 April.
        const QDate start = QDate(year, month, 1).addDays(-7);
        for (QDate day = start; day <= start.addDays(50); day = day.addDays(1))
            if (day < first || day > last) calendar->setDateTextFormat(day, grey);
    };
    // The signal reports only later page changes, so the page already showing is done by hand.
    // Other months are greyed as the user reaches them.
    greyOutOfRange(calendar->yearShown(), calendar->monthShown());
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar, greyOutOfRange);
    QTextCharFormat today;
    today.setForeground(colors.primaryColor);
    today.setFontWeight(QFont::Bold);
    // The bold brand colour marks the first date that can be picked, whatever the variable is
    // called. The check matters because setDateTextFormat() with a null date clears the format of
    // every date, the grey ones included.
    if (first.isValid()) calendar->setDateTextFormat(first, today);
    layout->addWidget(calendar);

    const auto show = [value, calendar, locale] {
        value->setText(
            locale.toString(calendar->selectedDate(), QStringLiteral("ddd, d MMM yyyy")));
    };
    // The selection was made before the signal is connected, so the header needs this first call.
    show();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, panel, show);
    addActions(layout, panel, QStringLiteral("datePicker"),
               [calendar] { return QVariant(calendar->selectedDate()); });
    panel->setContentLayout(layout);
    return panel;
}

// Minutes read with two digits, as a clock shows them.
class TwoDigitSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override {
        // Pads on display only: 5 reads "05", while the value stays 5.
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

AlertDialogPanel* timePanel(QWidget* context, QTime initial) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    // An invalid time opens the picker at midnight, shown as 12:00 AM.
    if (!initial.isValid()) initial = QTime(0, 0);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("timePicker"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* value = headerValue(layout, QStringLiteral("timePicker"));

    const QString spinStyle =
        QStringLiteral("QSpinBox { border: 1px solid %1; border-radius: 4px; padding: 6px 10px;"
                       " background: %2; color: black; }")
            .arg(colors.primaryColor.name(), colors.paleTealColor.name());
    auto* hour = new QSpinBox;
    hour->setObjectName(QStringLiteral("timePickerHour"));
    hour->setAccessibleName(texts->text(u"Hour"));
    hour->setRange(1, 12);
    // Wrapping goes from 12 to 1 and back without touching the AM and PM buttons.
    hour->setWrapping(true);
    auto* minute = new TwoDigitSpinBox;
    minute->setObjectName(QStringLiteral("timePickerMinute"));
    minute->setAccessibleName(texts->text(u"Minute"));
    minute->setRange(0, 59);
    // Going from 59 to 0 does not carry into the hour.
    minute->setWrapping(true);
    const QString stepStyle =
        QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }"
                       "QToolButton:pressed { background: %2; }")
            .arg(colors.primaryColor.name(), colors.paleTealColor.name());
    // Each number between its own step arrows: larger targets than a spin box's own buttons.
    const auto stepped = [&](QSpinBox* spin) {
        spin->setFont(KitFonts::poppins(26, 500));
        spin->setAlignment(Qt::AlignCenter);
        spin->setStyleSheet(spinStyle);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setFixedWidth(84);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        // The first pass adds the up arrow; the second adds the number and then the down arrow,
        // which gives the column its order from top to bottom. The names of the arrows are built
        // from the spin box's own, so those must be set before this runs.
        for (bool up : {true, false}) {
            auto* step = new QToolButton;
            step->setObjectName(spin->objectName() +
                                (up ? QStringLiteral("Up") : QStringLiteral("Down")));
            step->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            // "Increase Hour", "Decrease Minute": what the arrow does to the number beside it.
            step->setAccessibleName(texts->text(up ? u"Increase" : u"Decrease") + u' ' +
                                    spin->accessibleName());
            // Holding an arrow down repeats clicked(), so the number keeps stepping.
            step->setAutoRepeat(true);
            step->setFixedSize(84, 22);
            step->setCursor(Qt::PointingHandCursor);
            step->setStyleSheet(stepStyle);
            // Copies the pointer and direction, since the handler outlives this loop and the
            // enclosing lambda's references.
            QObject::connect(step, &QToolButton::clicked, spin,
                             [spin, up] { up ? spin->stepUp() : spin->stepDown(); });
            if (!up) column->addWidget(spin);
            column->addWidget(step);
        }
        return column;
    };
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = initial.hour() % 12 == 0 ? 12 : initial.hour() % 12;
    hour->setValue(hour12);
    minute->setValue(initial.minute());

    auto* am = new QPushButton(QStringLiteral("AM"));
    auto* pm = new QPushButton(QStringLiteral("PM"));
    am->setObjectName(QStringLiteral("timePickerAm"));
    pm->setObjectName(QStringLiteral("timePickerPm"));
    auto* half = new QButtonGroup(panel);
    // One of the two stays checked at a time, so reading PM alone is enough to know the half of
    // the day.
    half->setExclusive(true);
    for (QPushButton* button : {am, pm}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(KitFonts::poppins(14, 600));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                           " border-radius: 4px; padding: 6px 12px; }"
                           "QPushButton:checked { background: %2; color: white; }")
                .arg(colors.darkGreyColor.name(), colors.primaryColor.name()));
        half->addButton(button);
    }
    (initial.hour() < 12 ? am : pm)->setChecked(true);

    // The dial reads left to right in every language, as a clock does.
    auto* dial = new QWidget;
    dial->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(dial);
    row->setContentsMargins(24, 20, 24, 12);
    row->setSpacing(8);
    row->addStretch(1);
    row->addLayout(stepped(hour));
    auto* colon = new QLabel(QStringLiteral(":"));
    colon->setFont(KitFonts::poppins(26, 500));
    row->addWidget(colon);
    row->addLayout(stepped(minute));
    auto* halves = new QVBoxLayout;
    halves->setSpacing(4);
    halves->addWidget(am);
    halves->addWidget(pm);
    row->addLayout(halves);
    row->addStretch(1);
    layout->addWidget(dial);
    auto* hint = new QLabel(texts->text(u"Time"));
    hint->setObjectName(QStringLiteral("timePickerCaption"));
    hint->setFont(KitFonts::poppins(12));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
    layout->addWidget(hint);

    const auto chosen = [hour, minute, pm] {
        // Reverses the 12-hour conversion: 12 AM gives 0 + 0 = 0, 12 PM gives 0 + 12 = 12, and 1
        // PM gives 1 + 12 = 13. Without the remainder, 12 PM would be 24, an invalid time.
        return QTime(hour->value() % 12 + (pm->isChecked() ? 12 : 0), minute->value());
    };
    const auto show = [value, chosen] {
        // The C locale keeps Latin digits and an English AM or PM, matching the fixed captions on
        // the buttons.
        value->setText(QLocale::c().toString(chosen(), QStringLiteral("h:mm AP")));
    };
    show();
    QObject::connect(hour, &QSpinBox::valueChanged, panel, show);
    QObject::connect(minute, &QSpinBox::valueChanged, panel, show);
    // buttonClicked comes once for each click, after the checked state has changed, so chosen()
    // already sees the new half.
    QObject::connect(half, &QButtonGroup::buttonClicked, panel, show);
    addActions(layout, panel, QStringLiteral("timePicker"),
               [chosen] { return QVariant(chosen()); });
    panel->setContentLayout(layout);
    return panel;
}

} // namespace

QCoro::Task<std::optional<QDate>> DateTimePickers::pickDate(QWidget* context, QDate initial,
                                                            QDate first, QDate last) {
    // Checked before the context is used, so a queued answer needs no window. Dereferencing strips
    // the outer optional; what is returned may still be empty, meaning cancelled.
    if (auto preset = takePreset(presetDates())) co_return *preset;
    Route* route = AlertDialogPanel::open(context, datePanel(context, initial, first, last), true);
    auto answering = awaitRouteResult(route);
    // The coroutine suspends here while the dialog is open. The context is not used after this
    // point.
    const QVariant result = co_await std::move(answering);
    // Convertibility alone is not enough, since a variant may convert and still yield an invalid
    // date.
    if (!result.canConvert<QDate>() || !result.toDate().isValid()) co_return std::nullopt;
    co_return result.toDate();
}

QCoro::Task<std::optional<QTime>> DateTimePickers::pickTime(QWidget* context, QTime initial) {
    // Times have their own queue, so a queued date never answers this call.
    if (auto preset = takePreset(presetTimes())) co_return *preset;
    Route* route = AlertDialogPanel::open(context, timePanel(context, initial), true);
    auto answering = awaitRouteResult(route);
    const QVariant result = co_await std::move(answering);
    if (!result.canConvert<QTime>() || !result.toTime().isValid()) co_return std::nullopt;
    co_return result.toTime();
}

void DateTimePickers::presetAnswers(const QList<std::optional<QDate>>& dates) {
    // Appends behind answers still waiting; they are used in the order given, one for each pick.
    presetDates().insert(presetDates().end(), dates.begin(), dates.end());
}

void DateTimePickers::presetAnswers(const QList<std::optional<QTime>>& times) {
    presetTimes().insert(presetTimes().end(), times.begin(), times.end());
}

// An unused answer stays queued and would silently answer the next pick of its kind, so both
// queues are emptied together.
void DateTimePickers::clearPresetAnswers() {
    presetDates().clear();
    presetTimes().clear();
}

} // namespace kv
