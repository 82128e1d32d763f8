// Colour markup, and text measuring and wrapping without a display.
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using eng::Color;
using eng::RichText;
using eng::Text;
using eng::Vec2;

namespace {

// Parse gets this as the colour for text outside any tag, so a run that compares equal to it shows
// that no tag coloured it.
const Color kBase(1, 1, 1, 1);
const Color kYellow(1, 1, 0, 1);

struct Run {
    std::string text;
    Color color;
};

// One markup string and the runs it must split into, in reading order. The first field labels a
// failure.
struct MarkupCase {
    const char* what;
    const char* markup;
    std::vector<Run> runs;
};

TEST(RichTextParse, MarkupSplitsIntoColouredRuns) {
    // The name "green" means half green, 128 / 255 = 0.50196, whereas the hex case below spells
    // out full green as 00ff00.
    const Color red(1, 0, 0, 1), green(0, 0.50196f, 0, 1);
    // Three rules are easy to miss here. Eight hex digits carry alpha last, so 80 gives 128 / 255.
    // A closing tag returns to the enclosing colour, which is why red appears twice in the nested
    // case. Markup that cannot be parsed stays in the text as written, tag characters included.
    const MarkupCase cases[] = {
        {"level result line", "<color=yellow>Level 3</color> completed <color=yellow>(3/15)</color>",
         {{"Level 3", kYellow}, {" completed ", kBase}, {"(3/15)", kYellow}}},
        {"hex colours", "<color=#FF0000>a</color><color=#00ff0080>b</color>",
         {{"a", red}, {"b", Color(0, 1, 0, 128 / 255.0f)}}},
        {"nested tags", "x<color=red>r<color=green>g</color>r</color>x",
         {{"x", kBase}, {"r", red}, {"g", green}, {"r", red}, {"x", kBase}}},
        {"unknown colour stays literal", "<color=nope>a</color>", {{"<color=nope>a</color>", kBase}}},
        {"bad hex stays literal", "<color=#12345>a", {{"<color=#12345>a", kBase}}},
        {"tag without its end stays literal", "a <color=red b", {{"a <color=red b", kBase}}},
        {"stray closing tag stays literal", "a</color>b", {{"a</color>b", kBase}}},
        {"unclosed tag colours the rest", "a<color=red>b", {{"a", kBase}, {"b", red}}},
        {"names ignore case, values may be quoted", "<COLOR=\"Yellow\">y</Color>", {{"y", kYellow}}},
        {"plain text", "Score: 12", {{"Score: 12", kBase}}},
    };
    for (const MarkupCase& c : cases) {
        const auto runs = RichText::Parse(c.markup, kBase);
        // Must be an ASSERT, because the loop indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.what << " run " << i;
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-3) << c.what << " run " << i;
        }
    }
    // Strip follows the same rules as Parse: tags that work vanish, while a tag with an unknown
    // colour is kept letter for letter.
    EXPECT_EQ(RichText::Strip("<color=yellow>Level 3</color> completed <color=bad>x"), "Level 3 completed <color=bad>x");
}

TEST(TextMeasure, WorksHeadlessLongerIsWiderAndWrappingMakesLines) {
    const Vec2 shortSize = Text::MeasureString("Level", 40);
    const Vec2 longSize = Text::MeasureString("Level completed", 40);
    // The checks below are relative to this width and would prove little if it were zero.
    ASSERT_GT(shortSize.x, 0);
    EXPECT_GT(longSize.x, shortSize.x);
    EXPECT_FLOAT_EQ(longSize.y, shortSize.y);  // one line each
    // Twice the size should give about twice the width; 1.8 leaves room for widths that do not
    // scale exactly.
    EXPECT_GT(Text::MeasureString("Level", 80).x, shortSize.x * 1.8f);

    // The limit is 60 % of the width of 15 characters, about 9 characters. The 27 characters here
    // therefore need at least three lines.
    const Vec2 wrapped = Text::MeasureString("one two three four five six", 40, eng::Font::kRegular, longSize.x * 0.6f);
    EXPECT_LE(wrapped.x, longSize.x * 0.6f);
    EXPECT_GT(wrapped.y, shortSize.y * 2.5f);  // three lines or more
    // A newline breaks the line even when no width limit is passed.
    EXPECT_GT(Text::MeasureString("a\nb", 40).y, shortSize.y * 1.5f);
    EXPECT_GT(Text::MeasureString("Level", 40, eng::Font::kBold).x, shortSize.x);
}

class TextLabel : public vorn::test::UiTest {};

TEST_F(TextLabel, LaysOutInItsRectangleInReferenceUnits) {
    eng::Canvas* canvas = MakeCanvas();
    Text* text = Make<Text>("Label", *canvas, {0, 0}, {400, 300});
    text->text = "<color=yellow>Level 3</color> completed <color=yellow>(3/15)</color>";
    text->fontSize = 48;
    const Text::Metrics m = text->Measure();
    // The wrap flag has not been touched yet, so this also relies on wrapping being on by default.
    EXPECT_GE(m.lineCount, 2);
    EXPECT_LE(m.size.x, 400);
    // The preferred width ignores wrapping: it exceeds the 400-unit rectangle although wrapping is
    // still on.
    const Vec2 unwrapped = text->preferredSize();
    EXPECT_GT(unwrapped.x, 400);
    text->wrap = false;
    EXPECT_EQ(text->Measure().lineCount, 1);

    // Sizes are reference units: the same label at twice the screen is about as big.
    eng::Screen::SetSize(1080, 1920);
    EXPECT_NEAR(text->preferredSize().x, unwrapped.x, unwrapped.x * 0.05f);

    // Glyphs: one quad per visible character, coloured by the markup; the outline adds eight copies.
    eng::UiMesh mesh;
    text->Populate(mesh);
    // Tags and spaces produce no quads. That leaves 21 characters, so 21 * 4 = 84 vertices, and 84
    // * 9 = 756 once the outline is on.
    const size_t visible = std::string("Level3completed(3/15)").size();
    ASSERT_EQ(mesh.vertices.size(), visible * 4);
    EXPECT_EQ(mesh.vertices.front().color, eng::Color(1, 1, 0, 1));
    text->outline = true;
    // Emptied so that the next count comes from this Populate call alone.
    mesh.Clear();
    text->Populate(mesh);
    EXPECT_EQ(mesh.vertices.size(), visible * 4 * 9);
}

TEST_F(TextLabel, AlignmentPlacesTheLineAndBestFitShrinksToFit) {
    eng::Canvas* canvas = MakeCanvas();
    Text* text = Make<Text>("Label", *canvas, {0, 0}, {600, 100});
    text->text = "Go";
    text->fontSize = 40;
    // Left edge of the drawn glyphs, measured from the rectangle's own left edge, so the result
    // does not depend on where the label sits.
    const auto minX = [&] {
        eng::UiMesh mesh;
        text->Populate(mesh);
        float x = 1e9f;
        for (const auto& v : mesh.vertices) x = std::min(x, v.position.x);
        return x - text->rectTransform().rect().min.x;
    };
    text->alignment = eng::TextAnchor::UpperLeft;
    EXPECT_LT(minX(), 10);
    text->alignment = eng::TextAnchor::MiddleRight;
    // Starting past 450 of 600 means the short word lies wholly in the last quarter.
    EXPECT_GT(minX(), 450);
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Centring splits the free width evenly between both sides.
    EXPECT_NEAR(minX(), (600 - text->preferredSize().x) / 2, 10);

    text->text = "A rather long line of text that must shrink to fit";
    text->bestFit = true;
    text->wrap = false;
    // Best fit may grow as well as shrink: this value is the ceiling, not the fontSize of 40 set
    // above.
    text->maxSize = 200;
    const Text::Metrics fitted = text->Measure();
    EXPECT_LT(fitted.fontSize, 40);
    // One unit of slack over the 600-unit rectangle.
    EXPECT_LE(fitted.size.x, 601);
    // With 2000 units of width the same text fits at a larger size, so the result must now pass
    // the nominal 40.
    text->rectTransform().SetSizeDelta({2000, 100});
    EXPECT_GT(text->Measure().fontSize, 40);
}

}  // namespace
