#include "local_backend/tone_endpoint.h"

#include "local_backend/local_backend.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace kvtest {
namespace {

constexpr int toneSampleRate = 22050;

void toneAppend32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void toneAppend16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// One note with a quick attack and a falling tail, so the loop has no click at its seams.
void toneNote(QByteArray& samples, double frequency, double seconds) {
    const int count = int(seconds * toneSampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / toneSampleRate;
        const double attack = std::min(1.0, i / (0.01 * toneSampleRate));
        const double release = double(count - i) / count;
        const double value =
            0.45 * attack * release * std::sin(2 * std::numbers::pi * frequency * t);
        toneAppend16(samples, quint16(qint16(std::lround(value * 32767))));
    }
}

} // namespace

QString notificationTonePath() {
    return QStringLiteral("/fcm/notification.mp3");
}

QByteArray notificationToneWav() {
    QByteArray samples;
    toneNote(samples, 880.0, 0.22);
    toneNote(samples, 1318.5, 0.28);

    QByteArray wav;
    wav.append("RIFF");
    toneAppend32(wav, quint32(36 + samples.size()));
    wav.append("WAVE");
    wav.append("fmt ");
    toneAppend32(wav, 16);                 // the PCM format block's size
    toneAppend16(wav, 1);                  // PCM
    toneAppend16(wav, 1);                  // mono
    toneAppend32(wav, toneSampleRate);     // samples per second
    toneAppend32(wav, toneSampleRate * 2); // bytes per second
    toneAppend16(wav, 2);                  // bytes per sample frame
    toneAppend16(wav, 16);                 // bits per sample
    wav.append("data");
    toneAppend32(wav, quint32(samples.size()));
    wav.append(samples);
    return wav;
}

void installToneEndpoint(LocalBackend& backend) {
    backend.setAnswer(notificationTonePath(),
                      Answer::bytes(notificationToneWav(), QByteArrayLiteral("audio/wav")));
}

} // namespace kvtest
