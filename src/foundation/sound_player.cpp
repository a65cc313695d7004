/*
 * Plays a sound through a QMediaPlayer created on demand and turns its asynchronous signals into
 * one awaited result. play() raises m_waiting, starts the player and waits; the first signal that
 * reports playing or a failure passes through settle(), which lowers the flag and emits
 * playSettled. The loop choice is stored apart from the player, so it can be set before one
 * exists.
 */
#include "foundation/sound_player.h"

#include "foundation/settings.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>

#include <QCoro/QCoroSignal>

#include <chrono>

namespace kv {

QString soundPlayerStateName(SoundPlayer::State state) {
    switch (state) {
    case SoundPlayer::State::playing:
        return QStringLiteral("playing");
    case SoundPlayer::State::paused:
        return QStringLiteral("paused");
    case SoundPlayer::State::stopped:
        break;
    }
    return QStringLiteral("stopped");
}

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::ensurePlayer() {
    // A second pass would connect the handlers again to a second player. Both objects are children
    // of this one and are deleted with it.
    if (m_player) return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::PlayingState) settle(QString());
            });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
                settle(text.isEmpty() ? QStringLiteral("The sound could not be played") : text);
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia)
                    settle(QStringLiteral("The sound source is not playable"));
            });
    // Applies a loop choice made before there was a player.
    m_player->setLoops(m_looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void QtSoundPlayer::settle(const QString& problem) {
    // One failure can arrive twice, as an error and as invalid media; the first report wins and
    // the rest are dropped.
    if (!m_waiting) return;
    m_waiting = false;
    m_lastProblem = problem;
    emit playSettled(problem);
}

void QtSoundPlayer::setLooping(bool looping) {
    m_looping = looping;
    if (m_player) m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

QCoro::Task<Status> QtSoundPlayer::play(QUrl source) {
    if (!source.isValid() || source.isEmpty())
        co_return Error{QStringLiteral("The sound source is not a valid address")};
    ensurePlayer();
    // The object may be deleted while the coroutine is suspended, so members are used after the
    // wait only once this pointer has been checked.
    QPointer<QtSoundPlayer> self(this);
    // From the beginning, and with a state change to wait for even when it was playing.
    m_player->stop();
    // Raised before setSource() and play(), since either may signal at once and settle() ignores
    // signals while the flag is down.
    m_waiting = true;
    if (m_player->source() != source) m_player->setSource(source);
    m_player->play();
    if (m_waiting && m_player->playbackState() == QMediaPlayer::PlayingState) settle(QString());
    // playSettled has already been emitted here, so awaiting it would miss it; the outcome is read
    // from m_lastProblem instead.
    if (!m_waiting) {
        // Settled while play() ran (a source already loaded starts at once).
        if (m_lastProblem.isEmpty()) co_return Status::success();
        co_return Error{m_lastProblem};
    }
    const std::chrono::milliseconds limit(Settings::intValue(Settings::RequestTimeoutMs, 60000));
    auto settled = qCoro(this, &QtSoundPlayer::playSettled, limit);
    // No value means the limit passed, an empty text that playing began, any other text why it
    // failed.
    const std::optional<QString> problem = co_await std::move(settled);
    if (!self) co_return Error{QStringLiteral("The sound player has gone")};
    if (!problem) {
        // Keeps a late signal from settling a play already reported as timed out.
        self->m_waiting = false;
        co_return Error{QStringLiteral("The sound did not start in time")};
    }
    if (!problem->isEmpty()) co_return Error{*problem};
    co_return Status::success();
}

void QtSoundPlayer::stop() {
    if (!m_player) return;
    m_player->stop();
}

SoundPlayer::State QtSoundPlayer::state() const {
    if (!m_player) return State::stopped;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return State::playing;
    case QMediaPlayer::PausedState:
        return State::paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return State::stopped;
}

QUrl QtSoundPlayer::source() const {
    return m_player ? m_player->source() : QUrl();
}

int QtSoundPlayer::loops() const {
    // Without a player, gives the value ensurePlayer() would set.
    return m_player ? m_player->loops() : (m_looping ? int(QMediaPlayer::Infinite) : 1);
}

} // namespace kv
