#pragma once
// The user's data folders and whole-file helpers.
//
// The data root is $XDG_DATA_HOME/rotmarch (default ~/.local/share/rotmarch) or the folder given by
// EngineOptions::dataRoot (--data-dir). Under it: Data/ (the engine's data folder) and Documents/
// (the folder "beside" the data folder, "<data folder>/../Documents"), and the settings file.
//
// Every writer here goes through WriteAtomic: a crash or a full disk leaves the old file whole,
// and several processes writing one folder never share a temporary.
// Functions report failure by returning false with a one-line reason ("<path>: <problem>") in
// *error when given; they never throw.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    using Path = std::filesystem::path;

    // The folder used when no data root is given.
    static Path DefaultDataRoot();
    // Set by the engine at start-up (empty: the default).
    static void SetDataRoot(const Path& root);
    static const Path& dataRoot();
    static Path dataFolder();       // <root>/Data
    static Path documentsFolder();  // <root>/Documents

    static bool DirectoryExists(const Path& dir);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDirectories(const Path& dir, std::string* error = nullptr);
    // Deletes the folder with everything in it; true when it is gone afterwards (also when it was
    // never there).
    static bool DeleteDirectory(const Path& dir, std::string* error = nullptr);
    static bool FileExists(const Path& file);

    static bool ReadText(const Path& file, std::string& out, std::string* error = nullptr);
    static bool ReadBytes(const Path& file, std::vector<uint8_t>& out, std::string* error = nullptr);
    // As above, but a file of more than maxBytes is not read (nor kept in memory): false with
    // *tooLarge set and its size in *error.
    static bool ReadTextUpTo(const Path& file, uint64_t maxBytes, std::string& out, bool* tooLarge,
                             std::string* error = nullptr);
    static bool ReadBytesUpTo(const Path& file, uint64_t maxBytes, std::vector<uint8_t>& out, bool* tooLarge,
                              std::string* error = nullptr);
    // Create or replace, atomically; the parent folder must exist.
    static bool WriteText(const Path& file, std::string_view text, std::string* error = nullptr);
    static bool WriteBytes(const Path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Writes a temporary beside the file, flushes it to disk, then renames it over the file:
    // readers see the old file or the new one, never a part. A file that is a symbolic link is
    // written through: the link stays and its target is replaced. A failed write removes its
    // temporary.
    static bool WriteAtomic(const Path& file, const void* data, size_t size, std::string* error = nullptr);
    // A temporary name beside the file that no other write uses, in this process or another one
    // on the same folder: "<file>.<process id>.<count>.tmp".
    static Path TempPathFor(const Path& file);
    // Removes the temporaries of the file that no write under way can own: those of processes that
    // are gone, of this process (called where no write of the file is under way) and the older
    // fixed "<file>.tmp". Returns how many were removed.
    static int RemoveStaleTemporaries(const Path& file);
    // The file a path names once symbolic links are followed (the path itself when it is not a
    // link); the result may not exist. False for a loop of links.
    static bool ResolveLinks(const Path& file, Path& out, std::string* error = nullptr);
    // A symbolic link whose target does not exist.
    static bool IsDanglingLink(const Path& file);

    // A file name that comes from data, joined under a folder so it cannot leave it: empty names,
    // absolute paths, "." or ".." parts, NUL and backslashes are refused. With allowSubfolders the
    // name may hold "/" between folder names ("Avatar/a.png"); without it, "/" is refused too.
    static bool SafeJoin(const Path& folder, std::string_view name, Path& out, std::string* error = nullptr,
                         bool allowSubfolders = false);

private:
    static Path& root();
};

// An advisory lock on a data root ("<root>/.lock"), held while the object lives: the game takes it
// for its whole run so a second copy cannot read and write the same save and settings.
class DataRootLock {
public:
    enum class Result {
        Locked,         // this object holds the lock
        HeldElsewhere,  // another process (or another lock object) holds it
        Unavailable,    // the lock file could not be made (read-only disk, ...): nothing is held
    };
    DataRootLock() = default;
    ~DataRootLock();
    DataRootLock(const DataRootLock&) = delete;
    DataRootLock& operator=(const DataRootLock&) = delete;

    // An empty root is the default data root. On anything but Locked, *error says why.
    Result Acquire(const std::filesystem::path& root, std::string* error = nullptr);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
