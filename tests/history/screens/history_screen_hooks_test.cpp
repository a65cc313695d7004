// The day pick of the settled-order list on the real screens: the kit's calendar with its bounds,
// and the failure toast of a day without orders over the window.
#include "status_dialogs_fixture.h"

#include "foundation/screens/date_time_pickers.h"
#include "history/screens/history_screen_hooks.h"

#include <QCalendarWidget>
#include <QCoro/QCoroTask>

using menutest::t;
using statustest::Json;
using statustest::StatusRun;

class HistoryScreenHooksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StatusRun> run;

private slots:
    void init() {
        run = std::make_unique<StatusRun>();
        kv::installHistoryScreenHooks();
        run->show();
    }
    void cleanup() {
        kv::DateTimePickers::clearPresetAnswers();
        kv::OrderDetailsProvider::setDatePicker({});
        kv::OrderDetailsProvider::setFailedToastMaker({});
        run.reset();
    }

    // The calendar offers 1 January 2000 to today and opens on the day picked last; Cancel
    // fetches nothing.
    void calendarBoundsAndCancel() {
        auto task = run->history().selectDate(run->page);
        run->settle();
        auto* calendar = run->shown<QCalendarWidget>(t("datePickerCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QTest::mouseClick(run->shown<QAbstractButton>(t("datePickerCancel")), Qt::LeftButton);
        QCoro::waitFor(std::move(task));
        QVERIFY(!run->history().isPastOrdersLoading());
        QCOMPARE(run->history().selectedDateText(), QString());
        QVERIFY(run->backend.requestsTo(kvtest::pastOrderPath()).isEmpty());
    }

    // A day without orders: the failure toast over the window, and the list stops loading.
    void dayWithoutOrdersToast() {
        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{QDate(2024, 5, 2)});
        QCoro::waitFor(run->history().selectDate(run->page));
        QCOMPARE(run->takeToasts(), QStringList{t("No order found on  2024-05-02")});
        QVERIFY(!run->history().isPastOrdersLoading());
        QCOMPARE(run->history().dateController().text(), t("02/05/2024"));
    }
};

QTEST_MAIN(HistoryScreenHooksTest)
#include "history_screen_hooks_test.moc"
