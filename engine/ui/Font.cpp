/*
 * Opens TTF faces through SDL_ttf and packs their glyph bitmaps into one atlas per face and size.
 * Get hands out shared fonts from a process-wide cache. Measuring needs only metrics, which
 * GetGlyph stores on first use, while RasterizedGlyph also renders the bitmap once. Rasterize
 * crops it to its inked box, asks Reserve for a place and copies it in. Glyphs are not evicted, so
 * the atlas only fills up.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

namespace eng {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in

bool EnsureTtf() {
    // The static runs the start-up once, and a failure is kept as well, so it is neither retried
    // nor logged again.
    static const bool ok = [] {
        if (TTF_WasInit() != 0 || TTF_Init() == 0) return true;
        Log::Error("SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

// Fonts live for the process: they hold no game state, only faces and bitmaps.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> c;
    return c;
}

}  // namespace

std::shared_ptr<Font> Font::Get(const std::string& path, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& c = cache();
    const auto key = std::pair(path, pixelSize);
    // The cached entry may be the null of an earlier failure.
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::shared_ptr<Font> font;
    if (EnsureTtf()) {
        if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize)) {
            // The private constructor is out of reach for make_shared. The Font takes over the
            // face and closes it in its destructor.
            font.reset(new Font(f, pixelSize));
        } else {
            Log::Error("Font '{}' could not be opened: {}", path, TTF_GetError());
        }
    }
    c[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

// SDL_ttf reports the descent as a negative number, so it is negated to be a positive distance.
Font::Font(_TTF_Font* font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), ascent_(static_cast<float>(TTF_FontAscent(font))),
      descent_(static_cast<float>(-TTF_FontDescent(font))), lineHeight_(static_cast<float>(TTF_FontLineSkip(font))),
      atlas_(std::make_shared<Texture>(kAtlasWidth, 128)) {
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

Font::~Font() { TTF_CloseFont(font_); }

const Font::Glyph& Font::GetGlyph(char32_t c) {
    // A glyph whose metrics fail keeps its entry with an advance of 0 and is not asked for again.
    // References into an unordered_map survive later insertions, so a returned glyph stays valid.
    auto [it, added] = glyphs_.try_emplace(c);
    if (added) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            it->second.advance = static_cast<float>(advance);
        }
    }
    return it->second;
}

const Font::Glyph& Font::RasterizedGlyph(char32_t c) {
    // Makes sure the advance is filled in first; the lookup below then finds that same entry.
    GetGlyph(c);
    Glyph& g = glyphs_[c];
    if (!g.rasterized) Rasterize(c, g);
    return g;
}

float Font::Kerning(char32_t previous, char32_t c) {
    // 0 stands for no previous character, as at the start of a text.
    if (previous == 0) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(c)));
}

float Font::MeasureWidth(std::u32string_view text) {
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        width += Kerning(previous, c) + GetGlyph(c).advance;
        previous = c;
    }
    return width;
}

// The glyph surface starts at the pen (or left of it for a negative bearing)
// and at the ascent line; its inked box is cropped into the atlas.
void Font::Rasterize(char32_t c, Glyph& g) {
    // Set before anything can fail, so a glyph that cannot be rendered stays blank instead of
    // being retried on each draw.
    g.rasterized = true;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb == nullptr) return;
    const auto alphaAt = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than the width times 4. In ARGB8888 the
        // alpha is the top byte of the 32-bit value on either byte order.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The box starts inside out. If no pixel has ink, x1 stays -1, the test below fails and the
    // glyph remains blank.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    int ax = 0, ay = 0;
    if (x1 >= x0 && Reserve(x1 - x0 + 1, y1 - y0 + 1, ax, ay)) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        for (int y = 0; y < h; ++y) {
            // With h = 10, the top bitmap row y = 0 lands in atlas row ay + 9.
            uint8_t* row = atlas_->Row(ay + (h - 1 - y)) + static_cast<size_t>(ax) * 4;  // atlas rows are bottom first
            for (int x = 0; x < w; ++x) {
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = alphaAt(x0 + x, y0 + y);
            }
        }
        atlas_->MarkChanged();
        g.blank = false;
        // With an ascent of 20 and the first inked row at 5, the top edge is 15 above the
        // baseline. A minx of -2 with ink from column 0 gives an x of -2.
        g.bearing = Vec2(static_cast<float>(std::min(0, minx) + x0), ascent_ - static_cast<float>(y0));
        g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        g.atlasPosition = Vec2(static_cast<float>(ax), static_cast<float>(ay));
    }
    SDL_FreeSurface(argb);
}

// Shelf packing; the atlas doubles in height when a shelf no longer fits.
bool Font::Reserve(int w, int h, int& x, int& y) {
    // Too wide even for an empty shelf.
    if (w + kPadding > kAtlasWidth) return false;
    // At shelfX_ 450 a glyph 100 wide needs 551 of the 512 texels, so a new shelf starts above the
    // tallest glyph of this one.
    if (shelfX_ + w + kPadding > kAtlasWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // One doubling may not be enough: a glyph 300 high on the first shelf takes the atlas from 128
    // to 256 to 512.
    while (shelfY_ + h + kPadding > atlas_->height()) {
        if (atlas_->height() * 2 > kAtlasMaxHeight) {
            Log::Error("The glyph atlas of a {} px font is full", pixelSize_);
            return false;
        }
        // Texel positions already handed out do not change, but texture coordinates divided by the
        // old height no longer apply.
        atlas_->Resize(kAtlasWidth, atlas_->height() * 2);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

}  // namespace eng
