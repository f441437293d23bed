#pragma once
// A fixed-offset camera looking down at the character, used when the rig has no enabled
// third-person camera. Draws no crosshair.
#include "battle/BaseCameraScript.h"

namespace Rotmarch {

class TopWatchingCameraScript : public BaseCameraScript {
    ENGINE_COMPONENT(TopWatchingCameraScript)
public:
    static void Describe(engine::Describer& d);

    CameraType GetCameraType() const override { return CameraType::TopWatchingCamera; }
    void Init() override;

    void Awake() override;
    void LateUpdate() override;

    bool cameraset = false;
    glm::vec3 absoluteDistanceFromPlayer{0.f};
};

}  // namespace Rotmarch
