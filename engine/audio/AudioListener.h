#pragma once
// What the player hears as a whole: one global pause (the game pauses all
// sound while a full-screen advert shows) and one master volume. Both start
// fresh in every new World.
namespace eng {

class AudioListener {
public:
    static bool pause();
    // Freezes every source where it is (its time stops too) until unpaused.
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace eng
