#pragma once
// Plays UIClips on its object: one clip at a time, advanced in the frame's
// animation stage in scaled time (or unscaled time). The default clip plays
// each time the component is enabled when playAutomatically is set. A Once
// clip writes its end values and stops; Loop and PingPong run until stopped;
// ClampForever holds the last frame and reports playing.
#include "engine/core/Component.h"
#include "engine/ui/UIClip.h"

#include <string>
#include <vector>

namespace eng {

class UIAnimation : public Component {
public:
    std::vector<UIClipHandle> clips;
    std::string defaultClip;  // the first clip when empty
    bool playAutomatically = true;
    bool unscaledTime = false;

    void AddClip(UIClipHandle clip);
    const UIClip* GetClip(const std::string& name) const;
    // Starts the clip from its beginning (restarting it if it plays); false when unknown.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    const UIClip* playingClip() const { return playing_.get(); }
    float time() const { return time_; }

    // Moves the playing clip on by `dt` seconds (the animation stage calls it).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIClipHandle Find(const std::string& name) const;

    UIClipHandle playing_;
    float time_ = 0;
};

}  // namespace eng
