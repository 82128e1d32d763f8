/*
 * Builds a static loading screen in which the spinner is the one animated part. A camera clears
 * the frame to a flat colour and draws no objects, and a single canvas carries the title, its
 * underline and the spinner. Each of these is placed by Centred as an offset from the canvas
 * middle, so their vertical spacing is set by the offsets and sizes passed to it.
 */
#include "content/scenes/TransitionScene.h"

#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/core/EventManager.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;

const Color kBackground{0.045f, 0.05f, 0.075f, 1};
constexpr float kSpinnerSize = 150;          // reference units
constexpr float kSpinSeconds = 0.9f;         // one turn
constexpr float kArc = 0.3f;                 // share of the ring the spinner's arc covers

// A UI object centred on the canvas, `offsetY` reference units above the middle.
template <class T>
T* Centred(const std::string& name, eng::Transform& parent, float offsetY, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    T* c = go->AddComponent<T>();
    eng::RectTransform::Of(*go).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, offsetY}, size);
    return c;
}

void BuildCamera(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClear::SolidColor;
    camera->backgroundColor = kBackground;
    camera->cullingMask = 0;  // nothing 3D here
}

// Two images share one ring sprite at the same place: a faint full ring as the track, and over it
// an arc filled to 0.3 of the circle, or 108 degrees. Only the arc gets the animation.
void BuildSpinner(eng::Transform& parent) {
    const eng::SpriteHandle ring = eng::SpriteFactory::Ring(256, 26);
    auto* track = Centred<eng::Image>("Spinner Track", parent, -260, Vec2(kSpinnerSize));
    track->sprite = ring;
    track->color = Color(1, 1, 1, 0.12f);

    auto* arc = Centred<eng::Image>("Spinner", parent, -260, Vec2(kSpinnerSize));
    arc->sprite = ring;
    arc->color = Palette::kGuardPink;
    arc->type = eng::Image::Type::Filled;
    arc->fillMethod = eng::Image::FillMethod::Radial360;
    arc->fillOrigin = eng::Image::RadialTop;
    arc->fillAmount = kArc;
    auto clip = std::make_shared<eng::UIClip>("Spin", eng::UIWrapMode::Loop);
    // A turn from 0 to -360 ends in the orientation it began with, so the loop shows no jump. The
    // linear curve keeps the speed even, at 400 degrees a second.
    clip->Add(eng::UIProperty::RotationZ, eng::AnimationCurve::Linear(0, 0, kSpinSeconds, -360));
    arc->gameObject().AddComponent<eng::UIAnimation>()->AddClip(clip);
}

}  // namespace

void TransitionScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    BuildCamera(scene);

    eng::GameObject* root = scene.CreateGameObject(kLoadingObject);
    root->AddComponent<eng::CanvasScaler>();
    root->AddComponent<eng::Canvas>()->sortingOrder = 100;  // above anything a kept object still draws
    // The title's box spans -30 to 270 around the middle, the underline -46 to -34 and the spinner
    // -335 to -185, so none overlap; changing a size or offset means checking its neighbours.
    auto* title = Centred<eng::Text>("Title", root->transform(), 120, {1000, 300});
    title->text = "VORN";
    title->font = eng::Font::kBold;
    title->fontSize = 240;
    title->alignment = eng::TextAnchor::MiddleCenter;
    auto* line = Centred<eng::Image>("Underline", root->transform(), -40, {260, 12});
    // Sliced drawing stretches the sprite's middle to the 260 width and leaves its rounded ends
    // unstretched.
    line->sprite = eng::SpriteFactory::RoundedRect(32, 12, 6);
    line->type = eng::Image::Type::Sliced;
    line->color = Palette::kGuardPink;
    BuildSpinner(root->transform());
    eng::Log::Info("Loading…");
}

}  // namespace vorn
