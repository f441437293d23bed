/*
 * Carries an enemy from set-up to the removal of its body. Shared state objects decide what
 * happens next, while this class holds the data and the moves they work with: DoLogic hands each
 * frame to the current state, and SetState runs the new state's first step at once. Init must come
 * first, as it binds the pooled object, its attributes and the animator's behaviours. Hits lower
 * hp in TakeDamage, then AfterHit lets the state react; OnDead reports the death once, and
 * RemoveDeadBodyTimer later takes the body out of the battle's registry.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "battle/BuffType.h"
#include "battle/EnemyTarget.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/Constant.h"
#include "core/DynamicData.h"
#include "core/EnemyAnimatorParameter.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "enemies/BaseListener.h"
#include "enemies/EnemyAnimatorEventListener.h"
#include "enemies/EnemyAttr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Rotmarch {

namespace {

// The thirteen shared states, made in this order on first use.
struct SharedStates {
    // One object of each state serves all enemies, so whatever belongs to a single enemy must be
    // kept in the Enemy passed to the state, not in the state.
    GraveBornState graveBorn;
    IdleState idle;
    CatchingState catching;
    GotHitState gotHit;
    PatrolState patrol;
    AttackState attack;
    DeadState dead;
    WaitState wait;
    WakeUpState wakeUp;
    ComeOutState comeOut;
    PathState pathWalk;
    AngeryState angery;
    StopState stop;
};

// A static inside a function is built at the first call, so the pointers below get finished
// objects although they are themselves filled during static initialisation.
SharedStates& States() {
    static SharedStates states;
    return states;
}

int Flag(E_ANIMATION a) {
    return static_cast<int>(a);
}

// NONE and AnimationCount are outside the range, which keeps Flag(a) a usable index into
// animationState.
bool ValidFlag(E_ANIMATION a) {
    return a > E_ANIMATION::NONE && a < E_ANIMATION::AnimationCount;
}

// Searches layer 0 only. A missing animator or controller counts as not having the state.
bool HasState(engine::Animator* animator, std::string_view stateName) {
    const auto& c = animator ? animator->controller() : nullptr;
    return c && c->FindState(0, stateName) >= 0;
}

constexpr float kDeadBloodHeight = 1.35f;
// Floats near 10000 lie about 0.001 apart, so the 0.01 between this height and the next survives
// rounding; much finer offsets would not.
constexpr float kFloorBloodHeight = 10000.109f;
constexpr float kDeadPositionHeight = 10000.119f;
constexpr float kSlopeTestHeight = 10000.6f;
constexpr float kRadarAngle = 60.f;

}  // namespace

EnemyState* const Enemy::GRAVEBORN_STATE = &States().graveBorn;
EnemyState* const Enemy::IDLE_STATE = &States().idle;
EnemyState* const Enemy::CATCHING_STATE = &States().catching;
EnemyState* const Enemy::GOTHIT_STATE = &States().gotHit;
EnemyState* const Enemy::PATROL_STATE = &States().patrol;
EnemyState* const Enemy::ATTACK_STATE = &States().attack;
EnemyState* const Enemy::DEAD_STATE = &States().dead;
EnemyState* const Enemy::WAIT_STATE = &States().wait;
EnemyState* const Enemy::WAKEUP_STATE = &States().wakeUp;
EnemyState* const Enemy::COMEOUT_STATE = &States().comeOut;
EnemyState* const Enemy::PATHWALK_STATE = &States().pathWalk;
EnemyState* const Enemy::ANGERY_STATE = &States().angery;
EnemyState* const Enemy::STOP_STATE = &States().stop;

// Made here already, so that hit and death sounds can use audio without a null test even before
// InitAudios has run.
Enemy::Enemy() : audio(std::make_unique<AudioPlayer>()) {}

Enemy::~Enemy() {
    // The pooled object's components outlive this enemy: leave them unbound rather than dangling.
    if (!enemyObject) return;
    // The object may already serve another enemy, so a binding is cleared only when it still
    // points to this one.
    if (auto* listener = enemyObject->GetComponentInChildren<EnemyAnimatorEventListener>(true))
        if (listener->enemy == this) listener->enemy = nullptr;
    if (animator)
        for (BaseListener* b : animator->GetBehaviours<BaseListener>())
            if (b->enemy == this) b->SetEnemy(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Enemy::Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
                 float probability) {
    // Must come before SetState below, which may raise the flag of the first state's own
    // animation.
    ClearAllAnimationStateTag();
    dead_ = false;
    deadTimeSet_ = false;
    pathEndAniStarted = false;

    GameApp& app = GameApp::GetInstance();
    gameScene = app.GetGameScene();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    enemyObject = obj;
    enemyTransform = obj ? obj->transform() : nullptr;
    animator = obj ? obj->GetComponentInChildren<engine::Animator>(true) : nullptr;
    nav = obj ? obj->GetComponent<engine::NavMeshAgent>() : nullptr;
    rConfig = app.GetResourceConfig();

    angeryProbability = probability;
    angeryPercent = bloodPercent;
    attackRange = 2.5f;
    detectionRange = 150.f;

    SetEnemyActionID(EnemyAnimatorParameter::StartID, aniID - 1);
    // Must come before SetState, whose first step runs at once and may need the hit points, speeds
    // and ranges.
    InitEnemyAttribute(obj);

    if (!firstState) {
        engine::Debug::LogError(engine::Str("Enemy ", name, ": Init without a first state; waiting"));
        firstState = WAIT_STATE;
    }
    SetState(firstState, true);

    // Exactly 1 means angry from the start. DoCheckAngery could not bring that about, since it
    // needs a fraction above angeryPercent before the hit, and full health is 1.
    isAngery = (angeryPercent == 1.f);
    // Called for false too, because a pooled object may still carry the red colour and the angry
    // speed of an earlier life.
    DoAngeryEffect(isAngery);

    InitAudios();

    if (animator)
        for (BaseListener* b : animator->GetBehaviours<BaseListener>()) b->SetEnemy(this);

    // Follows InitEnemyAttribute, which reads walkAniNum from the object.
    SetEnemyActionID(EnemyAnimatorParameter::WalkID, engine::Random::Range(0, walkAniNum));
    if (animator) animator->SetFloat(EnemyAnimatorParameter::hp, hp);
}

void Enemy::InitEnemyAttribute(engine::GameObject* obj) {
    EnemyAttr* attr = obj ? obj->GetComponent<EnemyAttr>() : nullptr;
    if (obj)
        if (auto* listener = obj->GetComponentInChildren<EnemyAnimatorEventListener>(true))
            listener->enemy = this;

    // Hit points from the level table: story levels by their id, the other modes (ids above 1000)
    // by the highest open story level, endless waves from level 1 growing 7 % a wave.
    DynamicData* data = DynamicData::Instance();
    int level = data ? data->SelectLevel : 1;
    // Comes before the endless test, so an endless game ends up at level 1 even with an id above
    // 1000. The clamp afterwards keeps the table lookup within 1..MAX_LEVEL_NUM.
    if (level > 1000) level = GameApp::GetInstance().GetGameState().GetMaxLevelID() - 1;
    if (data && data->gameMode() == GameMode::ENDLESS) level = 1;
    level = std::clamp(level, 1, Constant::MAX_LEVEL_NUM);
    Rotmarch::EnemyType tableType = enemyType;
    // The five normal variants share the table row of E_NORMAL; enemyType itself keeps the
    // variant.
    if (tableType >= Rotmarch::EnemyType::E_NORMAL_1 && tableType <= Rotmarch::EnemyType::E_NORMAL_5)
        tableType = Rotmarch::EnemyType::E_NORMAL;
    const float base = GameApp::GetInstance().GetGameConfig().GetLevelEnemyHp(tableType, level);
    // With a base of 100 and endlessWaveCount 3 this gives about 122.5; a count of 0 leaves the
    // base as it is. The count must therefore be set before Init.
    hp = preHp = MaxHp = base * std::pow(1.07f, static_cast<float>(endlessWaveCount));

    // The hit points are already set at this point, so an enemy without attributes can still be
    // hurt; its damage, speeds and animation counts keep the values they had.
    if (!attr) {
        engine::Debug::LogError(engine::Str("Enemy ", obj ? obj->name() : std::string("<none>"),
                                            ": the enemy object has no EnemyAttr; default attributes"));
        return;
    }
    attackDamage = attr->_damage;
    attackFrequency = attr->_attackRate;
    runSpeed = attr->_walkSpeed;
    if (nav) nav->speed = runSpeed;
    bodyRadius = attr->bodyRadius;
    score = attr->score;
    angeryWalkSpeed = attr->_angeryWalkSpeed;
    angeryAniSpeed = attr->_angeryAniSpeed;
    headCollider = attr->headCollider;
    headObject = attr->headObject;
    headBloodParticle = attr->_headBloodParticle;
    hurtAniNum = attr->hurtAniNum;
    deadAniNum = attr->deadAniNum;
    attackAniNum = attr->attackAniNum;
    walkAniNum = attr->walkAniNum;

    // A pooled object may have lost its head in an earlier life.
    if (headObject) headObject->SetActive(true);
    if (headCollider) headCollider->gameObject()->SetActive(true);
    if (headBloodParticle) headBloodParticle->SetActive(false);
}

void Enemy::InitAudios() {
    // A new player for each Init, so no clip of an earlier set-up is left in it.
    audio = std::make_unique<AudioPlayer>();
    engine::Transform* folder = enemyTransform ? enemyTransform->Find("Audio") : nullptr;
    for (const char* n : {"Hurt", "Headshot0", "Headshot1", "Dead", "Angry", "Attack", "Shout"})
        audio->AddAudio(folder, n);
}

void Enemy::SetName(const std::string& n) {
    name = n;
    // headCollider is known only once the attributes are read, so a name given before Init does
    // not reach the head object.
    if (headCollider) headCollider->gameObject()->SetName(n);
}

// ---------------------------------------------------------------------------------------------
// State machine

void Enemy::SetState(EnemyState* newState, bool setAnimation) {
    if (!newState) {
        engine::Debug::LogError(engine::Str("Enemy ", name, ": switch to no state ignored"));
        return;
    }
    // Only the chase switches the agent on. The other states stop it but leave it enabled, so
    // DoLogic goes on setting its avoidance priority.
    if (nav) {
        if (newState == CATCHING_STATE) {
            nav->SetEnabled(true);
            nav->SetIsStopped(false);
        } else if (nav->enabled()) {
            nav->SetIsStopped(true);
        }
    }
    // The body's 3 seconds count from the death, however the dead state was reached, so that the
    // switch itself never takes the enemy out of the registry (blasts walk the registry).
    if (newState == DEAD_STATE && !deadTimeSet_) {
        if (!dead_ && deadTime <= 0) deadTime = engine::Time::time();
        deadTimeSet_ = true;
    }
    state = newState;
    // Raised before the first step at the end of this method, or a state that waits for its
    // animation would see it as already over. This happens even when setAnimation is false.
    switch (newState->key) {
        case StateKey::GOTHIT_STATE:
            SetAnimationStart(E_ANIMATION::HURT);
            break;
        case StateKey::ATTACK_STATE:
            SetAnimationStart(E_ANIMATION::ATTACK);
            break;
        case StateKey::WAKEUP_STATE:
            SetAnimationStart(E_ANIMATION::WAKEUP);
            break;
        case StateKey::COMEOUT_STATE:
            SetAnimationStart(E_ANIMATION::COMEOUT);
            break;
        case StateKey::ANGERY_STATE:
            SetAnimationStart(E_ANIMATION::ANGERY);
            break;
        default:
            break;
    }
    if (setAnimation) SetStateAnimation(newState->key);
    // Stays last: the step may call SetState again, and anything after it would still work with
    // the older newState.
    newState->NextState(*this, engine::Time::deltaTime());
}

// False means that the state has no animation of its own here and the animator is left as it was.
bool Enemy::SetStateAnimation(StateKey key) {
    switch (key) {
        case StateKey::CATCHING_STATE:
        case StateKey::PATHWALK_STATE:
            SetAnimation(E_ANIMATION::WALK);
            return true;
        case StateKey::GOTHIT_STATE:
            SetAnimation(E_ANIMATION::HURT);
            return true;
        case StateKey::ATTACK_STATE:
            SetAnimation(E_ANIMATION::ATTACK);
            return true;
        case StateKey::DEAD_STATE:
            SetAnimation(E_ANIMATION::DIE);
            return true;
        case StateKey::ANGERY_STATE:
            SetAnimation(E_ANIMATION::ANGERY);
            return true;
        case StateKey::WAIT_STATE:
            SetAnimation(E_ANIMATION::WAIT);
            return true;
        case StateKey::WAKEUP_STATE:
            SetAnimation(E_ANIMATION::WAKEUP);
            return true;
        case StateKey::COMEOUT_STATE:
            SetAnimation(E_ANIMATION::COMEOUT);
            return true;
        default:
            return false;
    }
}

bool Enemy::GetAnimationEnds(E_ANIMATION a) const {
    // A raised flag means the animation is still running. Values outside the range count as ended,
    // so that nothing waits for them forever.
    return !ValidFlag(a) || !animationState[Flag(a)];
}

void Enemy::SetAnimationStart(E_ANIMATION a) {
    if (ValidFlag(a)) animationState[Flag(a)] = true;
}

void Enemy::SetAnimationEnd(E_ANIMATION a) {
    if (ValidFlag(a)) animationState[Flag(a)] = false;
}

void Enemy::ClearAllAnimationStateTag() {
    animationState.fill(false);
}

// ActionID names the action, and the attack, hurt and death cases also fire a trigger. Their
// variant number and ActionID are set first, so that the transition started by the trigger finds
// the new values.
void Enemy::SetAnimation(E_ANIMATION a) {
    engine::Animator* anim = animator.get();
    switch (a) {
        case E_ANIMATION::COMEOUT:
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 1);
            break;
        case E_ANIMATION::WAIT:
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 2);
            break;
        case E_ANIMATION::WAKEUP:
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 3);
            break;
        case E_ANIMATION::WALK:
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 4);
            break;
        case E_ANIMATION::ATTACK:
            // Every swing runs until the attack state's behaviour reports its end, not only the
            // first one of the attack state: a swing is always finished before the chase.
            SetAnimationStart(E_ANIMATION::ATTACK);
            RandomAttackAni();
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 5);
            if (anim) anim->SetTrigger(EnemyAnimatorParameter::OnAttack);
            break;
        case E_ANIMATION::HURT:
            RandomGotHitAni();
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 6);
            if (anim) anim->SetTrigger(EnemyAnimatorParameter::OnHurt);
            break;
        case E_ANIMATION::DIE:
            SetEnemyActionID(EnemyAnimatorParameter::DieID, engine::Random::Range(0, deadAniNum));
            // A hurt trigger still pending could otherwise pull the dying enemy into a hurt
            // animation.
            if (anim) anim->ResetTrigger(EnemyAnimatorParameter::OnHurt);
            SetEnemyActionID(EnemyAnimatorParameter::ActionID, 7);
            if (anim) anim->SetTrigger(EnemyAnimatorParameter::OnDie);
            break;
        case E_ANIMATION::ANGERY:
            // Leaves ActionID alone: anger works through its own flag and trigger.
            if (anim) {
                anim->SetBool(EnemyAnimatorParameter::Angery, true);
                anim->SetTrigger(EnemyAnimatorParameter::OnAngery);
            }
            break;
        default:
            break;
    }
}

void Enemy::RandomAttackAni() {
    SetEnemyActionID(EnemyAnimatorParameter::AttackID, engine::Random::Range(0, attackAniNum));
}

void Enemy::RandomGotHitAni() {
    SetEnemyActionID(EnemyAnimatorParameter::HurtID, engine::Random::Range(0, hurtAniNum));
}

void Enemy::SetEnemyActionID(std::string_view param, int id) {
    if (animator) animator->SetInteger(param, id);
}

// ---------------------------------------------------------------------------------------------
// Per frame

void Enemy::DoLogic(float dt) {
    // Runs first, so the tests below see the state this step ended in; an enemy that has just died
    // gets no radar arrow.
    if (state) state->NextState(*this, dt);
    if (nav && nav->enabled()) {
        const float d = SqrDistanceFromPlayer();
        // The squared distance is the priority, so 5 units give 25 and nearer enemies get smaller
        // numbers. The cap keeps the cast within int, and an enemy without a target, whose
        // distance is infinite, gets 99.
        nav->SetAvoidancePriority(std::isfinite(d) ? static_cast<int>(std::min(d, 1e6f)) : 99);
    }
    if (state != DEAD_STATE && enemyObject && enemyObject->activeInHierarchy() && player && gameScene) {
        // Enemies behind or beside the player get a radar arrow; those in front are on screen.
        if (engine::Transform* pt = player->GetTransform()) {
            const engine::vec3 p = pt->InverseTransformPoint(GetPosition());
            // The angle is measured to either side of the player's forward direction, so a cone of
            // 120 degrees in front draws no arrow.
            if (glm::length(p) < Constant::RADAR_RADIUS &&
                engine::Vec3::Angle(engine::Vec3::forward, p) > kRadarAngle)
                gameScene->AddShowEnemyInRadar({p.x, p.z});
        }
    }
    RemoveExceptionPositionEnemy();
}

void Enemy::RemoveExceptionPositionEnemy() {
    // Only a living enemy is killed by the fall; a dead body that sinks stays dead and counted once.
    if (state == DEAD_STATE || dead_ || hp <= 0 || !enemyTransform) return;
    if (GetPosition().y >= kFallKillHeight) return;
    // Damage equal to hp leaves exactly 0. Going through OnHit lets the current state handle this
    // like any other deadly hit, and NoGun keeps the one-shot-kill buff out of it.
    DamageProperty dp;
    dp.damage = hp;
    OnHit(dp, WeaponType::NoGun);
    engine::Debug::Log(engine::Str("~~~~~~~~~~~~~~~~Remove Kill~~~~~~~~~~~~~~~", name));
}

bool Enemy::CouldEnterAttackState() {
    // Compares squares and so needs no root: a range of 2.5 means below 6.25. Without a target the
    // distance is infinite and the answer is false.
    return SqrDistanceFromPlayer() < attackRange * attackRange;
}

void Enemy::DoMove(float dt) {
    (void)dt;
    if (!gameScene || gameScene->PlayingState() != PlayingState::GamePlaying) return;
    if (!nav || !nav->enabled() || !target) return;
    // Set again at each call, because the target moves. Outside GamePlaying the agent keeps its
    // last destination.
    if (engine::Transform* t = target->GetTransform()) nav->SetDestination(t->position());
}

bool Enemy::OnSpecialState(float dt) {
    (void)dt;
    return false;
}

EnemyState* Enemy::EnterSpecialState(float dt) {
    (void)dt;
    return nullptr;
}

void Enemy::WakeUp() {
    // Stamped before the switch, since the first step of the new state runs inside SetState and
    // may read it.
    wakeupTime = engine::Time::time();
    SetState(WAKEUP_STATE, true);
}

void Enemy::RotateEnemyToTarget() {
    if (!enemyTransform || !target) return;
    engine::Transform* t = target->GetTransform();
    if (!t) return;
    const engine::vec3 to = t->position() - GetPosition();
    // The unit forward vector is blended with the full offset, so a far target turns the enemy
    // faster. At 0.02 seconds the weight is 0.1: a target 10 units to the side turns it about 48
    // degrees, one 1 unit away about 6.
    const engine::vec3 dir =
        engine::Vec3::Lerp(enemyTransform->forward(), to, engine::Time::deltaTime() * 5.f);
    // A target straight behind can cancel the forward vector; a zero direction cannot be faced, so
    // the old one stays.
    if (glm::length(dir) > 1e-6f) enemyTransform->SetForward(dir);
}

// ---------------------------------------------------------------------------------------------
// Path walking

void Enemy::SetPathPoint(std::vector<engine::Transform*> path, std::unique_ptr<PathEndState> pathEnd) {
    leadPath.clear();
    for (engine::Transform* t : path) leadPath.emplace_back(t);
    pathPointIndex = 0;
    // Takes over the new end state and destroys the old one. Do not call this while the old one is
    // the current state, since state would still point to it.
    PATHEND_STATE = std::move(pathEnd);
}

void Enemy::DoPathMove() {
    if (!enemyTransform) return;
    if (pathPointIndex < 0 || pathPointIndex >= static_cast<int>(leadPath.size())) {
        // No path (or walked past it): chase instead of standing forever.
        pathPointIndex = static_cast<int>(leadPath.size()) - 1;
        ArrivePathPoint();
        return;
    }
    engine::Transform* point = leadPath[pathPointIndex].get();
    // A point that no longer exists counts as reached, so the walk goes on to the next one.
    if (!point) {
        ArrivePathPoint();
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::vec3 pos = GetPosition();
    const engine::vec3 to = point->position() - pos;
    if (glm::length(to) < 0.2f) {
        ArrivePathPoint();
        return;
    }
    const engine::quat look = engine::Quat::LookRotation(to);
    // Turns first and then walks along its own forward direction, not straight at the point, so
    // corners are rounded. At 0.02 seconds a frame the turn covers 0.4 of the way.
    enemyTransform->SetRotation(engine::Quat::Lerp(enemyTransform->rotation(), look, dt * 20.f));
    enemyTransform->SetPosition(pos + enemyTransform->forward() * (runSpeed * dt));
}

void Enemy::ArrivePathPoint() {
    ++pathPointIndex;
    if (pathPointIndex >= static_cast<int>(leadPath.size())) {
        if (PATHEND_STATE && PATHEND_STATE->AniCount() > 0) {
            // All three values are reset before SetState: its first step may call Animate, which
            // does nothing while pathEndAniStarted is still true.
            pathEndTime = engine::Time::time();
            PATHEND_STATE->aniIndex = 0;
            pathEndAniStarted = false;
            SetState(PATHEND_STATE.get(), true);
        } else {
            SetState(CATCHING_STATE, true);
        }
        preState = nullptr;
    }
}

void Enemy::Animate(std::string_view aniName) {
    if (pathEndAniStarted) return;
    // Set before the tests below, so a missing animator state is warned about once and not at
    // every call. pathEndTime restarts here to count from the animation, not from the arrival.
    pathEndAniStarted = true;
    pathEndTime = engine::Time::time();
    if (!animator || aniName.empty()) return;
    if (!HasState(animator.get(), aniName)) {
        engine::Debug::LogWarning(engine::Str("Enemy ", name, ": the animator has no path-end state \"",
                                              std::string(aniName), "\""));
        return;
    }
    animator->Play(aniName, -1, 0.f);
}

void Enemy::DoAnimationOffset(std::string_view aniName, float offset) {
    (void)aniName;
    if (!enemyTransform) return;
    // offset is a speed in units per second, so the shift builds up only through a call in each
    // frame.
    enemyTransform->SetPosition(GetPosition() +
                                enemyTransform->forward() * (offset * engine::Time::deltaTime()));
}

bool Enemy::PathEndAnimationEnds() const {
    if (!PATHEND_STATE) return true;
    const std::string& current = PATHEND_STATE->AniName();
    // Anything missing counts as ended, otherwise the enemy would stand at the end of its path
    // forever.
    if (!animator || current.empty() || !HasState(animator.get(), current)) return true;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Left the state by its own exit, or played through once.
    return !info.IsName(current) || info.normalizedTime >= 1.f;
}

// ---------------------------------------------------------------------------------------------
// Rising from a grave (older content)

void Enemy::SetInGrave(bool inGrave) {
    if (!enemyObject) return;
    if (inGrave) {
        // Two units down, which MoveFromGrave takes back at two units a second.
        enemyTransform->SetPosition(GetPosition() - engine::vec3(0, 2, 0));
        enemyObject->SetLayer(PhysicsLayer::SCENE_OBJECT);
        // Gone now, not at the end of the frame, so that the object never holds two bodies.
        if (auto* old = enemyObject->GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(old);
        auto* body = enemyObject->AddComponent<engine::Rigidbody>();
        body->SetFreezeRotation(true);
        // The rise moves the transform by hand; with gravity on, the body would fall against it.
        // The other branch turns gravity on again.
        body->SetUseGravity(false);
        // Last: the state's first step runs at once and must find the enemy already underground.
        SetState(GRAVEBORN_STATE, true);
    } else {
        enemyObject->SetLayer(PhysicsLayer::ENEMY);
        if (auto* body = enemyObject->GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
    }
}

bool Enemy::MoveFromGrave(float dt) {
    // Without a transform the rise counts as finished, so no state waits for it. The caller has to
    // end the grave set-up with SetInGrave(false); reaching the floor height does not do it here.
    if (!enemyTransform) return true;
    enemyTransform->SetPosition(GetPosition() + engine::vec3(0, 2.f * dt, 0));
    return GetPosition().y >= Constant::FLOORHEIGHT;
}

// ---------------------------------------------------------------------------------------------
// Hits

void Enemy::ShowHitBlood(engine::vec3 pos) {
    // An exhausted pool hands out nothing; the hit still counts.
    if (gameScene) (void)gameScene->ShowHitBlood(pos, engine::Quat::identity);
}

void Enemy::MarkPlayerHit() {
    if (player) player->SetHasShootedEnemy(true);
}

// The player's shots kill outright under the one-shot-kill buff (blasts are not shots).
float Enemy::ShotDamage(WeaponType weaponType, float damage, float factor) const {
    // factor is what the caller multiplies the result by. A head shot on 300 hp with damage 20 and
    // factor 2 gets max(20, 150) = 150, doubled to 300, which leaves 0. An enemy at or below 0
    // takes the plain damage.
    if (player && weaponType != WeaponType::NoGun && player->playerBuff == BuffType::ONE_SHOT_KILL && hp > 0)
        return std::max(damage, hp / factor);
    return damage;
}

void Enemy::TakeShot(const DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    ShowHitBlood(pos);
    // Saved before the damage: DoCheckAngery compares the health on both sides of the hit.
    preHp = hp;
    TakeDamage(ShotDamage(weaponType, dp.damage, 1.f));
}

void Enemy::TakeHeadShot(const DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    ShowHitBlood(pos);
    preHp = hp;
    TakeDamage(2.f * ShotDamage(weaponType, dp.damage, 2.f));
    // Only the shot that takes the enemy from alive to dead is a headshot.
    if (preHp > 0 && hp <= 0) {
        if (rConfig && rConfig->headShootParticle)
            engine::Instantiate(rConfig->headShootParticle, pos, engine::Quat::identity);
        // The pooled object is used again, so InitEnemyAttribute shows the head once more and
        // hides the blood.
        if (headObject) headObject->SetActive(false);
        if (headCollider) headCollider->gameObject()->SetActive(false);
        if (headBloodParticle) headBloodParticle->SetActive(true);
        if (DynamicData* data = DynamicData::Instance()) data->DoHeadShot();
        if (audio) audio->PlayAudio("Headshot1");
    }
}

void Enemy::OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    // The damage comes first and the reactions second, since AfterHit works from the new hp and
    // the preHp saved on the way.
    TakeShot(dp, weaponType, pos);
    AfterHit();
}

void Enemy::OnHit(DamageProperty& dp, WeaponType weaponType) {
    OnHit(dp, weaponType, GetPosition() + engine::Vec3::up);
}

void Enemy::OnHeadShoot(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    TakeHeadShot(dp, weaponType, pos);
    AfterHit();
}

void Enemy::TakeDamage(float damage) {
    if (std::isnan(damage)) return;
    // Infinite negative damage changes nothing: left is then infinite while damage is not above 0.
    const float left = hp - damage;
    // Infinite damage (the one-shot-kill shots) leaves a finite, surely dead value: a later blast
    // that deals "the enemy's own hp" must not turn it into NaN, which no death test would catch.
    if (std::isfinite(left))
        hp = left;
    else if (damage > 0)
        hp = -std::numeric_limits<float>::max();
}

void Enemy::AfterHit() {
    // Runs before the state hears of the hit, so an enemy that has just become angry handles it in
    // the angry state.
    DoCheckAngery();
    // The animator gets the new hp before the state reacts, so an animation chosen there already
    // works with the right value.
    if (animator) animator->SetFloat(EnemyAnimatorParameter::hp, hp);
    if (state) state->OnHit(*this);
    MarkPlayerHit();
    audio->PlayAudio("Hurt");
}

void Enemy::DoCheckAngery() {
    if (MaxHp <= 0) return;
    // True only for the hit that crosses the limit: with MaxHp 100 and a limit of 0.5, a hit from
    // 60 to 40 draws once against the probability, and a later one from 40 to 30 does not draw
    // again.
    if (angeryPercent < preHp / MaxHp && angeryPercent > hp / MaxHp) {
        if (engine::Random::value() < angeryProbability) {
            DoAngeryEffect(true);
            audio->PlayAudio("Angry");
            SetState(ANGERY_STATE, true);
        }
    }
}

void Enemy::DoAngeryEffect(bool on) {
    isAngery = on;
    if (enemyObject)
        for (engine::MeshRenderer* r : enemyObject->GetComponentsInChildren<engine::MeshRenderer>(true))
            r->material()->SetColor("_MainColor", on ? engine::Color::Red() : engine::Color::White());
    // Only the agent changes speed; DoPathMove goes on using runSpeed, so anger does not hurry an
    // enemy along its path.
    if (nav) nav->speed = on ? angeryWalkSpeed : runSpeed;
}

// ---------------------------------------------------------------------------------------------
// Attacks

void Enemy::CheckHit() {}

void Enemy::CheckHit(bool isLeftHand) {
    (void)isLeftHand;
}

void Enemy::OnAttack() {
    SoundManager* sound = SoundManager::Instance();
    // Only the sound of the attack; no damage is dealt here.
    if (sound && audio) sound->PlayEffect(audio->GetAudio("Attack"));
}

bool Enemy::CouldMakeNextAttack() const {
    // attackFrequency is an interval in seconds, not a rate: 2 means that at least two seconds
    // must pass after lastAttackTime.
    return attackFrequency <= engine::Time::time() - lastAttackTime;
}

void Enemy::IncreaseEndlessModeHP(int n) {
    // Multiplies the present hp, so 50 with n = 2 becomes 150. It belongs right after Init, while
    // hp is still full, and a second call multiplies again.
    hp = MaxHp = static_cast<float>(n + 1) * hp;
}

// ---------------------------------------------------------------------------------------------
// Death

void Enemy::PlayDeadAudio() {
    audio->PlayAudio("Dead");
}

void Enemy::OnDead() {
    if (dead_) return;  // a death is reported once, whatever path reaches it
    dead_ = true;

    // Each endless wave adds half the score, cut to a whole number: a score of 15 in wave count 3
    // gives 15 + 3 * 7 = 36, or 360 with the score buff.
    int s = score + endlessWaveCount * static_cast<int>(static_cast<float>(score) * 0.5f);
    if (player && player->playerBuff == BuffType::SCORE) s *= 10;
    if (gameScene) gameScene->AddScore(s);

    if (nav) nav->SetEnabled(false);
    PlayDeadAudio();

    if (DynamicData* data = DynamicData::Instance()) {
        data->DoKillEnemy();
        if (enemyType == Rotmarch::EnemyType::ZOMBIE_6) data->DoKillBoss();
    }

    deadTime = engine::Time::time();
    // Tells SetState that the time of death is already stamped, so a later switch to the dead
    // state does not stamp it again.
    deadTimeSet_ = true;
    if (gameScene) {
        gameScene->IncreaseKills();
        gameScene->ModifyEnemyNum(-1);
    }

    const engine::vec3 pos = GetPosition();
    // The answer for flat ground: no tilt and a fixed height. It also stands when the ray below
    // finds no floor.
    deadRotation = engine::Quat::identity;
    deadPosition = {pos.x, kDeadPositionHeight, pos.z};
    if (pos.y > kSlopeTestHeight) {
        engine::RaycastHit hit;
        // Starts half a unit above the enemy, so that a floor level with its feet is still hit
        // from above. The normal found there gives the tilt of the slope.
        if (engine::Physics::Raycast(pos + engine::vec3(0, 0.5f, 0), engine::Vec3::down, 50.f,
                                     PhysicsLayer::FLOOR_MASK, hit)) {
            deadRotation = engine::Quat::FromToRotation(engine::Vec3::up, hit.normal);
            deadPosition = hit.point + engine::vec3(0, 0.01f, 0);
        }
    }

    if (enemyObject && enemyObject->activeInHierarchy()) {
        // Multiplied from the left, the tilt is applied in world space on top of the enemy's own
        // rotation, so the body keeps its heading on the slope.
        enemyTransform->SetRotation(deadRotation * enemyTransform->rotation());
        enemyObject->SetLayer(PhysicsLayer::DEADBODY);
    }
    // Must follow the slope test, because the floor blood takes over deadRotation and
    // deadPosition.
    PlayBloodEffect();

    // The callback may drop the spawner's hold on this enemy; the registry still holds it.
    InvokeCallback(dieCallBack, name);
}

void Enemy::PlayBloodEffect() {
    if (!enemyObject || !enemyObject->activeInHierarchy() || !rConfig) return;
    const engine::vec3 pos = GetPosition();
    if (rConfig->deadBlood)
        engine::Instantiate(rConfig->deadBlood, pos + engine::vec3(0, kDeadBloodHeight, 0),
                            engine::Quat::identity);
    if (rConfig->deadFoorblood) {
        engine::GameObject* floor = engine::Instantiate(
            rConfig->deadFoorblood, {pos.x, kFloorBloodHeight, pos.z}, engine::Quat::Euler(270.f, 0.f, 0.f));
        if (floor) {
            engine::Transform& t = *floor->transform();
            // The tilt goes on top of the 270 degrees that the blood was created with, so it lies
            // along the slope.
            t.SetRotation(deadRotation * t.rotation());
            t.SetPosition(deadPosition);
            // Remembered so that RemoveDeadBodyTimer can remove it together with the body.
            floorBlood_ = floor;
        }
    }
}

void Enemy::PlayBloodExplodeEffect(engine::vec3 pos) {
    if (rConfig && rConfig->deadBlood) engine::Instantiate(rConfig->deadBlood, pos, engine::Quat::identity);
}

void Enemy::Exlode() {
    // An inactive object has already left the scene, so a second call does nothing. Score and
    // kills are not counted here; OnDead does that.
    if (!enemyObject || !enemyObject->activeInHierarchy()) return;
    // Keep this enemy alive while it takes itself out of the registry.
    const std::shared_ptr<Enemy> keep = weak_from_this().lock();
    PlayBloodEffect();
    const int type = static_cast<int>(enemyType);
    // The heads are looked up by enemy type; a type outside the table or without an entry simply
    // throws no head.
    if (rConfig && type >= 0 && type < static_cast<int>(rConfig->deadhead.size()) &&
        rConfig->deadhead[type]) {
        engine::GameObject* head = engine::Instantiate(
            rConfig->deadhead[type], GetPosition() + engine::vec3(0, 2, 0), enemyTransform->rotation());
        if (head)
            if (auto* body = head->GetComponent<engine::Rigidbody>())
                body->AddForce(engine::vec3(engine::Random::Range(-5, 5), engine::Random::Range(-5, 0),
                                            engine::Random::Range(-5, 5)),
                               engine::ForceMode::Impulse);
    }
    // The registry is keyed by the name of the object, not by this enemy's own name field. Hiding
    // the object comes last, since PlayBloodEffect skips inactive ones.
    if (gameScene) gameScene->GetEnemies().erase(enemyObject->name());
    enemyObject->SetActive(false);
}

void Enemy::RemoveDeadBodyTimer() {
    // Has to be called again and again after the death; until kDeadBodyTime has passed it does
    // nothing.
    if (engine::Time::time() - deadTime <= kDeadBodyTime) return;
    // The registry may hold the last reference, and erasing it would then destroy this enemy in
    // the middle of the method.
    const std::shared_ptr<Enemy> keep = weak_from_this().lock();
    if (gameScene && enemyObject) gameScene->GetEnemies().erase(enemyObject->name());
    if (headObject) headObject->SetActive(true);
    if (enemyObject) enemyObject->SetActive(false);
    // The blood pool lay under the body: it does not stay behind on an empty floor.
    if (floorBlood_) engine::Destroy(floorBlood_.get());
    floorBlood_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Queries

engine::vec3 Enemy::GetPosition() const {
    return enemyTransform ? enemyTransform->position() : engine::vec3(0.f);
}

engine::Transform* Enemy::GetTransform() const {
    return enemyTransform.get();
}

engine::GameObject* Enemy::GetObject() const {
    return enemyObject.get();
}

float Enemy::SqrDistanceFromPlayer() const {
    // Measured to target, which need not be the player. Infinity for a missing side makes range
    // tests fail instead of passing by chance.
    engine::Transform* t = target ? target->GetTransform() : nullptr;
    if (!t || !enemyTransform) return std::numeric_limits<float>::infinity();
    const engine::vec3 d = t->position() - GetPosition();
    return glm::dot(d, d);
}

Rotmarch::EnemyType Enemy::GetEnemyTypeByName(std::string_view n) {
    using T = Rotmarch::EnemyType;
    // Matched anywhere in the name, case-sensitive, and the first hit in this order wins:
    // "E_DOG(Clone)" gives E_DOG, while "E_NORMAL" without a digit matches nothing and gives
    // E_NONE. A new key that contains an older one must stand before it.
    static const std::pair<std::string_view, T> kRules[] = {
        {"Zombie_1", T::ZOMBIE_1},
        {"Zombie_2", T::ZOMBIE_2},
        {"Zombie_3", T::ZOMBIE_3},
        {"Zombie_4", T::ZOMBIE_4},
        {"Zombie_5", T::ZOMBIE_5},
        {"Zombie_Boomer", T::ZOMBIE_BOOMER},
        {"Zombie_6", T::ZOMBIE_6},
        {"E_NORMAL_1", T::E_NORMAL_1},
        {"E_NORMAL_2", T::E_NORMAL_2},
        {"E_NORMAL_3", T::E_NORMAL_3},
        {"E_NORMAL_4", T::E_NORMAL_4},
        {"E_NORMAL_5", T::E_NORMAL_5},
        {"E_NV", T::E_NV},
        {"E_PAPA", T::E_PAPA},
        {"E_GUNZI", T::E_GUNZI},
        {"E_DOG", T::E_DOG},
        {"E_ZIBAO", T::E_ZIBAO},
        {"E_THROW", T::E_THROW},
    };
    for (const auto& [key, type] : kRules)
        if (n.find(key) != std::string_view::npos) return type;
    return T::E_NONE;
}

}  // namespace Rotmarch
