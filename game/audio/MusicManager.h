#pragma once
// The menu music. It plays at half volume in the menus and on the result screen, fades out while a level is being
// played and back in when the level ends; the options' music switch stops it at once and brings it back with a
// fade-in. A fade moves the volume by at most 0.2 per second, so a full fade between 0 and 0.5 takes 2.5 s.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"

#include <vector>

namespace eng {
class AudioSource;
}

namespace vorn {

enum class ToggleType : int;

class MusicManager : public eng::Component {
public:
    static constexpr float kPlayingVolume = 0.5f;
    static constexpr float kFadePerSecond = 0.2f;
    static constexpr float kCloseEnough = 0.01f;

    // Only the first is played.
    std::vector<eng::AudioClipPtr> clips;
    eng::Ref<eng::AudioSource> audioSource;
    bool isActive = true;
    float volume = kPlayingVolume;
    float aimVolume = 0;
    bool isVolumeChanging = false;

    // Fades toward `newVolume`; above 0 the clip also starts again from its beginning.
    void ChangeVolume(float newVolume);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnToggle(ToggleType toggleType, bool state);
    void OnGameStart();
    void OnLevelCompleted(LevelCompleteInfo levelCompleteInfo);
    eng::Routine Fade();
    void StopSource();

    eng::RoutineHandle fade_;
};

}  // namespace vorn
