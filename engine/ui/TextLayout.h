#pragma once
// Lines and pen positions of a text in pixels, from font metrics alone (no
// bitmaps, no display). Wraps at spaces, or inside a word longer than a line;
// '\n' always breaks.
#include "engine/math/Types.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace eng {

class Font;

struct LaidGlyph {
    char32_t code;
    float x;  // pen position from the line's start
    int line;
    Color color;
};

struct TextLine {
    size_t begin = 0, end = 0;  // glyph range
    float width = 0;            // trailing spaces excluded
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    float lineAdvance = 0;
    float ascent = 0;
};

class TextLayout {
public:
    // maxWidth <= 0 never wraps.
    static TextLayoutResult Build(Font& font, const std::vector<TextRun>& runs, float maxWidth, float lineSpacing = 1);
};

}  // namespace eng
