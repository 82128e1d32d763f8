// Frames per second of the window backend at the default 540 x 960 portrait
// size: the bare stage (sky and ground, what every frame pays in pixels), a
// crowd of box stand-ins, and the game's own numbered contestants, far as a
// crowd and close as in the scope. Needs a display: run it under xvfb-run.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

#if VORN_BENCH_WITH_ANIM
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Skeleton.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Vec3;

// One piece of a box figure. The offset is measured from the figure's root, and the colour goes on
// the renderer's material, so one white mesh can serve pieces of different colours.
struct Part {
    eng::MeshHandle mesh;
    Vec3 offset;
    eng::Color color;
};

// Moves the mesh into shared, read-only storage. Copying the returned handle adds an owner but
// does not copy the vertices.
eng::MeshHandle Share(eng::MeshData m) { return std::make_shared<const eng::MeshData>(std::move(m)); }

// The list is built on the first call and kept for the whole run, so every figure draws from the
// same mesh handles and later cases do not pay for building them.
const std::vector<Part>& FigureParts() {
    static const std::vector<Part> parts = [] {
        const eng::Color suit{0.16f, 0.52f, 0.42f, 1}, skin{0.93f, 0.76f, 0.62f, 1}, shoe{0.95f, 0.95f, 0.95f, 1};
        // The meshes are white because their colour comes from the material. This one handle is
        // used four times, for two pieces in the suit colour and two in the skin colour.
        const auto limb = Share(eng::Primitives::Box({0.14f, 0.36f, 0.14f}, eng::Color(1)));
        const auto leg = Share(eng::Primitives::Box({0.17f, 0.42f, 0.17f}, eng::Color(1)));
        return std::vector<Part>{
            {Share(eng::Primitives::Sphere(0.13f, eng::Color(1), 10, 6)), {0, 1.62f, 0}, skin},
            {Share(eng::Primitives::Box({0.42f, 0.5f, 0.24f}, eng::Color(1))), {0, 1.22f, 0}, suit},
            {Share(eng::Primitives::Box({0.38f, 0.2f, 0.22f}, eng::Color(1))), {0, 0.9f, 0}, suit},
            {limb, {-0.29f, 1.26f, 0}, suit},
            {limb, {0.29f, 1.26f, 0}, suit},
            {limb, {-0.29f, 0.9f, 0}, skin},
            {limb, {0.29f, 0.9f, 0}, skin},
            {leg, {-0.11f, 0.6f, 0}, suit},
            {leg, {0.11f, 0.6f, 0}, suit},
            {leg, {-0.11f, 0.2f, 0}, suit},
            {leg, {0.11f, 0.2f, 0}, shoe},
        };
    }();
    return parts;
}

// The window is opened on the first call and shared by all the cases. A failed open is remembered
// too: the error is printed once, later calls return null without trying again, and each caller
// has to check for that.
eng::SdlBackend* Backend() {
    static std::unique_ptr<eng::SdlBackend> backend = [] {
        eng::SdlOptions options;
        // With vsync on, a frame would wait for the display, and the fps figure would show the
        // refresh rate instead of the cost of drawing.
        options.vsync = false;
        options.maxFps = 0;
        std::string error;
        auto opened = eng::SdlBackend::Open(options, error);
        if (!opened) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return opened;
    }();
    return backend.get();
}

// Fills rows of 24 along x, using integer division for the row. Slot 0 is at x -14.4, z 2; slot 23
// ends that row at x 13.2; slot 24 starts the next at x -14.4, z 3.5. A crowd of 456 fills 19
// rows, the last at z 29.
Vec3 CrowdSlot(int i) {
    constexpr int kColumns = 24;
    return {(i % kColumns - kColumns / 2) * 1.2f, 0, 2.0f + (i / kColumns) * 1.5f};
}

// Objects are created without naming a world, so callers construct their TestWorld first. From the
// default camera the front crowd row is nearer than the fog's start at 25, while row 19, about 44
// away, lies between its start and end.
void BuildStage(const Vec3& camera = {0, 9, -14}, const Vec3& target = {0, 0, 18}) {
    eng::RenderSettings& rs = eng::RenderSettings::Current();
    rs.fog = true;
    rs.fogStartDistance = 25;
    rs.fogEndDistance = 90;
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition(camera);
    // The position has to be set first, because the direction to the target depends on where the
    // camera stands.
    camGo->transform().LookAt(target);
    camGo->AddComponent<eng::Camera>();
    eng::GameObject::Create("Ground")
        ->AddComponent<eng::MeshRenderer>(Share(eng::Primitives::Plane(200, 200, eng::Color(1))))
        ->material.color = {0.78f, 0.70f, 0.52f, 1};
}

// Box figures: eleven parts over five shared meshes.
std::vector<eng::Transform*> BuildCrowd(int count) {
    BuildStage();
    std::vector<eng::Transform*> figures;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* figure = eng::GameObject::Create("Contestant");
        figure->transform().SetPosition(CrowdSlot(i));
        for (const Part& part : FigureParts()) {
            // Each piece is a child of the figure, so turning the root carries all of them along.
            // With 456 figures this makes 5016 renderers.
            eng::GameObject* bone = eng::GameObject::Create("Bone", &figure->transform());
            bone->transform().SetLocalPosition(part.offset);
            bone->AddComponent<eng::MeshRenderer>(part.mesh)->material.color = part.color;
        }
        figures.push_back(&figure->transform());
    }
    return figures;
}

// Registered first, so it measures from process start to the first frame on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
    eng::SdlBackend* backend = Backend();
    if (backend == nullptr) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        // The world lives inside the loop body, so building the stage is part of the timed
        // iteration. Detach comes before the world is destroyed at the end of the body.
        vorn::test::TestWorld world;
        backend->Attach(world.world());
        BuildCrowd(0);
        world.Step();
        backend->Detach(world.world());
    }
    // This figure comes from the backend, not from the loop's timer, which starts only after
    // Backend() has already opened the window.
    state.counters["seconds_from_process_start"] = backend->firstFrameSeconds();
}
// A process has only one first frame, so the iteration count is fixed at one.
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ignores the count, which is there only to match CrowdBuilder. The empty result leaves RunCrowd
// with nothing to turn.
std::vector<eng::Transform*> BuildEmptyStage(int) {
    BuildStage();
    return {};
}

#if VORN_BENCH_WITH_ANIM
// The skeleton is created on the figure first, because the character mesh is built on it. The root
// transform is returned so that RunCrowd can turn the whole contestant.
eng::Transform* Contestant(int number, const Vec3& at) {
    eng::GameObject* figure = eng::GameObject::Create("Contestant");
    figure->transform().SetPosition(at);
    eng::CharacterMesh::Create(*eng::Skeleton::Create(*figure), eng::Mannequin::Contestant(number));
    return &figure->transform();
}

// The game's own contestants in their numbered tracksuits.
std::vector<eng::Transform*> BuildCharacters(int count) {
    BuildStage();
    std::vector<eng::Transform*> figures;
    // Numbers start at 1 while slots start at 0, so a crowd of 456 wears 1 to 456.
    for (int i = 0; i < count; ++i) figures.push_back(Contestant(i + 1, CrowdSlot(i)));
    return figures;
}

// A few contestants filling the view, as through the scope: numbers on chest and back must read.
std::vector<eng::Transform*> BuildCloseUp(int count) {
    BuildStage({0, 1.6f, -2.2f}, {0, 1.1f, 3});
    std::vector<eng::Transform*> figures;
    for (int i = 0; i < count; ++i) {
        // Three to a row, at x -0.9, 0 and 0.9. Six figures make two rows, at z 1.0 and 2.6;
        // figure 4, for example, stands at x 0 in the second.
        const float x = static_cast<float>(i % 3 - 1) * 0.9f, z = 1.0f + static_cast<float>(i / 3) * 1.6f;
        eng::Transform* figure = Contestant(100 + 37 * i, {x, 0, z});
        if (i % 2 == 1) figure->SetRotation(eng::Rotation::Euler(0, 180, 0));  // chests to the camera, and backs
        figures.push_back(figure);
    }
    return figures;
}
#endif

using CrowdBuilder = std::vector<eng::Transform*> (*)(int);

// Shared body of the frame cases: attach a world, build the scene, warm up, time the frames,
// report, detach. The name is used only for the screenshot file.
void RunCrowd(benchmark::State& state, CrowdBuilder build, const char* name) {
    eng::SdlBackend* backend = Backend();
    if (backend == nullptr) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    vorn::test::TestWorld world;
    backend->Attach(world.world());
    const std::vector<eng::Transform*> figures = build(static_cast<int>(state.range(0)));
    // Starting rotations are kept so that each turn is worked out from them and rounding does not
    // build up. Figures that were built facing away also stay opposite to the others.
    std::vector<eng::Quat> facing;
    for (const eng::Transform* f : figures) facing.push_back(f->rotation());
    const auto turn = [&](float yaw) {
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i]->SetRotation(facing[i] * eng::Rotation::Euler(0, yaw, 0));
    };
    world.Step(3);  // uploads and first frames out of the way
    float yaw = 0;
    for (auto _ : state) {
        yaw += 1.5f;  // every figure moves, as animated characters do
        turn(yaw);
        world.world().Frame(vorn::test::TestWorld::kFrame);
    }
    // These describe the last frame drawn, so they are copied into the counters before the
    // optional screenshot draws another one.
    const eng::RenderStats& stats = backend->renderer().lastStats();
    // The rate divides the iterations by the measured time, which is wall time because the cases
    // ask for UseRealTime. Processor time alone would leave out any waiting and overstate the fps.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // To look at the frame: VORN_BENCH_SCREENSHOT=folder writes one PNG per case.
    if (const char* folder = std::getenv("VORN_BENCH_SCREENSHOT")) {
        turn(0);  // the same picture whatever the iteration count
        world.world().Frame(vorn::test::TestWorld::kFrame);
        // The case name and count form the file name, such as boxes456.png, so the two crowd sizes
        // do not overwrite each other.
        eng::Screenshot::Save(std::string(folder) + "/" + name + std::to_string(state.range(0)) + ".png");
    }
    // The backend outlives this function but the world does not, so they are separated before the
    // world is destroyed on return.
    backend->Detach(world.world());
}

void BM_StageFrame(benchmark::State& state) { RunCrowd(state, BuildEmptyStage, "stage"); }
BENCHMARK(BM_StageFrame)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_CrowdFrame(benchmark::State& state) { RunCrowd(state, BuildCrowd, "boxes"); }
// The same scene at two sizes, two and a half rows and nineteen, shows how the cost grows with the
// number of figures.
BENCHMARK(BM_CrowdFrame)->Arg(60)->Arg(456)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

#if VORN_BENCH_WITH_ANIM
void BM_CharacterCrowdFrame(benchmark::State& state) { RunCrowd(state, BuildCharacters, "characters"); }
BENCHMARK(BM_CharacterCrowdFrame)->Arg(60)->Arg(456)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_CharacterCloseUp(benchmark::State& state) { RunCrowd(state, BuildCloseUp, "closeup"); }
BENCHMARK(BM_CharacterCloseUp)->Arg(6)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
#endif

}  // namespace
