/*
 * Takes a panel from the hint at the start, through contestants landing and leaving, to its
 * breaking. Awake gathers the parts of the pane and the shards, and isFalse then decides whether
 * the panel glows, whether a landing lights its outline and whether a shot loses the level.
 * upGamer ties it to the bridge's controller, which sends a contestant to the panel only once that
 * is null.
 */
#include "game/levels/bridge/Glass.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/bridge/GlassGroup.h"

#include <glm/glm.hpp>

namespace vorn {

Gamer* Glass::upGamer() const { return upGamer_.get(); }

void Glass::Awake() {
    if (eng::GameObject* pane = glassParent.get()) {
        // Authored references are kept; only empty ones are looked up under the pane.
        if (!meshRenderer) meshRenderer = pane->GetComponentInChildren<eng::MeshRenderer>(true);
        if (!outline) outline = pane->GetComponentInChildren<eng::Outline>(true);
        collider_ = pane->GetComponentInChildren<eng::Collider>(true);
        pane->SetActive(true);
    }
    if (eng::Outline* o = outline.get()) o->SetEnabled(false);
    shards_.clear();
    if (eng::GameObject* shards = shatterParent.get()) {
        for (eng::Rigidbody* body : shards->GetComponentsInChildren<eng::Rigidbody>(true)) shards_.emplace_back(body);
        shards->SetActive(false);
    }
    Keep(EventManager::onGameStart.Subscribe(this, &Glass::OnGameStart));
}

// Has to come before ShowHint reads the flag at the end of the starting frame. Later, it would
// still change what a shot does, but the outline would stay green and the panel would not glow.
void Glass::SetFalse() { isFalse = true; }

void Glass::OnGameStart() { StartRoutine(ShowHint()); }

// At the end of the start's frame, when every row has drawn its false panel.
eng::Routine Glass::ShowHint() {
    co_await eng::EndOfFrame();
    eng::Outline* o = outline.get();
    if (isFalse) {
        aimColor = failColor;
        if (o != nullptr) o->SetOutlineColor(kFalseOutline);
        StartRoutine(HintGlow());
    } else {
        aimColor = trueColor;
        if (o != nullptr) {
            o->SetOutlineColor(kTrueOutline);
            o->SetEnabled(false);
        }
    }
}

// Covers a share t of what remains, so the steps shrink and the goal is approached, not reached:
// at 60 frames a second, the first second takes the width from 0 to about 5 of the 8.
void Glass::GlowStep(const eng::Color& color, float width, float t) {
    if (eng::MeshRenderer* r = meshRenderer.get()) r->material.color = glm::mix(r->material.color, color, t);
    if (eng::Outline* o = outline.get()) o->SetOutlineWidth(eng::Mathf::Lerp(o->OutlineWidth(), width, t));
}

eng::Routine Glass::HintGlow() {
    glowing_ = true;
    const eng::MeshRenderer* renderer = meshRenderer.get();
    const eng::Color base = renderer != nullptr ? renderer->material.color : aimColor;
    if (eng::Outline* o = outline.get()) {
        o->SetEnabled(true);
        o->SetOutlineWidth(0);
    }
    for (double t = 0; t < kGlowInSeconds; t += eng::Time::deltaTime()) {
        GlowStep(aimColor, kOutlineWidth, eng::Mathf::Clamp01(eng::Time::deltaTime()));
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(kGlowHoldSeconds);
    for (double t = 0; t < kGlowOutSeconds; t += eng::Time::deltaTime()) {
        GlowStep(base, 0, eng::Mathf::Clamp01(kGlowOutRate * eng::Time::deltaTime()));
        co_await eng::NextFrame();
    }
    // At 60 frames a second the way back still leaves about a fifth of the glow (30 steps of 0.95
    // multiply to 0.21), so the exact resting values are set here.
    if (eng::MeshRenderer* r = meshRenderer.get()) r->material.color = base;
    if (eng::Outline* o = outline.get()) {
        o->SetOutlineWidth(0);
        o->SetEnabled(false);
    }
    glowing_ = false;
}

void Glass::OnGamerJump(Gamer* gamer) {
    if (isFalse) {
        if (eng::Outline* o = outline.get()) {
            o->SetEnabled(true);
            o->SetOutlineWidth(kOutlineWidth);
        }
    }
    if (GlassGroup* row = group.get()) {
        row->isRevealed = true;
        row->revealPhase = gamer != nullptr ? gamer->currentPhase : 0;
    }
    upGamer_ = gamer;
}

void Glass::OnGamerLeave() {
    upGamer_ = nullptr;
    if (eng::Outline* o = outline.get()) o->SetEnabled(false);
}

// A broken panel has no collider left for a ray to find; a second call (from code) changes nothing.
void Glass::GetDamage(AttackDef& attackDef) {
    if (isBroken) return;
    if (isFalse) {
        if (GlassGroup* row = group.get()) row->isBreaked = true;
    } else {
        // The level is lost here, yet the panel goes on to break below just as a false one does.
        EventManager::Fire_onLevelCompleted({false, false});
    }
    isBroken = true;
    if (eng::GameObject* pane = glassParent.get()) pane->SetActive(false);
    // The hit point goes by value, so the routine has its own copy to use after attackDef is gone.
    StartRoutine(Shatter(attackDef.aimInfo.damagePos));
    if (eng::GameObject* fx = shatterFX.get()) fx->SetActive(true);
    if (eng::Collider* c = collider_.get()) c->SetEnabled(false);
    if (Gamer* gamer = upGamer()) gamer->Fall();
}

eng::Routine Glass::Shatter(eng::Vec3 hitPoint) {
    if (eng::GameObject* shards = shatterParent.get()) shards->SetActive(true);
    for (const eng::Ref<eng::Rigidbody>& ref : shards_) {
        if (eng::Rigidbody* body = ref.get()) {
            // A kinematic body does not respond to forces, so this has to come before the
            // explosion.
            body->SetKinematic(false);
            body->AddExplosionForce(kShatterForce, hitPoint, kShatterRadius, kShatterUpwards);
        }
    }
    co_await eng::Seconds(kSoundDelay);
    if (eng::AudioSource* source = sfxSource.get()) source->Play();
    // Counted from the sound, so the shards are hidden about 10.03 s after the hit.
    co_await eng::Seconds(kShardSeconds);
    if (eng::GameObject* shards = shatterParent.get()) shards->SetActive(false);
}

}  // namespace vorn
