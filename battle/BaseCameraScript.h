#pragma once
// The battle camera on the rig "Main_Camera" (its child "Main Camera" holds the camera, the level
// music and the hurt overlay "Screen_Blood"). Inert until GameScene::Init has built the player and
// calls Init. Weapons aim from CameraTransform; the player asks for the hit shake, the screen blood
// and, on every gun change, the recoil tween rebuilt from the new gun.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TweenAnimation;
class AudioSource;
class Transform;
class GameObject;
}  // namespace engine

namespace Rotmarch {

class GameScene;
class Player;
class ScreenBloodScript;

enum class CameraType { TPSCamera = 0, TopWatchingCamera = 1 };

class BaseCameraScript : public engine::Component {
public:
    static void Describe(engine::Describer& d);
    ~BaseCameraScript() override;

    virtual CameraType GetCameraType() const = 0;
    // Takes the battle and its player, places the rig behind the character, shows the pointer,
    // centres the reticle, sets cull distances, finds the overlay, builds the recoil tween and
    // sets the music volume.
    virtual void Init();
    // A new splash of the given damage on the screen-blood overlay Init found.
    virtual void CreateScreenBlood(float damage);
    virtual void ZoomIn(float deltaTime);
    virtual void ZoomOut(float deltaTime);

    engine::Transform* CameraTransform() const { return cameraTransform; }
    glm::vec2 ReticlePosition() const { return reticlePosition; }
    void SetReticlePosition(glm::vec2 p) { reticlePosition = p; }

    // Rebuilds the recoil tween on "Main Camera" from the "fire" tween of the current gun's model.
    void RefreshGunShakeAction();
    // Restarts the recoil tween (every shot).
    void DoFireShakeCamera();
    // Restarts the hit shake "shake" (the player got hit).
    void DoShakeCamera();
    // The level music on "Main Camera": full volume or silent.
    void SetMusic(bool isOn);

    // The child "Main Camera" (null when the rig has none).
    engine::GameObject* MainCameraObject() const;
    // The recoil tween built by the last RefreshGunShakeAction (null before).
    engine::TweenAnimation* FireShakeAni() const { return fireShakeAni.get(); }
    bool IsStarted() const { return started; }

    bool bindAvatarToCamera = true;
    float shoot_state_duration = 0.1f;
    float angelH = 0.f;
    float angelV = 0.f;
    float lastUpdateTime = 0.f;
    float deltaTime = 0.f;
    engine::Ref<engine::TweenAnimation> shakeAni;
    glm::vec3 cameraDistanceFromPlayerWhenIdle{0.f, 2.f, -4.f};
    glm::vec3 cameraDistanceFromPlayerWhenAimed{0.f};
    float cameraSwingSpeed = 15.f;
    float minAngelV = -30.f;
    float maxAngelV = 40.f;
    float fixedAngelV = 0.f;
    bool isAngelVFixed = false;
    bool limitReticle = false;
    bool allowReticleMove = false;
    float reticleLogoRange = 0.15f;
    float reticleMoveSpeed = 20.f;
    float mutipleSizeReticle = 1.f;
    std::array<engine::Ref<engine::GameObject>, 5> lastTransparentObjList{};
    glm::vec3 moveTo{0.f};
    bool behindWall = false;
    bool lastInWall = false;
    glm::vec3 cameraDistanceFromPlayer{0.f};
    engine::Ref<engine::AudioSource> loseAudio;

    // The battle this rig followed is going away (the scene stays loaded): the rig lets go of its
    // player and of the mouse and stands still until the next Init.
    void ForgetBattle();
    void OnDestroy() override;

    static constexpr float CAMERA_AIM_FOV = 22.f;
    static constexpr float CAMERA_NORMAL_FOV = 38.f;

protected:
    // The battle holds the mouse while play runs: decided each frame step, after the screens.
    void UpdateMouseHold();
    // Makes the wall hit between the character and the camera see-through and remembers it;
    // with a clear line, every remembered wall gets its own layer back.
    void UpdateSeeThroughWalls();

    engine::Ref<engine::TweenAnimation> fireShakeAni;
    Player* player = nullptr;
    GameScene* gameScene = nullptr;
    engine::Ref<ScreenBloodScript> bs;
    bool started = false;
    glm::vec2 reticlePosition{0.f};
    engine::Transform* cameraTransform = nullptr;
    CameraType cameraType = CameraType::TPSCamera;
    // The layer each remembered wall had before it was made see-through.
    std::array<int, 5> lastTransparentObjLayer{};
};

}  // namespace Rotmarch
