// The accept dialog's times: the clock text, the form-encoded ready time and the stepper that
// stops at the opening time.
#include "online/ready_time.h"

#include <QTest>

using kv::ReadyTimeStepper;

namespace {

// Local date-time for a table row. Seconds are zero unless a row gives them, as the 10:07:42
// opening does.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// One step per letter: "+" plus, "-" minus; the clock text of the ready time after each.
QStringList readyTimeWalk(ReadyTimeStepper& stepper, const QString& steps) {
    // The stepper is changed in place, so the walk begins wherever the caller left it and leaves
    // it at the last step.
    QStringList shown;
    for (const QChar step : steps) {
        // Any letter other than "+" counts as a minus, so a typo in a row's steps would walk back
        // instead of failing.
        if (step == u'+')
            stepper.plus();
        else
            stepper.minus();
        // Added even when a minus was refused: the list has one text per letter, and a refused
        // step shows as the previous text repeated.
        shown << kv::getHourAndMin(stepper.ready());
    }
    return shown;
}

} // namespace

class ReadyTimeTest : public QObject {
    Q_OBJECT
private slots:
    void clockText_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        // Hour and minute are written without padding, so five past nine is "9:5" and not "9:05".
        QTest::newRow("no leading zeros") << at(2024, 2, 14, 9, 5) << QStringLiteral("9:5");
        QTest::newRow("afternoon") << at(2024, 2, 14, 14, 30) << QStringLiteral("14:30");
        QTest::newRow("midnight") << at(2024, 2, 14, 0, 0) << QStringLiteral("0:0");
    }
    void clockText() {
        QFETCH(QDateTime, time);
        QTEST(kv::getHourAndMin(time), "text");
    }

    void readyText_data() {
        QTest::addColumn<QDateTime>("ready");
        QTest::addColumn<QString>("text");
        // The clock text, day, English month and year are joined by blanks and then form-encoded:
        // "14:5 3 Mar 2024" has its colon turned into %3A and each blank into "+".
        QTest::newRow("14:05 on 3 Mar 2024")
            << at(2024, 3, 3, 14, 5) << QStringLiteral("14%3A5+3+Mar+2024");
        QTest::newRow("9:05 on 14 Feb 2024")
            << at(2024, 2, 14, 9, 5) << QStringLiteral("9%3A5+14+Feb+2024");
        QTest::newRow("December") << at(2026, 12, 31, 23, 59)
                                  << QStringLiteral("23%3A59+31+Dec+2026");
    }
    void readyText() {
        QFETCH(QDateTime, ready);
        QTEST(kv::readyTimeText(ready), "text");
    }

    // The month stays English whatever language the interface speaks.
    void readyTextIgnoresTheLocale() {
        // The default locale is shared by the whole process. It is put back before the comparison,
        // because a failing QCOMPARE returns at once and would leave Arabic set for the tests that
        // follow.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Arabic));
        const QString text = kv::readyTimeText(at(2024, 3, 3, 14, 5));
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("14%3A5+3+Mar+2024"));
    }

    void formEncoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // Letters, digits and the four marks "-._~" pass through unchanged.
        QTest::newRow("kept") << QStringLiteral("aZ09-._~") << QStringLiteral("aZ09-._~");
        // A blank becomes "+", so a real plus sign has to become %2B or the two could not be told
        // apart when decoded.
        QTest::newRow("blank and reserved")
            << QStringLiteral("a b&c=d+e/") << QStringLiteral("a+b%26c%3Dd%2Be%2F");
        // The letter is U+00E9, two bytes in UTF-8 (C3 A9), and each byte gets its own escape with
        // upper-case hex digits.
        QTest::newRow("UTF-8 bytes upper case") << QStringLiteral("é") << QStringLiteral("%C3%A9");
    }
    void formEncoding() {
        QFETCH(QString, text);
        QTEST(kv::formEncodeComponent(text), "encoded");
    }

    void stepper_data() {
        QTest::addColumn<QDateTime>("opening");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("shown");
        // The ready time starts ten minutes after the opening and moves by five. From 10:07 it
        // starts at 10:17, two minuses reach 10:07, and the third is refused. The 42 seconds check
        // that an opening off the full minute gives the same stops.
        const QDateTime tenSeven = at(2024, 3, 3, 10, 7, 42);
        QTest::newRow("back to the opening time and no further")
            << tenSeven << QStringLiteral("10:17") << QStringLiteral("---")
            << QStringList{QStringLiteral("10:12"), QStringLiteral("10:7"), QStringLiteral("10:7")};
        // Whole date-times are compared: an hour after the opening time minus still works.
        QTest::newRow("whole hours later")
            << tenSeven << QStringLiteral("10:17") << QStringLiteral("++++++++++-")
            << QStringList{
                   QStringLiteral("10:22"), QStringLiteral("10:27"), QStringLiteral("10:32"),
                   QStringLiteral("10:37"), QStringLiteral("10:42"), QStringLiteral("10:47"),
                   QStringLiteral("10:52"), QStringLiteral("10:57"), QStringLiteral("11:2"),
                   QStringLiteral("11:7"),  QStringLiteral("11:2")};
        QTest::newRow("nine o'clock") << at(2024, 3, 3, 9, 0) << QStringLiteral("9:10")
                                      << QStringLiteral("+") << QStringList{QStringLiteral("9:15")};
        // A day later at the same minute is far from the opening time.
        QTest::newRow("across midnight")
            << at(2024, 3, 31, 23, 55) << QStringLiteral("0:5") << QStringLiteral("--")
            << QStringList{QStringLiteral("0:0"), QStringLiteral("23:55")};
    }
    void stepper() {
        QFETCH(QDateTime, opening);
        QFETCH(QString, steps);
        ReadyTimeStepper stepper(opening);
        // Checked before the walk, which moves the same stepper.
        QTEST(kv::getHourAndMin(stepper.ready()), "start");
        QTEST(readyTimeWalk(stepper, steps), "shown");
    }

    // The return value of minus() must agree with canStepBack(). From 10:17 two steps succeed
    // (10:12, 10:07). At the opening time both answer false, and the refused call leaves the ready
    // time where it was.
    void minusAnswersWhetherItMoved() {
        ReadyTimeStepper stepper(at(2024, 3, 3, 10, 7));
        QVERIFY(stepper.minus());
        QVERIFY(stepper.minus());
        QVERIFY(!stepper.canStepBack());
        QVERIFY(!stepper.minus());
        QCOMPARE(stepper.ready(), stepper.opening());
    }

    // Opened at 23:55 on a month's last day: the ready time falls on the next month's first day.
    void lastDayOfMonth() {
        // 23:55 plus ten minutes is 0:05 on the following day, so day and month have to come from
        // the ready time and not from the opening time.
        ReadyTimeStepper stepper(at(2024, 3, 31, 23, 55));
        QCOMPARE(kv::readyTimePlainText(stepper.ready()), QStringLiteral("0:5 1 Apr 2024"));
        QCOMPARE(kv::readyTimeText(stepper.ready()), QStringLiteral("0%3A5+1+Apr+2024"));
        // The same carry at the end of December has to move the year as well.
        ReadyTimeStepper newYear(at(2024, 12, 31, 23, 55));
        QCOMPARE(kv::readyTimePlainText(newYear.ready()), QStringLiteral("0:5 1 Jan 2025"));
    }
};

QTEST_GUILESS_MAIN(ReadyTimeTest)
#include "ready_time_test.moc"
