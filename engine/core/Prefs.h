#pragma once
// Stored key-value settings: typed values (int, 32-bit float, text) under text keys, kept in one
// readable JSON file per user (<data root>/settings.json).
//
// Save writes at once. Every other change is written at the end of the frame in which it happened
// and when the engine shuts down, so a value set without Save is never lost by an orderly exit.
// Writes are atomic: a crash mid-write leaves the previous file whole; a settings file that is a
// symbolic link is written through to its target. A file that is not valid settings (or is far
// too large to be) is reported in the log, kept aside under a new name, and the game starts with
// empty settings. A file that is there but cannot be read (permissions, a disk error) is reported
// and left as it is: the game runs with empty settings and writes none until the next start.
//
// A key holds one value; setting it with another type replaces the value, and reading it as a
// type it does not hold gives the default.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now. False (with one log line) when it could not be written; the values stay
    // and the next end of frame tries again.
    static bool Save();

    // Engine side. Open loads a settings file (replacing what is held), Flush writes when something
    // changed since the last write, Close flushes and forgets everything.
    static void Open(const std::filesystem::path& file);
    static void Flush();
    static void Close();
    static const std::filesystem::path& file();
    static bool hasUnsavedChanges();
};

}  // namespace engine
