// Cell-font text (fonts by name, wrap at 0.95 of the width, alignment, clipping) and atlas-font
// labels (layout upwards, no wrapping, the description's errors).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "legacy2d/UIFontInfo.h"
#include "legacy2d/UILabel.h"
#include "legacy2d/UIText.h"
#include "legacy2d/mgrFont.h"
#include "tests/legacy2d/Legacy2DSupport.h"
#include "tests/support/EngineTest.h"

using legacy2d::UIText;
using legacy2d::vec2;

namespace {

// Lays out short strings with two kinds of font and checks glyph places, texture rectangles and
// colours against numbers worked by hand, and how bad font data is reported. For cell fonts, a
// material and a width table go into the resources under the font's name, and UIText gets the font
// by that name through mgrFont. Loaded fonts are kept there, so the tests use font names of their
// own. Atlas fonts are built straight from a description and handed to the label as a pointer.
int LogLines(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::Debug::Captured()) n += e.text.find(text) != std::string::npos;
    return n;
}

class TextTest : public testsupport::EngineTest {
protected:
    // A cell font named `name`: 256 x 256 texture, 16 x 16 cells, x offset 1; the space 4 wide,
    // every other character up to "~" 7 wide, so a character advances 9 pixels.
    void AddCellFont(const std::string& name, const std::string& cfg = {}) {
        // The widths go in character order from the space: one for it and 94 for codes 33 to 126,
        // 95 in all.
        std::string widths = "4";
        for (int c = 33; c <= 126; ++c) widths += " 7";
        // The loader finds a font's two parts by these suffixes, so both must be added before the
        // first getFont for the name.
        engine::Resources::Add(typeid(engine::Material), name + "_M", l2dtest::MaterialOfSize(256, 256));
        auto text = std::make_shared<engine::TextAsset>();
        text->text = cfg.empty() ? "256 256 16 16 1 0\n" + widths + "\n" : cfg;
        engine::Resources::Add(typeid(engine::TextAsset), name + "_cfg", text);
    }
    // The text is set last because SetText does the layout with the settings made before it. Each
    // call replaces the previous text, so a reference from an earlier call is no longer valid.
    UIText& Text(const std::string& font, legacy2d::Rect rect, const std::string& s, bool autoLine = true,
                 UIText::enAlignStyle align = UIText::enAlignStyle::left) {
        text_ = std::make_unique<UIText>();
        text_->SetAutoLine(autoLine);
        text_->SetAlignStyle(align);
        text_->SetFont(font);
        text_->SetRect(rect);
        text_->SetText(s);
        return *text_;
    }
    std::unique_ptr<UIText> text_;
};

TEST_F(TextTest, CellFontLoadsOnceAndMeasures) {
    AddCellFont("TT_Measure");
    legacy2d::Font* f = legacy2d::mgrFont::Instance().getFont("TT_Measure");
    ASSERT_NE(f, nullptr);
    // The same pointer again shows that the second request was served from the kept font.
    EXPECT_EQ(legacy2d::mgrFont::Instance().getFont("TT_Measure"), f);
    EXPECT_EQ(f->CellWidth(), 16);
    EXPECT_EQ(f->OffsetX(), 1);
    EXPECT_EQ(f->widths().size(), 95u);
    // The offset of 1 counts on both sides of the glyph: 1 + 7 + 1 = 9.
    EXPECT_FLOAT_EQ(f->getCharWidth('A'), 9) << "2 x offset + width";
    EXPECT_FLOAT_EQ(f->GetTextWidth("ab"), 18);
    EXPECT_FLOAT_EQ(f->GetTextWidth("ab", 1), 19) << "spacing between, none after the last";
    // The table starts at the space, so a tab has no entry, and that is an error rather than a
    // zero width.
    EXPECT_THROW(f->getCharWidth('\t'), std::out_of_range);
}

// A missing material or text gives a null font and a log line; a text that is there but malformed
// throws, and the message names the text and the bad part.
TEST_F(TextTest, CellFontFailuresAreLoggedOrThrownNamingTheText) {
    auto& fonts = legacy2d::mgrFont::Instance();
    EXPECT_EQ(fonts.getFont("TT_Nowhere"), nullptr);
    EXPECT_EQ(fonts.getFont("TT_Nowhere"), nullptr);
    EXPECT_EQ(LogLines("Cannot find text_matertial : TT_Nowhere"), 2) << "a failed load is tried again";
    // With the material present, the load gets past its first lookup and fails at the second.
    engine::Resources::Add(typeid(engine::Material), "TT_NoText_M", l2dtest::MaterialOfSize(16, 16));
    EXPECT_EQ(fonts.getFont("TT_NoText"), nullptr);
    EXPECT_TRUE(LogContains("Cannot find font text file : TT_NoText"));

    // Values are counted from 1. In "4  7" the second space ends an empty entry, so width 2 is the
    // bad one, and the "x" is the fourth value of the first line.
    struct Case {
        const char* name;
        const char* cfg;
        const char* says;
    } cases[] = {
        {"TT_TwoSpaces", "64 64 16 16 0 0\n4  7\n", "width 2"},
        {"TT_Word", "64 64 16 x 0 0\n4\n", "value 4 \"x\""},
        {"TT_Short", "64 64 16\n4\n", "six integers"},
        {"TT_OneLine", "64 64 16 16 0 0", "line 2"},
        {"TT_ZeroCell", "64 64 0 16 0 0\n4\n", "cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddCellFont(c.name, c.cfg);
        try {
            fonts.getFont(c.name);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(c.name) + "_cfg"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Wrapping drops the space at the break, so "ab cd" has five glyphs on one line but four on two. A
// word is not split: "abc" is wider than the 20 pixels it is given and still stays whole, with "d"
// below it.
TEST_F(TextTest, WrapAlignAndPlaceGlyphs) {
    AddCellFont("TT_Layout");
    struct Glyph {
        size_t index;
        float x, y;
    };
    struct Case {
        const char* name;
        legacy2d::Rect rect;
        std::string text;
        bool autoLine;
        UIText::enAlignStyle align;
        size_t glyphs;
        // Only the glyphs listed here have their places checked; the count covers the rest.
        std::vector<Glyph> at;
    };
    const auto L = UIText::enAlignStyle::left, C = UIText::enAlignStyle::center,
               R = UIText::enAlignStyle::right;
    // For "ab cd" on one line, the space is at 8 + 10 + 10 = 28 and c at 28 + 7 = 35, since the
    // space advances 4 + 2 + 1. With a top of 40, the first line is at 40 - 17 + 8 = 31 and the
    // second at 14. Right alignment adds 100 - 19 = 81 to x, and centring adds half of that.
    const Case cases[] = {
        // x: rect x + cell/2 + the advances (9 + spacing 1) before; y: top - (16 + 1) x line + 8.
        {"one line, the space a glyph",
         {0, 0, 200, 40},
         "ab cd",
         true,
         L,
         5,
         {{0, 8, 31}, {2, 28, 31}, {3, 35, 31}}},
        {"wrapped past 0.95 of the width (45 > 43.7)",
         {0, 0, 46, 40},
         "ab cd",
         true,
         L,
         4,
         {{1, 18, 31}, {2, 8, 14}}},
        {"a word too wide stands alone", {10, 0, 20, 40}, "abc d", true, L, 4, {{0, 18, 31}, {3, 18, 14}}},
        {"wrapped: a blank line vanishes", {0, 0, 200, 60}, "ab\n\ncd", true, L, 4, {{2, 8, 31 + 20 - 17}}},
        {"unwrapped: a blank line stays", {0, 0, 200, 60}, "ab\n\ncd", false, L, 4, {{2, 8, 60 - 51 + 8}}},
        {"right: by the width minus W, no trailing space",
         {0, 0, 100, 40},
         "ab",
         true,
         R,
         2,
         {{0, 8 + 81, 31}}},
        {"centre: across and down", {0, 0, 100, 40}, "ab", true, C, 2, {{0, 8 + 40.5f, 31 - 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIText& t = Text("TT_Layout", c.rect, c.text, c.autoLine, c.align);
        ASSERT_EQ(size_t(t.spriteCount()), c.glyphs);
        for (const Glyph& g : c.at) {
            EXPECT_FLOAT_EQ(t.sprite(int(g.index)).Position().x, g.x) << "glyph " << g.index;
            EXPECT_FLOAT_EQ(t.sprite(int(g.index)).Position().y, g.y) << "glyph " << g.index;
        }
    }
}

TEST_F(TextTest, GlyphCellsColourAndClip) {
    AddCellFont("TT_Cells");
    UIText& t = Text("TT_Cells", {0, 0, 300, 40}, "A~");
    // The cell number is the code less 32. "A" is 65 - 32 = 33, row 2 and column 1; "~" is 94, row
    // 5 and column 14.
    EXPECT_EQ(t.sprite(0).TextureRect(), (legacy2d::Rect{16, 32, 16, 16})) << "k 33 in 16 columns";
    EXPECT_EQ(t.sprite(1).TextureRect(), (legacy2d::Rect{16 * 14, 16 * 5, 16, 16}));
    EXPECT_EQ(t.sprite(0).Size(), vec2(16, 16));
    EXPECT_EQ(t.sprite(0).GetColor(), (engine::Color{0, 0, 0, 1})) << "black by default";
    for (int i = 0; i < t.spriteCount(); ++i) {
        EXPECT_TRUE(t.sprite(i).Clip());
        // Every glyph is clipped to the rectangle of the whole text, not to its own cell.
        EXPECT_EQ(t.sprite(i).ClipRect(), (legacy2d::Rect{0, 0, 300, 40}));
    }
    // Colour reaches the glyphs already made, with no new SetText.
    t.SetColor({1, 0, 0, 1});
    EXPECT_EQ(t.sprite(1).GetColor(), (engine::Color{1, 0, 0, 1}));
    // Spacing is stored only; it shows at the next layout.
    t.SetCharacterSpacing(5);
    EXPECT_FLOAT_EQ(t.sprite(1).Position().x, 18);
    // The string is the same as before, yet it is laid out again. The second glyph moves from 8 +
    // 9 + 1 = 18 to 8 + 9 + 5 = 22.
    t.SetText("A~");
    EXPECT_FLOAT_EQ(t.sprite(1).Position().x, 22);

    // A character without a width stops the layout: no glyphs, the error reaches the caller.
    EXPECT_THROW(t.SetText("a\tb"), std::out_of_range);
    // The "a" before the tab is not kept either: after a throw the text is empty, not half laid
    // out.
    EXPECT_EQ(t.spriteCount(), 0);
    t.SetAutoLine(false);
    // Unwrapped text is split at the line feed alone, so the carriage return is measured like any
    // character and has no width.
    EXPECT_THROW(t.SetText("ab\r\ncd"), std::out_of_range) << "a CR left at a line's end";

    UIText none;
    // The font is not found, and the text then stays without glyphs instead of throwing.
    none.SetFont("TT_NotAFont");
    none.SetText("ab");
    EXPECT_EQ(none.spriteCount(), 0);
}

class LabelTest : public testsupport::EngineTest {
protected:
    // A row holds the code, a name, then x, y, width and height. Code 0 serves codes beyond the
    // table. The second row for 65 moves its rectangle from y 0 to y 10, which tells the tests
    // which row won.
    static constexpr const char* kDesc =
        "[F]\n"
        "height = 10\n"
        "chars = (\n"
        "\t(0 nul 30 0 5 10)\n"
        "\t(65 A 0 0 8 10)\n"
        "\t(66 B 8 0 6.5 10)\n"
        "\t(233 e-acute 20 20 7 10)\n"
        "\t(65 A 0 10 8 10)\t# a later row replaces the first\n"
        ")\n";
    // The name picks the section of the description to read, and the asset's own name is what
    // error messages quote.
    std::unique_ptr<legacy2d::UIFontInfo> Font(const std::string& text, const std::string& name = "F") {
        auto conf = std::make_shared<engine::TextAsset>();
        conf->name = "Test_desc";
        conf->text = text;
        return std::make_unique<legacy2d::UIFontInfo>(name, l2dtest::MaterialOfSize(64, 64), conf);
    }
    // The label still measures with the font after this returns, so the caller must keep the font
    // alive as long as the label.
    static std::unique_ptr<legacy2d::UILabel> Label(const legacy2d::UIFontInfo* f, legacy2d::Rect r,
                                                    const std::string& s, float lineSpacing = 0) {
        auto l = std::make_unique<legacy2d::UILabel>();
        l->SetFont(f);
        l->SetLineSpacing(lineSpacing);
        l->SetRect(r);
        l->SetText(s);
        return l;
    }
};

TEST_F(LabelTest, FontInfoFromItsDescription) {
    auto f = Font(kDesc);
    EXPECT_EQ(f->GetHeight(), 10);
    EXPECT_EQ(f->GetUVRect('A'), (legacy2d::Rect{0, 10, 8, 10}));
    EXPECT_EQ(f->GetWidth('B'), 6.5f);
    EXPECT_EQ(f->GetWidth('C'), 0) << "no row";
    // The table has slots 0 to 511. A code inside it without a row is 0 wide, while one outside it
    // takes the width of slot 0.
    EXPECT_EQ(f->GetWidth(600), 5) << "beyond 511: slot 0";
    // 6.5 becomes 6 before adding, so two make 12 and not 13.
    EXPECT_EQ(f->GetTextWidth("BB"), 12) << "each width truncated first";
    // The two bytes decode to code 233, which has a row 7 wide; read byte by byte they would not
    // find it.
    EXPECT_EQ(f->GetTextWidth("\xC3\xA9"), 7) << "UTF-8 text reads by character";
}

// Positions are glyph centres. In 30 pixels "ABAB" takes 8 + 6.5 + 8 + 6.5 = 29 and the next A
// would end at 37, so four glyphs stay and the last is centred at 22.5 + 3.25. Here widths are not
// truncated. In the CR LF case each break climbs 10 + 2, so B stands on 24. In a height of 21, a
// third line would reach 30 and is left out.
TEST_F(LabelTest, LayoutStacksUpwardsAndStopsAtTheEdges) {
    auto f = Font(kDesc);
    struct Case {
        const char* name;
        legacy2d::Rect rect;
        std::string text;
        float lineSpacing;
        size_t glyphs;
        vec2 lastAt;
    } cases[] = {
        {"one line along the bottom", {10, 20, 100, 10}, "AB", 0, 2, {10 + 8 + 3.25f, 25}},
        {"ends at the last glyph that fits whole", {0, 0, 30, 10}, "ABABAB", 0, 4, {22.5f + 3.25f, 5}},
        {"CR LF is two breaks", {0, 0, 100, 40}, "A\r\nB", 2, 2, {3.25f, 24 + 5}},
        {"a line past the top ends the text", {0, 0, 100, 21}, "A\nB\nA", 0, 2, {3.25f, 15}},
        {"no row: an empty quad", {0, 0, 100, 10}, "AC", 0, 2, {8, 5}},
        {"a rectangle 1 pixel lower than the font", {0, 0, 100, 9}, "AB", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = Label(f.get(), c.rect, c.text, c.lineSpacing);
        ASSERT_EQ(size_t(l->spriteCount()), c.glyphs);
        // Without glyphs there is no last sprite to look at.
        if (!c.glyphs) continue;
        const legacy2d::UISprite& last = l->sprite(l->spriteCount() - 1);
        EXPECT_FLOAT_EQ(last.Position().x, c.lastAt.x);
        EXPECT_FLOAT_EQ(last.Position().y, c.lastAt.y);
        // Holds for the character without a row as well: its quad has no width but the full line
        // height.
        EXPECT_EQ(last.Size().y, 10);
    }

    auto l = Label(f.get(), {0, 0, 100, 10}, "AB");
    // The address is kept to show that SetColor changes the sprites in place; a new layout could
    // put them elsewhere.
    const legacy2d::UISprite* first = &l->sprite(0);
    const vec2 at = first->Position();
    l->SetColor({0, 1, 0, 1});
    EXPECT_EQ(&l->sprite(0), first) << "recolouring keeps the glyphs";
    EXPECT_EQ(l->sprite(0).Position(), at);
    EXPECT_EQ(l->sprite(1).GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(l->sprite(0).TextureRect(), (legacy2d::Rect{0, 10, 8, 10}));
    // Measuring truncates each width, 8 + 6 = 14, although the layout above advances by the full
    // 6.5.
    EXPECT_EQ(l->GetTextWidth("AB"), 14);
}

// Each of these fails in the constructor, and the message names the description and the section,
// key or row at fault. Rows count from 1 inside chars, so the bad number in the second row is
// reported as row 2.
TEST_F(LabelTest, BrokenDescriptions) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"no section", "[G]\nheight = 10\n", "[F]"},
        {"height not an integer", "[F]\nheight = ten\n", "height"},
        {"height a list", "[F]\nheight = (10 12)\n", "height"},
        {"a code of 512", "[F]\nheight = 10\nchars = (\n(512 x 0 0 1 1)\n)\n", "row 1"},
        {"a number that does not parse",
         "[F]\nheight = 10\nchars = (\n(65 A 0 0 1 1)\n(66 B 0 zero 1 1)\n)\n", "row 2"},
        {"a short row", "[F]\nheight = 10\nchars = (\n(65 A 0 0)\n)\n", "row 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Font(c.text);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Test_desc"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }

    // A malformed table row: one log line naming the description and the line; what was read
    // before stays.
    auto f = Font("[F]\nheight = 12\nchars = (\n(65 A 0 0 8 10)\n()\n)\n");
    EXPECT_EQ(f->GetHeight(), 12);
    EXPECT_TRUE(LogContains("Atlas font description Test_desc: line 5"));
}

}  // namespace
