/*
 * Builds the settings panel as a tree of UI objects and returns its root. Build creates the body
 * first, then passes its transform to one helper per section: the header, an option row for each
 * entry of a small table, and the consent button. The helpers share no state; they place objects
 * and attach the game components that react to a press. A new option needs a table entry and room
 * for its row within the panel's fixed height.
 */
#include "content/scenes/shell/SettingsPanelLayout.h"

#include "content/scenes/shell/MenuIcons.h"
#include "content/prefabs/MenuWidgets.h"
#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ToggleType.h"
#include "game/ui/menu/GDPRButton.h"
#include "game/ui/menu/MainMenu_BackButton.h"
#include "game/ui/menu/MainMenu_Panel.h"
#include "game/ui/menu/MainMenu_ToggleArea.h"

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;
using W = MenuWidgets;

const Vec2 kTop{0.5f, 1};
const Vec2 kCentre{0.5f, 0.5f};
constexpr float kRowWidth = 780, kRowHeight = 170;
constexpr float kBoxSize = 118;

struct OptionRow {
    const char* name;
    const char* caption;
    ToggleType type;
    eng::SpriteHandle (*icon)();
    float y;  // from the panel's top
};

// The whole row is the switch: a thumb anywhere on it flips the option.
void BuildOption(eng::Transform& panel, const OptionRow& row) {
    eng::GameObject* go = W::Rect(row.name, panel, kTop, kCentre, {0, row.y}, {kRowWidth, kRowHeight});
    eng::Image* body = W::Panel(*go, Color(1, 1, 1, 0.07f), 30);
    body->raycastTarget = true;
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = body;

    eng::GameObject* icon = W::Rect("Icon", go->transform(), {0, 0.5f}, kCentre, {80, 0}, {84, 84});
    W::Icon(*icon, row.icon(), Palette::kGuardPink);
    // The label runs from 150 to 590 across the row, and the box starts at 780 - 95 - 59 = 626, so
    // a longer caption has 36 units to grow into.
    eng::GameObject* label = W::Rect("Label", go->transform(), {0, 0.5f}, {0, 0.5f}, {150, 0}, {440, 100});
    W::Label(*label, row.caption, 48, eng::TextAnchor::MiddleLeft);

    eng::GameObject* box = W::Rect("Box", go->transform(), {1, 0.5f}, kCentre, {-95, 0}, Vec2(kBoxSize));
    W::Panel(*box, Color(1, 1, 1, 0.35f), 26);
    eng::GameObject* inner = W::Fill("Inner", box->transform());
    eng::RectTransform::Of(*inner).Stretch(eng::Vec4(6));
    W::Panel(*inner, Color(0.02f, 0.02f, 0.04f, 0.85f), 21);
    eng::GameObject* mark = W::Rect("CheckMark", box->transform(), kCentre, kCentre, {0, 4}, Vec2(kBoxSize * 0.86f));
    eng::Image* tick = W::Icon(*mark, MenuIcons::Tick(), Palette::kTeal);

    // The component is given the row's button and tick image, so both must exist by now.
    auto* toggle = go->AddComponent<MainMenu_ToggleArea>();
    toggle->toggleType = row.type;
    toggle->toggleButton = button;
    toggle->checkMark = tick;
}

void BuildHeader(eng::Transform& panel) {
    // The title box covers 170 to 730 of the panel's 900 width and the back button 30 to 160; a
    // box wider than 580 would overlap the button.
    eng::GameObject* title = W::Rect("Title", panel, kTop, kCentre, {0, -100}, {560, 110});
    W::Label(*title, "SETTINGS", 76, eng::TextAnchor::MiddleCenter);
    eng::GameObject* rule = W::Rect("Rule", panel, kTop, kCentre, {0, -168}, {kRowWidth, 6});
    W::Panel(*rule, Palette::kGuardPink, 3);

    eng::GameObject* back = W::Rect("BackButton", panel, {0, 1}, kCentre, {95, -100}, {130, 130});
    W::RoundButton(*back, 130, MenuIcons::Back());
    back->AddComponent<MainMenu_BackButton>();
}

// Under the panel rather than in it: most players never see it, and the panel should not look empty for them.
void BuildConsent(eng::Transform& panel) {
    eng::GameObject* go = W::Rect("GDPRButton", panel, {0.5f, 0}, kTop, {0, -40}, {620, 124});
    W::PillButton(*go, Palette::kGlass, "PRIVACY SETTINGS", 46);
    go->AddComponent<GDPRButton>();
}

}  // namespace

eng::GameObject* SettingsPanelLayout::Build(eng::Transform& panels) {
    // The 60 upwards balances the consent button hanging below: the body reaches from 400 above
    // the middle to 280 below it, and the button ends 444 below.
    eng::GameObject* panel = W::Rect("SettingsPanel", panels, kCentre, kCentre, {0, 60}, {kWidth, kHeight});
    // The panel's body takes stray touches, so nothing behind it reacts.
    W::Panel(*panel, Palette::kPanelBody, 48)->raycastTarget = true;
    panel->AddComponent<MainMenu_Panel>()->panelType = PanelType::Settings;

    BuildHeader(panel->transform());
    // Each offset is to a row's centre. At 170 high the rows cover 215 to 385 and 415 to 585 below
    // the top, with 30 between them and 95 left at the bottom.
    const OptionRow rows[] = {
        {"BloodFXToggle", "BLOOD EFFECTS", ToggleType::BloodFX, &MenuIcons::Drop, -300},
        {"MusicToggle", "MUSIC", ToggleType::Music, &MenuIcons::Note, -500},
    };
    for (const OptionRow& row : rows) BuildOption(panel->transform(), row);
    BuildConsent(panel->transform());
    return panel;
}

}  // namespace vorn
