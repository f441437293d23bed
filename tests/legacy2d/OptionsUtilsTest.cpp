// The options file in the document folder and the file helpers, which never leave that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "legacy2d/OptionsInterface.h"
#include "legacy2d/Utils.h"
#include "tests/support/EngineTest.h"

using legacy2d::OptionsInterface;
using legacy2d::Utils;
namespace fs = std::filesystem;

namespace {

// The tests switch options and call the file helpers, then check the bytes on disk, the values
// read back and the captured log. Both classes under test are used through static calls, so the
// switches outlive a test and SetUp puts them back to their defaults. Files go to a document
// folder below the fixture's data root, which lets a test look beside that folder for anything
// that escaped. Refused names and unreadable lines show up as log text, so the capture is cleared
// wherever an earlier message could satisfy a later check.
class OptionsUtilsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OptionsInterface::Reset();
    }
    fs::path Docs() const { return engine::Files::documentsFolder(); }
    // A missing file fails the calling test through EXPECT_TRUE but doesn't stop it; the caller
    // then compares against whatever text was read.
    std::string ReadOptions() const {
        std::string text;
        EXPECT_TRUE(engine::Files::ReadText(Docs() / "Options.dat", text));
        return text;
    }
    // Binary mode keeps carriage returns and the byte order mark exactly as given. The stream is a
    // temporary, closed at the end of its statement, so a Load that follows sees the whole text.
    void WriteOptions(const std::string& text) const {
        fs::create_directories(Docs());
        std::ofstream(Docs() / "Options.dat", std::ios::binary) << text;
    }
};

TEST_F(OptionsUtilsTest, SettersWriteTheThreeLinesAndLoadReadsThemBack) {
    EXPECT_EQ(fs::path(Utils::SavePath()), dataRoot() / "Documents");
    OptionsInterface::SetSound(false);
    // One setter writes the whole file: music and Yaris appear with their defaults, 1 and 0,
    // though just the sound was set.
    EXPECT_EQ(ReadOptions(), "music:1\nsound:0\nYaris:0\n");
    OptionsInterface::SetRevertYAris(true);
    OptionsInterface::SetMusic(false);
    EXPECT_EQ(ReadOptions(), "music:0\nsound:0\nYaris:1\n");

    // Reset changes the switches in memory and leaves the file alone, so the three values checked
    // after Load must have come from disk.
    OptionsInterface::Reset();
    OptionsInterface::Load();
    EXPECT_FALSE(OptionsInterface::IsOpenMusic());
    EXPECT_FALSE(OptionsInterface::IsOpenSound());
    EXPECT_TRUE(OptionsInterface::IsRevertYAris());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(OptionsUtilsTest, LoadReadsCaseSensitiveKeysCrLfAndABomAndSkipsBadLines) {
    struct Case {
        const char* file;
        bool music, sound, yaris;
        bool logged;
    };
    const Case cases[] = {
        {"music:1\nMUSIC:0\nsound:0\n", true, false, false, false},  // keys in capitals are not ours
        {"music:0\r\nsound: 0 \r\nYaris:1\r\n", false, false, true, false},
        {"\xEF\xBB\xBFmusic:0\n", false, true, false, false},       // the mark is not part of the key
        {"music:0\nsound:on\nYaris:1\n", false, true, true, true},  // bad line skipped, the rest read
        {"no colon\nmusic:2\n:1\n", false, true, false, false},     // only 1 is on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Debug::ClearCapture();
        OptionsInterface::Reset();
        WriteOptions(c.file);
        OptionsInterface::Load();
        EXPECT_EQ(OptionsInterface::IsOpenMusic(), c.music);
        EXPECT_EQ(OptionsInterface::IsOpenSound(), c.sound);
        EXPECT_EQ(OptionsInterface::IsRevertYAris(), c.yaris);
        EXPECT_EQ(LogContains("Options.dat: line 2"), c.logged);
    }
    fs::remove(Docs() / "Options.dat");
    OptionsInterface::SetMusic(false);
    // SetMusic has just written a file again, so it is removed a second time; otherwise Load would
    // read music:0 back.
    OptionsInterface::Reset();
    fs::remove(Docs() / "Options.dat");
    OptionsInterface::Load();
    EXPECT_TRUE(OptionsInterface::IsOpenMusic()) << "no file: the switches stay";
}

TEST_F(OptionsUtilsTest, FileHelpersStayInsideTheDocumentFolder) {
    Utils::FileSaveString("save.txt", "keep me");
    EXPECT_TRUE(Utils::CreateDocumentSubDir("Avatar"));
    EXPECT_FALSE(Utils::CreateDocumentSubDir("Avatar")) << "exists already";
    Utils::FileSaveString("Avatar/a.txt", "x");
    fs::create_directories(dataRoot() / "Outside");

    for (const std::string bad : {"", "/", "..", "../Outside", "Avatar/../..", "//tmp", "./Avatar"}) {
        SCOPED_TRACE(bad);
        engine::Debug::ClearCapture();
        Utils::DeleteDocumentDir(bad);
        EXPECT_TRUE(LogContains("DeleteDocumentDir: refused the name"));
        EXPECT_FALSE(Utils::CreateDocumentSubDir(bad));
        // An empty name is passed as it is, because adding "/f" would make "/f", and a single
        // leading slash is accepted, as "/save.txt" shows below.
        Utils::FileSaveString(bad.empty() ? bad : bad + "/f", "y");
        EXPECT_TRUE(LogContains("FileSaveString: refused the name"));
        std::string content = "before";
        // For "./Avatar" this path leads back to the existing save.txt, so the unchanged text
        // shows that the name was refused and not that the file was missing.
        Utils::FileGetString(bad + "/../save.txt", content);
        EXPECT_EQ(content, "before");
    }
    EXPECT_TRUE(fs::exists(Docs() / "save.txt")) << "the document folder was never deleted";
    EXPECT_TRUE(fs::exists(dataRoot() / "Outside"));
    // ".." with "/f" added would land here, one level above the document folder.
    EXPECT_FALSE(fs::exists(dataRoot() / "f"));
    engine::Debug::ClearCapture();

    Utils::DeleteDocumentDir("/Avatar");
    EXPECT_FALSE(fs::exists(Docs() / "Avatar")) << "the sub-folder and its file went";
    Utils::DeleteDocumentDir("Avatar");  // already gone: nothing, no error
    EXPECT_EQ(ErrorCount(), 0);

    std::string content = "untouched";
    Utils::FileGetString("missing.txt", content);
    EXPECT_EQ(content, "untouched");
    Utils::FileGetString("/save.txt", content);
    EXPECT_EQ(content, "keep me");
    Utils::FileSaveString("save.txt", "");
    Utils::FileGetString("save.txt", content);
    EXPECT_EQ(content, "") << "an empty file is read as empty text";
}

TEST_F(OptionsUtilsTest, TextHelpers) {
    EXPECT_FALSE(Utils::IsChineseLetter("abc"));
    EXPECT_FALSE(Utils::IsChineseLetter(""));
    EXPECT_TRUE(Utils::IsChineseLetter("caf\xC3\xA9"));
    EXPECT_TRUE(Utils::IsChineseLetter("僵尸"));

    const std::string key = Utils::PhotoKey();
    // These two stop the test on failure, because the checks below index into the key. Seventeen
    // digits come first and one to four random ones follow, which gives the 18 to 21.
    ASSERT_GE(key.size(), 18u);
    ASSERT_LE(key.size(), 21u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos) << key;
    EXPECT_EQ(key.substr(0, 2), "20");
    EXPECT_NE(key.substr(17, 1), "0") << "the random part has no leading zero";

    WriteTestAsset("texts/hello.txt", "你好");
    UseTestAssets();
    EXPECT_EQ(Utils::GetResourceText("hello"), "你好");
    EXPECT_EQ(Utils::GetResourceText("no_such_text"), "");
}

TEST_F(OptionsUtilsTest, ScreenShotWithoutAFrameLogsAndWritesNothing) {
    // The folder exists beforehand, so a missing picture can't be blamed on a missing folder.
    ASSERT_TRUE(Utils::CreateDocumentSubDir("Avatar"));
    Utils::AvataTakePhotoWin32("k1");
    RunFrames(2);
    EXPECT_TRUE(LogContains("AvataTakePhotoWin32 error"));
    EXPECT_FALSE(fs::exists(Docs() / "Avatar" / "k1_photo.png"));
    engine::Debug::ClearCapture();
    Utils::AvataTakePhotoWin32("../k2");
    EXPECT_TRUE(LogContains("AvataTakePhotoWin32 error"));
}

}  // namespace
