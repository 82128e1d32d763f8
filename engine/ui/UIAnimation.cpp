/*
 * Keeps one shared list of enabled players and advances them from a single system in the animation
 * stage. Enabling a component lists it, and disabling stops its clip and removes it. Play writes
 * the clip's first pose at once, then the system adds the frame's delta and samples until the clip
 * ends or is stopped.
 */
#include "engine/ui/UIAnimation.h"

#include "engine/core/SnapshotBuffer.h"
#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {
namespace {

Static<std::vector<Ref<UIAnimation>>> gPlayers;
Static<SnapshotBuffer<Ref<UIAnimation>>> gPasses;

void AdvanceAll() {
    auto players = gPasses->Take();  // a sample may enable or disable players
    for (const Ref<UIAnimation>& r : gPlayers.get()) players.push_back(r);
    for (size_t i = 0; i < players.size(); ++i) {
        UIAnimation* a = players[i].get();
        // Checked again at its turn, because an earlier player's sample may have destroyed,
        // disabled or stopped this one.
        if (a == nullptr || !a->isActiveAndEnabled() || !a->isPlaying()) continue;
        a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void Install() {
    // The key's address identifies the system, so repeated calls from Play and OnEnable add it
    // once per world.
    static const int key = 0;
    World::Current().AddSystemOnce(&key, Stage::Animate, [] { AdvanceAll(); }, SystemOrder::Animate::kUiAnimation);
}

}  // namespace

void UIAnimation::AddClip(UIClipHandle clip) {
    if (clip) clips.push_back(std::move(clip));
}

UIClipHandle UIAnimation::Find(const std::string& name) const {
    for (const UIClipHandle& c : clips) {
        if (c && c->name() == name) return c;
    }
    return nullptr;
}

const UIClip* UIAnimation::GetClip(const std::string& name) const { return Find(name).get(); }

// A default name that matches no clip returns false; the first clip is not tried instead.
bool UIAnimation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    return !clips.empty() && clips.front() && Play(clips.front()->name());
}

bool UIAnimation::Play(const std::string& name) {
    UIClipHandle clip = Find(name);
    if (!clip) return false;
    Install();
    playing_ = std::move(clip);
    time_ = 0;
    playing_->Sample(transform(), 0);
    return true;
}

void UIAnimation::Stop() { playing_ = nullptr; }

bool UIAnimation::IsPlaying(const std::string& name) const { return playing_ && playing_->name() == name; }

void UIAnimation::Advance(float dt) {
    if (!playing_) return;
    const UIClipHandle clip = playing_;  // a sample may stop or replace it
    time_ += dt;
    clip->Sample(transform(), clip->WrapTime(time_));
    // With length 0.5, time 0.48 and dt 0.1, time reaches 0.58, so the clip is sampled and then
    // cleared. A different clip started during the sample is kept.
    if (clip->wrapMode() == UIWrapMode::Once && time_ >= clip->length() && playing_ == clip) playing_ = nullptr;
}

void UIAnimation::OnEnable() {
    auto& list = gPlayers.get();
    if (std::find(list.begin(), list.end(), Ref<UIAnimation>(this)) == list.end()) list.emplace_back(this);
    Install();
    if (playAutomatically) Play();
}

void UIAnimation::OnDisable() {
    // The clip is dropped, not paused, so enabling again cannot resume it midway.
    Stop();
    std::erase_if(gPlayers.get(), [&](const Ref<UIAnimation>& r) { return r.get() == this || !r; });
}

}  // namespace eng
