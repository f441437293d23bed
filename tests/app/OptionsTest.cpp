// The program's options: every value is checked before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using rotmarch::AppOptions;

// Takes the arguments by value because the list is changed here: a program name goes in front, as
// the parser expects at argv[0], and the parser gets writable characters. The pointers lead into
// args, which lives until the call returns. There is no closing null entry, so the count alone
// marks the end.
bool Parse(std::vector<std::string> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "rotmarch");
    std::vector<char*> argv;
    // Pointers are taken only after the insert above, since inserting can move the strings and a
    // short string keeps its characters inside itself.
    for (auto& a : args) argv.push_back(a.data());
    return rotmarch::ParseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(OptionsTest, NumericValuesAreReadWhole) {
    // In rows with ok false the three numbers are not compared; only the error text is.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        long frames;
        int width, height;
        std::string errorMentions;
    };
    // The rows sit on both sides of each limit: 1 and 100000000 frames pass, 0 and 100000001 do
    // not. Without --frames the count stays 0, a value the option itself refuses, so 0 can only
    // mean it was not given. Digits too many for a long still count as out of range, not as a
    // malformed number. "1280x" is split at the x, which leaves an empty height to complain about.
    const Case cases[] = {
        {{}, true, 0, 1280, 720, ""},
        {{"--frames", "1"}, true, 1, 1280, 720, ""},
        {{"--frames", "100000000"}, true, 100000000, 1280, 720, ""},
        {{"--window", "800x600"}, true, 0, 800, 600, ""},
        {{"--window", "160x120", "--frames", "7"}, true, 7, 160, 120, ""},
        {{"--frames", "abc"}, false, 0, 0, 0, "--frames: 'abc' is not a whole number"},
        {{"--frames", "-5"}, false, 0, 0, 0, "--frames: '-5' is outside 1 to 100000000"},
        {{"--frames", "0"}, false, 0, 0, 0, "outside 1 to"},
        {{"--frames", "100000001"}, false, 0, 0, 0, "outside 1 to"},
        {{"--frames", "99999999999999999999999"}, false, 0, 0, 0, "outside 1 to"},
        {{"--frames", "12x"}, false, 0, 0, 0, "not a whole number"},
        {{"--frames", "+3"}, false, 0, 0, 0, "not a whole number"},
        {{"--frames", " 3"}, false, 0, 0, 0, "not a whole number"},
        {{"--frames", ""}, false, 0, 0, 0, "not a whole number"},
        {{"--frames"}, false, 0, 0, 0, "--frames needs a count"},
        {{"--window", "1280"}, false, 0, 0, 0, "not a size"},
        {{"--window", "1280x"}, false, 0, 0, 0, "--window: '' is not a whole number"},
        {{"--window", "1280x720junk"}, false, 0, 0, 0, "'720junk' is not a whole number"},
        {{"--window", "100x720"}, false, 0, 0, 0, "'100' is outside 160 to 16384"},
        {{"--window", "1280x20000"}, false, 0, 0, 0, "'20000' is outside 120 to 16384"},
        {{"--window", "-1280x720"}, false, 0, 0, 0, "outside 160"},
        {{"--fast"}, false, 0, 0, 0, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // A new options object for each row keeps the 1280 by 720 defaults visible and stops one
        // row's values from reaching the next.
        AppOptions out;
        std::string error;
        EXPECT_EQ(Parse(c.args, out, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(out.maxFrames, c.frames);
            EXPECT_EQ(out.engine.width, c.width);
            EXPECT_EQ(out.engine.height, c.height);
        } else {
            // A substring search, so a row may give the whole message or just its telling part.
            EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        }
    }
}

TEST(OptionsTest, FoldersAndNamesAreTakenAsGiven) {
    AppOptions out;
    std::string error;
    // No option for headless is passed, so the last check below shows that the other flags leave
    // it off.
    ASSERT_TRUE(Parse({"--data-dir", "/tmp/d", "--asset-dir", "/tmp/a", "--scene", "Rotmarch_1_2",
                       "--channel", "MI", "--touch", "--debug-keys"},
                      out, error))
        << error;
    EXPECT_EQ(out.engine.dataRoot, "/tmp/d");
    EXPECT_EQ(out.engine.assetRoot, "/tmp/a");
    EXPECT_EQ(out.scene, "Rotmarch_1_2");
    EXPECT_EQ(out.channel, "MI");
    EXPECT_TRUE(out.engine.touch);
    EXPECT_TRUE(out.engine.debugKeys);
    EXPECT_FALSE(out.engine.headless);
}

}  // namespace
