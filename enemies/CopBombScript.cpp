/*
 * A timed bomb: Start notes the time, Update waits until explodeTime has passed, and Explode runs
 * once. It hurts the player if near enough and not behind a wall, shows the explosion effect and
 * removes the object.
 */
#include "enemies/CopBombScript.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(CopBombScript)

namespace {
// What stops the blast on its way to the player: the player, walls and see-through walls.
constexpr int kBlastMask =
    LayerMask(PhysicsLayer::PLAYER, PhysicsLayer::WALL, PhysicsLayer::TRANSPARENT_WALL);
// 65536 + 2048 + 256, one bit per layer; renumbering one of these layers stops the build here.
static_assert(kBlastMask == 67840);
}  // namespace

void CopBombScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("startTime", &CopBombScript::startTime);
    d.Field("explodeTime", &CopBombScript::explodeTime);
    d.Field("radius", &CopBombScript::radius);
    d.Field("damage", &CopBombScript::damage);
    d.Field("speed", &CopBombScript::speed);
}

void CopBombScript::Start() {
    // Overwrites any saved startTime, so the wait counts from this call.
    startTime = engine::Time::time();
}

void CopBombScript::Update() {
    // The flag prevents a second blast should Update run again before the object is gone. With a
    // start at 10 and explodeTime 3, time 13 still waits.
    if (exploded || engine::Time::time() - startTime <= explodeTime) return;
    Explode();
}

void CopBombScript::Explode() {
    exploded = true;
    const glm::vec3 at = transform()->position();
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    engine::GameObject* body = player ? player->PlayerObject() : nullptr;
    // Without a player body only the damage is skipped; the effect and the removal still follow.
    if (body) {
        const glm::vec3 to = body->transform()->position() - at;
        const float d = glm::length(to);
        if (d < radius) {
            engine::RaycastHit hit;
            // At distance zero there is no direction to cast along, so it counts as a hit. The ray
            // ends at distance d, so walls behind the player do not matter, and meeting nothing
            // means a clear path.
            if (d <= 0.f || !engine::Physics::Raycast(at, to, hit, d, kBlastMask)) {
                player->OnHit(damage);
            } else {
                engine::Debug::Log(hit.gameObject()->name());
                // The player is recognised by object name; any other name met first means cover,
                // and no damage is dealt.
                if (hit.gameObject()->name() == "Player") player->OnHit(damage);
            }
        }
    }
    ResourceConfigScript* rc = ResourceConfigScript::Instance();
    if (rc && rc->rocketExlposion)
        engine::Instantiate(rc->rocketExlposion, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    else
        engine::Debug::LogError("CopBombScript: the resource registry has no rocketExlposion template");
    engine::Destroy(gameObject());
}

}  // namespace Rotmarch
