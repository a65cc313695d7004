// The stored order and KOT times read back and shown by the history, in each form the records
// hold them.
#include "history/order_time_text.h"
#include "support/event_turns.h"

#include <QTest>

namespace {

using kvtest::t;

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
        QTest::newRow("evening") << t("15 Dec 2026 06:30 PM") << t("06:30 PM")
                                 << t("15/12/2026 06:30 PM") << t("15/12/2026\n06:30 PM");
        QTest::newRow("just after noon") << t("02 May 2024 12:05 PM") << t("12:05 PM")
                                         << t("02/05/2024 12:05 PM") << t("02/05/2024\n12:05 PM");
        QTest::newRow("just after midnight")
            << t("01 Jan 2027 12:05 AM") << t("12:05 AM") << t("01/01/2027 12:05 AM")
            << t("01/01/2027\n12:05 AM");
        QTest::newRow("lower-case mark") << t("04 May 2024 08:10 am") << t("08:10 AM")
                                         << t("04/05/2024 08:10 AM") << t("04/05/2024\n08:10 AM");
        QTest::newRow("mixed-case mark") << t("04 May 2024 06:45 pM") << t("06:45 PM")
                                         << t("04/05/2024 06:45 PM") << t("04/05/2024\n06:45 PM");
        QTest::newRow("upper-case month") << t("26 DEC 2023 03:00 PM") << t("03:00 PM")
                                          << t("26/12/2023 03:00 PM") << t("26/12/2023\n03:00 PM");
        QTest::newRow("another form") << t("2024-05-01 12:30") << t("2024-05-01 12:30")
                                      << t("2024-05-01 12:30") << t("2024-05-01 12:30");
        QTest::newRow("a day hour past twelve")
            << t("15 Dec 2026 18:30 PM") << t("15 Dec 2026 18:30 PM") << t("15 Dec 2026 18:30 PM")
            << t("15 Dec 2026 18:30 PM");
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
        const QDateTime at = kv::OrderTimeText::timeOf(t("15 Dec 2026 06:30 PM"));
        const QString shown = kv::OrderTimeText::clockText(t("15 Dec 2026 06:30 PM"));
        QLocale::setDefault(before);
        QCOMPARE(at, QDateTime(QDate(2026, 12, 15), QTime(18, 30)));
        QCOMPARE(shown, t("06:30 PM"));
    }
};

QTEST_GUILESS_MAIN(OrderTimeTextTest)
#include "order_time_text_test.moc"
