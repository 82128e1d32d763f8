#pragma once
// One panel of the glass bridge. A shot breaks it (a bullet treats it as a hard surface): the false panel under
// a failed contestant drops it into the gap; a tempered panel shot loses the level at once. Either way the
// intact pane hides, the shards burst and fall, and whoever stood on it falls as a ragdoll. When the game
// starts, the false panels glow toward their colour for 2 s so that the player can remember them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/core/AttackDef.h"
#include "game/core/IDamagable.h"

#include <vector>

namespace eng {
class AudioSource;
class Collider;
class GameObject;
class MeshRenderer;
class Outline;
class Rigidbody;
}  // namespace eng

namespace vorn {

class Gamer;
class GlassGroup;

class Glass : public eng::Component, public IDamagable {
public:
    // The outline of a false panel with a contestant on it, and the width the hint glow swells to.
    static constexpr float kOutlineWidth = 8;
    // The hint: 1 s toward the colour, 0.5 s held, 0.5 s back three times as fast.
    static constexpr double kGlowInSeconds = 1, kGlowHoldSeconds = 0.5, kGlowOutSeconds = 0.5;
    static constexpr float kGlowOutRate = 3;
    // The burst: newtons for one physics step at the bullet's hit, over this radius, from a centre raised 1 m
    // (a negative upward modifier), so the shards fly down and out.
    static constexpr float kShatterForce = 10000, kShatterRadius = 2, kShatterUpwards = -1;
    static constexpr double kSoundDelay = 0.03;
    static constexpr double kShardSeconds = 10;
    static constexpr eng::Color kFalseOutline{1, 0.1f, 0.1f, 1};
    static constexpr eng::Color kTrueOutline{0.1f, 1, 0.3f, 1};

    bool isBroken = false;
    bool isFalse = false;
    // The intact pane (its renderer, outline and collider), authored.
    eng::Ref<eng::GameObject> glassParent;
    // Parent of the shard pieces, each with a kinematic rigid body until the panel breaks; authored hidden.
    eng::Ref<eng::GameObject> shatterParent;
    // The break effect, authored hidden; shown when the panel breaks.
    eng::Ref<eng::GameObject> shatterFX;
    eng::Color failColor{1, 0.25f, 0.2f, 0.85f};
    eng::Color trueColor{0.6f, 0.9f, 1, 0.45f};
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Ref<eng::Outline> outline;
    // The colour the hint glow moves toward.
    eng::Color aimColor{1, 1, 1, 1};
    eng::Ref<GlassGroup> group;
    // The panel's own sound: the break (authored).
    eng::Ref<eng::AudioSource> sfxSource;

    // The contestant standing on it, if any.
    Gamer* upGamer() const;

    void SetFalse();
    void OnGamerJump(Gamer* gamer);
    void OnGamerLeave();
    void GetDamage(AttackDef& attackDef) override;
    bool IsFlesh() override { return false; }

    // The shard bodies collected when the panel woke.
    const std::vector<eng::Ref<eng::Rigidbody>>& shards() const { return shards_; }
    bool glowing() const { return glowing_; }

protected:
    void Awake() override;

private:
    void OnGameStart();
    eng::Routine ShowHint();
    eng::Routine HintGlow();
    eng::Routine Shatter(eng::Vec3 hitPoint);
    // One frame of the glow: the colour toward `color` and the outline width toward `width`, by `t`.
    void GlowStep(const eng::Color& color, float width, float t);

    eng::Ref<Gamer> upGamer_;
    eng::Ref<eng::Collider> collider_;
    std::vector<eng::Ref<eng::Rigidbody>> shards_;
    bool glowing_ = false;
};

}  // namespace vorn
