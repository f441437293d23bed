#pragma once
// The user's data folders and whole-file helpers.
//
// The data root is $XDG_DATA_HOME/rotmarch (default ~/.local/share/rotmarch) or the folder given by
// EngineOptions::dataRoot (--data-dir). Under it: Data/ (the engine's data folder) and Documents/
// (the folder "beside" the data folder, "<data folder>/../Documents"), and the settings file.
//
// Every writer here goes through WriteAtomic: a crash or a full disk leaves the old file whole.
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
    // Create or replace, atomically; the parent folder must exist.
    static bool WriteText(const Path& file, std::string_view text, std::string* error = nullptr);
    static bool WriteBytes(const Path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Writes <file>.tmp, flushes it to disk, then renames it over the file: readers see the old
    // file or the new one, never a part. A temporary left by a crash is overwritten next time.
    static bool WriteAtomic(const Path& file, const void* data, size_t size, std::string* error = nullptr);
    static Path TempPathFor(const Path& file);

    // A file name that comes from data, joined under a folder so it cannot leave it: empty names,
    // absolute paths, "." or ".." parts, NUL and backslashes are refused. With allowSubfolders the
    // name may hold "/" between folder names ("Avatar/a.png"); without it, "/" is refused too.
    static bool SafeJoin(const Path& folder, std::string_view name, Path& out, std::string* error = nullptr,
                         bool allowSubfolders = false);

private:
    static Path& root();
};

}  // namespace engine
