/*
 * Draws a head-and-shoulders picture for each skin from the flags and palette of its mannequin.
 * Register leaves a builder in the sprite library for each free name; when it runs, Build fetches
 * the mannequin by index, PortraitLayers assembles the shapes and LayeredArt::Paint renders them.
 * The Add functions only append layers, so PortraitLayers alone decides what covers what.
 * Positions are pixels with y growing upwards, and hair, face and mask are all placed relative to
 * the shared head circle.
 */
#include "content/art/Portraits.h"

#include "content/art/LayeredArt.h"
#include "content/art/SdfShapes.h"
#include "engine/anim/Mannequin.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/economy/ItemIds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;
using Sdf = eng::SpriteFactory::Sdf;
using sdf::Box;
using sdf::Circle;
using sdf::Segment;
using sdf::Triangle;

using Layer = ArtLayer;

constexpr float kP = Portraits::kSize;
// For the 256-pixel picture the head is centred near (128, 148) with a radius of about 54.
const Vec2 kHead{kP * 0.5f, kP * 0.58f};
constexpr float kHeadRadius = kP * 0.21f;
const Vec2 kEyeLeft{kP * 0.42f, kP * 0.6f};
const Vec2 kEyeRight{kP * 0.58f, kP * 0.6f};

// These half-planes are negative on the side they are named for. Taking the maximum with another
// shape cuts that shape down to this side.
float Above(Vec2 p, float y) { return y - p.y; }
float Below(Vec2 p, float y) { return p.y - y; }

// The top of the head, for hair and caps.
float Crown(Vec2 p, float lift) {
    // A disc 4 pixels larger than the head, cut off about 19 pixels above its centre. The lift
    // raises the disc but not the cut, so the hairline stays put.
    return std::max(Circle(p, kHead + Vec2(0, lift), kHeadRadius + 4), Above(p, kHead.y + kHeadRadius * 0.35f));
}

// Sorts headwear into two lists, because some of it must pass behind the head and some over the
// face. Long hair needs both.
void AddHeadwear(const eng::Mannequin& m, std::vector<Layer>& behind, std::vector<Layer>& over) {
    const eng::MannequinPalette& c = m.palette;
    switch (m.headwear) {
        case eng::Headwear::Hood:
            // The disc is 18 larger than the head and raised by 4, so 22 pixels of hood show above
            // the head and 14 below.
            behind.push_back({[](Vec2 p) { return Circle(p, kHead + Vec2(0, 4), kHeadRadius + 18); }, c.suit});
            break;
        case eng::Headwear::Helmet:
            behind.push_back({[](Vec2 p) { return Box(p, kHead + Vec2(0, 2), Vec2(kHeadRadius + 14), 40); }, c.hair});
            break;
        case eng::Headwear::LongHair:
            behind.push_back({[](Vec2 p) {
                                  return Box(p, kHead - Vec2(0, 24), {kHeadRadius + 14, kHeadRadius + 20}, 36);
                              },
                              c.hair});
            over.push_back({[](Vec2 p) { return Crown(p, 4); }, c.hair});
            break;
        case eng::Headwear::Bun:
            over.push_back({[](Vec2 p) { return Crown(p, 3); }, c.hair});
            // The bun's lower edge dips 8 pixels below the top of the head, so it joins the hair
            // with no gap.
            over.push_back({[](Vec2 p) { return Circle(p, kHead + Vec2(0, kHeadRadius + 14), 22); }, c.hair});
            break;
        case eng::Headwear::Cap:
            over.push_back({[](Vec2 p) { return Crown(p, 6); }, c.suit});
            over.push_back({[](Vec2 p) {
                                // Shifted 14 pixels to the right, so the brim sticks out further
                                // on that side.
                                return Box(p, kHead + Vec2(14, kHeadRadius * 0.4f), {kHeadRadius + 14, 7}, 6);
                            },
                            c.trim});
            break;
        case eng::Headwear::ShortHair:
            over.push_back({[](Vec2 p) { return Crown(p, 3); }, c.hair});
            break;
        case eng::Headwear::None:
            break;
    }
}

void AddFace(const eng::Mannequin& m, std::vector<Layer>& layers) {
    const eng::MannequinPalette& c = m.palette;
    const float eyeRadius = m.skull ? 11.0f : 5.5f;
    const Color eyes = m.skull ? Color(0.05f, 0.05f, 0.06f, 1) : c.mask;
    // A face plate replaces the eyes; without one the eyes are two discs, larger and nearly black
    // for a skull.
    if (m.facePlate) {
        layers.push_back({[](Vec2 p) {
                              return Box(p, kHead - Vec2(0, 4), {kHeadRadius * 0.78f, kHeadRadius * 0.86f}, 22);
                          },
                          c.mask});
    } else {
        layers.push_back(
            {[=](Vec2 p) { return std::min(Circle(p, kEyeLeft, eyeRadius), Circle(p, kEyeRight, eyeRadius)); }, eyes});
    }
    if (m.beard) {
        // The head's own circle moved down by 10 and kept only from 14 below the head's centre, so
        // the beard covers the chin and hangs 10 pixels under it.
        layers.push_back(
            {[](Vec2 p) { return std::max(Circle(p, kHead - Vec2(0, 10), kHeadRadius), Below(p, kHead.y - 14)); },
             c.hair});
    }
    if (m.glasses) {
        layers.push_back(
            {[](Vec2 p) {
                 const float lenses = std::min(Box(p, kEyeLeft, {15, 10}, 5), Box(p, kEyeRight, {15, 10}, 5));
                 // The bridge runs from eye to eye; its ends vanish inside the lenses.
                 return std::min(lenses, Segment(p, kEyeLeft, kEyeRight) - 2.5f);
             },
             Color(0.04f, 0.04f, 0.05f, 1)});
    }
}

// The guards' shape on a face plate, as a white outline.
void AddSymbol(const eng::Mannequin& m, std::vector<Layer>& layers) {
    const Vec2 at = kHead - Vec2(0, 2);
    // The stroke is a half-width: the circle's line is 7 pixels wide, from 13.5 to 20.5 out.
    constexpr float r = 17, stroke = 3.5f;
    switch (m.symbol) {
        case eng::MaskShape::Circle:
            layers.push_back({[=](Vec2 p) { return std::abs(Circle(p, at, r)) - stroke; }, m.palette.symbol});
            break;
        case eng::MaskShape::Triangle:
            layers.push_back({[=](Vec2 p) {
                                  return std::abs(Triangle(p, at + Vec2(-r, -r * 0.8f), at + Vec2(r, -r * 0.8f),
                                                           at + Vec2(0, r * 1.1f))) -
                                         stroke;
                              },
                              m.palette.symbol});
            break;
        case eng::MaskShape::Square:
            layers.push_back(
                {[=](Vec2 p) { return std::abs(Box(p, at, Vec2(r * 0.85f))) - stroke; }, m.palette.symbol});
            break;
        case eng::MaskShape::None:
            break;
    }
}

void AddBody(const eng::Mannequin& m, std::vector<Layer>& layers) {
    const eng::MannequinPalette& c = m.palette;
    layers.push_back({[](Vec2 p) {
                          // The box reaches below the picture's bottom edge, so only its rounded
                          // top is seen, as shoulders.
                          return Box(p, {kP * 0.5f, kP * 0.08f}, {kP * 0.38f, kP * 0.2f}, kP * 0.14f);
                      },
                      c.suit});
    if (m.vest || m.tie) {
        // The tie's width wins if both flags are set, so just one strip is drawn.
        const float width = m.tie ? 9.0f : 26.0f;
        layers.push_back(
            {[=](Vec2 p) {
                 return std::max(Box(p, {kP * 0.5f, kP * 0.12f}, {width, kP * 0.14f}), Below(p, kP * 0.26f));
             },
             c.trim});
    }
    if (m.stripes || m.skull) {
        layers.push_back({[](Vec2 p) {
                              float d = 1e9f;
                              for (int i = 0; i < 3; ++i) {
                                  // The bars sit at y of about 13, 28 and 44, each 8 pixels thick.
                                  const float y = kP * (0.05f + 0.06f * static_cast<float>(i));
                                  d = std::min(d, Segment(p, {kP * 0.36f, y}, {kP * 0.64f, y}) - 4);
                              }
                              return d;
                          },
                          c.trim});
    }
    // The neck comes last here to cover the strip's top; its own upper end disappears under the
    // head, which is added later.
    layers.push_back({[](Vec2 p) { return Box(p, {kP * 0.5f, kP * 0.32f}, {kP * 0.07f, kP * 0.08f}); }, c.skin});
}

std::vector<Layer> PortraitLayers(const eng::Mannequin& m) {
    std::vector<Layer> behind, over, layers;
    // Runs first but only fills the two lists; they join the result below.
    AddHeadwear(m, behind, over);
    AddBody(m, layers);
    // After the body and before the head, so a hood or long hair falls over the shoulders yet
    // stays behind the face.
    layers.insert(layers.end(), behind.begin(), behind.end());
    layers.push_back({[](Vec2 p) { return Circle(p, kHead, kHeadRadius); }, m.palette.skin});
    AddFace(m, layers);
    AddSymbol(m, layers);
    layers.insert(layers.end(), over.begin(), over.end());
    return layers;
}

}  // namespace

std::string Portraits::SpriteName(std::string_view skinIdName) {
    std::string name(kSpritePrefix);
    name += skinIdName;
    return name;
}

void Portraits::Register() {
    for (size_t i = 0; i < kSkinIDNames.names.size(); ++i) {
        std::string name = SpriteName(kSkinIDNames.names[i]);
        if (eng::SpriteLibrary::Has(name)) continue;  // drawn art wins over the portrait
        // The position in the name table is also the index given to Mannequin::Skin, so both must
        // number the skins alike.
        const int index = static_cast<int>(i);
        eng::SpriteLibrary::Register(name, [name, index] { return Build(name, index); });
    }
}

eng::SpriteHandle Portraits::Build(const std::string& name, int skinIndex) {
    const std::vector<Layer> layers = PortraitLayers(eng::Mannequin::Skin(skinIndex));
    return eng::Sprite::FromTexture(name, LayeredArt::Paint(kSize, kSize, layers));
}

}  // namespace vorn
