#pragma once
// Small pieces the result-screen tests build their screens from, and a stand-in for the advert manager: it keeps
// the reward action of every rewarded-video request, so a test decides whether the video was watched to the end
// (run it) or not (drop it). The SDK is a recorder, so offered and triggered placements can be read back.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/ads/WatchAdButton.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/RecordingMediationSdk.h"

#include <functional>
#include <string>
#include <vector>

namespace vorn::test {

inline eng::GameObject* Child(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
    eng::RectTransform::Of(*go);
    return go;
}

inline eng::Text* AddText(const std::string& name, eng::GameObject* parent) {
    return Child(name, parent)->AddComponent<eng::Text>();
}

inline eng::Button* AddButton(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = Child(name, parent);
    go->AddComponent<eng::Image>();
    return go->AddComponent<eng::Button>();
}

inline WatchAdButton* AddWatchAdButton(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = Child(name, parent);
    go->AddComponent<eng::Image>();
    go->AddComponent<eng::Button>();
    go->AddComponent<eng::UIAnimation>()->playAutomatically = false;
    return go->AddComponent<WatchAdButton>();
}

template <class C>
bool Shown(const C* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

inline void Click(eng::Button* button) { button->onClick.Invoke(); }

// Answers showRewardedVideoAd in place of the advert manager.
class AdAnswer {
public:
    AdAnswer() {
        sdk::MediationSdk::Use(&sdk);
        requests_ = EventManager::Register_showRewardedVideoAd([this](std::function<void()> action) {
            pending.push_back(std::move(action));
        });
    }
    ~AdAnswer() { sdk::MediationSdk::Use(nullptr); }
    AdAnswer(const AdAnswer&) = delete;
    AdAnswer& operator=(const AdAnswer&) = delete;

    // The oldest request's video was watched to the end; false when none is waiting.
    bool Watch() {
        if (pending.empty()) return false;
        std::function<void()> action = std::move(pending.front());
        pending.erase(pending.begin());
        if (action) action();
        return true;
    }
    // The oldest request's video was closed early or failed: its action is never run.
    bool Drop() {
        if (pending.empty()) return false;
        pending.erase(pending.begin());
        return true;
    }

    std::vector<std::string> Placements(sdk::MediationCallKind kind) const {
        std::vector<std::string> out;
        for (const sdk::MediationCall& call : sdk.Calls())
            if (call.kind == kind) out.push_back(call.text);
        return out;
    }

    sdk::RecordingMediationSdk sdk;
    std::vector<std::function<void()>> pending;

private:
    eng::Subscription requests_;
};

// Steps until the world's scaled clock reaches `seconds` (since the world started).
template <class World>
void RunTo(World& world, double seconds) {
    while (eng::Time::time() < seconds - 1e-9) world.Step();
}

}  // namespace vorn::test
