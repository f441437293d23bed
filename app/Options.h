#pragma once
// Command-line options of the desktop program.
#include <string>

#include "engine/core/Engine.h"

namespace rotmarch {

struct AppOptions {
    engine::EngineOptions engine;
    std::string scene;       // --scene NAME: start this scene instead of the first of the build list
    std::string channel;     // --channel NAME: the host's "platformName"
    bool debugKeys = false;  // --debug-keys
    long maxFrames = 0;      // --frames N: quit after N frames (smoke tests)
    bool help = false;
};

bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* UsageText();

}  // namespace rotmarch
