// The stored order and KOT times read back and shown by the history, in each form the records
// hold them.
#include "history/order_time_text.h"

#include <QTest>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class OrderTimeTextTest : public QObject {
    Q_OBJECT
private slots:
    // The writers store "dd MMM yyyy hh:mm AP" in English; the day list and the settled orders
    // of the back end come in the same form, whatever case the AM/PM mark arrives in. Any other
    // text is shown exactly as stored.
    void shown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("dayAndClock");
        QTest::addColumn<QString>("dayOverClock");
        QTest::newRow("evening") << q("15 Dec 2026 06:30 PM") << q("06:30 PM")
                                 << q("15/12/2026 06:30 PM") << q("15/12/2026\n06:30 PM");
        QTest::newRow("just after noon") << q("02 May 2024 12:05 PM") << q("12:05 PM")
                                         << q("02/05/2024 12:05 PM") << q("02/05/2024\n12:05 PM");
        QTest::newRow("just after midnight")
            << q("01 Jan 2027 12:05 AM") << q("12:05 AM") << q("01/01/2027 12:05 AM")
            << q("01/01/2027\n12:05 AM");
        QTest::newRow("lower-case mark") << q("04 May 2024 08:10 am") << q("08:10 AM")
                                         << q("04/05/2024 08:10 AM") << q("04/05/2024\n08:10 AM");
        QTest::newRow("mixed-case mark") << q("04 May 2024 06:45 pM") << q("06:45 PM")
                                         << q("04/05/2024 06:45 PM") << q("04/05/2024\n06:45 PM");
        QTest::newRow("upper-case month") << q("26 DEC 2023 03:00 PM") << q("03:00 PM")
                                          << q("26/12/2023 03:00 PM") << q("26/12/2023\n03:00 PM");
        QTest::newRow("another form") << q("2024-05-01 12:30") << q("2024-05-01 12:30")
                                      << q("2024-05-01 12:30") << q("2024-05-01 12:30");
        QTest::newRow("a day hour past twelve")
            << q("15 Dec 2026 18:30 PM") << q("15 Dec 2026 18:30 PM") << q("15 Dec 2026 18:30 PM")
            << q("15 Dec 2026 18:30 PM");
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
    }
    void shown() {
        QFETCH(QString, stored);
        QTEST(kv::OrderTimeText::clockText(stored), "clock");
        QTEST(kv::OrderTimeText::dayAndClockText(stored), "dayAndClock");
        QTEST(kv::OrderTimeText::dayOverClockText(stored), "dayOverClock");
    }

    // The reading does not follow the interface language.
    void readInEnglishUnderAnotherLocale() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QDateTime at = kv::OrderTimeText::timeOf(q("15 Dec 2026 06:30 PM"));
        const QString shown = kv::OrderTimeText::clockText(q("15 Dec 2026 06:30 PM"));
        QLocale::setDefault(before);
        QCOMPARE(at, QDateTime(QDate(2026, 12, 15), QTime(18, 30)));
        QCOMPARE(shown, q("06:30 PM"));
    }
};

QTEST_GUILESS_MAIN(OrderTimeTextTest)
#include "order_time_text_test.moc"
