/*
 * Stores the sound flag in the preferences and keeps one process-wide player, which is made on
 * demand and silenced when the flag is cleared.
 */
#include "foundation/notification_sound.h"

#include "foundation/app_pref.h"

namespace kv {
namespace {

std::unique_ptr<SoundPlayer>& notificationSoundPlayer() {
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

bool notificationSoundWrite(bool on) {
    PreferencesStore& store = AppPref::store();
    // The task beside the interface writes the same store; take what it wrote first.
    store.reload();
    return store.setBool(NotificationSound::playSoundKey(), on);
}

} // namespace

SoundPlayer& NotificationSound::audioPlayer() {
    auto& player = notificationSoundPlayer();
    if (!player) player = std::make_unique<QtSoundPlayer>();
    return *player;
}

void NotificationSound::setAudioPlayer(std::unique_ptr<SoundPlayer> player) {
    // Destroys the previous player, so a reference taken earlier from audioPlayer() must not be
    // used afterwards.
    notificationSoundPlayer() = std::move(player);
}

bool NotificationSound::playSound() {
    return notificationSoundWrite(true);
}

bool NotificationSound::stopSound() {
    // Stopped before the write, so a failed write, reported as false, still leaves the player told
    // to stop.
    audioPlayer().stop();
    return notificationSoundWrite(false);
}

} // namespace kv
