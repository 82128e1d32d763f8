#pragma once
// The level shell's overlay templates, laid out on the 1080 x 1920 reference: the wallet (top right, shown in
// menus and on the result), the in-level HUD (target headers, the words in the middle, the score, the kills
// still required, the magazine count) and the level timer (top centre). Each is a canvas of its own, spawned at
// the scene root. Also the two small templates they spawn: the number over a target and the flying coin.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class ShellPrefabs {
public:
    static constexpr std::string_view kMoneyCanvasName = "MoneyCanvas";
    static constexpr std::string_view kHUDName = "HUD";
    static constexpr std::string_view kTimerTextName = "TimerText";
    static constexpr std::string_view kTargetHeaderName = "TargetHeader";
    static constexpr std::string_view kCoinIconName = "CoinIcon";

    // Drawing order: the HUD under the timer, the wallet over both (it also sits over the menus).
    static constexpr int kHUDSortingOrder = 10;
    static constexpr int kTimerSortingOrder = 11;
    static constexpr int kMoneySortingOrder = 20;

    // Clip names of the animations the components play.
    static constexpr const char* kBumpClip = "Bump";
    static constexpr const char* kActionClip = "ActionPop";
    static constexpr const char* kInfoClip = "InfoFade";
    static constexpr const char* kRegularTickClip = "RegularTick";
    static constexpr const char* kWarningTickClip = "WarningTick";

    static void Register();
    static eng::GameObject* BuildMoneyCanvas(eng::Transform* parent);
    static eng::GameObject* BuildHUD(eng::Transform* parent);
    static eng::GameObject* BuildTimerText(eng::Transform* parent);
    static eng::GameObject* BuildTargetHeader(eng::Transform* parent);
    static eng::GameObject* BuildCoinIcon(eng::Transform* parent);
};

}  // namespace vorn
