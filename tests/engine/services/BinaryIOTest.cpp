/*
 * Checks that BinaryWriter and BinaryReader agree on one byte layout: little-endian integers,
 * one-byte bools, and strings behind a byte length stored in seven-bit groups. The tests write
 * values, compare the raw bytes with hand-written ones, and read the values back in the order they
 * were written, since the layout carries no type marks. A read that fails returns false, leaves
 * its output variable alone and records an error text in the reader. After that the reader stays
 * failed, even if bytes are left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/BinaryIO.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BinaryIOTest, RoundTripIsLittleEndian) {
    BinaryWriter w;
    // In two's complement -2 is 0xFFFFFFFE, so the lowest byte, FE, comes first. The next value
    // has four different bytes, so any wrong order would show.
    w.WriteInt32(-2);
    w.WriteInt32(0x01020304);
    w.WriteBool(true);
    w.WriteBool(false);
    // Widening a float to double loses nothing, so narrowing it again after the read must give
    // exactly 0.1f.
    w.WriteDouble(static_cast<double>(0.1f));
    w.WriteDouble(-std::numeric_limits<double>::infinity());
    w.WriteString("M1911");
    w.WriteString("");
    // In UTF-8 this text takes more bytes than it has characters, so a length counted in
    // characters would cut it short.
    w.WriteString("主角2");
    const Bytes& b = w.bytes();
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[9], 0);

    BinaryReader r(b);
    int32_t i1 = 0, i2 = 0;
    // Each variable starts with a value other than the expected one, as does s2 below, so a read
    // that succeeds without storing anything is caught.
    bool t = false, f = true;
    double d1 = 0, d2 = 0;
    std::string s1, s2 = "x", s3;
    // The && chain reads from left to right, which must match the order of the writes above.
    ASSERT_TRUE(r.ReadInt32(i1) && r.ReadInt32(i2) && r.ReadBool(t) && r.ReadBool(f) && r.ReadDouble(d1) &&
                r.ReadDouble(d2) && r.ReadString(s1) && r.ReadString(s2) && r.ReadString(s3))
        << r.error();
    EXPECT_EQ(i1, -2);
    EXPECT_EQ(i2, 0x01020304);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(static_cast<float>(d1), 0.1f);
    EXPECT_EQ(d2, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(s1, "M1911");
    EXPECT_EQ(s2, "");
    EXPECT_EQ(s3, "主角2");
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
}

TEST(BinaryIOTest, AnyNonZeroByteReadsTrue) {
    // Reading is more lenient than writing: WriteBool stores 1 for true, but 0x02 and 0xFF are
    // accepted as well.
    const Bytes b = {0x00, 0x01, 0x02, 0xFF};
    BinaryReader r(b);
    bool v[4];
    for (bool& x : v) ASSERT_TRUE(r.ReadBool(x));
    EXPECT_FALSE(v[0]);
    EXPECT_TRUE(v[1] && v[2] && v[3]);
}

TEST(BinaryIOTest, StringLengthPrefixIsSevenBitGroups) {
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // Each prefix byte carries seven bits, lowest group first, and its top bit says that another
    // byte follows. For 200 the low group is 72 (0x48), which becomes 0xC8 with the top bit, and
    // 200 >> 7 leaves 0x01. The cases 127 and 128 sit on either side of the step to two bytes.
    const Case cases[] = {
        {0, {0x00}},         {1, {0x01}},         {127, {0x7F}},
        {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        BinaryWriter w;
        const std::string s(c.length, 'a');
        w.WriteString(s);
        // This has to be an ASSERT: the next line builds a range of prefix.size() bytes, which
        // must lie inside the buffer.
        ASSERT_EQ(w.bytes().size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + c.prefix.size()), c.prefix);
        BinaryReader r(w.bytes());
        std::string back;
        ASSERT_TRUE(r.ReadString(back)) << r.error();
        EXPECT_EQ(back, s);
        EXPECT_TRUE(r.atEnd());
    }
}

// Every way a file can end early or lie about a length is an error the caller sees; nothing is
// read past the end.
TEST(BinaryIOTest, TruncatedInputAndAbsurdLengthsAreErrors) {
    enum Kind { Int, Bool, Double, String };
    struct Case {
        const char* what;
        Bytes bytes;
        Kind kind;
        const char* errorPart;
    };
    // In the length cases near 2^31, four 0xFF bytes give 28 one bits. A fifth byte of 0x07 adds
    // three, which fits 31 bits but breaks the limit, while 0x0F adds a fourth and is refused as
    // too wide.
    const Case cases[] = {
        {"empty int", {}, Int, "end of data at byte 0"},
        {"3 of 4 int bytes", {1, 2, 3}, Int, "needs 4 bytes, 3 left"},
        {"empty bool", {}, Bool, "end of data"},
        {"7 of 8 double bytes", {0, 0, 0, 0, 0, 0, 0}, Double, "needs 8 bytes, 7 left"},
        {"no length", {}, String, "string length"},
        {"length cut inside its groups", {0x80}, String, "string length"},
        {"length beyond data", {0x05, 'a', 'b'}, String, "beyond the end of data"},
        {"200 bytes announced, 199 there",
         [] {
             // The prefix C8 01 means 200, so the text is just one byte short.
             Bytes b = {0xC8, 0x01};
             b.resize(2 + 199, 'x');
             return b;
         }(),
         String, "beyond the end of data"},
        {"2^31 - 1 bytes announced", {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, String, "beyond the limit"},
        {"more than 31 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, String, "more than 31 bits"},
        {"endless continuation", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, String, "more than 31 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryReader r(c.bytes);
        int32_t i = 42;
        bool b = true;
        double d = 4.2;
        std::string s = "kept";
        bool ok = true;
        switch (c.kind) {
            case Int:
                ok = r.ReadInt32(i);
                break;
            case Bool:
                ok = r.ReadBool(b);
                break;
            case Double:
                ok = r.ReadDouble(d);
                break;
            case String:
                ok = r.ReadString(s);
                break;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << r.error();
        EXPECT_EQ(i, 42);
        EXPECT_TRUE(b);
        EXPECT_EQ(d, 4.2);
        EXPECT_EQ(s, "kept");
    }
}

TEST(BinaryIOTest, ErrorIsStickyAndKeepsFirstCause) {
    BinaryWriter w;
    w.WriteInt32(7);
    // Five bytes in all: the first int takes four, and the second fails at offset 4 with one byte
    // left.
    w.WriteByte(1);
    BinaryReader r(w.bytes());
    int32_t a = 0, b = 0;
    ASSERT_TRUE(r.ReadInt32(a));
    EXPECT_FALSE(r.ReadInt32(b));
    const std::string first = r.error();
    EXPECT_NE(first.find("at byte 4"), std::string::npos) << first;
    bool flag = false;
    EXPECT_FALSE(r.ReadBool(flag));  // a byte is left, but the record is already broken
    EXPECT_EQ(r.error(), first);
}

}  // namespace
