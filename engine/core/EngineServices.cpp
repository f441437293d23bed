/*
 * Starts, ticks and stops the services; the data root is set first because the settings file is
 * opened beneath it.
 */
#include "engine/core/EngineServices.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Host.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"

namespace engine::detail {

void StartServices(const EngineOptions& options) {
    Files::SetDataRoot(options.dataRoot);
    std::string error;
    // A missing folder is logged and the start goes on.
    if (!Files::CreateDirectories(Files::dataFolder(), &error))
        Debug::LogError("Data folder not available, settings and saves will fail: " + error);
    Prefs::Open(Files::dataRoot() / "settings.json");
    Device::SetScreenSize(options.width, options.height);
}

void ServicesBeginFrame() {
    Host::DeliverMessages();
}

void ServicesEndFrame() {
    Prefs::Flush();
}

void StopServices() {
    Prefs::Close();
    Host::Reset();
    Device::Reset();
    Clock::UseSystemClock();
    Random::Randomize();
    // An empty path selects the default data root, dropping the one from the options.
    Files::SetDataRoot({});
}

}  // namespace engine::detail
