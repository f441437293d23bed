#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/setup/EngineSetup.h"

namespace fuzzsupport {
namespace fs = std::filesystem;

namespace {
fs::path g_top;
fs::path g_assets;
fs::path g_data;

// The engine is not stopped at exit: by then the statics it would reach may be gone already (they
// are destroyed in reverse order of their making, and most are made after this handler is set).
void RemoveFolders() {
    std::error_code ec;
    fs::remove_all(g_top, ec);
}
}  // namespace

void Start(Assets assets) {
    if (!g_top.empty()) return;
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    g_top = base / ("rotmarch-fuzz-" + std::to_string(getpid()));
    fs::remove_all(g_top, ec);
    g_assets = g_top / "assets";
    g_data = g_top / "data";
    fs::create_directories(g_assets);
    fs::create_directories(g_data);

    engine::Debug::SetEcho(std::getenv("ROTMARCH_FUZZ_LOG") != nullptr);
    engine::Debug::SetForceEnabled(true);
    engine::EngineOptions options;
    options.headless = true;
    options.dataRoot = g_data;
    if (assets == Assets::Scratch) options.assetRoot = g_assets;
    if (!engine::StartEngine(options)) Fail("the headless engine did not start");
    // Inputs are replayed: the same bytes must take the same path.
    engine::Random::Seed(20261227u);
    std::atexit(RemoveFolders);
}

const fs::path& scratchAssets() {
    return g_assets;
}
const fs::path& dataRoot() {
    return g_data;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("could not write " + file.string());
}

void NextInput() {
    engine::Debug::ClearCapture();
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzzsupport
