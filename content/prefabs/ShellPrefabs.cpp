/*
 * Builds the level shell's overlays in code as trees of objects, and registers each builder by
 * name so they can be spawned on demand. The helpers at the top make canvas roots, placed
 * rectangles, labels, panels and animation clips; the builders below combine them and then attach
 * the game components, filling in the references some of those need. No animation starts here:
 * each player waits for something else to play its clip. The HUD knows the target header only by
 * its prefab name, so both have to be registered before headers can appear.
 */
#include "content/prefabs/ShellPrefabs.h"

#include "content/prefabs/MenuWidgets.h"
#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/ui/hud/ActionTextPanel.h"
#include "game/ui/hud/AmmoCounter.h"
#include "game/ui/hud/HeadersCanvas.h"
#include "game/ui/hud/KillCountArea.h"
#include "game/ui/hud/KillCounter.h"
#include "game/ui/wallet/MoneyArea.h"
#include "game/ui/wallet/MoneyCanvas.h"
#include "game/ui/hud/TimerText.h"

#include <memory>
#include <string>
#include <vector>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::Keyframe;
using eng::UIProperty;
using eng::Vec2;

// Corners of the reference layout and the rectangle's own pivot, as anchors.
const Vec2 kTopRight{1, 1};
const Vec2 kTopCentre{0.5f, 1};
const Vec2 kCentre{0.5f, 0.5f};
// Most builders pass one of these as both anchor and pivot, so an offset runs between matching
// points of parent and child, with y upwards. The ammo panel at {-60, 70} thus has its right edge
// 60 units in from the right and its bottom edge 70 units up.
const Vec2 kBottomRight{1, 0};

constexpr int kCoinTexture = 128;   // pixels; drawn at up to ~100 reference units
constexpr float kPanelRadius = 28;
constexpr float kLabelOutline = 3;

// The menu's widgets at the HUD's sizes: labels keep one outline width whatever their size, panels one radius.
eng::GameObject* UiObject(const std::string& name, eng::Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                          Vec2 size) {
    // The parent is dereferenced, so it must not be null. Builders that get their parent from the
    // caller pass the pointer on to GameObject::Create instead.
    return MenuWidgets::Rect(name, *parent, anchor, pivot, position, size);
}

// A screen canvas scaled from the reference layout.
eng::GameObject* CanvasRoot(std::string_view name, eng::Transform* parent, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::Create(std::string(name), parent);
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// Overlay graphics never take touches: aiming and the menus underneath must get them.
eng::Text* AddLabel(eng::GameObject* go, const std::string& text, float size, eng::TextAnchor alignment,
                    bool bold = true) {
    eng::Text* label = MenuWidgets::Label(*go, text, size, alignment, bold);
    // Set after the widget is made, so it replaces whatever width the widget chose; a caller may
    // still override it afterwards, as the action word does.
    label->outlineWidth = kLabelOutline;
    return label;
}

// The image is returned so that callers can adjust it: the kills area hides it at first, and the
// magazine swaps its sprite.
eng::Image* AddPanel(eng::GameObject* go, const Color& color) { return MenuWidgets::Panel(*go, color, kPanelRadius); }

eng::Image* AddCoin(eng::GameObject* go) {
    auto* image = go->AddComponent<eng::Image>();
    image->sprite = eng::SpriteFactory::Coin(kCoinTexture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Scale through the given (time, value) keys, flat at each key.
AnimationCurve ScaleKeys(std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); }

// A quick grow-and-settle, for counters that change.
eng::UIClipHandle Bump(float peak, float seconds) {
    auto clip = std::make_shared<eng::UIClip>(ShellPrefabs::kBumpClip);
    // With peak 1.2 over 0.3 s the scale reaches 1.2 at 0.105 s and is back to 1 at 0.3 s. Both
    // end keys must stay 1, or the counter would be left at the wrong size.
    clip->Scale(ScaleKeys({{0, 1}, {seconds * 0.35f, peak}, {seconds, 1}}));
    return clip;
}

// Drawn from the first frame to just before the end, then switched off: the label shows only while it plays.
AnimationCurve VisibleWhilePlaying(float seconds) {
    // The argument must equal the length of the clip's other curves, or the label would vanish
    // early or outstay its fade. For 1.4 s the value holds 1 until 1.3986 s and is 0 at 1.4 s.
    return AnimationCurve({{0, 1}, {seconds * 0.999f, 1}, {seconds, 0}});
}

// The action word pops in with an overshoot, holds, then fades.
eng::UIClipHandle ActionPop() {
    constexpr float kLength = 1.4f;
    auto clip = std::make_shared<eng::UIClip>(ShellPrefabs::kActionClip);
    clip->Scale(ScaleKeys({{0, 0.2f}, {0.16f, 1.25f}, {0.3f, 1}, {kLength, 1}}));
    // The first key restores full alpha, since the previous play ended on 0. The fade takes the
    // last 0.35 s.
    clip->Add(UIProperty::Alpha, AnimationCurve({{0, 1}, {1.05f, 1}, {kLength, 0}}));
    clip->Add(UIProperty::Enabled, VisibleWhilePlaying(kLength));
    return clip;
}

// The info line fades in, stays long enough to read, and fades out.
eng::UIClipHandle InfoFade() {
    constexpr float kLength = 2.2f;
    auto clip = std::make_shared<eng::UIClip>(ShellPrefabs::kInfoClip);
    // Full strength lasts 1.6 s, between a 0.2 s fade in and a 0.4 s fade out.
    clip->Add(UIProperty::Alpha, AnimationCurve({{0, 0}, {0.2f, 1}, {1.8f, 1}, {kLength, 0}}));
    clip->Add(UIProperty::Enabled, VisibleWhilePlaying(kLength));
    return clip;
}

eng::UIAnimation* AddPlayer(eng::GameObject* go, eng::UIClipHandle clip) {
    auto* anim = go->AddComponent<eng::UIAnimation>();
    // Without this the clips would run on spawn, and the kills area, whose clip enables its
    // graphics, would show before it has a count.
    anim->playAutomatically = false;
    anim->AddClip(std::move(clip));
    return anim;
}

void BuildActionTexts(eng::Transform& hud) {
    eng::GameObject* panel = eng::GameObject::Create("ActionTextPanel", &hud);
    // The panel fills the canvas, so the centre anchors of the two lines below refer to the middle
    // of the screen.
    eng::RectTransform::Of(*panel).Stretch();
    auto* words = panel->AddComponent<ActionTextPanel>();

    eng::GameObject* action = UiObject("ActionText", &panel->transform(), kCentre, kCentre, {0, 260}, {1040, 220});
    eng::Text* actionLabel = AddLabel(action, "", 124, eng::TextAnchor::MiddleCenter);
    actionLabel->color = Palette::kActionYellow;
    // Wider than the shared outline to suit the larger letters: 5 on size 124 is about the same
    // proportion as 3 on the 72 of the score.
    actionLabel->outlineWidth = 5;
    AddPlayer(action, ActionPop());
    words->actionText = actionLabel;

    // Just under the action word, clear of the counters at the top.
    eng::GameObject* info = UiObject("InfoText", &panel->transform(), kCentre, kCentre, {0, 90}, {1000, 90});
    words->infoText = AddLabel(info, "", 54, eng::TextAnchor::MiddleCenter, false);
    AddPlayer(info, InfoFade());
}

void BuildScore(eng::Transform& hud) {
    eng::GameObject* go = UiObject("KillCounter", &hud, kTopCentre, kTopCentre, {0, -190}, {700, 110});
    AddLabel(go, "Score: 0", 72, eng::TextAnchor::MiddleCenter);
    AddPlayer(go, Bump(1.2f, 0.3f));
    // No references are filled in: the label and the player are already on this same object.
    go->AddComponent<KillCounter>();
}

// Invisible until the first count arrives: the bump switches its graphics on and leaves them on.
void BuildKillsRequired(eng::Transform& hud) {
    eng::GameObject* go = UiObject("KillCountArea", &hud, kTopCentre, kTopCentre, {0, -320}, {340, 200});
    // Only the graphics are disabled, not the object, so the player and KillCountArea on it stay
    // active and can bring them back.
    AddPanel(go, Color(Palette::kGuardPink.r, Palette::kGuardPink.g, Palette::kGuardPink.b, 0.8f))->SetEnabled(false);
    eng::GameObject* count = UiObject("Count", &go->transform(), kTopCentre, kTopCentre, {0, -12}, {320, 120});
    AddLabel(count, "", 100, eng::TextAnchor::MiddleCenter)->SetEnabled(false);
    eng::GameObject* caption = UiObject("Caption", &go->transform(), kTopCentre, kTopCentre, {0, -130}, {320, 56});
    AddLabel(caption, "KILLS LEFT", 38, eng::TextAnchor::MiddleCenter, false)->SetEnabled(false);

    // Much the same shape as Bump, but built by hand because it also needs the Enabled tracks.
    auto clip = std::make_shared<eng::UIClip>(ShellPrefabs::kBumpClip);
    clip->Scale(ScaleKeys({{0, 1}, {0.12f, 1.18f}, {0.35f, 1}}));
    // Paths are relative to the animated object: the empty one is the panel itself, the others are
    // child names. Renaming a child here means renaming it in this list too, or it stays hidden.
    for (const char* path : {"", "Count", "Caption"}) {
        clip->Add(UIProperty::Enabled, AnimationCurve::Constant(0, 0.35f, 1), path);
    }
    AddPlayer(go, clip);
    go->AddComponent<KillCountArea>();
}

// The magazine: a cartridge drawn beside the number.
void BuildAmmo(eng::Transform& hud) {
    eng::GameObject* go = UiObject("AmmoCounter", &hud, kBottomRight, kBottomRight, {-60, 70}, {250, 120});
    AddPanel(go, Palette::kHudGlass);
    eng::GameObject* number = UiObject("Count", &go->transform(), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {150, 110});
    AddLabel(number, "", 84, eng::TextAnchor::MiddleRight);
    eng::GameObject* round = UiObject("Round", &go->transform(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {30, 80});
    // A radius of 14 on a width of 30 makes the ends almost half circles, which gives the
    // cartridge its shape.
    AddPanel(round, Palette::kGold)->sprite = eng::SpriteFactory::RoundedRect(30, 80, 14);
    // The tip's bottom edge is anchored to the top of the case and lowered by 6, so the two
    // overlap and no gap shows.
    eng::GameObject* tip = UiObject("Tip", &round->transform(), {0.5f, 1}, {0.5f, 0}, {0, -6}, {30, 30});
    auto* tipImage = tip->AddComponent<eng::Image>();
    tipImage->sprite = eng::SpriteFactory::Triangle(30, 30);
    tipImage->color = Color(0.85f, 0.5f, 0.2f, 1);
    tipImage->raycastTarget = false;
    go->AddComponent<AmmoCounter>()->ammoText = number->GetComponent<eng::Text>();
}

}  // namespace

// The coin brings no canvas, so it has to be spawned under one to be drawn.
eng::GameObject* ShellPrefabs::BuildCoinIcon(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kCoinIconName), parent);
    eng::RectTransform::Of(*go).SetSizeDelta({90, 90});
    AddCoin(go);
    return go;
}

eng::GameObject* ShellPrefabs::BuildTargetHeader(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kTargetHeaderName), parent);
    // The pivot sits at the pointer's tip, which goes over the agent's head.
    eng::RectTransform::Of(*go).Set(kCentre, kCentre, {0.5f, 0}, {0, 0}, {120, 110});
    eng::GameObject* badge = UiObject("Badge", &go->transform(), kTopCentre, kTopCentre, {0, 0}, {120, 84});
    AddPanel(badge, Palette::kGuardPink);
    eng::GameObject* pointer = UiObject("Pointer", &go->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {36, 28});
    pointer->transform().SetLocalEulerAngles({0, 0, 180});
    auto* arrow = pointer->AddComponent<eng::Image>();
    arrow->sprite = eng::SpriteFactory::Triangle(36, 28);
    arrow->color = Palette::kGuardPink;
    arrow->raycastTarget = false;
    // Empty until a number is set; it has the badge's size, so the text is centred on the badge.
    eng::GameObject* number = UiObject("Number", &badge->transform(), kCentre, kCentre, {0, 0}, {120, 84});
    AddLabel(number, "", 54, eng::TextAnchor::MiddleCenter);
    return go;
}

eng::GameObject* ShellPrefabs::BuildMoneyCanvas(eng::Transform* parent) {
    eng::GameObject* root = CanvasRoot(kMoneyCanvasName, parent, kMoneySortingOrder);
    auto* wallet = root->AddComponent<MoneyCanvas>();

    eng::GameObject* area = UiObject("MoneyArea", &root->transform(), kTopRight, kTopRight, {-40, -48}, {330, 112});
    AddPanel(area, Palette::kHudGlass);
    // The pivot is the coin's middle, so the icon's position is the coin's centre.
    eng::GameObject* icon = UiObject("MoneyIcon", &area->transform(), {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {96, 96});
    AddCoin(icon);
    wallet->moneyIcon = &eng::RectTransform::Of(*icon);
    eng::GameObject* count = UiObject("CountText", &area->transform(), {1, 0.5f}, {1, 0.5f}, {-28, 0}, {210, 100});
    eng::Text* countText = AddLabel(count, "0", 64, eng::TextAnchor::MiddleRight);
    countText->color = Palette::kGold;

    // The player sits on the whole area, so panel, coin and number grow together. The pivot is the
    // top right corner, so at 1.22 the 330 wide panel grows about 73 units to the left and not off
    // the screen.
    auto* bump = AddPlayer(area, Bump(1.22f, 0.35f));
    auto* money = area->AddComponent<MoneyArea>();
    money->countText = countText;
    money->getAnimation = bump;
    return root;
}

eng::GameObject* ShellPrefabs::BuildHUD(eng::Transform* parent) {
    eng::GameObject* root = CanvasRoot(kHUDName, parent, kHUDSortingOrder);
    // Stored as a name, not a builder, so it must match the name used in Register.
    root->AddComponent<HeadersCanvas>()->headerPrefab = std::string(kTargetHeaderName);
    BuildActionTexts(root->transform());
    BuildScore(root->transform());
    BuildKillsRequired(root->transform());
    BuildAmmo(root->transform());
    return root;
}

eng::GameObject* ShellPrefabs::BuildTimerText(eng::Transform* parent) {
    eng::GameObject* root = CanvasRoot(kTimerTextName, parent, kTimerSortingOrder);
    // Ends 170 units below the top edge. The score on the HUD canvas takes 190 to 300 and the
    // kills area starts at 320, so a change of height or offset in one must be checked against the
    // others.
    eng::GameObject* go = UiObject("Timer", &root->transform(), kTopCentre, kTopCentre, {0, -40}, {360, 130});
    AddLabel(go, "00:00", 96, eng::TextAnchor::MiddleCenter);
    auto* anim = go->AddComponent<eng::UIAnimation>();
    anim->playAutomatically = false;

    auto regular = std::make_shared<eng::UIClip>(kRegularTickClip);
    // Starts enlarged instead of growing, so the kick falls on the tick itself.
    regular->Scale(ScaleKeys({{0, 1.08f}, {0.25f, 1}}));
    // The last seconds kick harder and shake a little.
    auto warning = std::make_shared<eng::UIClip>(kWarningTickClip);
    warning->Scale(ScaleKeys({{0, 1.35f}, {0.4f, 1}}));
    // The swings die down to 0 at 0.32 s, before the scale settles at 0.4 s, so the text ends
    // upright.
    warning->Add(UIProperty::RotationZ, AnimationCurve({{0, 0}, {0.08f, 6}, {0.16f, -6}, {0.24f, 3}, {0.32f, 0}}));

    auto* timer = go->AddComponent<TimerText>();
    timer->regularTick = regular;
    timer->warningTick = warning;
    timer->anim = anim;
    return root;
}

// Only function pointers are stored; nothing is built until a prefab is asked for by name. A new
// template needs a line here as well as its builder.
void ShellPrefabs::Register() {
    eng::Prefabs::Register(std::string(kMoneyCanvasName), &ShellPrefabs::BuildMoneyCanvas);
    eng::Prefabs::Register(std::string(kHUDName), &ShellPrefabs::BuildHUD);
    eng::Prefabs::Register(std::string(kTimerTextName), &ShellPrefabs::BuildTimerText);
    eng::Prefabs::Register(std::string(kTargetHeaderName), &ShellPrefabs::BuildTargetHeader);
    eng::Prefabs::Register(std::string(kCoinIconName), &ShellPrefabs::BuildCoinIcon);
}

}  // namespace vorn
