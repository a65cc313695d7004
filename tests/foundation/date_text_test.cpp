/*
 * Checks how a date is written from a skeleton and a language, and that the text for today takes
 * its day from the clock source and its language from the current locale. The table rows pass date
 * and language with the call, while the last test sets both as shared state and reads them back
 * through today(). cleanup() resets that state, so no test depends on the one before.
 */
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"

#include <QTest>

#include <ctime>

namespace {

const QDate Wednesday(2026, 12, 16);

} // namespace

class DateTextTest : public QObject {
    Q_OBJECT

private slots:
    // In a POSIX zone string the sign is reversed, so KVT-14 is 14 hours ahead of UTC. Noon on
    // December 16 is then 22:00 on December 15 in UTC, and a text built from the UTC date would
    // name Tuesday.
    void initTestCase() {
        // Far from UTC, so a date that slipped through a zone conversion shows as the wrong day.
        qputenv("TZ", "KVT-14");
        tzset();
    }
    // Qt Test runs this after each test function and data row, even when a failed check has left
    // the function early.
    void cleanup() {
        kv::AppClock::setSource({});
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    void fromSkeleton_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected"); // exactly
        QTest::addColumn<QString>("contains"); // for languages whose digits are their own

        const QString english = u"Wednesday, December 16, 2026"_qs;
        QTest::newRow("en") << QTime(12, 0) << u"en"_qs << english << QString();
        QTest::newRow("en, just after midnight")
            << QTime(0, 0, 1) << u"en"_qs << english << QString();
        QTest::newRow("en, just before midnight")
            << QTime(23, 59, 59) << u"en"_qs << english << QString();
        QTest::newRow("unknown language") << QTime(12, 0) << u"xx"_qs << english << QString();
        QTest::newRow("no language") << QTime(12, 0) << QString() << english << QString();
        QTest::newRow("ar") << QTime(12, 0) << u"ar"_qs << QString() << u"ديسمبر"_qs;
        QTest::newRow("hi") << QTime(12, 0) << u"hi"_qs << QString() << u"दिसंबर"_qs;
        QTest::newRow("gu") << QTime(12, 0) << u"gu"_qs << QString() << u"ડિસેમ્બર"_qs;
    }
    void fromSkeleton() {
        QFETCH(QTime, time);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QFETCH(QString, contains);
        const QString text =
            kv::DateText::fromSkeleton(QDateTime(Wednesday, time), u"yMMMMEEEEd", language);
        // A null string switches its check off, so each row runs just the one it fills in.
        if (!expected.isNull()) QCOMPARE(text, expected);
        if (!contains.isNull()) {
            QVERIFY2(text.contains(contains), qPrintable(text));
            // Unknown languages give English, so this catches a listed language that fell back to
            // it.
            QVERIFY2(!text.contains(u"December"), qPrintable(text));
        }
    }

    void otherSkeletons() {
        const QDateTime at(Wednesday, QTime(12, 0));
        // The skeleton picks the fields, not their order: it starts with y, yet English puts the
        // month first.
        QCOMPARE(kv::DateText::fromSkeleton(at, u"yMd", u"en"), u"12/16/2026"_qs);
        QCOMPARE(kv::DateText::fromSkeleton(at, u"MMMd", u"en"), u"Dec 16"_qs);
    }

    // Today is the clock's date, in the catalogue's language; without a source it is local time.
    void todayFollowsTheClockAndTheLanguage() {
        const QDateTime fixed(QDate(2019, 1, 2), QTime(23, 30));
        kv::AppClock::setSource([fixed] { return fixed; });
        QCOMPARE(kv::AppClock::now(), fixed);
        QCOMPARE(kv::DateText::today(u"yMMMMEEEEd"), u"Wednesday, January 2, 2019"_qs);

        QVERIFY(kv::AppLocalizations::setCurrentLocale(u"ar"));
        const QString arabic = kv::DateText::today(u"yMMMMEEEEd");
        QCOMPARE(arabic, kv::DateText::fromSkeleton(fixed, u"yMMMMEEEEd", u"ar"));
        QVERIFY2(arabic.contains(u"يناير"), qPrintable(arabic));

        kv::AppClock::setSource({});
        QVERIFY(kv::AppClock::now().date().year() != 2019);
        QVERIFY(kv::AppClock::now().isValid());
    }
};

QTEST_GUILESS_MAIN(DateTextTest)
#include "date_text_test.moc"
