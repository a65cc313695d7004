/*
 * Drives the provider with a hand-fed connectivity source and a settable clock, so neither the
 * network nor the real time plays a part. Each test builds its own fixture, acts on the provider
 * or delivers a connection kind through the source, then reads the state and counts the changed
 * signals. The counts are read without running an event loop, so the signals have to be emitted
 * during the call itself.
 */
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"

#include <QSignalSpy>
#include <QTest>

using kv::GeneralProvider;
using kv::ManualConnectivitySource;

namespace {

// The provider takes ownership of the source, and the raw pointer stays as a handle for the tests;
// deleting it here would free it twice. Both source and now must be declared before provider,
// whose initialiser uses them.
struct Fixture {
    ManualConnectivitySource* source = new ManualConnectivitySource;
    QDateTime now;
    // The clock reads now at each call, so a test can set it after construction. It captures this,
    // so a copied or moved fixture would still read the old object.
    GeneralProvider provider{std::unique_ptr<ManualConnectivitySource>(source),
                             [this] { return now; }};
};

} // namespace

class GeneralProviderTest : public QObject {
    Q_OBJECT
private slots:
    void clockText_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        const QDate day(2024, 3, 5);
        // On the 12-hour clock 19:09 becomes 07:09 PM, while the hours 0 and 12 are both written
        // as 12 and differ just in AM and PM.
        QTest::newRow("evening") << QDateTime(day, QTime(19, 9))
                                 << QStringLiteral("05 Mar 2024 07:09 PM");
        QTest::newRow("after midnight")
            << QDateTime(day, QTime(0, 30)) << QStringLiteral("05 Mar 2024 12:30 AM");
        QTest::newRow("after noon")
            << QDateTime(day, QTime(12, 5)) << QStringLiteral("05 Mar 2024 12:05 PM");
    }
    void clockText() {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        // The interface language must not leak into the clock.
        QLocale::setDefault(QLocale(QLocale::Arabic));
        Fixture f;
        f.now = at;
        QSignalSpy changed(&f.provider, &GeneralProvider::changed);
        QVERIFY(f.provider.currentTime().isEmpty());
        f.provider.getCurrentTime();
        // Put back before the comparisons, since a failing QCOMPARE returns at once and would
        // leave Arabic as the default for later rows.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(f.provider.currentTime(), text);
        QCOMPARE(changed.count(), 1);
    }

    void onlineFlag_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("online");
        // The provider counts as online until it hears otherwise.
        QTest::newRow("nothing delivered") << QStringList() << true;
        QTest::newRow("none") << QStringList{QStringLiteral("none")} << false;
        QTest::newRow("ethernet") << QStringList{QStringLiteral("ethernet")} << true;
        QTest::newRow("wifi") << QStringList{QStringLiteral("wifi")} << true;
        QTest::newRow("cable back after none")
            << QStringList{QStringLiteral("none"), QStringLiteral("ethernet")} << true;
        QTest::newRow("vpn after none")
            << QStringList{QStringLiteral("none"), QStringLiteral("vpn")} << true;
        QTest::newRow("mobile then none")
            << QStringList{QStringLiteral("mobile"), QStringLiteral("none")} << false;
        QTest::newRow("unknown kind is none")
            << QStringList{QStringLiteral("wifi"), QStringLiteral("satellite")} << false;
    }
    void onlineFlag() {
        QFETCH(QStringList, kinds);
        QFETCH(bool, online);
        Fixture f;
        f.provider.checkNetwork();
        // Attached after the subscription, so that just the deliveries are counted.
        QSignalSpy changed(&f.provider, &GeneralProvider::changed);
        for (const QString& kind : std::as_const(kinds))
            f.source->deliver(kind);
        QCOMPARE(f.provider.isOnline(), online);
        // Each delivery signals, even if the flag stays the same: ethernet on a provider already
        // online still counts as one.
        QCOMPARE(changed.count(), kinds.size());
    }

    void checkNetworkSubscribesOnce() {
        Fixture f;
        f.source->deliver(QStringLiteral("none")); // before any subscription: not heard
        QVERIFY(f.provider.isOnline());
        for (int i = 0; i < 3; ++i)
            f.provider.checkNetwork();
        QCOMPARE(f.source->startCount(), 1);
        QSignalSpy changed(&f.provider, &GeneralProvider::changed);
        // A second subscription would show here as more than one signal for a single delivery.
        f.source->deliver(QStringLiteral("none"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!f.provider.isOnline());
    }

    void visibleScreenNotifiesEveryTime() {
        Fixture f;
        QCOMPARE(f.provider.visibleScreen(), QStringLiteral("OrderingPage"));
        QSignalSpy changed(&f.provider, &GeneralProvider::changed);
        f.provider.setVisibleScreen(QStringLiteral("PrinterSettingPage"));
        // The same name again must still signal, so an early return for an unchanged value would
        // fail the count of two.
        f.provider.setVisibleScreen(QStringLiteral("PrinterSettingPage"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(f.provider.visibleScreen(), QStringLiteral("PrinterSettingPage"));
    }
};

QTEST_GUILESS_MAIN(GeneralProviderTest)
#include "general_provider_test.moc"
