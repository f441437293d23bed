#pragma once
// A rigid body. Simulated (non-kinematic) bodies are moved by the physics step and write their
// pose back to their transform after each step; a transform written by game code teleports the
// body. Kinematic bodies follow their transform and push simulated ones. The body's shape is made
// of the non-trigger box, sphere and capsule colliders on its object and on child objects without
// a rigid body of their own; without any it still moves (gravity, forces) but touches nothing.
//
// JSON fields: "mass" (default 1), "drag", "angularDrag" (default 0.05), "useGravity" (default
// true), "isKinematic", "constraints" (RigidbodyConstraints bits, default 0).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
ENGINE_ENUM(ForceMode, {"Force", ForceMode::Force}, {"Acceleration", ForceMode::Acceleration},
            {"Impulse", ForceMode::Impulse}, {"VelocityChange", ForceMode::VelocityChange})

// Freeze bits (world axes).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

class PhysicsWorld;
struct RigidbodyState;

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    static void Describe(Describer& d);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);  // values <= 0 are refused with a log line
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void SetConstraints(int bits);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool on);

    vec3 velocity() const;
    void SetVelocity(vec3 v);
    vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(vec3 w);
    // The world position of the body (its object's position).
    vec3 position() const;

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to zero at radius (radius 0: no fall-off;
    // beyond radius: nothing). upwardsModifier lowers the explosion point for the direction only,
    // so bodies are thrown up as well as out.
    void AddExplosionForce(float explosionForce, vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    // Index in the physics world's list of live bodies, -1 when not in the world.
    int registryIndexForWorld() const { return registryIndex_; }

private:
    friend class PhysicsWorld;
    void MarkDirty();
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = 0;

    vec3 velocity_{0};  // used while the body is not in the world
    vec3 angularVelocity_{0};
    int registryIndex_ = -1;
    RigidbodyState* state_ = nullptr;  // owned by PhysicsWorld
};

}  // namespace engine
