#pragma once
// The player's character in a battle: a plain object that GameScene::Init creates and sets up
// (GameScene owns it; its DoLogic runs first in every battle frame). It builds the character from
// the chosen avatar, moves it by the input of its current state, keeps the hit points, dies and
// revives, holds the two battle weapons and the one in hand, applies pick-ups, the power-up and
// the lucky-box buff, and bridges the character's Animator: it sets the parameters and receives
// the clips' events (through the model's PlayerAnimatorEventListener).
//
// The in-game screen follows shots, hits and reloads through the five callback fields.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/AimState.h"
#include "battle/BuffType.h"
#include "battle/EnemyTarget.h"
#include "battle/ItemType.h"
#include "battle/PlayerAnimationEvents.h"
#include "core/AudioPlayer.h"
#include "core/Delegates.h"
#include "core/GameConfig.h"
#include "core/ProgressEnums.h"
#include "core/WeaponType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
class Animator;
class CharacterController;
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Rotmarch {

class BaseCameraScript;
class BombSpot;
class GameScene;
class WayPointScript;
class InputController;
class LevelCtrl;
class PlayerState;
class Weapon;

class Player : public EnemyTarget, public PlayerAnimationEvents {
public:
    using WeaponPtr = std::shared_ptr<Weapon>;

    // The shared states, one each for the whole process.
    static PlayerState* const IDLE_STATE;
    static PlayerState* const RUN_STATE;
    static PlayerState* const SHOOT_STATE;
    static PlayerState* const RUNSHOOT_STATE;
    static PlayerState* const GOTHIT_STATE;
    static PlayerState* const DEAD_STATE;
    static PlayerState* const CHARGER_STATE;
    static PlayerState* const CHANGEGUN_STATE;

    // Seconds a lucky-box buff and a power-up last; seconds of the revive shield.
    static constexpr float kBuffDuration = 30.f;
    static constexpr float kPowerBuffDuration = 30.f;
    static constexpr float kReviveShield = 10.f;

    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- life cycle ---
    // Builds the character at the first object tagged "Respawn" and sets up the battle weapons.
    // Needs the current GameScene (GameApp) to return this player from GetPlayer.
    void Init();
    // The per-frame step (GameScene::DoLogic).
    void DoLogic(float deltaTime);
    // Moves the character to a random object tagged "Respawn" and remembers it.
    void SetPlayerPosition();

    // --- EnemyTarget ---
    void OnHit(float damage) override;
    engine::Collider* GetCollider() override;
    engine::Transform* GetTransform() override;
    void DoRevive() override;

    // --- movement and animation bridge ---
    // nav.Move(motion); in the run states also the "Walk" sound.
    void Move(const glm::vec3& motion);
    void SetPlayerAnimatorParamrter(bool isMoving, bool isShooting);
    // Tilts the spine by -angle degrees about the character's right axis (the camera's pitch).
    void SetBoneRotation(float angle);
    // While the gun is held up (idle, running, shooting), turns the upper body the last few
    // degrees so that the barrel points at the crosshair's point in the world: what the camera's
    // forward ray meets, or a point far along it. The camera calls it after it has moved.
    void AimGunAtCrosshair();
    void ResetSawAnimation();
    PlayerState* GetState() const { return playerState; }
    void SetState(PlayerState* state);
    Weapon* GetWeapon() const { return weapon.get(); }
    // The battle weapons in battle-slot order.
    const std::vector<WeaponPtr>& GetWeaponList() const { return weaponList; }
    float GetHp() const { return hp; }
    float GetMaxHp() const { return maxHp; }
    float GetGuiHp() const { return guiHp; }
    AvatarType GetAvatarType() const { return avatarType; }
    engine::Transform* AvatarTransform() const;
    engine::Transform* GetRespawnTransform() const;
    BaseCameraScript* GetGameCamera() const;
    engine::Animator* GetAnimator() const;

    // --- weapons ---
    // The shoot clip's fire event: fires the weapon in hand while the battle is GamePlaying.
    void Fire(float deltaTime) override;
    // Equips a weapon (check: only one selected for battle); starts the change animation.
    void ChangeWeapon(Weapon* w, bool checkSelectForBattle);
    // Equips battle slot index; an owned weapon becomes the run data's equipped slot.
    void ChangeWeapon(int index, bool checkSelectForBattle);
    // The change clip's key frame: shows the gun in hand, picks its reticle, plays "Switch".
    void DoChangeGun() override;
    // The waypoint nearest the player, the goal of the waypoint path finders (nothing sets it
    // during a battle).
    engine::Ref<WayPointScript> NearestWayPoint;
    // The character's controller, when its template carries one (the player's own moves do not
    // use it).
    engine::Ref<engine::CharacterController> charController;

    // A gun from outside the progress (the older kinds' range): set up for this battle and held in
    // battle slot 0 for this battle only; the progress and the save are not touched.
    void HoldWeapon(const WeaponPtr& w);
    // Puts a configured gun into the battle weapons for a trial; an unknown name does nothing.
    void DoTryWeapon(const std::string& name);
    // For each battle slot the position of its weapon in GameState::GetWeapons() (by name); -1
    // where none matches or the slot is empty.
    std::array<int, 2> GetEquipWeaponsID() const;
    AimState GetWeaponAimed() const;
    // Starts the reload animation (trigger "Charge").
    void SetCharge();
    // Targets of the reload state's listener.
    void SetIsInCharge(bool inCharge);
    void SetChargePercent(float percent);
    // Target of the change-gun state's listener.
    void SetIsChangeGun(bool changing);
    // The reload clip's end: RefreshWeaponBullet, then SetIsInChargeCallBack(false).
    void PlayerChargeOver() override;
    // OnShootCallBack (after a shot).
    void CheckBullet();
    // Stamps the muzzle-light time (unless the quality is low).
    void DoPointLight();
    // "ShootSpeed" for the weapon in hand (1 when isNormal), and "ChargeSpeed" for its reload.
    void SetAnimatorMultiplier(bool isNormal);
    // "WeaponType" = the kind's number, then the trigger "ChangeGun".
    void SetChangeGun(WeaponType type);
    // The shoot-clip speed that makes the weapon fire at its current (upgraded) interval, and
    // the reload-clip speed for its current reload value. Both finite and positive.
    static float ShootSpeedFor(const Weapon& w);
    static float ChargeSpeedFor(const Weapon& w);

    // --- buffs and pick-ups ---
    void SetBuff(BuffType type);
    void ClearBuff();
    void OnPickUp(ItemType itemID);
    void ChangeToPowerBuffState();
    void GetHealed(int point);

    // --- death ---
    void OnDead();
    // True (and the time stamped) when the last accepted hit is more than 0.5 s ago.
    bool CouldGetAnotherHit();
    void CreateScreenBlood(float damage);

    // --- operations nothing in the game calls ---
    void ZoomIn(float deltaTime);
    void ZoomOut(float deltaTime);
    void AutoAim(float deltaTime);
    void StopFire();
    void SetShootSpeedToNormal();
    void SetTransparent(bool bTrue);
    void ChangeToNormalState() { powerBuff = 1.f; }
    void GetFullyHealed() { hp = maxHp; }
    void Run() { isRunning = true; }
    void StopRun() { isRunning = false; }
    void RandomSawAnimation();
    engine::Transform* GetTestTrans() const;

    // --- properties ---
    float PowerBuff() const { return powerBuff; }
    float BuffLastTime() const { return buffLastTime; }
    Rotmarch::InputController* InputController() const { return inputController.get(); }
    // Replaces the controller Init made (another control scheme, or a scripted one in tests).
    void SetInputController(std::unique_ptr<Rotmarch::InputController> controller);
    bool IsRunning() const { return isRunning; }
    void SetIsRunning(bool v) { isRunning = v; }
    const std::string& WeaponNameEnd() const { return weaponNameEnd; }
    void SetWeaponNameEnd(const std::string& v) { weaponNameEnd = v; }
    glm::vec3 GetHitFlySpeed() const { return getHitFlySpeed; }
    glm::vec3 LastHitPosition() const { return lastHitPosition; }
    void SetLastHitPosition(const glm::vec3& p) { lastHitPosition = p; }
    engine::GameObject* PlayerObject() const;
    float HP() const { return hp; }
    bool HasShootedEnemy() const { return shootedEnemy; }
    void SetHasShootedEnemy(bool v) { shootedEnemy = v; }
    // The Animator's "isMoving" and "isShooting".
    bool IsMoving() const;
    bool isShooting() const;
    // The walking speed of the avatar with the weapon in hand.
    float WalkSpeed() const;
    bool IsChangeGun() const { return isChangeGun; }
    bool IsInCharge() const { return isInCharge; }
    // Plain stored values.
    glm::vec3 HitPoint{0.f};

    // --- public fields ---
    // Game time of the last revive; hits within kReviveShield seconds after it are ignored. No
    // revive yet: far in the past, so the shield is not up at the start of the program.
    float isInvincibleTime = -std::numeric_limits<float>::infinity();
    NoneParamDelegate OnShootCallBack;
    NoneParamDelegate OnHitCallBack;
    BoolParamDelagate SetIsInChargeCallBack;
    FloatParamDelegate SetChargeSliderPercentCallBack;
    NoneParamDelegate RefreshWeaponBullet;
    engine::Ref<LevelCtrl> levelCtrl;
    BuffType playerBuff = BuffType::NONE;

    // The level objective's countdown on or off (levelCtrl, or the scene's LevelCtrl before the
    // in-game screen handed one over).
    void SetCanCountTime(bool value);

    // --- Bomb quest: steps the scene's spots and keeps the one the player stands in or plants ---
    void CheckBombSpot();
    BombSpot* bombSpot = nullptr;

private:
    GameScene* Scene() const;
    bool IsPlaying() const;
    // Switches the camera child "Screen_Blood_Dead" on or off when it exists.
    void SetDeadBlood(bool active);
    // The power-up's bright suit (and cap).
    void PowerLook();
    // The power-up's bright look on a part of the character ("Avatar_Suit", "Avatar_Cap").
    static void Brighten(engine::Transform* part, const engine::Color& tint);

    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<BaseCameraScript> gameCamera;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> avatarTransform;
    engine::Ref<engine::NavMeshAgent> nav;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> rotateBone;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::GameObject> powerObj;
    engine::Ref<engine::Transform> respawnTrans;
    PlayerConfig playerConfig;
    AudioPlayer audioPlayer;
    AvatarType avatarType = AvatarType::Human;
    PlayerState* playerState = nullptr;
    std::unique_ptr<Rotmarch::InputController> inputController;
    glm::vec3 getHitFlySpeed{0.f};
    glm::vec3 lastHitPosition{0.f};
    WeaponPtr weapon;
    std::vector<WeaponPtr> weaponList;
    float maxHp = 0.f;
    float hp = 0.f;
    float guiHp = 0.f;
    float walkSpeed = 0.f;
    float powerBuff = 1.f;
    float powerBuffStartTime = 0.f;
    float gothitEndTime = 0.f;
    std::string weaponNameEnd;
    bool isRunning = false;
    float lastShowPointLightTime = -1.f;
    engine::Ref<engine::GameObject> pointLightObject;
    float buffLastTime = 0.f;
    float gunShootInterval = 0.f;
    bool shootedEnemy = false;
    bool isChangeGun = false;
    bool isInCharge = false;
};

}  // namespace Rotmarch
