/*
 * Splits text with colour tags into runs of one colour, or strips the tags. Both Parse and Strip
 * drive the same scanner and differ just in their callbacks, so they agree on what counts as a
 * tag. The scanner reports plain text, opening tags and closing tags in order, and Parse keeps a
 * stack of colours whose top applies to the next text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {
namespace {

struct Named {
    std::string_view name;
    uint32_t rgba;
};

// Packed as red, green, blue, alpha from the high byte down. Names must be lower case, since
// ParseColor lowers its input before comparing. The array size must match the entries: a larger
// one would add blank names that match an empty value.
constexpr std::array<Named, 22> kNamed{{
    {"aqua", 0x00ffffff}, {"black", 0x000000ff}, {"blue", 0x0000ffff}, {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff}, {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff}, {"gray", 0x808080ff}, {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff}, {"navy", 0x000080ff}, {"olive", 0x808000ff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff}, {"red", 0xff0000ff}, {"silver", 0xc0c0c0ff},
    {"white", 0xffffffff}, {"yellow", 0xffff00ff},
}};

// 0xffa500ff becomes about (1, 0.647, 0, 1).
Color FromRgba(uint32_t v) {
    return Color(static_cast<float>((v >> 24) & 0xff), static_cast<float>((v >> 16) & 0xff),
                 static_cast<float>((v >> 8) & 0xff), static_cast<float>(v & 0xff)) / 255.0f;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Calls `literal(text)`, `open(colour)` and `close()` in order over the text.
template <class Literal, class Open, class Close>
void Scan(std::string_view text, Literal literal, Open open, Close close) {
    // Number of open tags. A closing tag at depth 0 stays in the text, which also keeps Parse from
    // popping its base colour.
    int depth = 0;
    size_t i = 0, plainStart = 0;
    // Hands over the plain text gathered since the last tag; an empty stretch is not reported.
    const auto flush = [&](size_t end) {
        if (end > plainStart) literal(text.substr(plainStart, end - plainStart));
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (depth > 0 && Lower(rest.substr(0, kClose.size())) == kClose) {
            flush(i);
            close();
            --depth;
            i += kClose.size();
            plainStart = i;
            continue;
        }
        if (Lower(rest.substr(0, kOpen.size())) == kOpen) {
            const size_t end = rest.find('>');
            const size_t nextOpen = rest.find('<', 1);
            // The tag must end before another '<' starts, so "<color=a <b>" is left as text.
            if (end != std::string_view::npos && (nextOpen == std::string_view::npos || end < nextOpen)) {
                std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                // The length check stops a single quote character from counting as both the
                // opening and the closing one.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                    value = value.substr(1, value.size() - 2);
                }
                if (auto c = RichText::ParseColor(value)) {
                    // The text before the tag must go out first, or it would get the new colour.
                    // When the colour does not parse, nothing is consumed and the tag stays
                    // visible.
                    flush(i);
                    open(*c);
                    ++depth;
                    i += end + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        ++i;  // not a tag we know: its characters stay in the text
    }
    // Reports the tail; tags still open at the end need no closing.
    flush(text.size());
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Only the six and eight digit forms are accepted, so the value fits 32 bits.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        for (char ch : hex) {
            const int c = std::tolower(static_cast<unsigned char>(ch));
            const int digit = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            v = (v << 4) | static_cast<uint32_t>(digit);
        }
        // Six digits mean opaque: ff8000 becomes 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        return FromRgba(v);
    }
    const std::string name = Lower(value);
    for (const Named& n : kNamed) {
        if (n.name == name) return FromRgba(n.rgba);
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    Scan(
        text,
        [&](std::string_view literal) {
            // Neighbouring text of equal colour is joined, so "a<color=red></color>b" gives one
            // run, "ab".
            if (!runs.empty() && runs.back().color == stack.back()) {
                runs.back().text.append(literal);
            } else {
                runs.push_back({std::string(literal), stack.back()});
            }
        },
        [&](const Color& c) { stack.push_back(c); },
        [&] { stack.pop_back(); });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    Scan(text, [&](std::string_view literal) { out.append(literal); }, [](const Color&) {}, [] {});
    return out;
}

}  // namespace eng
