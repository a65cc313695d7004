// What the new-order sound needs of an audio player, and the player that Qt Multimedia drives.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace kv {

class SoundPlayer {
public:
    enum class State { stopped, playing, paused };

    virtual ~SoundPlayer() = default;
    // Loop mode: the sound starts again from its beginning each time it ends.
    virtual void setLooping(bool looping) = 0;
    // Plays the source and completes once playing has begun; an error when the source cannot be
    // fetched or played.
    virtual QCoro::Task<Status> play(QUrl source) = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
};

// "stopped", "playing", "paused": the names the diagnostics print after "PlayerState.".
QString soundPlayerStateName(SoundPlayer::State state);

// QMediaPlayer with an audio output of its own. The player is made at the first play, so a
// player that is only ever stopped (the shared one on the desktop) never loads the multimedia
// back end.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void setLooping(bool looping) override;
    QCoro::Task<Status> play(QUrl source) override;
    void stop() override;
    State state() const override;

    // What the player was given, for tests of the Qt side.
    bool isLooping() const { return m_looping; }
    QUrl source() const;
    int loops() const;

signals:
    // Once per play: playing has begun (empty text) or the play failed (the reason).
    void playSettled(QString problem);

private:
    void ensurePlayer();
    void settle(const QString& problem);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    bool m_looping = false;
    bool m_waiting = false;
    QString m_lastProblem;
};

} // namespace kv
