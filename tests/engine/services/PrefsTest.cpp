#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/PermissionsSupport.h"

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
    // Temporaries of the settings file in its folder.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dataRoot())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("settings.json.") && name.ends_with(".tmp")) out.push_back(name);
        }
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
    // Crashes while writing left partial temporaries beside the file: of a process with this one's
    // id, of one that is gone, and of an older build's fixed name.
    StopEngine();
    for (const fs::path& tmp : {Files::TempPathFor(SettingsFile()),
                                dataRoot() / ("settings.json." + std::to_string(INT_MAX) + ".0.tmp"),
                                dataRoot() / "settings.json.tmp"})
        WriteFile(tmp, "{\"version\": 1, \"values\": {\"cash\": {\"in");
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_EQ(Prefs::GetInt("cash"), 100);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    EXPECT_EQ(ErrorCount(), 0);
    Prefs::SetInt("cash", 150);
    RunFrames(1);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 150);
}

TEST_F(PrefsTest, FailingWriteKeepsOldFileAndRetries) {
    Prefs::SetInt("cash", 100);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(SettingsFile());
    {
        // A disk with no room for the file makes every write fail.
        const servicestest::FileSizeLimit full(8);
        Prefs::SetInt("cash", 200);
        EXPECT_FALSE(Prefs::Save());
        RunFrames(3);
    }
    EXPECT_EQ(ErrorCount(), 1);  // one line, not one per frame
    EXPECT_TRUE(LogContains("Settings not written"));
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_EQ(Prefs::GetInt("cash"), 200);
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

// A file that is there but cannot be read may be whole: it is neither moved nor written over, and
// it loads again once it can be read.
TEST_F(PrefsTest, AnUnreadableFileIsLeftInPlaceAndNotWrittenOver) {
    Prefs::SetInt("cash", 100);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(SettingsFile());
    StopEngine();
    auto openWhileUnreadable = [&] {
        Debug::ClearCapture();
        Prefs::Open(SettingsFile());
        EXPECT_FALSE(Prefs::HasKey("cash"));
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(LogContains(SettingsFile().string()));
        Prefs::SetInt("cash", 5);
        EXPECT_FALSE(Prefs::Save());
        Prefs::Close();
        EXPECT_TRUE(LogContains("not written over"));
        EXPECT_TRUE(AsideFiles().empty());
    };

    // A folder where the file should be.
    const fs::path moved = dataRoot() / "moved";
    fs::rename(SettingsFile(), moved);
    fs::create_directories(SettingsFile() / "inside");
    openWhileUnreadable();
    EXPECT_TRUE(fs::exists(SettingsFile() / "inside"));
    fs::remove_all(SettingsFile());
    fs::rename(moved, SettingsFile());

    // No permission to read it.
    fs::permissions(SettingsFile(), fs::perms::none);
    const bool ran = testsupport::RunWherePermissionsHold(dataRoot(), openWhileUnreadable);
    fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_EQ(Prefs::GetInt("cash"), 100);
    if (!ran)
        GTEST_SKIP() << "a file without read permission stays readable here (root without a way to drop "
                        "its override); the folder-in-the-way case ran";
}

TEST_F(PrefsTest, AFarTooLargeFileIsKeptAsideUnread) {
    StopEngine();
    // Sparse: as large as claimed on disk without taking the room.
    WriteFile(SettingsFile(), "{");
    fs::resize_file(SettingsFile(), (16u << 20) + 1);
    Debug::ClearCapture();
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains(SettingsFile().string()));
    EXPECT_TRUE(LogContains(std::to_string((16u << 20) + 1) + " bytes"));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), (16u << 20) + 1);
    Prefs::SetInt("cash", 3);
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 3);
}

// A settings file that is a link stays one: its target is read and written.
TEST_F(PrefsTest, ALinkedFileIsWrittenThroughToItsTarget) {
    StopEngine();
    const fs::path real = dataRoot() / "synced" / "settings-real.json";
    fs::create_directories(real.parent_path());
    fs::create_symlink(real, SettingsFile());
    // Dangling: said so, and the first write creates the target.
    Debug::ClearCapture();
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_TRUE(LogContains("which does not exist"));
    EXPECT_TRUE(LogContains(real.string()));
    Prefs::SetInt("cash", 9);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_NE(ReadFile(real).find("cash"), std::string::npos);
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 9);
    // A broken target is kept aside beside itself; the link still leads to the new settings.
    StopEngine();
    WriteFile(real, "broken");
    ASSERT_TRUE(StartEngine(Options()));
    EXPECT_EQ(ErrorCount(), 1);
    Prefs::SetInt("cash", 4);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    int kept = 0;
    for (const auto& e : fs::directory_iterator(real.parent_path()))
        if (e.path().filename().string().starts_with("settings-real.json.broken-"))
            kept += ReadFile(e.path()) == "broken";
    EXPECT_EQ(kept, 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("cash"), 4);
}

}  // namespace
