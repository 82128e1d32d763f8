#pragma once
// The game's music: the doll's sung children's chant and the calm menu loop.
#include "engine/audio/AudioClip.h"

namespace eng {

class SongRecipes {
public:
    // About 4.5 s: its length decides how long the light stays green.
    static AudioClipPtr DollSong();
    // A 12 s stereo loop whose end runs straight into its start.
    static AudioClipPtr MusicLoop();
};

}  // namespace eng
