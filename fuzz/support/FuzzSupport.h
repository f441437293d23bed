#pragma once
// What every fuzz target shares: one headless engine for the process, its data root and a scratch
// asset folder on a memory file system, and the input written where a reader that only takes a
// path finds it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzzsupport {

enum class Assets {
    Game,     // the game's own assets/ (configuration, record tables)
    Scratch,  // an empty folder of this process, into which the target writes its input
};

// Starts the engine once (later calls do nothing). The log is quiet unless ROTMARCH_FUZZ_LOG is set.
void Start(Assets assets);

const std::filesystem::path& scratchAssets();
const std::filesystem::path& dataRoot();

// Replaces the file with the bytes, making its folders.
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size);

// Called at the start of each input: forgets the captured log lines.
void NextInput();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of a reader: prints what and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzzsupport
