#pragma once
// A headless level stage for the scopes and the touch input: a real preference file and data folder (so the
// aim catalogue and unlock state are real), a portrait screen, the scope prefabs, and helpers for a main
// camera, a walkable ground, contestants, pointer input and the aim assets. No test may log an error.
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "tests/game/economy/EconomyWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::test {

class ScopeScene : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    void SetUp() override {
        eng::Screen::SetSize(kScreenWidth, kScreenHeight);
        ContestantPrefab::Register();
        ScopePrefabs::Register();
        eng::Log::BeginCapture();
    }

    void TearDown() override {
        for (const eng::Log::Line& line : eng::Log::EndCapture()) {
            EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
        }
        eng::Screen::SetSize(kScreenWidth, kScreenHeight);
    }

    // The default aim and two others, all white except as given; only the default starts unlocked.
    static void AuthorAims() {
        WriteAsset("AimData/android/Aim_00_Target", Aim("Target", "[1, 1, 1, 1]"));
        WriteAsset("AimData/android/Aim_01_Bat", Aim("Bat", "[0.15, 0.25, 0.35, 0.4]"));
        WriteAsset("AimData/android/Aim_02_Nimitz", Aim("Nimitz", "[0.3, 0.9, 0.3, 1]"));
    }

    static std::string Aim(const std::string& id, const std::string& color) {
        return R"({"id": ")" + id + R"(", "aimName": ")" + id + R"(", "aimSprite": "Reticle_)" + id +
               R"(", "aimColor": )" + color + R"(, "collectCount": 100, "price": 300})";
    }

    // The main camera, at `position` looking at `target`.
    static eng::Camera& MakeCamera(const eng::Vec3& position, const eng::Vec3& target) {
        eng::GameObject* go = eng::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        go->transform().LookAt(target);
        auto* cam = go->AddComponent<eng::Camera>();
        cam->fieldOfView = 60;
        return *cam;
    }

    // A 60 x 60 m walkable ground with its top at y = 0.
    static void MakeGround() {
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 60});
        ground->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), {60, 1, 60}, true);
    }

    // A contestant at `position` facing the camera side (-z).
    static Gamer& SpawnGamer(const eng::Vec3& position) {
        eng::GameObject* go = eng::Instantiate(ContestantPrefab::kName, position, eng::Rotation::Euler(0, 180, 0));
        return *go->GetComponent<Gamer>();
    }

    static eng::BoxCollider& MakeBox(const std::string& name, const eng::Vec3& position, const eng::Vec3& size) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        return *box;
    }

    template <class T>
    static T& Spawn(std::string_view prefab) {
        eng::GameObject* go = eng::Instantiate(prefab);
        T* found = go != nullptr ? go->GetComponentInChildren<T>(true) : nullptr;
        if (found == nullptr) throw std::runtime_error("the prefab lacks the component");
        return *found;
    }

    void Pointer(eng::PointerEvent::Type type, eng::Vec2 at) {
        eng::Input::PushPointer({type, 0, at, 0});
        flow.Step();
    }
    void Press(eng::Vec2 at) { Pointer(eng::PointerEvent::Type::Down, at); }
    void Move(eng::Vec2 at) { Pointer(eng::PointerEvent::Type::Move, at); }
    void Release(eng::Vec2 at) { Pointer(eng::PointerEvent::Type::Up, at); }

    FlowWorld flow;
};

}  // namespace vorn::test
