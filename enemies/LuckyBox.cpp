/*
 * Reports a standing box to the radar on each update and hands its buff to the player on the first
 * valid touch. The player is fetched once in Awake, and CurrentPlayer checks it against the
 * running battle before either use.
 */
#include "enemies/LuckyBox.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LuckyBox)

void LuckyBox::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("bType", &LuckyBox::bType);
}

void LuckyBox::Awake() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    player = scene ? scene->GetPlayer() : nullptr;
}

Player* LuckyBox::CurrentPlayer() const {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    // Compares the pointers without following the kept one, since that player may belong to a
    // battle that is over.
    return scene && player && scene->GetPlayer() == player ? player : nullptr;
}

void LuckyBox::Update() {
    Player* p = CurrentPlayer();
    engine::Transform* pt = p ? p->GetTransform() : nullptr;
    if (!pt) return;
    // In the player's own space, so the radar point turns with the player; height is dropped.
    const engine::vec3 local = pt->InverseTransformPoint(transform()->position());
    GameApp::GetInstance().GetGameScene()->AddShowBoxInRadar({local.x, local.z});
}

void LuckyBox::OnTriggerEnter(engine::Collider* other) {
    if (taken_ || !other || !other->gameObject() || other->gameObject()->name() != "Player") return;
    Player* p = CurrentPlayer();
    if (!p) return;
    // One touch, one buff: the box stays findable until the end of the frame.
    taken_ = true;
    p->SetBuff(bType);
    engine::Destroy(gameObject());
}

}  // namespace Rotmarch
