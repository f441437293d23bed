#include <cstdio>
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

namespace rotmarch {

const char* UsageText() {
    return "usage: rotmarch [--data-dir DIR] [--window WxH] [--fullscreen] [--touch] [--channel NAME]\n"
           "                [--scene NAME] [--debug-keys] [--frames N]\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    out.engine.headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return false;
            out.engine.dataRoot = v;
        } else if (a == "--window") {
            const char* v = value("a size such as 1280x720");
            if (!v) return false;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 160 || h < 120 || w > 16384 || h > 16384) {
                error = std::string("bad window size '") + v + "'";
                return false;
            }
            out.engine.width = w;
            out.engine.height = h;
        } else if (a == "--fullscreen") {
            out.engine.fullscreen = true;
        } else if (a == "--touch") {
            out.engine.touch = true;
        } else if (a == "--channel") {
            const char* v = value("a name");
            if (!v) return false;
            out.channel = v;
        } else if (a == "--scene") {
            const char* v = value("a scene name");
            if (!v) return false;
            out.scene = v;
        } else if (a == "--debug-keys") {
            out.debugKeys = true;
            out.engine.debugKeys = true;
        } else if (a == "--frames") {
            const char* v = value("a count");
            if (!v) return false;
            out.maxFrames = std::atol(v);
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace rotmarch
