#pragma once
// Engine internal: the services' places in the engine's start, frame and shutdown (settings,
// data folders, host messages, wall clocks, random numbers, device values).
#include "engine/core/Engine.h"

namespace engine::detail {

// Data root and folders, the settings file loaded, the screen size from the options.
void StartServices(const EngineOptions& options);
// Frame step 1: host messages delivered.
void ServicesBeginFrame();
// Frame step 10: changed settings written.
void ServicesEndFrame();
// Settings written and closed; clocks, random numbers, host and device values back to their
// defaults, so that a later start (the next test) begins clean.
void StopServices();

}  // namespace engine::detail
