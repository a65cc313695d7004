#include "signup_fixture.h"

#include "foundation/screens/busy_spinner.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>

using namespace signuptest;

namespace {

QByteArray nmea(const QByteArray& body) {
    char sum = 0;
    for (const char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') +
           "\r\n";
}

kv::LocationService::SourceFactory nmeaSource(QByteArray sentences) {
    return [sentences](QObject* parent) -> QGeoPositionInfoSource* {
        auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        auto* device = new QBuffer(source);
        device->setData(sentences);
        device->open(QIODevice::ReadOnly);
        source->setDevice(device);
        return source;
    };
}

const QString Busy = t("signupBusyDialog");

} // namespace

class SignupPositionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Env> m_env;

private slots:
    void init() { m_env = std::make_unique<Env>(); }
    void cleanup() { m_env.reset(); }

    // Each dialog is closed by its own handle, whatever lies above it.
    void busyDialogHandles() {
        Env& env = *m_env;
        QWidget* page = env.showPage(t("SignUpPage"));
        kv::otpVerificationProvider loader;
        const auto first = loader.openCustomDialog(page);
        const auto second = loader.openCustomDialog(page);
        QVERIFY(first && second);
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("SignUpPage"), Busy, Busy}));
        QWidget* dialog = env.page.navigator()->topRoute()->widget();
        QVERIFY(dialog->findChildren<QAbstractButton*>().isEmpty());
        QCOMPARE(dialog->findChildren<BusySpinner*>().size(), 1);
        QCOMPARE(dialog->findChildren<BusySpinner*>().first()->color(), QColor(Qt::white));

        QVERIFY(kv::otpVerificationProvider::closeCustomDialog(first));
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("SignUpPage"), Busy}));
        QCOMPARE(env.page.navigator()->topRoute(), second.data());
        QVERIFY(!kv::otpVerificationProvider::closeCustomDialog(first));
        QVERIFY(kv::otpVerificationProvider::closeCustomDialog(second));
        QCOMPARE(env.routeNames(), QStringList({t("WelcomePage"), t("SignUpPage")}));

        QVERIFY(!loader.openCustomDialog(nullptr));
        QVERIFY(!kv::otpVerificationProvider::closeCustomDialog({}));
    }

    void typedCodeAnnouncedEachTime() {
        kv::otpVerificationProvider otp;
        QSignalSpy changed(&otp, &kv::otpVerificationProvider::changed);
        QSignalSpy entered(&otp, &kv::otpVerificationProvider::otpCodeEntered);
        otp.setOtpCode(t("123456"));
        otp.setOtpCode(t("123456"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(entered.size(), 2);
        QCOMPARE(entered.last().first().toString(), t("123456"));
    }

    // The sign-up page's position steps with each source; the busy dialog shows while a request
    // runs and closes by its handle even under a dialog opened meanwhile.
    void positionSources_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("busyShown");
        QTest::addColumn<QString>("position");
        QTest::newRow("settings") << "settings" << true << "23.0,72.5714";
        QTest::newRow("fix") << "fix" << true << "23.0,72.5714";
        QTest::newRow("time-out") << "silence" << true << "unavailable";
        QTest::newRow("none") << "none" << false << "unavailable";
    }
    void positionSources() {
        QFETCH(QString, source);
        QFETCH(bool, busyShown);
        QFETCH(QString, position);
        Env& env = *m_env;
        kv::LocationService& service = env.provider->locationService();
        service.setTimeoutMs(1500);
        if (source == u"settings") {
            kv::Settings::setOverride(t(kv::Settings::LocationLatitude), t("23.0"));
            kv::Settings::setOverride(t(kv::Settings::LocationLongitude), t("72.5714"));
        }
        if (source == u"fix")
            service.setSourceFactory(
                nmeaSource(nmea("GPRMC,081530.00,A,2300.0000,N,07234.2840,E,0.0,0.0,161226,,,A")));
        if (source == u"silence") service.setSourceFactory(nmeaSource({}));
        if (source == u"none" || source == u"settings")
            service.setSourceFactory([](QObject*) -> QGeoPositionInfoSource* { return nullptr; });
        QWidget* page = env.showPage(t("SignUpPage"));
        bool sawBusy = false;
        const QObject watch; // ends the connection with this test's locals
        QObject::connect(env.page.navigator(), &kv::Navigator::routesChanged, &watch,
                         [&] { sawBusy = sawBusy || env.routeNames().contains(Busy); });

        QCoro::waitFor(env.provider->checkPermission(page));
        const bool opened = env.routeNames().contains(Busy);
        if (source == u"silence") {
            QVERIFY(env.provider->isLocating());
            env.page.navigator()->push(new kv::PlaceholderPage(t("OtherDialog"), nullptr),
                                       kv::RouteKind::Dialog);
        }
        QTRY_VERIFY(!env.provider->isLocating());

        QCOMPARE(sawBusy || opened, busyShown);
        QStringList expectedRoutes{t("WelcomePage"), t("SignUpPage")};
        if (source == u"silence") expectedRoutes << t("OtherDialog");
        QCOMPARE(env.routeNames(), expectedRoutes);
        const QString seen = env.provider->currentLatitude()
                                 ? QStringLiteral("%1,%2").arg(
                                       QString::number(*env.provider->currentLatitude(), 'f', 1),
                                       QString::number(*env.provider->currentLongitude(), 'f', 4))
                                 : QStringLiteral("unavailable");
        QCOMPARE(seen, position);
        QCOMPARE(env.provider->isPositionUnavailable(), position == u"unavailable");
        // No reverse geocoding on a desktop: the address parts stay empty.
        QVERIFY(env.provider->country().isEmpty());
        QVERIFY(env.provider->pincode().isEmpty());
    }
};

QTEST_MAIN(SignupPositionTest)
#include "signup_position_test.moc"
