#include "content/prefabs/ScopePrefabs.h"

#include "content/art/Reticles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/combat/scopes/Aim_FPS.h"
#include "game/combat/scopes/Aim_Sniper.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/combat/scopes/TouchToAimArea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::Vec2;

// Sizes are reference units of the 1080 x 1920 layout.
constexpr float kScopeDiameter = 1000;  // nearly the whole width of a portrait screen
// Far enough past the scope that the black reaches every screen edge wherever the lag draws the scope.
constexpr float kVignetteReach = 3000;
constexpr float kCrosshairSize = 90;
constexpr float kScopeRaisedScale = 1;
constexpr float kScopeLoweredScale = 1.5f;  // the scope grows and fades as it is lowered
constexpr float kAimInSeconds = 0.2f;
constexpr float kAimOutSeconds = 0.15f;
constexpr float kHideSeconds = 0.1f;
constexpr float kHiddenScale = 0.85f;
// Recoil spread is in small units (at most about 0.28); the marks' parent scales it to reference units.
constexpr float kRecoilUnitsToReference = 400;
constexpr Vec2 kRecoilMarkSize{12, 44};
constexpr float kRecoilMarkGap = 30;  // distance of each mark from the centre at rest
constexpr float kJoystickBase = 320;
constexpr float kJoystickKnob = 140;
constexpr float kHintSize = 220;

const char* const kVignetteSprite = "Scope_Vignette";
const char* const kDragHintSprite = "Hint_DragToAim";
const char* const kReleaseHintSprite = "Hint_ReleaseToFire";

eng::GameObject* Child(const std::string& name, eng::Transform& parent) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go);
    return go;
}

eng::RectTransform& Rect(eng::GameObject& go) { return eng::RectTransform::Of(go); }

// Centred on its parent, `size` big, `offset` from the centre.
eng::RectTransform& Centred(eng::GameObject& go, Vec2 size, Vec2 offset = Vec2(0)) {
    eng::RectTransform& rt = Rect(go);
    rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    return rt;
}

// Each overlay must stay a root canvas, or its sorting order (and, for the scopes, the rig's moves) would be
// lost inside the other canvas: a parent within a canvas is passed over for the scene root.
eng::Transform* OutsideCanvases(eng::Transform* parent) {
    for (const eng::Transform* t = parent; t != nullptr; t = t->parent()) {
        if (t->GetComponent<eng::Canvas>() != nullptr) return nullptr;
    }
    return parent;
}

eng::GameObject* CanvasObject(const std::string& name, eng::Transform* parent, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::Create(name, OutsideCanvases(parent));
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

eng::Image* AddImage(eng::GameObject& go, eng::SpriteHandle sprite, Color color, bool raycastTarget = false) {
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

// An invisible image over the whole canvas: the surface that takes the touches.
eng::Image* TouchSurface(eng::GameObject& go) { return AddImage(go, nullptr, Color(1, 1, 1, 0), true); }

eng::SpriteHandle CrosshairSprite() { return eng::SpriteFactory::Crosshair(128, 6, 20); }

// --- sprites ---------------------------------------------------------------------------------------------

// Black everywhere but the scope's round window.
eng::SpriteHandle VignetteSprite() {
    constexpr int size = 512;
    const float r = size * 0.5f;
    auto texture = eng::SpriteFactory::Rasterize(
        size, size, [=](Vec2 p) { return r - 1 - glm::length(p - Vec2(r)); }, Color(0, 0, 0, 1));
    return eng::Sprite::FromTexture(kVignetteSprite, texture);
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - thickness * 0.5f;
}

// A fingertip on the glass with arrows to either side: drag to aim.
eng::SpriteHandle DragHintSprite() {
    constexpr int size = 256;
    const Vec2 c(size * 0.5f);
    auto texture = eng::SpriteFactory::Rasterize(size, size, [=](Vec2 p) {
        const Vec2 q = p - c;
        const Vec2 side(std::abs(q.x), q.y);  // one arrow drawn on the right serves both sides
        const float tip = glm::length(q) - 30;
        const float halo = std::abs(glm::length(q) - 46) - 4;
        const float shaft = Segment(side, {64, 0}, {110, 0}, 8);
        const float head = eng::SpriteFactory::PolygonDistance(side, {{100, -22}, {126, 0}, {100, 22}});
        return std::min({tip, halo, shaft, head});
    });
    return eng::Sprite::FromTexture(kDragHintSprite, texture);
}

// A ring with a burst of short rays: lift the finger and the shot goes.
eng::SpriteHandle ReleaseHintSprite() {
    constexpr int size = 256;
    const Vec2 c(size * 0.5f);
    auto texture = eng::SpriteFactory::Rasterize(size, size, [=](Vec2 p) {
        const Vec2 q = p - c;
        const float ring = std::abs(glm::length(q) - 44) - 6;
        const float step = 2 * 3.14159265f / 8;
        const float a = std::round(std::atan2(q.y, q.x) / step) * step;
        const Vec2 s(q.x * std::cos(-a) - q.y * std::sin(-a), q.x * std::sin(-a) + q.y * std::cos(-a));
        const float ray = Segment(s, {70, 0}, {112, 0}, 10);
        return std::min({ring, ray, glm::length(q) - 12});
    });
    return eng::Sprite::FromTexture(kReleaseHintSprite, texture);
}

// --- clips -----------------------------------------------------------------------------------------------

eng::UIClipHandle Clip(std::string_view name, float seconds, Vec2 scale, Vec2 alpha) {
    auto clip = std::make_shared<eng::UIClip>(std::string(name));
    clip->Scale(AnimationCurve::EaseInOut(0, scale.x, seconds, scale.y));
    clip->Add(eng::UIProperty::Alpha, AnimationCurve::Linear(0, alpha.x, seconds, alpha.y));
    return clip;
}

// --- the parts of the sniper overlay ---------------------------------------------------------------------

// The black round the scope window: the window's own square, then a bar on each side reaching off screen.
void AddVignette(eng::GameObject& scope) {
    eng::GameObject* window = Child("Vignette", scope.transform());
    Rect(*window).Stretch();
    AddImage(*window, eng::SpriteLibrary::Get(kVignetteSprite), Color(1));
    constexpr float overlap = 2;  // no seam between the window and the bars
    const float d = kScopeDiameter, reach = kVignetteReach;
    const struct {
        const char* name;
        Vec2 anchor, pivot, size;
    } bars[] = {
        {"Bar_Left", {0, 0.5f}, {1, 0.5f}, {reach, d + 2 * reach}},
        {"Bar_Right", {1, 0.5f}, {0, 0.5f}, {reach, d + 2 * reach}},
        {"Bar_Top", {0.5f, 1}, {0.5f, 0}, {d, reach}},
        {"Bar_Bottom", {0.5f, 0}, {0.5f, 1}, {d, reach}},
    };
    for (const auto& bar : bars) {
        eng::GameObject* go = Child(bar.name, scope.transform());
        const Vec2 inward = (Vec2(0.5f) - bar.anchor) * 2.0f * overlap;
        Rect(*go).Set(bar.anchor, bar.anchor, bar.pivot, inward, bar.size);
        AddImage(*go, nullptr, Color(0, 0, 0, 1));
    }
}

eng::GameObject* BuildScope(eng::Transform& trail, Aim_Sniper& aim) {
    eng::GameObject* scope = Child("Scope", trail);
    Centred(*scope, Vec2(kScopeDiameter));
    scope->transform().SetLocalScale(eng::Vec3(kScopeLoweredScale));
    scope->AddComponent<eng::CanvasGroup>()->alpha = 0;  // lowered until the first aim
    AddVignette(*scope);

    eng::GameObject* reticle = Child("Reticle", scope->transform());
    Rect(*reticle).Stretch();
    aim.aimTarget = AddImage(*reticle, eng::SpriteLibrary::Get(Reticles::SpriteName(DefaultAim)), Color(1));
    aim.aimTarget->preserveAspect = true;

    auto* anim = scope->AddComponent<eng::UIAnimation>();
    anim->playAutomatically = false;
    anim->AddClip(Clip(ScopePrefabs::kAimInClip, kAimInSeconds, {kScopeLoweredScale, kScopeRaisedScale}, {0, 1}));
    anim->AddClip(Clip(ScopePrefabs::kAimOutClip, kAimOutSeconds, {kScopeRaisedScale, kScopeLoweredScale}, {1, 0}));
    anim->AddClip(Clip(ScopePrefabs::kHideClip, kHideSeconds, {kScopeRaisedScale, kHiddenScale}, {1, 0}));
    aim.aimClip = ScopePrefabs::kAimInClip;
    aim.aimEndClip = ScopePrefabs::kAimOutClip;
    aim.hideClip = ScopePrefabs::kHideClip;
    return scope;
}

// The lagging group every overlay draws in; the crosshair at its centre is where the ray goes.
eng::GameObject* BuildTrail(eng::GameObject& root, Aim& aim) {
    eng::GameObject* canvas = CanvasObject("OverlayCanvas", &root.transform(), ScopePrefabs::kOverlaySortingOrder);
    eng::GameObject* trail = Child("Trail", canvas->transform());
    aim.trailRect = &Centred(*trail, Vec2(0));
    return trail;
}

void AddCrosshair(eng::GameObject& trail, Aim& aim) {
    eng::GameObject* crosshair = Child("Crosshair", trail.transform());
    Centred(*crosshair, Vec2(kCrosshairSize));
    aim.aimIndicator = AddImage(*crosshair, CrosshairSprite(), Color(1, 1, 1, 0.9f));
}

// Four marks a quarter turn apart; each sits in an arm turned its way, so moving a mark along its own +y
// spreads it outward. The parent's scale turns recoil units into reference units; each mark undoes it.
void AddRecoilMarks(eng::GameObject& trail, Aim_FPS& aim) {
    eng::GameObject* recoil = Child("Recoil", trail.transform());
    Centred(*recoil, Vec2(0));
    recoil->transform().SetLocalScale(eng::Vec3(kRecoilUnitsToReference));
    aim.recoilIndicatorsParent = &recoil->transform();
    const eng::SpriteHandle sprite = eng::SpriteFactory::RoundedRect(
        static_cast<int>(kRecoilMarkSize.x), static_cast<int>(kRecoilMarkSize.y), kRecoilMarkSize.x * 0.5f);
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* arm = Child("Arm" + std::to_string(i), recoil->transform());
        Centred(*arm, Vec2(0));
        arm->transform().SetLocalRotation(eng::Rotation::Euler(0, 0, 90.0f * static_cast<float>(i)));
        eng::GameObject* mark = Child("Mark" + std::to_string(i), arm->transform());
        Rect(*mark).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -kRecoilMarkGap / kRecoilMarkSize.y}, Vec2(0),
                        kRecoilMarkSize);
        mark->transform().SetLocalScale(eng::Vec3(1.0f / kRecoilUnitsToReference));
        AddImage(*mark, sprite, Color(1, 1, 1, 0));  // hidden until the gun is raised
    }
}

void AddHint(eng::GameObject& area, const char* name, const char* sprite, Vec2 anchor, const char* text) {
    eng::GameObject* hint = Child(name, area.transform());
    Rect(*hint).Set(anchor, anchor, {0.5f, 0.5f}, Vec2(0), Vec2(kHintSize));
    AddImage(*hint, eng::SpriteLibrary::Get(sprite), Color(1, 1, 1, 0.85f));
    eng::GameObject* label = Child(std::string(name) + "Text", area.transform());
    Rect(*label).Set(anchor, anchor, {0.5f, 1}, Vec2(0, -kHintSize * 0.5f), Vec2(500, 70));
    auto* t = label->AddComponent<eng::Text>();
    t->text = text;
    t->font = eng::Font::kBold;
    t->fontSize = 42;
    t->wrap = false;
    t->alignment = eng::TextAnchor::UpperCenter;
    t->outline = true;
    t->raycastTarget = false;
}

}  // namespace

void ScopePrefabs::Register() {
    Reticles::Register();
    const struct {
        const char* name;
        eng::SpriteHandle (*build)();
    } sprites[] = {
        {kVignetteSprite, VignetteSprite}, {kDragHintSprite, DragHintSprite}, {kReleaseHintSprite, ReleaseHintSprite}};
    for (const auto& sprite : sprites) {
        if (!eng::SpriteLibrary::Has(sprite.name)) eng::SpriteLibrary::Register(sprite.name, sprite.build);
    }
    eng::Prefabs::Register(std::string(kSniperOverlayName), &ScopePrefabs::BuildSniperOverlay);
    eng::Prefabs::Register(std::string(kFPSCrosshairName), &ScopePrefabs::BuildFPSCrosshair);
    eng::Prefabs::Register(std::string(kTouchToAimAreaName), &ScopePrefabs::BuildTouchToAimArea);
    eng::Prefabs::Register(std::string(kJoystickName), &ScopePrefabs::BuildJoystick);
}

eng::GameObject* ScopePrefabs::BuildSniperOverlay(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create(std::string(kSniperOverlayName), OutsideCanvases(parent));
    auto* aim = root->AddComponent<Aim_Sniper>();
    eng::GameObject* trail = BuildTrail(*root, *aim);
    BuildScope(trail->transform(), *aim);
    AddCrosshair(*trail, *aim);  // after the scope, so it is drawn over it
    return root;
}

eng::GameObject* ScopePrefabs::BuildFPSCrosshair(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create(std::string(kFPSCrosshairName), OutsideCanvases(parent));
    auto* aim = root->AddComponent<Aim_FPS>();
    eng::GameObject* trail = BuildTrail(*root, *aim);
    AddRecoilMarks(*trail, *aim);
    AddCrosshair(*trail, *aim);
    return root;
}

eng::GameObject* ScopePrefabs::BuildTouchToAimArea(eng::Transform* parent) {
    eng::GameObject* area = CanvasObject(std::string(kTouchToAimAreaName), parent, kTouchAreaSortingOrder);
    TouchSurface(*area);
    AddHint(*area, "DragHint", kDragHintSprite, {0.27f, 0.22f}, "DRAG TO AIM");
    AddHint(*area, "ReleaseHint", kReleaseHintSprite, {0.73f, 0.22f}, "RELEASE TO FIRE");
    area->AddComponent<TouchToAimArea>();
    return area;
}

eng::GameObject* ScopePrefabs::BuildJoystick(eng::Transform* parent) {
    eng::GameObject* root = CanvasObject(std::string(kJoystickName), parent, kJoystickSortingOrder);
    TouchSurface(*root);
    eng::GameObject* base = Child("Base", root->transform());
    Centred(*base, Vec2(kJoystickBase));
    AddImage(*base, eng::SpriteFactory::Ring(256, 18), Color(1, 1, 1, 0.6f));
    eng::GameObject* knob = Child("Knob", root->transform());
    Centred(*knob, Vec2(kJoystickKnob));
    AddImage(*knob, eng::SpriteFactory::Circle(128), Color(1, 1, 1, 0.85f));
    auto* joystick = root->AddComponent<EasyJoystick>();
    joystick->joystickRect = &Rect(*base);
    joystick->ballRect = &Rect(*knob);
    return root;
}

}  // namespace vorn
