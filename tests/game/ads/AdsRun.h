#pragma once
// One run of the game for advert tests: a fresh world with a recording mediation SDK installed, and helpers that
// create advert components the way a scene does (built in one go, so Awake runs after the fields are set, then
// one frame for Start). Only one may exist at a time.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsType.h"
#include "game/ads/AdsTypeData.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "tests/support/TestWorld.h"

#include <functional>

namespace vorn::test {

inline const sdk::AdReward kCoins{"Coins", 1};

class AdsRun {
public:
    AdsRun() { sdk::MediationSdk::Use(&sdk); }
    ~AdsRun() { sdk::MediationSdk::Use(nullptr); }
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    // Builds an object with one component, lets `setup` fill it, then wakes it and runs a frame.
    template <class T>
    T* Make(const char* name, const std::function<void(T&)>& setup = {}) {
        T* component = nullptr;
        {
            eng::World::BuildScope scope(world.world());
            component = eng::GameObject::Create(name)->AddComponent<T>();
            if (setup) setup(*component);
        }
        world.Step();
        return component;
    }

    template <class M = AdManager>
    M* MakeManager(AdsType ads) {
        AdsTypeData::Asset()->SetValue(ads);
        return Make<M>("AdManager");
    }

    int Calls(sdk::MediationCallKind kind) const { return sdk.Count(kind); }

    // A request the way a watch-ad button makes it; each reward granted counts into `granted`.
    static void Request(int& granted) {
        EventManager::Fire_showRewardedVideoAd([&granted] { ++granted; });
    }

    // Declared before the world: the world's objects unsubscribe from it when the world goes.
    sdk::RecordingMediationSdk sdk;
    TestWorld world;
};

}  // namespace vorn::test
