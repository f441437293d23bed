// The sectioned text format: what Load keeps, what Save writes back, and the lookups and setters.
#include <gtest/gtest.h>

#include "legacy2d/Configure.h"

using legacy2d::Configure;

namespace {

// Feeds text to Configure::Load, reads the result through the lookups, and compares Save's output
// character by character. A failed lookup shows as a null pointer from GetSection and GetValue, as
// nullopt from GetSingle, GetArray and GetArray2, and as -1 from the counts. A value is a single,
// a list or a table, and lookups and setters made for one kind refuse the others. Each test builds
// its own Configure objects, so nothing carries over between them.
TEST(ConfigureTest, LoadReadsSectionsValuesAndComments) {
    Configure c;
    ASSERT_TRUE(
        c.Load("orphan = 1\n"
               "# about the section\r\n"
               "[ main ]\t# on its line\n"
               "\n"
               "#first note\n"
               "   \n"
               "# last note counts\n"
               "speed = 10 # m/s\n"
               "list = (a  b\tc)\n"
               "empty = ()\n"
               "blank =\n"
               "cut = red#green\n"
               "no equals here\n"
               "speed = 99\n"
               "table = (\t# rows\n"
               "  (1 2 3)\n"
               "  # between rows\n"
               "  (4 5)\t# on a row\n"
               ")\n"
               "[other]\n"
               "x = 1\n"
               "[ main ]\n"
               "late = yes\n"));
    ASSERT_EQ(c.sections().size(), 2u) << "the repeated section merges into the first";
    const Configure::Section* s = c.GetSection(" main ");
    ASSERT_NE(s, nullptr) << "the name is kept as written, not trimmed";
    EXPECT_EQ(c.GetSection("main"), nullptr);
    // The line ended in a carriage return and a newline; neither the return nor the blank after
    // the # is part of the stored comment.
    EXPECT_EQ(s->comment1, "about the section");
    EXPECT_EQ(s->comment2, "on its line");
    EXPECT_EQ(c.GetValue("", "orphan"), nullptr) << "before the first section: dropped";

    const Configure::Value* speed = c.GetValue(" main ", "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->val_single, "10") << "the first occurrence wins";
    // Two notes stand above the key, and the later one replaces the earlier; blank lines around
    // them do not matter.
    EXPECT_EQ(speed->comment1, "last note counts");
    EXPECT_EQ(speed->comment2, "m/s");
    // Runs of blanks and tabs count as one separator, so "(a  b\tc)" gives three tokens at indexes
    // 0 to 2, and index 3 is past the end.
    EXPECT_EQ(c.CountArray(" main ", "list"), 3);
    EXPECT_EQ(c.GetArray(" main ", "list", 1), "b");
    EXPECT_EQ(c.GetArray(" main ", "list", 3), std::nullopt);
    EXPECT_EQ(c.GetSingle(" main ", "empty"), "()") << "a list needs more than two characters";
    EXPECT_EQ(c.GetSingle(" main ", "blank"), "");
    // A # starts a comment even with no blank before it, so "red#green" is cut to "red".
    EXPECT_EQ(c.GetSingle(" main ", "cut"), "red");
    EXPECT_EQ(c.GetSingle(" main ", "list"), std::nullopt) << "not a single value";
    EXPECT_EQ(c.CountArray2(" main ", "table"), 2);
    EXPECT_EQ(c.CountArray2(" main ", "table", 1), 2);
    // Only rows 0 and 1 exist; the count for a row past the end is -1, not 0.
    EXPECT_EQ(c.CountArray2(" main ", "table", 2), -1);
    EXPECT_EQ(c.GetArray2(" main ", "table", 0, 2), "3");
    EXPECT_EQ(c.GetArray2(" main ", "table", 1, 2), std::nullopt);
    EXPECT_EQ(c.GetValue(" main ", "table")->comment2, "rows");
    EXPECT_EQ(c.GetSingle(" main ", "late"), "yes");
    EXPECT_NE(c.Save().find("table = (\t#rows\n"), std::string::npos) << "the table line keeps its comment";
    EXPECT_EQ(c.Save().find("between rows"), std::string::npos) << "comments inside a table are not kept";
    EXPECT_EQ(c.Save().find("on a row"), std::string::npos);
    EXPECT_EQ(c.CountArray("other", "x"), -1);
    EXPECT_EQ(c.CountArray2("missing", "x"), -1);
}

TEST(ConfigureTest, SaveWritesTheFormatBack) {
    Configure c;
    ASSERT_TRUE(
        c.Load("#top\n[s]\t#sc\n#above\nk = 10\t# trailing\none = 1 #x\n#y\nlist = ( a b )\n"
               "empty = (\n)\nt = (\n(1 2)\n(3)\n)\n"));
    // Save writes its own layout, not the input's: "# trailing" loses its blank, "( a b )" becomes
    // "(a b)", and table rows are indented by a tab.
    EXPECT_EQ(c.Save(),
              "#top\n[s]\t#sc\n"
              "#above\nk = 10\t#trailing\n"
              "one = 1\n"  // a one-character trailing comment is not written
              "#y\nlist = (a b)\n"
              "empty = (\n)\n"
              "t = (\n\t(1 2)\n\t(3)\n)\n"
              "\n\n");
    // Once text has been through Save, loading and saving it again must change nothing.
    Configure again;
    ASSERT_TRUE(again.Load(c.Save()));
    EXPECT_EQ(again.Save(), c.Save());

    Configure made;
    EXPECT_TRUE(made.AddSection("a"));
    EXPECT_TRUE(made.AddValueArray("a", "l", ""));
    EXPECT_EQ(made.Save(), "[a]\nl = ()\n\n\n") << "an empty list";
    // The text survives this round trip but the kind of value does not: the list is saved as "()",
    // which is too short to be read as a list.
    Configure back;
    ASSERT_TRUE(back.Load(made.Save()));
    EXPECT_EQ(back.GetSingle("a", "l"), "()") << "reads back as a single value";

    Configure rows;
    // The second row holds just a tab between its brackets. That is accepted, while "()" with
    // nothing inside fails the load in the next test, so Save must not write such a row as "()".
    ASSERT_TRUE(rows.Load("[s]\nt = (\n(1)\n(\t)\n)\n"));
    Configure rowsBack;
    ASSERT_TRUE(rowsBack.Load(rows.Save())) << "a table row without tokens reads back:\n" << rows.Save();
    EXPECT_EQ(rowsBack.CountArray2("s", "t"), 2);
    EXPECT_EQ(rowsBack.Save(), rows.Save());
}

TEST(ConfigureTest, AMalformedTableRowStopsTheLoadAndKeepsWhatCameBefore) {
    Configure c;
    EXPECT_FALSE(c.Load("[a]\nx = 1\nt = (\n(1 2)\n()\n)\n[b]\ny = 2\n"));
    EXPECT_EQ(c.LastError().rfind("line 5:", 0), 0u) << c.LastError();
    EXPECT_EQ(c.GetSingle("a", "x"), "1");
    // The whole table is dropped, including the good row read before the bad one.
    EXPECT_EQ(c.CountArray2("a", "t"), -1);
    EXPECT_EQ(c.GetSection("b"), nullptr);
    // No brackets at all, no closing bracket, and nothing between the brackets.
    for (const char* row : {"1 2", "(1 2", "()"}) {
        Configure bad;
        EXPECT_FALSE(bad.Load(std::string("[a]\nt = (\n") + row + "\n)\n")) << row;
    }
    Configure open;
    EXPECT_TRUE(open.Load("[a]\nt = (\n(1 2)\n(3 4)\n"));
    EXPECT_EQ(open.CountArray2("a", "t"), 2) << "a table left open ends with the text";
    EXPECT_TRUE(open.Load("[a]\nu = 1\n"));
    EXPECT_TRUE(open.LastError().empty());
}

TEST(ConfigureTest, AddAndSetRefuseWhatDoesNotFit) {
    Configure c;
    EXPECT_FALSE(c.AddValueSingle("s", "k", "v")) << "no section";
    EXPECT_TRUE(c.AddSection("s", "c1", "c2"));
    EXPECT_FALSE(c.AddSection("s", "other", "other"));
    // The refused second AddSection must leave the first one's comments untouched.
    EXPECT_EQ(c.GetSection("s")->comment1, "c1");
    EXPECT_TRUE(c.AddValueSingle("s", "k", "v"));
    EXPECT_FALSE(c.AddValueSingle("s", "k", "w")) << "the key exists";
    EXPECT_TRUE(c.AddValueArray("s", "a", "x\t y"));
    EXPECT_TRUE(c.AddValueArray2("s", "t", {"1 2", "3"}));
    // Each string is one row, split into tokens like a list, so row 1 holds "3" at column 0.
    EXPECT_EQ(c.GetArray2("s", "t", 1, 0), "3");

    EXPECT_TRUE(c.SetSingle("s", "k", "w"));
    // A setter replaces the content of an existing entry of its own kind; it neither converts an
    // entry nor adds one.
    EXPECT_FALSE(c.SetSingle("s", "a", "w")) << "not a single value";
    EXPECT_FALSE(c.SetSingle("s", "new", "w")) << "no entry is created";
    EXPECT_TRUE(c.SetArray("s", "a", "p q r"));
    EXPECT_EQ(c.CountArray("s", "a"), 3);
    EXPECT_FALSE(c.SetArray("s", "t", "p"));
    EXPECT_TRUE(c.SetArray2("s", "t", {"9"}));
    EXPECT_EQ(c.CountArray2("s", "t"), 1);
    EXPECT_FALSE(c.SetArray2("s", "k", {"9"}));
    // Still the value from the accepted SetSingle, so the refused SetArray2 changed nothing.
    EXPECT_EQ(c.GetSingle("s", "k"), "w");
}

}  // namespace
