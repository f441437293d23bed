/*
 * Keeps three class-wide switches in memory and mirrors them to a small text file of key:value
 * lines. Every setter rewrites the whole file with all three values, so settings on disk should be
 * loaded before the first change, or that change replaces them with the values in memory. Load
 * overwrites just the switches whose lines it can read.
 */
#include "legacy2d/OptionsInterface.h"

#include "engine/core/Debug.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Str.h"
#include "legacy2d/Utils.h"

namespace legacy2d {

void OptionsInterface::SetMusic(bool bVal) {
    m_bOpenMusic = bVal;
    Save();
}

void OptionsInterface::SetSound(bool bVal) {
    m_bOpenSound = bVal;
    Save();
}

void OptionsInterface::SetRevertYAris(bool bVal) {
    m_bRevertYAris = bVal;
    Save();
}

void OptionsInterface::Save() {
    const std::string text = engine::Str("music:", m_bOpenMusic ? 1 : 0, "\nsound:", m_bOpenSound ? 1 : 0,
                                         "\nYaris:", m_bRevertYAris ? 1 : 0, "\n");
    Utils::FileSaveString(m_filename, text);
}

void OptionsInterface::Load() {
    std::string text;
    Utils::FileGetString(m_filename, text);
    // If the text is still empty here, the loop does not run and the switches keep their values.
    size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        // A last line without a newline has end at text.size(), so start moves past it and the
        // loop ends.
        start = end + 1;
        // Counted before any line is skipped, so the logged number matches the file, starting at
        // 1.
        ++line;
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = piece.substr(0, colon);
        // Keys match exactly, including case and spaces; an unknown key is passed over without a
        // log line.
        bool* target = key == "music"   ? &m_bOpenMusic
                       : key == "sound" ? &m_bOpenSound
                       : key == "Yaris" ? &m_bRevertYAris
                                        : nullptr;
        if (!target) continue;
        int value = 0;
        // The number must be 1 to turn a switch on; 0 or 2 turns it off.
        if (!engine::ParseInt(std::string_view(piece).substr(colon + 1), value)) {
            engine::Debug::LogError(engine::Str(Utils::SavePath(), m_filename, ": line ", line, ": \"", piece,
                                                "\" has no whole number; the switch keeps its value"));
            continue;
        }
        *target = value == 1;
    }
}

void OptionsInterface::Reset() {
    m_bOpenMusic = true;
    m_bOpenSound = true;
    m_bRevertYAris = false;
}

}  // namespace legacy2d
