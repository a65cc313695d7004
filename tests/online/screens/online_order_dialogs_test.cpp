// The accept dialog's header, stepper and ready-time answer at chosen opening times, the decline
// dialog's reason (taken as typed, refused when empty), dismissal by a tap outside or going back,
// and both dialogs' pictures at desktop and phone width.
#include "online/screens/online_order_dialogs_m.h"
#include "online_cards_fixture.h"

#include <QLineEdit>

using onlinetest::OnlineScreens;
using onlinetest::Outcome;
using onlinetest::t;

namespace {
// Local opening time for the dialog's clock; seconds are zero unless given.
QDateTime dialogsAt(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
} // namespace

// Each test opens a dialog as a coroutine and keeps its Outcome, which stays unfinished until the
// dialog is confirmed or dismissed. A test that depends on the time must set the dialog clock
// before opening, since the header and the first ready time come from it.
class OnlineOrderDialogsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<Outcome<QString>> openAccept(OnlineScreens& run, bool phone) {
        auto task =
            phone ? kv::AcceptOrderDialogM::open(run.page) : kv::AcceptOrderDialog::open(run.page);
        // The task runs at once up to the point where it waits for the user, and goes on by itself
        // after start() returns. The shared outcome is how the test later learns the answer, and
        // the settle below lets the dialog appear.
        auto outcome = onlinetest::start(std::move(task));
        run.settle();
        return outcome;
    }
    std::shared_ptr<Outcome<QString>> openDecline(OnlineScreens& run, bool phone) {
        auto task = phone ? kv::DeclineOrderDialogM::open(run.page)
                          : kv::DeclineOrderDialog::open(run.page);
        // Works as in openAccept; the answer here is the reason typed, not a ready time.
        auto outcome = onlinetest::start(std::move(task));
        run.settle();
        return outcome;
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    // Runs after every row, including failed ones, and hands over an empty function so that one
    // row's chosen time cannot leak into tests that set no clock.
    void cleanup() { kv::setAcceptOrderDialogClock({}); }

    void accept_data() {
        QTest::addColumn<QDateTime>("opening");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("steps"); // "+" plus, "-" minus
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("answer");
        // 10:17 steps back to 10:12 and 10:07 and then stays. The answer is the last ready time in
        // form encoding, here equal to the opening time, and carries no seconds.
        QTest::newRow("10:07, back to the opening time and no further")
            << dialogsAt(2024, 3, 3, 10, 7, 42) << false << t("---") << t("Delivery for 10:7")
            << t("10:17") << QStringList{t("10:12"), t("10:7"), t("10:7")}
            << t("10%3A7+3+Mar+2024");
        // Ten pluses lead from 10:17 to 11:07 and the minus to 11:02, while the header still names
        // 10:7.
        QTest::newRow("10:07, an hour on and back five minutes")
            << dialogsAt(2024, 3, 3, 10, 7) << true << t("++++++++++-") << t("Delivery for 10:7")
            << t("10:17")
            << QStringList{t("10:22"), t("10:27"), t("10:32"), t("10:37"), t("10:42"), t("10:47"),
                           t("10:52"), t("10:57"), t("11:2"),  t("11:7"),  t("11:2")}
            << t("11%3A2+3+Mar+2024");
        // No steps are taken: ten minutes after 23:55 is 0:05 on 1 April, so the answer already
        // carries the next month.
        QTest::newRow("23:55 on a month's last day")
            << dialogsAt(2024, 3, 31, 23, 55) << false << QString() << t("Delivery for 23:55")
            << t("0:5") << QStringList{} << t("0%3A5+1+Apr+2024");
        QTest::newRow("9:00") << dialogsAt(2024, 3, 3, 9, 0) << true << QString()
                              << t("Delivery for 9:0") << t("9:10") << QStringList{}
                              << t("9%3A10+3+Mar+2024");
    }
    void accept() {
        QFETCH(QDateTime, opening);
        QFETCH(bool, phone);
        QFETCH(QString, steps);
        // The opening time is captured by value, so the stored function does not depend on this
        // local variable. It has to be set before openAccept.
        kv::setAcceptOrderDialogClock([opening] { return opening; });
        OnlineScreens run;
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        auto outcome = openAccept(run, phone);
        QTEST(run.textOf("acceptOrderDialogTitle"), "title");
        QTEST(run.textOf("acceptOrderDialogReadyTime"), "start");
        QStringList shown;
        for (const QChar step : steps) {
            // The click fails the test if the button is not visible. A minus at the opening time
            // therefore still needs a visible button, and its refusal is seen as an unchanged
            // text.
            QVERIFY(run.click(step == u'+' ? "acceptOrderDialogPlus" : "acceptOrderDialogMinus"));
            shown << run.textOf("acceptOrderDialogReadyTime");
        }
        QTEST(shown, "shown");
        // The header keeps the opening time.
        QTEST(run.textOf("acceptOrderDialogTitle"), "title");
        // Stepping alone must not answer; the outcome is finished by the confirm button.
        QVERIFY(!outcome->done);
        QVERIFY(run.click("acceptOrderDialogConfirm"));
        QVERIFY(run.settleUntil([&] { return outcome->done; }));
        QTEST(outcome->value, "answer");
        QVERIFY(!run.shown("acceptOrderDialog"));
    }

    // Desktop content at half the window's width; on a phone the whole width a dialog gets.
    void widths() {
        // Every pass builds its own window and registry, so the second size starts without
        // anything left from the first.
        for (const bool phone : {false, true}) {
            OnlineScreens run;
            const QSize size = phone ? kvtest::phoneWindow : kvtest::desktopWindow;
            run.show(size);
            auto outcome = openAccept(run, phone);
            const int width = run.shown("acceptOrderDialog")->width();
            // On the phone a dialog leaves 80 pixels of the window's width free in total; the
            // desktop content takes half, rounded down by the integer division.
            QCOMPARE(width, phone ? size.width() - 80 : size.width() / 2);
            run.tapOutside();
            // Can be read without a further wait, because tapOutside() settles the event loop
            // itself.
            QVERIFY(outcome->done);
        }
    }

    void decline_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("answered");
        QTest::newRow("empty: the toast and no answer")
            << false << QString() << QStringList{t("Please Enter Reason")} << false;
        // Three blanks are answered as three blanks: the reason is not trimmed, and the refusal
        // applies to an empty field alone.
        QTest::newRow("blanks are a reason") << true << t("   ") << QStringList{} << true;
        // The typed text is the same as the field's placeholder. Together with the empty rows it
        // shows that the hint counts as a reason when typed, but not when merely displayed.
        QTest::newRow("as typed") << false << t("i.e. item not available") << QStringList{} << true;
        QTest::newRow("phone: empty")
            << true << QString() << QStringList{t("Please Enter Reason")} << false;
    }
    void decline() {
        QFETCH(bool, phone);
        QFETCH(QString, typed);
        QFETCH(bool, answered);
        OnlineScreens run;
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        auto outcome = openDecline(run, phone);
        auto* field = run.shown<QLineEdit>("declineOrderDialogReason");
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), t("i.e. item not available"));
        QTest::keyClicks(field, typed);
        QVERIFY(run.click("declineOrderDialogConfirm"));
        // Toasts move on a manual clock, so they have to be driven forward here before their
        // messages can be compared.
        QTEST(run.takeToasts(), "toasts");
        // After a refusal the dialog must remain open with its task still waiting, so that the
        // user can enter a reason. There is no answer to compare, hence the early return.
        if (!answered) {
            QVERIFY(!outcome->done);
            QVERIFY(run.shown("declineOrderDialog"));
            return;
        }
        QVERIFY(run.settleUntil([&] { return outcome->done; }));
        QCOMPARE(outcome->value, typed);
    }

    void dismissed_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("back");
        QTest::newRow("accept, tap outside") << true << false;
        QTest::newRow("accept, back") << true << true;
        QTest::newRow("decline, tap outside") << false << false;
        QTest::newRow("decline, back") << false << true;
    }
    void dismissed() {
        QFETCH(bool, accept);
        QFETCH(bool, back);
        OnlineScreens run;
        run.show();
        auto outcome = accept ? openAccept(run, false) : openDecline(run, false);
        // Text is entered first to show that dismissing drops it: the answer must be empty and not
        // "late".
        if (!accept) QTest::keyClicks(run.shown<QLineEdit>("declineOrderDialogReason"), t("late"));
        if (back) {
            // pop() does not run the event loop by itself, unlike tapOutside(), so the settle has
            // to follow.
            QVERIFY(run.window.navigator()->pop());
            run.settle();
        } else {
            run.tapOutside();
        }
        // An outcome's value is empty from the start, so the comparison below means something only
        // once the task is known to have ended.
        QVERIFY(run.settleUntil([&] { return outcome->done; }));
        QCOMPARE(outcome->value, QString());
        // Only the test page is left; the dialog's route must not stay behind on the stack.
        QCOMPARE(run.window.navigator()->depth(), 1);
    }

    void snapshots_data() {
        kvtest::addSnapshotRows({t("accept_order_dialog"), t("decline_order_dialog")});
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // A fixed opening time keeps the times in the accept dialog the same in every picture.
        kv::setAcceptOrderDialogClock([] { return dialogsAt(2024, 3, 3, 10, 7); });
        OnlineScreens run;
        run.show(size, Qt::LayoutDirection(direction));
        const bool phone = size.width() < 600;
        // The kind column comes from the names given to addSnapshotRows, and its beginning selects
        // the dialog.
        auto outcome =
            kind.startsWith(u"accept") ? openAccept(run, phone) : openDecline(run, phone);
        // Filled in so that the picture shows a typed reason and not the placeholder.
        if (kind.startsWith(u"decline"))
            QTest::keyClicks(run.shown<QLineEdit>("declineOrderDialogReason"), t("Out of paneer"));
        run.settle();
        QVERIFY(kvtest::saveSnapshot(run.window.widget(), t(QTest::currentDataTag())));
        // Dismisses the dialog so that its waiting task can end before the window and registry go
        // away.
        run.tapOutside();
    }
};

QTEST_MAIN(OnlineOrderDialogsTest)
#include "online_order_dialogs_test.moc"
