#pragma once
// A TTF face at one pixel size (SDL2_ttf). Metrics work without a display;
// glyph bitmaps are rasterised on first draw into a shared atlas texture
// (white with coverage in alpha) that the renderer uploads.
#include "engine/math/Types.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace eng {

class Font {
public:
    struct Glyph {
        float advance = 0;
        bool rasterized = false;
        bool blank = true;         // nothing to draw (space)
        Vec2 bearing{0, 0};        // x from the pen, y of the top edge above the baseline
        Vec2 size{0, 0};           // bitmap size in pixels
        Vec2 atlasPosition{0, 0};  // bottom-left texel in the atlas
    };

    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Cached per (file, size); null (and one error) when the file cannot be opened.
    static std::shared_ptr<Font> Get(const std::string& path, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // positive, below the baseline
    float lineHeight() const { return lineHeight_; }

    const Glyph& GetGlyph(char32_t c);
    // The glyph with its bitmap in the atlas.
    const Glyph& RasterizedGlyph(char32_t c);
    float Kerning(char32_t previous, char32_t c);
    float MeasureWidth(std::u32string_view text);
    const TextureHandle& atlas() const { return atlas_; }

private:
    Font(_TTF_Font* font, int pixelSize);
    void Rasterize(char32_t c, Glyph& g);
    bool Reserve(int w, int h, int& x, int& y);

    _TTF_Font* font_;
    int pixelSize_;
    float ascent_, descent_, lineHeight_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    TextureHandle atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace eng
