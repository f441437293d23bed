/*
 * Turns the program's arguments into AppOptions. ParseOptions goes through them once from left to
 * right, and an option with a value also consumes the argument after it. Numeric values pass
 * through ParseBoundedNumber, whose reason gets the option's name put in front. The first problem
 * ends the parse with false, and the fields set by earlier arguments keep their new values, so out
 * is complete only after true.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace rotmarch {

const char* UsageText() {
    return "usage: rotmarch [--data-dir DIR] [--asset-dir DIR] [--window WxH] [--fullscreen] [--touch]\n"
           "                [--channel NAME] [--scene NAME] [--debug-keys] [--frames N]\n";
}

bool ParseBoundedNumber(std::string_view text, long min, long max, long& out, std::string& error) {
    long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with ptr at the 'x',
    // so it is refused because ptr is not at the end. It takes no leading '+' or space either. A
    // number too large for long is left to the range message below.
    if (text.empty() || ec == std::errc::invalid_argument || (ec == std::errc{} && ptr != end)) {
        error = "'" + std::string(text) + "' is not a whole number";
        return false;
    }
    // On overflow from_chars leaves v at 0, which a range that includes 0 would accept, so ec has
    // to be tested along with the bounds.
    if (ec == std::errc::result_out_of_range || v < min || v > max) {
        error =
            "'" + std::string(text) + "' is outside " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = v;
    return true;
}

bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    out.engine.headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves i on to the value, so the loop does not read it as an option next. The view a
        // still names the option itself, which the messages rely on. The value is taken as it
        // stands, even if it begins with "--".
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // "--frames: 'abc' is not a whole number"
        auto number = [&](std::string_view text, long min, long max, long& n) {
            if (ParseBoundedNumber(text, min, max, n, error)) return true;
            error = std::string(a) + ": " + error;
            return false;
        };
        if (a == "--help" || a == "-h") {
            // Help does not end the parse: a bad option after it still makes the result false.
            out.help = true;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return false;
            out.engine.dataRoot = v;
        } else if (a == "--asset-dir") {
            const char* v = value("a folder");
            if (!v) return false;
            out.engine.assetRoot = v;
        } else if (a == "--window") {
            const char* v = value("a size such as 1280x720");
            if (!v) return false;
            const std::string_view size = v;
            const size_t x = size.find('x');
            long w = 0, h = 0;
            if (x == std::string_view::npos) {
                error = std::string(a) + ": '" + v + "' is not a size such as 1280x720";
                return false;
            }
            // For "1280x720" the 'x' is at 4, so the parts are "1280" and "720". "1280x" leaves an
            // empty height and "1280x720x2" leaves "720x2"; both are refused as not whole numbers.
            // Width and height are stored only once both have passed.
            if (!number(size.substr(0, x), kMinWindowWidth, kMaxWindowSide, w) ||
                !number(size.substr(x + 1), kMinWindowHeight, kMaxWindowSide, h))
                return false;
            out.engine.width = static_cast<int>(w);
            out.engine.height = static_cast<int>(h);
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
            // The lower bound is 1 because 0 in maxFrames means no limit, so that can be had only
            // by leaving the option out.
            if (!v || !number(v, 1, kMaxFrames, out.maxFrames)) return false;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace rotmarch
