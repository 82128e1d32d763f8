#pragma once
// The screens the bot moves on by tapping: one row per component type with what a tap on it means. A row finds
// the shown components of its type and the point to tap, and only a point where that component is what a finger
// would hit (nothing else drawn over it). A new screen is one new row in TapTable.cpp. On the screens that offer a
// rewarded video the bot either takes the offers or declines them; a watch-ad button is tapped only when the whole
// button can be reached, and given up for the screen's other choices once it has been tapped a few times in vain.
#include "app/autoplay/SceneScan.h"
#include "engine/core/Scene.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Component;
class GameObject;
}  // namespace eng

namespace vorn::app {

// What the bot does with an offer that costs a rewarded video (and with the rating prompt: rate or later).
enum class BotOffers { Watch, Decline };

class TapTable {
public:
    enum class Action {
        TapArea,    // tap the component's own rectangle where nothing covers it (a touch-to-start surface)
        TapButton,  // tap the first shown, interactable button on or under the component's object
        TapChoice,  // tap the first of the row's choices, in their order, that can be tapped now
    };

    // Buttons a tap may have to pass over: those tapped too often already.
    using Skip = std::function<bool(const eng::GameObject&)>;

    struct Row {
        std::string name;  // the component type, for the log
        Action action = Action::TapArea;
        // The shown components of the row's type in the scene.
        std::function<std::vector<eng::Component*>(SceneScan&, const eng::Scene&)> find;
        // TapChoice: the buttons of a found component, most wanted first (null entries are passed over).
        std::function<std::vector<const eng::Button*>(const eng::Component&)> choices;

        template <class T>
        static Row For(std::string name, Action action) {
            return {std::move(name), action, [](SceneScan& scan, const eng::Scene& scene) {
                        std::vector<eng::Component*> found;
                        for (T* c : scan.Active<T>(scene)) found.push_back(c);
                        return found;
                    }, {}};
        }

        template <class T>
        static Row Choice(std::string name, std::function<std::vector<const eng::Button*>(const T&)> pick) {
            Row row = For<T>(std::move(name), Action::TapChoice);
            row.choices = [pick = std::move(pick)](const eng::Component& c) { return pick(static_cast<const T&>(c)); };
            return row;
        }
    };

    struct Tap {
        std::string name;
        eng::Vec2 point{0.0f};
        const eng::GameObject* target = nullptr;  // what is tapped, for this frame only
    };

    // A watch-ad button tapped this often in one scene without effect is given up.
    static constexpr int kMaxAdvertTaps = 3;

    // The game's table, taking or declining the offers.
    static const std::vector<Row>& Rows(BotOffers offers = BotOffers::Decline);
    // The first row, in table order, with something to tap now; `scan` keeps the searches between calls.
    static std::optional<Tap> Find(SceneScan& scan, const eng::Scene& scene, const std::vector<Row>& rows = Rows(),
                                   const Skip& skip = {});
    // The same with fresh searches.
    static std::optional<Tap> Find(const eng::Scene& scene, const std::vector<Row>& rows = Rows(),
                                   const Skip& skip = {});
    // Where the action would tap on `component`, if it can be tapped now.
    static std::optional<eng::Vec2> PointFor(const eng::Component& component, Action action);
    // The first of `choices` that can be tapped now, and where.
    static std::optional<Tap> ChoiceOf(const std::vector<const eng::Button*>& choices, const Skip& skip = {});
    // True for the button of a rewarded-video offer.
    static bool IsAdvert(const eng::GameObject& button);
    // True when a finger reaches `target` at the centre of its rectangle and near each of its corners: nothing
    // covers any part of it.
    static bool FullyReachable(const eng::GameObject& target);
    // The first point of `area`, from `preferred` on, then its centre, then a grid from the middle out, where a
    // finger reaches `target`.
    static std::optional<eng::Vec2> FreeSpot(const eng::GameObject& target, const eng::UiRect& area,
                                             std::optional<eng::Vec2> preferred = std::nullopt);
    // True when a finger at `point` reaches `target` (it, or something drawn under it, is the topmost hit).
    static bool Reaches(const eng::GameObject& target, eng::Vec2 point);
};

}  // namespace vorn::app
