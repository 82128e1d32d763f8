// Mannequin looks: every preset dresses every bone within the triangle budget,
// looks differ where they should and crowds share what they can.
#include "engine/anim/Mannequin.h"
#include "tests/engine/anim/CharacterFixture.h"

#include <set>
#include <string>
#include <vector>

using eng::Bone;
using eng::Mannequin;
using eng::MaskShape;

namespace {

struct Preset {
    std::string name;
    Mannequin look;
};

std::vector<Preset> Presets() {
    std::vector<Preset> presets = {
        {"Contestant 7", Mannequin::Contestant(7)},
        {"Contestant 888", Mannequin::Contestant(888)},  // the most lit segments
        {"Guard circle", Mannequin::Guard(MaskShape::Circle)},
        {"Guard triangle", Mannequin::Guard(MaskShape::Triangle)},
        {"Guard square", Mannequin::Guard(MaskShape::Square)},
        {"Soldier", Mannequin::Soldier()},
    };
    for (int i = 0; i < 10; ++i) presets.push_back({"Skin " + std::to_string(i), Mannequin::Skin(i)});
    return presets;
}

// A cheap digest of what a mesh would draw.
double Digest(const eng::MeshData& m) {
    double d = static_cast<double>(m.vertices.size());
    for (const eng::Vertex& v : m.vertices) {
        d += 3.1 * v.color.r + 5.3 * v.color.g + 7.7 * v.color.b + 0.37 * v.position.x + 0.71 * v.position.y +
             0.13 * v.position.z;
    }
    return d;
}

TEST(Mannequin, EveryPresetDressesEveryBoneWithinTheBudget) {
    for (const Preset& preset : Presets()) {
        SCOPED_TRACE(preset.name);
        size_t triangles = 0;
        for (int i = 0; i < eng::kBoneCount; ++i) {
            const eng::MeshData mesh = preset.look.BuildBone(eng::Bones::At(i));
            EXPECT_GT(mesh.triangleCount(), 0u) << eng::Bones::Info(eng::Bones::At(i)).name;
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                const eng::Vertex& a = mesh.vertices[mesh.indices[t]];
                const eng::Vertex& b = mesh.vertices[mesh.indices[t + 1]];
                const eng::Vertex& c = mesh.vertices[mesh.indices[t + 2]];
                // Flat shaded, wound counter-clockwise from outside (left-handed).
                const eng::Vec3 face = glm::cross(c.position - a.position, b.position - a.position);
                ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-3f);
                if (glm::length(face) > 1e-9f) {
                    ASSERT_GT(glm::dot(face, a.normal), 0.0f);
                }
            }
            triangles += mesh.triangleCount();
        }
        EXPECT_LE(triangles, static_cast<size_t>(Mannequin::kTriangleBudget));
    }
}

TEST(Mannequin, TheTenSkinsAndTheGuardRanksLookDifferent) {
    std::set<double> digests;
    for (int i = 0; i < 10; ++i) {
        double d = 0;
        for (int b = 0; b < eng::kBoneCount; ++b) d += Digest(Mannequin::Skin(i).BuildBone(eng::Bones::At(b)));
        digests.insert(d);
        for (int j = 0; j < i; ++j) EXPECT_FALSE(Mannequin::Skin(i) == Mannequin::Skin(j)) << i << " vs " << j;
    }
    EXPECT_EQ(digests.size(), 10u);
    EXPECT_TRUE(Mannequin::Skin(0) == Mannequin::Soldier());
    EXPECT_TRUE(Mannequin::Skin(10) == Mannequin::Skin(0));

    std::set<double> masks;
    for (MaskShape s : {MaskShape::Circle, MaskShape::Triangle, MaskShape::Square}) {
        masks.insert(Digest(Mannequin::Guard(s).BuildBone(Bone::Head)));
    }
    EXPECT_EQ(masks.size(), 3u);
}

TEST(Mannequin, NumbersAreBlockDigitsOnTheChest) {
    // Each lit segment is one quad (two triangles) on the back and one on the chest.
    const auto chest = [](int n) { return Mannequin::Contestant(n).BuildBone(Bone::Chest).triangleCount(); };
    const size_t ones = chest(111), eights = chest(888), sevens = chest(777);
    EXPECT_EQ(eights - ones, 2u * 2u * 3u * (7u - 2u));
    EXPECT_EQ(sevens - ones, 2u * 2u * 3u * (3u - 2u));
    EXPECT_EQ(chest(5) - chest(-1), 2u * 2u * (6u + 6u + 5u)) << "005: numbers are padded to three digits";

    // The number is drawn on both sides of the torso.
    const eng::MeshData numbered = Mannequin::Contestant(888).BuildBone(Bone::Chest);
    eng::Vec3 lo, hi;
    numbered.Bounds(lo, hi);
    EXPECT_GT(hi.z, 0.1f);
    EXPECT_LT(lo.z, -0.1f);
}

class CharacterMeshTest : public vorn::test::CharacterFixture {};

TEST_F(CharacterMeshTest, PartsFollowTheBonesAndTheFigureIsHumanSized) {
    auto* mesh = eng::CharacterMesh::Create(*skeleton, Mannequin::Guard(MaskShape::Square));
    ASSERT_EQ(mesh->parts().size(), static_cast<size_t>(eng::kBoneCount));
    EXPECT_LE(mesh->triangleCount(), static_cast<size_t>(Mannequin::kTriangleBudget));
    eng::Vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < mesh->parts().size(); ++i) {
        const eng::BoneMesh& part = mesh->parts()[i];
        ASSERT_EQ(part.bone.get(), skeleton->bone(eng::Bones::At(static_cast<int>(i))));
        for (const eng::Vertex& v : part.mesh->vertices) {
            const eng::Vec3 p = part.bone->TransformPoint(v.position);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    EXPECT_NEAR(lo.y, 0.0f, 0.015f) << "soles on the ground";
    EXPECT_NEAR(hi.y, 1.8f, 0.06f);
    EXPECT_GT(hi.z, 0.15f) << "toes and mask face +Z";
    EXPECT_LT(hi.x - lo.x, 0.7f);
}

TEST_F(CharacterMeshTest, ContestantsShareEveryMeshButTheirNumber) {
    // 1 and 49 get the same skin tone and hair, so only the numbered chest differs.
    auto* first = eng::CharacterMesh::Create(*skeleton, Mannequin::Contestant(1));
    eng::GameObject* other = eng::GameObject::Create("Other");
    auto* second = eng::CharacterMesh::Create(*eng::Skeleton::Create(*other), Mannequin::Contestant(49));
    for (size_t i = 0; i < first->parts().size(); ++i) {
        const bool chest = eng::Bones::At(static_cast<int>(i)) == Bone::Chest;
        EXPECT_EQ(first->parts()[i].mesh == second->parts()[i].mesh, !chest) << i;
    }
    // A new look (a shop skin) replaces every part.
    const eng::MeshHandle oldHead = first->parts()[static_cast<size_t>(Bone::Head)].mesh;
    first->SetLook(Mannequin::Skin(5));
    EXPECT_NE(first->parts()[static_cast<size_t>(Bone::Head)].mesh, oldHead);
    EXPECT_TRUE(first->look() == Mannequin::Skin(5));
}

}  // namespace
