/*
 * Lists the mesh renderer in RenderList while it is enabled, keeping the slot for its removal.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderList.h"

namespace eng {

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this, listSlot_); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(listSlot_); }

}  // namespace eng
