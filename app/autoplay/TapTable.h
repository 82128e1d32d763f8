#pragma once
// The screens the bot moves on by tapping: one row per component type with what a tap on it means. A row finds
// the shown components of its type and the point to tap, and only a point where that component is what a finger
// would hit (nothing else drawn over it). A new screen is one new row in TapTable.cpp.
#include "engine/core/Scene.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace vorn::app {

class TapTable {
public:
    enum class Action {
        TapArea,    // tap the component's own rectangle where nothing covers it (a touch-to-start surface)
        TapButton,  // tap the first shown, interactable button on or under the component's object
    };

    struct Row {
        std::string name;  // the component type, for the log
        Action action = Action::TapArea;
        // The shown components of the row's type in the scene.
        std::function<std::vector<eng::Component*>(const eng::Scene&)> find;

        template <class T>
        static Row For(std::string name, Action action) {
            return {std::move(name), action, [](const eng::Scene& scene) {
                        std::vector<eng::Component*> found;
                        for (T* c : scene.FindObjectsOfType<T>()) found.push_back(c);
                        return found;
                    }};
        }
    };

    struct Tap {
        std::string name;
        eng::Vec2 point{0.0f};
    };

    // The game's table.
    static const std::vector<Row>& Rows();
    // The first row, in table order, with something to tap now.
    static std::optional<Tap> Find(const eng::Scene& scene, const std::vector<Row>& rows = Rows());
    // Where the action would tap on `component`, if it can be tapped now.
    static std::optional<eng::Vec2> PointFor(const eng::Component& component, Action action);
    // The first point of `area`, from `preferred` on, then its centre, then a grid from the middle out, where a
    // finger reaches `target`.
    static std::optional<eng::Vec2> FreeSpot(const eng::GameObject& target, const eng::UiRect& area,
                                             std::optional<eng::Vec2> preferred = std::nullopt);
    // True when a finger at `point` reaches `target` (it, or something drawn under it, is the topmost hit).
    static bool Reaches(const eng::GameObject& target, eng::Vec2 point);
};

}  // namespace vorn::app
