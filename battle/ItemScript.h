#pragma once
// A pick-up placed in a level: it spins and bobs above the floor under it and is taken when the
// player walks into its trigger; the player applies its itemType (Player::OnPickUp) and the
// pick-up goes away. Only a collider on the player's layer takes it: enemies, bullets and thrown
// things pass through.
//
// It updates in steps of at least 0.03 s of game time (about 33 times a second), so many pick-ups
// in a level cost little.
#include "battle/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class ItemScript : public engine::Component {
    ENGINE_COMPONENT(ItemScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kUpdateStep = 0.03f;
    static constexpr float kRayLift = 1.f;  // the floor ray starts this far above the pick-up
    static constexpr float kRayLength = 100.f;

    ItemType itemType = ItemType::Hp;
    bool moveUp = false;                      // false: moving down toward LowPos
    glm::vec3 rotationSpeed{0.f, 45.f, 0.f};  // Euler degrees per second
    bool enableUpandDown = true;
    float deltaTime = 0.f;    // frame time gathered since the last step
    float moveSpeed = 0.2f;   // metres per second
    float HighPos = 1.2f;     // top of the bob above the floor
    float LowPos = 1.f;       // bottom of the bob above the floor
    float floorY = 10000.1f;  // the play field's floor until the ray finds the real one

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool taken = false;  // a second player collider in the same step must not take it again
};

}  // namespace Rotmarch
