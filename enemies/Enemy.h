#pragma once
// One enemy: a plain object bound to a pooled enemy object of the level. A spawner takes the object
// from the battle scene's pool, names it "E_<id>", creates the kind for its type, sets type, target
// and wave count, calls Init and registers it in the scene under that name; from then on the scene
// calls DoLogic once per frame until 3 seconds after its death. It owns its hit points, the
// attributes copied from the object's EnemyAttr, its current state (a shared EnemyState), the
// animation-running flags the controller's behaviours clear, its sound table, and the operations
// through which weapons, blasts and animation events act on it.
//
// Held by std::shared_ptr (the registry and the spawner's table); nothing frees it by hand.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioPlayer.h"
#include "core/DamageProperty.h"
#include "core/Delegates.h"
#include "core/EnemyType.h"
#include "core/WeaponType.h"
#include "enemies/EnemyState.h"
#include "enemies/EnemyStates.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Rotmarch {

class EnemyTarget;
class GameScene;
class Player;
class ResourceConfigScript;

// Index of the animation-running flags.
enum class E_ANIMATION : int {
    NONE = -1,
    IDLE = 0,
    COMEOUT = 1,
    WAIT = 2,
    WAKEUP = 3,
    WALK = 4,
    ATTACK = 5,
    HURT = 6,
    DIE = 7,
    ANGERY = 8,
    AnimationCount = 9,
};

class Enemy : public std::enable_shared_from_this<Enemy> {
public:
    // The shared states, made once when the class is first used.
    static EnemyState* const GRAVEBORN_STATE;
    static EnemyState* const IDLE_STATE;
    static EnemyState* const CATCHING_STATE;
    static EnemyState* const GOTHIT_STATE;
    static EnemyState* const PATROL_STATE;
    static EnemyState* const ATTACK_STATE;
    static EnemyState* const DEAD_STATE;
    static EnemyState* const WAIT_STATE;
    static EnemyState* const WAKEUP_STATE;
    static EnemyState* const COMEOUT_STATE;
    static EnemyState* const PATHWALK_STATE;
    static EnemyState* const ANGERY_STATE;
    static EnemyState* const STOP_STATE;

    // Seconds a dead body stays in the registry.
    static constexpr float kDeadBodyTime = 3.f;
    // Below this height an enemy has fallen out of the play field.
    static constexpr float kFallKillHeight = 9980.1f;

    Enemy();
    virtual ~Enemy();
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    // --- Virtual operations the kinds replace ---
    virtual bool CouldEnterAttackState();
    // Binds the enemy to its pooled object and resets everything an earlier life left on it.
    // aniID: the start animation number ("StartID" = aniID - 1); bloodPercent: rage threshold as a
    // fraction of MaxHp; probability: chance to rage when a hit crosses it.
    virtual void Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
                      float probability);
    virtual bool SetStateAnimation(StateKey key);
    virtual void CheckHit();
    virtual void CheckHit(bool isLeftHand);
    virtual void OnHeadShoot(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos);
    virtual void OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos);
    // A hit 1 unit above the enemy's position.
    virtual void OnHit(DamageProperty& dp, WeaponType weaponType);
    virtual void PlayDeadAudio();
    virtual void OnAttack();
    virtual void Exlode();
    virtual void PlayBloodEffect();
    virtual void PlayBodyExlodeEffect() {}
    virtual void FindPath() {}
    virtual void OnEnemySpecialEvent() {}
    // Score, counters, death blood and the spawner's report. Called once, by the step that finds
    // the hit points gone.
    virtual void OnDead();
    virtual void SetEndlessModeWaveCount(int count) { endlessWaveCount = count; }
    virtual bool OnSpecialState(float dt);
    virtual EnemyState* EnterSpecialState(float dt);
    virtual void DoMove(float dt);
    virtual void DoLogic(float dt);
    virtual void InitEnemyAttribute(engine::GameObject* obj);
    virtual void RandomAttackAni();
    virtual void RandomGotHitAni();
    virtual void InitAudios();
    virtual void OnAttackEventFrame(bool isLeftHand) { CheckHit(isLeftHand); }
    virtual void OnAttackEventFrame() { CheckHit(); }
    virtual void OnSpecialEventFrame() {}

    // --- State machine ---
    void SetState(EnemyState* newState, bool setAnimation);
    EnemyState* GetState() const { return state; }

    engine::vec3 GetPosition() const;
    engine::Transform* GetTransform() const;
    engine::Transform* GetAimedTransform() const { return aimedTransform; }
    engine::GameObject* GetObject() const;

    // Animation-running flags.
    bool GetAnimationEnds(E_ANIMATION a) const;
    void SetAnimationStart(E_ANIMATION a);
    void SetAnimationEnd(E_ANIMATION a);
    void ClearAllAnimationStateTag();
    void SetAnimation(E_ANIMATION a);

    void SetTarget(EnemyTarget* t) { target = t; }
    EnemyTarget* GetTarget() const { return target; }
    void SetDieCallBack(StringParamDelegate cb) { dieCallBack = std::move(cb); }

    void WakeUp();
    void RotateEnemyToTarget();
    void DoPathMove();
    void ArrivePathPoint();
    void SetInGrave(bool inGrave);
    bool MoveFromGrave(float dt);
    void RemoveDeadBodyTimer();
    void RemoveExceptionPositionEnemy();
    void DoCheckAngery();
    void DoAngeryEffect(bool on);

    // The path of a path walker (first point: the spawn point) and its path-end state.
    void SetPathPoint(std::vector<engine::Transform*> path, std::unique_ptr<PathEndState> pathEnd);

    // Path-end animations, by state name on the enemy's animator: Animate starts the named state
    // once per path-end step; PathEndAnimationEnds is true once it has played through or been left,
    // and at once for a state the animator lacks (logged by Animate).
    void Animate(std::string_view aniName);
    void DoAnimationOffset(std::string_view aniName, float offset);
    bool PathEndAnimationEnds() const;

    bool CouldMakeNextAttack() const;
    void IncreaseEndlessModeHP(int n);
    void SetEnemyActionID(std::string_view param, int id);
    void InitAnimatorParameter(std::string_view name, int id) { SetEnemyActionID(name, id); }
    void PlayBloodExplodeEffect(engine::vec3 pos);

    // 14..24 and the older kinds by a substring of a template or object name; E_NONE otherwise.
    static Rotmarch::EnemyType GetEnemyTypeByName(std::string_view name);

    // --- Properties ---
    bool IsAngery() const { return isAngery; }
    float RunSpeed() const { return isAngery ? angeryWalkSpeed : runSpeed; }
    float AniSpeed() const { return isAngery ? angeryAniSpeed : 1.f; }
    AudioPlayer& Audio() { return *audio; }
    float HP() const { return hp; }
    float BodyRadius() const { return bodyRadius; }
    float DetectionRange() const { return detectionRange; }
    float AttackRange() const { return attackRange; }
    Rotmarch::EnemyType EnemyType() const { return enemyType; }
    void SetEnemyType(Rotmarch::EnemyType t) { enemyType = t; }
    const std::string& Name() const { return name; }
    // Also renames the head collider's object, so that a head hit maps to the enemy by name.
    void SetName(const std::string& n);
    float WakeUpRange() const { return wakeupRange; }
    void SetWakeUpRange(float r) { wakeupRange = r; }
    // Squared distance to the target's transform (the player or the defended person).
    float SqrDistanceFromPlayer() const;
    engine::vec3 LastTarget() const { return lastTarget; }

    // --- Data (the kinds and the spawners work on these directly) ---
    std::unique_ptr<PathEndState> PATHEND_STATE;
    std::array<bool, static_cast<int>(E_ANIMATION::AnimationCount)> animationState{};

    engine::Ref<engine::GameObject> enemyObject;
    engine::Ref<engine::Transform> enemyTransform;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> nav;
    engine::Transform* aimedTransform = nullptr;  // never assigned
    ResourceConfigScript* rConfig = nullptr;
    Rotmarch::EnemyType enemyType = Rotmarch::EnemyType::E_NONE;
    GameScene* gameScene = nullptr;
    Player* player = nullptr;
    EnemyTarget* target = nullptr;
    std::unique_ptr<AudioPlayer> audio;

    float hp = 0.f;
    float preHp = 0.f;
    float MaxHp = 0.f;
    float runSpeed = 0.f;
    float deadTime = 0.f;
    std::string name;
    EnemyState* state = nullptr;
    EnemyState* preState = nullptr;  // only ever null or PATHWALK_STATE
    float attackRange = 2.5f;
    float detectionRange = 150.f;
    float attackFrequency = 0.f;
    float wakeupRange = 0.f;
    float attackDamage = 0.f;
    float bodyRadius = 0.5f;
    int score = 0;
    int endlessWaveCount = 0;
    float lastAttackTime = -100.f;
    float wakeupTime = 0.f;
    float pathEndTime = 0.f;
    bool attacked = false;
    engine::quat deadRotation{1, 0, 0, 0};
    engine::vec3 deadPosition{0.f};
    StringParamDelegate dieCallBack;
    std::vector<engine::Ref<engine::Transform>> leadPath;
    int pathPointIndex = 0;
    engine::RaycastHit rayhit;
    engine::Ref<engine::Collider> headCollider;
    engine::Ref<engine::GameObject> headObject;
    engine::Ref<engine::GameObject> headBloodParticle;
    engine::Ref<engine::Collider> leftHandCollider;
    engine::Ref<engine::Collider> rightHandCollider;
    bool isAngery = false;
    float angeryWalkSpeed = 0.f;
    float angeryAniSpeed = 1.f;
    float angeryPercent = 0.f;
    float angeryProbability = 0.f;
    int hurtAniNum = 0;
    int deadAniNum = 0;
    int attackAniNum = 0;
    int walkAniNum = 0;
    engine::vec3 lastTarget{0.f};
    bool pathEndAniStarted = false;  // the current path-end animation has been started

protected:
    // The hit blood of a hit at pos (a pool copy; nothing when the pool is exhausted).
    void ShowHitBlood(engine::vec3 pos);
    // hp -= damage, kept finite (an infinite hit leaves the lowest float).
    void TakeDamage(float damage);
    // The damage a hit takes off: under the one-shot-kill buff the player's own shots (not blasts)
    // take at least what is left; factor is the hit's multiplier (2 for a headshot).
    float ShotDamage(WeaponType weaponType, float damage, float factor) const;
    // Hit blood at pos, then the hit's damage off the hit points (preHp keeps the value before).
    void TakeShot(const DamageProperty& dp, WeaponType weaponType, engine::vec3 pos);
    // The same for a head hit (double damage); the shot that kills also blows the head off.
    void TakeHeadShot(const DamageProperty& dp, WeaponType weaponType, engine::vec3 pos);
    // Steps 3 to 7 of a hit: rage test, "hp" parameter, the state's reaction, hit mark, "Hurt".
    void AfterHit();
    void MarkPlayerHit();

private:
    bool dead_ = false;                           // OnDead has run for this enemy
    bool deadTimeSet_ = false;                    // deadTime belongs to this enemy's death
    engine::Ref<engine::GameObject> floorBlood_;  // the pool under the body; goes with the body
};

}  // namespace Rotmarch
