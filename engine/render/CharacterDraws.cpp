// The character hook of the draw list. With engine/anim in the build, every
// CharacterMesh part is drawn with its bone's world matrix (parts that share a
// mesh across a crowd fall into one instanced batch); without it, characters
// are whatever MeshRenderers their objects carry.
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"

#if VORN_RENDER_WITH_ANIM
#include "engine/anim/CharacterMesh.h"
#endif

namespace eng {

#if VORN_RENDER_WITH_ANIM

namespace {

template <class F>
void ForEachCharacter(F&& visit) {
    World& world = World::Current();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (CharacterMesh* c : scene->FindObjectsOfType<CharacterMesh>()) {
            if (c->isActiveAndEnabled()) visit(*c);
        }
    }
}

}  // namespace

void DrawList::CollectCharacters(uint32_t mask) {
    ForEachCharacter([&](const CharacterMesh& character) {
        if (!((mask >> character.gameObject().layer()) & 1u)) return;
        for (const auto& part : character.parts()) {
            const Transform* bone = part.bone.get();
            if (bone == nullptr || !bone->gameObject().activeInHierarchy()) continue;
            AddMesh(part.mesh, bone->localToWorldMatrix(), Color(1), Color(0), false);
        }
    });
}

void DrawList::AddCharacterOutlineParts(const Outline& outline, OutlineDraw& draw) {
    for (const CharacterMesh* character : outline.gameObject().GetComponentsInChildren<CharacterMesh>()) {
        for (const auto& part : character->parts()) {
            const Transform* bone = part.bone.get();
            if (bone == nullptr || !part.mesh || part.mesh->indices.empty()) continue;
            draw.parts.push_back(DrawBatch{part.mesh, {DrawInstance{bone->localToWorldMatrix()}}});
        }
    }
}

#else

void DrawList::CollectCharacters(uint32_t) {}
void DrawList::AddCharacterOutlineParts(const Outline&, OutlineDraw&) {}

#endif

}  // namespace eng
