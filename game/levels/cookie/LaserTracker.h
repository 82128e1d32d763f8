#pragma once
// A guard's laser: from where this object stands to the head of every contestant that becomes a target, one
// line each, following the head until the target is dead, with a sound as each line comes on.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace eng

namespace vorn {

class Agent;

class LaserTracker : public eng::Component {
public:
    // The prefab of the line: an object with a LineRenderer (a copy is spawned per target).
    std::string laserPrefab;
    eng::AudioClipPtr audioClip_main;
    eng::AudioClipPtr audioClip_ios;
    // Taken when created: this object's placement and its sound.
    eng::Ref<eng::Transform> mT;
    eng::Ref<eng::AudioSource> audioSource;

    // The lines spawned so far, shown or hidden (entries read null once destroyed).
    int laserCount() const { return static_cast<int>(lasers_.size()); }
    eng::LineRenderer* laser(int index) const;

protected:
    void Awake() override;

private:
    void OnAgentBecomeTarget(Agent* agent);
    eng::Routine TrackRoutine(eng::Ref<Agent> agent);

    std::vector<eng::Ref<eng::LineRenderer>> lasers_;
};

}  // namespace vorn
