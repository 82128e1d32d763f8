#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below,
// interactable false disables the selectables below, blocksRaycasts false
// lets pointer events pass through the subtree.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng
