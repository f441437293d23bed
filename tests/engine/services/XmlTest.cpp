/*
 * Pins down how XML text becomes a tree and how numbers are read from text. The XML tests parse a
 * string into an XmlDocument, then look at it either through the flat walk over its elements or by
 * going down from the root through children, nodes and attributes. They also cover malformed input
 * and extreme nesting. The number tests run tables of accepted and refused texts through the
 * parsers, checking both the result flag and the output variable.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberParse.h"
#include "engine/core/Str.h"
#include "engine/core/Xml.h"

using namespace engine;

namespace {

std::string Joined(const XmlElement& e) {
    std::string s(e.name());
    for (const XmlAttribute& a : e.attributes()) s += Str(" ", a.name(), "=", a.value());
    return s;
}

// Elements in the order of their start tags, nesting and closing tags aside, each with its
// attributes in the order written (not sorted).
TEST(XmlTest, ForwardWalkIsDocumentOrderWithAttributesInOrder) {
    // The declaration has to be the very first characters of the text, so nothing may come before
    // it in the literal. The second Damage puts upFactor before base and the last Weapon puts zeta
    // before alpha, so sorted attributes would fail the comparison.
    const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<Config>
  <!-- a comment is not an element -->
  <Global startMoney="500" startDiamond="20"/>
  <Weapon name="M1911" type="HandGun" price="0">
    <Damage base="10" upFactor="0.1"/>
  </Weapon>
  <Damage upFactor="0.2" base="12"/>
  <Group><Weapon zeta="1" alpha="2"/></Group>
</Config>)";
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text, "config.xml")) << doc.error();
    std::vector<std::string> seen;
    doc.ForEachElement([&](const XmlElement& e) { seen.push_back(Joined(e)); });
    // The Damage inside the first Weapon comes before the Damage that follows it: an element's
    // descendants are visited before its next sibling.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Config",
                        "Global startMoney=500 startDiamond=20",
                        "Weapon name=M1911 type=HandGun price=0",
                        "Damage base=10 upFactor=0.1",
                        "Damage upFactor=0.2 base=12",
                        "Group",
                        "Weapon zeta=1 alpha=2",
                    }));
}

TEST(XmlTest, ElementTree) {
    const char* text = R"(<Root>
  <Row score="100" name="名字 &amp; co"/>
  <Row score="50"/>
  <UIText id="3">
      Hello <b>bold</b> world
  </UIText>
  <UIAnimation>stray text<Animation id="1"/><![CDATA[<raw>]]></UIAnimation>
</Root>)";
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text)) << doc.error();
    const XmlElement root = doc.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "Root");
    const auto rows = root.Children();
    // Two Row elements, UIText and UIAnimation; the line breaks and indentation between them do
    // not count as children.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Attribute("name"), "名字 & co");
    EXPECT_EQ(rows[1].Attribute("name"), "");  // missing reads as empty
    EXPECT_FALSE(rows[1].HasAttribute("name"));
    EXPECT_TRUE(rows[1].HasAttribute("score"));
    EXPECT_EQ(rows[1].attributeCount(), 1u);

    EXPECT_EQ(root.Child("Row"), rows[0]);  // the first of that name
    EXPECT_FALSE(root.Child("Missing"));
    EXPECT_EQ(root.Child("Missing").Attribute("x"), "");  // a null element is safe to ask
    // Text inside the nested b element is joined in place, and the surrounding whitespace is kept
    // as written.
    EXPECT_EQ(root.Child("UIText").Text(), "\n      Hello bold world\n  ");

    const auto nodes = root.Child("UIAnimation").ChildNodes();
    // Unlike Children, this list includes text: the stray text, the Animation element and the
    // CDATA section.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].kind(), XmlNode::Kind::Text);
    EXPECT_EQ(nodes[0].text(), "stray text");
    EXPECT_TRUE(nodes[1].isElement());
    EXPECT_EQ(nodes[1].AsElement().Attribute("id"), "1");
    // CDATA content is literal, so the angle brackets stay characters and make no element.
    EXPECT_EQ(nodes[2].text(), "<raw>");
    EXPECT_FALSE(nodes[2].AsElement());
}

TEST(XmlTest, MalformedTextIsAnErrorNamingSourceAndPlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"<Config>\n  <Weapon name=\"a\">\n</Config>", "ui.xml: line 3"},
        {"<Config>\n  <Weapon name=\"a/>\n</Config>", "ui.xml: line"},
        {"", "ui.xml"},
        {"just text", "ui.xml"},
        {"<A/>\n<B/>", "ui.xml: line 2"},
        {"<A x=\"1\" x=\"2\"/>", "ui.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text, "ui.xml"));
        EXPECT_NE(doc.error().find(c.where), std::string::npos) << doc.error();
        // A failed parse leaves nothing half-built to read: the root is null and the walk visits
        // no element.
        EXPECT_FALSE(doc.root());
        int visited = 0;
        doc.ForEachElement([&](const XmlElement&) { ++visited; });
        EXPECT_EQ(visited, 0);
    }
}

// A hostile file nests a million elements: walking and reading it must not exhaust the stack.
TEST(XmlTest, DeepNestingIsWalkedWithoutRecursion) {
    constexpr int kDepth = 1'000'000;
    std::string text;
    text.reserve(kDepth * 8 + 8);
    for (int i = 0; i < kDepth; ++i) text += "<a x=\"1\">";
    text += "hi";
    for (int i = 0; i < kDepth; ++i) text += "</a>";
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text)) << doc.error();
    int visited = 0;
    doc.ForEachElement([&](const XmlElement&) { ++visited; });
    EXPECT_EQ(visited, kDepth);
    // The only text sits below all the million levels, so reading it from the root has to go the
    // whole way down.
    EXPECT_EQ(doc.root().Text(), "hi");
}

TEST(NumberParseTest, IntsAndFloatsAreReadTheSameEverywhere) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // Whitespace around the number and a single sign are accepted, but the rest must be digits
    // that fit an int: 2147483647 passes and 2147483648 is refused, not wrapped. The lowest value
    // is written as a subtraction because 2147483648 itself is no int literal.
    const IntCase ints[] = {
        {"42", true, 42},
        {" 42\r", true, 42},
        {"\t-7\n", true, -7},
        {"+5", true, 5},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  \r\n", false, 0},
        {"5.5", false, 0},
        {"4.0", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"12abc", false, 0},
        {"+-1", false, 0},
        {"-", false, 0},
        {"1,000", false, 0},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        // A refused text must leave the output alone. No table entry has the value -99, so a
        // parser that stored 12 before stopping at "12abc" would be caught.
        int v = -99;
        EXPECT_EQ(ParseInt(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
    }
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    // The decimal sign is a point and never a comma. "1e" lacks its exponent digits, and 1e40 is
    // beyond the largest float, about 3.4e38, so it is refused and does not become infinity.
    const FloatCase floats[] = {
        {"1.5", true, 1.5f},    {" -0.25\r\n", true, -0.25f},
        {"5", true, 5.f},       {".5", true, 0.5f},
        {"+2e3", true, 2000.f}, {"0.1", true, 0.1f},
        {"1,5", false, 0},      {"", false, 0},
        {"nan", false, 0},      {"inf", false, 0},
        {"1e", false, 0},       {"1.5f", false, 0},
        {"1e40", false, 0},     {"--1", false, 0},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        float v = -99.f;
        EXPECT_EQ(ParseFloat(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99.f);
    }
    double d = 0;
    EXPECT_TRUE(ParseDouble("0.1", d));
    // Exact comparison is intended: 0.1 read as a float and then widened would differ from the
    // double 0.1.
    EXPECT_EQ(d, 0.1);
}

}  // namespace
