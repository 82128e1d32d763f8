/*
 * Turns a string into textured glyph quads. Layout works in pixels at the canvas scale and caches
 * its result, which Measure, texture and Populate share; Measure and Populate divide by the scale
 * to return to canvas units. MeasureString and preferredSize lay the text out separately and leave
 * that cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The result is in pixels of the given font size, with no canvas scale applied, and is zero if the
// font cannot be had.
Vec2 Text::MeasureString(std::string_view text, int pixelSize, const std::string& fontPath, float maxWidth) {
    const std::shared_ptr<Font> f = Font::Get(fontPath, pixelSize);
    if (!f) return Vec2(0);
    const TextLayoutResult r = TextLayout::Build(*f, {{std::string(text), Color(1)}}, maxWidth);
    return {r.width, r.height};
}

Text::Laid Text::LayoutAt(float size, float scale, float maxWidthPx) const {
    Laid out;
    out.scale = scale;
    out.fontSize = size;
    // Size 18 at scale 1.5 asks for a 27 pixel font, so glyphs are made at their screen
    // resolution.
    out.font = Font::Get(font, static_cast<int>(std::lround(size * scale)));
    if (!out.font) return out;
    std::vector<TextRun> runs = richText ? RichText::Parse(text, color) : std::vector<TextRun>{{text, color}};
    for (TextRun& run : runs) {
        // Runs in the base colour already carry its alpha, so multiplying them too would fade them
        // twice.
        if (run.color != color) run.color.a *= color.a;  // a fading label fades its coloured words too
    }
    out.layout = TextLayout::Build(*out.font, runs, maxWidthPx, lineSpacing);
    return out;
}

const Text::Laid& Text::Layout() const {
    const UiRect r = rectTransform().rect();
    // Any field that affects line breaks, sizes or run colours must be in this key, or a change to
    // it would keep the old layout. Alignment, tint and outline are absent because Populate
    // applies them afterwards.
    const CacheKey key{text, font, fontSize, canvasScale(), r.width(), r.height(), lineSpacing, minSize, maxSize,
                       wrap, richText, bestFit, color};
    if (cached_ && key == key_) return laid_;
    const float scale = std::max(key.scale, 1e-4f);
    const float maxWidthPx = wrap ? r.width() * scale : 0;
    if (!bestFit) {
        laid_ = LayoutAt(fontSize, scale, maxWidthPx);
    } else {
        // The largest whole pixel size whose layout fits the rectangle.
        int lo = std::max(1, static_cast<int>(std::floor(minSize * scale)));
        int hi = std::max(lo, static_cast<int>(std::floor(maxSize * scale)));
        // The smallest size is laid out first, so there is a result even when nothing fits.
        laid_ = LayoutAt(static_cast<float>(lo) / scale, scale, maxWidthPx);
        while (lo < hi) {
            // Rounds up so the search ends: with lo = 10 and hi = 11, rounding down would try 10
            // for ever.
            const int mid = (lo + hi + 1) / 2;
            Laid trial = LayoutAt(static_cast<float>(mid) / scale, scale, maxWidthPx);
            const bool fits = trial.layout.width <= r.width() * scale + 0.5f && trial.layout.height <= r.height() * scale + 0.5f;
            if (fits) {
                lo = mid;
                laid_ = std::move(trial);
            } else {
                hi = mid - 1;
            }
        }
    }
    key_ = key;
    cached_ = true;
    return laid_;
}

Text::Metrics Text::Measure() const {
    const Laid& l = Layout();
    return {Vec2(l.layout.width, l.layout.height) / l.scale, static_cast<int>(l.layout.lines.size()), l.fontSize};
}

// Ignores wrapping, best fit and the current rectangle, so the answer does not depend on the size
// it may be used to choose.
Vec2 Text::preferredSize() const {
    const float scale = std::max(canvasScale(), 1e-4f);
    const Laid l = LayoutAt(fontSize, scale, 0);
    return Vec2(l.layout.width, l.layout.height) / scale;
}

const Texture* Text::texture() const {
    const Laid& l = Layout();
    return l.font ? l.font->atlas().get() : nullptr;
}

void Text::Populate(UiMesh& mesh) const {
    const Laid& l = Layout();
    if (!l.font || l.layout.glyphs.empty()) return;
    Font& f = *l.font;
    const float inv = 1.0f / l.scale;
    const UiRect r = rectTransform().rect();
    const Vec2 align = AnchorFraction(alignment);
    // Shares out the spare height: a 40 high text in a 100 high rectangle with align.y = 0.5
    // starts 30 below the top.
    const float top = r.max.y - (r.height() - l.layout.height * inv) * (1 - align.y);
    for (const LaidGlyph& g : l.layout.glyphs) f.RasterizedGlyph(g.code);  // before any uv: the atlas may grow
    const Vec2 atlasSize(f.atlas()->width(), f.atlas()->height());

    const auto emit = [&](Vec2 offset, const Color* override) {
        for (const LaidGlyph& g : l.layout.glyphs) {
            const Font::Glyph& glyph = f.RasterizedGlyph(g.code);
            if (glyph.blank) continue;
            const TextLine& line = l.layout.lines[static_cast<size_t>(g.line)];
            // Each line is aligned by its own width, not by that of the whole block.
            const float lineX = r.min.x + (r.width() - line.width * inv) * align.x;
            const float baseline = top - (l.layout.ascent + l.layout.lineAdvance * static_cast<float>(g.line)) * inv;
            const Vec2 max(lineX + (g.x + glyph.bearing.x + glyph.size.x) * inv, baseline + glyph.bearing.y * inv);
            const Vec2 min = max - glyph.size * inv;
            // An override keeps the glyph's own alpha as a factor, so the outline fades along with
            // the text.
            Color c = override != nullptr ? Color(Vec3(*override), override->a * g.color.a) : g.color;
            c *= tint;
            mesh.AddQuad(min + offset, max + offset, glyph.atlasPosition / atlasSize,
                         (glyph.atlasPosition + glyph.size) / atlasSize, c);
        }
    };
    if (outline && outlineWidth > 0) {
        // The outline is eight shifted copies drawn before the fill, so the fill lies on top. The
        // 0.7 diagonals keep every copy about equally far out: a width of 2 gives (1.4, 1.4), a
        // length of about 1.98.
        static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        const Color oc = outlineColor;
        for (const auto& d : kDirs) emit(Vec2(d[0], d[1]) * outlineWidth, &oc);
    }
    emit(Vec2(0), nullptr);
}

}  // namespace eng
