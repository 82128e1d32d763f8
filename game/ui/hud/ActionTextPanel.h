#pragma once
// The words in the middle of the screen: an action word ("Head Shot!", praise, "KILL THEM ALL!") and an info
// line (a contestant's elimination). Both labels start switched off; their animations show them, and every new
// word restarts its animation from the beginning.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {
class Text;
class UIAnimation;
}  // namespace eng

namespace vorn {

class ActionTextPanel : public eng::Component {
public:
    eng::Ref<eng::Text> infoText;
    eng::Ref<eng::Text> actionText;
    // Found on the labels when created.
    eng::Ref<eng::UIAnimation> infoTextAnimComp;
    eng::Ref<eng::UIAnimation> actionTextAnimComp;
    std::vector<std::string> successTexts{"Excellent!", "Great!", "Perfect!", "Awesome!"};

    // For authored callbacks.
    void OnHeadShot();
    void ShowActionText(const std::string& text);
    void ShowInfoText(const std::string& text);

protected:
    void Awake() override;

private:
    void OnSuccess();
    static void Show(eng::Text* label, eng::UIAnimation* anim, const std::string& text);
};

}  // namespace vorn
