#pragma once
// What a character looks like: a palette and a few accessories, turned into one
// low-poly mesh per bone in that bone's own space (the renderer draws each with
// its bone's world matrix, so the figure bends with the skeleton), plus the
// digits of a tracksuit number, which every figure shares. Looks are
// built to read at phone size through a scope: saturated suits, a big head and
// a strong outline; a whole figure stays under kTriangleBudget triangles.
#include "engine/anim/Bone.h"
#include "engine/mesh/MeshData.h"

#include <string>
#include <vector>

namespace eng {

enum class MaskShape : uint8_t { None, Circle, Triangle, Square };
enum class Headwear : uint8_t { None, ShortHair, LongHair, Bun, Cap, Hood, Helmet };

struct MannequinPalette {
    Color skin{0.93f, 0.74f, 0.6f, 1};
    Color suit{0.1f, 0.55f, 0.55f, 1};  // torso and sleeves
    Color legs{0.1f, 0.55f, 0.55f, 1};
    Color trim{1, 1, 1, 1};              // number, vest, tie, belt, stripes, cap brim
    Color hair{0.12f, 0.08f, 0.05f, 1};  // hair, beard, or the helmet's shell
    Color hands{0.93f, 0.74f, 0.6f, 1};
    Color shoes{0.95f, 0.95f, 0.95f, 1};
    Color mask{0.05f, 0.05f, 0.06f, 1};  // face plate, glasses, eye sockets
    Color symbol{1, 1, 1, 1};            // the shape on a guard's mask

    bool operator==(const MannequinPalette&) const = default;
};

// One digit of a tracksuit number: the shared mesh of that digit, placed on the chest bone.
struct NumberDigit {
    int digit;     // 0..9, the BuildDigit mesh
    Mat4 offset;   // from the digit mesh's space to the chest bone's
    float height;  // metres, for skipping digits too small to see
};

class Mannequin {
public:
    static constexpr int kTriangleBudget = 450;

    MannequinPalette palette;
    Headwear headwear = Headwear::ShortHair;
    bool facePlate = false;              // a mask over the face, in the mask colour
    MaskShape symbol = MaskShape::None;  // drawn on the face plate
    int number = -1;                     // tracksuit number on chest and back (0..999); -1 for none
    bool glasses = false;
    bool beard = false;
    bool skull = false;  // eye sockets and ribs
    bool vest = false;
    bool tie = false;
    bool belt = false;
    bool stripes = false;  // down the outside of sleeves and legs
    bool cape = false;

    bool operator==(const Mannequin&) const = default;

    // A contestant in the teal tracksuit with its number.
    static Mannequin Contestant(int number);
    // A guard in the pink suit, hooded, with the black mask showing `shape`.
    static Mannequin Guard(MaskShape shape);
    // The player as a guard (the default skin).
    static Mannequin Soldier();
    // The player skins, by skin id: 0 the guard soldier, then front man, joker,
    // dark lord, inquisitor, mercenary, boss, teacher, lola, skelly. Wraps.
    static Mannequin Skin(int index);

    // The mesh of one bone in its local space; empty if the bone shows nothing.
    MeshData BuildBone(Bone bone) const;
    // Equal for two looks whose meshes of this bone are equal, so they can share it.
    // The number is no part of it: contestants differ only in their NumberDigits.
    std::string MeshKey(Bone bone) const;
    // The number on back and chest, three digits each (none without a number).
    // Every number is drawn with the ten shared digit meshes, so a numbered
    // crowd stays a few instanced batches; the digits take the trim colour.
    std::vector<NumberDigit> NumberDigits() const;
    // A seven-segment block digit in white, one unit wide and 1.6 tall around
    // the origin, facing -Z (readable from behind the figure).
    static MeshData BuildDigit(int digit);
};

}  // namespace eng
