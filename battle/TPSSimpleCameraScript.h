#pragma once
// The third-person camera: turns with the drag input, keeps the character facing the view's yaw,
// follows behind it on a pitch-dependent offset, makes walls in the way see-through, and draws
// the crosshair and the hit mark in the GUI pass while the battle is playing.
#include <memory>
#include <vector>

#include "battle/BaseCameraScript.h"

namespace engine {
class Texture;
}

namespace Rotmarch {

class TPSSimpleCameraScript : public BaseCameraScript {
    ENGINE_COMPONENT(TPSSimpleCameraScript)
public:
    static void Describe(engine::Describer& d);

    CameraType GetCameraType() const override { return CameraType::TPSCamera; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnGUI() override;

    using TexturePtr = std::shared_ptr<engine::Texture>;
    TexturePtr reticle, leftTopReticle, rightTopReticle, leftBottomReticle, rightBottomReticle;
    TexturePtr reticleX, reticleY, reticleX_red, reticleY_red;
    std::vector<TexturePtr> shootReticle;  // hit-mark corners: top left, top right, bottom right, bottom left
    TexturePtr shootPoint, shootPoint_red;
    std::vector<TexturePtr> shotGunReticle;      // left, right, top, bottom
    std::vector<TexturePtr> shotGunReticle_red;  // the same, on target
    TexturePtr aimOutRange;
    glm::vec2 reticleScale{1.f, 1.f};
    float drx = 0.f;
    float dry = 0.f;
    float winTime = -1.f;
    float test = 20.f;
    float unDiffuseSpeed = 5.f;
    float diffuseSpeed1 = 5.f;
    float shootReticleOffset = 4.f;
    float shootReticleFinalPos = 16.f;
    float diffuseSpeed = 5.f;
    int playerAvatar = 1;
    float reticle_Shoot_Scale = 1.7f;
    float reticle_Move_Scale = 1.7f;
    float reticle_Offset = 1.f;
    float shotgun_reticle_Scale = 2.4f;
    float shotgun_Move_Scale = 1.7f;
    float shotgun_reticle_Offset = 1.4f;
    float diffuse_shoot = 20.f;
    float shrink_shoot = 5.f;
    float move_shrink = 8.f;
    float shootReticleTemp = 16.f;

private:
    void DrawCentred(const TexturePtr& tex, glm::vec2 offset, const engine::Texture* sizeOf = nullptr);
    void StepReticleSpread(bool shotgun);
};

}  // namespace Rotmarch
