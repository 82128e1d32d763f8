// The play button for a clip player, and the blood splat that resizes and replays its animation on activation.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAnimation.h"
#include "game/combat/util/AnimationProxy.h"
#include "game/combat/effects/BloodSplat.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorn::test {
namespace {

// Checks two components that start a UIAnimation, using a clip that scales from 0 to 1 over this
// length. AddPopClip puts the player on an object before the tested component is added, so the
// component can find it. The tests then advance a TestWorld and read isPlaying() and time() to
// tell a restart from a clip that simply runs on.
constexpr float kClipLength = 1.0f;

eng::UIAnimation* AddPopClip(eng::GameObject* go) {
    auto clip = std::make_shared<eng::UIClip>("Pop");
    clip->Scale(eng::AnimationCurve::Linear(0, 0, kClipLength, 1));
    auto* animation = go->AddComponent<eng::UIAnimation>();
    // With automatic play off, a running clip proves that the component under test started it.
    animation->playAutomatically = false;
    animation->AddClip(clip);
    return animation;
}

TEST(AnimationProxy, RewindsOnlyWhenAsked) {
    struct Case {
        bool rewind;
        bool restartsWhilePlaying;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.rewind ? "rewind" : "no rewind");
        TestWorld world;
        eng::GameObject* go = eng::GameObject::Create("Button");
        eng::UIAnimation* animation = AddPopClip(go);
        auto* proxy = go->AddComponent<AnimationProxy>();
        proxy->rewindBeforePlay = c.rewind;
        ASSERT_EQ(proxy->_animation, animation);

        proxy->Play();
        EXPECT_TRUE(animation->isPlaying());
        world.RunFor(0.5);
        const float midway = animation->time();
        ASSERT_GT(midway, 0.3f);
        proxy->Play();
        // Rewinding puts the time back below the midway mark of about 0.5 s; without it, Play() on
        // a running clip leaves the time where it is.
        EXPECT_EQ(animation->time() < midway, c.restartsWhilePlaying);

        // A finished clip plays again from the start either way.
        world.RunFor(kClipLength + 0.2);
        ASSERT_FALSE(animation->isPlaying());
        proxy->Play();
        EXPECT_TRUE(animation->isPlaying());
        EXPECT_LT(animation->time(), 0.1f);
    }
}

TEST(AnimationProxy, WithoutAPlayerDoesNothing) {
    TestWorld world;
    auto* proxy = eng::GameObject::Create("Bare")->AddComponent<AnimationProxy>();
    EXPECT_EQ(proxy->_animation, nullptr);
    proxy->Play();
}

TEST(BloodSplat, EachActivationPicksASizeAndReplaysTheChildAnimation) {
    TestWorld world(5);
    eng::GameObject* go = eng::GameObject::Create("Splat");
    eng::GameObject* drop = eng::GameObject::Create("Drop", &go->transform());
    eng::UIAnimation* animation = AddPopClip(drop);
    // Added after the child has its player, because this first activation must already start the
    // animation.
    go->AddComponent<BloodSplat>();
    float first = go->transform().localScale().x;
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 s = go->transform().localScale();
        EXPECT_GE(s.x, BloodSplat::kMinScale);
        EXPECT_LE(s.x, BloodSplat::kMaxScale);
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        EXPECT_TRUE(animation->isPlaying());
        // The clip has to run out first, so that isPlaying() in the next pass can only come from
        // the new activation.
        world.RunFor(kClipLength + 0.2);
        EXPECT_FALSE(animation->isPlaying());
        go->SetActive(false);
        go->SetActive(true);
        // -1 marks that a different size was seen, and it stays once set. One change in four
        // activations is enough, so a repeated size does no harm.
        if (go->transform().localScale().x != first) first = -1;
    }
    EXPECT_EQ(first, -1) << "the size is drawn anew on each activation";
}

}  // namespace
}  // namespace vorn::test
