/*
 * Builds the tutorial's reward screen under the given slot and wires its parts into a
 * TutorialCompleteParent, which it returns. Each section has a helper that creates its objects and
 * returns the one the screen component needs. The helpers hold no state and run no logic: opening
 * the screen, counting the coins and answering the button are left to the components. The coin
 * target passes through to the earnings block and may be null.
 */
#include "content/scenes/tutorial/TutorialRewardScreen.h"

#include "content/prefabs/ShellPrefabs.h"
#include "content/scenes/kit/Palette.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/levels/tutorial/TutorialCompleteParent.h"
#include "game/ui/result/CoinEarningsArea.h"

#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;

const Color kVeil{0.02f, 0.02f, 0.05f, 0.78f};

eng::GameObject* UiChild(const std::string& name, eng::Transform& parent, Vec2 position, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return go;
}

// Touches pass through unless asked otherwise; the veil and the button's face are the two images
// that take them.
eng::Image* AddImage(eng::GameObject& go, eng::SpriteHandle sprite, const Color& color, bool blocksTouches = false) {
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = blocksTouches;
    return image;
}

eng::Text* AddLabel(eng::GameObject& go, const std::string& text, float size, const Color& color) {
    auto* label = go.AddComponent<eng::Text>();
    label->text = text;
    label->font = eng::Font::kBold;
    label->fontSize = size;
    label->wrap = false;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->color = color;
    label->outline = true;
    label->outlineColor = Palette::kInk;
    label->outlineWidth = 4;
    label->raycastTarget = false;
    return label;
}

// With a corner radius of 28, the 64-pixel square keeps 8 straight pixels between its corners.
// Users set the image type to Sliced so that this middle stretches and the corners keep their
// shape; a plain image would distort them at 520 x 170.
eng::SpriteHandle Panel() { return eng::SpriteFactory::RoundedRect(64, 64, 28); }

// The veil takes every touch, so nothing under the screen reacts while it is up.
eng::GameObject* BuildBackground(eng::Transform& root) {
    eng::GameObject* go = eng::GameObject::Create("Background", &root);
    eng::RectTransform::Of(*go).Stretch();
    AddImage(*go, nullptr, kVeil, true);
    return go;
}

eng::GameObject* BuildSuccess(eng::Transform& root) {
    eng::GameObject* go = UiChild("SuccessParent", root, {0, 420}, {1000, 560});
    eng::GameObject* star = UiChild("Star", go->transform(), {0, 120}, {300, 300});
    AddImage(*star, eng::SpriteFactory::Star(256), Palette::kGold)->preserveAspect = true;
    AddLabel(*UiChild("Title", go->transform(), {0, -110}, {1000, 140}), "TUTORIAL COMPLETE", 96, Palette::kWhite);
    AddLabel(*UiChild("Subtitle", go->transform(), {0, -220}, {1000, 80}), "You are ready for the games", 52,
             Palette::kGuardPink);
    return go;
}

eng::GameObject* BuildEarnings(eng::Transform& root, eng::RectTransform* coinTarget) {
    eng::GameObject* go = UiChild("CoinEarningsArea", root, {0, -40}, {520, 170});
    AddImage(*go, Panel(), Palette::kGlass)->type = eng::Image::Type::Sliced;
    // The coin covers -210 to -90 and the number's box -90 to 210, so the pair is centred in the
    // block with no gap. Widening one means moving the other.
    eng::GameObject* coin = UiChild("Coin", go->transform(), {-150, 0}, {120, 120});
    AddImage(*coin, eng::SpriteFactory::Coin(128), Color(1))->preserveAspect = true;
    eng::GameObject* count = UiChild("EarnedText", go->transform(), {60, 0}, {300, 140});
    auto* earnings = go->AddComponent<CoinEarningsArea>();
    // The label starts at "0", so the block already reads correctly before the count begins.
    earnings->earnedText = AddLabel(*count, "0", 110, Palette::kGold);
    earnings->imagePrefab = std::string(ShellPrefabs::kCoinIconName);
    earnings->coinSound = eng::SoundBank::Get("coin");
    earnings->lerpPos = coinTarget;
    return go;
}

eng::Button* BuildNextButton(eng::Transform& root) {
    eng::GameObject* go = UiChild("NextButton", root, {0, -420}, {560, 170});
    // The face has to take touches itself, since the veil behind it would otherwise receive them.
    // The label on top lets them through, so a press on the word still reaches the face. No click
    // handler is set here; the button is handed to the screen component instead.
    eng::Image* face = AddImage(*go, Panel(), Palette::kGuardPink, true);
    face->type = eng::Image::Type::Sliced;
    AddLabel(*UiChild("Label", go->transform(), {0, 0}, {560, 170}), "NEXT", 96, Palette::kWhite);
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    return button;
}

}  // namespace

TutorialCompleteParent* TutorialRewardScreen::Build(eng::Transform& slot, eng::GameObject* deactivateCanvas,
                                                    eng::RectTransform* coinTarget) {
    eng::GameObject* root = eng::GameObject::Create(kName, &slot);
    eng::RectTransform::Of(*root).Stretch();
    // The veil comes first so that the other parts lie over it. Created last, it would cover them
    // and take the touches meant for the NEXT button.
    eng::GameObject* background = BuildBackground(root->transform());
    eng::GameObject* success = BuildSuccess(root->transform());
    eng::GameObject* earnings = BuildEarnings(root->transform(), coinTarget);
    eng::Button* next = BuildNextButton(root->transform());
    // Filled in before the component wakes: it hides the parts itself.
    auto* screen = root->AddComponent<TutorialCompleteParent>();
    screen->deactivateCanvas = deactivateCanvas;
    screen->background = background;
    screen->successParent = success;
    screen->coinEarningsArea = earnings;
    screen->nextButton = next;
    return screen;
}

}  // namespace vorn
