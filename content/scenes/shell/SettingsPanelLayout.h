#pragma once
// The settings panel: its title, the back button, the two option switches (blood effects, music) and, under the
// panel, the privacy-consent button that only players in a protected region see.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class SettingsPanelLayout {
public:
    static constexpr float kWidth = 900;
    static constexpr float kHeight = 680;

    // The panel, under `panels` (the menu's panel group).
    static eng::GameObject* Build(eng::Transform& panels);
};

}  // namespace vorn
