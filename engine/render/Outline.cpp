/*
 * Lists the outline in RenderList while it is enabled, keeping the slot for its removal.
 */
#include "engine/render/Outline.h"

#include "engine/render/RenderList.h"

namespace eng {

void Outline::OnEnable() { RenderList<Outline>::Add(this, listSlot_); }
void Outline::OnDisable() { RenderList<Outline>::Remove(listSlot_); }

}  // namespace eng
