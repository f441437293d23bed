/*
 * Flies a launched shot, decides what its contact does and takes it out of the scene; a flickering
 * beam scaler and a cubic curve evaluator sit beside it. The launching code fills the public
 * fields, Start fetches the effect templates, Update moves the shot, and the trigger callbacks
 * deal damage according to gunType. Rockets, sniper shots and grenades go through Blast, saliva
 * hurts the player, and the laser burns what it touches without being used up. Update and both
 * callbacks check the shared removed flag, so a shot already given up does nothing more.
 */
#include "battle/ProjectileScript.h"

#include <vector>

#include "battle/GameScene.h"
#include "battle/LaserGun.h"
#include "battle/Player.h"
#include "core/Constant.h"
#include "core/DamageProperty.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ProjectileScript)
ENGINE_REGISTER_COMPONENT(LaserTrembleScript)

using engine::vec3;

namespace {
GameScene* Scene() {
    return GameApp::GetInstance().GetGameScene();
}
Player* ScenePlayer() {
    GameScene* s = Scene();
    return s ? s->GetPlayer() : nullptr;
}
// Falls back to 1, which leaves the damage unscaled, when there is no scene or no player.
float PowerBuff() {
    Player* p = ScenePlayer();
    return p ? p->PowerBuff() : 1.f;
}
engine::quat Flat270() {
    return engine::Quat::Euler(270.f, 0.f, 0.f);
}
}  // namespace

void ProjectileScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("dir", &ProjectileScript::dir);
    d.Field("hitForce", &ProjectileScript::hitForce);
    d.Field("explodeRadius", &ProjectileScript::explodeRadius);
    d.Field("flySpeed", &ProjectileScript::flySpeed);
    d.Field("life", &ProjectileScript::life);
    d.Field("damage", &ProjectileScript::damage);
    d.Field("gunType", &ProjectileScript::gunType);
}

// When the resource object exists, its templates replace whatever the four effect fields held. The
// timestamps are taken here, so life counts from Start and not from the moment the copy was made.
void ProjectileScript::Start() {
    rConf = ResourceConfigScript::Instance();
    if (rConf) {
        resObject = rConf->projectile;
        explodeObject = rConf->rocketExlposion;
        smallExplodeObject = rConf->salivaExplosion;
        laserHitObject = rConf->laserHit;
    }
    proTransform = transform();
    createdTime = lastCheckPosTime = engine::Time::time();
    lastPos = transform()->position();
}

// The flag goes up before Destroy, so a second contact in the same frame cannot set off another
// blast or another removal.
void ProjectileScript::RemoveSelf() {
    if (removed) return;
    removed = true;
    engine::Destroy(gameObject());
}

void ProjectileScript::Update() {
    if (removed) return;
    deltaTime += engine::Time::deltaTime();
    // Frame times are gathered until they reach 0.03 s and are then used as one step, after which
    // the sum is cleared. At 60 frames a second two frames make a step of about 0.033 s.
    if (deltaTime < 0.03f) return;
    engine::Transform* t = transform();
    const float now = engine::Time::time();
    if (gunType == WeaponType::Sniper) {
        if (targetTransform) {
            if (targetTransform->gameObject()->activeInHierarchy()) {
                dir = engine::Vec3::Normalized(targetTransform->position() - t->position());
                targetPos = targetTransform->position();
            } else {
                targetTransform = nullptr;  // flies on toward where it was last seen
            }
        }
        // LookAt sets the heading afresh each step, so the tilt that follows does not pile up. The
        // tilt shrinks by 80 degrees a second: from 40 degrees the curved path becomes a straight
        // line to targetPos after 0.5 s. The flight direction is then read back from the tilted
        // forward axis.
        t->LookAt(targetPos);
        initAngel = std::max(0.f, initAngel - deltaTime * 80.f);
        t->Rotate(-t->right(), initAngel, engine::Space::World);
        dir = t->forward();
        // A homing shot that gets nowhere is given up without a blast. The limit of 2 is a squared
        // distance, so it must end up at least about 1.41 units from where it was at the last
        // check, 0.3 s or more ago.
        if (now - lastCheckPosTime >= 0.3f) {
            const vec3 moved = t->position() - lastPos;
            lastCheckPosTime = now;
            if (glm::dot(moved, moved) < 2.f) {
                RemoveSelf();
                return;
            }
            lastPos = t->position();
        }
    }
    if (gunType == WeaponType::GrenadeRifle || gunType == WeaponType::NurseSaliva) {
        // These kinds fly by their velocity in speed; dir and flySpeed have no part in the motion.
        // Gravity is added before the move, and the shot is then turned to face along its
        // velocity, so it noses over as it falls.
        speed += vec3(0.f, engine::Physics::gravity().y, 0.f) * deltaTime;
        t->Translate(speed * deltaTime, engine::Space::World);
        t->LookAt(t->position() + speed * 10.f);
    } else {
        t->Translate(dir * flySpeed * deltaTime, engine::Space::World);
        // The rocket also rolls at 900 degrees a second, which is 27 degrees in a step of 0.03 s.
        if (gunType == WeaponType::RocketLauncher) t->Rotate(engine::vec3(0.f, 0.f, deltaTime * 900.f));
    }
    // A shot whose life runs out disappears without a blast.
    if (now - createdTime > life) RemoveSelf();
    deltaTime = 0.f;
}

// With no launcher set the answer is false, so each contact counts as a hit.
bool ProjectileScript::FromLauncher(const engine::Collider* other) const {
    return launcher && other && other->transform()->IsChildOf(launcher.get());
}

void ProjectileScript::Blast(vec3 at) {
    GameScene* scene = Scene();
    Player* player = ScenePlayer();
    if (player) player->SetLastHitPosition(at);
    if (!scene) return;
    const float r2 = explodeRadius * explodeRadius;
    // A hit enemy may die and leave the registry: walk a copy.
    std::vector<std::shared_ptr<Enemy>> enemies;
    enemies.reserve(scene->GetEnemies().size());
    for (const auto& [id, e] : scene->GetEnemies())
        if (e) enemies.push_back(e);
    for (const auto& e : enemies) {
        // The state is read when the enemy's turn comes, so one that died earlier in this same
        // loop is passed over.
        if (e->GetState() == Enemy::DEAD_STATE) continue;
        const vec3 off = e->GetPosition() - at;
        const float sq = glm::dot(off, off);
        if (!(sq < r2)) continue;
        DamageProperty dp;
        // The push follows the flight direction with a little lift, not outward from the centre,
        // so the enemies caught in one blast are all pushed the same way.
        dp.hitForce = (dir + vec3(0.f, 0.18f, 0.f)) * hitForce;
        // Both sides are squared, so the test means nearer than half the radius. With a radius of
        // 4, a distance of 1.5 gives 16 > 9 and full damage, while a distance of 3 gives 16 < 36
        // and half.
        dp.damage = (r2 > 4.f * sq) ? damage * PowerBuff() : damage * 0.5f * PowerBuff();
        e->OnHit(dp, gunType);
    }
    // The list is copied so that changes made to it during OnHit cannot disturb the loop. Boxes
    // have no half-damage ring: each one within the radius takes the full amount.
    const std::vector<engine::Ref<engine::GameObject>> boxes = scene->GetWoodBoxes();
    for (const auto& box : boxes) {
        if (!box) continue;
        const vec3 off = box->transform()->position() - at;
        if (!(glm::dot(off, off) < r2)) continue;
        if (auto* script = box->GetComponent<WoodBoxScript>()) script->OnHit(damage * PowerBuff());
    }
}

void ProjectileScript::OnTriggerEnter(engine::Collider* other) {
    if (removed || !other || FromLauncher(other)) return;
    engine::Transform* t = transform();
    const vec3 pos = t->position();
    GameScene* scene = Scene();
    engine::GameObject* obj = other->gameObject();
    switch (gunType) {
        case WeaponType::RocketLauncher:
        case WeaponType::Sniper:
        case WeaponType::GrenadeRifle: {
            // The floor effect is placed 0.1 above the fixed floor height, straight below or above
            // the contact point, however high the shot was.
            if (rConf && rConf->rpgFloor)
                engine::Instantiate(rConf->rpgFloor, vec3(pos.x, Constant::FLOORHEIGHT + 0.1f, pos.z),
                                    Flat270());
            if (explodeObject) engine::Instantiate(explodeObject, pos, engine::Quat::identity);
            // Removal comes before the blast, so contacts that arise from it already find the flag
            // set; pos was copied earlier and stays valid.
            RemoveSelf();
            Blast(pos);
            break;
        }
        case WeaponType::LaserGun: {
            if (!scene || !obj) break;
            // The object's name is the key under which the scene looks up its enemy. The beam is
            // not removed on contact, so it can go on to hit others, and its damage is passed on
            // without the PowerBuff factor that Blast applies.
            if (obj->layer() == PhysicsLayer::ENEMY) {
                Enemy* e = scene->GetEnemyByID(obj->name());
                if (e && e->GetState() != Enemy::DEAD_STATE) {
                    DamageProperty dp;
                    dp.hitForce = (dir + vec3(0.f, 0.18f, 0.f)) * hitForce;
                    dp.damage = damage;
                    e->OnHit(dp, WeaponType::LaserGun);
                }
            } else if (obj->layer() == PhysicsLayer::WOODBOX) {
                if (auto* box = obj->GetComponent<WoodBoxScript>()) box->OnHit(damage);
            }
            break;
        }
        case WeaponType::NurseSaliva: {
            // Enemies do not stop the spit; it flies on through them.
            if (obj && obj->layer() == PhysicsLayer::ENEMY) break;
            engine::RaycastHit hit;
            float y = Constant::FLOORHEIGHT;
            // Looks for the real floor from 1 unit above the contact point down through 100 units.
            // If the ray finds none, y keeps the fixed floor height.
            if (engine::Physics::Raycast(pos + vec3(0.f, 1.f, 0.f), vec3(0.f, -1.f, 0.f), 100.f,
                                         PhysicsLayer::FLOOR_MASK, hit))
                y = hit.point.y;
            const vec3 at(pos.x, y + 0.1f, pos.z);
            if (smallExplodeObject) engine::Instantiate(smallExplodeObject, at, engine::Quat::identity);
            if (rConf && rConf->nurseSaliva) engine::Instantiate(rConf->nurseSaliva, at, Flat270());
            RemoveSelf();
            if (Player* p = ScenePlayer()) {
                const vec3 off = p->GetTransform()->position() - pos;
                // The distance is taken from the contact point, not from the splash on the floor,
                // and there is no falloff: with a radius of 2, a player 1.9 units away takes the
                // full damage.
                if (glm::dot(off, off) < explodeRadius * explodeRadius) p->OnHit(damage);
            }
            break;
        }
        default:
            break;
    }
}

// OnTriggerEnter burns an enemy once, on first contact; this repeats the burn while it stays in
// the beam. The rate is set by the player's weapon, which must still be the laser gun and ready
// for its next shot. Boxes get no repeated damage.
void ProjectileScript::OnTriggerStay(engine::Collider* other) {
    if (removed || gunType != WeaponType::LaserGun || !other) return;
    GameScene* scene = Scene();
    Player* player = ScenePlayer();
    if (!scene || !player) return;
    Weapon* w = player->GetWeapon();
    if (!w || w->GetWeaponType() != WeaponType::LaserGun || !w->CouldMakeNextShoot()) return;
    engine::GameObject* obj = other->gameObject();
    if (!obj || obj->layer() != PhysicsLayer::ENEMY) return;
    Enemy* e = scene->GetEnemyByID(obj->name());
    if (!e || e->GetState() == Enemy::DEAD_STATE) return;
    if (laserHitObject) engine::Instantiate(laserHitObject, e->GetPosition(), engine::Quat::identity);
    DamageProperty dp;
    dp.hitForce = (dir + vec3(0.f, 0.18f, 0.f)) * hitForce;
    dp.damage = damage;
    e->OnHit(dp, WeaponType::LaserGun);
}

void LaserTrembleScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("minScaleX", &LaserTrembleScript::minScaleX);
    d.Field("maxScaleX", &LaserTrembleScript::maxScaleX);
    d.Field("scaleSpeed", &LaserTrembleScript::scaleSpeed);
}

void LaserTrembleScript::Update() {
    engine::Transform* t = transform();
    vec3 s = t->localScale();
    const float step = engine::Time::deltaTime() * scaleSpeed;
    if (increasing) {
        if (s.x < maxScaleX) {
            s.x += step;
            t->SetLocalScale(s);
        } else {
            increasing = false;
        }
    } else {
        if (s.x > minScaleX) {
            s.x -= step;
            t->SetLocalScale(s);
        } else {
            increasing = true;
        }
    }
}

// Turns the points into the coefficients of a cubic in t. As p1 is an offset from p0, c comes to 3
// * p1. On one axis, points 0, 1, 0 and 4 give c = 3, b = 9 - 3 = 6 and a = 4 - 3 - 6 = -5, and at
// t = 1 the sum -5 + 6 + 3 is 4, which is p3.
void Bezier::SetConstant() {
    const vec3 c = 3.f * ((p0 + p1) - p0);
    const vec3 b = 3.f * ((p3 + p2) - (p0 + p1)) - c;
    const vec3 a = p3 - p0 - c - b;
    Cx = c.x, Cy = c.y, Cz = c.z;
    Bx = b.x, By = b.y, Bz = b.z;
    Ax = a.x, Ay = a.y, Az = a.z;
    b0 = p0, b1 = p1, b2 = p2, b3 = p3;
    computed = true;
}

// The points are public and may change between calls, so they are compared with the copies behind
// the current coefficients, which are rebuilt only on a difference. t is not clamped: 0 gives p0,
// 1 gives p3, and values outside follow the cubic further.
vec3 Bezier::GetPointAtTime(float t) {
    if (!computed || p0 != b0 || p1 != b1 || p2 != b2 || p3 != b3) SetConstant();
    const float t2 = t * t, t3 = t2 * t;
    return vec3(Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y,
                Az * t3 + Bz * t2 + Cz * t + p0.z);
}

}  // namespace Rotmarch
