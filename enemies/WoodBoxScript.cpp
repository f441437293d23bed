/*
 * An explosive object that is shot until its hp runs out or thrown at the player along a curve.
 * SetBindEnemy and InitBezier prepare a throw, and Update moves the object along. A contact in
 * flight or the end of the flight time calls OnHit with infinite damage, so every explosion passes
 * the same once-only check. The blast reaches enemies, and also the player while dmg2Player is
 * above zero.
 */
#include "enemies/WoodBoxScript.h"

#include <limits>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "enemies/Blast.h"
#include "enemies/Enemy.h"
#include "enemies/Zombie_Throw.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(WoodBoxScript)

void WoodBoxScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("hp", &WoodBoxScript::hp);
    d.Field("explodeRadius", &WoodBoxScript::explodeRadius);
    d.Field("explodeDamage", &WoodBoxScript::explodeDamage);
    d.Field("bombClip", &WoodBoxScript::bombClip);
}

void WoodBoxScript::Start() {
    StartRoutine(TakeSceneRefs());
}

engine::Routine WoodBoxScript::TakeSceneRefs() {
    // The player is looked up a little late; a blast that comes sooner asks the scene itself in
    // Explode.
    co_await engine::WaitForSeconds(0.1f);
    boxTransform = transform();
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    player = scene ? scene->GetPlayer() : nullptr;
}

void WoodBoxScript::SetBindEnemy(Zombie_Throw* enemy) {
    bindEnemy = enemy;
    // The thrower may be gone by the time its thrown can explodes: keep a weak hold when it is shared.
    bindEnemyRef_.reset();
    bindEnemyShared_ = false;
    if (enemy) {
        std::weak_ptr<Enemy> w = enemy->weak_from_this();
        if (!w.expired()) {
            bindEnemyRef_ = w;
            bindEnemyShared_ = true;
        }
    }
}

Zombie_Throw* WoodBoxScript::BoundThrower() const {
    if (!bindEnemy) return nullptr;
    // The flag is needed because a thrower without a shared owner leaves the weak reference empty,
    // which also reads as expired; without the flag it would be taken for dead.
    if (bindEnemyShared_ && bindEnemyRef_.expired()) return nullptr;
    return bindEnemy;
}

void WoodBoxScript::SetExplosiveUnable() {
    explosive = false;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
}

void WoodBoxScript::InitBezier(engine::Transform* playerTrans, float damageToPlayer) {
    if (!playerTrans) return;
    dmg2Player = damageToPlayer;
    engine::Transform* t = transform();
    startPos = t->position();
    // The target is fixed at the throw, 1 above the player's position, and does not follow a
    // player who moves. The middle point is raised by 3: from height 2 to a player at height 0 the
    // end is 1 and the middle 4.5.
    endPos = playerTrans->position() + engine::vec3(0.f, 1.f, 0.f);
    const engine::vec3 middle = (startPos + endPos) * 0.5f + engine::vec3(0.f, 3.f, 0.f);
    moveBezier = ThreePointBezier(startPos, middle, endPos);
    movePercent = 0.f;
    rotateAxis = t->forward() * engine::Random::value() + t->up() * engine::Random::value() +
                 t->right() * engine::Random::value();
    startBezier = true;
}

void WoodBoxScript::Update() {
    if (!startBezier || exploded_) return;
    engine::Transform* t = transform();
    t->SetPosition(moveBezier.GetPointAtTime(movePercent));
    // The curve parameter grows by 1 per second, so contacts start to count half a second after
    // the throw.
    movePercent += engine::Time::deltaTime();
    // The three random parts may all be zero, and an axis without length gives no direction to
    // turn about.
    if (rotateAxis != engine::vec3(0.f))
        t->Rotate(rotateAxis, 180.f * engine::Time::deltaTime(), engine::Space::Self);
    // Past the floor and out of the field without touching anything: it blows up where it is.
    if (movePercent >= kMaxFlightTime) OnHit(std::numeric_limits<float>::infinity());
}

void WoodBoxScript::OnTriggerEnter(engine::Collider* other) {
    (void)other;
    // The first half of the flight passes the thrower's own body and the enemies around it.
    if (startBezier && movePercent >= 0.5f) OnHit(std::numeric_limits<float>::infinity());
}

void WoodBoxScript::OnHit(float damage) {
    if (exploded_) return;
    // Damage adds up over hits: with 50 hp, a hit of 30 leaves 20 and a second one gives -10 and
    // sets it off. Infinite damage is enough for any finite hp.
    hp -= damage;
    if (hp > 0.f) return;
    exploded_ = true;  // before the blast: the blast may reach this can again through its thrower
    Explode();
}

void WoodBoxScript::Explode() {
    if (Zombie_Throw* thrower = BoundThrower()) thrower->SetStateSpeical(false);
    SoundManager* sound = SoundManager::Instance();
    if (sound && sound->EffectOn())
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();

    const engine::vec3 pos = transform()->position();
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    // The radius is passed squared: an explodeRadius of 3 goes in as 9.
    BlastEnemies(pos, explodeRadius * explodeRadius);
    if (ResourceConfigScript* registry = ResourceConfigScript::Instance())
        if (registry->woodExplode)
            if (engine::GameObject* blast =
                    engine::Instantiate(registry->woodExplode, pos, engine::quat(1, 0, 0, 0)))
                engine::Destroy(blast, kBlastEffectLife);  // its particles are long gone by then
    if (sound) sound->PlayEffect(bombClip);
    if (dmg2Player > 0.f) {
        Player* target = player;
        if (!target && scene) target = scene->GetPlayer();
        if (engine::Transform* pt = target ? target->GetTransform() : nullptr) {
            const engine::vec3 d = pt->position() - pos;
            // Squared distances again: the player is hit within 5 units, whatever explodeRadius
            // is. An offset of (3, 0, 3) gives 18 and hits; (4, 0, 3) gives exactly 25 and does
            // not.
            if (glm::dot(d, d) < 25.f) target->OnHit(dmg2Player);
        }
    }
    startBezier = false;
    engine::Destroy(gameObject());
}

}  // namespace Rotmarch
