/*
 * Keeps the device values in one function-local object that the getters and setters reach through
 * S(), so it exists from first use and Reset replaces it in a single assignment. The measured
 * memory size sits outside that object: it is read once per process and survives Reset.
 */
#include "engine/core/Device.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

struct State {
    std::optional<int> memoryOverride;
    int width = 1280;
    int height = 720;
    int quality = 0;
    bool neverSleep = false;
    std::function<void(bool)> neverSleepHandler;
};

State& S() {
    static State s;
    return s;
}

// MemTotal of /proc/meminfo ("MemTotal:  16318412 kB"), in MB.
int ReadMemInfo() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // Skips the nine characters of "MemTotal:". For 16318412 kB the result is 16318412 / 1024
        // = 15935 MB, the fraction dropped.
        std::istringstream fields(line.substr(9));
        long long kb = -1;
        std::string unit;
        if (!(fields >> kb >> unit) || kb < 0 || unit != "kB") return -1;
        // The cap keeps the narrowing to int in range.
        return static_cast<int>(std::min<long long>(kb / 1024, 1 << 30));
    }
    return -1;
}

}  // namespace

int Device::systemMemorySize() {
    if (S().memoryOverride) return *S().memoryOverride;
    static const int mb = ReadMemInfo();
    return mb;
}

void Device::SetSystemMemorySizeOverride(std::optional<int> megabytes) {
    S().memoryOverride = megabytes;
}

int Device::screenWidth() {
    return S().width;
}
int Device::screenHeight() {
    return S().height;
}
void Device::SetScreenSize(int width, int height) {
    S().width = std::max(width, 0);
    S().height = std::max(height, 0);
}

int Device::qualityLevel() {
    return S().quality;
}
void Device::SetQualityLevel(int level) {
    S().quality = std::clamp(level, 0, kQualityLevelCount - 1);
}

bool Device::neverSleep() {
    return S().neverSleep;
}

void Device::SetNeverSleep(bool on) {
    auto& s = S();
    // Setting the same value again does not call the handler.
    if (s.neverSleep == on) return;
    s.neverSleep = on;
    if (s.neverSleepHandler) s.neverSleepHandler(on);
}

void Device::SetNeverSleepHandler(std::function<void(bool)> handler) {
    auto& s = S();
    s.neverSleepHandler = std::move(handler);
    if (s.neverSleepHandler) s.neverSleepHandler(s.neverSleep);
}

void Device::Reset() {
    // The old handler goes without a last call.
    S() = State{};
}

}  // namespace engine
