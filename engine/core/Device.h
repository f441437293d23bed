#pragma once
// What the game asks of the device: memory size, screen size in pixels, the quality level and the
// never-sleep setting.
//
// The screen size starts from the engine options and is kept up to date by the drawing module
// (window resizes). Never-sleep is a stored flag that the module owning the window applies
// (through SetNeverSleepHandler); headless it is only stored. Tests may pretend a memory size.
#include <functional>
#include <optional>

namespace engine {

class Device {
public:
    // Physical memory in MB; negative when it cannot be told.
    static int systemMemorySize();
    // Tests: pretend a memory size (negative: unknown); nullopt: the real one again.
    static void SetSystemMemorySizeOverride(std::optional<int> megabytes);

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    static constexpr int kQualityLevelCount = 6;
    // 0 (lowest) .. kQualityLevelCount - 1; a level outside is clamped.
    static int qualityLevel();
    static void SetQualityLevel(int level);

    static bool neverSleep();
    static void SetNeverSleep(bool on);
    // Called with the new value whenever the setting changes, and at once when installed.
    static void SetNeverSleepHandler(std::function<void(bool)> handler);

    // Engine shutdown: every value back to its default, the handler dropped.
    static void Reset();
};

}  // namespace engine
