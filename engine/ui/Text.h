#pragma once
// A label: TTF text in a rectangle, with alignment, wrapping, optional best
// fit, an outline and <color=...> markup. Sizes are in local (reference) units;
// glyphs are rasterised at the on-screen pixel size so they stay sharp.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace eng {

class Text : public Graphic {
public:
    std::string text;
    std::string font = Font::kRegular;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    // Best fit picks the largest size in [minSize, maxSize] that fits the rectangle.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 120;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 2;

    struct Metrics {
        Vec2 size{0, 0};  // local units
        int lineCount = 0;
        float fontSize = 0;  // the size used (best fit may shrink it)
    };
    // The text laid out in the current rectangle.
    Metrics Measure() const;
    // Width and height of the text without wrapping, in local units.
    Vec2 preferredSize() const;
    // Pixel size of a plain string in a font; wraps when maxWidth > 0.
    static Vec2 MeasureString(std::string_view text, int pixelSize, const std::string& fontPath = Font::kRegular,
                              float maxWidth = 0);

    void Populate(UiMesh& mesh) const override;
    const Texture* texture() const override;
    bool snapToPixels() const { return true; }

private:
    struct Laid {
        std::shared_ptr<Font> font;
        TextLayoutResult layout;
        float scale = 1;  // pixels per local unit
        float fontSize = 0;
    };
    const Laid& Layout() const;
    Laid LayoutAt(float size, float scale, float maxWidthPx) const;

    struct CacheKey {
        std::string text, font;
        float fontSize, scale, width, height, lineSpacing, minSize, maxSize;
        bool wrap, richText, bestFit;
        Color color;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey key_{};
    mutable Laid laid_;
    mutable bool cached_ = false;
};

}  // namespace eng
