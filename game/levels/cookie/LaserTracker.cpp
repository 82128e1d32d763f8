/*
 * Draws a line from this object to each agent announced as a target. Awake subscribes to the
 * event, and each announcement starts a routine that spawns its own line, updates both ends every
 * frame and hides the line once the agent is dead or gone. Those routines share nothing but the
 * list of lines and the one audio source.
 */
#include "game/levels/cookie/LaserTracker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/Agent.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

namespace vorn {

eng::LineRenderer* LaserTracker::laser(int index) const {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= laserCount()) return nullptr;
    return lasers_[static_cast<size_t>(index)].get();
}

void LaserTracker::Awake() {
    mT = &transform();
    audioSource = GetComponent<eng::AudioSource>();
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &LaserTracker::OnAgentBecomeTarget));
    if (eng::AudioSource* source = audioSource.get()) {
        source->SetClip(GameSettings::UseIOSVariants() ? audioClip_ios : audioClip_main);
    }
}

void LaserTracker::OnAgentBecomeTarget(Agent* agent) {
    if (agent != nullptr) StartRoutine(TrackRoutine(agent));
}

eng::Routine LaserTracker::TrackRoutine(eng::Ref<Agent> agent) {
    if (!eng::Prefabs::Has(laserPrefab)) {
        eng::Log::Error("LaserTracker: no laser prefab '{}'", laserPrefab);
        co_return;
    }
    eng::GameObject* go = eng::Instantiate(laserPrefab, eng::Vec3(0.0f), eng::Rotation::Identity, nullptr);
    eng::Ref<eng::LineRenderer> line = go != nullptr ? go->GetComponentInChildren<eng::LineRenderer>(true) : nullptr;
    if (line == nullptr) co_return;
    line->SetPositionCount(2);
    lasers_.push_back(line);
    if (eng::AudioSource* source = audioSource.get()) source->Play();
    // Tested again after every wait, since the line or the agent may have been destroyed during
    // the frame between.
    while (line != nullptr) {
        if (agent == nullptr || agent->isDeath()) {
            // Hidden, not destroyed: its entry stays in lasers_, so the indices of later lines
            // don't shift.
            line->gameObject().SetActive(false);
            co_return;
        }
        line->SetPosition(0, mT != nullptr ? mT->position() : transform().position());
        line->SetPosition(1, agent->GetAimPos());
        co_await eng::NextFrame();
    }
}

}  // namespace vorn
