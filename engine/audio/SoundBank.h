#pragma once
// Every sound the game plays, synthesised at start-up (no sound files ship).
// Clips by name:
//   sniper_shot       sharp crack, low boom and a rolling tail (1.5 s)
//   machine_gun_shot  short and punchy, for rapid fire (0.32 s)
//   reload            magazine out, in, bolt back and home (1 s)
//   aim               the scope's zoom whoosh (0.5 s)
//   clock_tick        the level timer's tick (0.09 s)
//   coin              a bright two-note chime (0.7 s)
//   ui_click          a button press (0.05 s)
//   glass_break       a pane shattering, shards tinkling (1.4 s)
//   doll_song         the doll's sung chant; green light lasts its length (4.6 s)
//   doll_turn         the doll's head turning on its servo (1.1 s)
//   warning_beep      a short alarm beep (0.27 s)
//   win_sting         level won (1.9 s)
//   lose_sting        level lost (2.1 s)
//   music_loop        calm stereo menu music, loops seamlessly (12 s)
#include "engine/audio/AudioClip.h"

#include <array>
#include <string_view>

namespace eng {

class SoundBank {
public:
    static constexpr std::array<std::string_view, 14> kClipNames{
        "sniper_shot", "machine_gun_shot", "reload",    "aim",        "clock_tick", "coin",       "ui_click",
        "glass_break", "doll_song",        "doll_turn", "warning_beep", "win_sting", "lose_sting", "music_loop",
    };

    // Synthesises every clip now (the app does this at start-up, ~0.2 s).
    static void Load();
    // The clip of that name, synthesised on first use if Load has not run;
    // null, with an error logged, for an unknown name.
    static AudioClipPtr Get(std::string_view name);
};

}  // namespace eng
