#pragma once
// The tutorial's own canvas ("TutorialCanvas"): a hand that slides over a double arrow above "DRAG TO AIM",
// and a hand lifting off a pulsing ring above "RELEASE TO FIRE". Each hint group is driven by its component
// (DragToAimParent, ReleaseToFireParent); the canvas draws over the aim area and never takes a touch, so the
// gesture it teaches reaches the aim area underneath.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class TutorialHints {
public:
    static constexpr const char* kCanvasName = "TutorialCanvas";
    static constexpr const char* kDragHintName = "DragToAimParent";
    static constexpr const char* kReleaseHintName = "ReleaseToFireParent";
    static constexpr const char* kHandSprite = "Tutorial_Hand";
    static constexpr const char* kDragClip = "HandSlide";
    static constexpr const char* kReleaseClip = "HandLift";
    // Over the aim area and the HUD's words, under the wallet and the result screens.
    static constexpr int kSortingOrder = 12;

    // Registers the hand sprite; calling it again changes nothing.
    static void Register();
    // The canvas at the scene root with both hints under it.
    static eng::GameObject* Build(eng::Transform* parent);
};

}  // namespace vorn
