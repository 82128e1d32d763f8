/*
 * Puts the requested number and suit colour onto the Gamer on the same object when the component
 * wakes, and does nothing without a Gamer.
 */
#include "content/scenes/kit/ContestantDresser.h"

#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Mannequin.h"
#include "game/characters/Gamer.h"

namespace vorn {

void ContestantDresser::Awake() {
    Gamer* gamer = GetComponent<Gamer>();
    if (gamer == nullptr) return;
    if (look.number >= 0) gamer->ID = look.number;
    eng::CharacterMesh* mesh = gamer->GetComponentInChildren<eng::CharacterMesh>(true);
    if (mesh == nullptr || !look.Changes()) return;
    eng::Mannequin m = mesh->look();
    // A mannequin whose own number is negative keeps it, though the Gamer's ID has changed.
    if (look.number >= 0 && m.number >= 0) m.number = look.number;
    if (look.suit) m.palette.suit = m.palette.legs = *look.suit;
    mesh->SetLook(m);
}

}  // namespace vorn
