#pragma once
// What the player's input asks of the character in one frame, and the last known state of a
// drag-to-turn finger.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Rotmarch {

struct InputInfo {
    bool fire = false;      // the crosshair rests on a target: shoot
    bool stopFire = false;  // the aim test found nothing to shoot
    glm::vec3 moveDirection{0.f};

    bool IsMoving() const { return moveDirection.x != 0.f || moveDirection.z != 0.f; }
};

struct TouchInfo {
    glm::vec2 position{0.f};
    engine::TouchPhase phase = engine::TouchPhase::Began;
};

}  // namespace Rotmarch
