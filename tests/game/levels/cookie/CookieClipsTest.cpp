// The humanoid clips the cookie level plays, posed on a bare skeleton facing +Z and sampled through whole cycles:
// carving seated over the tin with both hands at work, sobbing seated with the head down, and the dance's
// variants on their feet, each its own.
#include "content/scenes/cookie/CookieYard.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AnimParameters.h"
#include "game/levels/cookie/GameManager_Sugar.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using eng::Bone;
using eng::Vec3;

// Plays a named animation state on a skeleton with no mesh and checks the resulting poses by
// numbers. The fixture builds the character, Sample() steps its animator through one clip and
// copies each pose into a Cycle, and the tests then query only that Cycle. The copies outlive the
// animator's current pose, so several variants can be sampled first and compared afterwards.
constexpr int kSamples = 48;

// Bone positions and the face's direction at even steps through one cycle of a state's variant.
struct Cycle {
    std::vector<std::vector<Vec3>> at;  // [sample][bone]
    // Head forward directions of unit length, so y is the sine of the pitch: -0.5 means 30 degrees
    // below the horizon.
    std::vector<Vec3> face;

    // Indexes by the enum's value, so it relies on Sample() storing the bones in that same order.
    Vec3 Of(int sample, Bone b) const { return at[static_cast<size_t>(sample)][static_cast<size_t>(b)]; }
    // The largest distance between two positions the bone takes.
    float Travel(Bone b) const {
        float most = 0;
        for (int i = 0; i < kSamples; ++i) {
            // Compares each pair of samples once, 48 * 47 / 2 = 1128 distances. The result is the
            // spread of the motion, not the path length: a hand swinging 0.05 to and fro many
            // times still gives 0.05.
            for (int j = i + 1; j < kSamples; ++j) most = std::max(most, glm::distance(Of(i, b), Of(j, b)));
        }
        return most;
    }
    float Highest(Bone b) const {
        // Starts below any real height so that the first sample replaces it; with no samples this
        // value itself would come back.
        float y = -1e9f;
        for (int i = 0; i < kSamples; ++i) y = std::max(y, Of(i, b).y);
        return y;
    }
    float Lowest(Bone b) const {
        float y = 1e9f;
        for (int i = 0; i < kSamples; ++i) y = std::min(y, Of(i, b).y);
        return y;
    }
};

class Clips : public testing::Test {
protected:
    Clips() {
        character_ = eng::GameObject::Create("Character");
        skeleton_ = eng::Skeleton::Create(*character_);
        animator_ = character_->AddComponent<eng::Animator>();
    }

    // Sets the variant before starting the state. The clip is looked up as the state's name, a dot
    // and the variant number, and must exist because the result is dereferenced unchecked.
    Cycle Sample(std::string_view state, int variant) {
        animator_->SetFloat(AnimParameters::variation, static_cast<float>(variant));
        animator_->Play(state);
        const float length = eng::ClipLibrary::Find(std::string(state) + "." + std::to_string(variant))->length();
        Cycle c;
        for (int i = 0; i < kSamples; ++i) {
            // Each step is 1/48 of the clip's own length, so equal sample indices mean equal
            // fractions of a cycle even between clips of different lengths.
            animator_->Evaluate(length / kSamples);
            std::vector<Vec3> bones;
            for (int b = 0; b < eng::kBoneCount; ++b) bones.push_back(skeleton_->bone(eng::Bones::At(b))->position());
            c.at.push_back(bones);
            c.face.push_back(skeleton_->bone(Bone::Head)->rotation() * Vec3(0, 0, 1));
        }
        return c;
    }

    // Declared first, so it exists before the constructor creates the character and is destroyed
    // after the other members.
    TestWorld world_;
    eng::GameObject* character_ = nullptr;
    eng::Skeleton* skeleton_ = nullptr;
    eng::Animator* animator_ = nullptr;
};

TEST_F(Clips, CarvingSitsOverTheTinWithBothHandsAtWorkAndTheHeadBent) {
    const Cycle c = Sample(GameManager_Sugar::kCarveState, 0);
    const Vec3 tin(0, 0, CookieYard::kTinAhead);
    EXPECT_LT(c.Highest(Bone::Hips), 0.3f) << "seated on the ground";
    EXPECT_LT(c.Highest(Bone::Head), 0.9f);
    for (Bone hand : {Bone::HandL, Bone::HandR}) {
        for (int i = 0; i < kSamples; ++i) {
            const Vec3 p = c.Of(i, hand);
            // The height is dropped here to measure only the horizontal offset; the next two
            // checks bound the height separately.
            EXPECT_LT(glm::distance(Vec3(p.x, 0, p.z), tin), 0.2f) << "over the tin, sample " << i;
            EXPECT_GT(p.y, 0.08f) << "above it, sample " << i;
            EXPECT_LT(p.y, 0.35f) << "at it, sample " << i;
        }
        EXPECT_GT(c.Travel(hand), 0.04f) << "both hands work";
    }
    EXPECT_GT(c.Travel(Bone::HandR), c.Travel(Bone::HandL)) << "the needle hand scrapes, the other steadies";
    for (const Vec3& f : c.face) EXPECT_LT(f.y, -0.5f) << "looking down at the cookie";
    // Both feet stay on or just above the ground, in front of the hips.
    for (Bone foot : {Bone::FootL, Bone::FootR}) {
        EXPECT_GT(c.Lowest(foot), 0.0f);
        EXPECT_LT(c.Highest(foot), 0.2f);
    }
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Sobbing : public Clips, public testing::WithParamInterface<int> {};

TEST_P(Sobbing, SeatedWithTheHeadDownAndHeaving) {
    const Cycle c = Sample(AnimParameters::Cry, GetParam());
    EXPECT_LT(c.Highest(Bone::Hips), 0.3f) << "still where it sat";
    for (const Vec3& f : c.face) EXPECT_LT(f.y, -0.6f) << "the head down";
    EXPECT_GT(c.Travel(Bone::Head), 0.02f) << "each sob moves the head";
    EXPECT_GT(c.Travel(Bone::Chest), 0.005f);
    // The hands go to the face or under the head, never down by the sides.
    for (Bone hand : {Bone::HandL, Bone::HandR}) {
        for (int i = 0; i < kSamples; ++i) {
            // Both positions come from the same sample, so the limit follows the head as it
            // heaves.
            EXPECT_LT(glm::distance(c.Of(i, hand), c.Of(i, Bone::Head)), 0.3f) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, Sobbing, testing::Values(0, 1));

TEST_F(Clips, TheDancesStandAndDifferFromEachOther) {
    constexpr int kVariants = 5;
    std::vector<Cycle> dances;
    for (int v = 0; v < kVariants; ++v) dances.push_back(Sample(AnimParameters::Dance, v));
    for (int v = 0; v < kVariants; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const Cycle& c = dances[static_cast<size_t>(v)];
        EXPECT_GT(c.Lowest(Bone::Head), 1.3f) << "on its feet";
        EXPECT_GT(std::max(c.Travel(Bone::HandL), c.Travel(Bone::HandR)), 0.25f) << "the arms dance";
        // The two travels are summed, so either may be small: 0.03 at the hips and 0.06 at the
        // head pass.
        EXPECT_GT(c.Travel(Bone::Hips) + c.Travel(Bone::Head), 0.08f) << "and the body with them";
        // Looks only at earlier variants, so each of the 10 pairs is compared once.
        for (int w = 0; w < v; ++w) {
            const Cycle& o = dances[static_cast<size_t>(w)];
            float apart = 0;
            for (int i = 0; i < kSamples; ++i) {
                // Adds both hands' separations at the same point of the cycle and keeps the
                // largest sum, so one clearly different moment is enough: 0.2 left and 0.15 right
                // give 0.35.
                apart = std::max(apart, glm::distance(c.Of(i, Bone::HandL), o.Of(i, Bone::HandL)) +
                                            glm::distance(c.Of(i, Bone::HandR), o.Of(i, Bone::HandR)));
            }
            EXPECT_GT(apart, 0.3f) << "unlike variant " << w;
        }
    }
}

}  // namespace
}  // namespace vorn::test
