#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Files.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public servicestest::ServicesTest {};

TEST_F(FilesTest, FoldersUnderTheDataRoot) {
    EXPECT_EQ(Files::dataRoot(), dataRoot());
    EXPECT_EQ(Files::dataFolder(), dataRoot() / "Data");
    // The documents folder is "<data folder>/../Documents".
    EXPECT_EQ(Files::documentsFolder(), (Files::dataFolder() / ".." / "Documents").lexically_normal());
    EXPECT_TRUE(Files::DirectoryExists(Files::dataFolder()));  // made at start-up
}

TEST(FilesDefaultRootTest, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(Files::DefaultDataRoot(), fs::path("/somewhere/data/rotmarch"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(Files::DefaultDataRoot().filename(), "rotmarch");
    EXPECT_TRUE(Files::DefaultDataRoot().is_absolute());
    EXPECT_NE(Files::DefaultDataRoot().string().find(".local/share/rotmarch"), std::string::npos);
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, WholeFileReadWriteAndFolders) {
    const fs::path docs = Files::documentsFolder();
    EXPECT_FALSE(Files::DirectoryExists(docs));
    ASSERT_TRUE(Files::CreateDirectories(docs / "Avatar" / "deep"));
    const std::string text = "music:1\nsound:0\r\n中文\n";
    ASSERT_TRUE(Files::WriteText(docs / "Options.dat", text));
    ASSERT_TRUE(Files::WriteText(docs / "Options.dat", text));  // replace
    std::string back;
    ASSERT_TRUE(Files::ReadText(docs / "Options.dat", back));
    EXPECT_EQ(back, text);
    const std::vector<uint8_t> bytes = {0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteBytes(docs / "Avatar" / "deep" / "p.bin", bytes));
    std::vector<uint8_t> bytesBack;
    ASSERT_TRUE(Files::ReadBytes(docs / "Avatar" / "deep" / "p.bin", bytesBack));
    EXPECT_EQ(bytesBack, bytes);
    EXPECT_FALSE(fs::exists(Files::TempPathFor(docs / "Options.dat")));

    ASSERT_TRUE(Files::DeleteDirectory(docs / "Avatar"));
    EXPECT_FALSE(Files::DirectoryExists(docs / "Avatar"));
    EXPECT_TRUE(Files::FileExists(docs / "Options.dat"));
    EXPECT_TRUE(Files::DeleteDirectory(docs / "never-there"));
}

TEST_F(FilesTest, FailuresReportThePathAndKeepOutput) {
    const fs::path missing = dataRoot() / "nope.txt";
    std::string out = "kept", error;
    EXPECT_FALSE(Files::ReadText(missing, out, &error));
    EXPECT_EQ(out, "kept");
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadText(dataRoot(), out, &error));  // a folder
    EXPECT_FALSE(Files::WriteText(dataRoot() / "no-such-folder" / "f.txt", "x", &error));
    EXPECT_NE(error.find("f.txt"), std::string::npos) << error;
    ASSERT_TRUE(Files::WriteText(Files::dataFolder() / "file", "in the way"));
    EXPECT_FALSE(Files::CreateDirectories(Files::dataFolder() / "file" / "sub", &error));
    EXPECT_NE(error.find("sub"), std::string::npos) << error;
    EXPECT_FALSE(Files::DeleteDirectory(Files::dataFolder() / "file", &error));
    EXPECT_TRUE(Files::FileExists(Files::dataFolder() / "file"));
}

TEST(FilesSafeJoinTest, NamesFromDataStayInTheirFolder) {
    struct Case {
        const char* name;
        bool subfolders;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"MySavedGame.game", false, "/base/MySavedGame.game"},
        {"名字.txt", false, "/base/名字.txt"},
        {"..hidden", false, "/base/..hidden"},
        {"Avatar/x_photo.png", true, "/base/Avatar/x_photo.png"},
        {"Avatar/x_photo.png", false, nullptr},
        {"", false, nullptr},
        {"..", false, nullptr},
        {".", false, nullptr},
        {"../escape", true, nullptr},
        {"a/../../escape", true, nullptr},
        {"a/./b", true, nullptr},
        {"a//b", true, nullptr},
        {"a/", true, nullptr},
        {"/etc/passwd", true, nullptr},
        {"..\\escape", false, nullptr},
        {"a\\b", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path out = "untouched";
        std::string error;
        const bool ok = Files::SafeJoin("/base", c.name, out, &error, c.subfolders);
        if (c.expected) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(out, fs::path(c.expected));
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(out, fs::path("untouched"));
            EXPECT_NE(error.find("/base"), std::string::npos) << error;
        }
    }
    fs::path out;
    EXPECT_FALSE(Files::SafeJoin("/base", std::string_view("a\0b", 3), out));
}

}  // namespace
