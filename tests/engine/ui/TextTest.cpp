#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
class TextTest : public testsupport::EngineTest {};

std::string Line(const std::string& s, const TextLayout& l, size_t i) {
    return s.substr(l.lines[i].begin, l.lines[i].end - l.lines[i].begin);
}
}  // namespace

TEST_F(TextTest, TheSystemFontMeasuresChineseGlyphs) {
    auto font = Font::Default();
    ASSERT_TRUE(font->valid()) << "the WenQuanYi Micro Hei font is needed (fonts-wqy-microhei)";
    // CJK glyphs are full width: one em each at this font.
    EXPECT_NEAR(font->MeasureWidth("击", 20), 20, 1.5);
    EXPECT_NEAR(font->MeasureWidth("击杀僵尸", 20), 80, 4);
    EXPECT_GT(font->LineHeight(20), 20);
}

TEST_F(TextTest, WrappedChineseTextBreaksBetweenGlyphsToTheWidth) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* rt = MakeRect(canvas->transform(), "Label", {0, 0}, {105, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "击杀僵尸已获得击杀僵尸已获得";  // 14 glyphs, 5 fit in 105 units
    const TextLayout& l = text->layout();
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(Line(text->text, l, 0), "击杀僵尸已");
    EXPECT_EQ(Line(text->text, l, 1), "获得击杀僵");
    EXPECT_EQ(Line(text->text, l, 2), "尸已获得");
    const float lineHeight = Font::Default()->LineHeight(20);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 3 * lineHeight);
    EXPECT_NEAR(text->preferredWidth(), 14 * 20, 14);

    // Line spacing stretches the height; a narrower box makes more lines.
    text->lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(text->preferredHeight(), 3 * lineHeight * 1.5f);
    text->lineSpacing = 1;
    rt->SetSizeDelta({45, 200});
    EXPECT_EQ(text->layout().lines.size(), 7u);
    // Too short a box shows only the lines that fit.
    rt->SetSizeDelta({105, lineHeight * 2 + 1});
    EXPECT_EQ(text->visibleLineCount(), 2);
}

TEST_F(TextTest, WrappingKeepsWordsWholeAndHonoursNewlines) {
    auto font = Font::Default();
    const float w = font->MeasureWidth("alpha beta", 20);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"alpha beta gamma", w + 2, {"alpha beta ", "gamma"}},
        {"alpha\nbeta", 1000, {"alpha", "beta"}},
        {"已获得 x5", 1000, {"已获得 x5"}},
        // A word alone wider than the box is cut inside.
        {"abcdefghijklmnop", font->MeasureWidth("abcdefgh", 20) + 1, {"abcdefgh", "ijklmnop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout l = font->Layout(c.text, 20, true, c.width);
        ASSERT_EQ(l.lines.size(), c.lines.size());
        for (size_t i = 0; i < l.lines.size(); ++i) {
            EXPECT_EQ(Line(c.text, l, i), c.lines[i]);
            EXPECT_LE(l.lines[i].width, c.width);
        }
    }
}

TEST_F(TextTest, MissingFontLogsOnceAndFallsBackToTheDefault) {
    auto f = Resources::Load<Font>("NoSuchFont");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->valid());
    EXPECT_TRUE(LogContains("Font \"NoSuchFont\" not found"));
    EXPECT_EQ(ErrorCount(), 1);
}

// The text's own rectangle follows the alignment as it is drawn; a line longer than an
// unwrapped element sticks out of it, which is what a fit check has to see.
TEST_F(TextTest, TextRectanglePlacesTheLinesByTheAlignment) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* rt = MakeRect(canvas->transform(), "Label", {0, 0}, {200, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "击杀\n僵尸";
    const float w = Font::Default()->MeasureWidth("击杀", 20), h = 2 * Font::Default()->LineHeight(20);
    struct Case {
        TextAnchor align;
        float x, y;  // the block's lower-left corner; the rectangle spans -100..100 and -50..50
    } cases[] = {
        {TextAnchor::UpperLeft, -100, 50 - h},
        {TextAnchor::MiddleCenter, -w / 2, -h / 2},
        {TextAnchor::LowerRight, 100 - w, -50},
        {TextAnchor::MiddleRight, 100 - w, -h / 2},
    };
    for (const Case& c : cases) {
        text->alignment = c.align;
        const Rect r = text->textRect();
        EXPECT_NEAR(r.x, c.x, 0.01f) << static_cast<int>(c.align);
        EXPECT_NEAR(r.y, c.y, 0.01f) << static_cast<int>(c.align);
        EXPECT_NEAR(r.width, w, 0.01f);
        EXPECT_NEAR(r.height, h, 0.01f);
    }

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "击杀所有僵尸击杀所有僵尸";  // 12 glyphs: about 240 units in a 200 wide element
    const Rect wide = text->textRect();
    EXPECT_LT(wide.x, -100);
    EXPECT_GT(wide.xMax(), 100);
    EXPECT_NEAR(wide.x + wide.width / 2, 0, 0.01f);
}
