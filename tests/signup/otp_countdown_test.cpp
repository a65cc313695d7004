// The code pages' countdown on its own: what it shows after so many ticks, when its timer ends,
// and that stopping, resetting and starting again behave as the pages need.
#include "signup/otp_countdown.h"

#include <QTest>

using kv::OtpCountdown;

class OtpCountdownTest : public QObject {
    Q_OBJECT
private slots:
    // Ticks from a fresh start; whether the timer still runs after them.
    void steps_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("running");
        QTest::newRow("fresh") << 0 << QStringLiteral("02:00") << true;
        QTest::newRow("one tick") << 1 << QStringLiteral("01:59") << true;
        QTest::newRow("a minute") << 60 << QStringLiteral("01:00") << true;
        QTest::newRow("one second left") << 119 << QStringLiteral("00:01") << true;
        QTest::newRow("zero, still running") << 120 << QStringLiteral("00:00") << true;
        QTest::newRow("first tick after zero ends it") << 121 << QStringLiteral("00:00") << false;
        QTest::newRow("more ticks stay at zero") << 200 << QStringLiteral("00:00") << false;
    }
    void steps() {
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        QFETCH(bool, running);
        OtpCountdown countdown;
        countdown.start();
        for (int i = 0; i < ticks; ++i)
            countdown.tick();
        QCOMPARE(countdown.text(), shown);
        QCOMPARE(countdown.minutesText() + u':' + countdown.secondsText(), shown);
        QCOMPARE(countdown.isRunning(), running);
    }

    // A resend at 01:30 starts again from what is shown, not from two minutes; at 00:00 it ends at
    // its first tick.
    void resend_data() {
        QTest::addColumn<int>("ticksBefore");
        QTest::addColumn<QString>("afterRestart");
        QTest::addColumn<QString>("afterOneMore");
        QTest::addColumn<bool>("running");
        QTest::newRow("at 01:30") << 30 << QStringLiteral("01:30") << QStringLiteral("01:29")
                                  << true;
        QTest::newRow("at 00:00") << 121 << QStringLiteral("00:00") << QStringLiteral("00:00")
                                  << false;
    }
    void resend() {
        QFETCH(int, ticksBefore);
        QFETCH(QString, afterRestart);
        QFETCH(QString, afterOneMore);
        QFETCH(bool, running);
        OtpCountdown countdown;
        countdown.start();
        for (int i = 0; i < ticksBefore; ++i)
            countdown.tick();
        countdown.start();
        QCOMPARE(countdown.text(), afterRestart);
        QVERIFY(countdown.isRunning());
        countdown.tick();
        QCOMPARE(countdown.text(), afterOneMore);
        QCOMPARE(countdown.isRunning(), running);
    }

    // Stop keeps the time shown; reset shows 02:00 and starts nothing.
    void stopAndReset() {
        OtpCountdown countdown;
        countdown.start();
        for (int i = 0; i < 5; ++i)
            countdown.tick();
        countdown.stop();
        QCOMPARE(countdown.text(), QStringLiteral("01:55"));
        QVERIFY(!countdown.isRunning());
        countdown.start();
        countdown.tick();
        countdown.reset();
        QCOMPARE(countdown.text(), QStringLiteral("02:00"));
        QVERIFY(!countdown.isRunning());
    }

    // The real timer drives the same steps, and each one is announced.
    void timerDrivesTicks() {
        OtpCountdown countdown(std::chrono::milliseconds(5));
        int announced = 0;
        connect(&countdown, &OtpCountdown::changed, this, [&announced] { ++announced; });
        countdown.start();
        QTRY_VERIFY_WITH_TIMEOUT(!countdown.isRunning(), 20000);
        QCOMPARE(countdown.text(), QStringLiteral("00:00"));
        QCOMPARE(announced, 121);
    }
};

QTEST_GUILESS_MAIN(OtpCountdownTest)
#include "otp_countdown_test.moc"
