#pragma once
// How each of the game's sound effects is synthesised (the music is in SongRecipes). Every recipe is deterministic
// (fixed noise seeds), starts and ends at silence and is normalised to a peak
// below full scale, so the mixer has headroom for layering.
#include "engine/audio/AudioClip.h"

namespace eng {

class SoundRecipes {
public:
    static AudioClipPtr SniperShot();
    static AudioClipPtr MachineGunShot();
    static AudioClipPtr Reload();
    static AudioClipPtr Aim();
    static AudioClipPtr ClockTick();
    static AudioClipPtr Coin();
    static AudioClipPtr UiClick();
    static AudioClipPtr GlassBreak();
    static AudioClipPtr DollTurn();
    static AudioClipPtr WarningBeep();
    static AudioClipPtr WinSting();
    static AudioClipPtr LoseSting();
};

}  // namespace eng
