#pragma once
// The tutorial's reward screen ("TutorialCompleteParent"): a dark veil, a star over "TUTORIAL COMPLETE", the
// coins earned with the result screen's count-up block (CoinEarningsArea), and a NEXT button. Built inside the
// level shell's result slot; the in-level object it hides when it opens, and where the coins fly (the wallet's
// icon; none, and they rise and vanish), are handed in.
namespace eng {
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace vorn {

class TutorialCompleteParent;

class TutorialRewardScreen {
public:
    static constexpr const char* kName = "TutorialCompleteParent";
    static TutorialCompleteParent* Build(eng::Transform& slot, eng::GameObject* deactivateCanvas,
                                         eng::RectTransform* coinTarget = nullptr);
};

}  // namespace vorn
