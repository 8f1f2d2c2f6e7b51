#pragma once

namespace tamsolo {

/// The two audio switches as a grown-up or a child sets them from a screen: they change the record and
/// take effect at once (the sound through Mute/UnMute, the music on its channel and on the main menu's
/// indicator).
struct AudioSwitches {
    static bool SoundOn();
    static bool MusicOn();
    static void SetSound(bool on);
    static void SetMusic(bool on);
};

}  // namespace tamsolo
