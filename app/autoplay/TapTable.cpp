/*
 * Works out the bot's next tap from an ordered table of screens. Find walks the rows in order and,
 * for the components each row finds, asks for a point: somewhere on the component's own rectangle,
 * the centre of a button on or under it, or the centre of the first usable button in a preference
 * list. Every route ends in Reaches, a raycast that must land on the thing to tap, so a covered
 * button yields no point. The preference lists depend on whether video offers are taken, and that
 * setting is fixed when a table is built.
 */
#include "app/autoplay/TapTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimation.h"
#include "game/ads/WatchAdButton.h"
#include "game/levels/tutorial/TutorialCompleteParent.h"
#include "game/ui/offers/GameOfferCanvas.h"
#include "game/ui/result/LevelComplete.h"
#include "game/ui/menu/MainMenu_NormalPlay_Button.h"
#include "game/ui/menu/MainMenu_TouchToStartArea.h"
#include "game/ui/offers/RatingPopup.h"
#include "game/ui/result/SkinProgressCanvas.h"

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

// An unset reference becomes a null entry, which ChoiceOf passes over, so a screen without that
// offer needs no list of its own.
const eng::Button* ButtonOf(const eng::Ref<WatchAdButton>& ad) { return ad ? ad->button() : nullptr; }

using Buttons = std::vector<const eng::Button*>;

// The result: the extra coins or the skip for a video, else on without them (Retry replays a lost level).
Buttons ResultChoices(const LevelComplete& s, BotOffers offers) {
    // The video buttons are left out here rather than put last, so a declining bot cannot fall
    // back on one when the plain buttons are unavailable.
    if (offers == BotOffers::Decline) return {s.noThanksButton.get(), s.nextButton.get(), s.retryButton.get()};
    // The plain buttons stay in the list as a way on when a video button is hidden, partly covered
    // or skipped by the caller.
    return {ButtonOf(s.rewarded_ExtraMoneyButton), ButtonOf(s.rewarded_skipButton), s.nextButton.get(),
            s.noThanksButton.get(), s.retryButton.get()};
}

// The skin panel: an unlocked skin is put on either way; a video buys points or the unlock.
Buttons SkinChoices(const SkinProgressCanvas& s, BotOffers offers) {
    if (offers == BotOffers::Decline) return {s.useButton.get(), s.nextButton.get(), s.noThanksButton.get()};
    return {ButtonOf(s.watchAdButton_unlock), ButtonOf(s.watchAdButton_progress), s.useButton.get(),
            s.nextButton.get(), s.noThanksButton.get()};
}

// The bonus level for a video, else on to the next regular level.
Buttons OfferChoices(const GameOfferCanvas& s, BotOffers offers) {
    if (offers == BotOffers::Decline) return {s.noThanksButton.get()};
    return {ButtonOf(s.watchAdButton), s.noThanksButton.get()};
}

Buttons RatingChoices(const RatingPopup& s, BotOffers offers) {
    if (offers == BotOffers::Decline) return {s.laterButton.get(), s.closeButton.get()};
    return {s.rateButton.get(), s.laterButton.get()};
}

// Row order is priority: when RatingPopup and LevelComplete could both be tapped, the popup gets
// the tap. The lambdas hold `offers` by value because the rows outlive this call.
std::vector<TapTable::Row> MakeRows(BotOffers offers) {
    using Row = TapTable::Row;
    return {
        Row::For<MainMenu_TouchToStartArea>("MainMenu_TouchToStartArea", TapTable::Action::TapArea),
        // From the hardcore challenge's level on, the regular level starts from its play button.
        Row::For<MainMenu_NormalPlay_Button>("MainMenu_NormalPlay_Button", TapTable::Action::TapButton),
        Row::For<TutorialCompleteParent>("TutorialCompleteParent", TapTable::Action::TapButton),
        Row::Choice<RatingPopup>("RatingPopup", [offers](const RatingPopup& s) { return RatingChoices(s, offers); }),
        Row::Choice<LevelComplete>("LevelComplete", [offers](const LevelComplete& s) { return ResultChoices(s, offers); }),
        Row::Choice<SkinProgressCanvas>("SkinProgressCanvas",
                                        [offers](const SkinProgressCanvas& s) { return SkinChoices(s, offers); }),
        Row::Choice<GameOfferCanvas>("GameOfferCanvas",
                                     [offers](const GameOfferCanvas& s) { return OfferChoices(s, offers); }),
    };
}

// The choices come straight from a screen's fields, not from a search for active objects, so a
// button hidden on a visible screen has to be ruled out here.
bool Tappable(const eng::Button& button) {
    return button.enabled() && button.IsInteractable() && button.gameObject().activeInHierarchy();
}

}  // namespace

const std::vector<TapTable::Row>& TapTable::Rows(BotOffers offers) {
    // Both tables are built on the first call, whichever one is asked for, and last until the
    // program ends, so callers may keep the returned reference.
    static const std::vector<Row> watch = MakeRows(BotOffers::Watch);
    static const std::vector<Row> decline = MakeRows(BotOffers::Decline);
    return offers == BotOffers::Watch ? watch : decline;
}

std::optional<TapTable::Tap> TapTable::Find(const eng::Scene& scene, const std::vector<Row>& rows, const Skip& skip) {
    SceneScan scan;
    return Find(scan, scene, rows, skip);
}

std::optional<TapTable::Tap> TapTable::Find(SceneScan& scan, const eng::Scene& scene, const std::vector<Row>& rows,
                                            const Skip& skip) {
    for (const Row& row : rows) {
        for (const eng::Component* c : row.find(scan, scene)) {
            if (row.action == Action::TapChoice) {
                // A row made with Row::For has no `choices`, and calling an empty std::function
                // would throw.
                if (!c->gameObject().activeInHierarchy() || !row.choices) continue;
                if (std::optional<Tap> tap = ChoiceOf(row.choices(*c), skip)) {
                    // The log name joins screen and button: row "LevelComplete" and an object
                    // named "Next" give "LevelComplete Next".
                    tap->name = row.name + " " + tap->name;
                    return tap;
                }
            } else if (std::optional<eng::Vec2> point = PointFor(*c, row.action)) {
                // The target here is the component's object even when the point lies on a child
                // button, and `skip` is not consulted; only choices can be skipped.
                return Tap{row.name, *point, &c->gameObject()};
            }
        }
    }
    return std::nullopt;
}

std::optional<TapTable::Tap> TapTable::ChoiceOf(const std::vector<const eng::Button*>& choices, const Skip& skip) {
    for (const eng::Button* button : choices) {
        if (button == nullptr || !Tappable(*button)) continue;
        const eng::GameObject& go = button->gameObject();
        // An empty Skip tests false, so the default argument passes over nothing.
        if (skip && skip(go)) continue;
        // A plain button needs only its centre free, but a video button must also pass the corner
        // checks, or the next choice is tried.
        if (IsAdvert(go) && !FullyReachable(go)) continue;
        const std::optional<eng::Vec2> point = RectCentre(go);
        if (point && Reaches(go, *point)) return Tap{go.name(), *point, &go};
    }
    return std::nullopt;
}

bool TapTable::IsAdvert(const eng::GameObject& button) { return button.GetComponent<WatchAdButton>() != nullptr; }

bool TapTable::FullyReachable(const eng::GameObject& target) {
    const auto* rect = target.GetComponent<eng::RectTransform>();
    if (rect == nullptr || rect->screenRect().empty()) return false;
    const eng::UiRect r = rect->screenRect();
    // Fractions of the rectangle: on a 200 by 100 button, {0.15, 0.2} lies 30 along the width and
    // 20 along the height. The first spot that fails ends the check.
    static constexpr eng::Vec2 kSpots[] = {{0.5f, 0.5f}, {0.15f, 0.2f}, {0.85f, 0.2f}, {0.15f, 0.8f}, {0.85f, 0.8f}};
    for (const eng::Vec2 spot : kSpots) {
        if (!Reaches(target, r.PointAt(spot))) return false;
    }
    return true;
}

std::optional<eng::Vec2> TapTable::PointFor(const eng::Component& component, Action action) {
    const eng::GameObject& go = component.gameObject();
    if (!go.activeInHierarchy()) return std::nullopt;
    if (action == Action::TapArea) return FreeSpotOf(go);
    for (const eng::Button* button : go.GetComponentsInChildren<eng::Button>()) {
        if (!button->enabled() || !button->IsInteractable()) continue;
        std::optional<eng::Vec2> point = RectCentre(button->gameObject());
        // The hit must belong to this button, not merely to the component's object, so a button
        // covered by another part of the same screen is passed over for the next one.
        if (point && Reaches(button->gameObject(), *point)) return point;
    }
    return std::nullopt;
}

std::optional<eng::Vec2> TapTable::FreeSpot(const eng::GameObject& target, const eng::UiRect& area,
                                            std::optional<eng::Vec2> preferred) {
    if (preferred && area.Contains(*preferred) && Reaches(target, *preferred)) return preferred;
    // Both axes use this order, x changing fastest: (0.5, 0.5), (0.35, 0.5), (0.65, 0.5) and so on
    // across the middle before y moves to 0.35. A fully covered area costs all 49 raycasts.
    static constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (float y : kSpots) {
        for (float x : kSpots) {
            const eng::Vec2 p = area.PointAt({x, y});
            if (Reaches(target, p)) return p;
        }
    }
    return std::nullopt;
}

// Climbs from the topmost hit towards the root looking for `target`. A label inside a button
// counts as the button, while a panel drawn over it from another branch climbs past without a
// match. With nothing under the point the loop never starts and the answer is false.
bool TapTable::Reaches(const eng::GameObject& target, eng::Vec2 point) {
    for (const eng::GameObject* hit = eng::EventSystem::RaycastTop(point); hit != nullptr;) {
        if (hit == &target) return true;
        const eng::Transform* parent = hit->transform().parent();
        hit = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return false;
}

}  // namespace vorn::app
