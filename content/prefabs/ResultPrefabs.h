#pragma once
// The screens after a level, laid out on the 1080 x 1920 reference in the menu's look: dark glass cards over a
// dimmed level, pink pills for going on, green pills with a play badge for what a rewarded video buys.
//
// "LevelComplete": the dimming veil, the win and loss headlines, the coin-earnings block (counter and coin), the
// extra-money advert button with its "+N", "No thanks", "Next", the skip advert button and "Retry".
// "SkinProgressCanvas": the next skin's portrait, name, progress bar with its percent or points, the popping
// "+N" earned, the progress and unlock advert buttons, "No thanks", "Next", "Use" and "Unlocked!".
// "GameOfferCanvas": the bonus game's name and line, a video area with the sample still, the advert button and
// "No thanks". "RatingPopup": a title, five stars, "Rate", "Later" and a close cross.
// Each is a full-screen object for the level shell's result slot, with its component's fields wired; the
// components hide what they must when they wake. The coin block's flight target (the wallet) lives in another
// canvas, so the shell wires it.
#include <string>
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class ResultPrefabs {
public:
    static constexpr std::string_view kLevelCompleteName = "LevelComplete";
    static constexpr std::string_view kSkinProgressName = "SkinProgressCanvas";
    static constexpr std::string_view kGameOfferName = "GameOfferCanvas";
    static constexpr std::string_view kRatingPopupName = "RatingPopup";

    // Clip names of the animations the components play.
    static constexpr const char* kBubbleClip = "AdBubble";
    static constexpr const char* kEarnedPopClip = "EarnedPop";
    // The four screens, and a portrait for every skin whose picture the sprite library lacks (content/art).
    static void Register();
    static eng::GameObject* BuildLevelComplete(eng::Transform* parent);
    static eng::GameObject* BuildSkinProgress(eng::Transform* parent);
    static eng::GameObject* BuildGameOffer(eng::Transform* parent);
    static eng::GameObject* BuildRatingPopup(eng::Transform* parent);
};

}  // namespace vorn
