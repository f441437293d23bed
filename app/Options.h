#pragma once
// Command-line options of the desktop program.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace rotmarch {

struct AppOptions {
    engine::EngineOptions engine;
    std::string scene;       // --scene NAME: start this scene instead of the first of the build list
    std::string channel;     // --channel NAME: the host's "platformName"
    bool debugKeys = false;  // --debug-keys
    long maxFrames = 0;      // --frames N: quit after N frames (smoke tests); 0: no limit
    bool help = false;
};

// Bounds of the numeric options.
inline constexpr long kMinWindowWidth = 160, kMinWindowHeight = 120, kMaxWindowSide = 16384;
inline constexpr long kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second

// A whole decimal number from min to max, the whole text (no sign other than '-', no spaces, no
// trailing characters); false with the reason in error otherwise.
bool ParseBoundedNumber(std::string_view text, long min, long max, long& out, std::string& error);

// False with the reason in error for an unknown option, a missing value or a value out of bounds.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* UsageText();

}  // namespace rotmarch
