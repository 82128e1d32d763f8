#include "app/autoplay/TapTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/tutorial/TutorialCompleteParent.h"
#include "game/ui/MainMenu_TouchToStartArea.h"

namespace vorn::app {
namespace {

// A finger on a large surface goes where nothing else is drawn over it.
std::optional<eng::Vec2> FreeSpotOf(const eng::GameObject& go) {
    const auto* rect = go.GetComponent<eng::RectTransform>();
    if (rect == nullptr || rect->screenRect().empty()) return std::nullopt;
    return TapTable::FreeSpot(go, rect->screenRect());
}

std::optional<eng::Vec2> RectCentre(const eng::GameObject& go) {
    const auto* rect = go.GetComponent<eng::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const eng::UiRect r = rect->screenRect();
    if (r.empty()) return std::nullopt;
    return r.center();
}

}  // namespace

const std::vector<TapTable::Row>& TapTable::Rows() {
    static const std::vector<Row> rows = {
        Row::For<MainMenu_TouchToStartArea>("MainMenu_TouchToStartArea", Action::TapArea),
        Row::For<TutorialCompleteParent>("TutorialCompleteParent", Action::TapButton),
    };
    return rows;
}

std::optional<TapTable::Tap> TapTable::Find(const eng::Scene& scene, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        for (const eng::Component* c : row.find(scene)) {
            if (std::optional<eng::Vec2> point = PointFor(*c, row.action)) return Tap{row.name, *point};
        }
    }
    return std::nullopt;
}

std::optional<eng::Vec2> TapTable::PointFor(const eng::Component& component, Action action) {
    const eng::GameObject& go = component.gameObject();
    if (!go.activeInHierarchy()) return std::nullopt;
    if (action == Action::TapArea) return FreeSpotOf(go);
    for (const eng::Button* button : go.GetComponentsInChildren<eng::Button>()) {
        if (!button->enabled() || !button->IsInteractable()) continue;
        std::optional<eng::Vec2> point = RectCentre(button->gameObject());
        if (point && Reaches(button->gameObject(), *point)) return point;
    }
    return std::nullopt;
}

std::optional<eng::Vec2> TapTable::FreeSpot(const eng::GameObject& target, const eng::UiRect& area,
                                            std::optional<eng::Vec2> preferred) {
    if (preferred && area.Contains(*preferred) && Reaches(target, *preferred)) return preferred;
    static constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (float y : kSpots) {
        for (float x : kSpots) {
            const eng::Vec2 p = area.PointAt({x, y});
            if (Reaches(target, p)) return p;
        }
    }
    return std::nullopt;
}

bool TapTable::Reaches(const eng::GameObject& target, eng::Vec2 point) {
    for (const eng::GameObject* hit = eng::EventSystem::RaycastTop(point); hit != nullptr;) {
        if (hit == &target) return true;
        const eng::Transform* parent = hit->transform().parent();
        hit = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return false;
}

}  // namespace vorn::app
