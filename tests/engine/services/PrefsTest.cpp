#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public servicestest::ServicesTest {
protected:
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataRoot()))
            if (e.path().filename().string().starts_with("settings.json.broken-")) out.push_back(e.path());
        return out;
    }
};

TEST_F(PrefsTest, ValuesSurviveRestartExactly) {
    const float third = 1.f / 3.f;
    const float big = 5.12345678e8f;  // seconds-since-epoch sized stamps stay the same float
    Prefs::SetInt("lotterytimes", -7);
    Prefs::SetFloat("third", third);
    Prefs::SetFloat("stamp", big);
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("state", "0_1_0");
    Prefs::SetString("名字 \"quoted\"\n", "已获得\t\\");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    Restart();  // never saved explicitly: the orderly exit writes
    EXPECT_EQ(Prefs::GetInt("lotterytimes", 3), -7);
    EXPECT_EQ(Prefs::GetFloat("third"), third);
    EXPECT_EQ(Prefs::GetFloat("stamp"), big);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetString("state", "0_0_0"), "0_1_0");
    EXPECT_EQ(Prefs::GetString("名字 \"quoted\"\n"), "已获得\t\\");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTest, DefaultsAndTypes) {
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_EQ(Prefs::GetInt("k", 3), 3);
    EXPECT_EQ(Prefs::GetString("k", "1970-1-1"), "1970-1-1");
    Prefs::SetFloat("k", 2.5f);
    EXPECT_TRUE(Prefs::HasKey("k"));
    EXPECT_EQ(Prefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(Prefs::GetInt("k", 9), 9);  // held as a float: an int read gives the default
    Prefs::SetInt("k", 4);                // another type replaces the value
    EXPECT_EQ(Prefs::GetInt("k"), 4);
    EXPECT_EQ(Prefs::GetFloat("k", -1.f), -1.f);
    Prefs::SetInt("other", 1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_FALSE(Prefs::HasKey("other"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("other"));
}

// A value set without Save reaches the disk at the end of its frame: a crash after that frame
// (here: the file copied away as it is, then read by a fresh start) keeps it.
TEST_F(PrefsTest, ChangeWithoutSaveIsOnDiskAfterItsFrame) {
    Prefs::SetInt("unlocked", 1);
    RunFrames(1);
    testsupport::TempDir crashed;
    fs::copy_file(SettingsFile(), crashed.path() / "settings.json");
    StopEngine();
    EngineOptions o = Options();
    o.dataRoot = crashed.path();
    ASSERT_TRUE(StartEngine(o));
    EXPECT_EQ(Prefs::GetInt("unlocked"), 1);
}

TEST_F(PrefsTest, CrashMidWriteLeavesOldFileWhole) {
    Prefs::SetInt("cash", 100);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(SettingsFile());
    // A crash while writing left a partial temporary beside the file.
    StopEngine();
    WriteFile(Files::TempPathFor(SettingsFile()), "{\"version\": 1, \"values\": {\"cash\": {\"in");
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_EQ(Prefs::GetInt("cash"), 100);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    EXPECT_EQ(ErrorCount(), 0);
    Prefs::SetInt("cash", 150);
    RunFrames(1);
    EXPECT_FALSE(fs::exists(Files::TempPathFor(SettingsFile())));
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 150);
}

TEST_F(PrefsTest, FailingWriteKeepsOldFileAndRetries) {
    Prefs::SetInt("cash", 100);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(SettingsFile());
    // A folder where the temporary must go makes every write fail.
    const fs::path blocker = Files::TempPathFor(SettingsFile());
    fs::create_directory(blocker);
    WriteFile(blocker / "x", "x");
    Prefs::SetInt("cash", 200);
    EXPECT_FALSE(Prefs::Save());
    RunFrames(3);
    EXPECT_EQ(ErrorCount(), 1);  // one line, not one per frame
    EXPECT_TRUE(LogContains("Settings not written"));
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    EXPECT_EQ(Prefs::GetInt("cash"), 200);
    fs::remove_all(blocker);
    RunFrames(1);  // the unsaved change is written once the disk lets it
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 200);
}

TEST_F(PrefsTest, BrokenFileIsKeptAsideAndGameStartsEmpty) {
    const std::vector<std::string> broken = {
        "{\"version\": 1, \"values\": {\"cash\": {\"int\": 5}",  // cut short
        "not settings at all",
        "[1, 2, 3]",
        "{\"version\": 1, \"values\": {\"cash\": {\"int\": \"five\"}}}",
        "{\"version\": 1, \"values\": {\"cash\": {\"int\": 4294967296}}}",
        "{\"version\": 1, \"values\": {\"cash\": {\"int\": 1, \"float\": 2}}}",
        "{\"version\": 1, \"values\": {\"cash\": {\"float\": 1e300}}}",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        StopEngine();
        for (const auto& p : AsideFiles()) fs::remove(p);
        WriteFile(SettingsFile(), text);
        Debug::ClearCapture();
        ASSERT_TRUE(StartEngine(Options()));
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(LogContains(SettingsFile().string()));
        EXPECT_FALSE(Prefs::HasKey("cash"));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), text);
        // The new settings are written fresh; the kept file is not touched.
        Prefs::SetInt("cash", 7);
        ASSERT_TRUE(Prefs::Save());
        Restart();
        EXPECT_EQ(Prefs::GetInt("cash"), 7);
        EXPECT_EQ(ReadFile(aside[0]), text);
    }
}

TEST_F(PrefsTest, SecondBrokenFileGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        StopEngine();
        Clock::SetFixedUtc(DateTime{2024, 3, 7, 14, 5, 9});  // both in the same second
        WriteFile(SettingsFile(), "broken " + std::to_string(i));
        ASSERT_TRUE(StartEngine(Options()));
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

}  // namespace
