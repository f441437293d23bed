#pragma once
// Three switches (music, sound effects, inverted vertical axis) kept in the document folder's
// "/Options.dat", written whenever one changes.
#include <string>

namespace legacy2d {

class OptionsInterface {
public:
    static bool IsOpenMusic() { return m_bOpenMusic; }
    static bool IsOpenSound() { return m_bOpenSound; }
    static bool IsRevertYAris() { return m_bRevertYAris; }
    static void SetMusic(bool bVal);
    static void SetSound(bool bVal);
    static void SetRevertYAris(bool bVal);

    static void Save();
    // Reads the file back; a line whose value is not a whole number is skipped with a log line.
    static void Load();

    // Back to the switches a new process starts with (the file is not touched).
    static void Reset();

    static inline std::string m_filename = "/Options.dat";

private:
    static inline bool m_bOpenMusic = true;
    static inline bool m_bOpenSound = true;
    static inline bool m_bRevertYAris = false;
};

}  // namespace legacy2d
