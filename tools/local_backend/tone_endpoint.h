// The first back end's new-order sound, "/fcm/notification.mp3": a short two-note chime the
// local back end generates itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace kvtest {

class LocalBackend;

QString notificationTonePath();
// The chime as a 16-bit mono PCM WAV file (22 050 Hz, half a second). WAV because every Qt
// Multimedia back end (GStreamer, FFmpeg, Windows Media Foundation) plays it without a codec
// package, and Debian 12 carries no MP3 encoder the build could use; the players go by the
// content, not by the name.
QByteArray notificationToneWav();
// Serves the chime at notificationTonePath() as "audio/wav".
void installToneEndpoint(LocalBackend& backend);

} // namespace kvtest
