#include "engine/anim/Mannequin.h"

#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

namespace eng {
namespace {

constexpr Color kBlack{0.05f, 0.05f, 0.06f, 1};
constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr int kLimbSides = 6;
constexpr int kHeadSides = 8;

Mat4 At(const Vec3& position, const Vec3& degrees = Vec3(0), const Vec3& scale = Vec3(1)) {
    const Mat4 r = glm::mat4_cast(Rotation::Euler(degrees));
    return glm::scale(glm::translate(Mat4(1), position) * r, scale);
}

// Adds triangle a, b, c wound so that it faces away from `inside`.
void Face(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& inside) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const bool outward = glm::dot(glm::cross(pc - pa, pb - pa), pa - inside) > 0;
    m.indices.insert(m.indices.end(), {a, outward ? b : c, outward ? c : b});
}

// A limb or neck: kLimbSides faces round +Y from `bottom` radius at -length / 2
// to `top` at +length / 2. Each cap is a fan of kLimbSides - 2 triangles, and a
// cap that always sits inside another part is left out.
MeshData Prism(float bottom, float top, float length, const Color& color, bool bottomCap, bool topCap) {
    MeshData m;
    const float h = 0.5f * length, step = 2.0f * std::numbers::pi_v<float> / kLimbSides;
    const auto ring = [&](float r, float y, bool side) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j < kLimbSides; ++j) {
            const float a = static_cast<float>(j) * step;
            const Vec3 p(r * std::cos(a), y, r * std::sin(a));
            m.vertices.push_back({p, side ? glm::normalize(Vec3(p.x, 0, p.z)) : Vec3(0, y > 0 ? 1 : -1, 0), color});
        }
        return base;
    };
    const uint32_t low = ring(bottom, -h, true), high = ring(top, h, true);
    const auto n = static_cast<uint32_t>(kLimbSides);
    for (uint32_t j = 0; j < n; ++j) {
        const uint32_t k = (j + 1) % n;
        Face(m, low + j, low + k, high + k, Vec3(0));
        Face(m, low + j, high + k, high + j, Vec3(0));
    }
    for (const auto& [cap, r, y] : {std::tuple(bottomCap, bottom, -h), std::tuple(topCap, top, h)}) {
        if (!cap) continue;
        const uint32_t base = ring(r, y, false);
        for (uint32_t j = 1; j + 1 < n; ++j) Face(m, base, base + j, base + j + 1, Vec3(0, -y, 0));
    }
    return m;
}

// Drops the triangles among indices [first, last) whose corners all lie
// inside the convex `hull`: hidden for good, they would only cost time.
void DropInside(MeshData& m, size_t first, size_t last, const MeshData& hull) {
    std::vector<Vec4> planes;  // outward normal and offset
    for (size_t t = 0; t + 2 < hull.indices.size(); t += 3) {
        const Vec3 a = hull.vertices[hull.indices[t]].position, b = hull.vertices[hull.indices[t + 1]].position;
        const Vec3 c = hull.vertices[hull.indices[t + 2]].position;
        const Vec3 n = glm::cross(c - a, b - a);
        if (glm::dot(n, n) > 1e-12f) planes.emplace_back(glm::normalize(n), -glm::dot(glm::normalize(n), a));
    }
    const auto inside = [&](uint32_t i) {
        const Vec3 p = m.vertices[i].position;
        return std::all_of(planes.begin(), planes.end(),
                           [&](const Vec4& q) { return glm::dot(Vec3(q), p) + q.w < -1e-4f; });
    };
    std::vector<uint32_t> kept;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (t < first || t >= last || !(inside(a) && inside(b) && inside(c))) kept.insert(kept.end(), {a, b, c});
    }
    m.indices = std::move(kept);
}

// A one-sided decal facing +Z (front) or -Z (back), centred at `centre`.
void Decal(MeshData& m, const Vec3& centre, float width, float height, bool front, const Color& color) {
    m.Append(Primitives::Plane(width, height, color), At(centre, Vec3(front ? 90 : -90, 0, 0)));
}

// A decal facing +X or -X (the outside of a limb).
void SideDecal(MeshData& m, const Vec3& centre, float height, float depth, bool right, const Color& color) {
    m.Append(Primitives::Plane(height, depth, color), At(centre, Vec3(0, 0, right ? -90 : 90)));
}

// ---- block digits: seven segments per digit ----

// Segments a..g as (centre u, centre v, width, height) in a digit cell of 1 x 1.6.
constexpr std::array<std::array<float, 4>, 7> kSegments = {{
    {0, 0.7f, 1, 0.2f},          // a: top
    {0.4f, 0.4f, 0.2f, 0.8f},    // b: top right
    {0.4f, -0.4f, 0.2f, 0.8f},   // c: bottom right
    {0, -0.7f, 1, 0.2f},         // d: bottom
    {-0.4f, -0.4f, 0.2f, 0.8f},  // e: bottom left
    {-0.4f, 0.4f, 0.2f, 0.8f},   // f: top left
    {0, 0, 1, 0.2f},             // g: middle
}};
// Bit i lights segment a + i.
constexpr std::array<uint8_t, 10> kDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The number's three digits in a row centred at `centre`, readable from the
// side they face; `cell` is a digit's width.
void Number(std::vector<NumberDigit>& out, int number, const Vec3& centre, float cell, bool front) {
    const std::string text = fmt::format("{:03}", number % 1000);
    const float mirror = front ? -1.0f : 1.0f;  // seen from the front, the figure's +X is the viewer's left
    // A digit mesh faces -Z; turned half round about Y it faces +Z and stays readable.
    const Vec3 turn(0, front ? 180.0f : 0.0f, 0);
    for (size_t d = 0; d < text.size(); ++d) {
        const float u0 = (static_cast<float>(d) - 1.0f) * cell * 1.4f;
        out.push_back({text[d] - '0', At(centre + Vec3(mirror * u0, 0, 0), turn, Vec3(cell)), cell * 1.6f});
    }
}

// An outlined shape on a mask plate facing +Z: the shape, then a smaller one in the plate's colour.
void Symbol(MeshData& m, MaskShape shape, const Vec3& centre, const Color& color, const Color& plate) {
    if (shape == MaskShape::None) return;
    const int sides = shape == MaskShape::Circle ? 12 : shape == MaskShape::Triangle ? 3 : 4;
    const float turn = shape == MaskShape::Triangle ? 90.0f : shape == MaskShape::Square ? 45.0f : 0.0f;
    const float radius = shape == MaskShape::Triangle ? 0.075f : 0.062f;
    const float lift = shape == MaskShape::Triangle ? -0.012f : 0.0f;  // a triangle's centre sits low
    for (const auto& [r, c, dz] : {std::tuple(radius, color, 0.0f), std::tuple(radius * 0.62f, plate, 0.002f)}) {
        const Mat4 at = At(centre + Vec3(0, lift, dz)) * At(Vec3(0), Vec3(0, 0, turn)) * At(Vec3(0), Vec3(90, 0, 0));
        m.Append(Primitives::Disc(r, c, sides), at);
    }
}

// ---- bones ----

bool CoversHead(Headwear h) { return h == Headwear::Hood || h == Headwear::Helmet; }

void Head(const Mannequin& look, MeshData& m) {
    const MannequinPalette& p = look.palette;
    const float headR = Bones::Info(Bone::Head).radius;
    const Vec3 centre = Bones::Info(Bone::Head).centre;
    MeshData face;  // the bare head, whose inside hides much of the hair
    switch (look.headwear) {
        case Headwear::Hood:
            m.Append(Primitives::Sphere(headR + 0.025f, p.suit, kHeadSides, 6), At(centre + Vec3(0, 0.01f, -0.015f)));
            break;
        case Headwear::Helmet:
            m.Append(Primitives::Sphere(headR + 0.02f, p.hair, kHeadSides, 6), At(centre + Vec3(0, 0.01f, 0)));
            m.Append(Primitives::Frustum(0.2f, 0.14f, 0.08f, p.hair, kLimbSides), At(Vec3(0, 0.03f, -0.01f)));
            break;
        default:
            face.Append(Primitives::Sphere(headR, p.skin, kHeadSides, 6), At(centre));
            m.Append(face);
            break;
    }
    const MeshData hair = Primitives::Sphere(headR + 0.008f, p.hair, kHeadSides, 4);
    MeshData scalp;  // short hair: the face hides part of it and it hides part of the face
    switch (look.headwear) {
        case Headwear::ShortHair:
        case Headwear::LongHair:
        case Headwear::Bun:
            scalp.Append(hair, At(centre + Vec3(0, 0.025f, -0.025f)));
            m.Append(scalp);
            break;
        case Headwear::Cap:
            m.Append(hair, At(centre + Vec3(0, 0.045f, 0), Vec3(0), Vec3(1.02f, 0.7f, 1.02f)));
            m.Append(Primitives::Box(Vec3(0.2f, 0.02f, 0.12f), p.hair), At(centre + Vec3(0, 0.06f, 0.15f)));
            break;
        default:
            break;
    }
    if (look.headwear == Headwear::LongHair) {
        m.Append(Primitives::Box(Vec3(0.27f, 0.3f, 0.07f), p.hair), At(centre + Vec3(0, -0.1f, -0.1f)));
    }
    if (look.headwear == Headwear::Bun) {
        m.Append(Primitives::Sphere(0.06f, p.hair, 6, 4), At(centre + Vec3(0, 0.13f, -0.09f)));
    }
    const float front = centre.z + headR + (CoversHead(look.headwear) ? 0.02f : 0.0f);
    if (look.facePlate) {
        m.Append(Primitives::Box(Vec3(0.2f, 0.22f, 0.03f), p.mask), At(centre + Vec3(0, -0.01f, front - centre.z)));
        Symbol(m, look.symbol, Vec3(0, centre.y - 0.01f, front + 0.016f), p.symbol, p.mask);
    }
    const Vec3 eyes(0, centre.y + 0.02f, front);
    if (look.glasses) m.Append(Primitives::Box(Vec3(0.22f, 0.045f, 0.02f), p.mask), At(eyes));
    if (look.skull) {
        for (float x : {-0.05f, 0.05f})
            m.Append(Primitives::Box(Vec3(0.05f, 0.05f, 0.02f), p.mask), At(eyes + Vec3(x, 0, 0)));
    }
    if (look.beard) m.Append(Primitives::Box(Vec3(0.2f, 0.1f, 0.09f), p.hair), At(centre + Vec3(0, -0.09f, 0.09f)));
    if (!face.indices.empty() && !scalp.indices.empty()) {
        const size_t faceEnd = face.indices.size(), scalpEnd = faceEnd + scalp.indices.size();
        DropInside(m, faceEnd, scalpEnd, face);
        DropInside(m, 0, faceEnd, scalp);
    }
}

constexpr Vec3 kChestSize(0.38f, 0.27f, 0.21f);
constexpr Vec3 kChestCentre(0, 0.12f, 0);

// How far in front of (and behind) the chest's centre its decals lie.
float ChestSurface(const Mannequin& look) { return 0.5f * kChestSize.z + 0.002f + (look.vest ? 0.01f : 0.0f); }

void Chest(const Mannequin& look, MeshData& m) {
    const MannequinPalette& p = look.palette;
    const Vec3 centre = kChestCentre;
    m.Append(Primitives::Box(kChestSize, p.suit), At(centre));
    const float surface = ChestSurface(look);
    if (look.vest) {
        m.Append(Primitives::Box(kChestSize + Vec3(0.02f, -0.03f, 0.02f), p.trim), At(centre - Vec3(0, 0.015f, 0)));
    }
    if (look.tie) {
        Decal(m, centre + Vec3(0, 0.01f, surface), 0.1f, 0.25f, true, kWhite);
        Decal(m, centre + Vec3(0, 0.0f, surface + 0.002f), 0.04f, 0.22f, true, p.trim);
    }
    if (look.skull) {
        for (float y : {-0.07f, -0.01f, 0.05f}) Decal(m, centre + Vec3(0, y, surface), 0.26f, 0.025f, true, p.trim);
        Decal(m, centre + Vec3(0, -0.01f, surface + 0.001f), 0.03f, 0.2f, true, p.trim);
    }
    if (look.cape) m.Append(Primitives::Box(Vec3(0.36f, 0.58f, 0.02f), p.trim), At(Vec3(0, -0.08f, -0.125f)));
}

bool IsRight(Bone bone) { return Bones::Index(bone) > Bones::Index(Bones::Mirror(bone)); }

struct LimbShape {
    float top, bottom;   // radii at the joint and at the far end
    bool sleeve;         // suit colour, else legs colour
    bool farCap = true;  // false where the next part's end always covers it (shin into foot)
};

void Limb(const Mannequin& look, Bone bone, const LimbShape& shape, MeshData& m) {
    const BoneInfo& info = Bones::Info(bone);
    const Color& color = shape.sleeve ? look.palette.suit : look.palette.legs;
    m.Append(Prism(shape.bottom, shape.top, info.length, color, shape.farCap, true), At(info.centre));
    if (look.stripes) {
        const bool right = IsRight(bone);
        const float x = 0.5f * (shape.top + shape.bottom) + 0.004f;
        SideDecal(m, info.centre + Vec3(right ? x : -x, 0, 0), info.length * 0.95f, 0.025f, right, look.palette.trim);
    }
}

}  // namespace

MeshData Mannequin::BuildBone(Bone bone) const {
    const MannequinPalette& p = palette;
    MeshData m;
    m.name = std::string(Bones::Info(bone).name);
    switch (bone) {
        case Bone::Hips:
            m.Append(Primitives::Box(Vec3(0.32f, 0.22f, 0.2f), p.legs));
            if (belt) m.Append(Primitives::Box(Vec3(0.33f, 0.045f, 0.21f), p.trim), At(Vec3(0, 0.07f, 0)));
            break;
        case Bone::Spine:
            m.Append(Primitives::Box(Vec3(0.3f, 0.2f, 0.18f), p.suit), At(Vec3(0, 0.08f, 0)));
            if (cape) m.Append(Primitives::Box(Vec3(0.34f, 0.2f, 0.02f), p.trim), At(Vec3(0, 0.06f, -0.125f)));
            break;
        case Bone::Chest:
            Chest(*this, m);
            break;
        case Bone::Neck:
            // Its ends are inside the chest and the head.
            m.Append(Prism(0.055f, 0.055f, 0.12f, CoversHead(headwear) ? p.suit : p.skin, false, false),
                     At(Vec3(0, 0.04f, 0)));
            break;
        case Bone::Head:
            Head(*this, m);
            break;
        case Bone::UpperArmL:
        case Bone::UpperArmR:
            Limb(*this, bone, {0.057f, 0.046f, true}, m);
            break;
        case Bone::LowerArmL:
        case Bone::LowerArmR:
            Limb(*this, bone, {0.046f, 0.038f, true}, m);
            break;
        case Bone::HandL:
        case Bone::HandR:
            m.Append(Primitives::Box(Vec3(0.07f, 0.11f, 0.045f), p.hands), At(Vec3(0, -0.055f, 0)));
            break;
        case Bone::UpperLegL:
        case Bone::UpperLegR:
            Limb(*this, bone, {0.08f, 0.062f, false}, m);
            break;
        case Bone::LowerLegL:
        case Bone::LowerLegR:
            Limb(*this, bone, {0.062f, 0.048f, false, false}, m);
            break;
        case Bone::FootL:
        case Bone::FootR:
            m.Append(Primitives::Box(Vec3(0.11f, 0.08f, 0.25f), p.shoes), At(Vec3(0, -0.04f, 0.05f)));
            break;
    }
    return m;
}

std::vector<NumberDigit> Mannequin::NumberDigits() const {
    std::vector<NumberDigit> digits;
    if (number < 0) return digits;
    const float surface = ChestSurface(*this);
    // Big on the back for the scope; a badge on the left breast.
    Number(digits, number, kChestCentre + Vec3(0, 0.01f, -surface), 0.06f, false);
    Number(digits, number, kChestCentre + Vec3(-0.095f, 0.06f, surface), 0.028f, true);
    return digits;
}

MeshData Mannequin::BuildDigit(int digit) {
    MeshData m;
    m.name = fmt::format("Digit{}", digit);
    const uint8_t lit = kDigits[static_cast<size_t>(((digit % 10) + 10) % 10)];
    for (size_t s = 0; s < kSegments.size(); ++s) {
        if ((lit & (1u << s)) == 0) continue;
        const auto& [u, v, w, h] = kSegments[s];
        Decal(m, Vec3(u, v, 0), w, h, false, Color(1));
    }
    return m;
}

std::string Mannequin::MeshKey(Bone bone) const {
    auto c = [](const Color& v) { return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}", v.r, v.g, v.b, v.a); };
    const MannequinPalette& p = palette;
    // The number is not in any bone's mesh (NumberDigits), so a crowd shares every bone.
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", Bones::Index(bone), c(p.skin),
                       c(p.suit), c(p.legs), c(p.trim), c(p.hair), c(p.hands), c(p.shoes), c(p.mask), c(p.symbol),
                       static_cast<int>(headwear), facePlate, static_cast<int>(symbol), glasses, beard, skull, vest,
                       tie, belt, stripes, cape);
}

// ---- looks ----

Mannequin Mannequin::Contestant(int number) {
    // Skin and hair vary with the number so a crowd is not one clone.
    static constexpr std::array<Color, 4> kSkins = {Color{0.96f, 0.8f, 0.66f, 1}, Color{0.85f, 0.64f, 0.47f, 1},
                                                    Color{0.62f, 0.42f, 0.28f, 1}, Color{0.42f, 0.28f, 0.18f, 1}};
    static constexpr std::array<Color, 3> kHair = {Color{0.08f, 0.06f, 0.05f, 1}, Color{0.35f, 0.2f, 0.1f, 1},
                                                   Color{0.75f, 0.6f, 0.3f, 1}};
    Mannequin m;
    const int n = number < 0 ? 0 : number;
    m.palette.suit = m.palette.legs = Color{0.0f, 0.62f, 0.56f, 1};
    m.palette.trim = kWhite;
    m.palette.shoes = kWhite;
    m.palette.skin = m.palette.hands = kSkins[static_cast<size_t>(n % 4)];
    m.palette.hair = kHair[static_cast<size_t>((n / 4) % 3)];
    m.headwear = n % 7 == 3 ? Headwear::Bun : Headwear::ShortHair;
    m.number = number;
    return m;
}

Mannequin Mannequin::Guard(MaskShape shape) {
    Mannequin m;
    m.palette.suit = m.palette.legs = Color{0.95f, 0.18f, 0.5f, 1};
    m.palette.hands = m.palette.shoes = m.palette.trim = kBlack;
    m.palette.mask = kBlack;
    m.palette.symbol = kWhite;
    m.headwear = Headwear::Hood;
    m.facePlate = true;
    m.symbol = shape;
    m.belt = true;
    return m;
}

// The triangle is the soldiers' rank.
Mannequin Mannequin::Soldier() { return Guard(MaskShape::Triangle); }

Mannequin Mannequin::Skin(int index) {
    constexpr int kSkinCount = 10;
    Mannequin m;
    MannequinPalette& p = m.palette;
    switch (((index % kSkinCount) + kSkinCount) % kSkinCount) {
        case 0:  // the guard soldier
            return Soldier();
        case 1:  // front man: all black, hooded, a dark faceted mask
            m = Guard(MaskShape::None);
            m.palette.suit = m.palette.legs = Color{0.09f, 0.09f, 0.1f, 1};
            m.palette.mask = Color{0.28f, 0.28f, 0.32f, 1};
            m.cape = true;
            return m;
        case 2:  // joker: purple suit, green hair, pale face, green waistcoat
            p.suit = p.legs = Color{0.5f, 0.15f, 0.75f, 1};
            p.skin = p.hands = Color{0.97f, 0.96f, 0.92f, 1};
            p.hair = Color{0.25f, 0.85f, 0.2f, 1};
            p.trim = Color{0.3f, 0.75f, 0.25f, 1};
            p.shoes = Color{0.3f, 0.1f, 0.4f, 1};
            m.vest = true;
            return m;
        case 3:  // dark lord: black helmet and cape
            p.suit = p.legs = p.hair = p.hands = p.shoes = Color{0.06f, 0.06f, 0.07f, 1};
            p.trim = Color{0.12f, 0.12f, 0.14f, 1};
            p.mask = Color{0.22f, 0.22f, 0.25f, 1};
            m.headwear = Headwear::Helmet;
            m.facePlate = m.cape = m.belt = true;
            return m;
        case 4:  // inquisitor: grey armour with red cape, belt and stripes
            p.suit = p.legs = Color{0.22f, 0.22f, 0.26f, 1};
            p.hair = p.hands = p.shoes = Color{0.12f, 0.12f, 0.14f, 1};
            p.trim = Color{0.85f, 0.1f, 0.1f, 1};
            p.mask = kBlack;
            m.headwear = Headwear::Helmet;
            m.facePlate = m.cape = m.belt = m.stripes = true;
            return m;
        case 5:  // mercenary: olive with a vest, cap, beard and shades
            p.suit = Color{0.36f, 0.42f, 0.2f, 1};
            p.legs = Color{0.55f, 0.46f, 0.3f, 1};
            p.trim = Color{0.3f, 0.22f, 0.12f, 1};
            p.hair = Color{0.27f, 0.2f, 0.12f, 1};
            p.shoes = Color{0.2f, 0.15f, 0.1f, 1};
            p.skin = p.hands = Color{0.82f, 0.6f, 0.45f, 1};
            m.headwear = Headwear::Cap;
            m.vest = m.beard = m.glasses = m.belt = true;
            return m;
        case 6:  // boss: navy suit, white shirt, red tie, dark glasses
            p.suit = p.legs = Color{0.1f, 0.13f, 0.35f, 1};
            p.trim = Color{0.85f, 0.08f, 0.12f, 1};
            p.shoes = kBlack;
            p.hair = Color{0.3f, 0.3f, 0.32f, 1};
            m.tie = m.glasses = true;
            return m;
        case 7:  // teacher: mustard cardigan, grey bun, glasses
            p.suit = Color{0.88f, 0.62f, 0.12f, 1};
            p.legs = Color{0.38f, 0.26f, 0.18f, 1};
            p.hair = Color{0.75f, 0.75f, 0.76f, 1};
            p.shoes = Color{0.3f, 0.2f, 0.12f, 1};
            p.mask = Color{0.35f, 0.2f, 0.1f, 1};
            m.headwear = Headwear::Bun;
            m.glasses = true;
            return m;
        case 8:  // lola: red dress, long blonde hair, gold belt
            p.suit = p.legs = p.shoes = Color{0.92f, 0.1f, 0.22f, 1};
            p.hair = Color{0.98f, 0.82f, 0.3f, 1};
            p.trim = Color{0.95f, 0.75f, 0.2f, 1};
            m.headwear = Headwear::LongHair;
            m.belt = true;
            return m;
        default:  // skelly: bones on black
            p.suit = p.legs = kBlack;
            p.skin = p.hands = p.shoes = p.trim = Color{0.93f, 0.92f, 0.85f, 1};
            m.headwear = Headwear::None;
            m.skull = m.stripes = true;
            return m;
    }
}

}  // namespace eng
