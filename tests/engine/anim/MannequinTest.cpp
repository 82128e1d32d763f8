// Mannequin looks: every preset dresses every bone within the triangle budget,
// looks differ where they should, numbers read on chest and back, and crowds
// share what they can.
#include "engine/anim/Mannequin.h"
#include "engine/core/World.h"
#include "tests/engine/anim/CharacterFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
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
                // Wound counter-clockwise from outside (left-handed), normals outward.
                const eng::Vec3 face = glm::cross(c.position - a.position, b.position - a.position);
                ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-3f);
                if (glm::length(face) > 1e-9f) {
                    ASSERT_GT(glm::dot(face, a.normal), 0.0f);
                }
            }
            triangles += mesh.triangleCount();
        }
        for (const eng::NumberDigit& d : preset.look.NumberDigits())
            triangles += Mannequin::BuildDigit(d.digit).triangleCount();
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

TEST(Mannequin, DigitsAreSevenSegmentBlocks) {
    // Each lit segment is one quad; the digit faces -Z.
    const std::vector<std::pair<int, size_t>> lit = {{0, 6}, {1, 2}, {2, 5}, {4, 4}, {7, 3}, {8, 7}};
    for (const auto& [digit, segments] : lit) {
        const eng::MeshData mesh = Mannequin::BuildDigit(digit);
        EXPECT_EQ(mesh.triangleCount(), 2 * segments) << digit;
        for (const eng::Vertex& v : mesh.vertices) EXPECT_EQ(v.color, eng::Color(1)) << "white, tinted when drawn";
        for (const eng::Vertex& v : mesh.vertices) EXPECT_LT(v.normal.z, -0.99f);
    }
}

// Where a digit sits on the chest bone and which way it faces.
struct Placed {
    eng::Vec3 centre, facing, litSide;  // litSide: from the cell's centre towards segments b and c (a "1")
};
Placed Place(const eng::NumberDigit& d) {
    const eng::Vec3 centre(d.offset * eng::Vec4(0, 0, 0, 1));
    const eng::Vec3 facing = glm::normalize(eng::Vec3(d.offset * eng::Vec4(0, 0, -1, 0)));
    const eng::Vec3 right(d.offset * eng::Vec4(0.4f, 0, 0, 1));
    return {centre, facing, right - centre};
}

TEST(Mannequin, TheNumberReadsOnTheBackAndOnTheChest) {
    EXPECT_TRUE(Mannequin::Guard(MaskShape::Circle).NumberDigits().empty());
    for (int number : {5, 47, 456, 1234}) {
        SCOPED_TRACE(number);
        const std::vector<eng::NumberDigit> digits = Mannequin::Contestant(number).NumberDigits();
        ASSERT_EQ(digits.size(), 6u);
        const std::string text = fmt::format("{:03}", number % 1000);  // padded to three digits
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(digits[i].digit, text[i % 3] - '0') << i;
        // Three big digits on the back, three small on the left breast, each
        // lying on the torso's surface and facing out.
        for (size_t i = 0; i < 6; ++i) {
            const bool back = i < 3;
            const Placed p = Place(digits[i]);
            EXPECT_NEAR(std::abs(p.centre.z), 0.107f, 0.01f) << i;
            EXPECT_GT(p.facing.z * (back ? -1.0f : 1.0f), 0.99f) << i;
            EXPECT_GT(digits[i].height, 0.0f);
            if (!back) {
                EXPECT_LT(p.centre.x, 0.0f) << "the badge is on the left breast";
            }
        }
        EXPECT_GT(digits[0].height, 2 * digits[3].height) << "the back number is the big one";
        // Read left to right by whoever faces that side, and not mirrored: seen
        // from behind the viewer's right is +X, seen from the front it is -X.
        for (const auto& [first, viewerRight] : {std::pair(0u, 1.0f), std::pair(3u, -1.0f)}) {
            EXPECT_GT((Place(digits[first + 1]).centre.x - Place(digits[first]).centre.x) * viewerRight, 0.0f);
            EXPECT_GT((Place(digits[first + 2]).centre.x - Place(digits[first + 1]).centre.x) * viewerRight, 0.0f);
            EXPECT_GT(Place(digits[first]).litSide.x * viewerRight, 0.0f) << "segments b and c on the right";
        }
    }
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

TEST_F(CharacterMeshTest, AWholeNumberedCrowdSharesAFewMeshes) {
    // Contestants differ only by number (and skin and hair): every bone but the
    // head has one mesh for the whole crowd, and every number is drawn with the
    // ten shared digit meshes in the trim colour.
    std::vector<eng::CharacterMesh*> crowd;
    for (int n = 1; n <= 456; ++n) {
        eng::GameObject* go = eng::GameObject::Create("Contestant");
        crowd.push_back(eng::CharacterMesh::Create(*eng::Skeleton::Create(*go), Mannequin::Contestant(n)));
    }
    std::map<Bone, std::set<const eng::MeshData*>> byBone;
    std::set<const eng::MeshData*> digits;
    for (const eng::CharacterMesh* c : crowd) {
        ASSERT_EQ(c->parts().size(), static_cast<size_t>(eng::kBoneCount) + 6);
        for (size_t i = 0; i < c->parts().size(); ++i) {
            const eng::BoneMesh& part = c->parts()[i];
            if (i < static_cast<size_t>(eng::kBoneCount)) {
                byBone[eng::Bones::At(static_cast<int>(i))].insert(part.mesh.get());
                EXPECT_EQ(part.decal, 0.0f);
                continue;
            }
            EXPECT_GT(part.decal, 0.0f);
            EXPECT_EQ(part.tint, c->look().palette.trim);
            EXPECT_EQ(part.bone.get(), c->parts()[static_cast<size_t>(Bone::Chest)].bone.get());
            digits.insert(part.mesh.get());
        }
        // A one-colour part keeps a white mesh and takes its colour per instance.
        const eng::BoneMesh& hand = c->parts()[static_cast<size_t>(Bone::HandL)];
        EXPECT_EQ(hand.tint, c->look().palette.hands);
    }
    for (const auto& [bone, meshes] : byBone) {
        EXPECT_EQ(meshes.size(), bone == Bone::Head ? 24u : 1u) << eng::Bones::Info(bone).name;
    }
    EXPECT_EQ(digits.size(), 10u);
    // Mirror limbs are the same shape, so they share their mesh too.
    const auto& parts = crowd.front()->parts();
    EXPECT_EQ(parts[static_cast<size_t>(Bone::UpperArmL)].mesh, parts[static_cast<size_t>(Bone::UpperArmR)].mesh);
}

TEST_F(CharacterMeshTest, ANewLookReplacesEveryPartAndReachBoundsThem) {
    auto* mesh = eng::CharacterMesh::Create(*skeleton, Mannequin::Contestant(1));
    const eng::MeshHandle oldHead = mesh->parts()[static_cast<size_t>(Bone::Head)].mesh;
    mesh->SetLook(Mannequin::Skin(5));
    EXPECT_NE(mesh->parts()[static_cast<size_t>(Bone::Head)].mesh, oldHead);
    EXPECT_TRUE(mesh->look() == Mannequin::Skin(5));
    EXPECT_EQ(mesh->parts().size(), static_cast<size_t>(eng::kBoneCount)) << "no number, no digits";
    // Every vertex lies within reach() of its own bone's joint, and the bound is tight.
    float farthest = 0;
    for (const eng::BoneMesh& part : mesh->parts()) {
        for (const eng::Vertex& v : part.mesh->vertices) {
            farthest = std::max(farthest, glm::length(eng::Vec3(part.offset * eng::Vec4(v.position, 1))));
        }
    }
    EXPECT_LE(farthest, mesh->reach());
    EXPECT_GT(farthest, 0.8f * mesh->reach());
}

TEST_F(CharacterMeshTest, AllListsTheEnabledCharactersOnActiveObjects) {
    const auto listed = [](const eng::CharacterMesh* c) {
        const auto& all = eng::CharacterMesh::All();
        return std::count(all.begin(), all.end(), c);
    };
    std::vector<eng::CharacterMesh*> meshes;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Character");
        meshes.push_back(eng::CharacterMesh::Create(*eng::Skeleton::Create(*go), Mannequin::Contestant(i)));
    }
    ASSERT_EQ(eng::CharacterMesh::All().size(), 4u);
    meshes[0]->SetEnabled(false);
    meshes[1]->gameObject().SetActive(false);
    eng::World::Current().Destroy(meshes[2]->gameObject());
    world.Step();
    EXPECT_EQ(eng::CharacterMesh::All().size(), 1u);
    EXPECT_EQ(listed(meshes[3]), 1);
    meshes[0]->SetEnabled(true);
    meshes[1]->gameObject().SetActive(true);
    EXPECT_EQ(eng::CharacterMesh::All().size(), 3u);
    for (int i : {0, 1, 3}) EXPECT_EQ(listed(meshes[static_cast<size_t>(i)]), 1) << i;
}

}  // namespace
