// The new-order sound request: "PlaySound" as the preferences file holds it, the shared player,
// the desktop's background service, and the chime the local back end serves.
#include "foundation/app_pref.h"
#include "foundation/background_order_sound_task.h"
#include "foundation/background_service.h"
#include "foundation/notification_sound.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/tone_endpoint.h"
#include "support/event_turns.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QtEndian>

#include <memory>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// "PlaySound" in the preferences file: "-" absent, else "true" or "false".
QString playSoundInFile() {
    QFile file(kv::AppPref::store().filePath());
    if (!file.open(QIODevice::ReadOnly)) return t("-");
    const Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
    const auto found = stored.find("kvprefs.PlaySound");
    return found == stored.end() ? t("-") : QString::fromStdString(found->dump());
}

// Remembers "PlaySound" as it stood when the player was stopped.
class OrderCheckingPlayer : public kv::SoundPlayer {
public:
    explicit OrderCheckingPlayer(QStringList* stops) : m_stops(stops) {}
    void setLooping(bool) override {}
    QCoro::Task<kv::Status> play(QUrl) override { co_return kv::Status::success(); }
    void stop() override { m_stops->append(playSoundInFile()); }
    State state() const override { return State::stopped; }

private:
    QStringList* m_stops;
};

} // namespace

class NotificationSoundTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::TestFolders> m_folders;

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
    }
    void cleanup() {
        kv::NotificationSound::setAudioPlayer(nullptr);
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    // Written straight into the store and its file; stopping stops the shared player before
    // the flag is cleared.
    void playAndStopWriteTheFile() {
        QStringList stops;
        kv::NotificationSound::setAudioPlayer(std::make_unique<OrderCheckingPlayer>(&stops));
        QCOMPARE(playSoundInFile(), t("-"));
        QVERIFY(kv::NotificationSound::playSound());
        QCOMPARE(playSoundInFile(), t("true"));
        QVERIFY(stops.isEmpty());
        QVERIFY(kv::NotificationSound::stopSound());
        QCOMPARE(playSoundInFile(), t("false"));
        QCOMPARE(stops, QStringList{t("true")});
        QCOMPARE(kv::AppPref::store().getBool(t("PlaySound")), false);
    }

    // The desktop has no background service: it says so, and a request is an error value.
    void desktopServiceIsUnsupported() {
        kv::BackgroundService& service = kv::BackgroundService::instance();
        QVERIFY(!service.isSupported());
        const kv::Status sent = service.invoke(t("stopSound"));
        QVERIFY(!sent.ok());
        QCOMPARE(sent.errorMessage(), kv::BackgroundService::unsupportedMessage());
    }

    // The demo shop serves the chime where the task looks for it: a whole PCM WAV file.
    void toneIsServed() {
        kvtest::LocalBackend backend;
        kvtest::installDemoShop(backend);
        QVERIFY(backend.start());
        backend.useAsBackends();
        const QUrl source = kv::BackgroundOrderSoundTask::soundSource();
        QCOMPARE(source.toString(), backend.baseUrl() + t("/fcm/notification.mp3"));

        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(source)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), t("audio/wav"));
        const QByteArray body = reply->readAll();
        QVERIFY(body.size() > 44);
        QCOMPARE(body.left(4), QByteArray("RIFF"));
        QCOMPARE(body.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint32>(body.constData() + 4), quint32(body.size() - 8));
        QCOMPARE(qFromLittleEndian<quint16>(body.constData() + 20), quint16(1)); // PCM
        QCOMPARE(qFromLittleEndian<quint32>(body.constData() + 40), quint32(body.size() - 44));
        QCOMPARE(body, kvtest::notificationToneWav());
    }

    // The Qt side keeps what it is given and makes no player before the first play, so the
    // shared player, only ever stopped, never loads the multimedia back end.
    void qtPlayerLoopsTheSource() {
        kv::QtSoundPlayer player;
        player.stop();
        QCOMPARE(player.state(), kv::SoundPlayer::State::stopped);
        QVERIFY(player.source().isEmpty());
        player.setLooping(true);
        QVERIFY(player.isLooping());
        QCOMPARE(player.loops(), -1);
        const auto refused = QCoro::waitFor(player.play(QUrl()));
        QVERIFY(!refused.ok());
    }
};

QTEST_GUILESS_MAIN(NotificationSoundTest)
#include "notification_sound_test.moc"
