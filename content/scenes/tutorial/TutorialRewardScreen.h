#pragma once
// The tutorial's reward screen ("TutorialCompleteParent"): a dark veil, a star over "TUTORIAL COMPLETE", the
// coins earned with their count-up, and a NEXT button. Built inside the level shell's result slot; the
// in-level object it hides when it opens is handed in.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class TutorialCompleteParent;

class TutorialRewardScreen {
public:
    static constexpr const char* kName = "TutorialCompleteParent";
    static constexpr const char* kCoinPrefab = "CoinIcon";

    static TutorialCompleteParent* Build(eng::Transform& slot, eng::GameObject* deactivateCanvas);
};

}  // namespace vorn
