#pragma once
// A character that walks by code instead of by the simulation: an upright capsule (the capsule
// collider's radius, height and center; always along y) moved by Move with sweeps against the
// solid colliders. It slides along walls, climbs steps up to stepOffset, stands on floors no
// steeper than slopeLimit and slides down steeper ones. It keeps skinWidth of air between itself
// and what it touches. Colliders of its own object and of its descendants never block it;
// triggers never do. Simulated bodies block it like walls; shoving them is left to the receivers.
//
// Each Move lists what the capsule ran into (one entry per collider, the first contact) and,
// after the move, hands every entry to the components of its object that implement
// ControllerColliderHitReceiver.
//
// As a capsule collider it is hit by rays and raises trigger events like any collider.
//
// JSON fields: the CapsuleCollider ones, plus "slopeLimit" (degrees, default 45), "stepOffset"
// (default 0.3), "skinWidth" (default 0.01), "minMoveDistance" (default 0.001), "collisionMask"
// (layer mask of what blocks it, default every layer).
#include <vector>

#include "engine/physics/CapsuleCollider.h"

namespace engine {

class CharacterController;
class Rigidbody;

// Bits of the sides a Move touched.
namespace CollisionFlags {
inline constexpr int None = 0;
inline constexpr int Sides = 1;
inline constexpr int Above = 2;
inline constexpr int Below = 4;
}  // namespace CollisionFlags

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    vec3 point{0};
    vec3 normal{0};         // unit, facing the controller
    vec3 moveDirection{0};  // the unit direction of the whole Move
    float moveLength = 0;   // how far the Move carried the controller
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;  // the collider's attached rigid body, or null
};

// Mix-in for components that want to hear what their object's controller ran into.
class ControllerColliderHitReceiver {
public:
    virtual ~ControllerColliderHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

class CharacterController : public CapsuleCollider {
    ENGINE_COMPONENT(CharacterController)
public:
    static void Describe(Describer& d);

    // Moves by motion (world space, metres); returns the CollisionFlags bits touched. A controller
    // that is not in the physics world (disabled, inactive) does not move.
    int Move(vec3 motion);
    // Walks at speed (metres per second, y ignored) for this frame's delta time, falling under
    // gravity while not grounded. True when it ends grounded.
    bool SimpleMove(vec3 speed);

    bool isGrounded() const { return (collisionFlags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return collisionFlags_; }
    // The speed of the last Move (its displacement over the frame time).
    vec3 velocity() const { return velocity_; }
    // What the last Move ran into.
    const std::vector<ControllerColliderHit>& hits() const { return hits_; }

    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float h) { stepOffset_ = h; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w) { skinWidth_ = w; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d) { minMoveDistance_ = d; }
    int collisionMask() const { return collisionMask_; }
    void SetCollisionMask(int mask) { collisionMask_ = mask; }

    void OnEnable() override;

private:
    struct Shape {
        float radius, straight;
    };
    Shape WorldShape() const;
    // Moves centre along delta, sliding along what it meets; phase 0 up, 1 sideways, 2 down.
    vec3 Slide(vec3 centre, vec3 delta, int phase, const Shape& s);
    vec3 Depenetrate(vec3 centre, const Shape& s);
    // One try of the whole move from centre, rising by step first; fills hits_ and the flags.
    vec3 Attempt(vec3 centre, vec3 motion, float step, const Shape& s);
    void Record(Collider* c, vec3 point, vec3 normal);
    bool Walkable(vec3 normal) const;

    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
    float minMoveDistance_ = 0.001f;
    int collisionMask_ = -1;

    int collisionFlags_ = 0;
    vec3 velocity_{0};
    float fallSpeed_ = 0;
    vec3 moveDirection_{0};
    bool landed_ = false;  // the last down slide ended on walkable ground
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace engine
