// Shared value assets live in the preference store; shared event assets deliver to their handlers.
#include "sdk/assets/EventAsset.h"
#include "sdk/assets/ValueAsset.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::EventAsset;
using sdk::ValueAsset;

// Checks keyed values kept in the preference store and events that pass a call on to their
// handlers, each test inside its own TestWorld. A value asset falls back to its default while its
// key is absent, so separate assets with one key share state through the store alone. Handlers
// leave either by the token that Add returned or by naming the same object and method again.
TEST(ValueAsset, ReadsItsDefaultUntilSetAndThenTheStoredValue) {
    vorn::test::TestWorld w;
    ValueAsset<int> coins("Coins", 10);
    ValueAsset<bool> sound("Sound", true);
    ValueAsset<float> volume("Volume", 0.5f);
    ValueAsset<std::string> nick("Nick", "guard");
    EXPECT_EQ(coins.Value(), 10);
    EXPECT_TRUE(sound.Value());
    // Reading must not write the default: the key stays absent until SetValue.
    EXPECT_FALSE(eng::Prefs::HasKey("Coins"));

    coins.SetValue(25);
    sound.SetValue(false);
    volume.SetValue(0.25f);
    nick.SetValue("sniper");
    // Another asset with the same key, as another system would hold, sees the stored value.
    EXPECT_EQ(ValueAsset<int>("Coins", 0).Value(), 25);
    EXPECT_EQ(eng::Prefs::GetInt("Coins"), 25);
    // A bool is stored as an int. The fallback 7 tells a stored 0 from a missing key.
    EXPECT_EQ(eng::Prefs::GetInt("Sound", 7), 0);
    EXPECT_FLOAT_EQ(ValueAsset<float>("Volume", 1).Value(), 0.25f);
    EXPECT_EQ(ValueAsset<std::string>("Nick", "").Value(), "sniper");

    coins.Reset();
    EXPECT_EQ(coins.Value(), 10);
    EXPECT_FALSE(eng::Prefs::HasKey("Coins"));
}

TEST(ValueAsset, NotifiesOnlyRealChanges) {
    vorn::test::TestWorld w;
    ValueAsset<int> level("Level", 1);
    std::vector<int> seen;
    const uint64_t token = level.Changed.Add([&](int v) { seen.push_back(v); });
    level.SetValue(1);  // the default: nothing changes
    level.SetValue(2);
    level.SetValue(2);
    level.SetValue(3);
    // Going from 3 back to the default notifies with 1; the second Reset changes nothing and stays
    // silent.
    level.Reset();
    level.Reset();
    level.Changed.Remove(token);
    level.SetValue(9);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1}));
}

class Listener : public eng::Component {
public:
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
};

TEST(EventAsset, AddsRemovesAndInvokesMemberAndFunctionHandlers) {
    vorn::test::TestWorld w;
    EventAsset<int> scored("onScored");
    EventAsset<> started("onGameStart");
    EXPECT_EQ(scored.name(), "onScored");

    auto* listener = eng::GameObject::Create("listener")->AddComponent<Listener>();
    scored.Add(listener, &Listener::OnValue);
    std::vector<int> calls;
    // Multiplying by 10 keeps this handler's results apart from the listener's: Invoke(1) records
    // 10, and the token is removed before Invoke(2).
    const uint64_t token = scored.Add([&](int v) { calls.push_back(v * 10); });
    scored.Invoke(1);
    scored.Remove(token);
    scored.Invoke(2);
    scored.Remove(listener, &Listener::OnValue);
    scored.Invoke(3);
    EXPECT_EQ(listener->got, (std::vector<int>{1, 2}));
    EXPECT_EQ(calls, (std::vector<int>{10}));

    int starts = 0;
    started.Add([&] { ++starts; });
    started.Invoke();
    started.Invoke();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(started.Count(), 1u);
}

}  // namespace
