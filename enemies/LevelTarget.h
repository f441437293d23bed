#pragma once
// The objective of a level. Stored as an int: the in-game screen indexes its objective icons by it.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class LevelTarget : int {
    NONE = 0,        // no objective: no text, no icon, no counters
    KILL_ENEMY = 1,  // kill targetNum enemies
    HEADSHOT = 2,    // make targetNum headshots
    KILL_BOSS = 3,   // kill targetNum bosses
    SURVIVOR = 4,    // survive targetNum seconds
    DEFEND = 5,      // keep the defended person alive for targetNum seconds
    ENDLESS = 6,     // endless waves; the endless controller owns the objective
};
ENGINE_ENUM(LevelTarget, {"NONE", LevelTarget::NONE}, {"KILL_ENEMY", LevelTarget::KILL_ENEMY},
            {"HEADSHOT", LevelTarget::HEADSHOT}, {"KILL_BOSS", LevelTarget::KILL_BOSS},
            {"SURVIVOR", LevelTarget::SURVIVOR}, {"DEFEND", LevelTarget::DEFEND},
            {"ENDLESS", LevelTarget::ENDLESS})

}  // namespace Rotmarch
