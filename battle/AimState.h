#pragma once
// What the current gun's aim test sees under the crosshair.
namespace Rotmarch {

enum class AimState : int {
    Miss = 0,      // nothing a gun may shoot at
    OutRange = 1,  // an enemy or a box, but farther than the gun reaches
    Aimed = 2,     // a live enemy or a box within range: the gun fires
};

}  // namespace Rotmarch
