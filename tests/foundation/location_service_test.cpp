/*
 * Checks where kv::LocationService takes a position from and what it reports when there is none.
 * Two settings can supply the coordinates; otherwise the service asks a source made by a factory,
 * which the tests replace with a played-back NMEA receiver, a silent one or none. Each row sets
 * the overrides, time-out and factory first, then asks for the permission and the position and
 * compares the outcome as text.
 */
#include "foundation/location_service.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"

#include <QBuffer>
#include <QNmeaPositionInfoSource>
#include <QTest>

#include <memory>

using kv::LocationPermission;
using kv::LocationService;
using kvtest::waitForTask;

namespace {

// A sentence with the checksum a receiver sends: the XOR of everything between "$" and "*".
QByteArray nmea(const QByteArray& body) {
    // For example, a sum of 0x0A is sent as "0A": two upper-case hex digits, padded with a zero.
    // The cast to uchar below keeps the number from turning negative where char is signed.
    char sum = 0;
    for (const char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') +
           "\r\n";
}

// A receiver played back from a buffer, as a GPS mouse on a serial line would send it.
LocationService::SourceFactory nmeaSource(QByteArray sentences) {
    // The sentences are captured by value because the service calls the factory later, when
    // nmeaSource() has long returned. The buffer is a child of the source and the source a child
    // of the given parent, so deleting the source frees both.
    return [sentences](QObject* parent) -> QGeoPositionInfoSource* {
        auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        auto* device = new QBuffer(source);
        // Must come before open(), as QBuffer does not take new data while it is open.
        device->setData(sentences);
        device->open(QIODevice::ReadOnly);
        source->setDevice(device);
        return source;
    };
}

// What the factory yields: no source at all, one that delivers a position, or one that exists but
// never sends a sentence.
enum class Source { None, Fix, Silence };

} // namespace

class LocationServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<kvtest::TestFolders>(); }
    void cleanup() {
        // Coordinates left over from one row would otherwise answer the request of the next.
        kv::Settings::clearOverrides();
        m_folders.reset();
    }

    // Zero does not mean "give up at once": it brings back the default of 10000 ms.
    void waitsTenSecondsUnlessTold() {
        LocationService service;
        QCOMPARE(service.timeoutMs(), 10000);
        service.setTimeoutMs(250);
        QCOMPARE(service.timeoutMs(), 250);
        service.setTimeoutMs(0);
        QCOMPARE(service.timeoutMs(), 10000);
    }

    // Settings first, then the platform's source, then no permission at all.
    void sources_data() {
        // The settings count only as a pair of valid numbers in range, with surrounding spaces
        // allowed. Rows that must ignore them mostly use a silent source, so the time-out itself
        // proves that the source was asked; in the first row the silence proves the opposite.
        QTest::addColumn<QString>("latitudeSetting");
        QTest::addColumn<QString>("longitudeSetting");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("outcome");

        const QString timedOut = QStringLiteral("error:No position before the time-out");
        QTest::newRow("settings win over a source")
            << "23.0"
            << "72.5714" << int(Source::Silence) << true << "23.0000,72.5714";
        QTest::newRow("settings with no source")
            << " 23.0 "
            << "72.5714" << int(Source::None) << true << "23.0000,72.5714";
        QTest::newRow("source fix") << ""
                                    << "" << int(Source::Fix) << true << "23.0000,72.5714";
        QTest::newRow("one setting only: the source")
            << "23.0"
            << "" << int(Source::Fix) << true << "23.0000,72.5714";
        QTest::newRow("latitude out of range: the source")
            << "91"
            << "72.5714" << int(Source::Silence) << true << timedOut;
        QTest::newRow("not a number: the source")
            << "north"
            << "72.5714" << int(Source::Silence) << true << timedOut;
        QTest::newRow("silence to the time-out") << ""
                                                 << "" << int(Source::Silence) << true << timedOut;
        QTest::newRow("none") << ""
                              << "" << int(Source::None) << false
                              << "error:No position source on this device";
    }
    void sources() {
        QFETCH(QString, latitudeSetting);
        QFETCH(QString, longitudeSetting);
        QFETCH(int, source);
        QFETCH(bool, granted);
        QFETCH(QString, outcome);

        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::LocationLatitude),
                                  latitudeSetting);
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::LocationLongitude),
                                  longitudeSetting);
        LocationService service;
        // Short, so that the silent rows do not each wait the full ten seconds.
        service.setTimeoutMs(300);
        switch (Source(source)) {
        case Source::None:
            service.setSourceFactory([](QObject*) -> QGeoPositionInfoSource* { return nullptr; });
            break;
        case Source::Fix:
            // NMEA writes degrees and minutes together: 07234.2840 is 72 degrees and 34.2840
            // minutes, and 34.2840 / 60 = 0.5714, which gives 72.5714. 2300.0000 is 23 degrees
            // exactly.
            service.setSourceFactory(
                nmeaSource(nmea("GPRMC,081530.00,A,2300.0000,N,07234.2840,E,0.0,0.0,161226,,,A")));
            break;
        case Source::Silence:
            service.setSourceFactory(nmeaSource({}));
            break;
        }

        const LocationPermission permission = service.checkPermission();
        QCOMPARE(LocationService::isGranted(permission), granted);
        // Asking for the permission must give the same answer as checking it.
        QCOMPARE(service.requestPermission(), permission);

        // Four decimals make the comparison independent of rounding in the division of the minutes
        // by 60.
        const auto position = waitForTask(service.getCurrentPosition());
        const QString seen = position ? QStringLiteral("%1,%2")
                                            .arg(position->latitude, 0, 'f', 4)
                                            .arg(position->longitude, 0, 'f', 4)
                                      : QStringLiteral("error:") + position.errorMessage();
        QCOMPARE(seen, outcome);
        // The service owns what it made for the request and keeps nothing after it.
        QCOMPARE(service.findChildren<QGeoPositionInfoSource*>().size(), 0);
    }

    // Only the failure is checked, not its wording.
    void noReverseGeocodingOnADesktop() {
        LocationService service;
        const auto places = waitForTask(service.placemarkFromCoordinates(23.0, 72.5714));
        QVERIFY(!places);
    }
};

QTEST_GUILESS_MAIN(LocationServiceTest)
#include "location_service_test.moc"
