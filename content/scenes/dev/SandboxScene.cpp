/*
 * Builds a small showcase level out of engine parts: four figures running round a track, a marked
 * contestant under a laser, fire and blood particles, and a canvas with panels along the top and
 * bottom edges. Constants and small helpers come first, then one builder for each part of the
 * stage, then the same pattern for the canvas, and Build runs them in turn. Two components move
 * things each frame: CircleRunner carries a figure round the track, and SandboxPanel drives the
 * bar. SandboxPanel also answers the button and the toggle, so the canvas builders hand it the
 * labels and images it has to change. The blood system links the two halves: it is made with the
 * stage and looked up by name for the panel.
 */
#include "content/scenes/dev/SandboxScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/EventManager.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// --- The 3D stage -------------------------------------------------------------------------------------------

const Vec3 kCameraPosition{0, 5.2f, -7.5f};
const Vec3 kCameraTarget{0, 1.1f, 6};  // aimed above the track so the bottom panel hides only ground
// Both the track disc and the runners' circle are centred here, so moving it moves them together.
const Vec3 kTrackCentre{-0.6f, 0, 7};
constexpr float kTrackRadius = 2.4f;
constexpr float kRunClipSpeed = 3.4f;  // m/s the run cycle's stride fits
const Vec3 kMarkedPosition{2.1f, 0, 4.2f};
// The same x and z as kMarkedPosition, 1.25 m up. The laser ends here and the blood starts here,
// so the two constants have to move together.
const Vec3 kMarkedChest{2.1f, 1.25f, 4.2f};
const Vec3 kTurretPosition{-3.4f, 5.4f, 19};
const Vec3 kFirePosition{-2.6f, 0, 3.2f};
constexpr float kBloodPeriod = 1.25f;  // seconds between two hits on the marked contestant

const Color kGround{0.80f, 0.71f, 0.54f, 1};
const Color kTrack{0.89f, 0.82f, 0.68f, 1};
const Color kFogColour{0.78f, 0.82f, 0.88f, 1};

// Runs its object round a circle at a steady ground speed, facing along the way.
class CircleRunner final : public eng::Component {
public:
    // BuildCharacters overwrites these four after adding the component. The radius must not be
    // zero, since the step in Update divides by it.
    Vec3 centre{0};
    float radius = 2;
    float speed = kRunClipSpeed;
    float angle = 0;  // radians, 0 at +Z from the centre

protected:
    // Puts the figure on the circle at its starting angle, so it does not depend on a first Update
    // to get there.
    void Start() override { Place(); }
    void Update() override {
        // Ground speed over radius gives radians per second: 3.4 m/s on the 2.4 m track is about
        // 1.42 rad/s, a lap in roughly 4.4 s. A wider circle therefore turns more slowly at the
        // same running speed.
        angle += speed / radius * eng::Time::deltaTime();
        Place();
    }

private:
    void Place() {
        const Vec3 out(std::sin(angle), 0, std::cos(angle));
        // The derivative of `out` by the angle, so it points the way the figure moves as the angle
        // grows. At angle 0 the figure stands at +Z from the centre and faces +X. Changing the
        // sign of one vector alone would make it run backwards.
        const Vec3 along(std::cos(angle), 0, -std::sin(angle));
        transform().SetPositionAndRotation(centre + out * radius, eng::Rotation::LookRotation(along));
    }
};

// Each call wraps its own copy of the mesh, which suits one-off props. The meshes are made white,
// so the colour comes from the material. The position is the object's origin: a box has to be
// raised by half its height to stand on the ground.
eng::MeshRenderer* Solid(eng::Scene& scene, const std::string& name, eng::MeshData mesh, const Vec3& at,
                         const Color& color, eng::Transform* parent = nullptr) {
    eng::GameObject* go = scene.CreateGameObject(name, parent);
    go->transform().SetPosition(at);
    auto* r = go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
    r->material.color = color;
    return r;
}

// The skeleton comes first because the character mesh is created on it; the animator then starts
// the named state.
eng::GameObject* Character(eng::Scene& scene, const std::string& name, const eng::Mannequin& look, const char* state) {
    eng::GameObject* go = scene.CreateGameObject(name);
    eng::CharacterMesh::Create(*eng::Skeleton::Create(*go), look);
    go->AddComponent<eng::Animator>()->Play(state);
    return go;
}

void BuildLightAndCamera(eng::Scene& scene) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fog = true;
    rs.fogColor = kFogColour;
    // The marked contestant is about 13 m from the camera, just short of where the fog begins, so
    // the outline and the blood stay clear.
    rs.fogStartDistance = 14;
    rs.fogEndDistance = 70;
    rs.lightDirection = {0.45f, -0.8f, 0.35f};

    eng::GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(kCameraPosition);
    go->transform().LookAt(kCameraTarget);
    go->AddComponent<eng::Camera>()->fieldOfView = 60;
}

void BuildArena(eng::Scene& scene) {
    Solid(scene, "Ground", eng::Primitives::Plane(400, 400, Color(1)), Vec3(0), kGround);
    // The disc is 0.9 m wider than the runners' circle, so their feet stay inside its edge. It
    // lies a centimetre above the ground because two surfaces at the same height would flicker
    // through each other.
    Solid(scene, "Track", eng::Primitives::Disc(kTrackRadius + 0.9f, Color(1), 32), kTrackCentre + Vec3(0, 0.01f, 0),
          kTrack);
    // Pillars down both sides: the far ones sink into the fog.
    const auto pillar = std::make_shared<const eng::MeshData>(eng::Primitives::Box({0.8f, 4, 0.8f}, Color(1)));
    // Rows stand 7 m apart from z = 10 to z = 87. The last is more than 90 m from the camera, past
    // the fog's end at 70. All 24 pillars share the one mesh above, which is why they don't go
    // through Solid.
    for (int i = 0; i < 12; ++i) {
        for (const float x : {-5.5f, 5.5f}) {
            eng::GameObject* go = scene.CreateGameObject("Pillar");
            go->transform().SetPosition({x, 2, 10 + static_cast<float>(i) * 7});
            go->AddComponent<eng::MeshRenderer>(pillar)->material.color = {0.93f, 0.36f, 0.55f, 1};
        }
    }
    // The sniper's tower with the laser turret on top.
    Solid(scene, "Tower", eng::Primitives::Box({1, 5.2f, 1}, Color(1)), kTurretPosition - Vec3(0, 2.85f, 0),
          {0.45f, 0.47f, 0.55f, 1});
    // The turret is 0.5 high around y = 5.4, so its underside is at 5.15. The tower's centre is
    // 2.85 lower, at 2.55, and half its 5.2 height brings its top to 5.15 as well: changing either
    // height means changing that offset.
    Solid(scene, "Turret", eng::Primitives::Box({0.6f, 0.5f, 0.9f}, Color(1)), kTurretPosition,
          {0.18f, 0.19f, 0.23f, 1});
    // Crates for the eye to rest on.
    Solid(scene, "Crate", eng::Primitives::Box(Vec3(1.1f), Color(1)), {3.6f, 0.55f, 9.5f}, {0.7f, 0.48f, 0.25f, 1});
    Solid(scene, "Crate", eng::Primitives::Box(Vec3(0.8f), Color(1)), {3.1f, 0.4f, 10.7f}, {0.62f, 0.42f, 0.22f, 1});
}

void BuildCharacters(eng::Scene& scene) {
    struct Runner {
        eng::Mannequin look;
        float angle;  // where on the track it starts, radians
        float speed;
    };
    // The starting angles are about a quarter turn apart. The speeds differ, so the gaps between
    // the runners change as they go round.
    const Runner runners[] = {
        {eng::Mannequin::Contestant(67), 0.0f, 3.4f},
        {eng::Mannequin::Contestant(218), 1.6f, 3.1f},
        {eng::Mannequin::Contestant(1), 3.3f, 3.6f},
        {eng::Mannequin::Guard(eng::MaskShape::Triangle), 4.7f, 3.3f},
    };
    int i = 0;
    for (const Runner& r : runners) {
        eng::GameObject* go = Character(scene, fmt::format("Runner {}", ++i), r.look, "Run");
        // Scales the clip to the ground speed so the feet don't slide: 3.1 m/s plays at about
        // 0.91, 3.6 m/s at about 1.06. CircleRunner gets the same speed below, and the two must
        // agree.
        go->GetComponent<eng::Animator>()->SetSpeed(r.speed / kRunClipSpeed);
        auto* run = go->AddComponent<CircleRunner>();
        run->centre = kTrackCentre;
        run->radius = kTrackRadius;
        run->speed = r.speed;
        // No position is set for a runner here; CircleRunner works it out from these fields.
        run->angle = r.angle;
    }

    eng::GameObject* marked = Character(scene, SandboxScene::kMarkedObject, eng::Mannequin::Contestant(456), "Idle");
    // A yaw of 200 degrees turns the figure from +Z to face roughly back at the camera.
    marked->transform().SetPositionAndRotation(kMarkedPosition, eng::Rotation::Euler(0, 200, 0));
    auto* outline = marked->AddComponent<eng::Outline>();
    outline->color = SandboxScene::kOutlineColor;
    outline->width = 3;
}

void BuildEffects(eng::Scene& scene) {
    eng::GameObject* laserGo = scene.CreateGameObject(SandboxScene::kLaserObject);
    auto* laser = laserGo->AddComponent<eng::LineRenderer>();
    // The beam leaves the turret's near face, half its 0.9 m depth toward the camera. Both ends
    // are set once, which is enough because neither the turret nor the marked contestant is moved.
    laser->SetPositions({kTurretPosition + Vec3(0.2f, 0, -0.45f), kMarkedChest});
    laser->SetWidth(0.06f);
    laser->SetColor(SandboxScene::kLaserColor);

    // A brazier whose flames never stop.
    Solid(scene, "Brazier", eng::Primitives::Cylinder(0.35f, 0.7f, Color(1), 12), kFirePosition + Vec3(0, 0.35f, 0),
          {0.25f, 0.25f, 0.28f, 1});
    eng::GameObject* fireGo = scene.CreateGameObject("Fire");
    // Pitched by -90 degrees so that the object's forward axis, along which the cone opens, points
    // straight up. The fire starts 5 cm above the brazier's rim at 0.7 m.
    fireGo->transform().SetPositionAndRotation(kFirePosition + Vec3(0, 0.75f, 0), eng::Rotation::Euler(-90, 0, 0));
    auto* fire = fireGo->AddComponent<eng::ParticleSystem>();
    fire->looping = true;
    fire->duration = 1;
    // With lifetimes of 0.4 to 0.8 s, this rate keeps somewhere between 56 and 112 flames alive.
    fire->rateOverTime = 140;
    fire->startLifetime = {0.4f, 0.8f};
    fire->startSpeed = {0.7f, 1.4f};
    fire->startSize = {0.1f, 0.18f};
    fire->startColor = {1, 0.78f, 0.25f, 1};
    fire->colorOverLifetimeEnd = {0.95f, 0.22f, 0.05f, 0.2f};
    fire->coneAngle = 15;
    fire->radius = 0.2f;
    // Each flame shrinks from full size at birth to 0.3 of it at the end of its life.
    fire->sizeOverLifetime = eng::AnimationCurve::Linear(0, 1, 1, 0.3f);

    // The hit on the marked contestant, once per cycle.
    eng::GameObject* bloodGo = scene.CreateGameObject("Blood");
    bloodGo->transform().SetPositionAndRotation(kMarkedChest, eng::Rotation::LookRotation(Vec3(1, 0.6f, -0.6f)));
    auto* blood = bloodGo->AddComponent<eng::ParticleSystem>();
    blood->looping = true;
    blood->duration = kBloodPeriod;
    // All 36 drops leave at the start of each 1.25 s cycle. They live 0.9 s at most, so one splash
    // is gone before the next begins. The panel's button adds drops to this same system.
    blood->bursts = {{0, 36}};
    blood->startLifetime = {0.5f, 0.9f};
    blood->startSpeed = {0.8f, 2.2f};
    blood->startSize = {0.05f, 0.1f};
    blood->startColor = {0.62f, 0.02f, 0.04f, 1};
    blood->gravityModifier = 1;
    blood->coneAngle = 35;
    blood->renderMode = eng::ParticleRenderMode::Cube;
}

// --- The canvas ---------------------------------------------------------------------------------------------

const Color kPanel{0.07f, 0.08f, 0.13f, 0.88f};
const Color kRow{0.16f, 0.18f, 0.26f, 1};
const Color kAccent{0.13f, 0.55f, 1, 1};
const Color kBarFill{0.22f, 0.85f, 0.36f, 1};
constexpr float kFillPeriod = 6;  // seconds for the bar to fill and empty again
constexpr int kListRows = 12;

eng::RectTransform& Rect(eng::GameObject& go) { return eng::RectTransform::Of(go); }

// An object placed from its parent's bottom-left corner, in reference units.
template <class T = eng::Image>
T* Place(const std::string& name, eng::Component& parent, Vec2 min, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
    T* c = go->AddComponent<T>();
    // Both anchors and the pivot are the parent's lower-left corner, so `min` is a plain offset
    // and `size` the real size, whatever the parent's own size is.
    Rect(*go).Set({0, 0}, {0, 0}, {0, 0}, min, size);
    return c;
}

eng::Image* Rounded(const std::string& name, eng::Component& parent, Vec2 min, Vec2 size, const Color& color,
                    float radius = 28) {
    eng::Image* image = Place(name, parent, min, size);
    image->sprite = eng::SpriteFactory::RoundedRect(96, 96, radius);
    // Sliced, the 96-pixel sprite keeps its corners while its middle stretches, so one small
    // sprite serves panels of any shape. Keep the radius below 48, half the sprite; the largest
    // used here is 44.
    image->type = eng::Image::Type::Sliced;
    image->color = color;
    return image;
}

eng::Text* Label(eng::Component& parent, const std::string& text, Vec2 min, Vec2 size, float fontSize,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, bool bold = true) {
    auto* t = Place<eng::Text>("Label", parent, min, size);
    t->text = text;
    t->fontSize = fontSize;
    t->font = bold ? eng::Font::kBold : eng::Font::kRegular;
    t->alignment = alignment;
    // Labels lie over buttons and rows; as ray targets they would catch the presses meant for what
    // is beneath them.
    t->raycastTarget = false;
    return t;
}

// The panel's behaviour: the bar fills and empties, the button counts clicks and splashes blood, the toggle
// switches the fog.
class SandboxPanel final : public eng::Component {
public:
    // The builders fill these references in. Each use checks get() first, so a part that is not
    // set is skipped and the rest of the panel goes on working.
    eng::Ref<eng::Image> bar;
    eng::Ref<eng::Text> barLabel;
    eng::Ref<eng::Text> clicksLabel;
    eng::Ref<eng::Text> fogLabel;
    eng::Ref<eng::ParticleSystem> blood;

    // Each call adds a subscription to both controls, so it is called once, after both exist.
    void Connect(eng::Button& button, eng::Toggle& fog) {
        Keep(button.onClick.Subscribe(this, &SandboxPanel::OnButton));
        Keep(fog.onValueChanged.Subscribe(this, &SandboxPanel::OnFog));
    }

protected:
    void Update() override {
        // A cosine turned over and squeezed into 0..1: empty at 0 s, half at 1.5 s, full at 3 s
        // and empty again at 6 s, easing at both ends.
        const float fill = 0.5f - 0.5f * std::cos(static_cast<float>(eng::Time::time()) * 6.2831853f / kFillPeriod);
        if (eng::Image* b = bar.get()) b->fillAmount = fill;
        if (eng::Text* t = barLabel.get()) t->text = fmt::format("{}%", static_cast<int>(std::lround(fill * 100)));
    }

private:
    void OnButton() {
        ++clicks_;
        eng::Log::Info("Sandbox button clicked ({})", clicks_);
        if (eng::Text* t = clicksLabel.get()) t->text = fmt::format("Hits: {}", clicks_);
        // These 40 drops come on top of the looping burst and do not disturb its cycle.
        if (eng::ParticleSystem* p = blood.get()) p->Emit(40);
    }
    void OnFog(bool on) {
        // Works on the current scene's settings, since the handler is given only the toggle's new
        // value.
        eng::RenderSettings::Current().fog = on;
        eng::Log::Info("Sandbox fog {}", on ? "on" : "off");
        if (eng::Text* t = fogLabel.get()) t->text = on ? "Fog on" : "Fog off";
    }

    int clicks_ = 0;
};

eng::Canvas* BuildCanvas(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateGameObject("Canvas");
    go->AddComponent<eng::CanvasScaler>();
    return go->AddComponent<eng::Canvas>();
}

// A panel anchored to the top or the bottom edge, inset from the screen's sides.
eng::Image* EdgePanel(eng::Canvas& canvas, const std::string& name, bool top, float height) {
    constexpr float kInset = 24;
    // Position and size are placeholders here; the Set below replaces them along with the anchors.
    eng::Image* panel = Rounded(name, canvas, Vec2(0), Vec2(0), kPanel, 40);
    const float y = top ? 1.0f : 0.0f;
    // Anchored across the full width of one edge, with the pivot on that edge, so the panel grows
    // inward from it. The width is given relative to the parent: on a canvas 1080 wide, -48 leaves
    // 1032, 24 free on each side. The offset changes sign because inward is down from the top and
    // up from the bottom.
    Rect(panel->gameObject()).Set({0, y}, {1, y}, {0.5f, y}, {0, top ? -kInset : kInset}, {-2 * kInset, height});
    return panel;
}

void BuildHud(eng::Canvas& canvas, SandboxPanel& panel) {
    eng::Image* hud = EdgePanel(canvas, "Hud", true, 300);
    eng::Text* title =
        Label(*hud, "<color=yellow>Level 3</color> completed <color=yellow>(3/15)</color>", {30, 170}, {972, 110}, 58);
    // Label names everything it makes "Label", so the title is renamed to be found by its own
    // name.
    title->gameObject().SetName(SandboxScene::kTitleObject);
    title->outline = true;

    eng::Image* coin = Place("Coin", *hud, {36, 40}, {100, 100});
    coin->sprite = eng::SpriteFactory::Coin(100);
    coin->raycastTarget = false;
    // The backing, the fill and the percentage share one rectangle and are made back to front. A
    // change to its position or size has to be made in all three.
    Rounded("Bar Back", *hud, {160, 62}, {800, 56}, {0.2f, 0.22f, 0.3f, 1});
    eng::Image* bar = Place("Bar", *hud, {160, 62}, {800, 56});
    // Filled images show only the share given by fillAmount, which SandboxPanel sets every frame.
    bar->type = eng::Image::Type::Filled;
    bar->color = kBarFill;
    panel.bar = bar;
    eng::Text* percent = Label(*hud, "0%", {160, 62}, {800, 56}, 40);
    percent->outline = true;
    panel.barLabel = percent;
}

eng::Button* BuildButton(eng::Image& panel, SandboxPanel& behaviour) {
    eng::Image* image = Rounded("Button", panel, {40, 340}, {440, 150}, kAccent, 44);
    auto* button = image->gameObject().AddComponent<eng::Button>();
    Label(*image, "SHOOT", {0, 0}, {440, 150}, 64);
    behaviour.clicksLabel = Label(panel, "Hits: 0", {40, 260}, {440, 64}, 42, eng::TextAnchor::MiddleCenter, false);
    return button;
}

eng::Toggle* BuildFogToggle(eng::Image& panel, SandboxPanel& behaviour) {
    eng::Image* box = Rounded("Fog Toggle", panel, {60, 110}, {100, 100}, {0.92f, 0.93f, 0.96f, 1}, 20);
    auto* toggle = box->gameObject().AddComponent<eng::Toggle>();
    eng::Image* check = Place("Check", *box, {18, 18}, {64, 64});
    check->sprite = eng::SpriteFactory::RoundedRect(64, 64, 12);
    check->color = kBarFill;
    // The tick covers most of the box; without this it would take the presses meant for the toggle
    // on the box.
    check->raycastTarget = false;
    toggle->graphic = check;
    // The starting text matches the fog that BuildLightAndCamera switches on; afterwards only
    // OnFog changes it.
    behaviour.fogLabel = Label(panel, "Fog on", {190, 110}, {290, 100}, 48, eng::TextAnchor::MiddleLeft);
    return toggle;
}

void BuildRoster(eng::Image& panel) {
    Label(panel, "Contestants", {540, 460}, {460, 70}, 42, eng::TextAnchor::MiddleLeft);
    eng::Image* view = Rounded("List", panel, {530, 40}, {480, 410}, {0.04f, 0.05f, 0.08f, 1}, 24);
    // Clips the rows to the list's frame, as the full column is much taller than the 410 visible.
    view->gameObject().AddComponent<eng::RectMask>();
    auto* scroll = view->gameObject().AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;

    eng::GameObject* content = eng::GameObject::Create("Content", &view->transform());
    // Pinned to the view's top edge with the pivot there too, so the column keeps its top in place
    // and grows downward as rows are added.
    Rect(*content).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = content->AddComponent<eng::VerticalLayoutGroup>();
    layout->padding = {14, 14, 14, 14};
    layout->spacing = 10;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    // The content takes its height from its rows: 12 of 78, 11 gaps of 10 and 28 of padding make
    // 1074, which leaves 664 to scroll through.
    layout->fitToContent = true;
    scroll->content = &Rect(*content);

    const char* names[] = {"Mira", "Tomas", "Iris", "Jonah", "Kaito", "Lena"};
    for (int i = 0; i < kListRows; ++i) {
        eng::GameObject* rowGo = eng::GameObject::Create("Row", &content->transform());
        auto* row = rowGo->AddComponent<eng::Image>();
        row->sprite = eng::SpriteFactory::RoundedRect(64, 64, 16);
        row->type = eng::Image::Type::Sliced;
        row->color = kRow;
        // The width of 452 is the view's 480 less 14 of padding on each side.
        Rect(*rowGo).SetSizeDelta({452, 78});
        // Every third row is shown as out, with a red dot and greyed text: rows 2, 5, 8 and 11
        // counting from 0.
        const bool out = i % 3 == 2;
        eng::Image* dot = Place("Status", *row, {20, 24}, {30, 30});
        dot->sprite = eng::SpriteFactory::Circle(32);
        dot->color = out ? Color(0.95f, 0.25f, 0.3f, 1) : Color(0.3f, 0.9f, 0.45f, 1);
        dot->raycastTarget = false;
        // Spreads the numbers out: 001, 038, 075 and so on up to 408 in the last row.
        const int number = 1 + i * 37;
        Label(*row, fmt::format("{:03}  {}", number, names[i % 6]), {70, 0}, {360, 78}, 36, eng::TextAnchor::MiddleLeft,
              false)
            ->color = out ? Color(0.6f, 0.62f, 0.7f, 1) : Color(1);
    }
}

void BuildControls(eng::Canvas& canvas, SandboxPanel& behaviour) {
    eng::Image* panel = EdgePanel(canvas, "Controls", false, 560);
    // C++ does not fix which of the two arguments is built first. That is harmless here because
    // the button, the toggle and their labels do not overlap, so their order under the panel does
    // not show.
    behaviour.Connect(*BuildButton(*panel, behaviour), *BuildFogToggle(*panel, behaviour));
    BuildRoster(*panel);
}

}  // namespace

void SandboxScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    BuildLightAndCamera(scene);
    BuildArena(scene);
    BuildCharacters(scene);
    BuildEffects(scene);

    eng::Canvas* canvas = BuildCanvas(scene);
    // Added before the HUD and the controls are built, because both write their parts into it.
    auto* behaviour = canvas->gameObject().AddComponent<SandboxPanel>();
    // BuildEffects has to run before this line, and the name must match the one given there: the
    // result of Find is used at once, without a null check.
    behaviour->blood = scene.Find("Blood")->GetComponent<eng::ParticleSystem>();
    BuildHud(*canvas, *behaviour);
    BuildControls(*canvas, *behaviour);
    eng::Log::Info("Sandbox ready");
}

}  // namespace vorn
