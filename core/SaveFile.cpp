/*
 * Loads and saves the player's progress at one path and protects a file that could not be fully
 * taken over from being overwritten. Load decides through canSave_ whether later saves may write,
 * so it belongs before the first Save. Problem files are moved or copied aside first, and saving
 * is refused when that fails. The serializing itself is left to GameState.
 */
#include "core/SaveFile.h"

#include <system_error>
#include <vector>

#include "engine/core/BinaryIO.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace Rotmarch {

namespace fs = std::filesystem;
using engine::Debug;
using engine::Files;
using engine::Str;

fs::path SaveFile::DefaultPath() {
    return Files::documentsFolder() / std::string(kFileName);
}

SaveFile::SaveFile(fs::path file) : path_(std::move(file)) {}

SaveFile::LoadResult SaveFile::Load(GameState& state, RunTotals& run) {
    const fs::path file = path();
    // Forgets the file kept by an earlier Load, so the name always belongs to this one.
    keptAside_.clear();
    Files::RemoveStaleTemporaries(file);
    std::error_code ec;
    // Tested before the existence check, which follows links and would report a dangling one as
    // plainly missing, without the warning.
    if (Files::IsDanglingLink(file)) {
        Debug::LogWarning(Str(file.string(), ": a link to ", fs::read_symlink(file, ec).string(),
                              ", which does not exist; starting fresh, the first save is written there"));
        canSave_ = true;
        return LoadResult::Missing;
    }
    const bool exists = fs::exists(file, ec);
    // A missing file leaves ec clear. False with ec set means the lookup itself failed, and the
    // file may well be there.
    if (!exists && !ec) {
        canSave_ = true;
        return LoadResult::Missing;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    bool tooLarge = false;
    if (!exists) why = Str(file.string(), ": cannot be looked at (", ec.message(), ")");
    // When the lookup failed, the read is skipped and tooLarge stays false, so control reaches the
    // branch that leaves the file alone.
    if (!exists || !Files::ReadBytesUpTo(file, kMaxFileBytes, bytes, &tooLarge, &why)) {
        // An oversized file will not become loadable by trying again, so it is handled like a
        // malformed one.
        if (tooLarge) return Reject(file, why);
        // It may be whole and only unreadable now: leave it where it is and write nothing over it.
        Debug::LogError(Str(why, "; starting fresh and saving nothing this run"));
        canSave_ = false;
        return LoadResult::Rejected;
    }
    engine::BinaryReader reader(bytes);
    std::vector<std::string> changes;
    if (state.LoadData(reader, run, &why, file.filename().string(), &changes)) {
        canSave_ = true;
        if (changes.empty()) return LoadResult::Loaded;
        // The next save writes what was loaded: the file as it stands must survive that.
        const std::string what = GameState::JoinChanges(changes);
        std::string copyError;
        // The copy is made from the bytes already read, and the original stays in place until the
        // next save replaces it.
        if (KeepCopy(file, bytes, copyError)) {
            Debug::LogWarning(Str(file.string(), ": loaded, but ", what, "; the file as it was is kept as ",
                                  keptAside_.filename().string()));
        } else {
            Debug::LogError(Str(file.string(), ": loaded, but ", what,
                                "; the file as it was could not be kept (", copyError,
                                "), so nothing is saved this run"));
            // The progress is still usable in this run, so the result remains Loaded although
            // saving is off.
            canSave_ = false;
        }
        return LoadResult::Loaded;
    }
    return Reject(file, why);
}

// Starting fresh may overwrite the path only once the old file has been moved away. The result is
// Rejected either way; canSave_ tells the two outcomes apart.
SaveFile::LoadResult SaveFile::Reject(const fs::path& file, const std::string& why) {
    std::string moveError;
    if (KeepAside(file, moveError)) {
        Debug::LogError(Str(file.string(), ": cannot be loaded: ", why, "; kept aside as ",
                            keptAside_.filename().string(), ", starting fresh"));
        canSave_ = true;
    } else {
        Debug::LogError(Str(file.string(), ": cannot be loaded: ", why, "; it could not be kept aside (",
                            moveError, "), so nothing is saved this run"));
        canSave_ = false;
    }
    return LoadResult::Rejected;
}

fs::path SaveFile::AsideName(const fs::path& file, std::string_view tag) {
    const std::string stamp = engine::Clock::UtcNow().Format("yyyyMMddHHmmssfff");
    fs::path target;
    std::error_code ec;
    for (int n = 0;; ++n) {
        target = file;
        // The stamp goes down to milliseconds, and a counter separates names that still collide:
        // with stamp S the tries are .broken-S, .broken-S-1, .broken-S-2.
        target += Str(tag, stamp, n ? Str("-", n) : std::string());
        // An error while checking also reads as not existing, which ends the loop and leaves the
        // problem to the caller's write or rename.
        if (!fs::exists(target, ec)) return target;
    }
}

bool SaveFile::KeepCopy(const fs::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
    const fs::path target = AsideName(file, ".changed-");
    if (!Files::WriteAtomic(target, bytes.data(), bytes.size(), &error)) return false;
    keptAside_ = target;
    return true;
}

bool SaveFile::KeepAside(const fs::path& file, std::string& error) {
    // A link keeps pointing where it did: its target is what is moved, and the next save is
    // written there again.
    fs::path broken;
    if (!Files::ResolveLinks(file, broken, &error)) return false;
    // The name is built from the resolved path, so the file is renamed within its own folder, not
    // moved to the folder of the link.
    const fs::path target = AsideName(broken, ".broken-");
    std::error_code ec;
    fs::rename(broken, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Set only after the rename succeeded, so messages name a file that was really kept.
    keptAside_ = target;
    return true;
}

bool SaveFile::Save(const GameState& state, const RunTotals& run) {
    const fs::path file = path();
    if (!canSave_) {
        // Saves may be attempted often, so the refusal is logged once while each attempt still
        // returns false.
        if (!refusalLogged_)
            Debug::LogWarning(
                Str(file.string(), ": not saved: the saved progress was not loaded in this run"));
        refusalLogged_ = true;
        return false;
    }
    std::string why;
    // The folder may not exist before the first save.
    if (!Files::CreateDirectories(file.parent_path(), &why)) {
        Debug::LogError(Str(file.string(), ": not saved: ", why));
        return false;
    }
    engine::BinaryWriter writer;
    // The whole save is built in memory before the file is touched.
    state.SaveData(writer, run);
    const std::vector<uint8_t>& bytes = writer.bytes();
    if (!Files::WriteAtomic(file, bytes.data(), bytes.size(), &why)) {
        Debug::LogError(Str(file.string(), ": not saved: ", why));
        return false;
    }
    return true;
}

}  // namespace Rotmarch
