/*
 * Gives the older enemy kinds their attack, movement, shout and death steps on top of Enemy. Clip
 * requests end in two remembered fields, and the special states are single objects shared by all
 * tanks and hunters, so whatever differs between enemies has to live in the enemy itself.
 */
#include "enemies/OlderEnemies.h"

#include "battle/EnemyTarget.h"
#include "battle/GameScene.h"
#include "core/Delegates.h"
#include "core/PhysicsLayer.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/OlderEnemyStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

namespace {

struct OlderStates {
    RushingStartState rushingStart;
    RushingState rushing;
    RushingAttackState rushingAttack;
    JumpState jump;
    LookAroundState lookAround;
};

// Built on first use, so the state constants below get finished objects whenever their own
// initialisers run.
OlderStates& States() {
    static OlderStates states;
    return states;
}

// Heights are on the play field's 10000-unit floor: at or below this a jumping hunter has landed.
constexpr float kLandedHeight = 10000.3f;

// The timer belongs to the shared manager, not to the enemy, so of a crowd on one timer the first
// to step once it is ready takes the turn. The turn is used up even without an audio player.
void Shout(AudioPlayer* audio, int timer) {
    TimerManager& timers = TimerManager::GetInstance();
    if (!timers.Ready(timer)) return;
    if (audio) audio->PlayAudio("Shout");
    timers.Do(timer);
}

}  // namespace

EnemyState* const Tank::RUSHINGSTART_STATE = &States().rushingStart;
EnemyState* const Tank::RUSHING_STATE = &States().rushing;
EnemyState* const Tank::RUSHINGATTACK_STATE = &States().rushingAttack;
EnemyState* const Hunter::JUMP_STATE = &States().jump;
EnemyState* const Hunter::LOOKAROUND_STATE = &States().lookAround;

void OlderEnemy::RequestClip(std::string_view clip, bool loop) {
    lastClipRequest = clip;
    lastClipLoops = loop;
}

void OlderEnemy::StartAttack() {
    Enemy::OnAttack();
    RequestClip("Attack01", false);
    lastAttackTime = engine::Time::time();
}

// ---- Zombie ----

Zombie::Zombie() : p{} {}

void Zombie::OnAttack() {
    StartAttack();
    attacked = false;
}

void Zombie::DoLogic(float dt) {
    Enemy::DoLogic(dt);
    Shout(audio.get(), TimerName::ZOMBIE_AUDIO);
}

void Zombie::RandomRunAnimation() {
    // Values 0 to 6 keep the plain run, so the three "Forward" clips are the rarer choice.
    const int r = engine::Random::Range(0, 10);
    if (r < 7)
        runAnimationName = "Run";
    else if (r == 7)
        runAnimationName = "Forward01";
    else if (r == 8)
        runAnimationName = "Forward02";
    else
        runAnimationName = "Forward03";
}

// ---- Nurse, Swat ----

void Nurse::DoLogic(float dt) {
    Enemy::DoLogic(dt);
    Shout(audio.get(), TimerName::NURSE_AUDIO);
}

void Nurse::RandomRunAnimation() {
    const int r = engine::Random::Range(0, 100);
    // A roll of 20 gives "Run", 60 gives "Forward01" and 90 gives "Forward02".
    runAnimationName = r < 50 ? "Run" : r < 75 ? "Forward01" : "Forward02";
}

void Swat::DoLogic(float dt) {
    Enemy::DoLogic(dt);
    Shout(audio.get(), TimerName::NURSE_AUDIO);
}

// ---- Tank ----

void Tank::OnAttack() {
    StartAttack();
    startAttacking = true;
}

void Tank::OnDead() {
    // A repeated call must neither count the kill twice nor report the death twice to the spawner.
    if (deathReported_) return;
    deathReported_ = true;
    if (gameScene) gameScene->IncreaseKills();
    RequestClip("Dead", false);
    deadTime = engine::Time::time();
    PlayBloodEffect();
    if (enemyObject) {
        enemyObject->SetLayer(PhysicsLayer::DEADBODY);
        enemyObject->SendMessage("OnLoot");
    }
    InvokeCallback(dieCallBack, name);
}

void Tank::DoMove(float dt) {
    // Cleared first, so a step without a target leaves zero and not the previous step's value. The
    // length test keeps a target at the same spot from being normalised.
    lastMove = engine::vec3(0.f);
    if (target && enemyTransform)
        if (engine::Transform* t = target->GetTransform()) {
            const engine::vec3 d = t->position() - GetPosition();
            if (glm::length(d) > 0) lastMove = glm::normalize(d) * runSpeed * dt;
        }
    RequestClip("Walk", true);
}

// ---- Hunter ----

void Hunter::CheckHit() {
    (void)CouldMakeNextAttack();
}

void Hunter::OnAttack() {
    StartAttack();
    attacked = false;
}

EnemyState* Hunter::EnterSpecialState(float dt) {
    (void)dt;
    return nullptr;
}

void Hunter::DoMove(float dt) {
    Tank::DoMove(dt);
}

void Hunter::DoLogic(float dt) {
    Enemy::DoLogic(dt);
    if (state == DEAD_STATE) speed = engine::Physics::gravity() * 10.f;
}

bool Hunter::LookAroundTimOut() const {
    // Strictly more than the limit: a look-around begun at 10 s is still running at 12 s and over
    // just after it.
    return engine::Time::time() - lookAroundStartTime > kLookAroundTime;
}

bool Hunter::Jump(float dt) {
    const float since = engine::Time::time() - lastRushingTime;
    const bool landed = enemyTransform && GetPosition().y <= kLandedHeight;
    // The first half second never counts as landed, since a hunter taking off is still near the
    // floor: 0.3 s at height 10000.1 is flight, 0.6 s there is a landing. After 4 s the height no
    // longer matters, which also covers a hunter without a transform.
    if ((since > 0.5f && landed) || since > 4.f)
        CheckHit();
    else
        speed += engine::Physics::gravity() * dt;
    jumpended = true;
    return false;
}

}  // namespace Rotmarch
