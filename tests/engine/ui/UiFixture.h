/*
 * Sets up the screen, the canvas and the pointer input that the UI tests share. The screen is half
 * the reference size, so two reference units make one pixel. A test starts with MakeCanvas and
 * hangs objects below it with Make. The pointer helpers queue an event and then step the world, so
 * its effects can be checked as soon as they return.
 */
#pragma once
// A headless world with helpers to build canvases and place UI objects in
// reference units (1080 x 1920) from the canvas's bottom-left corner.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::test {

class UiTest : public ::testing::Test {
public:
    void SetUp() override { eng::Screen::SetSize(540, 960); }
    // The screen size is static state, so a test that changes it must not pass it on to the next.
    void TearDown() override { eng::Screen::SetSize(540, 960); }

protected:
    static eng::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->AddComponent<eng::CanvasScaler>();
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

public:
    // Public and static so that free helper functions outside the fixture can place objects too.
    template <class T = eng::Image>
    static T* Make(const std::string& name, eng::Component& parent, eng::Vec2 min, eng::Vec2 size) {
        eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
        T* c = go->AddComponent<T>();
        // With anchors and pivot at zero, min is the offset from the parent's bottom-left corner;
        // nested objects therefore add up their offsets.
        eng::RectTransform::Of(*go).Set({0, 0}, {0, 0}, {0, 0}, min, size);
        return c;
    }

protected:
    static void Push(eng::PointerEvent::Type type, eng::Vec2 at, int button = 0) {
        eng::Input::PushPointer({type, 0, at, button});
    }
    void Press(eng::Vec2 at, int button = 0) { Push(eng::PointerEvent::Type::Down, at, button), world.Step(); }
    void Move(eng::Vec2 at) { Push(eng::PointerEvent::Type::Move, at), world.Step(); }
    void Release(eng::Vec2 at, int button = 0) { Push(eng::PointerEvent::Type::Up, at, button), world.Step(); }
    // Press and release fall into separate steps, as two frames of real input would.
    void Tap(eng::Vec2 at) { Press(at), Release(at); }

    TestWorld world;
};

}  // namespace vorn::test
