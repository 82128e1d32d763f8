/*
 * Builds a hidden strip of text on its own canvas, shows it once the delay is over and destroys
 * the whole object kSeconds later. ShowAfter fixes both times up front from the unscaled clock and
 * Update compares them with it, so the caller has nothing to close.
 */
#include "sdk/review/ThanksNote.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace sdk {

ThanksNote* ThanksNote::ShowAfter(double delay) {
    eng::GameObject* root = eng::GameObject::Create(kObjectName);
    root->AddComponent<eng::CanvasScaler>();
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
    eng::KeepAlive(root);

    // Hidden until the store answers; only the note's panel shows, the rest of the screen stays the game's.
    eng::GameObject* panel = eng::GameObject::Create("Note", &root->transform());
    auto* back = panel->AddComponent<eng::Image>();
    back->sprite = eng::SpriteFactory::RoundedRect(96, 96, 40);
    back->type = eng::Image::Type::Sliced;
    back->color = eng::Color(0.1f, 0.1f, 0.13f, 0.92f);
    back->raycastTarget = false;
    eng::RectTransform::Of(*panel).Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {820, 130});
    auto* label = eng::GameObject::Create("Text", &panel->transform())->AddComponent<eng::Text>();
    eng::RectTransform::Of(label->gameObject()).Stretch();
    label->text = kText;
    label->fontSize = 50;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    panel->SetActive(false);

    // Sits on the root rather than the panel, so hiding the panel leaves the object that carries
    // Update active.
    auto* note = root->AddComponent<ThanksNote>();
    note->showAt_ = eng::Time::unscaledTime() + delay;
    note->hideAt_ = note->showAt_ + kSeconds;
    return note;
}

bool ThanksNote::visible() const {
    // The panel is found by position: it must stay the root's first child.
    const eng::GameObject* panel = gameObject().ChildObject(0);
    return panel != nullptr && panel->activeSelf();
}

void ThanksNote::Update() {
    const double now = eng::Time::unscaledTime() + 1e-9;
    // Tested first, so a frame that jumps past both times removes the note without flashing it.
    // Asked at 10.0 with a delay of 0.25, it shows from 10.25 and goes at 12.25.
    if (now >= hideAt_) {
        eng::Destroy(&gameObject());
    } else if (now >= showAt_ && !visible()) {
        gameObject().ChildObject(0)->SetActive(true);
    }
}

}  // namespace sdk
