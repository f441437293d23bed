/*
 * Checks the file layer on real folders: reading and writing whole files, joining names taken from
 * data, clearing leftover temporaries and locking the data root. A write goes to a temporary file
 * beside its target and is then renamed over it, so a failure leaves the old content in place.
 * Many tests therefore compare the full list of names in a folder, where a forgotten temporary
 * would show up. Failing calls return false, name the path in the error text and leave the output
 * alone. The tests on FilesTest work under the fixture's data root.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "engine/core/Files.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public servicestest::ServicesTest {
protected:
    // The names in a folder, sorted.
    static std::set<std::string> Names(const fs::path& dir) {
        // Directory iteration has no fixed order; a set lets the result be compared directly with
        // an expected list.
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
};

TEST_F(FilesTest, FoldersUnderTheDataRoot) {
    EXPECT_EQ(Files::dataRoot(), dataRoot());
    EXPECT_EQ(Files::dataFolder(), dataRoot() / "Data");
    // The documents folder is "<data folder>/../Documents".
    EXPECT_EQ(Files::documentsFolder(), (Files::dataFolder() / ".." / "Documents").lexically_normal());
    EXPECT_TRUE(Files::DirectoryExists(Files::dataFolder()));  // made at start-up
}

TEST(FilesDefaultRootTest, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the pointer from getenv. After that,
    // old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(Files::DefaultDataRoot(), fs::path("/somewhere/data/rotmarch"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(Files::DefaultDataRoot().filename(), "rotmarch");
    EXPECT_TRUE(Files::DefaultDataRoot().is_absolute());
    EXPECT_NE(Files::DefaultDataRoot().string().find(".local/share/rotmarch"), std::string::npos);
    // An unset variable and an empty one are different things, so the earlier state is put back by
    // two separate calls.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, WholeFileReadWriteAndFolders) {
    const fs::path docs = Files::documentsFolder();
    // Unlike the data folder, this one is not made at start-up, so callers have to create it
    // before they write.
    EXPECT_FALSE(Files::DirectoryExists(docs));
    ASSERT_TRUE(Files::CreateDirectories(docs / "Avatar" / "deep"));
    // Both kinds of line ending and some multi-byte text: the content must come back byte for
    // byte, with no newline conversion.
    const std::string text = "music:1\nsound:0\r\n中文\n";
    ASSERT_TRUE(Files::WriteText(docs / "Options.dat", text));
    ASSERT_TRUE(Files::WriteText(docs / "Options.dat", text));  // replace
    std::string back;
    ASSERT_TRUE(Files::ReadText(docs / "Options.dat", back));
    EXPECT_EQ(back, text);
    // Zero bytes at both ends would expose code that treats the content as a C string.
    const std::vector<uint8_t> bytes = {0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteBytes(docs / "Avatar" / "deep" / "p.bin", bytes));
    std::vector<uint8_t> bytesBack;
    ASSERT_TRUE(Files::ReadBytes(docs / "Avatar" / "deep" / "p.bin", bytesBack));
    EXPECT_EQ(bytesBack, bytes);
    EXPECT_EQ(Names(docs), (std::set<std::string>{"Avatar", "Options.dat"}));  // no temporary left

    ASSERT_TRUE(Files::DeleteDirectory(docs / "Avatar"));
    EXPECT_FALSE(Files::DirectoryExists(docs / "Avatar"));
    EXPECT_TRUE(Files::FileExists(docs / "Options.dat"));
    // Deleting a folder that does not exist counts as success.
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
    // A plain file now stands where a parent folder would be needed, so creating \"sub\" below it
    // must fail.
    ASSERT_TRUE(Files::WriteText(Files::dataFolder() / "file", "in the way"));
    EXPECT_FALSE(Files::CreateDirectories(Files::dataFolder() / "file" / "sub", &error));
    EXPECT_NE(error.find("sub"), std::string::npos) << error;
    // DeleteDirectory refuses a plain file and leaves it in place.
    EXPECT_FALSE(Files::DeleteDirectory(Files::dataFolder() / "file", &error));
    EXPECT_TRUE(Files::FileExists(Files::dataFolder() / "file"));
}

TEST(FilesSafeJoinTest, NamesFromDataStayInTheirFolder) {
    struct Case {
        const char* name;
        bool subfolders;
        const char* expected;  // nullptr: refused
    };
    // A name is checked part by part. Empty parts, \".\" and \"..\" are refused even where the
    // result would stay inside, as in \"a/./b\", but \"..hidden\" is an ordinary name. A slash
    // needs the subfolders flag, while a backslash and an absolute path are refused even with it.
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
        // A refused name must leave this value as it was, so a caller never gets a half-joined
        // path.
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
    // The explicit length of 3 keeps the zero byte in the view; built from a plain char pointer it
    // would end after \"a\".
    EXPECT_FALSE(Files::SafeJoin("/base", std::string_view("a\0b", 3), out));
}

// Two processes writing one file each use their own temporary: the names differ between calls and
// carry the process id.
TEST_F(FilesTest, TemporaryNamesAreUniquePerProcessAndWrite) {
    const fs::path file = Files::dataFolder() / "settings.json";
    const fs::path a = Files::TempPathFor(file), b = Files::TempPathFor(file);
    EXPECT_NE(a, b);
    // The temporary must share the target's folder, because a rename can only replace a file
    // within one file system.
    EXPECT_EQ(a.parent_path(), file.parent_path());
    EXPECT_TRUE(a.filename().string().starts_with("settings.json." + std::to_string(getpid()) + ".")) << a;
    EXPECT_EQ(a.extension(), ".tmp");
}

TEST_F(FilesTest, AFailedWriteRemovesItsTemporaryAndKeepsTheOldFile) {
    const fs::path dir = Files::dataFolder();
    ASSERT_TRUE(Files::WriteText(dir / "f.txt", "old"));
    std::string error;
    {
        // Only the failing write runs inside this block: 100 bytes cannot fit under a limit of 8.
        const servicestest::FileSizeLimit limit(8);
        EXPECT_FALSE(Files::WriteText(dir / "f.txt", std::string(100, 'n'), &error));
    }
    EXPECT_NE(error.find("f.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    // The new text never went into f.txt itself, so the old content is whole.
    EXPECT_EQ(ReadFile(dir / "f.txt"), "old");
    EXPECT_EQ(Names(dir), std::set<std::string>{"f.txt"});
    // A folder where the file is: the rename fails, and the temporary goes too.
    fs::create_directories(dir / "d.txt" / "inside");
    // A file cannot be renamed over a folder.
    EXPECT_FALSE(Files::WriteText(dir / "d.txt", "x", &error));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"d.txt", "f.txt"}));
}

TEST_F(FilesTest, StaleTemporariesAreRemovedOthersStay) {
    const fs::path dir = Files::dataFolder();
    const std::string self = std::to_string(getpid());
    const std::string live = std::to_string(getppid());  // the test runner: alive while we run
    const std::string gone = std::to_string(INT_MAX);    // above any process id the system gives
    struct Case {
        std::string name;
        bool removed;
    };
    // A temporary is the file's name, a process id, a counter and .tmp, with both numbers made of
    // digits only. It is stale if its process is gone, and an id too big for 64 bits counts as
    // gone. Our own id counts as stale too, as no write of ours is under way here. Names with a
    // missing, empty or mixed number, or with another file's name in front, stay.
    const Case cases[] = {
        {"s.json.tmp", true},  // the fixed name older builds used
        {"s.json." + self + ".0.tmp", true},
        {"s.json." + gone + ".12.tmp", true},
        {"s.json.99999999999999999999.1.tmp", true},
        {"s.json." + live + ".3.tmp", false},  // a write under way in another process
        {"s.json", false},
        {"s.json.broken-20240307", false},
        {"s.json.7.tmp", false},
        {"s.json.1x.2.tmp", false},
        {"s.json..2.tmp", false},
        {"other.json." + gone + ".1.tmp", false},
        {"s.json.changed-1." + gone + ".1.tmp", false},
    };
    std::set<std::string> expected;
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteText(dir / c.name, "x"));
        if (!c.removed) expected.insert(c.name);
    }
    // A folder under such a name is not a temporary of ours.
    fs::create_directory(dir / ("s.json." + gone + ".5.tmp"));
    expected.insert("s.json." + gone + ".5.tmp");
    // Four cases are marked as removed above. The folder is neither deleted nor counted.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "s.json"), 4);
    EXPECT_EQ(Names(dir), expected);
}

TEST_F(FilesTest, WritingALinkWritesItsTarget) {
    const fs::path dir = Files::dataFolder(), other = dataRoot() / "elsewhere";
    fs::create_directories(other);
    struct Case {
        const char* label;
        fs::path link;
        fs::path linkTo;  // as stored in the link
        fs::path target;  // the file that ends up written
    };
    // The order matters: the third link points to a.json, which the first case has already made
    // and written through. The relative target is resolved from the folder that holds the link, so
    // \"../elsewhere\" leads from Data to its sibling.
    const Case cases[] = {
        {"absolute", dir / "a.json", other / "a-real.json", other / "a-real.json"},
        {"relative", dir / "b.json", "../elsewhere/b-real.json", other / "b-real.json"},
        {"a link to a link", dir / "c.json", "a.json", other / "a-real.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::create_symlink(c.linkTo, c.link);
        // The link dangles exactly when its target is missing. That holds for the first two cases;
        // in the third, a-real.json already exists.
        ASSERT_TRUE(Files::IsDanglingLink(c.link) != fs::exists(c.target));
        for (const char* text : {"first", "second"}) {  // dangling first, then replaced
            std::string error;
            ASSERT_TRUE(Files::WriteText(c.link, text, &error)) << error;
            // A rename onto the link itself would turn it into a plain file and leave the target
            // stale, so the link has to be followed before writing.
            EXPECT_TRUE(fs::is_symlink(c.link));
            EXPECT_EQ(ReadFile(c.target), text);
        }
        EXPECT_FALSE(Files::IsDanglingLink(c.link));
    }
    EXPECT_EQ(Names(other), (std::set<std::string>{"a-real.json", "b-real.json"}));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"a.json", "b.json", "c.json"}));

    // Two links that point at each other never reach a file, so following them must end in an
    // error and not go on for ever.
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    std::string error;
    EXPECT_FALSE(Files::WriteText(dir / "loop1", "x", &error));
    EXPECT_NE(error.find("loop1"), std::string::npos) << error;
    // A dangling link is fine only if the folder of its target exists; WriteText does not create
    // that folder.
    fs::create_symlink(other / "no-folder" / "x.json", dir / "nowhere.json");
    EXPECT_FALSE(Files::WriteText(dir / "nowhere.json", "x", &error));
    EXPECT_NE(error.find("a link to"), std::string::npos) << error;
}

TEST_F(FilesTest, ReadingUpToALimitRefusesLargerFilesUnread) {
    const fs::path file = Files::dataFolder() / "big";
    struct Case {
        uint64_t size;
        bool read;
    };
    // The limit is inclusive: 16 bytes pass and 17 do not. The last case, 1048577 bytes, is far
    // beyond it.
    for (const Case c : {Case{16, true}, Case{17, false}, Case{(1u << 20) + 1, false}}) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(Files::WriteText(file, ""));
        // Growing the file this way sets its size without writing the content, which reads as zero
        // bytes.
        fs::resize_file(file, c.size);
        std::string text = "kept", error;
        // Starts as true, so a successful read has to clear it.
        bool tooLarge = true;
        EXPECT_EQ(Files::ReadTextUpTo(file, 16, text, &tooLarge, &error), c.read);
        EXPECT_EQ(tooLarge, !c.read);
        // On refusal the text is still \"kept\", which is 4 characters long.
        EXPECT_EQ(text.size(), c.read ? c.size : 4u);
        if (!c.read) {
            EXPECT_NE(error.find(std::to_string(c.size) + " bytes"), std::string::npos) << error;
        }
    }
    std::vector<uint8_t> bytes;
    bool tooLarge = true;
    EXPECT_FALSE(Files::ReadBytesUpTo(Files::dataFolder() / "none", 16, bytes, &tooLarge));
    EXPECT_FALSE(tooLarge);  // missing is not too large
}

TEST(DataRootLockTest, OneHolderAtATime) {
    testsupport::TempDir root;
    std::string error;
    {
        // The lock lives as long as its object. Leaving this block destroys both holders, and only
        // then can \"again\" take the lock. The data folder does not exist beforehand, so Acquire
        // has to cope with that as well.
        DataRootLock first;
        ASSERT_EQ(first.Acquire(root.path() / "data", &error), DataRootLock::Result::Locked) << error;
        EXPECT_TRUE(first.held());
        DataRootLock second;  // its own open of the file: refused as another process would be
        EXPECT_EQ(second.Acquire(root.path() / "data", &error), DataRootLock::Result::HeldElsewhere);
        EXPECT_FALSE(second.held());
        EXPECT_NE(error.find((root.path() / "data").string()), std::string::npos) << error;
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
    }
    DataRootLock again;
    EXPECT_EQ(again.Acquire(root.path() / "data", &error), DataRootLock::Result::Locked) << error;
    // A file where the folder should be: no lock can be taken, and the caller is told so.
    ASSERT_TRUE(Files::WriteText(root.path() / "file", "x"));
    DataRootLock blocked;
    // Unavailable is kept apart from HeldElsewhere, so a caller can tell a folder that cannot be
    // used from one that is in use by another holder.
    EXPECT_EQ(blocked.Acquire(root.path() / "file", &error), DataRootLock::Result::Unavailable);
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
