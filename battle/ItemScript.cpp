/*
 * Spins and bobs a pick-up above the floor and gives it to the player on contact. Start measures
 * the floor height once, Update moves relative to it, and OnTriggerEnter ends the pick-up's life.
 */
#include "battle/ItemScript.h"

#include <cmath>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ItemScript)

void ItemScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("itemType", &ItemScript::itemType);
    d.Field("moveUp", &ItemScript::moveUp);
    d.Field("rotationSpeed", &ItemScript::rotationSpeed);
    d.Field("enableUpandDown", &ItemScript::enableUpandDown);
    d.Field("deltaTime", &ItemScript::deltaTime);
    d.Field("moveSpeed", &ItemScript::moveSpeed);
    d.Field("HighPos", &ItemScript::HighPos);
    d.Field("LowPos", &ItemScript::LowPos);
    d.Field("floorY", &ItemScript::floorY);
}

void ItemScript::Start() {
    engine::RaycastHit hit;
    const glm::vec3 from = transform()->position() + glm::vec3(0.f, kRayLift, 0.f);
    // Only the floor layer counts, so a box below is ignored; on a miss floorY keeps its field
    // value.
    if (engine::Physics::Raycast(from, engine::Vec3::down, hit, kRayLength, LayerMask(PhysicsLayer::FLOOR)))
        floorY = hit.point.y;
}

void ItemScript::Update() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime < kUpdateStep) return;
    engine::Transform* t = transform();
    t->Rotate(rotationSpeed * deltaTime);
    if (enableUpandDown) {
        const glm::vec3 p = t->position();
        const float target = floorY + (moveUp ? HighPos : LowPos);
        const float step = moveSpeed * deltaTime;
        float y = p.y;
        // Snaps to the end when one step would reach it, then turns round. With a 0.03 s step at
        // speed 0.2, step is 0.006, so 0.004 above LowPos lands exactly on it.
        if (std::fabs(target - y) <= step) {
            y = target;
            moveUp = !moveUp;
        } else {
            y += target > y ? step : -step;
        }
        t->SetPosition(glm::vec3(p.x, y, p.z));
    }
    // Zeroed, not reduced by kUpdateStep, because the whole gathered time has just been used.
    deltaTime = 0.f;
}

void ItemScript::OnTriggerEnter(engine::Collider* other) {
    if (taken || !other || other->layer() != PhysicsLayer::PLAYER) return;
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    if (!player) {
        engine::Debug::LogWarning(
            engine::Str("ItemScript on '", gameObject()->Path(),
                        "': touched on the player's layer, but the scene has no player"));
        return;
    }
    // Set only once a player is found, so the failed touch above leaves the pick-up takeable.
    taken = true;
    player->OnPickUp(itemType);
    engine::Destroy(gameObject());
}

}  // namespace Rotmarch
