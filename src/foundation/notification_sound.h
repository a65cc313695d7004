// The new-order sound request: the flag "PlaySound" that the background task plays by, and the
// application's shared sound player.
#pragma once

#include "foundation/sound_player.h"

#include <memory>

namespace kv {

class NotificationSound {
public:
    // Re-reads the preferences store from storage, then writes "PlaySound" true straight into
    // the store (the background task reads the store, not AppPref). Plays nothing itself. True
    // when the file was written.
    static bool playSound();
    // Stops the shared player, re-reads the store, then writes "PlaySound" false.
    static bool stopSound();

    // The application's shared player, made at its first use; only stopSound() touches it.
    static SoundPlayer& audioPlayer();
    // Tests put a player of their own in its place; none brings the default back at next use.
    static void setAudioPlayer(std::unique_ptr<SoundPlayer> player);

    static QString playSoundKey() { return QStringLiteral("PlaySound"); }
};

} // namespace kv
