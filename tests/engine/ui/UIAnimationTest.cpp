// The UI clip player: end values, wrapping, stop, default clip, unscaled time.
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "tests/engine/ui/UiFixture.h"

using eng::AnimationCurve;
using eng::UIAnimation;
using eng::UIClip;
using eng::UIProperty;
using eng::UIWrapMode;

namespace {

// Gives each test an image with a clip player on it. Tests add a clip, start it, advance the world
// by a span of time and read the result off the image's transform.
class ClipPlayer : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = Make("Icon", *MakeCanvas(), {0, 0}, {100, 100});
        anim = image->gameObject().AddComponent<UIAnimation>();
        // Off so that a clip starts when a test calls Play; the default clip test turns it back
        // on.
        anim->playAutomatically = false;
    }
    UIAnimation* With(UIWrapMode wrap, const char* name = "grow") {
        auto clip = std::make_shared<UIClip>(name, wrap);
        clip->Scale(AnimationCurve::Linear(0, 0, 0.5f, 1));  // 0 to 1 in half a second
        anim->AddClip(clip);
        return anim;
    }
    // Doubles as a progress gauge: on the first pass the scale is the elapsed time divided by 0.5.
    float ScaleX() const { return image->transform().localScale().x; }

    eng::Image* image = nullptr;
    UIAnimation* anim = nullptr;
};

TEST_F(ClipPlayer, AOnceClipReachesItsEndValueAndStops) {
    With(UIWrapMode::Once);
    ASSERT_TRUE(anim->Play("grow"));
    EXPECT_FLOAT_EQ(ScaleX(), 0);  // sampled at once
    world.RunFor(0.25);
    // Halfway through, 0.25 / 0.5 = 0.5. The tolerance of 0.04 equals 0.02 s of play, room for the
    // size of a time step.
    EXPECT_NEAR(ScaleX(), 0.5f, 0.04f);
    EXPECT_TRUE(anim->IsPlaying("grow"));
    world.RunFor(0.3);
    // By now 0.55 s have passed, beyond the clip's end. The exact comparison demands the final
    // key's value, not the last sample before it.
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_FLOAT_EQ(image->transform().localScale().z, 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(ClipPlayer, LoopWrapsAndPingPongTurnsBack) {
    With(UIWrapMode::Loop);
    anim->Play("grow");
    world.RunFor(0.6);  // 0.1 s into the second pass
    // 0.6 - 0.5 = 0.1 s into the new pass, and 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(ScaleX(), 0.2f, 0.04f);
    EXPECT_TRUE(anim->isPlaying());

    // Leaves "pulse" as the sole clip on the player.
    anim->clips.clear();
    With(UIWrapMode::PingPong, "pulse");
    anim->Play("pulse");
    world.RunFor(0.6);  // 0.1 s back from the end
    // After the turn the scale falls again: 1 - 0.1 / 0.5 = 0.8.
    EXPECT_NEAR(ScaleX(), 0.8f, 0.04f);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
}

TEST_F(ClipPlayer, StopFreezesWherePlayingReached) {
    With(UIWrapMode::Loop);
    anim->Play("grow");
    world.RunFor(0.2);
    anim->Stop();
    // Stop must neither rewind to the start nor jump to the end, so the pose read here has to
    // last.
    const float frozen = ScaleX();
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipPlayer, TheDefaultClipPlaysEachTimeTheObjectIsShown) {
    With(UIWrapMode::Once);
    anim->playAutomatically = true;
    image->gameObject().SetActive(false);
    // A scale the clip cannot produce, as it stays between 0 and 1. Reading 0 after the object is
    // shown again proves that the clip was sampled on activation.
    image->transform().SetLocalScale(eng::Vec3(3));
    image->gameObject().SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("grow"));
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    image->gameObject().SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipPlayer, ScaledTimeStopsWithTheGameUnscaledRunsOn) {
    With(UIWrapMode::Once);
    // The time scale is global, so it is put back to 1 at the end of the test.
    eng::Time::SetTimeScale(0);
    anim->Play("grow");
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    // Switched while the clip is already playing: it carries on from where it stood, without a
    // second Play.
    anim->unscaledTime = true;
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    eng::Time::SetTimeScale(1);
}

TEST_F(ClipPlayer, PositionRotationAlphaAndEnabledCurvesOnAChild) {
    auto* label = Make<eng::Text>("Label", *image, {0, 0}, {50, 50});
    // Starts disabled so that the Enabled curve has something to change as soon as Play samples
    // it.
    label->SetEnabled(false);
    auto clip = std::make_shared<UIClip>("show");
    clip->Add(UIProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 100), "Label")
        .Add(UIProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90), "Label")
        .Add(UIProperty::Alpha, AnimationCurve::Linear(0, 1, 1, 0))
        .Add(UIProperty::Enabled, AnimationCurve::Constant(0, 1, 1), "Label");
    // The Alpha curve names no child, so it drives the group on the player's own object, while the
    // other curves find their target by the name "Label".
    auto* group = image->gameObject().AddComponent<eng::CanvasGroup>();
    anim->AddClip(clip);
    anim->Play("show");
    EXPECT_TRUE(label->enabled());
    // Slightly longer than the clip's one second, so the end values are what is checked.
    world.RunFor(1.05);
    EXPECT_NEAR(label->rectTransform().anchoredPosition().y, 100, 1e-3);
    EXPECT_NEAR(label->transform().localEulerAngles().z, 90, 1e-2);
    EXPECT_NEAR(group->alpha, 0, 1e-5);
    EXPECT_FLOAT_EQ(clip->length(), 1);
}

}  // namespace
