/*
 * Turns coloured text runs into positioned glyphs and lines, measured in pixels. The runs are
 * decoded into one flat character list, the list is split into lines, and each line is then walked
 * again to place its glyphs. Both walks add up kerning and advance in the same way, so a change to
 * one must also be made in the other.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace eng {
namespace {

struct Char {
    char32_t code;
    Color color;
};

std::vector<Char> Flatten(const std::vector<TextRun>& runs) {
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        for (char32_t c : DecodeUtf8(run.text)) chars.push_back({c, run.color});
    }
    return chars;
}

// Greedy line breaking: [begin, end) ranges of `chars`.
std::vector<std::pair<size_t, size_t>> BreakLines(Font& font, const std::vector<Char>& chars, float maxWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    const size_t n = chars.size();
    size_t b = 0;
    // `<=` gives empty text one line, and text ending in '\n' a last empty line.
    while (b <= n) {
        size_t e = b, lastSpace = SIZE_MAX, end = 0, next = 0;
        float pen = 0;
        char32_t previous = 0;
        bool broke = false;
        for (; e < n && chars[e].code != U'\n'; ++e) {
            const char32_t c = chars[e].code;
            const float w = font.Kerning(previous, c) + font.GetGlyph(c).advance;
            // A space never triggers a break, so it may hang past the edge. `e > b` keeps a line's
            // first character however wide it is, so the loop always moves on. With advances of
            // 10, no kerning and maxWidth 50, "hello world" breaks at 'w' into [0, 5) and [6, 11),
            // and the space between is dropped.
            if (maxWidth > 0 && pen + w > maxWidth && e > b && c != U' ') {
                end = lastSpace != SIZE_MAX ? lastSpace : e;
                next = lastSpace != SIZE_MAX ? lastSpace + 1 : e;
                broke = true;
                break;
            }
            if (c == U' ') lastSpace = e;
            pen += w;
            previous = c;
        }
        if (!broke) {
            end = e;
            next = e + 1;  // past the '\n', or past the end
        }
        lines.emplace_back(b, end);
        b = next;
    }
    return lines;
}

}  // namespace

TextLayoutResult TextLayout::Build(Font& font, const std::vector<TextRun>& runs, float maxWidth, float lineSpacing) {
    TextLayoutResult out;
    out.lineAdvance = font.lineHeight() * lineSpacing;
    out.ascent = font.ascent();
    const std::vector<Char> chars = Flatten(runs);
    for (const auto& [b, e] : BreakLines(font, chars, maxWidth)) {
        TextLine line;
        line.begin = out.glyphs.size();
        float pen = 0, inked = 0;
        char32_t previous = 0;
        const int index = static_cast<int>(out.lines.size());
        for (size_t i = b; i < e; ++i) {
            const char32_t c = chars[i].code;
            pen += font.Kerning(previous, c);
            out.glyphs.push_back({c, pen, index, chars[i].color});
            pen += font.GetGlyph(c).advance;
            if (c != U' ') inked = pen;
            previous = c;
        }
        line.end = out.glyphs.size();
        line.width = inked;
        out.width = std::max(out.width, inked);
        out.lines.push_back(line);
    }
    const auto n = static_cast<float>(out.lines.size());
    // Spacing applies between lines only: line height 20, spacing 1.5 and 3 lines give 30 * 2 + 20
    // = 80.
    out.height = out.lineAdvance * (n - 1) + font.lineHeight();
    return out;
}

}  // namespace eng
