#pragma once
// The save file "MySavedGame.game" in the user's documents folder: the player's progress and three
// values of the run data, laid out by GameState::SaveData. The application object's Save and Load
// come here.
//
// Writing is atomic: a crash mid-write leaves the previous file whole; a save that is a symbolic
// link is written through to its target. A file that is there but cannot be read (permissions, a
// disk error) is left as it is and nothing is saved over it this run. A file cut short, far too
// large, or that holds values out of range, changes nothing: it is kept aside under a new name
// ("MySavedGame.game.broken-<UTC time>"), one log line names the file and the problem, and the
// game starts fresh. A file that loads but not as it stands (a gun the configuration no longer
// has, bytes after the last field from a later build, ...) is copied to
// "MySavedGame.game.changed-<UTC time>" before anything can rewrite it, with one log line naming
// the file, what was dropped or changed and the copy.
//
// Save refuses until Load has run in this process: a progress that was never read against the file
// (a start-up that stopped early, a tool) never replaces the saved one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace Rotmarch {

class SaveFile {
public:
    static constexpr std::string_view kFileName = "MySavedGame.game";
    // A real save is a few kilobytes; a file far larger is damaged and is not read into memory.
    static constexpr uint64_t kMaxFileBytes = 16u << 20;

    enum class LoadResult {
        Loaded,    // the progress was replaced by the file's
        Missing,   // no file: a first start
        Rejected,  // the file was damaged (kept aside) or unreadable; the progress is unchanged
    };

    // <documents folder>/MySavedGame.game.
    static std::filesystem::path DefaultPath();

    // The file in the documents folder, found when it is read or written (the data root is set
    // when the engine starts).
    SaveFile() = default;
    explicit SaveFile(std::filesystem::path file);

    std::filesystem::path path() const { return path_.empty() ? DefaultPath() : path_; }

    // Reads the file into the progress and, when it loads, the run totals. Either way saving is
    // allowed afterwards, except when the file as it was could not be kept aside (it would be lost).
    LoadResult Load(GameState& state, RunTotals& run);
    // Writes the whole progress; false (one log line) when refused or when the file cannot be
    // written, and the old file then stays as it was.
    bool Save(const GameState& state, const RunTotals& run);

    bool canSave() const { return canSave_; }
    // Where the file as it was went at the last load: moved there when rejected, copied there when
    // it loaded with changes; empty when it stayed as it was.
    const std::filesystem::path& keptAside() const { return keptAside_; }

private:
    // A free name "<file><tag><UTC time>[-n]" beside the file.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);
    // Keeps the damaged file aside (or, when it cannot be, forbids saving) with one log line.
    LoadResult Reject(const std::filesystem::path& file, const std::string& why);
    bool KeepAside(const std::filesystem::path& file, std::string& error);
    bool KeepCopy(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error);

    std::filesystem::path path_;  // empty: the default
    std::filesystem::path keptAside_;
    bool canSave_ = false;
    bool refusalLogged_ = false;
};

}  // namespace Rotmarch
