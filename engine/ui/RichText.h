#pragma once
// The colour markup of UI texts: <color=NAME>...</color>, where NAME is a
// colour name (yellow, red, ...) or #RRGGBB / #RRGGBBAA. Tags nest. A tag that
// does not parse (unknown colour, no closing '>', a stray </color>) is shown
// as the characters it is made of. An opening tag left unclosed colours the
// rest of the text.
#include "engine/math/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextRun {
    std::string text;
    Color color;
};

class RichText {
public:
    // Runs in order; neighbours of the same colour are merged.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    static std::optional<Color> ParseColor(std::string_view value);
    // The text without its valid tags.
    static std::string Strip(std::string_view text);
};

}  // namespace eng
